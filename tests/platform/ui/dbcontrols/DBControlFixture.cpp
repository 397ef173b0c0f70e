#include "DBControlFixture.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QTest>

namespace {

QList<db::Column> checkColumns() {
    using db::ColumnType;
    return {{QStringLiteral("ID"), ColumnType::Number},    {QStringLiteral("NAME"), ColumnType::Text, 30},
            {QStringLiteral("AMOUNT"), ColumnType::Number}, {QStringLiteral("NOTES"), ColumnType::Clob},
            {QStringLiteral("DAY"), ColumnType::Date},      {QStringLiteral("KIND"), ColumnType::Number}};
}

QList<QVariantList> checkRows() {
    return {{1, QStringLiteral("Alpha"), 10.5, QStringLiteral("first note"), QDateTime(QDate(2026, 1, 2), QTime(), Qt::UTC), 1},
            {2, QStringLiteral("Beta"), QVariant(), QVariant(), QVariant(), 2}};
}

}  // namespace

DBControlFixture::DBControlFixture(bool editable) : data(checkColumns(), checkRows(), editable) {
    source.setDataSet(&data);
    data.Open();
}

void DBControlFixture::SetUp() {
    form = std::make_unique<TForm>();
    new QVBoxLayout(form.get());
    Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
}

void DBControlFixture::TearDown() {
    form.reset();
    GuiTest::TearDown();
}

void DBControlFixture::Focus(QWidget* control) {
    QWidget* window = control->window();
    if (!window->isVisible()) {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    control->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(control->hasFocus());
}
