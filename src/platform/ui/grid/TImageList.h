#pragma once

#include <QIcon>
#include <QList>
#include <QObject>

// A numbered list of small images (16 × 16) that columns show by index.
class TImageList : public QObject {
    Q_OBJECT

public:
    explicit TImageList(QObject* owner = nullptr);

    int Width() const { return 16; }
    int Height() const { return 16; }
    int Count() const { return int(images_.size()); }
    // Returns the index of the new image.
    int Add(const QIcon& image);
    // The null icon for an index outside the list.
    QIcon Image(int index) const { return images_.value(index); }

private:
    QList<QIcon> images_;
};
