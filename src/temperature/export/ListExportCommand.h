#pragma once

#include <QString>
#include <tuple>
#include <utility>

class QWidget;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;

// The list screen's export of its current search to a spreadsheet file, on screen.

// The command's button, at the right of a filter panel, and its context-menu item
// "Exportar..." (Ctrl+E), placed before `before` (the end when null). The item clicks the
// button, so button, item and shortcut run one handler: the button's OnClick, which the
// screen binds.
std::pair<TSpeedButton*, TMenuItem*> AddListExportControls(TPanel& panel, TPopupMenu& menu, TMenuItem* before);

// Asks for the file (through the save-file dialog, spreadsheet first: the format by the
// name's extension, which a name typed without one takes from the file type chosen, else
// .xlsx), then writes the rows of `list`'s text with its
// parameters as they stand, under a progress dialog whose Cancelar stops the export and
// leaves no file. Says how many rows were written, and where. Raises the export's errors.
void ExportaPesquisa(const TQuery& list, QWidget* parent);

// The object name of the progress dialog, for whoever drives it.
inline constexpr char ExportProgressDialogName[] = "ExportProgressDialog";
