#include "NoticePicture.h"

#include "TestApplication.h"

#include "widgets/SlideNotice.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QTimer>

namespace palvina::e2e {

SkinPixels RenderSlideNotice(const std::string& text)
{
    EnsureTestApplication();
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    // Out in one step, in a work area far off the screen, so the test's display is left alone.
    SlideNoticeSettings settings;
    settings.stepPixels = 1000;
    settings.stepInterval = std::chrono::milliseconds(1);
    settings.shownTime = std::chrono::hours(1);
    settings.screen = QRect(-5000, -5000, 1024, 768);
    settings.workArea = settings.screen;
    QPointer<SlideNotice> notice = new SlideNotice(shown, settings);

    QEventLoop loop;
    QObject::connect(notice.data(), &SlideNotice::fullyShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    notice->start();
    if (notice->phase() != SlideNotice::Phase::Shown) {
        loop.exec();
    }

    SkinPixels picture;
    if (notice && notice->phase() == SlideNotice::Phase::Shown) {
        // The on-screen window's backing store is 32-bit RGB on a 24-bit display.
        QImage image(settings.size, QImage::Format_RGB32);
        image.fill(Qt::black);
        notice->render(&image);
        picture.width = image.width();
        picture.height = image.height();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                picture.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
            }
        }
    }
    delete notice.data();
    return picture;
}

} // namespace palvina::e2e
