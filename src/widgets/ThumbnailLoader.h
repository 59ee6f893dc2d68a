#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <cstdint>
#include <memory>

namespace palvina {

// Full paths of the pictures a thumbnail view shows for `folder`: its plain files that are not
// hidden (no sub-folders, no special files) whose extension, in any letter case, names a format
// QImageReader can read, in the order of the folder listing. Empty when the folder cannot be read.
QStringList ListThumbnailFolder(const QString& folder);

// The size a picture of `picture` pixels takes when fitted into `box`: aspect kept, never
// enlarged, at least one pixel each way. An empty picture or box gives an empty size.
QSize FitThumbnailSize(const QSize& picture, const QSize& box);

// Reads the picture at `path` as a thumbnail fitted into `box` (see FitThumbnailSize), turned
// upright by its orientation tag. The reader decodes it scaled down (a large JPEG is never held
// at full size). Null when the file cannot be read as a picture. Safe on any thread.
QImage MakeThumbnail(const QString& path, const QSize& box);

// Makes thumbnails on a thread pool of its own and hands them to the thread this object lives
// on. Each start() drops the work of the previous one: thumbnails still queued are never made,
// those being made are discarded when they arrive. The pool's tasks hold only a shared state,
// never this object, so destroying the loader while they run is safe (it waits for the pictures
// being decoded at that moment).
class ThumbnailLoader : public QObject {
    Q_OBJECT

public:
    explicit ThumbnailLoader(QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    // Drops the current work, then makes one thumbnail per path, in order.
    void start(const QStringList& paths, const QSize& box);
    // Drops the current work.
    void cancel();
    // Thumbnails of the last start() not yet reported.
    int pending() const { return pending_; }

Q_SIGNALS:
    // The thumbnail of paths[index] of the last start() (null when it could not be read).
    void thumbnailMade(int index, const QImage& image);
    // Every thumbnail of the last start() has been reported (also right after a start() without
    // paths, from the event loop).
    void finished();

private:
    struct Shared;

    void deliver(std::uint64_t generation, int index, const QImage& image);
    void finishEmpty(std::uint64_t generation);

    std::shared_ptr<Shared> shared_;
    std::uint64_t generation_ = 0;
    int pending_ = 0;
    QThreadPool pool_;
};

} // namespace palvina
