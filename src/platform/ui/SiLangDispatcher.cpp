#include "platform/ui/SiLangDispatcher.h"

#include "platform/ui/SiLang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <utility>

namespace {

// Qt's translation of its own texts for each language; English is Qt's own.
QString QtTranslationOf(int language) {
    switch (language) {
    case 1: return QStringLiteral("qtbase_pt_BR");
    case 2: return QStringLiteral("qtbase_es");
    default: return {};
    }
}

}  // namespace

TsiLangDispatcher::TsiLangDispatcher(QObject* owner) : QObject(owner) { TranslateQtTexts(); }

TsiLangDispatcher::~TsiLangDispatcher() {
    for (TsiLang* lang : std::exchange(langs_, {}))
        lang->dispatcher_ = nullptr;
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    activeLanguage_ = language >= 1 && language <= NumOfLanguages() ? language : 1;
    TranslateQtTexts();
    for (TsiLang* lang : langs_)
        lang->SetActiveLanguage(activeLanguage_);
}

// The translator is this object's child: freeing the dispatcher takes it out of the
// application, so no translator of an unloaded library stays behind. Without Qt's
// translations installed, Qt's texts stay English.
void TsiLangDispatcher::TranslateQtTexts() {
    delete std::exchange(qtTexts_, nullptr);
    const QString name = QtTranslationOf(activeLanguage_);
    if (name.isEmpty() || !QCoreApplication::instance())
        return;
    auto* translator = new QTranslator(this);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    qtTexts_ = translator;
}

void TsiLangDispatcher::Register(TsiLang* lang) {
    if (!langs_.contains(lang))
        langs_.append(lang);
}

void TsiLangDispatcher::Unregister(TsiLang* lang) { langs_.removeAll(lang); }
