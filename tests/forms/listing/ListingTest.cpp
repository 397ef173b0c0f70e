// The generic listing printed to PDF and read back: where the columns stand, when the page
// turns landscape, which columns are left out, how each kind of grid aligns its values, the
// logo, and the listing a browse form asks for.
#include "support/PdfText.h"

#include "erpdb/schema/DemoSchema.h"
#include "forms/EntryGridHooks.h"
#include "forms/NumEdit.h"
#include "forms/ReportViewer.h"
#include "forms/U_Listagem5.h"
#include "forms/U_Preview.h"
#include "forms/demo/DemoBrowseForm.h"
#include "forms/support/FormsDatabase.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/SiLang.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TDBGrid.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "platform/ui/grid/TcxGridDBTableView.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/ScriptedModals.h"

#include <QBuffer>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr double Margin = 10;      // mm, every side
constexpr double Tolerance = 0.6;  // mm

double MmOf(int units) { return Margin + units * 25.4 / 96; }

struct Column {
    QString field;
    QString title;
    int width;
    bool hidden = false;
};

// Where a printed column stands, in design units.
struct Placed {
    QString title;
    int left;
    int right;
};

class ListingTest : public GuiTest {
protected:
    void SetUp() override {
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().setText(FormsDatabase::VehicleQuery);
        query.Open();
        source.setDataSet(&query);
    }

    void TearDown() override {
        widgets.clear();
        GuiTest::TearDown();
    }

    TDBGrid* MakeGrid(const QList<Column>& columns) {
        auto* grid = Keep(new TDBGrid);
        grid->setDataSource(&source);
        for (const Column& c : columns) {
            TColumn* column = grid->Columns().Add();
            column->setFieldName(c.field);
            column->setTitle(c.title);
            column->setWidth(c.width);
            column->setVisible(!c.hidden);
        }
        return grid;
    }

    template <class View>
    View* MakeView(const QList<Column>& columns) {
        auto* view = Keep(new View);
        view->DataController()->setDataSource(&source);
        if constexpr (std::is_same_v<View, TcxGridDBBandedTableView>) view->Bands().Add()->setCaption(QStringLiteral("Veículo"));
        for (const Column& c : columns) {
            TcxGridColumn* column = view->CreateColumn();
            column->DataBinding()->setFieldName(c.field);
            column->setCaption(c.title);
            column->setWidth(c.width);
            column->setVisible(!c.hidden);
        }
        return view;
    }

    template <class W>
    W* Keep(W* widget) {
        widgets.emplace_back(widget);
        return widget;
    }

    QList<PdfPage> Print(TF_Listagem5& listing, const QString& name = QStringLiteral("listing.pdf")) {
        const QString path = dir.filePath(name);
        listing.Report().ExportToPdf(path);
        return readPdfPages(path);
    }

    FormsDatabase db;
    FormatSettingsScope brazilian;
    TQuery query;
    TDataSource source;
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QWidget>> widgets;
};

// The words of the line that holds `anchor`, inside the band of a column (left..right).
QList<PdfWord> WordsInColumn(const PdfPage& page, const PdfWord& anchor, double left, double right) {
    QList<PdfWord> words;
    for (const PdfWord& word : page.words)
        if (qAbs(word.box.top() - anchor.box.top()) < 1 && word.box.left() > left - Tolerance &&
            word.box.right() < right + Tolerance)
            words.append(word);
    return words;
}

// The word nearest the bottom of the page, the rightmost of its line: the page number.
PdfWord Lowest(const PdfPage& page) {
    PdfWord lowest;
    for (const PdfWord& word : page.words)
        if (word.box.bottom() > lowest.box.bottom() + 0.5 ||
            (qAbs(word.box.bottom() - lowest.box.bottom()) <= 0.5 && word.box.right() > lowest.box.right()))
            lowest = word;
    return lowest;
}

// Checks that a line of a column starts at its left edge, or ends at its right one.
void ExpectAligned(const QList<PdfWord>& words, const Placed& column, bool right, const char* what) {
    ASSERT_FALSE(words.isEmpty()) << what << " of " << column.title.toStdString();
    double first = words.first().box.left(), last = words.first().box.right();
    for (const PdfWord& word : words) {
        first = std::min(first, word.box.left());
        last = std::max(last, word.box.right());
    }
    if (right)
        EXPECT_NEAR(last, MmOf(column.right), Tolerance) << what << " of " << column.title.toStdString();
    else
        EXPECT_NEAR(first, MmOf(column.left), Tolerance) << what << " of " << column.title.toStdString();
}

struct LayoutCase {
    const char* name;
    QList<Column> columns;
    bool landscape;
    QList<Placed> printed;
    QStringList dropped;
};

