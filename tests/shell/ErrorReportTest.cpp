/*
 * Tests error reporting. RunReportingErrors runs a callable, reports whatever it throws and
 * returns whether it ran cleanly, and ReportError shows the text in a critical box captioned with
 * the application's display name. SetErrorReportHandlerForTesting swaps the box for a callback,
 * and ReportHandlerGuard clears it when a test ends, even after a failed assertion. Tests without
 * a handler see the real box through MessageBoxWatcher.
 */
#include "shell/ErrorReport.h"

#include "MessageBoxWatcher.h"
#include "files/Errors.h"
#include "fixtures/DesktopTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace palvina {
namespace {

struct ReportHandlerGuard {
    ~ReportHandlerGuard() { SetErrorReportHandlerForTesting(nullptr); }
};

struct HandlerCase {
    const char* name;
    std::function<void()> handler;
    std::optional<std::string> report;  // nullopt: nothing reported
};

class ReportingErrors : public testing::TestWithParam<HandlerCase> {};

TEST_P(ReportingErrors, ReportsWhatTheHandlerThrowsAndGoesOn)
{
    ReportHandlerGuard guard;
    std::optional<std::string> reported;
    SetErrorReportHandlerForTesting([&](const std::string& text) { reported = text; });
    // ok is false exactly when the handler threw, and the report then carries the exception's
    // text.
    const bool ok = RunReportingErrors(GetParam().handler);
    EXPECT_EQ(ok, !GetParam().report.has_value());
    EXPECT_EQ(reported, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    ErrorReport, ReportingErrors,
    testing::Values(
        HandlerCase{"NoError", [] {}, std::nullopt},
        HandlerCase{"WriteError", [] { throw FileWriteError("/tmp/频道/config.ini"); },
                    "Unable to write to /tmp/频道/config.ini"},
        HandlerCase{"ConvertError", [] { throw ConvertError("'abc' is not a valid integer value"); },
                    "'abc' is not a valid integer value"},
        HandlerCase{"NotAStdException", [] { throw 42; }, std::string(kUnknownErrorText)}),
    [](const testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

TEST(ErrorReport, ShowsTheTextInACriticalBoxCaptionedWithTheApplicationName)
{
    test::MessageBoxWatcher watcher;
    EXPECT_FALSE(RunReportingErrors([] { throw std::runtime_error("图片无法打开"); }));
    ASSERT_EQ(watcher.count(), 1);
    EXPECT_EQ(watcher.last().title, QString::fromUtf8("Kestova桌面"));
    EXPECT_EQ(watcher.last().text, QString::fromUtf8("图片无法打开"));
    EXPECT_EQ(watcher.last().icon, QMessageBox::Critical);
}

// The visible message boxes showing `text`.
int BoxesShowing(const QString& text)
{
    int boxes = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        boxes += box && box->isVisible() && box->text() == text ? 1 : 0;
    }
    return boxes;
}

// A fault met again while its box is open (a timer's tick) does not stack a second box; another
// fault still gets its own.
TEST(ErrorReport, TheSameTextIsNotStackedWhileItsBoxIsOpen)
{
    const QString same = QString::fromUtf8("'' is not a valid integer value");
    // -1 means not yet counted: the closer waits for that to change, and a count that never ran
    // fails both checks.
    int sameBoxes = -1;
    int otherBoxes = -1;
    // The ReportError below blocks in its box's loop, so this timer fires inside it and queues the
    // further reports there.
    QTimer::singleShot(50, [&] {
        // Each report runs in the box's own loop; a shown box returns only once closed.
        QTimer::singleShot(0, [] { ReportError(std::runtime_error("'' is not a valid integer value")); });
        QTimer::singleShot(0, [] { ReportError(std::runtime_error("另一个错误")); });
        QTimer::singleShot(300, [&] {
            sameBoxes = BoxesShowing(same);
            otherBoxes = BoxesShowing(QString::fromUtf8("另一个错误"));
        });
    });
    // Once counted, every box is closed, innermost first.
    QTimer closer;
    // Every 20 ms this clicks Ok on the active modal box, which belongs to the innermost loop, so
    // the nested ReportError calls return one after another until the outermost does.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (sameBoxes < 0) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);

    ReportError(std::runtime_error("'' is not a valid integer value"));

    // One box for the repeated text means its second report returned without showing another.
    EXPECT_EQ(sameBoxes, 1);
    EXPECT_EQ(otherBoxes, 1);
}

TEST(ErrorReport, FromAWorkerIsShownOnTheUiThread)
{
    ReportHandlerGuard guard;
    QThread* const uiThread = QThread::currentThread();
    std::atomic<bool> onUiThread{false};
    std::string reported;
    SetErrorReportHandlerForTesting([&](const std::string& text) {
        onUiThread = QThread::currentThread() == uiThread;
        reported = text;
    });
    std::atomic<bool> done{false};
    std::thread worker([&] {
        ReportError(std::runtime_error("from a worker"));
        done = true;
    });
    // The worker's report reaches the handler only through the UI thread's events, which
    // SpinEventsUntil serves until the worker is done.
    ASSERT_TRUE(test::SpinEventsUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(reported, "from a worker");
}

} // namespace
} // namespace palvina
