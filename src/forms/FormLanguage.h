#pragma once

class TsiLang;

// Links a form's language component to the library's language switch, so the form follows
// the session's language. Without the library's data module (a form used on its own) the
// component stays on its first language, Portuguese.
void LinkToLibraryLanguage(TsiLang& lang);
