#include "forms/ToolBarStrip.h"

#include "platform/ui/controls/Bevel.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"

#include <QApplication>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A glyph above a caption needs more room than a caption alone.
constexpr int ButtonWidth = 65;
constexpr int ButtonHeight = 40;
constexpr int TopSpacerHeight = 5;
constexpr int BevelHeight = 3;

QStyle::StandardPixmap StandardPixmapOf(Glyph glyph) {
    switch (glyph) {
    case Glyph::New: return QStyle::SP_FileIcon;
    case Glyph::Edit: return QStyle::SP_FileDialogDetailedView;
    case Glyph::Delete: return QStyle::SP_TrashIcon;
    case Glyph::Find: return QStyle::SP_FileDialogContentsView;
    case Glyph::Filter: return QStyle::SP_FileDialogListView;
    case Glyph::Print: return QStyle::SP_DriveFDIcon;
    case Glyph::Save: return QStyle::SP_DialogSaveButton;
    case Glyph::Exit: return QStyle::SP_DialogCloseButton;
    case Glyph::Confirm: return QStyle::SP_DialogOkButton;
    case Glyph::Cancel: return QStyle::SP_DialogCancelButton;
    }
    return QStyle::SP_FileIcon;
}

TPanel* WhitePanel(QWidget* parent, const QString& name) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(name);
    panel->SetColor(Qt::white);
    panel->SetBevelOuter(TPanel::bvNone);
    return panel;
}

}  // namespace

QIcon GlyphIcon(Glyph glyph) { return QApplication::style()->standardIcon(StandardPixmapOf(glyph)); }

ToolBarStrip CreateToolBarStrip(QWidget* parent) {
    ToolBarStrip strip{};
    strip.Panel_ToolBar = WhitePanel(parent, QStringLiteral("Panel_ToolBar"));
    strip.Panel_TopToolBar = WhitePanel(strip.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    strip.Panel_TopToolBar->setFixedHeight(TopSpacerHeight);
    strip.ToolBar1 = new TToolBar(strip.Panel_ToolBar);
    strip.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    strip.ToolBar1->SetButtonSize(ButtonWidth, ButtonHeight);
    strip.ToolBar1->setFixedHeight(ButtonHeight);
    strip.Bevel_Panel = new TBevel(strip.Panel_ToolBar);
    strip.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    strip.Bevel_Panel->setFixedHeight(BevelHeight);

    auto* layout = new QVBoxLayout(strip.Panel_ToolBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip.Panel_TopToolBar);
    layout->addWidget(strip.ToolBar1);
    layout->addWidget(strip.Bevel_Panel);
    strip.Panel_ToolBar->setFixedHeight(TopSpacerHeight + ButtonHeight + BevelHeight);
    return strip;
}

TSpeedButton* AddToolButton(TToolBar& toolBar, const QString& name, Glyph glyph, const QString& hint) {
    auto* button = new TSpeedButton(&toolBar);
    button->setObjectName(name);
    button->SetHint(hint);
    button->SetGlyph(GlyphIcon(glyph));
    button->SetFlat(true);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));  // navy
    button->setPalette(colours);
    toolBar.AddButton(button);
    return button;
}
