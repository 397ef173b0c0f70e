#include "forms/C_Form5.h"

#include "forms/EnterKey.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);

    B_Sair = AddToolButton(*ToolBar1, QStringLiteral("B_Sair"), Glyph::Exit, QStringLiteral("Fechar a tela"));
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    PopupMenu3->AttachTo(this);
}

void TF_Single_Form5::FormCreate() { Application->ProcessMessages(); }

void TF_Single_Form5::FormKeyPress(QChar& key) { ApplyEnterKey(*this, key, EnterInMemo::NewLine); }

void TF_Single_Form5::B_SairClick(QObject*) { Close(); }

void TF_Single_Form5::Sair1Click(QObject*) { B_Sair->Click(); }
