#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>

#include <deque>
#include <functional>
#include <vector>

class QListWidget;

namespace palvina {

// Keeps the pictures of a long thumbnail list within a bound. A catalogue may list thousands of
// channels, and a picture held for each would cost tens of kilobytes apiece: only the rows in
// view and the last ones shown, up to `kept` in all, hold their picture; the others show a
// blank of the same size and get their picture again when they come into view.
class ThumbnailIcons : public QObject {
public:
    // Makes the picture of a row; may throw, the row then stays blank.
    using MakePicture = std::function<QImage(int row)>;

    ThumbnailIcons(QListWidget* list, QSize pictureSize, int kept, MakePicture makePicture);

    // The icon of a row that does not hold its picture (one shared blank).
    const QIcon& blank() const { return blank_; }
    // Gives `row` the picture just made for it (the list fills its first rows this way).
    void setPicture(int row, const QImage& picture);
    // Gives every row in view its picture, and takes pictures from rows out of view beyond `kept`.
    void showRowsInView();

    int rowsWithPicture() const { return static_cast<int>(held_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate();
    std::vector<int> rowsInView() const;
    void release(int keepAtLeast, const std::vector<int>& inView);

    QListWidget* list_;
    int kept_;
    MakePicture makePicture_;
    QIcon blank_;
    std::deque<int> held_;  // rows holding their picture, the longest held first
    bool updateScheduled_ = false;
};

} // namespace palvina
