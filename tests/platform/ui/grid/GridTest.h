#pragma once

#include "erpdb/engine/EmbeddedConnection.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"

#include <QPoint>
#include <QTemporaryDir>
#include <memory>

class QAbstractItemView;
class QHeaderView;

// A fresh embedded database per test, reached through a TDatabase named "Data_Base", under
// the Brazilian format settings. CHECKS holds eight temperature checks with numbers, texts,
// dates and icon codes, nulls among them; DIGITS holds 0 to 9, so that five copies of it
// make a hundred thousand rows without storing them.
class GridTest : public GuiTest {
protected:
    GridTest();
    ~GridTest() override;

    void exec(const QString& sql);
    // A query on "Data_Base" holding `sql`, not yet open.
    std::unique_ptr<TQuery> query(const QString& sql);

    static constexpr int checkCount = 8;

private:
    FormatSettingsScope brazilian_;
    QTemporaryDir dir_;
    std::unique_ptr<erpdb::EmbeddedConnection> connection_;
    std::unique_ptr<TDatabase> database_;
};

// Where a user clicks: the middle of a cell, of a column title.
QPoint cellCentre(const QAbstractItemView& view, int row, int column);
QPoint titleCentre(const QHeaderView& header, int section, int top = 0);
