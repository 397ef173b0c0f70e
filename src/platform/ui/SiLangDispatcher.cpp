#include "platform/ui/SiLangDispatcher.h"

#include "platform/ui/SiLang.h"

TsiLangDispatcher::TsiLangDispatcher(QObject* owner) : QObject(owner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
    for (TsiLang* lang : std::exchange(langs_, {}))
        lang->dispatcher_ = nullptr;
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    activeLanguage_ = language >= 1 && language <= NumOfLanguages() ? language : 1;
    for (TsiLang* lang : langs_)
        lang->SetActiveLanguage(activeLanguage_);
}

void TsiLangDispatcher::Register(TsiLang* lang) {
    if (!langs_.contains(lang))
        langs_.append(lang);
}

void TsiLangDispatcher::Unregister(TsiLang* lang) { langs_.removeAll(lang); }
