#include "forms/FormLanguage.h"

#include "data/U_Datamodule_Library.h"
#include "platform/ui/SiLang.h"

void LinkToLibraryLanguage(TsiLang& lang) {
    if (DataModule_Library)
        lang.SetDispatcher(DataModule_Library->siLangDispatcher_Main);
}
