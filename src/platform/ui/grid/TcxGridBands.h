#pragma once

#include <QString>
#include <memory>
#include <vector>

class TcxGridDBBandedTableView;

// A group of columns under one caption in a banded view. A band with a width stretches or
// shrinks its columns to that width, in proportion; a width of 0 leaves them as they are.
class TcxGridBand {
public:
    TcxGridBand(TcxGridDBBandedTableView* view, int index) : view_(view), index_(index) {}
    TcxGridBand(const TcxGridBand&) = delete;
    TcxGridBand& operator=(const TcxGridBand&) = delete;

    int Index() const { return index_; }
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Width() const { return width_; }
    void setWidth(int width);

private:
    TcxGridDBBandedTableView* view_;
    int index_;
    QString caption_;
    int width_ = 0;
};

// The bands of a banded view, left to right.
class TcxGridBands {
public:
    explicit TcxGridBands(TcxGridDBBandedTableView* view) : view_(view) {}

    int Count() const { return int(bands_.size()); }
    TcxGridBand* Items(int index) const { return bands_.at(index).get(); }
    TcxGridBand* operator[](int index) const { return Items(index); }
    TcxGridBand* Add();

private:
    TcxGridDBBandedTableView* view_;
    std::vector<std::unique_ptr<TcxGridBand>> bands_;
};
