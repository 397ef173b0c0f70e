#include "temperature/support/TemperatureScreenTest.h"

#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include <QApplication>
#include <QDir>
#include <QTest>

void TemperatureScreenTest::SetUp() {
    Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
}

void TemperatureScreenTest::TearDown() {
    if (list)
        list->Free();
    if (F_PesquisaGlobal5)
        std::exchange(F_PesquisaGlobal5, nullptr)->Free();
    GuiTest::TearDown();
}

TF_AfericaoTemperaturaVeicular& TemperatureScreenTest::OpenList() {
    list = TForm::Create<TF_AfericaoTemperaturaVeicular>(nullptr);
    F_AfericaoTemperaturaVeicular = list;
    list->Show();
    EXPECT_TRUE(BecomesActive(*list));
    return *list;
}

QList<int> TemperatureScreenTest::ListedChecks() {
    QList<int> numbers;
    for (const QString& number : Listed(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")))
        numbers.append(number.toInt());
    return numbers;
}

QStringList TemperatureScreenTest::Listed(const QString& field) {
    QStringList values;
    TQuery& query = *list->MainTable;
    if (!query.Active())
        return values;
    const int count = query.RecordCount();
    const int index = query.FieldByName(field)->Index();
    for (int row = 0; row < count; ++row)
        values.append(query.RowValue(row, index).toString());
    return values;
}

bool BecomesActive(QWidget& window) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(QApplication::focusWidget(), key, modifiers); }

void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

void SavePicture(QWidget& window, const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}
