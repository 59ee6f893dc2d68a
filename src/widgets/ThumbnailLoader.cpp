#include "widgets/ThumbnailLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace palvina {

QStringList ListThumbnailFolder(const QString& folder)
{
    static const QSet<QString> extensions = [] {
        QSet<QString> names;
        const QList<QByteArray> formats = QImageReader::supportedImageFormats();
        for (const QByteArray& format : formats)
            names.insert(QString::fromLatin1(format).toLower());
        if (names.contains(QStringLiteral("jpeg")))
            names.insert(QStringLiteral("jpg"));
        return names;
    }();
    QStringList paths;
    if (folder.isEmpty())
        return paths;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (extensions.contains(entry.suffix().toLower()))
            paths.append(entry.absoluteFilePath());
    }
    return paths;
}

QSize FitThumbnailSize(const QSize& picture, const QSize& box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    const qint64 pw = picture.width();
    const qint64 ph = picture.height();
    const qint64 bw = box.width();
    const qint64 bh = box.height();
    // The side that hits the box first takes the box's length; the other is rounded.
    if (pw * bh >= ph * bw) {
        const qint64 height = (ph * bw + pw / 2) / pw;
        return {box.width(), static_cast<int>(std::max<qint64>(1, height))};
    }
    const qint64 width = (pw * bh + ph / 2) / ph;
    return {static_cast<int>(std::max<qint64>(1, width)), box.height()};
}

QImage MakeThumbnail(const QString& path, const QSize& box)
{
    if (box.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader scales before it turns the picture upright, so the size asked of it is in the
    // stored orientation.
    const QSize stored = reader.size();
    if (!stored.isEmpty()) {
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize fitted = FitThumbnailSize(upright, box);
        if (fitted != upright)
            reader.setScaledSize(turned ? fitted.transposed() : fitted);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // A format that does not tell its size before decoding, or one that decodes to another size.
    const QSize fitted = FitThumbnailSize(image.size(), box);
    if (image.size() != fitted)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// What the pool's tasks share with the loader. `receiver` is cleared (under the mutex) when the
// loader goes, so a task never posts to a destroyed object.
struct ThumbnailLoader::Shared {
    std::atomic<std::uint64_t> generation{0};
    QMutex mutex;
    ThumbnailLoader* receiver = nullptr;
};

ThumbnailLoader::ThumbnailLoader(QObject* parent)
    : QObject(parent)
    , shared_(std::make_shared<Shared>())
{
    shared_->receiver = this;
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4));
}

ThumbnailLoader::~ThumbnailLoader()
{
    cancel();
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->receiver = nullptr;
    }
    pool_.waitForDone();
}

void ThumbnailLoader::cancel()
{
    ++generation_;
    shared_->generation.store(generation_);
    pool_.clear();
    pending_ = 0;
}

void ThumbnailLoader::start(const QStringList& paths, const QSize& box)
{
    cancel();
    const std::uint64_t generation = generation_;
    pending_ = static_cast<int>(paths.size());
    if (paths.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, generation] { finishEmpty(generation); }, Qt::QueuedConnection);
        return;
    }
    for (int index = 0; index < paths.size(); ++index) {
        pool_.start([shared = shared_, generation, index, path = paths[index], box] {
            if (shared->generation.load() != generation)
                return;
            const QImage image = MakeThumbnail(path, box);
            QMutexLocker lock(&shared->mutex);
            ThumbnailLoader* receiver = shared->receiver;
            if (!receiver || shared->generation.load() != generation)
                return;
            // Posted while the mutex holds the receiver alive; a receiver destroyed before the
            // call runs takes the posted call with it.
            QMetaObject::invokeMethod(
                receiver, [receiver, generation, index, image] { receiver->deliver(generation, index, image); },
                Qt::QueuedConnection);
        });
    }
}

void ThumbnailLoader::deliver(std::uint64_t generation, int index, const QImage& image)
{
    if (generation != generation_)
        return;
    --pending_;
    Q_EMIT thumbnailMade(index, image);
    // A handler may have started new work.
    if (generation == generation_ && pending_ == 0)
        Q_EMIT finished();
}

void ThumbnailLoader::finishEmpty(std::uint64_t generation)
{
    if (generation == generation_)
        Q_EMIT finished();
}

} // namespace palvina
