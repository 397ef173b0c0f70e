#pragma once

#include <QString>
#include <functional>
#include <vector>

class TF_PesquisaGlobal5;

// Answers the pick-list dialog TF_PesquisaGlobal5 the way a person does, with real keys,
// as one script of ScriptedModals:
//   modals.Expect<TF_PesquisaGlobal5>(LookupScript().Search("CARRETA").Pick(1));
//   modals.Expect<TF_PesquisaGlobal5>(LookupScript().Cancel());
// Each step waits until the dialog is the active window. Once the dialog has its answer (a
// search that found exactly one row confirms that row), the remaining steps do nothing.
class LookupScript {
public:
    // Types the word over the one in the search word and presses Enter there.
    LookupScript& Search(const QString& word);
    // Moves to the 0-based row of the grid and confirms it with Enter.
    LookupScript& Pick(int row);
    // Presses Esc.
    LookupScript& Cancel();

    void operator()(TF_PesquisaGlobal5& dialog) const;

private:
    std::vector<std::function<void(TF_PesquisaGlobal5&)>> steps_;
};
