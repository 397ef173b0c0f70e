#pragma once

#include <QPixmap>
#include <QSize>

// The two pictures of the error dialog, drawn rather than stored: the background that fills
// the whole borderless dialog (a navy panel at the left, a frame, a rule under the heading)
// and the icon above the message.
QPixmap ErrorDialogBackground(QSize size);
QPixmap ErrorDialogIcon(QSize size);
