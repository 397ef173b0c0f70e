#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QTranslator;
class TsiLang;

// The language switch of the whole library: it holds the active language (1-based: 1
// Portuguese, 2 Spanish, 3 English) and passes every change on to the language component
// of each form linked to it. It also gives Qt's own texts (the buttons of a message box, a
// file dialog) the active language, with Qt's translations while it lives.
class TsiLangDispatcher : public QObject {
    Q_OBJECT

public:
    explicit TsiLangDispatcher(QObject* owner = nullptr);
    ~TsiLangDispatcher() override;

    int NumOfLanguages() const { return langNames_.size(); }
    QStringList LangNames() const { return langNames_; }
    void SetLangNames(const QStringList& names) { langNames_ = names; }

    int ActiveLanguage() const { return activeLanguage_; }
    // A number outside 1..NumOfLanguages selects language 1.
    void SetActiveLanguage(int language);

    // The language components linked to this dispatcher.
    const QList<TsiLang*>& Langs() const { return langs_; }

private:
    friend class TsiLang;
    void Register(TsiLang* lang);
    void Unregister(TsiLang* lang);

    void TranslateQtTexts();

    QStringList langNames_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int activeLanguage_ = 1;
    QTranslator* qtTexts_ = nullptr;
    QList<TsiLang*> langs_;
};
