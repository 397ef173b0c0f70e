#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class TcxGridColumn;
class TcxGridTableView;

// The footer row under a grid view: summaries of all the view's records, each in a sunken
// cell under its column, following the column's place, width and the horizontal scrolling.
// The grid control that shows the view places the footer under it. The only summary
// the screens ask for is the count of records, written with a display format ("Total:,0").
// The count is taken from the whole result, so the dataset is read to its end once the
// footer shows; it is taken again after the view's rows change, once the change is over.
class TcxGridFooter : public QWidget {
    Q_OBJECT

public:
    explicit TcxGridFooter(TcxGridTableView* view);

    void AddCount(TcxGridColumn* column, const QString& format);
    // What the footer shows under the column, empty when it shows nothing there.
    QString Text(const TcxGridColumn* column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Summary {
        QPointer<TcxGridColumn> column;
        QString format;
    };

    void recountLater();
    void recount();

    TcxGridTableView* view_;
    QList<Summary> summaries_;
    int count_ = 0;
    bool recountPending_ = false;
};
