#pragma once

#include <functional>

class TForm;

// The modal part of TForm::ShowModal: it returns once the shown form is no longer shown.
// Production runs a nested event loop until the form is hidden. A test installs a script
// instead: the script receives the shown form, drives it (with real key and mouse events),
// and returns; ShowModal then closes the form if the script did not. No loop waits for a
// person. A script may show a further form modally; that call runs the script installed at
// that moment, which is how nested modal forms are driven.
using ModalScript = std::function<void(TForm& form)>;

// Installs a script (an empty one restores the nested event loop) and returns the one it
// replaces.
ModalScript InstallModalScript(ModalScript script);

void RunModal(TForm& form);

// Whether a form shown modally now would be answered: a script is installed, or the platform
// has a screen for a person to look at.
bool ModalFormsAreAnswered();
