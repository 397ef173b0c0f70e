/*
 * Drives the report preview window with simulated keys and clicks over a 90-row vehicle listing,
 * checking paging, zoom, printing and PDF export. VehicleListing builds the query and the report,
 * the PreviewTest fixture creates the window, and the window tests pass a script to ShowListing,
 * which runs it while the window is open. Press sends keys to whichever widget has the focus, so a
 * step often depends on where the step before left it. Print and save dialogs are replaced by
 * scripts that refer to test locals and are uninstalled before those locals go away. Errors from
 * the window's handlers collect in the fixture's list.
 */
#include "forms/NumEdit.h"
#include "forms/PrintDialogs.h"
#include "forms/ReportViewer.h"
#include "forms/U_Preview.h"
#include "forms/support/FormsDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedModals.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// How many pages a PDF has, as poppler's pdfinfo reads it.
int PdfPageCount(const QString& path) {
    // Runs the external pdfinfo tool and takes the number after "Pages:", so a line "Pages:   3"
    // gives 3. The result is -1 when no such line is printed, as when the tool or the PDF is
    // absent, and that never equals an expected count.
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    pdfinfo.waitForFinished();
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The target is looked up at the moment of the call, so a shortcut that moves the focus redirects
// the next Press. Some widget must hold the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A listing of the vehicle table: a title and column captions on every page, one line per
// vehicle, "page N of M" at the foot. Ninety vehicles fill three A4 pages.
class VehicleListing {
public:
    // The table is filled before the query opens, so the report sees all ninety rows. Of the 297
    // mm of an A4 page, header and footer take 28, leaving 269: at most 33 detail rows of 8, fewer
    // with margins, so ninety rows need at least three pages. Tests rely on that count.
    explicit VehicleListing(FormsDatabase& db) {
        db.fillVehicles(90);
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.SQL().setText(FormsDatabase::VehicleQuery);
        query.Open();

        // The title does more than head the page: the tests expect it as the printer's document
        // name and as the proposed PDF file name.
        report.Title = QStringLiteral("Listagem Veículos");
        report.DataPipeline.DataSet = &query;
        report::TBand& header = *report.PageHeader();
        header.Height = 22;
        auto* title = header.Add<report::TLabel>(0, 2, 197, 8);
        title->Caption = report.Title;
        title->Font.Size = 14;
        title->Font.Bold = true;
        title->Alignment = report::TAlignment::Center;
        header.Add<report::TLine>(0, 12, 197, 1);
        Caption(header, 0, 30, QStringLiteral("Código"));
        Caption(header, 32, 40, QStringLiteral("Placa"));
        Caption(header, 74, 100, QStringLiteral("Descrição"));

        report::TBand& detail = *report.Detail();
        detail.Height = 8;
        // Left edge and width repeat those of the captions above, which is what keeps each value
        // under its heading; change both together.
        Field(detail, 0, 30, QStringLiteral("CODIGO"));
        Field(detail, 32, 40, QStringLiteral("PLACA"));
        Field(detail, 74, 100, QStringLiteral("DESCRICAO"));

        report::TBand& footer = *report.PageFooter();
        footer.Height = 6;
        footer.Add<report::TLine>(0, 0, 197, 1);
        // Starts at 140 and is 57 wide, so the right-aligned text ends at 197, flush with the rule
        // above it.
        auto* page = footer.Add<report::TSystemVariable>(140, 1.5, 57, 4);
        page->Value = report::TSystemValue::PageNofM;
        page->Alignment = report::TAlignment::Right;
    }

    // Declared before the report, which holds a pointer to it: members are destroyed in reverse,
    // so the report goes first.
    TQuery query;
    report::TReport report;

private:
    // Top 15 plus height 5 ends at 20, below the rule at 12 and inside the header's height of 22.
    static void Caption(report::TBand& band, double left, double width, const QString& text) {
        auto* label = band.Add<report::TLabel>(left, 15, width, 5);
        label->Caption = text;
        label->Font.Bold = true;
    }
    static void Field(report::TBand& band, double left, double width, const QString& field) {
        auto* text = band.Add<report::TDBText>(left, 1.5, width, 5);
        text->DataField = field;
    }
};

// Fixture that owns the data, the listing and one preview window per test. The window is created
// in SetUp and freed in TearDown, while the listing it shows still exists, because members are
// destroyed only after TearDown.
class PreviewTest : public GuiTest {
protected:
    void SetUp() override {
        // Collects messages instead of letting a handler's exception end the test, so a test can
        // compare the list with what it expects, usually nothing.
        Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
        preview = TForm::Create<TF_Preview>(nullptr);
    }

    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp fails, so the window may never have been
        // created.
        if (preview)
            preview->Free();
        GuiTest::TearDown();
    }

    // Shows the listing in the preview and runs `script` while it is open, then closes it.
    void ShowListing(const std::function<void(TF_Preview&)>& script) {
        // The expectation is registered before Execute, since Execute is what brings up the window
        // the script waits for.
        ScriptedModals modals;
        modals.Expect<TF_Preview>([&](TF_Preview& form) {
            // Press relies on the application's focus widget, which is null until a window is
            // active. On failure this assertion leaves only the lambda, so the script is skipped.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            script(form);
        });
        preview->Execute(&listing.report);
    }

    TReportViewer& Viewer() { return *preview->ppViewer1; }
    QScrollBar& Vertical() { return *Viewer().verticalScrollBar(); }

    // Chooses a zoom item as a person does with the keyboard: the selector takes the focus
    // (Ctrl+Z) and the arrow key moves to the item.
    void ChooseZoom(int item) {
        // Starts from a neighbouring item so that the arrow key always makes a real change, even
        // when the wanted item is already current. Item 8 is reached from 7 with Down; item 0 has
        // nothing above it and is reached from 1 with Up. In Qt a key press emits the combo box's
        // activated signal, which setCurrentIndex alone does not.
        Press(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), preview->AdrockComboBox1);
        const bool fromAbove = item > 0;
        preview->AdrockComboBox1->setCurrentIndex(fromAbove ? item - 1 : 1);
        Press(fromAbove ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(preview->AdrockComboBox1->currentIndex(), item);
    }

    // Declaration order matters here: the database must exist before the listing, whose
    // constructor fills and queries it. The format scope supplies the decimal comma that the "1,5"
    // test depends on.
    FormatSettingsScope brazilian;
    FormsDatabase db;
    VehicleListing listing{db};
    TF_Preview* preview = nullptr;
    QStringList errors;
};

