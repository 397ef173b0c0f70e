#pragma once

#include <QHBoxLayout>
#include <QWidget>

class TSpeedButton;

// A strip of tool-bar buttons, left to right, with gaps and dividers between groups.
class TToolBar : public QWidget {
    Q_OBJECT

public:
    explicit TToolBar(QWidget* parent = nullptr);

    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    // Later buttons take the size; buttons already added keep theirs.
    void SetButtonSize(int width, int height);

    // Adds the button at the right end with the strip's button size.
    void AddButton(TSpeedButton* button);
    // Moves an item to the right end, after the ones added since (a derived form's buttons
    // then stand before the exit button its base added).
    void MoveToEnd(QWidget* item);
    // An empty gap of the width, named `name`.
    QWidget* AddSeparator(const QString& name, int width);
    // A gap of the width with a vertical line in its middle, named `name`.
    QWidget* AddDivider(const QString& name, int width);

private:
    QHBoxLayout* layout_;
    int buttonWidth_ = 70;
    int buttonHeight_ = 26;
};