TEST_F(ListingTest, ColumnsStandTenApartAndThePageTurnsOnlyWhenOneOverflows) {
    const Column codigo{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100};
    const Column placa{QStringLiteral("PLACA"), QStringLiteral("Placa"), 200};
    const Column capacidade{QStringLiteral("CAPACIDADE"), QStringLiteral("Capacidade"), 100};
    const QList<LayoutCase> cases = {
        // The last right edge lands exactly on the portrait band's 718 units.
        {"fits portrait",
         {codigo, placa, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 388}},
         false,
         {{QStringLiteral("Código"), 10, 110}, {QStringLiteral("Placa"), 120, 320}, {QStringLiteral("Descrição"), 330, 718}},
         {}},
        {"one more column",
         {codigo, placa, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 388}, capacidade},
         true,
         {{QStringLiteral("Código"), 10, 110},
          {QStringLiteral("Placa"), 120, 320},
          {QStringLiteral("Descrição"), 330, 718},
          {QStringLiteral("Capacidade"), 728, 828}},
         {}},
        // Too wide even for landscape: left out, the page stays turned, the next column
        // takes its place.
        {"too wide",
         {codigo, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 1100}, placa, capacidade},
         true,
         {{QStringLiteral("Código"), 10, 110}, {QStringLiteral("Placa"), 120, 320}, {QStringLiteral("Capacidade"), 330, 430}},
         {QStringLiteral("Descrição")}},
    };
    const QStringList rightAligned = {QStringLiteral("Código"), QStringLiteral("Capacidade")};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Listagem5 listing;
        listing.CriaRelatorio(MakeGrid(c.columns));
        const QList<PdfPage> pages = Print(listing);
        ASSERT_EQ(pages.size(), 1);
        const PdfPage& page = pages.first();
        EXPECT_NEAR(page.size.width(), c.landscape ? 297 : 210, 0.5);
        EXPECT_NEAR(page.size.height(), c.landscape ? 210 : 297, 0.5);

        const QList<PdfWord> plate = page.Find(QStringLiteral("ABC1D23"));
        ASSERT_EQ(plate.size(), 1);
        for (const Placed& column : c.printed) {
            const QList<PdfWord> heading = page.Find(column.title);
            ASSERT_EQ(heading.size(), 1) << column.title.toStdString();
            const bool right = rightAligned.contains(column.title);
            ExpectAligned(heading, column, right, "heading");
            ExpectAligned(WordsInColumn(page, plate.first(), MmOf(column.left), MmOf(column.right)), column, right,
                          "first row");
        }
        for (const QString& title : c.dropped) EXPECT_FALSE(page.Has(title)) << title.toStdString();
        // The dropped column's values go with its heading.
        EXPECT_EQ(page.Has(QStringLiteral("CARRETA")), !c.dropped.contains(QStringLiteral("Descrição")));

        // The footer's date and page number move right with the turn of the page.
        const int shift = c.landscape ? 328 : 0;
        const QList<PdfWord> issued = page.Find(QStringLiteral("Emissão:"));
        const QList<PdfWord> pageLabel = page.Find(QStringLiteral("Página:"));
        ASSERT_EQ(issued.size(), 1);
        ASSERT_EQ(pageLabel.size(), 1);
        EXPECT_NEAR(issued.first().box.left(), MmOf(393 + shift), Tolerance);
        EXPECT_NEAR(pageLabel.first().box.left(), MmOf(624 + shift), Tolerance);
        const PdfWord pageNumber = Lowest(page);
        EXPECT_EQ(pageNumber.text, QStringLiteral("1"));
        EXPECT_NEAR(pageNumber.box.right(), MmOf(c.landscape ? 1046 : 718), Tolerance);
    }
}

struct KindCase {
    const char* name;
    std::function<void(TF_Listagem5&, const QList<Column>&)> build;
    bool textsRight;    // texts and dates right-aligned as numbers are
    bool hiddenPrinted;
};

