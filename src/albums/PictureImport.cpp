// Converting added pictures into an album's JPEG files, on a worker thread of its own.
#include "albums/PictureImport.h"

#include "albums/rules/AlbumFiles.h"
#include "compose/Bitmap.h"
#include "compose/JpegCodec.h"
#include "files/Errors.h"
#include "shell/ErrorReport.h"
#include "widgets/BitmapImage.h"

#include <QImage>
#include <QImageReader>
#include <QMetaObject>
#include <QPainter>

#include <pthread.h>

#include <exception>
#include <utility>
#include <vector>

namespace palvina {

namespace {

constexpr int kAlbumJpegQuality = 90;
constexpr int kReaderLimitMb = int((kMaxPicturePixels * 4) >> 20) + 1;

// The worker's name in the process's thread list (at most 15 characters).
constexpr const char* kWorkerName = "palvina-import";

[[noreturn]] void ThrowUnreadable(const QString& source, const QString& reason)
{
    throw PictureError("Cannot read picture " + source.toStdString() + ": " + reason.toStdString());
}

// The picture as a 24-bit BGR bitmap, orientation applied.
Bitmap ReadAsBitmap(const QString& source)
{
    QImageReader reader(source);
    reader.setAutoTransform(true);
    // Room for the largest picture we accept at 32 bits a pixel (Qt's default stops at 256 MB).
    reader.setAllocationLimit(kReaderLimitMb);
    // A declared size too large to be a real picture is refused before anything is allocated.
    const QSize declared = reader.size();
    if (declared.isValid() && !IsAcceptablePictureSize(declared.width(), declared.height())) {
        ThrowUnreadable(source, QStringLiteral("picture too large"));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        ThrowUnreadable(source, reader.errorString());
    }
    // Transparent parts (PNG, GIF) are shown on white, as a viewer shows them, not in whatever
    // colour the transparent pixels happen to store.
    if (image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        image = std::move(opaque);
    }
    return BitmapFromImage(image, PixelFormat::Bgr24);
}

} // namespace

void ConvertToAlbumPicture(const QString& source, const std::string& albumFolder)
{
    const Bitmap bitmap = ReadAsBitmap(source);
    EncodeJpegFile(bitmap, albumFolder + AlbumPictureName(source.toStdString()), kAlbumJpegQuality);
}

PictureImport::PictureImport(QObject* parent)
    : QObject(parent)
{
}

PictureImport::~PictureImport()
{
    cancel();
    // The worker may have posted its finished call already: QObject's destructor drops it.
    join();
}

bool PictureImport::start(const QStringList& sources, const std::string& albumFolder)
{
    if (running_) {
        return false;
    }
    join();  // the worker of the previous run has ended; its thread object is still joinable
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    worker_ = std::thread([this, sources, albumFolder, cancelled = cancelled_] {
        QString failure;
        for (const QString& source : sources) {
            if (cancelled->load()) {
                break;
            }
            try {
                ConvertToAlbumPicture(source, albumFolder);
            } catch (const std::exception& error) {
                failure = QString::fromStdString(error.what());
                break;
            } catch (...) {
                failure = QString::fromUtf8(kUnknownErrorText);
                break;
            }
        }
        if (cancelled->load()) {
            failure.clear();
        }
        // Delivered on the owner's thread. The owner joins this thread before it is destroyed,
        // so `this` outlives the posting; a call still queued then is dropped with the object.
        QMetaObject::invokeMethod(
            this,
            [this, failure] {
                running_ = false;
                join();
                Q_EMIT finished(failure);
            },
            Qt::QueuedConnection);
    });
    pthread_setname_np(worker_.native_handle(), kWorkerName);
    return true;
}

bool PictureImport::running() const
{
    return running_;
}

void PictureImport::cancel()
{
    if (cancelled_) {
        cancelled_->store(true);
    }
}

void PictureImport::join()
{
    if (worker_.joinable()) {
        worker_.join();
    }
}

} // namespace palvina
