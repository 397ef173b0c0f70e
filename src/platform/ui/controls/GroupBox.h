#pragma once

#include <QGroupBox>

// A titled frame around related controls.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TGroupBox(const QString& caption = {}, QWidget* parent = nullptr) : QGroupBox(caption, parent) {}

    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
};
