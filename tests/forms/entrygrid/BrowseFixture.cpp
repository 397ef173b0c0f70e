/*
 * Supplies what the browse form tests share: recorders that append one entry per call, so a test
 * can compare which handlers ran and in what order, and helpers that create, show, read and free
 * forms. Create enters a form in forms_, and TearDown frees the survivors before the base class
 * tears down.
 */
#include "forms/entrygrid/BrowseFixture.h"

#include "platform/dataset/TQuery.h"

#include <QTest>

// The base handlers only: the browse form's own rules are under test, not the record form.
void RecordingBrowse::B_AlteraClick(QObject* sender) {
    TF_EntryGrid5::B_AlteraClick(sender);
    ran.append(QStringLiteral("Altera"));
}

void RecordingBrowse::B_ExcluiClick(QObject* sender) {
    TF_EntryGrid5::B_ExcluiClick(sender);
    ran.append(QStringLiteral("Exclui"));
}

void RecordingHooks::RunFilter(TF_EntryGrid5& form) { ran.append(QStringLiteral("Filtro ") + form.Caption()); }

void RecordingHooks::PrintListing(TF_EntryGrid5& form) { ran.append(QStringLiteral("Imprime ") + form.Caption()); }

void BrowseTest::TearDown() {
    // A form that a test has already freed leaves a null QPointer here and is skipped.
    for (const QPointer<TForm>& form : forms_)
        if (form)
            form->Free();
    GuiTest::TearDown();
}

RecordingBrowse* BrowseTest::Create() {
    auto* form = TForm::Create<RecordingBrowse>(nullptr);
    forms_.append(form);
    return form;
}

void BrowseTest::ShowActive(TF_EntryGrid5& form) {
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

QList<int> BrowseTest::Codes(TF_EntryGrid5& form) {
    QList<int> codes;
    TQuery& query = *form.MainTable;
    for (query.First(); !query.Eof(); query.Next())
        codes.append(query.FieldByName(QStringLiteral("CODIGO"))->AsInteger());
    // Leaves the query on its first row, not at Eof.
    query.First();
    return codes;
}
