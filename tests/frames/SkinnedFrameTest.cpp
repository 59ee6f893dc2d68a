/*
 * Qt Test cases for SkinnedFrame, a frameless dialog built from skin pictures. They cover where
 * each named part sits at the default size and after setClientSize(700, 500), the title text and
 * font, skin pixels in a grab, and the mask cut from fuchsia corner pixels. They also cover which
 * parts start a drag, the close button, a missing skin picture, and centring on Qt's screen or on
 * a monitor set through SetDialogMonitor. The skin folder is made once for the class. System move
 * is switched off for the run and back on afterwards, and dragHandles watches drags through
 * dragStarted and IsWindowDragActive.
 */
#include "FrameSkinFolder.h"
#include "files/Errors.h"
#include "frames/CentreOnScreen.h"
#include "frames/SkinnedFrame.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/MonitorArea.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowDrag.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

namespace palvina {

namespace {

// Rectangle of a part in window coordinates.
QRect PlaceInWindow(const QWidget* window, const QWidget* part)
{
    // Maps the part's top-left corner through any nested parents into the window and keeps its
    // size, so nested parts compare in one coordinate space.
    return QRect(part->mapTo(window, QPoint(0, 0)), part->size());
}

} // namespace

class SkinnedFrameTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FrameSkinFolder> folder_;

private Q_SLOTS:
    void initTestCase()
    {
        folder_ = std::make_unique<test::FrameSkinFolder>();
        SetSystemMoveEnabledForTesting(false);
    }
    void cleanupTestCase()
    {
        SetSystemMoveEnabledForTesting(true);
        folder_.reset();
    }

    void partsAtTheirPlaces_data()
    {
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QRect>("expected");

        // One named part with its rectangle at the default 582 x 395 window and after resizing to
        // 700 x 500.
        struct Case {
            const char* part;
            QRect atDefault;   // 582 x 395
            QRect atResized;   // 700 x 500
        };
        // Fixed-size parts keep their size. Bands, middles and the client panel grow by the 118 x
        // 105 difference, so clientPanel goes from 550 x 261 to 668 x 366. Parts at the bottom or
        // right move by the same amounts, for example bottomBand's y goes from 358 to 463.
        const Case cases[] = {
            {"topBand", {0, 0, 582, 97}, {0, 0, 700, 97}},
            {"topLeftCorner", {0, 0, 16, 97}, {0, 0, 16, 97}},
            {"topRightCorner", {566, 0, 16, 97}, {684, 0, 16, 97}},
            {"titlePicture", {16, 0, 550, 97}, {16, 0, 668, 97}},
            {"titleIcon", {10, 6, 22, 22}, {10, 6, 22, 22}},
            {"closeButton", {541, 7, 27, 17}, {659, 7, 27, 17}},
            {"bottomBand", {0, 358, 582, 37}, {0, 463, 700, 37}},
            {"bottomLeftCorner", {0, 358, 16, 37}, {0, 463, 16, 37}},
            {"bottomRightCorner", {566, 358, 16, 37}, {684, 463, 16, 37}},
            {"bottomPicture", {16, 358, 550, 37}, {16, 463, 668, 37}},
            {"infoLabel", {22, 373, 122, 13}, {22, 478, 122, 13}},
            {"leftStrip", {0, 97, 16, 261}, {0, 97, 16, 366}},
            {"leftStripTop", {0, 97, 16, 17}, {0, 97, 16, 17}},
            {"leftStripMiddle", {0, 114, 16, 219}, {0, 114, 16, 324}},
            {"leftStripBottom", {0, 333, 16, 25}, {0, 438, 16, 25}},
            {"rightStrip", {566, 97, 16, 261}, {684, 97, 16, 366}},
            {"rightStripTop", {566, 97, 16, 17}, {684, 97, 16, 17}},
            {"rightStripMiddle", {566, 114, 16, 219}, {684, 114, 16, 324}},
            {"rightStripBottom", {566, 333, 16, 25}, {684, 438, 16, 25}},
            {"clientPanel", {16, 97, 550, 261}, {16, 97, 668, 366}},
        };
        for (const Case& c : cases) {
            // The default row passes an invalid QSize, which tells the test not to resize.
            QTest::addRow("%s default", c.part) << QSize() << QString::fromLatin1(c.part) << c.atDefault;
            QTest::addRow("%s resized", c.part) << QSize(700, 500) << QString::fromLatin1(c.part) << c.atResized;
        }
    }

    void partsAtTheirPlaces()
    {
        QFETCH(QSize, clientSize);
        QFETCH(QString, part);
        QFETCH(QRect, expected);

        SkinnedFrame frame;
        if (clientSize.isValid()) {
            frame.setClientSize(clientSize.width(), clientSize.height());
        }
        // Parts are looked up by object name, so the table's names must match the frame's object
        // names.
        const QWidget* widget = frame.findChild<QWidget*>(part);
        QVERIFY2(widget != nullptr, qPrintable(part));
        QCOMPARE(PlaceInWindow(&frame, widget), expected);
    }

