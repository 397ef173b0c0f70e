#include "platform/ui/Form.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// Records the keys its handlers see; swallows Delete and 'x', and types ',' for '.', the
// kinds of rule the system's forms apply.
class KeyForm : public TForm {
public:
    KeyForm() {
        Edit = new QLineEdit(this);
        show();
        Edit->setFocus();
    }

    QLineEdit* Edit;
    QList<int> keysDown;
    QString keysPressed;

protected:
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override {
        keysDown.append(key);
        if (key == Qt::Key_Delete)
            key = 0;
    }
    void FormKeyPress(QChar& key) override {
        keysPressed.append(key);
        if (key == u'x')
            key = QChar();
        else if (key == u'.')
            key = u',';
    }
};

class KeyPreviewTest : public GuiTest {
protected:
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get())); }
    void TearDown() override {
        form.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<KeyForm> form = std::make_unique<KeyForm>();
};

TEST_F(KeyPreviewTest, TheFormSeesEachKeyForItsControlOnceAndMaySwallowOrChangeIt) {
    form->SetKeyPreview(true);
    QTest::keyClicks(form->Edit, QStringLiteral("1x2.5"));
    QTest::keyClick(form->Edit, Qt::Key_Home);
    QTest::keyClick(form->Edit, Qt::Key_Delete);
    QTest::keyClick(form->Edit, Qt::Key_Return);  // a line edit ignores Enter, so Qt offers it to the form again

    EXPECT_EQ(form->Edit->text(), "12,5");
    EXPECT_EQ(form->keysPressed, "1x2.5\r");
    EXPECT_EQ(form->keysDown, (QList<int>{Qt::Key_1, Qt::Key_X, Qt::Key_2, Qt::Key_Period, Qt::Key_5, Qt::Key_Home,
                                         Qt::Key_Delete, Qt::Key_Return}));
}

TEST_F(KeyPreviewTest, WithoutPreviewTheFormSeesOnlyTheKeysThatReachIt) {
    QTest::keyClicks(form->Edit, QStringLiteral("1x"));
    QTest::keyClick(form->Edit, Qt::Key_Return);

    EXPECT_EQ(form->Edit->text(), "1x");
    EXPECT_EQ(form->keysPressed, "\r");
}

}  // namespace
