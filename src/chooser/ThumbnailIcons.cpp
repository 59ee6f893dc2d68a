/*
 * Keeps only a bounded number of list rows holding real thumbnail pictures and blanks the rest.
 * Viewport resizes and shows and scroll-bar changes all go through scheduleUpdate, which queues
 * one showRowsInView; that makes pictures through the maker for rows in view lacking one, then
 * blanks the longest held rows out of view.
 */
#include "chooser/ThumbnailIcons.h"

#include <QEvent>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace palvina {

// Parented to the list, so it is deleted with it; the blank is a transparent pixmap of the picture
// size, so blank and filled rows take the same space.
ThumbnailIcons::ThumbnailIcons(QListWidget* list, QSize pictureSize, int kept, MakePicture makePicture)
    : QObject(list)
    , list_(list)
    , kept_(kept)
    , makePicture_(std::move(makePicture))
{
    QPixmap blank(pictureSize);
    blank.fill(Qt::transparent);
    blank_ = QIcon(blank);
    list_->viewport()->installEventFilter(this);
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ThumbnailIcons::scheduleUpdate);
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ThumbnailIcons::scheduleUpdate);
}

void ThumbnailIcons::setPicture(int row, const QImage& picture)
{
    QListWidgetItem* item = list_->item(row);
    if (item == nullptr) {
        return;
    }
    item->setIcon(QIcon(QPixmap::fromImage(picture)));
    // A row given a picture again moves to the back of held_ as the newest; then rows beyond kept_
    // are blanked from the front, so with kept_ 120 the 121st row given a picture blanks the
    // oldest.
    held_.erase(std::remove(held_.begin(), held_.end(), row), held_.end());
    held_.push_back(row);
    release(kept_, {});
}

void ThumbnailIcons::showRowsInView()
{
    // Cleared first, so changes during this update schedule another one.
    updateScheduled_ = false;
    const std::vector<int> inView = rowsInView();
    for (int row : inView) {
        if (std::find(held_.begin(), held_.end(), row) != held_.end()) {
            continue;
        }
        try {
            setPicture(row, makePicture_(row));
        } catch (...) {
            // Checked when the list was filled; a file changed since leaves the row blank.
        }
    }
    // Every row in view keeps its picture: with 150 rows in view and kept_ 120, all 150 stay held.
    release(std::max(kept_, static_cast<int>(inView.size())), inView);
}

bool ThumbnailIcons::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        scheduleUpdate();
    }
    return QObject::eventFilter(watched, event);
}

void ThumbnailIcons::scheduleUpdate()
{
    // Scrolling sends many changes at once: one update after them.
    if (!updateScheduled_) {
        updateScheduled_ = true;
        // The zero-delay single shot runs after the events already queued, once for the whole
        // burst.
        QTimer::singleShot(0, this, &ThumbnailIcons::showRowsInView);
    }
}

std::vector<int> ThumbnailIcons::rowsInView() const
{
    std::vector<int> rows;
    const QRect view = list_->viewport()->rect();
    // Every row's rectangle is tested against the viewport, so the cost grows with the list's
    // length.
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->visualItemRect(list_->item(row)).intersects(view)) {
            rows.push_back(row);
        }
    }
    return rows;
}

void ThumbnailIcons::release(int keepAtLeast, const std::vector<int>& inView)
{
    // The longest held go first; rows in view keep theirs.
    for (auto it = held_.begin(); static_cast<int>(held_.size()) > keepAtLeast && it != held_.end();) {
        if (std::find(inView.begin(), inView.end(), *it) != inView.end()) {
            ++it;
            continue;
        }
        if (QListWidgetItem* item = list_->item(*it)) {
            item->setIcon(blank_);
        }
        it = held_.erase(it);
    }
}

} // namespace palvina
