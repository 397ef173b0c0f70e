#pragma once

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QList>
#include <optional>

// A column header with a row of band captions above the column titles. Each band spans a
// run of neighbouring sections. Clicks on the band row do nothing.
class BandedHeaderView : public QHeaderView {
    Q_OBJECT

public:
    struct Band {
        QString caption;
        int firstSection;
        int lastSection;
    };

    explicit BandedHeaderView(QWidget* parent = nullptr);

    const QList<Band>& bands() const { return bands_; }
    void setBands(QList<Band> bands);
    void setBandLook(const QColor& background, const std::optional<QFont>& font);

    int bandRowHeight() const;
    // The band's caption cell, in viewport coordinates.
    QRect bandRect(int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool inBandRow(const QMouseEvent* event) const;
    QFont bandFont() const;
    void paintBand(QPainter& painter, const Band& band, const QRect& rect) const;

    QList<Band> bands_;
    QColor background_;
    std::optional<QFont> font_;
};
