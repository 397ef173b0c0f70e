#pragma once

#include "platform/ui/Form.h"

#include <QVariant>

class QVBoxLayout;
class TBevel;
class TColumn;
class TDBGrid;
class TDataSource;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;

// What the pick-list dialogs share: a modal window with the white tool bar holding OK and
// Cancela, a read-only grid over the working query `Query` on "Data_Base", and the context
// menu PopupMenu1 with a search item, OK (Enter) and Cancela (Esc). A derived dialog adds its
// search controls between the tool bar and the grid (ClientLayout), binds Pesquisar1 and the
// grid's title click, and attaches PopupMenu1 where its menu belongs.
class TLookupDialog : public TForm {
    Q_OBJECT

public:
    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    TQuery* Query;
    TDataSource* DataSource1;
    TDBGrid* DBGrid1;

    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* N1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);

protected:
    // `searchCaption` is the caption of Pesquisar1, the menu's search item (F3).
    TLookupDialog(QWidget* owner, const QString& searchCaption);

    // Holds the tool bar; the search panel and the grid go below it.
    QVBoxLayout* ClientLayout() const { return clientLayout_; }

    // The search panel's own "&Pesquisar" button (B_Pesquisa), its glyph beside the caption.
    static TSpeedButton* CreateSearchButton(QWidget* panel);

    // Shows the dialog modally and tells whether the user confirmed a row (OK).
    bool Confirmed();
    // The value of the field at 1-based `position` of the query's current row, in the
    // field's own kind; null when the query holds no row or is closed (a failed search left
    // nothing to confirm). A position beyond the fields is a list-index error.
    QVariant CurrentValue(int position) const;

private:
    QVBoxLayout* clientLayout_;
};

// The list-index error of a 0-based index outside a list.
[[noreturn]] void ListIndexError(int index);
