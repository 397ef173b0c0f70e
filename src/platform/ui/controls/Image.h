#pragma once

#include <QLabel>
#include <QPixmap>

// A picture on a form, drawn stretched to the control's size.
class TImage : public QLabel {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr) : QLabel(parent) { setScaledContents(true); }

    QPixmap Picture() const { return pixmap(); }
    void SetPicture(const QPixmap& picture) { setPixmap(picture); }
};
