/*
 * Checks that UiPlayerLink carries calls from worker threads to the Qt interface thread. A channel
 * download thread reports progress through the link, and the tests check that the reports arrive
 * in order on the interface thread while its event loop keeps running. They also check that
 * setClosing frees a thread that is blocked on a report and drops that report, and that notices
 * from workers are shown on the interface thread in a box that is not modal, with the worker
 * waiting until the box is closed.
 */
#include "player/UiPlayerLink.h"

#include "net/ProgramFolderFixture.h"
#include "net/ChannelDownloadThread.h"
#include "shell/Notice.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace palvina {
namespace {

using namespace std::chrono_literals;

// One progress report as the link's callback received it; onUiThread records whether the callback
// ran on the application's main thread.
struct Report {
    int key;
    int done;
    int total;
    bool onUiThread;
};

// Runs the event loop until the condition holds or the time is up.
bool SpinUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // Runs events for up to 20 ms at a time, so calls posted by workers execute here between
        // checks of the condition.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Waits without running the event loop: nothing posted to the interface thread can run.
bool WaitWithoutEvents(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // Only sleeps, so calls queued for the interface thread stay queued.
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class UiPlayerLinkTest : public test::ProgramFolderFixture {
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // The fake site serves channel 4's play list of three pictures, each with the body
        // "picture".
        site_.serve("/PalvinaDown/Images/Illustrated/4/config.dll",
                    test::IniBody({"[PlayList]", "Count=3", "F0_Img=a.jpg", "F1_Img=b.jpg", "F2_Img=c.jpg"}));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            site_.serve(std::string("/PalvinaDown/Images/Illustrated/4/") + name, "picture");
        }
        // The callback records each report along with the thread it ran on; the tests read
        // reports_ only from this thread.
        link_ = std::make_shared<UiPlayerLink>([this](int key, const DownloadProgress& progress) {
            reports_.push_back({key, progress.Done, progress.Total,
                                QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
        // Makes class 0, channel 4, the current channel; the reports below carry key 4.
        link_->setCurrentChannel(0, 4);
    }

    std::vector<Report> reports_;
    std::shared_ptr<UiPlayerLink> link_;
};

TEST_F(UiPlayerLinkTest, ReportsReachTheInterfaceThreadInOrderWhileItKeepsRunning)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // A 1 ms timer whose ticks show that the loop kept running while the download went on.
    timer.start(1);

    ChannelDownloadThread::Start(0, 4, link_, "");
    // A use count of 1 means the thread has released its copy of the link.
    ASSERT_TRUE(SpinUntil([&] { return reports_.size() == 3 && link_.use_count() == 1; }));

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reports_[i].key, 4);
        // Done counts go 1, 2, 3 in order, each out of a total of 3.
        EXPECT_EQ(reports_[i].done, i + 1);
        EXPECT_EQ(reports_[i].total, 3);
        EXPECT_TRUE(reports_[i].onUiThread);
    }
    EXPECT_GT(ticks, 0) << "the interface thread was blocked while the thread downloaded";
    EXPECT_TRUE(test::Exists(appPath("Images/Illustrated/4/a.jpg")));
}

TEST_F(UiPlayerLinkTest, ClosingReleasesAWaitingThreadAndDropsItsReport)
{
    ChannelDownloadThread::Start(0, 4, link_, "");
    // The first report waits for the interface thread, which does not run its loop here.
    ASSERT_TRUE(WaitWithoutEvents([&] { return site_.count("/PalvinaDown/Images/Illustrated/4/c.jpg") == 1; }));
    // This must free the blocked thread even though the interface thread never handles its report.
    link_->setClosing();

    ASSERT_TRUE(WaitWithoutEvents([&] { return link_.use_count() == 1; }))
        << "the thread still waits for the interface thread after the player closed";
    // Drains anything still queued; reports_ staying empty shows that the released report was
    // dropped.
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports_.empty());
    // The thread stopped after being released instead of fetching the next picture.
    EXPECT_EQ(site_.count("/PalvinaDown/Images/Illustrated/4/b.jpg"), 0u);
}

TEST_F(UiPlayerLinkTest, NoticeOfAWorkerIsShownOnTheInterfaceThread)
{
    std::vector<bool> shownOnUiThread;
    // Replaces the notice display and checks that kind and text pass through unchanged.
    SetNoticeHandlerForTesting([&](int kind, const std::string& text) {
        EXPECT_EQ(kind, 3);
        EXPECT_EQ(text, "新版本");
        shownOnUiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
    });
    bool returned = false;
    std::thread worker([&] {
        link_->showNotice(3, "新版本");
        returned = true;
    });
    // Runs events so that the queued notice executes on this thread; the join comes only
    // afterwards, since the worker may wait for the notice.
    EXPECT_TRUE(SpinUntil([&] { return !shownOnUiThread.empty(); }));
    worker.join();
    // Restores the default notice handler.
    SetNoticeHandlerForTesting({});

    EXPECT_TRUE(returned);
    ASSERT_EQ(shownOnUiThread.size(), 1u);
    EXPECT_TRUE(shownOnUiThread[0]);
}

// The update notice is a box of its own: the bar keeps working while the thread waits for it.
TEST_F(UiPlayerLinkTest, NoticeBoxLeavesTheInterfaceWorkingWhileTheThreadWaits)
{
    bool sawBox = false;
    bool modal = true;
    bool returnedWhileOpen = true;
    // Atomic because the worker writes it while the timer and SpinUntil read it on the interface
    // thread.
    std::atomic<bool> returned{false};
    // Looks for the box from a timer, which also runs inside a box's own modal loop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible() || sawBox) {
                continue;
            }
            sawBox = true;
            EXPECT_EQ(box->text(), QString::fromUtf8("新版本"));
            // The box counts as modal if it is modal itself or if any modal widget is active.
            modal = box->isModal() || QApplication::activeModalWidget() != nullptr;
            // Records whether the worker had already returned while the box was still open.
            returnedWhileOpen = returned;
            // Clicking Ok closes the box, which lets the worker return.
            box->button(QMessageBox::Ok)->click();
        }
    });
    watch.start(10);
    std::thread worker([&] {
        link_->showNotice(3, "新版本");
        returned = true;
    });
    EXPECT_TRUE(SpinUntil([&] { return returned.load(); }));
    worker.join();

    EXPECT_TRUE(sawBox);
    EXPECT_FALSE(modal) << "the notice blocks the other windows";
    EXPECT_FALSE(returnedWhileOpen) << "the thread went on before the box was closed";
}

} // namespace
} // namespace palvina
