// The bar's menu: its items in order and the commands they run.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "net/NetConfig.h"
#include "platform/saverhosts/ScreenSaverHost.h"
#include "player/PlayerBar.h"
#include "player/rules/PlaySequencer.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/PictureButton.h"
#include "widgets/SideBarMenu.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

// Registers SaverInstallResult with Qt's meta type system, which QTest::addColumn needs before the
// enum can be used as a data column.
Q_DECLARE_METATYPE(palvina::SaverInstallResult)

namespace palvina::test {

namespace {

// Reads the whole file byte for byte. A missing file gives an empty string, because the failed
// stream yields an empty range.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Overwrites the file. The temporary stream is closed at the end of the statement, so the bytes
// are on disk before the next read.
void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// "name caption" of each item; separators, which have no name, as " -".
QStringList Items(const QMenu* menu)
{
    // Lists the menu's entries in order. Separators and the submenu entry have no object name, so
    // they start with a space.
    QStringList items;
    for (const QAction* action : menu->actions()) {
        items << action->objectName() + " " + (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

} // namespace

// init() and cleanup() wrap every test, so each one starts from a new folder, recorder and
// initialised bar.
class BarMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The settings are written before the bar is built so that it reads them. The calls made by
    // initialize() are then cleared, leaving each test with only the calls it triggers itself.
    void init()
    {
        folder_ = std::make_unique<PlayerTestFolder>();
        PlayerTestFolder::set("IsWall", "1");
        PlayerTestFolder::set("PlayTime", "15000");
        recorder_ = std::make_unique<PlayerRecorder>();
        window_ = std::make_unique<PlayerBar>(recorder_->environment());
        window_->initialize();
        recorder_->calls.clear();
    }

    // Destroys the bar before the recorder whose environment it uses, and the folder last.
    void cleanup()
    {
        window_.reset();
        recorder_.reset();
        folder_.reset();
    }

    void itemsInOrder()
    {
        const QStringList expected{"toggleIconsAction （隐藏/显示）桌面图标",
                                   " -",
                                   "chooseChannelAction 选择播放内容",
                                   " -",
                                   "screenSaverAction 设置播放内容为屏保",
                                   "keepWallpaperAction 设置当前桌面图片为墙纸",
                                   "savePictureAction 桌面图片另存为...",
                                   " -",
                                   " 播放频率",
                                   " -",
                                   "runAtLoginAction 开机自动运行",
                                   " -",
                                   "aboutAction 关于软件",
                                   "visitSiteAction 访问网站",
                                   "suggestionAction 提建议",
                                   " -",
                                   "exitAction 退出"};
        // The " 播放频率" line is the submenu's own entry, so the submenu sits in the menu between two
        // separators.
        QCOMPARE(Items(window_->barMenu), expected);
        QCOMPARE(window_->intervalMenu->title(), QStringLiteral("播放频率"));
        QCOMPARE(Items(window_->intervalMenu),
                 (QStringList{"interval10sAction 10秒", "interval15sAction 15秒", "interval30sAction 30秒",
                              "interval1minAction 1分钟", "customIntervalAction 自定义"}));
        QVERIFY(window_->runAtLoginAction->isCheckable());
        QVERIFY(window_->barMenu->hasSideBar());
    }

    void intervalItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("playTime");
        QTest::newRow("10 s") << "interval10sAction" << "10000";
        QTest::newRow("15 s") << "interval15sAction" << "15000";
        QTest::newRow("30 s") << "interval30sAction" << "30000";
        QTest::newRow("1 min") << "interval1minAction" << "60000";
    }

    void intervalItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, playTime);
        // PlayTime is set to a value no item uses, so a match proves the item wrote it.
        PlayerTestFolder::set("PlayTime", "1");
        auto* action = window_->findChild<QAction*>(item);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(PlayerTestFolder::get("PlayTime"), playTime.toStdString());
    }

