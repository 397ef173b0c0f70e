#pragma once

#include <QLabel>

// A caption on a form. A '&' in it marks the Alt key of its focus control.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(const QString& caption = {}, QWidget* parent = nullptr) : QLabel(caption, parent) {}

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    void SetFocusControl(QWidget* control) { setBuddy(control); }
};
