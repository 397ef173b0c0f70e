#pragma once

#include <QPointer>
#include <QWidget>

class TcxGridTableView;

// The grid control of a screen: it shows one view, filling the whole control.
class TcxGrid : public QWidget {
    Q_OBJECT

public:
    explicit TcxGrid(QWidget* parent = nullptr);

    TcxGridTableView* ActiveView() const { return view_; }
    // Shows `view` in the grid, which becomes its parent; the view shown before is hidden.
    void setActiveView(TcxGridTableView* view);

    // Puts the footer of `view`, when it has one, under the view (the active view's only).
    void placeFooter(TcxGridTableView* view);

    // Creates a view of kind V in the grid and shows it.
    template <class V>
    V* CreateView() {
        auto* view = new V(this);
        setActiveView(view);
        return view;
    }

private:
    QPointer<TcxGridTableView> view_;
};
