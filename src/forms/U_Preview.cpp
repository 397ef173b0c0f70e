#include "forms/U_Preview.h"

#include "forms/FormPlacement.h"
#include "forms/NumEdit.h"
#include "forms/PrintDialogs.h"
#include "forms/ReportViewer.h"
#include "forms/ToolBarStrip.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/report/Report.h"
#include "platform/ui/Guard.h"
#include "platform/ui/controls/Bevel.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

TF_Preview* F_Preview = nullptr;

namespace {

constexpr int ToolBarHeight = 55;
constexpr int ButtonWidth = 65;
constexpr int ButtonHeight = 50;
constexpr int StatusLineHeight = 15;

const QStringList& ZoomItems() {
    static const QStringList list = {
        QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
        QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
    };
    return list;
}

TSpeedButton* PageButton(QWidget* parent, const QString& name, QStyle::StandardPixmap glyph, const QString& hint) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(name);
    button->SetHint(hint);
    button->SetGlyph(QApplication::style()->standardIcon(glyph));
    button->SetFlat(true);
    button->setFixedSize(25, 25);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A lowered group of the tool bar: its caption above its controls.
TPanel* GroupPanel(QWidget* parent, const QString& name, TLabel*& label, const QString& labelName,
                   const QString& caption, QHBoxLayout*& row) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(name);
    panel->SetBevelOuter(TPanel::bvLowered);
    label = new TLabel(caption, panel);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(1);
    layout->addWidget(label);
    row = new QHBoxLayout;
    row->setSpacing(1);
    layout->addLayout(row);
    return panel;
}

// The page number the field holds: its value's shortest decimal text read as an integer,
// so a fractional value is a conversion error rather than a page.
int PageNumberOf(const TNumEdit& field) {
    const QString text = FloatToStr(field.Value());
    int pageNo = 0;
    if (!TryStrToInt(text, pageNo))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return pageNo;
}

// A name for the file a report is saved to: its title without the characters a file name
// cannot hold, in the user's documents folder.
QString ProposedPdfPath(const QString& title) {
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = u'_';
    if (name.isEmpty())
        name = QStringLiteral("Relatorio");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// Keys a line edit keeps for itself (Ctrl+Z undoes) would hide the menu's shortcuts while the
// page field has the focus; the menu's keys are the window's.
class MenuKeysFirst : public QObject {
public:
    MenuKeysFirst(TPopupMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
            for (TMenuItem* item : menu_->Items())
                if (!item->isSeparator() && item->shortcuts().contains(pressed)) {
                    event->ignore();
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TPopupMenu* menu_;
};

}  // namespace

TF_Preview::TF_Preview(QWidget* owner) : TForm(owner) {
    SetCaption(QStringLiteral("Visualização"));
    CreateToolBar();
    ppViewer1 = new TReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    CreateStatusLine();
    CreatePopupMenu();
    BindHandlers();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1->parentWidget());
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);
    PlaceCentred(*this, 979, 692);
    SetActiveControl(NumEdit1);
}

void TF_Preview::CreateToolBar() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ToolBarStrip"));
    ToolBar1 = new TToolBar(strip);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->SetButtonSize(ButtonWidth, ButtonHeight);
    TToolBar& bar = *ToolBar1;
    B_Sair = AddToolButton(bar, QStringLiteral("B_Sair"), Glyph::Exit, QStringLiteral("Fechar a janela"));
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Imprime = AddToolButton(bar, QStringLiteral("B_Imprime"), Glyph::Print, QStringLiteral("Imprimir o relatório"));
    B_Imprime->SetCaption(QStringLiteral("&Imprime"));
    B_SalvarPDF = AddToolButton(bar, QStringLiteral("B_SalvarPDF"), Glyph::Save,
                                QStringLiteral("Salvar o relatório em um arquivo PDF"));
    B_SalvarPDF->SetCaption(QStringLiteral("Salvar P&DF"));
    B_SalvarPDF->setFixedWidth(std::max(ButtonWidth, B_SalvarPDF->sizeHint().width() + 8));
    for (TSpeedButton* button : {B_Sair, B_Imprime, B_SalvarPDF})
        button->setFocusPolicy(Qt::NoFocus);
    ToolButton7 = bar.AddDivider(QStringLiteral("ToolButton7"), 8);

    Panel4 = new TPanel(strip);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->SetBevelOuter(TPanel::bvNone);
    auto* groups = new QHBoxLayout(Panel4);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(4);
    groups->addWidget(CreatePageGroup());
    groups->addWidget(CreateZoomGroup());

    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    row->addWidget(ToolBar1);
    row->addWidget(Panel4);
    row->addStretch(1);
    auto* bottomLine = new TBevel(strip);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row, 1);
    column->addWidget(bottomLine);
    strip->setFixedHeight(ToolBarHeight + 2);
}

