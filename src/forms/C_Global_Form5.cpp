#include "forms/C_Global_Form5.h"

#include "forms/FormPlacement.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/ToolBar.h"

#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : TForm(owner) {
    SetCaption(QStringLiteral("<Inserir um Título>"));
    const ToolBarStrip strip = CreateToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Panel_Separator_1 = ToolBar1->AddSeparator(QStringLiteral("Panel_Separator_1"), 1);

    clientLayout_ = new QVBoxLayout(this);
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    clientLayout_->setSpacing(0);
    clientLayout_->addWidget(Panel_ToolBar, 0, Qt::AlignTop);

    PlaceCentred(*this, 398, 210);
    setFixedSize(size());
}
