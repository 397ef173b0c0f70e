#include "forms/ToolBarStrip.h"

#include "platform/ui/controls/Bevel.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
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
    case Glyph::Print:  // drawn: PrinterGlyph
    case Glyph::Save: return QStyle::SP_DialogSaveButton;
    case Glyph::Exit: return QStyle::SP_DialogCloseButton;
    case Glyph::Ok: return QStyle::SP_DialogOkButton;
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

// The style has no printer among its pictures, and its floppy disk reads as saving: a printer
// with a sheet going in at the top and one coming out at the front.
QIcon PrinterGlyph() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor outline(0x3c, 0x3c, 0x46);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 7, 5);  // the sheet going in
    painter.setBrush(QColor(0xa8, 0xae, 0xb8));
    painter.drawRect(1, 5, 13, 6);  // the body
    painter.fillRect(QRect(11, 7, 2, 1), QColor(0x2e, 0xa0, 0x43));  // its light
    painter.setBrush(Qt::white);
    painter.drawRect(3, 9, 9, 5);  // the printed sheet
    painter.setPen(QColor(0x9e, 0x9e, 0x9e));
    painter.drawLine(5, 11, 10, 11);
    painter.drawLine(5, 13, 9, 13);
    return QIcon(pixmap);
}

// Made once per glyph: the style reads its icons from image files every time it is asked, and
// each screen asks for a dozen as it opens.
QIcon GlyphIcon(Glyph glyph) {
    static QHash<Glyph, QIcon> made;
    auto icon = made.constFind(glyph);
    if (icon == made.cend())
        icon = made.insert(glyph, glyph == Glyph::Print ? PrinterGlyph()
                                                        : QApplication::style()->standardIcon(StandardPixmapOf(glyph)));
    return *icon;
}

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
    // Navy while the button can be pressed; a disabled one keeps the style's grey caption, so
    // it looks as disabled as its glyph.
    QPalette colours = button->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    button->setPalette(colours);
    toolBar.AddButton(button);
    return button;
}