TEST_F(ListingTest, EachKindOfGridAlignsAndHidesColumnsItsOwnWay) {
    const QList<Column> columns = {
        {QStringLiteral("PLACA"), QStringLiteral("Placa"), 150},
        {QStringLiteral("CAPACIDADE"), QStringLiteral("Capacidade"), 120},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200, true},
        {QStringLiteral("DATA_CADASTRO"), QStringLiteral("Cadastro"), 120},
    };
    const QList<KindCase> cases = {
        {"plain grid", [this](TF_Listagem5& l, const QList<Column>& cs) { l.CriaRelatorio(MakeGrid(cs)); },
         false, true},
        {"table view",
         [this](TF_Listagem5& l, const QList<Column>& cs) {
             l.CriaRelatorio(MakeView<TcxGridDBTableView>(cs));
         },
         true, true},
        {"banded view",
         [this](TF_Listagem5& l, const QList<Column>& cs) {
             l.CriaRelatorio(MakeView<TcxGridDBBandedTableView>(cs));
         },
         true, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        TF_Listagem5 listing;
        c.build(listing, columns);
        const QList<PdfPage> pages = Print(listing);
        ASSERT_EQ(pages.size(), 1);
        const PdfPage& page = pages.first();
        EXPECT_NEAR(page.size.width(), 210, 0.5);

        QList<Placed> placed = {{QStringLiteral("Placa"), 10, 160}, {QStringLiteral("Capacidade"), 170, 290}};
        placed << (c.hiddenPrinted ? QList<Placed>{{QStringLiteral("Descrição"), 300, 500}, {QStringLiteral("Cadastro"), 510, 630}}
                                   : QList<Placed>{{QStringLiteral("Cadastro"), 300, 420}});
        EXPECT_EQ(page.Has(QStringLiteral("Descrição")), c.hiddenPrinted);
        const QList<PdfWord> plate = page.Find(QStringLiteral("DEF4G56"));
        ASSERT_EQ(plate.size(), 1);
        for (const Placed& column : placed) {
            const bool right = column.title == QStringLiteral("Capacidade") || c.textsRight;
            ExpectAligned(page.Find(column.title), column, right, "heading");
            ExpectAligned(WordsInColumn(page, plate.first(), MmOf(column.left), MmOf(column.right)), column, right,
                          "second row");
        }
    }
}

TEST_F(ListingTest, AGridWithoutDataPrintsTheBarePageOnce) {
    auto* grid = Keep(new TDBGrid);
    TColumn* column = grid->Columns().Add();
    column->setFieldName(QStringLiteral("PLACA"));
    column->setTitle(QStringLiteral("Placa"));
    TF_Listagem5 listing;
    listing.CriaRelatorio(grid);
    listing.QRLabel1->Caption = QStringLiteral("Listagem Vazia");

    const QList<PdfPage> pages = Print(listing);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages.first().size.width(), 210, 0.5);
    for (const char* word : {"Listagem", "Vazia", "TALIX", "Emissão:", "Página:"})
        EXPECT_TRUE(pages.first().Has(QString::fromUtf8(word))) << word;
    EXPECT_FALSE(pages.first().Has(QStringLiteral("Placa")));
}