    void customInterval_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("playTime");
        QTest::newRow("entered") << "25000" << "25000";
        QTest::newRow("cancelled") << "" << "15000";
    }

    // An empty answer stands for a cancelled question. PlayTime then keeps the 15000 written in
    // init(), and the question is still asked exactly once.
    void customInterval()
    {
        QFETCH(QString, answer);
        QFETCH(QString, playTime);
        recorder_->customPlayTime = answer;
        window_->customIntervalAction->trigger();
        QCOMPARE(recorder_->calls, std::vector<std::string>{"ask-play-time"});
        QCOMPARE(PlayerTestFolder::get("PlayTime"), playTime.toStdString());
    }

    // Each trigger flips the check state, writes IsRun as "1" or "0", and makes one autostart
    // call. Three triggers therefore give on, off, on.
    void runAtLogin()
    {
        window_->runAtLoginAction->trigger();
        QVERIFY(window_->runAtLoginAction->isChecked());
        QCOMPARE(PlayerTestFolder::get("IsRun"), std::string("1"));
        window_->runAtLoginAction->trigger();
        QVERIFY(!window_->runAtLoginAction->isChecked());
        QCOMPARE(PlayerTestFolder::get("IsRun"), std::string("0"));
        window_->runAtLoginAction->trigger();
        const std::vector<std::string> expected{"autostart:on", "autostart:off", "autostart:on"};
        QCOMPARE(recorder_->calls, expected);
    }

    // The action and the button toggle the same state. Only hiding the icons shows a slide notice,
    // so after both toggles there is still one notice.
    void desktopIcons()
    {
        window_->toggleIconsAction->trigger();
        QVERIFY(window_->iconsHidden);
        QCOMPARE(recorder_->slideNotices,
                 std::vector<std::string>{"桌面图标已“隐藏”，\r\n再次点击此按钮则会显示图标。"});
        window_->toggleIconsButton->click();
        QVERIFY(!window_->iconsHidden);
        QCOMPARE(recorder_->slideNotices.size(), std::size_t(1));
        QCOMPARE(recorder_->calls, (std::vector<std::string>{"icons:hide", "icons:show"}));
    }

    // Nothing happens until the composed picture exists. After that, keeping it copies the file to
    // the same path with ".bmp" added, replacing an older copy, and stores that path as Wallpaper.
    void keepAsWallpaper()
    {
        const std::string composed = folder_->file("Images/Palvina.bmp");
        // Before any picture was composed: nothing happens.
        window_->keepWallpaperAction->trigger();
        QVERIFY(PlayerTestFolder::get("Wallpaper").empty());
        QVERIFY(recorder_->slideNotices.empty());

        WriteFile(composed, "BM composed");
        WriteFile(composed + ".bmp", "BM older copy");
        window_->keepWallpaperAction->trigger();
        QCOMPARE(ReadFile(composed + ".bmp"), std::string("BM composed"));
        QCOMPARE(PlayerTestFolder::get("Wallpaper"), composed + ".bmp");
        QCOMPARE(recorder_->slideNotices, std::vector<std::string>{"当前桌面已设为墙纸，\r\n程序退出后则会显示！"});
        // The restore at close applies the kept copy.
        window_->close();
        // Closing the bar applies the kept copy as the wallpaper.
        QVERIFY(recorder_->called("wallpaper:" + composed + ".bmp||"));
    }

    // Each row gives the recorder's answers and the calls expected for them.
    void savePicture_data()
    {
        QTest::addColumn<bool>("picture");     // a picture has been shown
        QTest::addColumn<bool>("chosen");      // a folder is chosen
        QTest::addColumn<bool>("openFolder");  // the answer to the question
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("saved, folder opened") << true << true << true
                                              << QStringList{"browse", "ask-open-folder", "reveal"};
        QTest::newRow("saved") << true << true << false << QStringList{"browse", "ask-open-folder"};
        QTest::newRow("cancelled") << true << false << false << QStringList{"browse"};
        // Without a shown picture the folder dialog is still opened, but nothing is copied and no
        // question follows.
        QTest::newRow("no picture yet") << false << true << true << QStringList{"browse"};
    }

    // The target file is written with "older" first, so the final read shows whether it was
    // overwritten.
    void savePicture()
    {
        QFETCH(bool, picture);
        QFETCH(bool, chosen);
        QFETCH(bool, openFolder);
        QFETCH(QStringList, calls);
        QTemporaryDir target;
        const std::string saved = target.path().toStdString() + "/F3.jpg";
        WriteFile(saved, "older");
        if (picture) {
            const std::string source = folder_->file("Images/Illustrated/1/F3.jpg");
            QDir().mkpath(QString::fromStdString(folder_->file("Images/Illustrated/1")));
            WriteFile(source, "picture F3");
            // Setting the sequencer's current picture path is what counts as a shown picture here.
            window_->sequencer().CurrentPicturePath = source;
        }
        recorder_->folderChosen = chosen;
        recorder_->chosenFolder = target.path();
        recorder_->openFolder = openFolder;

        window_->savePictureAction->trigger();

        std::vector<std::string> expected;
        for (const QString& call : calls) {
            // The reveal call carries the path of the saved copy.
            expected.push_back(call == "reveal" ? "reveal:" + saved : call.toStdString());
        }
        QCOMPARE(recorder_->calls, expected);
        // Only a shown picture together with a chosen folder replaces the target's content.
        QCOMPARE(ReadFile(saved), std::string(picture && chosen ? "picture F3" : "older"));
        QVERIFY(recorder_->errors.empty());
    }

    void screenSaver_data()
    {
        QTest::addColumn<SaverInstallResult>("result");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("installed") << SaverInstallResult::Xscreensaver << 0 << "";
        QTest::newRow("no slot") << SaverInstallResult::NoSlot << 3 << QString::fromUtf8(kNoSaverSlotNotice);
        QTest::newRow("failed") << SaverInstallResult::Failed << 2 << QString::fromUtf8(kSaverInstallFailedNotice);
    }

    // The saver installer is called with the saver program path whatever its result. An installed
    // result gives no notice; the other results give one notice with a kind and a text.
    void screenSaver()
    {
        QFETCH(SaverInstallResult, result);
        QFETCH(int, kind);
        QFETCH(QString, text);
        recorder_->saverResult = result;
        window_->screenSaverAction->trigger();
        QCOMPARE(recorder_->calls, std::vector<std::string>{"saver:" + SaverProgramPath()});
        if (kind == 0) {
            QVERIFY(recorder_->notices.empty());
        } else {
            QCOMPARE(recorder_->notices, (std::vector<std::pair<int, std::string>>{{kind, text.toStdString()}}));
        }
    }

    // The calls are recorded in the order the items were triggered.
    void pagesAndAbout()
    {
        window_->visitSiteAction->trigger();
        window_->suggestionAction->trigger();
        window_->aboutAction->trigger();
        const std::vector<std::string> expected{"open:" + SiteUrl(), "open:" + ForumUrl(), "about"};
        QCOMPARE(recorder_->calls, expected);
    }

    // The bar is shown first so that the check proves the exit item hides it, and closed is
    // emitted exactly once.
    void exitItemCloses()
    {
        window_->show();
        QSignalSpy closed(window_.get(), &PlayerBar::closed);
        window_->exitAction->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window_->isVisible());
    }

private:
    // Members are destroyed in reverse order of declaration, so the bar goes before the recorder
    // and the folder even without cleanup().
    std::unique_ptr<PlayerTestFolder> folder_;
    std::unique_ptr<PlayerRecorder> recorder_;
    std::unique_ptr<PlayerBar> window_;
};

PALVINA_QTEST(BarMenuTest);

} // namespace palvina::test

#include "BarMenuTest.moc"
