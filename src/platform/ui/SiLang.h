#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class TsiLangDispatcher;

// A form's language component: the texts of the form's objects and its string table in each
// language, switched together by the dispatcher it is linked to. Texts are given as lists in
// language order (Portuguese, Spanish, English); a language with no text in a list uses the
// first one.
class TsiLang : public QObject {
    Q_OBJECT

public:
    explicit TsiLang(QObject* owner = nullptr);
    ~TsiLang() override;

    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }
    // Links to a dispatcher (or none) and takes its active language at once.
    void SetDispatcher(TsiLangDispatcher* dispatcher);

    int ActiveLanguage() const { return activeLanguage_; }
    // Applies every registered property text of the language; a number below 1 selects
    // language 1.
    void SetActiveLanguage(int language);

    // Sets the Qt property of the object (for example "text", "toolTip", "windowTitle") to
    // its text in the active language now and at every change of language. Throws Exception
    // when the object has no such property, so a misspelt name cannot pass unnoticed.
    void AddProperty(QObject* object, const QByteArray& property, const QStringList& texts);

    void AddString(const QString& key, const QStringList& texts);
    // The string's text in the active language; empty for an unknown key.
    QString GetText(const QString& key) const;

private:
    friend class TsiLangDispatcher;

    struct PropertyTexts {
        QPointer<QObject> object;
        QByteArray property;
        QStringList texts;
    };

    QString TextIn(const QStringList& texts) const;
    void Apply(const PropertyTexts& entry) const;

    TsiLangDispatcher* dispatcher_ = nullptr;
    int activeLanguage_ = 1;
    QList<PropertyTexts> properties_;
    QHash<QString, QStringList> strings_;
};
