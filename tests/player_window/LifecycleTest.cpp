// The player's start, the main window's creation, first show and close, in their order.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "frames/CentreOnScreen.h"
#include "frames/QuickStartWindow.h"
#include "frames/SkinnedFrame.h"
#include "player/PlayerStart.h"
#include "player/PlayerBar.h"
#include "player/rules/PlaySequencer.h"
#include "player/rules/PlayerPaths.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/MonitorArea.h"
#include "widgets/PictureButton.h"
#include "widgets/SlideNoticeManager.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace palvina::test {

namespace {

// Closes a quick-start window a test left open (it deletes itself).
void CloseHintWindow(PlayerBar& window)
{
    // quickStartWindow() gives null when no quick-start window is open, so the helper then does
    // nothing; tests that may leave the hint showing call it before their bar goes out of scope.
    if (QWidget* hint = window.quickStartWindow()) {
        hint->close();
    }
}

} // namespace

// Each slot builds its own PlayerTestFolder and PlayerRecorder and writes the settings it needs,
// so what one test writes is not read by the next; recorder.calls holds the side effects in the
// order they happened, which the checks compare as a whole list.
class LifecycleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // IsWall "0": the user's wallpaper and its two values are saved once, the user's own path as
    // it is: nothing is written beside the user's picture.
    void firstRunSavesWallpaper_data()
    {
        // A relative path is joined to the test folder through folder.file(), and the recorder
        // reports the result as the desktop's wallpaper.
        QTest::addColumn<QString>("picture");    // below the program folder; empty: no wallpaper
        QTest::addColumn<bool>("createPicture");
        QTest::addColumn<QString>("savedAs");    // expected Wallpaper, below the program folder
        // In every row the expected Wallpaper is the same relative path as the picture, so the
        // stored value is the user's path unchanged whether the file is a JPEG, a PNG or missing.
        QTest::newRow("jpeg kept as it is") << "pics/a.jpg" << true << "pics/a.jpg";
        QTest::newRow("png kept as it is") << "pics/a.png" << true << "pics/a.png";
        QTest::newRow("missing file kept") << "pics/gone.jpg" << false << "pics/gone.jpg";
        QTest::newRow("no wallpaper") << "" << false << "";
    }

    void firstRunSavesWallpaper()
    {
        QFETCH(QString, picture);
        QFETCH(bool, createPicture);
        QFETCH(QString, savedAs);
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "0");
        // An empty picture stays an empty string instead of going through folder.file(), so the
        // "no wallpaper" row hands the recorder no path at all.
        const std::string picturePath = picture.isEmpty() ? "" : folder.file(picture.toStdString());
        if (createPicture) {
            // An 8 by 8 image is enough for a real file; its format is picked from the extension
            // so that the content matches the name.
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            // QImage::save does not create folders, so without pics in place the save fails and
            // the QVERIFY below ends the test.
            QDir().mkpath(QString::fromStdString(folder.file("pics")));
            QVERIFY(image.save(QString::fromStdString(picturePath), picture.endsWith(".png") ? "PNG" : "JPG"));
        }
        PlayerRecorder recorder;
        // The recorder reports the picture with tile value "0" and style value "2"; these are the
        // values the checks expect under TileWallpaper and WallpaperStyle.
        recorder.wallpaper = {picturePath, "0", "2"};
        PlayerBar window(recorder.environment());
        window.initialize();

        const std::string expected = savedAs.isEmpty() ? "" : folder.file(savedAs.toStdString());
        QCOMPARE(PlayerTestFolder::get("Wallpaper"), expected);
        QCOMPARE(PlayerTestFolder::get("TileWallpaper"), std::string("0"));
        QCOMPARE(PlayerTestFolder::get("WallpaperStyle"), std::string("2"));
        // IsWall goes from "0" to "1" once the wallpaper is saved; laterRunKeepsSavedWallpaper
        // starts from "1" and shows that a run in that state leaves the saved value alone.
        QCOMPARE(PlayerTestFolder::get("IsWall"), std::string("1"));
        if (!picture.isEmpty()) {
            // Counting the files in pics shows that nothing was added next to the picture: one
            // file where the test made it, none where it was missing.
            QCOMPARE(QDir(QString::fromStdString(folder.file("pics"))).entryList(QDir::Files).size(),
                     createPicture ? 1 : 0);
        }
        QVERIFY(recorder.errors.empty());
        // The rest of the creation ran.
        QVERIFY(recorder.called("companion:start"));
    }

    // The desktop now reports "/other.jpg" with other values, yet with IsWall at "1" the saved
    // "/kept.bmp" must come through initialize untouched.
    void laterRunKeepsSavedWallpaper()
    {
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("Wallpaper", "/kept.bmp");
        PlayerRecorder recorder;
        recorder.wallpaper = {"/other.jpg", "1", "0"};
        PlayerBar window(recorder.environment());
        window.initialize();
        QCOMPARE(PlayerTestFolder::get("Wallpaper"), std::string("/kept.bmp"));
    }

    void creationSteps_data()
    {
        // The IsRun setting exactly as written; the "no setting" row writes an empty string.
        QTest::addColumn<QString>("isRun");
        QTest::addColumn<bool>("entryThere");  // a start-up entry the session has already
        QTest::addColumn<bool>("autoStart");   // the entry is written again
        QTest::addColumn<bool>("ticked");
        // The entry is written only when IsRun is "1"; the menu tick is on when IsRun asks for it
        // or the entry is already there, as the last two rows show.
        QTest::newRow("start with the session") << "1" << false << true << true;
        QTest::newRow("not at start") << "0" << false << false << false;
        QTest::newRow("no setting") << "" << false << false << false;
        // An entry an administrator put in place: the tick shows it, nothing is written.
        QTest::newRow("entry not asked for") << "0" << true << false << true;
        QTest::newRow("asked for and there") << "1" << true << true << true;
    }

    // Version, start-up entry, update thread and the resumed channel, in this order.
    void creationSteps()
    {
        QFETCH(QString, isRun);
        QFETCH(bool, entryThere);
        QFETCH(bool, autoStart);
        QFETCH(bool, ticked);
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("IsRun", isRun.toStdString());
        // Channel 7 with two pictures is the channel the creation resumes, which is why the
        // download call below names item 7 of class 0.
        folder.makePictorialChannel(7, 2, "电影");
        PlayerRecorder recorder;
        PlayerEnvironment environment = recorder.environment();
        // entryThere is copied into the lambda, so the check stays valid after the environment is
        // moved into the bar on the next line.
        environment.isAutoStartOn = [entryThere] { return entryThere; };
        PlayerBar window(std::move(environment));
        window.initialize();

        // The snapshot of the composed wallpaper comes first and the companion starts next;
        // autostart:on, when present, has to fall between the companion start and the update, so
        // both order and presence are checked.
        std::vector<std::string> expected{"snapshot:take:" + folder.file("Images/Palvina.bmp"), "companion:start"};
        if (autoStart) {
            expected.push_back("autostart:on");
        }
        expected.push_back("update:" + folder.file("Images/Class/config.dll"));
        // Class 0, item 7, then an empty third field: a pictorial channel passes no share address,
        // whereas acceptedChoiceSwitches puts one there.
        expected.push_back("download:0,7,");
        expected.push_back("companion:refresh");
        QCOMPARE(recorder.calls, expected);
        QCOMPARE(window.runAtLoginAction->isChecked(), ticked);
        QCOMPARE(ReadAppSetting("Update", "Ver"), std::string("1.0.0.56"));
        QCOMPARE(window.cataloguePath, folder.file("Images/Class/config.dll"));
        QCOMPARE(window.albumIndexPath, folder.file("Images/MyPhoto/config.dll"));
        // PlayIndex -1 means no picture has been played yet after the resume; the first playing
        // tick or first-picture report starts from there.
        QCOMPARE(window.sequencer().PlayIndex, -1);
        QVERIFY(recorder.errors.empty());
    }

    // A failing step is reported and ends the creation; without the companion module the
    // window closes itself as soon as it is shown.
    void failingStepSkipsTheRest()
    {
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "0");
        PlayerRecorder recorder;
        // With the wallpaper read failing, creation stops right after the snapshot, and the error
        // text is what recorder.errors has to hold.
        recorder.wallpaperReadFails = true;
        PlayerBar window(recorder.environment());
        QSignalSpy closed(&window, &PlayerBar::closed);
        window.initialize();
        QCOMPARE(recorder.errors, std::vector<std::string>{"wallpaper unreadable"});
        QCOMPARE(recorder.calls, std::vector<std::string>{"snapshot:take:" + folder.file("Images/Palvina.bmp")});
        // IsWall stays "0" because the wallpaper was never saved.
        QCOMPARE(PlayerTestFolder::get("IsWall"), std::string("0"));

        window.show();
        // wait() runs the event loop for up to two seconds until closed is emitted, so a close
        // that happens later from the loop is still caught.
        QVERIFY(closed.wait(2000));
        QVERIFY(!window.isVisible());
    }

    void companionMissingClosesAtFirstShow()
    {
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("Wallpaper", "/home/u/own.jpg.bmp");
        PlayerRecorder recorder;
        // The recorder reports that the companion module did not load, while the creation steps
        // still run.
        recorder.companionLoads = false;
        PlayerBar window(recorder.environment());
        QSignalSpy closed(&window, &PlayerBar::closed);
        window.initialize();
        window.show();
        // Still visible just after show(): the close comes later from the event loop, not from
        // inside show().
        QVERIFY(window.isVisible());
        QVERIFY(closed.wait(2000));
        QVERIFY(!window.isVisible());
        // The close still restores the wallpaper.
        QVERIFY(recorder.called("snapshot:restore"));
        // Calls have the form "wallpaper:path|tile|style"; only Wallpaper was set here, so tile
        // and style are empty and the call ends in "||".
        QVERIFY(recorder.called("wallpaper:/home/u/own.jpg.bmp||"));
    }

    void firstShow_data()
    {
        QTest::addColumn<QString>("isShow");
        QTest::addColumn<QString>("isHint");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("hint");
        // IsShow "0" starts the bar collapsed; IsHint "1" opens the quick-start window; empty
        // settings act like "expanded, no hint".
        QTest::newRow("expanded, no hint") << "1" << "0" << false << false;
        QTest::newRow("collapsed") << "0" << "0" << true << false;
        QTest::newRow("hint") << "1" << "1" << false << true;
        QTest::newRow("no settings") << "" << "" << false << false;
    }

    void firstShow()
    {
        QFETCH(QString, isShow);
        QFETCH(QString, isHint);
        QFETCH(bool, collapsed);
        QFETCH(bool, hint);
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("IsShow", isShow.toStdString());
        PlayerTestFolder::set("IsHint", isHint.toStdString());
        PlayerRecorder recorder;
        PlayerBar window(recorder.environment());
        window.initialize();
        window.show();

        // The play timer starts at the first show in every row, with the play button swapped for
        // the stop button.
        QVERIFY(window.playTimer->isActive());
        QVERIFY(window.playButton->isHidden());
        QVERIFY(!window.stopButton->isHidden());
        QCOMPARE(window.collapsed, collapsed);
        // The slide timer runs only for a collapsed bar, and only then is the lock button shown in
        // place of the collapse button.
        QCOMPARE(window.slideTimer->isActive(), collapsed);
        QCOMPARE(window.lockButton->isHidden(), !collapsed);
        QCOMPARE(window.collapseButton->isHidden(), collapsed);
        if (collapsed) {
            QCOMPARE(PlayerTestFolder::get("IsShow"), std::string("0"));
        }
        // qobject_cast gives null both when no hint is open and when the window is of another
        // type, and either way that counts as no hint.
        auto* hintWindow = qobject_cast<QuickStartWindow*>(window.quickStartWindow());
        QCOMPARE(hintWindow != nullptr, hint);
        if (hintWindow) {
            QVERIFY(hintWindow->isVisible());
            // The hint is not modal, so the bar stays usable while it is open.
            QVERIFY(!hintWindow->isModal());
        }
        // A second show is no first show.
        window.hide();
        CloseHintWindow(window);
        window.show();
        QTRY_VERIFY(!window.quickStartWindow());
        QVERIFY(recorder.errors.empty());
    }

    // Icons the player hid given back, the desktop's own state put back (or, where none was
    // saved, the saved wallpaper applied; where the user kept the picture, that one), window
    // hidden, closing flag set, module closed. The icons are never simply switched on.
    void closeOrder_data()
    {
        QTest::addColumn<bool>("snapshotRestores");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("expected");
        // The saved Wallpaper, TileWallpaper "0" and WallpaperStyle "10" joined by '|' in the form
        // the recorder records.
        const QString saved = "wallpaper:/home/u/kept.bmp|0|10";
        QTest::newRow("desktop state restored")
            << true << false << QStringList{"icons:give-back", "snapshot:restore", "companion:close"};
        // When the snapshot cannot restore, it is still called, and the saved wallpaper is applied
        // after it.
        QTest::newRow("no desktop state")
            << false << false << QStringList{"icons:give-back", "snapshot:restore", saved, "companion:close"};
        // With a kept picture the snapshot is discarded rather than restored, and the kept file is
        // applied in its place.
        QTest::newRow("picture kept") << true << true
                                      << QStringList{"icons:give-back", "KEPT", "snapshot:discard", "companion:close"};
    }

    void closeOrder()
    {
        QFETCH(bool, snapshotRestores);
        QFETCH(bool, kept);
        QFETCH(QStringList, expected);
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("Wallpaper", "/home/u/kept.bmp");
        PlayerTestFolder::set("TileWallpaper", "0");
        PlayerTestFolder::set("WallpaperStyle", "10");
        PlayerRecorder recorder;
        recorder.snapshotRestores = snapshotRestores;
        PlayerBar window(recorder.environment());
        // It starts as true, so a hook that never runs fails the check below just as a window
        // still shown would.
        bool visibleAtModuleClose = true;
        bool closingAtModuleClose = false;
        // The hook runs at companion close and records the window's visibility and closing flag at
        // that moment, which checks that both change before the module closes.
        recorder.onCompanionClose = [&] {
            visibleAtModuleClose = window.isVisible();
            closingAtModuleClose = window.closing();
        };
        window.initialize();
        window.show();
        std::string keptPath;
        if (kept) {
            QDir().mkpath(QString::fromStdString(folder.file("Images")));
            // An Images folder and a file at the composed wallpaper path with a "BM" header give
            // the keep action a picture to work on; the kept path is that path with ".bmp" added.
            QFile picture(QString::fromStdString(ComposedWallpaperPath()));
            QVERIFY(picture.open(QIODevice::WriteOnly));
            picture.write("BM");
            picture.close();
            window.keepWallpaperAction->trigger();
            keptPath = ComposedWallpaperPath() + ".bmp";
            QCOMPARE(PlayerTestFolder::get("Wallpaper"), keptPath);
        }
        // Clearing the calls here leaves only the close's own calls for the comparison.
        recorder.calls.clear();
        QSignalSpy closed(&window, &PlayerBar::closed);

        window.exitButton->click();

        std::vector<std::string> expectedCalls;
        for (const QString& call : expected) {
            // The "KEPT" entry becomes "wallpaper:" + keptPath + "|0|10", which can only be built
            // after the picture was kept.
            expectedCalls.push_back(call == "KEPT" ? "wallpaper:" + keptPath + "|0|10" : call.toStdString());
        }
        QCOMPARE(recorder.calls, expectedCalls);
        QVERIFY(!visibleAtModuleClose);
        QVERIFY(closingAtModuleClose);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window.playTimer->isActive());
        // Keeping the picture shows exactly one slide notice; the other rows show none.
        QCOMPARE(recorder.slideNotices.size(), std::size_t(kept ? 1 : 0));
    }

    // A quit from elsewhere (the chooser quits when the session ends) runs the close steps too.
    void quitFromElsewhereRunsTheCloseSteps()
    {
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("IsHint", "0");
        PlayerTestFolder::set("Wallpaper", "/home/u/own.png");
        PlayerRecorder recorder;
        // The zero-delay shot fires once RunPlayer's event loop is running, so the player starts
        // fully and then quits as it would at the end of a session.
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        // RunPlayer returns 0 after the quit.
        QCOMPARE(RunPlayer(*qobject_cast<QApplication*>(QCoreApplication::instance()), recorder.environment()), 0);
        QVERIFY(recorder.called("wallpaper:/home/u/own.png||"));
        QVERIFY(recorder.called("companion:close"));
    }

    void secondStartCreatesNothing()
    {
        PlayerTestFolder folder;
        PlayerRecorder recorder;
        // With the single-instance guard failing, the start stops at "guard", and no other call is
        // recorded.
        recorder.singleInstance = false;
        // The count of top-level widgets from before the start proves that the second start
        // created no window, hidden ones included.
        const int windowsBefore = QApplication::topLevelWidgets().size();
        PlayerWindows windows = StartPlayer(recorder.environment());
        QVERIFY(!windows.main);
        QVERIFY(!windows.skinnedFrame);
        QCOMPARE(recorder.calls, std::vector<std::string>{"guard"});
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    }

    void startShowsTheBar()
    {
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerRecorder recorder;
        PlayerWindows windows = StartPlayer(recorder.environment());
        QVERIFY(windows.main);
        QVERIFY(windows.main->isVisible());
        QVERIFY(windows.skinnedFrame);
        // The skinned frame is created but stays hidden, while the bar is shown.
        QVERIFY(!windows.skinnedFrame->isVisible());
        // Guard, snapshot of the composed wallpaper, then companion start, in this order at the
        // front of the calls.
        QCOMPARE(recorder.calls.front(), std::string("guard"));
        QCOMPARE(recorder.calls.at(1), "snapshot:take:" + ComposedWallpaperPath());
        QCOMPARE(recorder.calls.at(2), std::string("companion:start"));
        QVERIFY(windows.main->playTimer->isActive());
        CloseHintWindow(*windows.main);
    }

    // With the primary monitor right of another one, the quick-start window is centred on the
    // bar's monitor and notices come out in its corner.
    void startPutsDialogsAndNoticesOnTheBarsMonitor()
    {
        PlayerTestFolder folder;
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("IsHint", "1");
        PlayerRecorder recorder;
        // The primary starts at x 1280, right of the 1280-wide monitor at the origin, so a dialog
        // centred on Qt's screen would land elsewhere.
        const QRect primary(1280, 0, 1920, 1080);
        PlayerEnvironment environment = recorder.environment();
        environment.readMonitors = [primary] {
            return MonitorList{{"HDMI-1", 0, 0, 1280, 1024, false},
                               {"DP-1", primary.x(), primary.y(), primary.width(), primary.height(), true}};
        };
        PlayerWindows windows = StartPlayer(environment);
        QVERIFY(windows.main);
        QWidget* hint = windows.main->quickStartWindow();
        QVERIFY(hint);
        QVERIFY(primary.contains(hint->frameGeometry()));
        // The hint's frame is centred on the work area of the primary, not on the whole monitor.
        QCOMPARE(hint->frameGeometry().center(), MonitorWorkArea(primary).center());
        SlideNotice* notice = SlideNoticeManager::instance().show(QStringLiteral("提示"));
        QVERIFY(primary.contains(notice->slotRect()));
        delete notice;
        CloseHintWindow(*windows.main);
        // Dropping the windows and resetting the notice settings and the dialog monitor keeps this
        // test's monitor layout out of later tests.
        windows = {};
        SlideNoticeManager::instance().setSettings(SlideNoticeSettings{});
        SetDialogMonitor({});
    }
};

// PALVINA_QTEST registers the class with the test runner.
PALVINA_QTEST(LifecycleTest);

} // namespace palvina::test

#include "LifecycleTest.moc"
