#pragma once

#include <QString>

class QIcon;
class QWidget;
class TBevel;
class TPanel;
class TSpeedButton;
class TToolBar;

// The white strip at the top of every form of the framework: a spacer, the tool bar with its
// buttons, and a line along its bottom edge.
struct ToolBarStrip {
    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
};

// Builds the strip inside `parent` (which places it, usually at the top of its layout).
ToolBarStrip CreateToolBarStrip(QWidget* parent);

// The pictures of the framework's tool-bar buttons.
enum class Glyph { New, Edit, Delete, Find, Filter, Print, Save, Exit, Confirm, Cancel };
QIcon GlyphIcon(Glyph glyph);

// Adds a speed button named `name` at the right end of the tool bar, in the framework's
// look: flat, glyph above the caption, bold navy caption, the hint shown.
TSpeedButton* AddToolButton(TToolBar& toolBar, const QString& name, Glyph glyph, const QString& hint);
