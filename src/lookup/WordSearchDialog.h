#pragma once

#include "lookup/LookupDialog.h"

class QComboBox;
class QHBoxLayout;
class QRadioButton;
class TEdit;

// How a call of a word-search pick-list shows: a plain list, or a list with the search panel.
enum TpgStyle : quint8 { pgSingle = 0, pgWordSearch = 1 };

// The pick-list over a caller's SELECT with the one-condition word search: the field and
// operator selectors, the search word and the letter-case options in the search panel
// Panel1, and the menu PopupMenu2 whose Localizar1 (Enter) searches and moves to the grid.
//
// The working query wraps the caller's statement as an inline view, one line per item:
//   SELECT * FROM (
//   <the caller's statement, unchanged>
//   )
//   /* Clausula WHERE */
//   [WHERE <column expression> <predicate>]      the current search
//   /* Clausula ORDER BY */
//   [ORDER BY "<column>"]                        the current order
// so the search and the order name the columns by the names the caller's statement gives
// them. A search replaces the lines between the markers, a title click the lines from the
// ORDER BY marker on, so either keeps the other.
class TWordSearchDialog : public TLookupDialog {
    Q_OBJECT

public:
    TPanel* Panel1;
    QComboBox* ComboBox1;  // search field: the query's field names
    QComboBox* ComboBox2;  // operator
    TEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    TPopupMenu* PopupMenu2;
    TMenuItem* Localizar1;

    // The predicate of one search condition: the operator and the value, blanks and control
    // characters trimmed, as an SQL string literal. "Contendo", "Iniciado" and "Finalizado"
    // compare with LIKE (a percent sign around, after or before the value; the user's own %
    // and _ keep their LIKE meaning); "=", "<", "<=", ">", ">=", "<>" compare as written.
    // Ends with one blank. Any other operator is refused.
    static QString Predicado(const QString& operador, const QString& valor);

protected:
    TWordSearchDialog(QWidget* owner, const QString& searchCaption, const QStringList& operators);

    // The row of the search panel holding the selectors and the word.
    QHBoxLayout* SelectorRow() const { return selectorRow_; }

    // Closes the query and writes the inline view around `sql` with both markers, and
    // `orderByLine` after them when it is not empty; then opens it.
    void OpenInlineView(const QString& sql, const QString& orderByLine);
    // Fills ComboBox1 with the query's field names, selects the 1-based `defaultField`
    // (none when outside the list), and selects the 1-based `defaultOperator` of ComboBox2.
    void FillSelectors(int defaultField, int defaultOperator);
    // Shows or hides the search panel and enables the menu's search item with it.
    void ShowSearchPanel(bool shown);

    // The search, under the hour-glass: the condition of the selectors and the word replaces
    // the WHERE section of the query, which opens again.
    void SearchQuery();
    // The title click: sorts ascending by the column, keeping the search.
    void DBGrid1TitleClick(TColumn* Column);

private:
    QString ColumnExpression() const;
    QString CasedWord() const;

    QHBoxLayout* selectorRow_;
};
