#include "forms/NumEdit.h"
#include "platform/ui/controls/Edit.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <limits>
#include <memory>
#include <string_view>

namespace {

// The window the controls live in; it records the keys its controls let through to it.
class Window : public QWidget {
public:
    QList<int> keysReceived;

protected:
    void keyPressEvent(QKeyEvent* event) override { keysReceived.append(event->key()); }
};

class NumEditTest : public GuiTest {
protected:
    void SetUp() override {
        beeps = 0;
        TNumEdit::Beep = [] { ++beeps; };
        auto* layout = new QHBoxLayout(window.get());
        edit = new TNumEdit(window.get());
        other = new TEdit(window.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        other->setFocus();
    }

    void TearDown() override {
        window.reset();
        TNumEdit::Beep = systemBeep;
        GuiTest::TearDown();
    }

    void Enter() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // Puts `text` into the focused control with the caret at `caret`, or all of it selected
    // when `caret` is negative.
    void Prepare(const QString& text, int caret) {
        edit->SetText(text);
        if (caret < 0)
            edit->selectAll();
        else
            edit->SetSelStart(caret);
    }

    // Types one character as the keyboard would: Backspace by its key, the rest as characters.
    void Type(QChar key) {
        if (key == u'\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, key.toLatin1());
    }

    FormatSettingsScope brazilian;  // "," decimals, "." thousands
    void (*systemBeep)() = TNumEdit::Beep;
    static inline int beeps = 0;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    TNumEdit* edit = nullptr;
    TEdit* other = nullptr;
};

TEST_F(NumEditTest, TypingAfterEnteringBuildsTheNumberAndKeepsTheDecimalsToTheirCount) {
    edit->SetValue(7);
    Enter();
    ASSERT_EQ(edit->selectedText(), "7,00") << "entering selects the whole text";

    const struct {
        char key;
        const char* text;
        int beeps;
    } steps[] = {{'1', "1", 0}, {'2', "12", 0}, {',', "12,", 0}, {'3', "12,3", 0}, {'4', "12,34", 0}, {'5', "12,34", 1}};
    for (const auto& step : steps) {
        Type(QChar::fromLatin1(step.key));
        EXPECT_EQ(edit->Text(), step.text) << "after typing " << step.key;
        EXPECT_EQ(beeps, step.beeps) << "after typing " << step.key;
    }

    edit->SetSelStart(3);
    Type(u'9');
    EXPECT_EQ(edit->Text(), "12,93") << "a digit after the separator pushes the last decimal out";
    EXPECT_EQ(edit->SelStart(), 4);
}

TEST_F(NumEditTest, EachKeyIsFilteredByTheTextAndTheCaret) {
    const struct {
        const char* name;
        const char* text;
        quint8 decimals;
        int caret;  // negative: the whole text selected
        QChar key;
        const char* expected;
        int expectedCaret;  // negative: not checked
        int beeps;
    } cases[] = {
        {"a point types the decimal separator", "12", 2, 2, u'.', "12,", 3, 0},
        {"a comma types the decimal separator", "12", 2, 2, u',', "12,", 3, 0},
        {"no separator without decimals (point)", "12", 0, 2, u'.', "12", 2, 1},
        {"no separator without decimals (comma)", "12", 0, 2, u',', "12", 2, 1},
        {"a second separator moves the caret behind the first", "12,5", 2, 1, u',', "12,5", 3, 0},
        {"a new separator cuts the digits beyond the decimals", "12345", 2, 2, u',', "12,34", 3, 0},
        {"the separator replaces a selected text", "12,50", 2, -1, u',', ",", 1, 0},
        {"letters are refused", "12", 2, 1, u'a', "12", 1, 1},
        {"blanks are refused", "12", 2, 1, u' ', "12", 1, 1},
        {"nothing goes in front of the minus sign", "-12", 2, 0, u'5', "-12", 0, 1},
        {"a digit after the minus sign is fine", "-12", 2, 1, u'5', "-512", 2, 0},
        {"a digit in front of a positive number is fine", "12", 2, 0, u'5', "512", 1, 0},
        {"a digit at the end of full decimals is refused", "12,34", 2, 5, u'7', "12,34", 5, 1},
        {"a digit inside full decimals drops the last one", "12,34", 2, 4, u'7', "12,37", 5, 0},
        {"Backspace at the end of full decimals passes", "12,34", 2, 5, u'\b', "12,3", 4, 0},
        {"digits are free while decimals are missing", "12,3", 2, 4, u'7', "12,37", 5, 0},
        {"digits are free in the integer part", "12,34", 2, 1, u'7', "172,34", 2, 0},
        {"minus on zero changes nothing", "0,00", 2, 2, u'-', "0,00", 2, 0},
        {"minus over the whole text replaces it", "12,50", 2, -1, u'-', "-", 1, 0},
    };
    Enter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetDecimals(c.decimals);
        Prepare(QString::fromLatin1(c.text), c.caret);
        beeps = 0;
        Type(c.key);
        EXPECT_EQ(edit->Text(), c.expected);
        if (c.expectedCaret >= 0) {
            EXPECT_EQ(edit->SelStart(), c.expectedCaret);
        }
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(NumEditTest, MinusTurnsTheSignOverWhereverTheCaretIsAndTheCaretStaysBesideItsDigit) {
    Enter();
    for (int caret = 0; caret <= 5; ++caret) {
        SCOPED_TRACE("caret at " + std::to_string(caret));
        Prepare(QStringLiteral("12,50"), caret);
        Type(u'-');
        EXPECT_EQ(edit->Text(), "-12,50");
        EXPECT_EQ(edit->SelStart(), caret + 1);
        Type(u'-');
        EXPECT_EQ(edit->Text(), "12,50");
        EXPECT_EQ(edit->SelStart(), caret);
    }
    EXPECT_EQ(beeps, 0);
}

// Depending on the platform, Ctrl+C, Ctrl+V and Ctrl+X arrive as the letter with Ctrl held or
// as the control character; both pass the filter and do their clipboard work.
TEST_F(NumEditTest, CutCopyAndPastePassInEitherFormAKeyboardSendsThem) {
    for (const bool asControlCharacter : {false, true}) {
        SCOPED_TRACE(asControlCharacter ? "control characters" : "letters with Ctrl");
        const auto press = [&](Qt::Key key, char letter, char control) {
            const QString text(QChar::fromLatin1(asControlCharacter ? control : letter));
            QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier, text);
            QApplication::sendEvent(edit, &event);
        };
        Enter();
        Prepare(QStringLiteral("12,50"), -1);
        QGuiApplication::clipboard()->clear();
        beeps = 0;

        press(Qt::Key_C, 'c', '\x03');
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "12,50");
        press(Qt::Key_X, 'x', '\x18');
        EXPECT_EQ(edit->Text(), "");
        press(Qt::Key_V, 'v', '\x16');
        EXPECT_EQ(edit->Text(), "12,50");
        EXPECT_EQ(beeps, 0);
        other->setFocus();
    }
}

TEST_F(NumEditTest, EnterEscapeAndDeleteAreNotFilteredAway) {
    Enter();
    Prepare(QStringLiteral("12,50"), 0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "2,50");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(window->keysReceived, (QList<int>{Qt::Key_Return, Qt::Key_Escape}))
        << "the line edit leaves Enter and Esc to its window";
    EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditTest, TheValueIsReadFromTheDigitsOfTheText) {
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        QString text;
        double value;
    } cases[] = {
        {"1.234,50", 1234.5}, {"-7", -7},           {"--", 0},      {"", 0},
        {"1,2,3", 1.23},      {"12,", 12},          {"-0,5", -0.5}, {"abc", 0},
        {"1 2-3", 123},       {"7-", 7},            {QString(400, u'9'), infinity},
        {"-" + QString(400, u'9'), -infinity},      {"0," + QString(400, u'0') + "1", 0},
    };
    for (const auto& c : cases) {
        edit->SetText(c.text);
        EXPECT_EQ(edit->Value(), c.value) << "text \"" << c.text.left(20).toStdString() << '"';
    }
}

TEST_F(NumEditTest, WritingValueOrDecimalsRewritesThePlainText) {
    edit->SetValue(1234.5);
    EXPECT_EQ(edit->Text(), "1234,50");
    edit->SetValue(-0.001);
    EXPECT_EQ(edit->Text(), "0,00") << "a value that rounds to zero has no sign";
    edit->SetValue(-2.5);
    EXPECT_EQ(edit->Text(), "-2,50");

    edit->SetText(QStringLiteral("1,4"));
    edit->SetDecimals(0);
    EXPECT_EQ(edit->Text(), "1");
    edit->SetDecimals(3);
    EXPECT_EQ(edit->Text(), "1,000");
}

TEST_F(NumEditTest, EnteringShowsThePlainValueBeforeOnEnterRunsAndThenSelectsIt) {
    QString textOnEnter;
    int enters = 0;
    edit->OnEnter = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        textOnEnter = edit->Text();
        ++enters;
    };
    edit->SetText(QStringLiteral("1.234,5"));
    Enter();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(textOnEnter, "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

TEST_F(NumEditTest, AClickThatBringsTheFocusSelectsTheWholeNumberALaterClickPlacesTheCaret) {
    edit->SetValue(1234.5);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "1234,50");

    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(NumEditTest, AValueOutOfRangeKeepsTheFocusAndSkipsOnExit) {
    enum Leave { ByTab, ByClick };
    const struct {
        const char* name;
        double value;
        bool handler;
        Leave leave;
        bool stays;
        int beeps;
    } cases[] = {
        {"above the range, by Tab", 11, false, ByTab, true, 1},
        {"above the range, by a click elsewhere", 11, false, ByClick, true, 1},
        {"below the range, with a handler", 0.5, true, ByTab, true, 0},
        {"inside the range", 10, false, ByTab, false, 0},
    };
    int exits = 0;
    int outOfRange = 0;
    int otherEvents = 0;
    edit->OnExit = [&](QObject*) { ++exits; };
    other->OnEnter = [&](QObject*) { ++otherEvents; };
    other->OnExit = [&](QObject*) { ++otherEvents; };
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->OnOutOfRange = nullptr;
        if (c.handler)
            edit->OnOutOfRange = [&](QObject* sender) {
                EXPECT_EQ(sender, edit);
                ++outOfRange;
            };
        edit->SetValue(c.value);
        Enter();
        exits = outOfRange = otherEvents = beeps = 0;

        if (c.leave == ByTab)
            QTest::keyClick(edit, Qt::Key_Tab);
        else
            QTest::mouseClick(other, Qt::LeftButton);

        EXPECT_EQ(QApplication::focusWidget(), c.stays ? static_cast<QWidget*>(edit) : other);
        EXPECT_EQ(exits, c.stays ? 0 : 1);
        EXPECT_EQ(outOfRange, c.stays && c.handler ? 1 : 0);
        EXPECT_EQ(beeps, c.beeps);
        if (c.stays) {
            EXPECT_EQ(edit->selectedText(), edit->Text());
            EXPECT_EQ(otherEvents, 0) << "the other control never had the focus";
        }
        other->setFocus();
    }
}

TEST_F(NumEditTest, WithoutARangeEveryValueLeaves) {
    int exits = 0;
    edit->OnExit = [&](QObject*) { ++exits; };
    edit->SetValue(-1e9);
    Enter();
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(beeps, 0);
}

TEST_F(NumEditTest, TheDisplayTextGroupsThousandsAndRoundsToTheDecimals) {
    const struct {
        const char* text;
        quint8 decimals;
        bool separator;
        const char* display;
    } cases[] = {
        {"1234,5", 2, true, "1.234,50"},         {"1234,5", 2, false, "1234,50"}, {"1,4", 0, true, "1"},
        {"", 2, true, "0,00"},                   {"-1234567,891", 2, true, "-1.234.567,89"},
        {"999,999", 2, true, "1.000,00"},        {"123", 0, true, "123"},          {"-0,001", 2, true, "0,00"},
    };
    for (const auto& c : cases) {
        edit->SetDecimals(c.decimals);
        edit->SetText(QString::fromLatin1(c.text));
        edit->SetShowSeparator(c.separator);
        EXPECT_EQ(edit->DisplayText(), c.display) << "text \"" << c.text << "\", " << int(c.decimals) << " decimals";
    }
}

TEST_F(NumEditTest, APointDecimalSeparatorIsHonouredToo) {
    FormatSettingsScope english(u'.', u',');
    Enter();
    Prepare(QStringLiteral("1234"), 4);
    Type(u',');
    EXPECT_EQ(edit->Text(), "1234.");
    edit->SetText(QStringLiteral("1,234.5"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    EXPECT_EQ(edit->DisplayText(), "1,234.50");
}

// A plain line edit showing the formatted text is what the control must look like while it
// does not have the focus: same frame, background, alignment and colour, to the pixel.
TEST_F(NumEditTest, WithoutTheFocusItPaintsTheFormattedValueWhereTheLineEditWouldPaintText) {
    auto* reference = new QLineEdit(window.get());
    reference->show();
    const struct {
        const char* name;
        const char* text;
        quint8 decimals;
        Qt::Alignment alignment;
        bool enabled;
        QColor background;
    } cases[] = {
        {"right", "1234,5", 2, Qt::AlignRight, true, {}},
        {"left", "1234,5", 2, Qt::AlignLeft, true, {}},
        {"centred", "1234,5", 2, Qt::AlignHCenter, true, {}},
        {"disabled", "1234,5", 2, Qt::AlignRight, false, {}},
        {"coloured", "1234,5", 2, Qt::AlignRight, true, Qt::yellow},
        {"decimals beyond the count", "1,4", 0, Qt::AlignRight, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetDecimals(c.decimals);
        edit->SetText(QString::fromLatin1(c.text));
        reference->setGeometry(edit->geometry());
        reference->setText(edit->DisplayText());
        for (QLineEdit* box : {static_cast<QLineEdit*>(edit), reference}) {
            box->setAlignment(c.alignment | Qt::AlignVCenter);
            box->setEnabled(c.enabled);
            QPalette colours;
            if (c.background.isValid())
                colours.setColor(QPalette::Base, c.background);
            box->setPalette(colours);
        }
        const QImage painted = edit->grab().toImage();
        EXPECT_EQ(painted, reference->grab().toImage())
            << "painted differently from a line edit showing " << edit->DisplayText().toStdString();
        EXPECT_EQ(edit->Text(), c.text) << "painting leaves the text alone";
        if (c.name == std::string_view("right"))
            painted.save(QDir::current().filePath(QStringLiteral("numedit-unfocused.png")));
    }
}

}  // namespace
