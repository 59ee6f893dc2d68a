/*
 * Tests the borderless about window: its size, window flags and texts, where each part sits, which
 * skin picture paints each area, opening without skin files, the close button, dragging by the
 * title strip, and the web link. Before each test, init writes every skin picture into a new
 * temporary program folder and makes it the program folder; cleanup undoes both. Every skin
 * picture has its own colour, so one grabbed pixel tells which picture painted that spot.
 */
#include "saver/SaverAboutWindow.h"

#include "files/AppDir.h"
#include "files/TempFolder.h"
#include "net/NetConfig.h"
#include "qttest/QtTestRegistry.h"
#include "saver/RaisedLabel.h"
#include "saver/SkinPanel.h"
#include "saver/UrlLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowDrag.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace palvina;

// Receives the addresses the link label opens, in place of the web browser.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Addresses in the order the handler received them.
    QList<QUrl> opened;

public Q_SLOTS:
    // Qt calls this slot by the name passed to setUrlHandler, so the two names must match.
    void openUrl(const QUrl& url) { opened.append(url); }
};

namespace {

// The skin file path under Images/Skin/, the picture's size and the colour it is filled with.
struct SkinCase {
    const char* file;
    QSize size;
    QRgb colour;
};

// Each skin picture of its own colour, written into a program folder of the test's own.
const SkinCase kSkins[] = {
    {"Saver/title.png", {64, 28}, qRgb(200, 30, 30)},     {"Saver/title_right.png", {63, 28}, qRgb(30, 200, 30)},
    {"Saver/left.png", {4, 16}, qRgb(30, 30, 200)},       {"Saver/right.png", {4, 16}, qRgb(200, 200, 30)},
    {"Saver/bottom.png", {16, 4}, qRgb(30, 200, 200)},    {"Saver/main.png", {64, 64}, qRgb(240, 240, 240)},
    {"Saver/exit_idle.png", {16, 16}, qRgb(10, 10, 10)},  {"Saver/exit_up.png", {16, 16}, qRgb(90, 90, 90)},
    {"Saver/exit_down.png", {16, 16}, qRgb(150, 0, 150)}, {"Saver/logo32.png", {32, 32}, qRgb(0, 0, 120)},
    {"Icons/app18.png", {18, 18}, qRgb(120, 60, 0)},
};

// Alpha is masked off to match grabbed pixels; a name not in kSkins gives 0.
QRgb Colour(const char* file)
{
    for (const SkinCase& skin : kSkins) {
        if (QLatin1String(skin.file) == QLatin1String(file)) {
            return skin.colour & 0xFFFFFF;
        }
    }
    return 0;
}

} // namespace

class SaverAboutWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // init runs before every test function, so each one gets a fresh folder.
        folder_ = std::make_unique<test::TempFolder>();
        SetAppDirForTesting(folder_->path());
        for (const SkinCase& skin : kSkins) {
            // The folder path is joined without a separator, so it ends in one.
            const QString path = QString::fromStdString(folder_->path()) + "Images/Skin/" + skin.file;
            // Creates the Saver and Icons subfolders before saving.
            QDir().mkpath(QFileInfo(path).path());
            QImage image(skin.size, QImage::Format_RGB32);
            image.fill(skin.colour);
            // The .png suffix picks the format; a failed save fails the test here.
            QVERIFY(image.save(path));
        }
    }

    void cleanup()
    {
        // The program folder is reset before the folder is deleted, so it never names a removed
        // folder.
        SetAppDirForTesting("");
        folder_.reset();
    }

    void isABorderlessAboutWindowOfTheDesignedSize()
    {
        SaverAboutWindow window;
        QCOMPARE(window.size(), QSize(318, 138));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Masking keeps only the window type, so the hint flags tested above do not spoil the
        // comparison with Qt::Tool.
        QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(window.captionLabel->text(), QStringLiteral("Kestova桌面 屏保"));
        QVERIFY(window.captionLabel->font().bold());
        QCOMPARE(window.captionLabel->font().pixelSize(), 16);
        QCOMPARE(window.captionLabel->textColour(), QColor(Qt::red));
        QCOMPARE(window.titleShadowLabel->text(), QStringLiteral("关于"));
        QCOMPARE(window.titleLabel->text(), QStringLiteral("关于"));
        QCOMPARE(window.siteLink->text(), QString::fromStdString(SiteUrl()));
        QVERIFY(window.siteLink->font().underline());
    }

    void componentsSitWhereDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        // Geometries are relative to each part's parent. The end panel starts at 318 - 63 = 255,
        // the width of its picture. The side edges are 4 wide, and the main panel fills 318 - 4 -
        // 4 = 310 by 138 - 28 - 4 = 106 between them.
        QTest::newRow("titleStrip") << "titleStrip" << QRect(0, 0, 318, 28);
        QTest::newRow("titleEndPanel") << "titleEndPanel" << QRect(255, 0, 63, 28);
        QTest::newRow("titleIcon") << "titleIcon" << QRect(5, 5, 18, 18);
        QTest::newRow("closeButton") << "closeButton" << QRect(40, 7, 16, 16);
        QTest::newRow("leftEdge") << "leftEdge" << QRect(0, 28, 4, 106);
        QTest::newRow("rightEdge") << "rightEdge" << QRect(314, 28, 4, 106);
        QTest::newRow("bottomEdge") << "bottomEdge" << QRect(0, 134, 318, 4);
        QTest::newRow("mainPanel") << "mainPanel" << QRect(4, 28, 310, 106);
        QTest::newRow("logoPicture") << "logoPicture" << QRect(8, 8, 32, 32);
    }

    void componentsSitWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        SaverAboutWindow window;
        const QHash<QString, QWidget*> parts{
            {"titleStrip", window.titleStrip},   {"titleEndPanel", window.titleEndPanel},
            {"titleIcon", window.titleIcon},     {"closeButton", window.closeButton},
            {"leftEdge", window.leftEdge},       {"rightEdge", window.rightEdge},
            {"bottomEdge", window.bottomEdge},   {"mainPanel", window.mainPanel},
            {"logoPicture", window.logoPicture}};
        QCOMPARE(parts.value(name)->geometry(), geometry);
        // The label positions do not depend on the row and are checked on every row.
        QCOMPARE(window.captionLabel->pos(), QPoint(55, 14));
        QCOMPARE(window.siteLink->pos(), QPoint(56, 72));
        QCOMPARE(window.titleShadowLabel->pos(), QPoint(27, 9));
        QCOMPARE(window.titleLabel->pos(), QPoint(28, 8));
    }

    void isPaintedFromTheSaverSkin_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("skin");
        // Each point lies inside one part. (300, 15) hits the close button at 255 + 40 to 255 + 56
        // within the end panel. (28, 52) hits the logo at 4 + 8 and 28 + 8 inside the main panel.
        QTest::newRow("title strip") << QPoint(200, 20) << "Saver/title.png";
        QTest::newRow("title end") << QPoint(260, 3) << "Saver/title_right.png";
        QTest::newRow("close button") << QPoint(300, 15) << "Saver/exit_idle.png";
        QTest::newRow("title icon") << QPoint(10, 10) << "Icons/app18.png";
        QTest::newRow("left edge") << QPoint(1, 80) << "Saver/left.png";
        QTest::newRow("right edge") << QPoint(316, 80) << "Saver/right.png";
        QTest::newRow("bottom edge") << QPoint(150, 136) << "Saver/bottom.png";
        QTest::newRow("main panel") << QPoint(300, 120) << "Saver/main.png";
        QTest::newRow("logo") << QPoint(28, 52) << "Saver/logo32.png";
    }

    void isPaintedFromTheSaverSkin()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, skin);
        SaverAboutWindow window;
        const QImage shot = window.grab().toImage();
        QCOMPARE(shot.pixel(at) & 0xFFFFFF, Colour(skin.toLatin1().constData()));
    }

    void withoutSkinPicturesItStillOpens()
    {
        // An empty subfolder holds no pictures, yet the window still opens, with a null main panel
        // picture.
        SetAppDirForTesting(folder_->path() + "nowhere/");
        SaverAboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.mainPanel->picture().isNull());
    }

    void closeButtonEndsTheProgram()
    {
        SaverAboutWindow window;
        QSignalSpy closed(&window, &SaverAboutWindow::closed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.closeButton, Qt::LeftButton);
        // One click gives exactly one closed signal and hides the window.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window.isVisible());
    }

    void titleStripDragsTheWindow_data()
    {
        QTest::addColumn<QPoint>("press");
        // The rows press on the title picture, the end panel and the title text, so a press on a
        // child label also starts the drag.
        QTest::newRow("title picture") << QPoint(200, 14);
        QTest::newRow("title end") << QPoint(265, 5);
        QTest::newRow("title text") << QPoint(32, 14);
    }

    void titleStripDragsTheWindow()
    {
        QFETCH(QPoint, press);
        // With the system move turned off, the window follows the test's synthetic mouse moves, so
        // its new position can be compared.
        SetSystemMoveEnabledForTesting(false);
        SaverAboutWindow window;
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWindow* native = window.windowHandle();
        const QPoint start = window.pos();
        const QPoint globalPress = window.mapToGlobal(press);
        QTest::mousePress(native, Qt::LeftButton, {}, press);
        QVERIFY(IsWindowDragActive(&window));
        // The target is kept in global coordinates and mapped back into the native window, since
        // the window moves during the drag.
        QTest::mouseMove(native, native->mapFromGlobal(globalPress + QPoint(30, 20)));
        QTRY_COMPARE(window.pos(), start + QPoint(30, 20));
        QTest::mouseRelease(native, Qt::LeftButton, {}, native->mapFromGlobal(globalPress + QPoint(30, 20)));
        QTRY_VERIFY(!IsWindowDragActive(&window));
        SetSystemMoveEnabledForTesting(true);
    }

    void linkOpensTheProductWebSite()
    {
        UrlRecorder recorder;
        // Routes http addresses to the recorder so the click opens no browser; the handler is
        // removed before the comparison.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "openUrl");
        SaverAboutWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.siteLink, Qt::LeftButton, {}, QPoint(5, 5));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QString::fromStdString(SiteUrl()))});
    }

private:
    // Owns the program folder for the running test; reset in cleanup.
    std::unique_ptr<test::TempFolder> folder_;
};

PALVINA_QTEST(SaverAboutWindowTest);

#include "SaverAboutWindowTest.moc"