    void titleTextAndLooks()
    {
        SkinnedFrame frame;
        // The default window size, the same 582 x 395 as the table's default rows.
        QCOMPARE(frame.size(), QSize(582, 395));
        QVERIFY(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(frame.font().pixelSize(), 12);
        QCOMPARE(frame.font().family(), QStringLiteral("宋体"));
        QCOMPARE(frame.infoLabel->text(), QStringLiteral("Info"));

        // setCaption sets both the title label and the window title.
        frame.setCaption(QStringLiteral("相册"));
        QCOMPARE(frame.titleLabel->text(), QStringLiteral("相册"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("相册"));
        QCOMPARE(frame.titleLabel->pos(), QPoint(36, 8));
        QVERIFY(frame.titleLabel->font().bold());
        QCOMPARE(frame.titleLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    // The title band height is the chooser's to choose; the rest of the frame follows it.
    void lowerTitleBand()
    {
        // The second constructor argument is the title band height, 95 here instead of the default
        // 97. The client panel starts 2 pixels higher and is 2 taller (263), while leftStripBottom
        // stays at y 333 because it is tied to the bottom.
        SkinnedFrame frame(nullptr, 95);
        QCOMPARE(frame.topBand->geometry(), QRect(0, 0, 582, 95));
        QCOMPARE(frame.topLeftCorner->geometry(), QRect(0, 0, 16, 95));
        QCOMPARE(PlaceInWindow(&frame, frame.clientPanel), QRect(16, 95, 550, 263));
        QCOMPARE(PlaceInWindow(&frame, frame.leftStripBottom), QRect(0, 333, 16, 25));
    }

    // Every part shows its skin picture, stretched over its whole place; the client is white.
    void skinDrawnStretched_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("colour");
        // Columns 17 and 564 lie at the two ends of the title picture's span (16 to 565), so one
        // colour at both ends shows the picture covers the whole span.
        QTest::newRow("title picture, left end") << QPoint(17, 90) << test::kTopColour;
        QTest::newRow("title picture, right end") << QPoint(564, 90) << test::kTopColour;
        QTest::newRow("bottom picture") << QPoint(560, 380) << test::kBottomColour;
        QTest::newRow("left strip middle") << QPoint(8, 250) << test::kLeftColour;
        QTest::newRow("right strip bottom") << QPoint(575, 350) << test::kRightColour;
        QTest::newRow("top-left corner") << QPoint(8, 50) << test::kCornerColour;
        QTest::newRow("client") << QPoint(300, 200) << QColor(Qt::white);
    }

    void skinDrawnStretched()
    {
        QFETCH(QPoint, point);
        QFETCH(QColor, colour);
        SkinnedFrame frame;
        // grab renders the frame without showing it.
        const QImage shot = frame.grab().toImage();
        QCOMPARE(QColor(shot.pixel(point)), colour);
    }

    // Exactly-fuchsia pixels of the corner pictures are cut out of the window, at any size.
    void maskCutsFuchsiaCorners_data()
    {
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inWindow");
        for (const QSize& size : {QSize(582, 395), QSize(700, 500)}) {
            // The last column and row of the window at this size.
            const int r = size.width() - 1;
            const int b = size.height() - 1;
            const QByteArray tag = QByteArray::number(size.width());
            // Columns 0 to 3 of the top row are the key colour and are cut; column 4 is kept.
            // Column 6 is near but not exactly fuchsia and stays, so only exact matches are cut.
            QTest::newRow(tag + " top-left key") << size << QPoint(0, 0) << false;
            QTest::newRow(tag + " top-left key edge") << size << QPoint(3, 0) << false;
            QTest::newRow(tag + " top-left inside") << size << QPoint(4, 0) << true;
            QTest::newRow(tag + " near-fuchsia kept") << size << QPoint(6, 0) << true;
            QTest::newRow(tag + " top-right key") << size << QPoint(r, 0) << false;
            QTest::newRow(tag + " bottom-left key") << size << QPoint(0, b) << false;
            QTest::newRow(tag + " bottom-right key") << size << QPoint(r, b) << false;
            // A point off the edge inside the bottom-right corner is cut too, so the cut follows
            // the corner picture rather than single edge pixels.
            QTest::newRow(tag + " bottom-right diagonal") << size << QPoint(r - 1, b - 2) << false;
            QTest::newRow(tag + " title band") << size << QPoint(r / 2, 0) << true;
            QTest::newRow(tag + " client") << size << QPoint(r / 2, b / 2) << true;
        }
        // The old corners are part of the window once it has grown.
        QTest::newRow("old top-right after growing") << QSize(700, 500) << QPoint(581, 0) << true;
    }

    void maskCutsFuchsiaCorners()
    {
        QFETCH(QSize, clientSize);
        QFETCH(QPoint, point);
        QFETCH(bool, inWindow);
        SkinnedFrame frame;
        // Resizing to the default size still goes through setClientSize, so each row tests the
        // mask made for that size.
        frame.setClientSize(clientSize.width(), clientSize.height());
        QVERIFY(!frame.mask().isEmpty());
        QCOMPARE(frame.mask().contains(point), inWindow);
    }

    // Pressing the title picture or the title text moves the window; the icon and the close
    // button do not.
    void dragHandles_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("drags");
        QTest::newRow("title picture") << QStringLiteral("titlePicture") << Qt::LeftButton << true;
        // On the title picture the right button drags as well as the left.
        QTest::newRow("title picture, right button") << QStringLiteral("titlePicture") << Qt::RightButton << true;
        QTest::newRow("title text") << QStringLiteral("titleLabel") << Qt::LeftButton << true;
        QTest::newRow("title icon") << QStringLiteral("titleIcon") << Qt::LeftButton << false;
        QTest::newRow("close button") << QStringLiteral("closeButton") << Qt::RightButton << false;
        QTest::newRow("bottom picture") << QStringLiteral("bottomPicture") << Qt::LeftButton << false;
        QTest::newRow("client") << QStringLiteral("clientPanel") << Qt::LeftButton << false;
    }

    void dragHandles()
    {
        QFETCH(QString, part);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, drags);

        SkinnedFrame frame;
        frame.setCaption(QStringLiteral("标题"));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Counts dragStarted emissions from the press onward.
        QSignalSpy started(&frame, &SkinnedFrame::dragStarted);
        QWidget* widget = frame.findChild<QWidget*>(part);
        QVERIFY(widget != nullptr);

        // Through the window, as the display server delivers them.
        QWindow* window = frame.windowHandle();
        // The press lands at the centre of the part in frame coordinates; sent to the window, it
        // reaches whichever child is there.
        const QPoint press = widget->mapTo(&frame, widget->rect().center());
        const QPoint start = frame.pos();
        QTest::mousePress(window, button, {}, press);
        QCOMPARE(started.size(), drags ? 1 : 0);
        QCOMPARE(IsWindowDragActive(&frame), drags);
        QTest::mouseMove(window, press + QPoint(30, 20));
        // A window that followed the mouse has it at the same place inside as at the press.
        const QPoint releaseAt = drags ? press : press + QPoint(30, 20);
        QTest::mouseRelease(window, button, {}, releaseAt);
        // The drag may end after the release is handled, so the check waits.
        QTRY_VERIFY(!IsWindowDragActive(&frame));
        // A drag moves the window by exactly the mouse offset of 30 x 20; otherwise it stays put.
        QCOMPARE(frame.pos(), drags ? start + QPoint(30, 20) : start);
    }

    void closeButtonRejects()
    {
        SkinnedFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QSignalSpy rejected(&frame, &QDialog::rejected);
        // The close button rejects: one rejected signal, the frame hidden, and the result
        // Rejected.
        QTest::mouseClick(frame.closeButton, Qt::LeftButton);
        QCOMPARE(rejected.size(), 1);
        QVERIFY(!frame.isVisible());
        QCOMPARE(frame.result(), int(QDialog::Rejected));
    }

    // A broken program folder is reported, not shown as a window with holes.
    void missingSkinThrows()
    {
        // One frame picture is renamed away so that construction cannot find it.
        const QString skin = folder_->path() + QStringLiteral("/Images/Skin/Frame/left.png");
        const QString moved = skin + QStringLiteral(".away");
        QVERIFY(QFile::rename(skin, moved));
        bool threw = false;
        try {
            // Built inside the try, so its construction is what must throw PictureError.
            SkinnedFrame frame;
        } catch (const PictureError&) {
            threw = true;
        }
        // The picture is restored before the check, so later tests find it even when this one
        // fails.
        QVERIFY(QFile::rename(moved, skin));
        QVERIFY(threw);
    }

    void centredWhenShown()
    {
        SkinnedFrame frame;
        // Sized before show, so centring uses the final size.
        frame.setClientSize(393, 246);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QRect area = frame.screen()->availableGeometry();
        // The outer frame's centre must match the centre of the screen's available area.
        QCOMPARE(frame.frameGeometry().center(), area.center());
    }

    // With a dialog monitor set (the player's: the one that holds the bar), frames are centred
    // on it, not on Qt's screen.
    void centredOnTheDialogMonitor()
    {
        const QRect monitor(1280, 0, 1920, 1080);
        // Frames now centre on this 1920 x 1080 monitor at x 1280 instead of on Qt's screen.
        SetDialogMonitor([monitor] { return monitor; });
        SkinnedFrame frame;
        frame.setClientSize(393, 246);
        frame.show();
        // Cleared right after show so later tests centre on Qt's screen again; the placement made
        // at show must remain.
        SetDialogMonitor({});
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Centred on the monitor's work area, and lying wholly on that monitor.
        QCOMPARE(frame.frameGeometry().center(), MonitorWorkArea(monitor).center());
        QVERIFY(monitor.contains(frame.frameGeometry()));
    }
};

PALVINA_QTEST(SkinnedFrameTest);

} // namespace palvina

#include "SkinnedFrameTest.moc"
