#include "support/ScriptedLookup.h"

#include "lookup/C_PesquisaGlobal5.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/grid/TDBGrid.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool Active(TF_PesquisaGlobal5& dialog) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; });
}

}  // namespace

LookupScript& LookupScript::Search(const QString& word) {
    steps_.push_back([word](TF_PesquisaGlobal5& dialog) {
        dialog.Word_Search->setFocus();
        dialog.Word_Search->selectAll();
        TypeText(dialog.Word_Search, word);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    });
    return *this;
}

LookupScript& LookupScript::Pick(int row) {
    steps_.push_back([row](TF_PesquisaGlobal5& dialog) {
        dialog.DBGrid1->setFocus();
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(dialog.DBGrid1, Qt::Key_Down);
        QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
    });
    return *this;
}

LookupScript& LookupScript::Cancel() {
    steps_.push_back([](TF_PesquisaGlobal5& dialog) {
        QWidget* focused = dialog.focusWidget();
        QTest::keyClick(focused ? focused : &dialog, Qt::Key_Escape);
    });
    return *this;
}

void LookupScript::operator()(TF_PesquisaGlobal5& dialog) const {
    for (const auto& step : steps_) {
        if (dialog.ModalResult() != mrNone)
            return;
        ASSERT_TRUE(Active(dialog)) << "the pick-list dialog never became the active window";
        step(dialog);
    }
}
