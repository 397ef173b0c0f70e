#pragma once

#include <QColor>
#include <QFrame>

// A plain container with a background colour and an optional raised or lowered edge.
class TPanel : public QFrame {
    Q_OBJECT

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised };

    explicit TPanel(QWidget* parent = nullptr);

    QColor Color() const;
    void SetColor(const QColor& color);
    void SetBevelOuter(TBevelCut cut);
};
