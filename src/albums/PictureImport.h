#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace palvina {

// Converts one picture of any format Qt can read (EXIF orientation applied) to a JPEG file
// (libjpeg, quality 90) at albumFolder + AlbumPictureName(source), replacing a file of that
// name. Throws PictureError when the source cannot be read, FileWriteError when the JPEG
// cannot be written.
void ConvertToAlbumPicture(const QString& source, const std::string& albumFolder);

// Adds pictures to an album on a worker thread, one after another, so the builder's window
// stays responsive while hundreds of photos are converted. The first failure ends the run:
// pictures converted before it stay. finished() is delivered on the thread that owns the
// object, with the failure's text (empty when every picture was converted, or when the run was
// cancelled). Destroying the object cancels the run after the picture being converted and waits
// for the worker.
class PictureImport : public QObject {
    Q_OBJECT

public:
    explicit PictureImport(QObject* parent = nullptr);
    ~PictureImport() override;

    // Starts converting `sources` into the folder (trailing separator). Only one run at a time:
    // returns false, starting nothing, while a run is going on.
    bool start(const QStringList& sources, const std::string& albumFolder);
    bool running() const;
    // Stops after the picture being converted; finished() follows with empty text.
    void cancel();

Q_SIGNALS:
    void finished(const QString& errorText);

private:
    void join();

    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    bool running_ = false;
};

} // namespace palvina
