/*
 * Tests the slide notices from the pure placement maths up to the manager. FindPanelEdge,
 * SlideNoticeSlotRect, MonitorWorkArea, SlideNoticeVisibleRect and SlideNoticeContentOffset are
 * checked as plain functions with fixed rectangles. SlideNotice widgets are then driven with short
 * timings: they grow 9 pixels a step out of the panel edge, stay, slide back and delete
 * themselves. SlideNoticeManager stacks notices in numbered slots and reuses freed ones, and
 * ShowSlideNotice feeds it text, including from another thread. cleanup() deletes every notice and
 * resets the manager's settings, so each test starts with none.
 */
#include "widgets/MonitorArea.h"
#include "widgets/SlideNotice.h"
#include "widgets/SlideNoticeManager.h"
#include "widgets/SlideNoticePlacement.h"

#include "qttest/QtTestRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace palvina;
using namespace std::chrono_literals;

// Lets PanelEdge be used as a QTest data column and with QFETCH.
Q_DECLARE_METATYPE(palvina::PanelEdge)

namespace {

// The default work area of FastSettings is 1024 x 728 on this 1024 x 768 screen, which leaves a 40
// pixel panel along the bottom.
const QRect kScreen(0, 0, 1024, 768);

// Short timings for the tests: a step every few milliseconds, a moment fully out.
SlideNoticeSettings FastSettings(QRect workArea = QRect(0, 0, 1024, 728), std::chrono::milliseconds shown = 50ms)
{
    SlideNoticeSettings settings;
    // At 2 ms a step, a 100 pixel notice needs 12 steps (9, 18 … 99, 100), about 24 ms to come
    // out.
    settings.stepInterval = 2ms;
    settings.shownTime = shown;
    settings.screen = kScreen;
    settings.workArea = workArea;
    return settings;
}

} // namespace

class SlideNoticeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The manager's notices are deleted first. The QPointers in made_ then read null for any
    // notice already gone, whether it deleted itself or was deleted above, and deleting null does
    // nothing.
    void cleanup()
    {
        // No notice outlives its test, also when the test failed half-way.
        for (SlideNotice* notice : SlideNoticeManager::instance().notices())
            delete notice;
        for (const QPointer<SlideNotice>& notice : std::as_const(made_))
            delete notice.data();
        made_.clear();
        // Default settings again, so the short timings and work area of one test do not reach the
        // next.
        SlideNoticeManager::instance().setSettings(SlideNoticeSettings{});
    }

    // The edge is the side where the work area falls short of the screen. With no gap, the answer
    // is Bottom. With a top bar of 27 and a left dock of 70, the wider band wins and the answer is
    // Left. On the second screen, the gaps are measured from that screen's own origin at x 1024.
    void panelEdge_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<PanelEdge>("edge");
        QTest::newRow("bottom") << kScreen << QRect(0, 0, 1024, 728) << PanelEdge::Bottom;
        QTest::newRow("top") << kScreen << QRect(0, 32, 1024, 736) << PanelEdge::Top;
        QTest::newRow("left") << kScreen << QRect(60, 0, 964, 768) << PanelEdge::Left;
        QTest::newRow("right") << kScreen << QRect(0, 0, 960, 768) << PanelEdge::Right;
        QTest::newRow("no panel") << kScreen << kScreen << PanelEdge::Bottom;
        QTest::newRow("top bar and wider dock left") << kScreen << QRect(70, 27, 954, 741) << PanelEdge::Left;
        QTest::newRow("second screen, top") << QRect(1024, 0, 800, 600) << QRect(1024, 24, 800, 576) << PanelEdge::Top;
    }

    void panelEdge()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, workArea);
        QFETCH(PanelEdge, edge);
        QCOMPARE(FindPanelEdge(screen, workArea), edge);
    }

    // Slots are 2 pixels from the panel side and 16 pixels in from the far end along the panel.
    // For the bottom panel, x = 1024 − 200 − 16 = 808 and y = 728 − 100 − 2 = 626; each further
    // slot moves 100 + 2 away, to 524 and then 422. For the left panel, x = 60 + 2 = 62 and y =
    // 768 − 100 − 16 = 652, with further slots 202 to the right.
    void slotRect_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<PanelEdge>("edge");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRect>("expected");
        const QRect bottomArea(0, 0, 1024, 728);
        QTest::newRow("bottom") << bottomArea << PanelEdge::Bottom << 0 << QRect(808, 626, 200, 100);
        QTest::newRow("bottom, second") << bottomArea << PanelEdge::Bottom << 1 << QRect(808, 524, 200, 100);
        QTest::newRow("bottom, third") << bottomArea << PanelEdge::Bottom << 2 << QRect(808, 422, 200, 100);
        QTest::newRow("top") << QRect(0, 32, 1024, 736) << PanelEdge::Top << 0 << QRect(808, 34, 200, 100);
        QTest::newRow("top, second") << QRect(0, 32, 1024, 736) << PanelEdge::Top << 1 << QRect(808, 136, 200, 100);
        QTest::newRow("left") << QRect(60, 0, 964, 768) << PanelEdge::Left << 0 << QRect(62, 652, 200, 100);
        QTest::newRow("left, second") << QRect(60, 0, 964, 768) << PanelEdge::Left << 1 << QRect(264, 652, 200, 100);
        // Right panel: x = 960 − 200 − 2 = 758, and the second slot moves 202 left, to 556.
        QTest::newRow("right") << QRect(0, 0, 960, 768) << PanelEdge::Right << 0 << QRect(758, 652, 200, 100);
        QTest::newRow("right, second") << QRect(0, 0, 960, 768) << PanelEdge::Right << 1 << QRect(556, 652, 200, 100);
    }

    void slotRect()
    {
        QFETCH(QRect, workArea);
        QFETCH(PanelEdge, edge);
        QFETCH(int, slot);
        QFETCH(QRect, expected);
        QCOMPARE(SlideNoticeSlotRect(workArea, edge, QSize(200, 100), slot), expected);
    }

    // The desktop's work area cut to one monitor: a panel along the bottom of a virtual screen
    // of two monitors side by side.
    void monitorWorkArea_data()
    {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QRect>("desktopWorkArea");
        QTest::addColumn<QRect>("expected");
        // The desktop work area is 3200 x 1050. A 1080-high monitor is cut to 1050, while a
        // 1024-high one already fits and stays whole. A monitor wholly outside the work area comes
        // back unchanged.
        const QRect desktop(0, 0, 3200, 1050);
        QTest::newRow("primary on the right") << QRect(1280, 0, 1920, 1080) << desktop << QRect(1280, 0, 1920, 1050);
        QTest::newRow("shorter one on the left") << QRect(0, 0, 1280, 1024) << desktop << QRect(0, 0, 1280, 1024);
        QTest::newRow("outside the work area") << QRect(3200, 0, 800, 600) << desktop << QRect(3200, 0, 800, 600);
    }

    void monitorWorkArea()
    {
        QFETCH(QRect, monitor);
        QFETCH(QRect, desktopWorkArea);
        QFETCH(QRect, expected);
        QCOMPARE(MonitorWorkArea(monitor, desktopWorkArea), expected);
    }

    // Without a screen in the settings, a notice comes out in the corner of the monitor the
    // settings name (the player's primary monitor), not of Qt's primary screen.
    void placedOnTheGivenMonitor()
    {
        SlideNoticeSettings settings = FastSettings();
        // With screen and work area cleared, the notice has only settings.monitor to place itself
        // by.
        settings.screen = settings.workArea = QRect();
        const QRect monitor(1280, 0, 1920, 1080);
        settings.monitor = [monitor] { return monitor; };
        QPointer<SlideNotice> notice = make(QStringLiteral("提示"), settings);
        notice->start();
        // The one-argument form is the one compared with the notice's own slot, so both must reach
        // the same work area for this monitor.
        const QRect area = MonitorWorkArea(monitor);
        QVERIFY(monitor.contains(area));
        QCOMPARE(notice->slotRect(), SlideNoticeSlotRect(area, FindPanelEdge(monitor, area), QSize(200, 100), 0));
        QVERIFY(monitor.contains(notice->slotRect()));
    }

    void visiblePart_data()
    {
        QTest::addColumn<PanelEdge>("edge");
        QTest::addColumn<QRect>("visible");
        QTest::addColumn<QPoint>("offset");
        // Slot (100, 200, 200 × 100), 9 pixels out.
        QTest::newRow("bottom") << PanelEdge::Bottom << QRect(100, 291, 200, 9) << QPoint(0, 0);
        // The top, left and right rows follow the bottom row, which has no line of its own. While
        // 9 pixels are out, the notice shows the strip of its slot next to the panel. For top and
        // left panels, the content is moved back by 9 − 100 = −91 or 9 − 200 = −191, so the edge
        // facing away from the panel shows first. For bottom and right panels, the offset stays 0.
        QTest::newRow("top") << PanelEdge::Top << QRect(100, 200, 200, 9) << QPoint(0, -91);
        QTest::newRow("left") << PanelEdge::Left << QRect(100, 200, 9, 100) << QPoint(-191, 0);
        QTest::newRow("right") << PanelEdge::Right << QRect(291, 200, 9, 100) << QPoint(0, 0);
    }

    void visiblePart()
    {
        QFETCH(PanelEdge, edge);
        QFETCH(QRect, visible);
        QFETCH(QPoint, offset);
        const QRect slot(100, 200, 200, 100);
        QCOMPARE(SlideNoticeVisibleRect(slot, edge, 9), visible);
        QCOMPARE(SlideNoticeContentOffset(edge, slot.size(), 9), offset);
        // An extent beyond the slot is clamped: the whole slot shows with no offset.
        QCOMPARE(SlideNoticeVisibleRect(slot, edge, 1000), slot);
        QCOMPARE(SlideNoticeContentOffset(edge, slot.size(), 1000), QPoint(0, 0));
    }

    // Grows 9 pixels a step out of the panel edge, stays, slides away, deletes itself.
    void growsStaysAndLeaves_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("length");
        // The length is measured away from the panel: the notice height (100) for a bottom panel,
        // its width (200) for a right panel.
        QTest::newRow("panel at the bottom") << QRect(0, 0, 1024, 728) << 100;
        QTest::newRow("panel at the right") << QRect(0, 0, 960, 768) << 200;
    }

    void growsStaysAndLeaves()
    {
        QFETCH(QRect, workArea);
        QFETCH(int, length);
        QPointer<SlideNotice> notice = make(QStringLiteral("一\n二"), FastSettings(workArea, 100ms));
        QSignalSpy stepped(notice.data(), &SlideNotice::stepped);
        QSignalSpy shown(notice.data(), &SlideNotice::fullyShown);
        QSignalSpy finished(notice.data(), &SlideNotice::finished);
        QList<QRect> geometries;
        // Records the window geometry at each step, so each stepped extent can be matched with the
        // rectangle actually shown.
        connect(notice.data(), &SlideNotice::stepped, this, [&] { geometries.append(notice->geometry()); });
        notice->start();
        QVERIFY(shown.wait(5000));

        QList<int> expected;
        // For length 100 this gives 9, 18 … 99 and then 100, 12 extents. For 200 it gives 9 … 198
        // and then 200, 23 extents. The last step is always clamped to the full length.
        for (int e = 9; e < length; e += 9)
            expected.append(e);
        expected.append(length);
        QList<int> extents;
        for (const auto& args : stepped)
            extents.append(args.at(0).toInt());
        QCOMPARE(extents, expected);
        for (qsizetype i = 0; i < geometries.size(); ++i)
            QCOMPARE(geometries[i], SlideNoticeVisibleRect(notice->slotRect(), notice->panelEdge(), expected[i]));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->geometry(), notice->slotRect());
        QCOMPARE(notice->phase(), SlideNotice::Phase::Shown);

        QVERIFY(finished.wait(5000));
        // Sliding away takes as many steps as coming out, and ends at extent 0.
        QCOMPARE(stepped.count(), 2 * expected.size());
        QCOMPARE(stepped.last().at(0).toInt(), 0);
        QVERIFY(!notice->isVisible());
        // The notice is gone only some time after finished, so the pointer is polled until it
        // clears.
        QTRY_VERIFY(notice.isNull());
    }

    void looksAndTakesNoFocus()
    {
        QWidget other;
        other.show();
        // Another window is active first, so the test can tell whether showing the notice takes
        // activation away from it.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        // The 10 s shown time keeps the notice up while its looks are checked.
        SlideNotice* notice = make(QStringLiteral("桌面图标已“隐藏”，\n再次点击此按钮则会显示图标。"), FastSettings({}, 10s));
        QSignalSpy shown(notice, &SlideNotice::fullyShown);
        notice->start();
        QVERIFY(shown.wait(5000));
        QCOMPARE(notice->size(), QSize(200, 100));
        QVERIFY(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(notice->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(notice->windowFlags() & Qt::WindowStaysOnTopHint);
        // The offscreen platform activates every window it shows; a real X server does not.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QCOMPARE(QApplication::activeWindow(), &other);
        QCOMPARE(notice->title(), QStringLiteral("Kestova桌面提示："));

        // The gradient: light blue at the top, white at the bottom (inside the border).
        const QImage image = notice->grab().toImage();
        // Rows 1 and 98 lie just inside the 1 pixel border of the 100-pixel-high notice. Top is
        // checked near (153, 204, 255) with a tolerance of 3.
        const QColor top = image.pixelColor(100, 1);
        const QColor bottom = image.pixelColor(100, 98);
        QVERIFY2(qAbs(top.red() - 153) <= 3 && qAbs(top.green() - 204) <= 3 && top.blue() >= 252,
                 qPrintable(top.name()));
        QVERIFY2(bottom.red() >= 250 && bottom.green() >= 250 && bottom.blue() >= 250, qPrintable(bottom.name()));
    }

    void textLightsUpUnderMouse()
    {
        SlideNotice* notice = make(QStringLiteral("正在下载……请稍等"), FastSettings({}, 10s));
        QSignalSpy shown(notice, &SlideNotice::fullyShown);
        notice->start();
        QVERIFY(shown.wait(5000));
        const QImage before = notice->grab().toImage();
        // (100, 60) lies over the text. Hovering is read back with QTRY because it follows the
        // mouse events as they arrive.
        QTest::mouseMove(notice, QPoint(100, 60));
        QTRY_VERIFY(notice->isTextHovered());
        // Blue ink appears where the text is drawn.
        const QImage after = notice->grab().toImage();
        bool blue = false;
        // Searches inside the text area for a strongly blue pixel that was not there before the
        // hover.
        for (int y = 28; y < 92 && !blue; ++y) {
            for (int x = 8; x < 192 && !blue; ++x) {
                const QColor c = after.pixelColor(x, y);
                blue = c.blue() > 200 && c.red() < 60 && c.green() < 60;
            }
        }
        QVERIFY(blue);
        QVERIFY(before != after);
        // (100, 8) is outside the text, so the highlight must go again.
        QTest::mouseMove(notice, QPoint(100, 8));
        QTRY_VERIFY(!notice->isTextHovered());
    }

    void stacksAwayFromPanel_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<int>("count");
        QTest::newRow("two at the bottom") << QRect(0, 0, 1024, 728) << 2;
        QTest::newRow("three at the bottom") << QRect(0, 0, 1024, 728) << 3;
        QTest::newRow("three at the top") << QRect(0, 32, 1024, 736) << 3;
    }

    void stacksAwayFromPanel()
    {
        QFETCH(QRect, workArea);
        QFETCH(int, count);
        SlideNoticeManager& manager = SlideNoticeManager::instance();
        manager.setSettings(FastSettings(workArea, 10s));
        const PanelEdge edge = FindPanelEdge(kScreen, workArea);
        // The notices are shown in order and are expected to take slots 0 to count − 1.
        for (int i = 0; i < count; ++i)
            manager.show(QStringLiteral("第%1条").arg(i));
        const auto notices = manager.notices();
        QCOMPARE(int(notices.size()), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(notices[i]->slot(), i);
            QCOMPARE(notices[i]->slotRect(), SlideNoticeSlotRect(workArea, edge, QSize(200, 100), i));
            QTRY_COMPARE(notices[i]->phase(), SlideNotice::Phase::Shown);
            QCOMPARE(notices[i]->geometry(), notices[i]->slotRect());
        }
        // Each further notice lies 2 pixels beyond the one before it.
        for (int i = 1; i < count; ++i) {
            const QRect nearer = notices[i - 1]->geometry();
            const QRect further = notices[i]->geometry();
            // For a bottom panel, further notices lie above nearer ones. QRect::bottom() is top +
            // height − 1, hence the − 1 in the gap.
            if (edge == PanelEdge::Bottom)
                QCOMPARE(nearer.top() - further.bottom() - 1, 2);
            else
                QCOMPARE(further.top() - nearer.bottom() - 1, 2);
        }
    }

    void freedPlaceIsReused()
    {
        SlideNoticeManager& manager = SlideNoticeManager::instance();
        manager.setSettings(FastSettings({}, 10s));
        SlideNotice* first = manager.show(QStringLiteral("一"));
        SlideNotice* second = manager.show(QStringLiteral("二"));
        QCOMPARE(second->slot(), 1);
        // Deleting the notice in slot 0 frees that slot. The next notice takes the lowest free
        // slot rather than slot 2.
        delete first;
        SlideNotice* third = manager.show(QStringLiteral("三"));
        QCOMPARE(third->slot(), 0);
        QCOMPARE(int(manager.notices().size()), 2);
    }

    void showSlideNoticeSplitsCrLf()
    {
        SlideNoticeManager::instance().setSettings(FastSettings({}, 10s));
        // The CRLF in the text must come out as a single newline.
        ShowSlideNotice("当前桌面已设为墙纸，\r\n程序退出后则会显示！");
        const auto notices = SlideNoticeManager::instance().notices();
        QCOMPARE(int(notices.size()), 1);
        QCOMPARE(notices.front()->text(), QStringLiteral("当前桌面已设为墙纸，\n程序退出后则会显示！"));
    }

    void showSlideNoticeFromWorkerThread()
    {
        SlideNoticeManager::instance().setSettings(FastSettings({}, 10s));
        // The worker is joined before checking, yet the notice appears only after the event loop
        // has run, so the count is polled with QTRY.
        std::thread worker([] { ShowSlideNotice("来自后台"); });
        worker.join();
        QTRY_COMPARE(int(SlideNoticeManager::instance().notices().size()), 1);
        QCOMPARE(SlideNoticeManager::instance().notices().front()->text(), QStringLiteral("来自后台"));
    }

private:
    // Notices made directly, not through the manager, are kept as QPointers. cleanup() can then
    // delete the ones still alive and skip those that already deleted themselves.
    SlideNotice* make(const QString& text, const SlideNoticeSettings& settings)
    {
        auto* notice = new SlideNotice(text, settings);
        made_.append(notice);
        return notice;
    }

    QList<QPointer<SlideNotice>> made_;
};

PALVINA_QTEST(SlideNoticeTest);

#include "SlideNoticeTest.moc"
