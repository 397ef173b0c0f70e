#include "platform/ui/SiLang.h"

#include "platform/core/Exception.h"
#include "platform/ui/SiLangDispatcher.h"

#include <QMetaObject>
#include <QVariant>

TsiLang::TsiLang(QObject* owner) : QObject(owner) {}

TsiLang::~TsiLang() { SetDispatcher(nullptr); }

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher) {
    if (dispatcher_)
        dispatcher_->Unregister(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->Register(this);
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TsiLang::SetActiveLanguage(int language) {
    activeLanguage_ = language >= 1 ? language : 1;
    for (const PropertyTexts& entry : properties_)
        Apply(entry);
}

void TsiLang::AddProperty(QObject* object, const QByteArray& property, const QStringList& texts) {
    if (object->metaObject()->indexOfProperty(property.constData()) < 0)
        throw Exception(QStringLiteral("%1 has no property %2")
                            .arg(QString::fromLatin1(object->metaObject()->className()),
                                 QString::fromLatin1(property)));
    properties_.append({object, property, texts});
    Apply(properties_.back());
}

void TsiLang::AddString(const QString& key, const QStringList& texts) { strings_.insert(key, texts); }

QString TsiLang::GetText(const QString& key) const { return TextIn(strings_.value(key)); }

QString TsiLang::TextIn(const QStringList& texts) const {
    return activeLanguage_ <= texts.size() ? texts.at(activeLanguage_ - 1) : texts.value(0);
}

void TsiLang::Apply(const PropertyTexts& entry) const {
    if (entry.object)
        entry.object->setProperty(entry.property.constData(), QVariant(TextIn(entry.texts)));
}
