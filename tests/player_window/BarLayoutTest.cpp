// The bar's window and components: places, sizes, hints, colours, shape and position.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "player/PlayerBar.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/PictureButton.h"
#include "widgets/ThinGauge.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace palvina::test {

// Builds a fresh program folder, recorder and bar for each check, so no check sees state left by
// another.
class BarLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Components are found by object name. An empty hint means the component must have no tooltip.
    void componentPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("hint");
        QTest::newRow("skinLabel") << "skinLabel" << QRect(0, 0, 361, 31) << "";
        QTest::newRow("lockButton") << "lockButton" << QRect(3, 1, 15, 14) << "单击：锁定";
        QTest::newRow("collapseButton") << "collapseButton" << QRect(4, 1, 14, 14) << "单击：收缩";
        QTest::newRow("toggleIconsButton") << "toggleIconsButton" << QRect(19, 6, 16, 20) << "(隐藏/显示)桌面图标";
        QTest::newRow("channelButton") << "channelButton" << QRect(38, 3, 60, 24) << "";
        QTest::newRow("downloadGauge") << "downloadGauge" << QRect(106, 23, 106, 2) << "";
        QTest::newRow("previousButton") << "previousButton" << QRect(220, 1, 28, 28) << "上一幅";
        QTest::newRow("stopButton") << "stopButton" << QRect(248, 1, 30, 28) << "停止";
        // The stop and play buttons are expected at the same rectangle.
        QTest::newRow("playButton") << "playButton" << QRect(248, 1, 30, 28) << "播放";
        QTest::newRow("nextButton") << "nextButton" << QRect(277, 1, 27, 28) << "下一幅";
        QTest::newRow("menuButton") << "menuButton" << QRect(311, 3, 38, 24) << "";
        QTest::newRow("exitButton") << "exitButton" << QRect(348, 2, 11, 10) << "";
    }

    // findChild searches the whole tree under the bar, so a component nested in another widget is
    // still found. The geometry is relative to its parent.
    void componentPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, hint);
        PlayerTestFolder folder;
        PlayerRecorder recorder;
        PlayerBar window(recorder.environment());
        auto* component = window.findChild<QWidget*>(name);
        QVERIFY(component);
        QCOMPARE(component->geometry(), place);
        QCOMPARE(component->toolTip(), hint);
        // A complete program folder must build the bar without any error report.
        QVERIFY(recorder.errors.empty());
    }

    void positionLabel()
    {
        PlayerTestFolder folder;
        PlayerRecorder recorder;
        PlayerBar window(recorder.environment());
        QCOMPARE(window.positionLabel->x(), 106);
        QCOMPARE(window.positionLabel->y(), 9);
        QCOMPARE(window.positionLabel->height(), 12);
        // The label draws no background of its own, so the skin shows through behind its text.
        QCOMPARE(window.positionLabel->palette().color(QPalette::WindowText), QColor(156, 171, 202));
        QVERIFY(!window.positionLabel->autoFillBackground());
        QCOMPARE(window.positionLabel->font().pixelSize(), 12);
    }

    // These checks run on the bar straight after construction, without initialize().
    void windowKind()
    {
        PlayerTestFolder folder;
        PlayerRecorder recorder;
        PlayerBar window(recorder.environment());
        QCOMPARE(window.size(), QSize(361, 31));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kestova画报浏览器"));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.windowType(), Qt::Tool);
        QCOMPARE(window.font().pixelSize(), 12);
        // Both the slide and play timers have their intervals set but are not running yet. The
        // visit timer is already running after construction alone.
        QCOMPARE(window.slideTimer->interval(), 20);
        QVERIFY(!window.slideTimer->isActive());
        QCOMPARE(window.playTimer->interval(), 1000);
        QVERIFY(!window.playTimer->isActive());
        QCOMPARE(window.visitTimer->interval(), 1000);
        QVERIFY(window.visitTimer->isActive());
    }

    // The fuchsia corners of the skin are outside the window; every other pixel is inside.
    void shapeLeavesOutFuchsia()
    {
        PlayerTestFolder folder;
        PlayerRecorder recorder;
        PlayerBar window(recorder.environment());
        const QRegion mask = window.mask();
        // Corner pixels that must fall outside the mask; the coordinates are printed if a check
        // fails.
        for (const QPoint corner : {QPoint(0, 0), QPoint(2, 0), QPoint(360, 0), QPoint(0, 30), QPoint(360, 28)}) {
            QVERIFY2(!mask.contains(corner), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        }
        // The pixels right next to the cut-out corners are inside. For example, (2, 0) is out
        // while (3, 0) and (2, 1) are in, so the shape follows the skin pixel by pixel.
        for (const QPoint inside : {QPoint(3, 0), QPoint(2, 1), QPoint(180, 15), QPoint(358, 29), QPoint(357, 30), QPoint(357, 0)}) {
            QVERIFY2(mask.contains(inside), qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
        }
    }

    // Centred at the top edge: (screen width - 361) div 2.
    void placedAtTopCentre()
    {
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerRecorder recorder;
        PlayerBar window(recorder.environment());
        // Moving the bar elsewhere first shows that initialize() itself does the placing.
        window.move(5, 40);
        window.initialize();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // For a 1920-wide screen at x 0, this gives (1920 - 361) / 2 = 779 with integer division,
        // at y 0.
        QCOMPARE(window.pos(), QPoint(screen.x() + (screen.width() - 361) / 2, 0));
        QCOMPARE(window.trayIcon->toolTip(), QStringLiteral("Kestova桌面"));
    }

    // A program folder without its skins: one error report, and a bar of the full size that
    // still works.
    void missingSkinReportedOnce()
    {
        PlayerTestFolder folder;
        // Deleting the skin folder makes every skin picture unreadable.
        QDir(QString::fromStdString(folder.file("Images/Skin"))).removeRecursively();
        PlayerRecorder recorder;
        PlayerBar window(recorder.environment());
        // Exactly one error is reported, and it names bar.png. The size and the button places stay
        // the same as with the skin present.
        QCOMPARE(recorder.errors.size(), std::size_t(1));
        QVERIFY(recorder.errors.front().find("bar.png") != std::string::npos);
        QCOMPARE(window.size(), QSize(361, 31));
        QCOMPARE(window.nextButton->geometry(), QRect(277, 1, 27, 28));
    }
};

PALVINA_QTEST(BarLayoutTest);

} // namespace palvina::test

#include "BarLayoutTest.moc"
