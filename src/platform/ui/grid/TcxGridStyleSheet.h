#pragma once

#include <QColor>
#include <QFont>
#include <optional>

// The look of a grid view. An invalid colour or an absent font keeps what the view has.
struct TcxGridStyleSheet {
    QColor Content;
    QColor ContentAlternate;  // every second row; invalid: all rows alike
    QColor Selection;
    QColor SelectionText;
    QColor Header;
    QColor BandHeader;
    std::optional<QFont> ContentFont;
    std::optional<QFont> BandHeaderFont;
};
