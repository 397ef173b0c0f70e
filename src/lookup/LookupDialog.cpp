#include "lookup/LookupDialog.h"

#include "forms/ToolBarStrip.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QHeaderView>
#include <QVBoxLayout>

void ListIndexError(int index) { throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index)); }

TLookupDialog::TLookupDialog(QWidget* owner, const QString& searchCaption) : TForm(owner) {
    SetCaption(QStringLiteral("Pesquisa "));

    const ToolBarStrip strip = CreateToolBarStrip(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    ToolBar1->AddSeparator(QStringLiteral("Separator1"), 5);
    B_OK = AddToolButton(*ToolBar1, QStringLiteral("B_OK"), Glyph::Ok, QString());
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela = AddToolButton(*ToolBar1, QStringLiteral("B_Cancela"), Glyph::Cancel, QString());
    B_Cancela->SetCaption(QStringLiteral("&Cancela"));
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };

    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new TDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataSet(Query);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgTitleClick |
                        dgTitleHotTrack);
    QFont titleFont = DBGrid1->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titleFont);
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("Pesquisar1"), searchCaption, QKeySequence(Qt::Key_F3));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    OK1 = PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"));
    // The Enter key of the keypad is a key of its own.
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };

    clientLayout_ = new QVBoxLayout(this);
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    clientLayout_->setSpacing(0);
    clientLayout_->addWidget(Panel_ToolBar);
}

void TLookupDialog::B_OKClick(QObject*) { SetModalResult(mrOk); }

void TLookupDialog::B_CancelaClick(QObject*) { SetModalResult(mrCancel); }

void TLookupDialog::DBGrid1DblClick(QObject*) { B_OKClick(B_OK); }

void TLookupDialog::OK1Click(QObject*) { B_OKClick(B_OK); }

void TLookupDialog::Cancela1Click(QObject*) { B_CancelaClick(B_Cancela); }

TSpeedButton* TLookupDialog::CreateSearchButton(QWidget* panel) {
    auto* button = new TSpeedButton(panel);
    button->setObjectName(QStringLiteral("B_Pesquisa"));
    button->SetCaption(QStringLiteral("&Pesquisar"));
    button->SetGlyph(GlyphIcon(Glyph::Find));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

bool TLookupDialog::Confirmed() { return ShowModal() == mrOk; }

QVariant TLookupDialog::CurrentValue(int position) const {
    if (!Query->Active())
        return {};
    if (position < 1 || position > Query->FieldCount())
        ListIndexError(position - 1);
    return Query->Fields()[position - 1]->Value();
}
