#pragma once

class TDataSet;

namespace report {

// The rows a report's detail band prints: a TDataSet walked from its first row. The
// report reads each row twice (once to lay the pages out, once to draw a page), and
// finds a page's first row again by its number, so the dataset is never copied.
class TDataPipeline {
public:
    TDataSet* DataSet = nullptr;

    bool Open() const;  // the dataset is open
    bool MoveToRow(int row) const;  // false past the last row
};

}  // namespace report
