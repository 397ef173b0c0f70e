/*
 * Appends images at the end, so indexes already handed out stay valid.
 */
#include "TImageList.h"

TImageList::TImageList(QObject* owner) : QObject(owner) {}

int TImageList::Add(const QIcon& image) {
    images_.append(image);
    return Count() - 1;
}
