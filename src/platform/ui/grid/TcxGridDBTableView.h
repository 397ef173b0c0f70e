#pragma once

#include "TcxGridTableView.h"

// The plain grid view over a data source: every column in its order, hidden ones left out.
class TcxGridDBTableView : public TcxGridTableView {
    Q_OBJECT

public:
    explicit TcxGridDBTableView(QWidget* parent = nullptr) : TcxGridTableView(parent) {}
};