TEST_F(PreviewTest, OpensOnTheFirstPageAndGeneratesThePagesOncePerShowing) {
    // Kept outside the scripts because the second showing compares its own time with that of the
    // first.
    QDateTime generatedAt;  // the report sets it when its pages are laid out
    ShowListing([&](TF_Preview& form) {
        EXPECT_EQ(QApplication::focusWidget(), form.NumEdit1) << "the page field is the first control";
        EXPECT_EQ(Viewer().PageCount(), 3);
        EXPECT_EQ(Viewer().AbsolutePageNo(), 1);
        EXPECT_EQ(form.NumEdit1->Value(), 1);
        EXPECT_EQ(form.L_Status->Caption(), "Página 1 de 3");
        EXPECT_EQ(form.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(form.Caption(), "Visualização");
        generatedAt = listing.report.PrintedAt();
        EXPECT_TRUE(generatedAt.isValid());

        // Leaving the page field and coming back does not generate the report again.
        Press(Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z took the focus to the zoom selector and Ctrl+G brings it back, so the page field
        // has been left and entered once.
        Press(Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), form.NumEdit1);
        EXPECT_EQ(listing.report.PrintedAt(), generatedAt);

        // Leaves the viewer on page 3, which also gives the second showing something to reset.
        Press(Qt::Key_End, Qt::ControlModifier);
        // Lets the event loop handle pending layout and painting before the window is grabbed.
        QTest::qWait(50);
        const QString path = QDir(QStringLiteral(TALIX_SCREENSHOT_DIR)).filePath(QStringLiteral("preview.png"));
        EXPECT_TRUE(form.grab().save(path)) << path.toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // A second showing of the same window generates again, and starts on page 1 again.
    QTest::qWait(5);
    ShowListing([&](TF_Preview&) {
        EXPECT_EQ(Viewer().AbsolutePageNo(), 1);
        // The comparison is strict, so the two times must differ by at least a millisecond; the
        // short wait before this showing provides that.
        EXPECT_GT(listing.report.PrintedAt(), generatedAt);
    });
}

// Each case starts on a page at a scroll position (-1 is the bottom of the page) and presses
// one key in the page field.
struct KeyCase {
    const char* name;
    int page;
    int position;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expectedPage;
    // The negative codes cannot clash with literal positions, which are zero or more. With a step
    // of 20 and a start at 0, code -2 means 200.
    int expectedPosition;  // -1 the bottom of the page; -2 the start plus ten increments; -3 minus
};

// Runs every case in one showing. Each case sets its own page and scroll position first, so cases
// do not depend on their order.
TEST_F(PreviewTest, PageFieldKeysScrollAndCrossPageEnds) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const KeyCase cases[] = {
        {"Page Down at the bottom goes to the top of the next page", 1, -1, Qt::Key_PageDown, none, 2, 0},
        {"Page Down at the bottom of the last page stays there and goes to its top", 3, -1, Qt::Key_PageDown, none, 3, 0},
        {"Page Down inside a page scrolls ten increments", 2, 0, Qt::Key_PageDown, none, 2, -2},
        {"Page Up at the top goes to the bottom of the previous page", 2, 0, Qt::Key_PageUp, none, 1, -1},
        {"Page Up at the top of the first page stays there and goes to its bottom", 1, 0, Qt::Key_PageUp, none, 1, -1},
        {"Page Up inside a page scrolls ten increments back", 2, -1, Qt::Key_PageUp, none, 2, -3},
        {"Ctrl+End goes to the last page", 1, 0, Qt::Key_End, ctrl, 3, 0},
        {"Ctrl+Home goes to the first page", 3, 0, Qt::Key_Home, ctrl, 1, 0},
        {"Ctrl+Shift+Home only scrolls to the top", 2, -1, Qt::Key_Home, ctrl | Qt::ShiftModifier, 2, 0},
        {"Ctrl+Shift+End only scrolls to the bottom", 2, 0, Qt::Key_End, ctrl | Qt::ShiftModifier, 2, -1},
        {"End scrolls to the bottom", 2, 0, Qt::Key_End, none, 2, -1},
        {"Home scrolls to the top", 2, -1, Qt::Key_Home, none, 2, 0},
        {"Down scrolls one increment", 2, 0, Qt::Key_Down, none, 2, 20},
        {"Up scrolls one increment back", 2, 40, Qt::Key_Up, none, 2, 20},
        {"Up at the top stays at the top", 2, 0, Qt::Key_Up, none, 2, 0},
    };
    ShowListing([&](TF_Preview& form) {
        // With a shorter range, a jump of ten increments would be cut off at an end of the scroll
        // bar and the -2 and -3 cases would expect unreachable positions.
        ASSERT_GT(Vertical().maximum(), 10 * Vertical().singleStep()) << "the page must be taller than the window";
        // The Up and Down cases hold the literals 20 and 40, which are right only for this step.
        ASSERT_EQ(Vertical().singleStep(), 20);
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The page is chosen before the position, so the position applies to the page the key
            // will act on.
            Viewer().GotoPage(c.page);
            Vertical().setValue(c.position == -1 ? Vertical().maximum() : c.position);
            // Read back from the scroll bar, so for a start at the bottom it holds the real
            // maximum, and code -3 expects that maximum less 200.
            const int start = Vertical().value();
            QTest::keyClick(form.NumEdit1, c.key, c.modifiers);
            EXPECT_EQ(Viewer().AbsolutePageNo(), c.expectedPage);
            EXPECT_EQ(form.NumEdit1->Value(), c.expectedPage);
            // The maximum is read after the key press, so it belongs to the page now shown.
            const int expected = c.expectedPosition == -1   ? Vertical().maximum()
                                 : c.expectedPosition == -2 ? start + 10 * Vertical().singleStep()
                                 : c.expectedPosition == -3 ? start - 10 * Vertical().singleStep()
                                                            : c.expectedPosition;
            EXPECT_EQ(Vertical().value(), expected);
            EXPECT_EQ(QApplication::focusWidget(), form.NumEdit1);
        }

        // At 150% the page is wider than the window: Left and Right scroll across it.
        ChooseZoom(8);
        // ChooseZoom has given the focus back to the page field, so the arrow keys below are
        // pressed there and not in the selector.
        QScrollBar& horizontal = *Viewer().horizontalScrollBar();
        ASSERT_GT(horizontal.maximum(), 0);
        horizontal.setValue(0);
        Press(Qt::Key_Right);
        EXPECT_EQ(horizontal.value(), horizontal.singleStep());
        Press(Qt::Key_Left);
        // The first Left already returns to 0; the second shows that scrolling stops at the edge.
        Press(Qt::Key_Left);
        EXPECT_EQ(horizontal.value(), 0);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(PreviewTest, EnterGoesToTheTypedPageAndKeepsTheFocus) {
    ShowListing([&](TF_Preview& form) {
        // Selecting the old number makes the typed digit replace it; otherwise the digit would be
        // added to the text already there.
        form.NumEdit1->selectAll();
        QTest::keyClicks(form.NumEdit1, QStringLiteral("3"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Viewer().AbsolutePageNo(), 3);
        EXPECT_EQ(form.L_Status->Caption(), "Página 3 de 3");
        EXPECT_EQ(QApplication::focusWidget(), form.NumEdit1);

        // Beyond the last page: the last page, and the field says so.
        form.NumEdit1->selectAll();
        QTest::keyClicks(form.NumEdit1, QStringLiteral("9"));
        Press(Qt::Key_Return);
        EXPECT_EQ(Viewer().AbsolutePageNo(), 3);
        // The 9 typed is replaced by the page actually reached, so field and viewer agree again.
        EXPECT_EQ(form.NumEdit1->Value(), 3);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The field accepts 1.5 as a number, but a page must be an integer, so the conversion fails when
// the page is requested. The error must arrive through the application's handler, with the viewer
// still on page 2.
TEST_F(PreviewTest, AFractionalPageNumberReachesTheErrorHandlerAndThePageStays) {
    ShowListing([&](TF_Preview& form) {
        Viewer().GotoPage(2);
        QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
        form.NumEdit1->selectAll();
        QTest::keyClick(form.NumEdit1, Qt::Key_V, Qt::ControlModifier);
        // Makes sure the paste was accepted as a decimal; without it, a rejected paste would make
        // the rest of the test meaningless.
        ASSERT_EQ(form.NumEdit1->Value(), 1.5);
        Press(Qt::Key_Return);
        // Comparing the whole list also catches the same error being reported twice.
        EXPECT_EQ(errors, QStringList{"'1,5' is not a valid integer value"});
        EXPECT_EQ(Viewer().AbsolutePageNo(), 2);

        // Leaving the field runs the same rule.
        errors.clear();
        // Moving to the zoom selector takes the focus out of the page field without Enter.
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(errors, QStringList{"'1,5' is not a valid integer value"});
        EXPECT_EQ(Viewer().AbsolutePageNo(), 2);
    });
}

TEST_F(PreviewTest, ZoomItemsSetTheScaleAndGiveTheFocusBack) {
    ShowListing([&](TF_Preview& form) {
        const QSizeF paper = listing.report.PageSetup.PageSize();
        // The viewport size as it would be with no scroll bars showing, so the result does not
        // depend on the current zoom.
        const QSize room = Viewer().maximumViewportSize();
        // Pixels per millimetre at full size: 25.4 mm make an inch, so 96 dots per inch give about
        // 3.78.
        const double normal = Viewer().logicalDpiX() / 25.4;
        struct ZoomCase {
            int item;
            const char* text;
            std::function<void(double scale)> check;
        };
        const ZoomCase cases[] = {
            {0, "Largura da Página", [&](double s) {
                 // Page and dead space on both sides must fit, with less than 40 pixels to spare:
                 // in a room of 1000 pixels they must take more than 960 and at most 1000.
                 EXPECT_LE(paper.width() * s + 2 * Viewer().DeadSpace(), room.width());
                 EXPECT_GT(paper.width() * s + 2 * Viewer().DeadSpace() + 40, room.width()) << "fills the width";
             }},
            {1, "Página Inteira", [&](double s) {
                 // One pixel of tolerance is allowed in the height.
                 EXPECT_LE(paper.height() * s + 2 * Viewer().DeadSpace(), room.height() + 1);
                 EXPECT_EQ(Vertical().maximum(), 0) << "the whole page shows";
             }},
            {2, "Tamanho Normal", [&](double s) { EXPECT_DOUBLE_EQ(s, normal); }},
            {3, "10%", [&](double s) { EXPECT_DOUBLE_EQ(s, normal * 0.10); }},
            {4, "25%", [&](double s) { EXPECT_DOUBLE_EQ(s, normal * 0.25); }},
            {5, "50%", [&](double s) { EXPECT_DOUBLE_EQ(s, normal * 0.50); }},
            {6, "75%", [&](double s) { EXPECT_DOUBLE_EQ(s, normal * 0.75); }},
            {7, "100%", [&](double s) { EXPECT_DOUBLE_EQ(s, normal); }},
            {8, "150%", [&](double s) { EXPECT_DOUBLE_EQ(s, normal * 1.5); }},
        };
        // Ties the table to the selector, so an item added there without a case here fails the
        // test.
        ASSERT_EQ(form.AdrockComboBox1->count(), int(std::size(cases)));
        for (const ZoomCase& c : cases) {
            SCOPED_TRACE(c.text);
            ChooseZoom(c.item);
            EXPECT_EQ(form.AdrockComboBox1->currentText(), c.text);
            // The scale is read only after the choice has been made, and each check compares it
            // with values taken before the loop.
            c.check(Viewer().PixelsPerMm());
            EXPECT_EQ(QApplication::focusWidget(), form.NumEdit1);
        }

        // "Tamanho Normal" and "100%" show the very same page.
        ChooseZoom(2);
        // Compares the size of the page widget itself, since equal scales alone would not show
        // that the result on screen has the same size.
        const QSize normalSize = Viewer().widget()->size();
        ChooseZoom(7);
        EXPECT_EQ(Viewer().widget()->size(), normalSize);
        EXPECT_EQ(Viewer().ZoomSetting(), TReportViewer::TZoomSetting::Percentage);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(PreviewTest, PageButtonsMoveThroughThePages) {
    ShowListing([&](TF_Preview& form) {
        // The clicks form one walk from page 1, so their order matters: next to 2 and 3, next
        // again stays on 3, back to 2, first page, back again stays on 1, then the last page.
        const std::pair<QWidget*, int> clicks[] = {
            {form.SpeedButton5, 2}, {form.SpeedButton5, 3}, {form.SpeedButton5, 3},
            {form.SpeedButton4, 2}, {form.SpeedButton3, 1}, {form.SpeedButton4, 1}, {form.SpeedButton6, 3},
        };
        for (const auto& [button, page] : clicks) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(Viewer().AbsolutePageNo(), page) << button->objectName().toStdString();
            EXPECT_EQ(form.NumEdit1->Value(), page);
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(PreviewTest, PrintGoesThroughThePrintDialogAndPrintsThePagesChosen) {
    QTemporaryDir folder;
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    // The dialog script reads these by reference, so the steps below change its answer and page
    // range between one print and the next.
    int dialogs = 0;
    bool answer = false;
    QPrinter::PrintRange range = QPrinter::AllPages;
    // Stands in for the print dialog: it checks what the preview proposes, sends the output to a
    // PDF in the temporary folder and returns false to cancel or true to print.
    const PrintDialogScript previous = InstallPrintDialogScript([&](QPrinter& printer) {
        ++dialogs;
        EXPECT_EQ(printer.docName(), "Listagem Veículos");
        EXPECT_EQ(printer.fromPage(), 1);
        EXPECT_EQ(printer.toPage(), 3);
        printer.setOutputFileName(printed);
        printer.setPrintRange(range);
        return answer;
    });
    ShowListing([&](TF_Preview& form) {
        Press(Qt::Key_P, Qt::ControlModifier);  // cancelled
        EXPECT_EQ(dialogs, 1);
        // The script has already set the output file name, so only the cancelled answer keeps the
        // file from appearing.
        EXPECT_FALSE(QFile::exists(printed));

        answer = true;
        QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
        EXPECT_EQ(PdfPageCount(printed), 3);

        // The third print comes from the menu item, after the shortcut and the button, and
        // replaces the three-page file with one of a single page.
        range = QPrinter::CurrentPage;
        Viewer().GotoPage(2);
        form.Imprime1->trigger();
        EXPECT_EQ(dialogs, 3);
        EXPECT_EQ(PdfPageCount(printed), 1);
    });
    // The script refers to locals of this test, so the earlier one is put back before they go out
    // of scope.
    InstallPrintDialogScript(previous);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(PreviewTest, SaveAsPdfProposesTheDocumentsFolderAndWritesTheFileChosen) {
    QTemporaryDir folder;
    QStringList proposed;
    QString answer;
    // Records the proposed path on every call and answers with whatever the test has put in the
    // variable by then.
    const SaveFileDialogScript previous = InstallSaveFileDialogScript([&](const TSaveFileRequest& request) {
        proposed.append(request.ProposedPath);
        EXPECT_EQ(request.Filter, "PDF (*.pdf)");
        return answer;
    });
    ShowListing([&](TF_Preview& form) {
        Press(Qt::Key_S, Qt::ControlModifier);  // cancelled: nothing written
        // Given without a suffix, so that the file found below shows whether one was added.
        answer = folder.filePath(QStringLiteral("listagem"));
        QTest::mouseClick(form.B_SalvarPDF, Qt::LeftButton);
    });
    InstallSaveFileDialogScript(previous);

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Two equal entries, one for the cancelled save and one for the confirmed save.
    EXPECT_EQ(proposed, QStringList(2, QDir(documents).filePath(QStringLiteral("Listagem Veículos.pdf"))));
    // Listing the whole folder also shows that no second file was left under the name without the
    // suffix.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"listagem.pdf"}) << "the suffix is added";
    EXPECT_EQ(PdfPageCount(folder.filePath(QStringLiteral("listagem.pdf"))), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A name typed without an extension in the save-file dialog gets the chosen filter's.
TEST(SaveFileDialog, ANameWithoutExtensionGetsTheChosenFiltersOne) {
    // The suffix comes from the pattern in parentheses: "/tmp/lista" with "(*.csv)" becomes
    // "/tmp/lista.csv". An extension already typed wins, so "lista.ods" stays under the CSV
    // filter, and "(*)" names no extension to add.
    const struct {
        const char* path;
        const char* filter;
        const char* answer;
    } cases[] = {
        {"/tmp/lista", "Texto CSV (*.csv)", "/tmp/lista.csv"},
        {"/tmp/lista", "Planilha XLSX (*.xlsx)", "/tmp/lista.xlsx"},
        {"/tmp/lista.ods", "Texto CSV (*.csv)", "/tmp/lista.ods"},
        {"/tmp/relatorio", "PDF (*.pdf)", "/tmp/relatorio.pdf"},
        {"/tmp/tudo", "Todos (*)", "/tmp/tudo"},
        {"/tmp/v1.2/lista", "", "/tmp/v1.2/lista"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExtensionOfFilter(QString::fromLatin1(c.path), QString::fromLatin1(c.filter)), QLatin1String(c.answer))
            << c.path << " " << c.filter;
}

TEST_F(PreviewTest, EscCloseTheWindowAndTheContextMenuHoldsItsItems) {
    QStringList items;
    // Flattens the menu to text, such as "Imprime Ctrl+P", with "-" for a separator, so one
    // comparison covers order, captions and shortcuts. QKeySequence::toString gives the portable
    // form by default, which does not vary with the language.
    for (QAction* item : preview->PopupMenu1->actions())
        items.append(item->isSeparator() ? QStringLiteral("-") : item->text() + u' ' + item->shortcut().toString());
    EXPECT_EQ(items, (QStringList{"Imprime Ctrl+P", "Salvar PDF Ctrl+S", "-", "Ir para página ... Ctrl+G",
                                  "Zoom Ctrl+Z", "-", "Sair Esc"}));
    ShowListing([&](TF_Preview& form) {
        Press(Qt::Key_Escape);
        // Checked inside the script, so it is the key that closed the window and not the end of
        // ShowListing.
        EXPECT_FALSE(form.isVisible());
    });
}

}  // namespace
