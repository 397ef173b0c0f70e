#pragma once

#include "forms/EntryGridHooks.h"
#include "forms/demo/DemoBrowseForm.h"
#include "forms/support/FormsDatabase.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// The demonstration list screen with handlers of its own for Altera and Exclui, each of
// which records that it ran after calling the base.
class RecordingBrowse : public DemoBrowseForm {
public:
    using DemoBrowseForm::DemoBrowseForm;

    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;

    QStringList ran;
};

// Filter and listing that only record their calls, registered for the time of a scope.
class RecordingHooks : public EntryGridHooks {
public:
    RecordingHooks() { Register(this); }
    ~RecordingHooks() override { Register(nullptr); }

    void RunFilter(TF_EntryGrid5& form) override;
    void PrintListing(TF_EntryGrid5& form) override;

    QStringList ran;
};

// Browse forms over a fresh vehicle database; every form a test makes is freed after it.
class BrowseTest : public GuiTest {
protected:
    void TearDown() override;

    // A new list screen, not yet shown.
    RecordingBrowse* Create();
    // Shows the form and waits until it is the active window.
    static void ShowActive(TF_EntryGrid5& form);
    // The CODIGO of every row of the main query, in order.
    static QList<int> Codes(TF_EntryGrid5& form);

    FormsDatabase db;

private:
    QList<QPointer<TForm>> forms_;
};
