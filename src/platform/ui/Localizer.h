#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// Translations of the texts that grids and editors show on their own (menu items of a
// column header, "No data to display", ...). A translation file is an INI file with one
// section per language, in the order the file lists them, each holding key=translated text:
//
//   [Portuguese]
//   sGridNoDataInfoText=Nenhum dado para exibir
//   [Spanish]
//   sGridNoDataInfoText=No hay datos para mostrar
//
// Blanks around keys and texts are dropped. Languages are counted from 0 in file order. While the localizer is active, Translate
// answers the active language's text; otherwise, or for a key that language lacks, the
// control's built-in text.
class TcxLocalizer : public QObject {
    Q_OBJECT

public:
    explicit TcxLocalizer(QObject* owner = nullptr);

    // Replaces the languages by those of the file. Raises Exception when the file cannot be
    // read or a line is neither a section, a key=text pair, a comment nor blank; the
    // localizer is then left as it was.
    void LoadFromFile(const QString& fileName);

    QStringList Languages() const { return languageNames_; }

    int LanguageIndex() const { return languageIndex_; }
    // Raises Exception for an index the loaded file has no language for.
    void SetLanguageIndex(int index);

    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    QString Translate(const QString& key, const QString& builtInText) const;

private:
    QStringList languageNames_;
    QList<QHash<QString, QString>> translations_;  // by language index
    int languageIndex_ = -1;
    bool active_ = false;
};