// A logo of the given size as the company stores it, a Windows bitmap.
QByteArray Bitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST_F(ListingTest, TheLogoIsAskedForOnceAndABadOneLeavesThePageWithout) {
    db.exec(QStringLiteral("INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (1, 'FRIGORIFICO', :logo)"),
            {{QStringLiteral("logo"), Bitmap(240, 96)}});
    db.exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;"));
    const auto setLogo = [&](const QByteArray& logo) {
        db.exec(QStringLiteral("UPDATE TALIX_FIS.EMPRESA SET LOGOTIPO = :logo"), {{QStringLiteral("logo"), logo}});
    };
    const auto logosOf = [&](TF_Listagem5& listing, const QString& name) {
        listing.Report().ExportToPdf(dir.filePath(name));
        return pdfImageSizes(dir.filePath(name));
    };
    const QList<Column> columns = {{QStringLiteral("PLACA"), QStringLiteral("Placa"), 150}};

    TF_Listagem5 listing;
    listing.CriaRelatorio(MakeGrid(columns));
    EXPECT_EQ(logosOf(listing, QStringLiteral("first.pdf")), QList<QSize>{QSize(240, 96)});

    // Another logo now: the report that has one keeps it; a new report takes the new one.
    setLogo(Bitmap(100, 100));
    EXPECT_EQ(logosOf(listing, QStringLiteral("again.pdf")), QList<QSize>{QSize(240, 96)});
    TF_Listagem5 second;
    second.CriaRelatorio(MakeGrid(columns));
    EXPECT_EQ(logosOf(second, QStringLiteral("second.pdf")), QList<QSize>{QSize(100, 100)});

    // A damaged one: the page prints without a logo.
    setLogo(Bitmap(100, 100).left(200));
    TF_Listagem5 damaged;
    damaged.CriaRelatorio(MakeGrid(columns));
    EXPECT_EQ(logosOf(damaged, QStringLiteral("damaged.pdf")), QList<QSize>{});
    const QList<PdfPage> pages = readPdfPages(dir.filePath(QStringLiteral("damaged.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().Has(QStringLiteral("ABC1D23")));
}

TEST_F(ListingTest, ABrowseFormListsItsFirstGridUnderItsTitleInTheSessionLanguage) {
    auto* form = TForm::Create<DemoBrowseForm>(nullptr);
    form->MainTable->Open();
    EXPECT_EQ(CriaListagem(*form)->QRLabel1->Caption, QStringLiteral("Listagem Veículos"));
    form->siLang_F_EntryGrid5->SetActiveLanguage(2);
    EXPECT_EQ(CriaListagem(*form)->QRLabel1->Caption, QStringLiteral("ListadoVeículos"));
    form->siLang_F_EntryGrid5->SetActiveLanguage(3);
    EXPECT_EQ(CriaListagem(*form)->QRLabel1->Caption, QStringLiteral("ReportVeículos"));

    // With a view as well, the plain grid still decides.
    form->cxGridTV = MakeView<TcxGridDBTableView>({{QStringLiteral("PLACA"), QStringLiteral("Apenas"), 100}});
    const QList<PdfPage> pages = Print(*CriaListagem(*form));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().Has(QStringLiteral("PLACA")));
    EXPECT_FALSE(pages.first().Has(QStringLiteral("Apenas")));

    form->Grid = nullptr;
    form->cxGridTV = nullptr;
    EXPECT_EQ(CriaListagem(*form), nullptr);
    form->Free();
}

// The library's Imprime, registered as the plug-in registers it.
class ListingHooks : public EntryGridHooks {
public:
    ListingHooks() { Register(this); }
    ~ListingHooks() override { Register(nullptr); }
    void RunFilter(TF_EntryGrid5&) override {}
    void PrintListing(TF_EntryGrid5& form) override { ImprimeListagem(form); }
};

TEST_F(ListingTest, ImprimeShowsTheListingInThePreviewAndFreesItWhenClosed) {
    ListingHooks hooks;
    auto* form = TForm::Create<DemoBrowseForm>(nullptr);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    {
        ScriptedModals modals;
        modals.Expect<TF_Preview>([&](TF_Preview& preview) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
            // The pages are made as the page field first takes the focus.
            EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
            EXPECT_EQ(preview.ppViewer1->PageCount(), 1);
            EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
            preview.grab().save(QDir(QStringLiteral(TALIX_SCREENSHOT_DIR)).filePath(QStringLiteral("listing-preview.png")));
            QTest::keyClick(&preview, Qt::Key_Escape);
        });
        QTest::keyClick(form, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(modals.Shown(), 1);
    }

    // A form that names no grid prints nothing: no preview opens (an unexpected one fails).
    form->Grid = nullptr;
    {
        ScriptedModals modals;
        form->B_Print->Click();
        EXPECT_EQ(modals.Shown(), 0);
    }
    form->Free();
}

// A listing of several pages as a company sends it out, saved as PDF and PNG in the build
// folder for a person to look at: every page repeats the logo, the title, the headings and
// the footer. The form behind it stays on its row, its grid and editors untouched.
TEST_F(ListingTest, EveryPageOfALongListingCarriesTheHeadingsAndItsNumber) {
    db.fillVehicles(120);
    db.exec(QStringLiteral("INSERT INTO TALIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (1, 'FRIGORIFICO', :logo)"),
            {{QStringLiteral("logo"), erpdb::demoLogo()}});
    db.exec(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;"));
    auto* form = TForm::Create<DemoBrowseForm>(nullptr);
    form->MainTable->Open();
    form->MainTable->MoveTo(5);
    TDataSource watcher;
    watcher.setDataSet(form->MainTable);
    int shownMoves = 0;
    QObject::connect(&watcher, &TDataSource::currentRowChanged, [&](int) { ++shownMoves; });
    const auto listing = CriaListagem(*form);
    const QString pdf = QDir(QStringLiteral(TALIX_SCREENSHOT_DIR)).filePath(QStringLiteral("listing.pdf"));
    listing->Report().ExportToPdf(pdf);
    EXPECT_EQ(form->MainTable->CurrentRow(), 5);
    EXPECT_EQ(shownMoves, 0);
    watcher.setDataSet(nullptr);
    form->Free();

    const QList<PdfPage> pages = readPdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    int rows = 0;
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        for (const char* word : {"Listagem", "Veículos", "CODIGO", "PLACA", "Emissão:", "Página:"})
            EXPECT_EQ(pages[i].Find(QString::fromUtf8(word)).size(), 1) << word;
        EXPECT_EQ(Lowest(pages[i]).text, QString::number(i + 1));
        for (const PdfWord& word : pages[i].words) rows += word.text.startsWith(QStringLiteral("PLC"));
    }
    EXPECT_EQ(rows, 120);
    EXPECT_EQ(pdfImageSizes(pdf).size(), pages.size());  // the logo on every page
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), pdf,
                       QDir(QStringLiteral(TALIX_SCREENSHOT_DIR)).filePath(QStringLiteral("listing"))});
}

}  // namespace