QWidget* TF_Preview::CreatePageGroup() {
    QHBoxLayout* row = nullptr;
    Panel2 = GroupPanel(Panel4, QStringLiteral("Panel2"), Label2, QStringLiteral("Label2"),
                        QStringLiteral("Paginação"), row);
    SpeedButton3 = PageButton(Panel2, QStringLiteral("SpeedButton3"), QStyle::SP_MediaSkipBackward,
                              QStringLiteral("Primeira página"));
    SpeedButton4 = PageButton(Panel2, QStringLiteral("SpeedButton4"), QStyle::SP_MediaSeekBackward,
                              QStringLiteral("Página anterior"));
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    bold.setPointSize(10);
    NumEdit1->setFont(bold);
    NumEdit1->setFixedSize(40, 24);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    SpeedButton5 = PageButton(Panel2, QStringLiteral("SpeedButton5"), QStyle::SP_MediaSeekForward,
                              QStringLiteral("Próxima página"));
    SpeedButton6 = PageButton(Panel2, QStringLiteral("SpeedButton6"), QStyle::SP_MediaSkipForward,
                              QStringLiteral("Última página"));
    for (QWidget* control : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, NumEdit1, SpeedButton5, SpeedButton6})
        row->addWidget(control);
    return Panel2;
}

QWidget* TF_Preview::CreateZoomGroup() {
    QHBoxLayout* row = nullptr;
    Panel3 = GroupPanel(Panel4, QStringLiteral("Panel3"), Label3, QStringLiteral("Label3"), QStringLiteral("Zoom"), row);
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->addItems(ZoomItems());
    AdrockComboBox1->setMaxVisibleItems(ZoomItems().size());
    // The longest item must show whole, whatever the font.
    AdrockComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AdrockComboBox1->setMinimumWidth(124);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    row->addWidget(AdrockComboBox1);
    return Panel3;
}

void TF_Preview::CreateStatusLine() {
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(TPanel::bvNone);
    L_Status = new TLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    QPalette black = L_Status->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    L_Status->setPalette(black);
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(L_Status);
    Panel1->setFixedHeight(std::max(StatusLineHeight, L_Status->sizeHint().height() + 2));
}

void TF_Preview::CreatePopupMenu() {
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    TPopupMenu& menu = *PopupMenu1;
    Imprime1 = menu.Add(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    SalvarPDF1 = menu.Add(QStringLiteral("SalvarPDF1"), QStringLiteral("Salvar PDF"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = menu.Add(QStringLiteral("N1"), QStringLiteral("-"));
    Irparapgina1 = menu.Add(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = menu.Add(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    N3 = menu.Add(QStringLiteral("N3"), QStringLiteral("-"));
    Sair1 = menu.Add(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    menu.AttachTo(this);
    NumEdit1->installEventFilter(new MenuKeysFirst(PopupMenu1, this));
}

// The page field takes the focus as the window opens, which is the window's activation rather
// than a move between controls, so its enter handler would not run for it: the report must
// still be generated then.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1 && event->type() == QEvent::FocusIn && !Executed)
        RunGuarded(this, [this] { NumEdit1Enter(NumEdit1); });
    return TForm::eventFilter(watched, event);
}

void TF_Preview::BindHandlers() {
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_SalvarPDF->OnClick = [this](QObject* sender) { B_SalvarPDFClick(sender); };
    SpeedButton3->OnClick = [this](QObject*) { ppViewer1->FirstPage(); };
    SpeedButton4->OnClick = [this](QObject*) { ppViewer1->PriorPage(); };
    SpeedButton5->OnClick = [this](QObject*) { ppViewer1->NextPage(); };
    SpeedButton6->OnClick = [this](QObject*) { ppViewer1->LastPage(); };
    NumEdit1->OnEnter = [this](QObject* sender) { NumEdit1Enter(sender); };
    NumEdit1->installEventFilter(this);
    NumEdit1->OnExit = [this](QObject* sender) { NumEdit1Exit(sender); };
    NumEdit1->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(sender, key, shift);
    };
    ppViewer1->OnPageChange = [this](QObject* sender) { ppViewer1PageChange(sender); };
    ppViewer1->OnStatusChange = [this](QObject* sender) { ppViewer1StatusChange(sender); };
    connect(AdrockComboBox1, &QComboBox::activated, this, Guarded(this, [this] { AdrockComboBox1Change(AdrockComboBox1); }));
    Imprime1->OnClick = [this](QObject*) { B_Imprime->Click(); };
    SalvarPDF1->OnClick = [this](QObject*) { B_SalvarPDF->Click(); };
    Irparapgina1->OnClick = [this](QObject* sender) { Irparapgina1Click(sender); };
    Zoom1->OnClick = [this](QObject* sender) { Zoom1Click(sender); };
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
}

void TF_Preview::Execute(report::TReport* Report) {
    ppViewer1->SetReport(Report);
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::FormShow() {
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::FormDestroy() {
    if (F_Preview == this)
        F_Preview = nullptr;
}

void TF_Preview::NumEdit1Enter(QObject*) {
    if (Executed)
        return;
    ppViewer1->Generate();
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*) { ppViewer1->GotoPage(PageNumberOf(*NumEdit1)); }

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    QScrollBar& vertical = *ppViewer1->verticalScrollBar();
    QScrollBar& horizontal = *ppViewer1->horizontalScrollBar();
    const bool ctrl = (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: NumEdit1Exit(Sender); break;
    case Qt::Key_PageUp:
        if (vertical.value() == 0) {
            ppViewer1->PriorPage();
            vertical.setValue(vertical.maximum());
        } else {
            vertical.setValue(vertical.value() - 10 * vertical.singleStep());
        }
        break;
    case Qt::Key_PageDown:
        if (vertical.value() == vertical.maximum()) {
            ppViewer1->NextPage();
            vertical.setValue(0);
        } else {
            vertical.setValue(vertical.value() + 10 * vertical.singleStep());
        }
        break;
    case Qt::Key_End:
        if (ctrl)
            ppViewer1->LastPage();
        else
            vertical.setValue(vertical.maximum());
        break;
    case Qt::Key_Home:
        if (ctrl)
            ppViewer1->FirstPage();
        else
            vertical.setValue(0);
        break;
    case Qt::Key_Left: horizontal.setValue(horizontal.value() - horizontal.singleStep()); break;
    case Qt::Key_Right: horizontal.setValue(horizontal.value() + horizontal.singleStep()); break;
    case Qt::Key_Up: vertical.setValue(vertical.value() - vertical.singleStep()); break;
    case Qt::Key_Down: vertical.setValue(vertical.value() + vertical.singleStep()); break;
    default: return;
    }
    // These keys belong to the viewer: the field would otherwise move its caret as well.
    Key = 0;
}

void TF_Preview::ppViewer1PageChange(QObject*) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject*) { L_Status->SetCaption(ppViewer1->Status()); }

void TF_Preview::AdrockComboBox1Change(QObject*) {
    const QString item = AdrockComboBox1->currentText();
    if (item == ZoomItems()[0])
        ppViewer1->SetZoomSetting(TReportViewer::TZoomSetting::PageWidth);
    else if (item == ZoomItems()[1])
        ppViewer1->SetZoomSetting(TReportViewer::TZoomSetting::WholePage);
    else if (item == ZoomItems()[2])
        ppViewer1->SetZoomPercentage(100);
    else if (ZoomItems().indexOf(item) > 2)
        ppViewer1->SetZoomPercentage(QStringView(item).chopped(1).toInt());
    NumEdit1->setFocus();
}

void TF_Preview::B_ImprimeClick(QObject*) {
    report::TReport* report = ppViewer1->Report();
    if (!report)
        return;
    if (!ppViewer1->Generated())
        ppViewer1->Generate();
    PrintReport(*report, this, ppViewer1->AbsolutePageNo());
}

void TF_Preview::B_SalvarPDFClick(QObject*) {
    report::TReport* report = ppViewer1->Report();
    if (!report)
        return;
    QString path = ExecuteSaveFileDialog(
        {QStringLiteral("Salvar PDF"), ProposedPdfPath(report->Title), QStringLiteral("PDF (*.pdf)")}, this);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    report->ExportToPdf(path);
}

void TF_Preview::B_SairClick(QObject*) { Close(); }

void TF_Preview::Irparapgina1Click(QObject*) { NumEdit1->setFocus(); }

void TF_Preview::Zoom1Click(QObject*) { AdrockComboBox1->setFocus(); }
