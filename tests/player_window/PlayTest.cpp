// Playing on the bar: the play timer, the buttons, the download progress, the channel switch
// and the counter reports.

#include "PlayerRecorder.h"
#include "PlayerTestFolder.h"

#include "net/NetConfig.h"
#include "player/PlayerBar.h"
#include "player/UiPlayerLink.h"
#include "player/rules/PlaySequencer.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/PictureButton.h"
#include "widgets/ThinGauge.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace palvina::test {

namespace {

// The position label's text, for comparing with std::string values.
std::string Label(const PlayerBar& window)
{
    return window.positionLabel->text().toStdString();
}

// The call that applies the composed wallpaper.
std::string ComposedWallpaperCall(const PlayerTestFolder& folder)
{
    // The composed picture at Images/Palvina.bmp is applied with tile "1" and style "0".
    return "wallpaper:" + folder.file("Images/Palvina.bmp") + "|1|0";
}

} // namespace

// Each slot gets a fresh folder, recorder and initialized bar from init() and drops them in
// cleanup(), so channels and settings made by one test are gone for the next.
class PlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // IsWall "1" keeps the first-run wallpaper save out of the way.
    void init()
    {
        folder_ = std::make_unique<PlayerTestFolder>();
        PlayerTestFolder::set("IsWall", "1");
        recorder_ = std::make_unique<PlayerRecorder>();
        window_ = std::make_unique<PlayerBar>(recorder_->environment());
        window_->initialize();
        // Clearing the calls leaves only what the test itself causes, not the creation's snapshot,
        // companion start and download calls.
        recorder_->calls.clear();
    }

    void cleanup()
    {
        // The bar goes first, before the recorder whose environment it was built with, and the
        // folder last.
        window_.reset();
        recorder_.reset();
        folder_.reset();
    }

    // A tick plays while the icons are hidden or the pointer rests on the bare desktop; one
    // that plays takes the interval from the settings and shows the next picture.
    void timerTick_data()
    {
        QTest::addColumn<bool>("iconsHidden");
        QTest::addColumn<bool>("onDesktop");
        QTest::addColumn<bool>("plays");
        // Only the "over a window" row, icons shown and pointer off the desktop, skips playing.
        QTest::newRow("over a window") << false << false << false;
        QTest::newRow("on the desktop") << false << true << true;
        QTest::newRow("icons hidden") << true << false << true;
    }

    void timerTick()
    {
        QFETCH(bool, iconsHidden);
        QFETCH(bool, onDesktop);
        QFETCH(bool, plays);
        // Channel 3 with three pictures, F0.jpg to F2.jpg.
        folder_->makePictorialChannel(3, 3, "电影");
        // After a playing tick the interval becomes PlayTime, 5000 ms; a tick that does not play
        // leaves it at 1000.
        PlayerTestFolder::set("PlayTime", "5000");
        window_->iconsHidden = iconsHidden;
        recorder_->pointerOnDesktop = onDesktop;
        // From PlayIndex -1 the first tick shows position 1/3, which is F2.jpg; buttonsStep shows
        // 2/3 as F1.jpg and 3/3 as F0.jpg, so positions walk the files from the highest number
        // down.
        window_->sequencer().PlayIndex = -1;
        window_->playTimer->start();

        window_->onPlayTimer();

        if (plays) {
            QCOMPARE(Label(*window_), std::string("画报-电影1/3"));
            QCOMPARE(window_->playTimer->interval(), 5000);
            const std::string channel = folder_->file("Images/Illustrated/3/");
            QCOMPARE(window_->sequencer().CurrentPicturePath, channel + "F2.jpg");
            // The composed wallpaper is applied first; then the companion is given the .xml file
            // beside the picture.
            const std::vector<std::string> expected{ComposedWallpaperCall(*folder_),
                                                    "companion:file:" + channel + "F2.xml"};
            QCOMPARE(recorder_->calls, expected);
        } else {
            QCOMPARE(Label(*window_), std::string());
            QCOMPARE(window_->playTimer->interval(), 1000);
            QVERIFY(recorder_->calls.empty());
        }
        // The timer keeps running whether or not the tick played.
        QVERIFY(window_->playTimer->isActive());
        QVERIFY(recorder_->errors.empty());
    }

    void badIntervalIsReported()
    {
        folder_->makePictorialChannel(3, 3, "电影");
        PlayerTestFolder::set("PlayTime", "soon");
        recorder_->pointerOnDesktop = true;
        // A tick that comes while the report is open (its message box runs the event loop)
        // adds no second report.
        bool tickedDuringReport = false;
        // The hook calls onPlayTimer once while the report is open; the flag stops the nested tick
        // from calling itself again through the same hook.
        recorder_->onErrorReport = [&] {
            if (!tickedDuringReport) {
                tickedDuringReport = true;
                window_->onPlayTimer();
            }
        };
        window_->onPlayTimer();
        QVERIFY(tickedDuringReport);
        // The nested tick added no second report, and PlayTime "soon" is not a valid integer.
        QCOMPARE(recorder_->errors, std::vector<std::string>{"'soon' is not a valid integer value"});
        // No wallpaper is applied when the interval cannot be read.
        QVERIFY(recorder_->calls.empty());
        // Once the report is closed, the next tick reports again.
        window_->onPlayTimer();
        QCOMPARE(recorder_->errors.size(), std::size_t(2));
    }

    void buttonsStep_data()
    {
        // From 1/3 at the first next, "wrap" goes 1, 2, 3 and back to 1; "back again" goes 1, 2
        // and then back to 1.
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("picture");
        QTest::newRow("next from the start") << QStringList{"next"} << "画报-电影1/3" << "F2.jpg";
        QTest::newRow("previous from the start") << QStringList{"pre"} << "画报-电影3/3" << "F0.jpg";
        QTest::newRow("next twice") << QStringList{"next", "next"} << "画报-电影2/3" << "F1.jpg";
        QTest::newRow("wrap") << QStringList{"next", "next", "next", "next"} << "画报-电影1/3" << "F2.jpg";
        QTest::newRow("back again") << QStringList{"next", "next", "pre"} << "画报-电影1/3" << "F2.jpg";
    }

    // Previous and next step through the channel, also while playing is stopped.
    void buttonsStep()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, label);
        QFETCH(QString, picture);
        folder_->makePictorialChannel(3, 3, "电影");
        // Stopping first shows that the buttons step while the timer is off, and it keeps timer
        // ticks from adding wallpaper calls.
        window_->sequencer().PlayIndex = -1;
        window_->onStopClicked();
        for (const QString& button : buttons) {
            (button == "next" ? window_->nextButton : window_->previousButton)->click();
        }
        QCOMPARE(Label(*window_), label.toStdString());
        QCOMPARE(window_->sequencer().CurrentPicturePath,
                 folder_->file("Images/Illustrated/3/" + picture.toStdString()));
        // Each click applies the wallpaper once, so the count of calls equals the number of
        // clicks.
        QCOMPARE(recorder_->callsStartingWith("wallpaper:").size(), std::size_t(buttons.size()));
        QVERIFY(!window_->playTimer->isActive());
    }

    void stepErrorIsReported()
    {
        folder_->makePictorialChannel(3, 3, "电影");
        // ClassId "x" cannot be read as an integer, so the step reports an error.
        PlayerTestFolder::set("ClassId", "x");
        window_->nextButton->click();
        QCOMPARE(recorder_->errors, std::vector<std::string>{"'x' is not a valid integer value"});
    }

    void stopAndPlay()
    {
        // The first show starts the play timer.
        window_->show();
        QVERIFY(window_->playTimer->isActive());
        window_->stopButton->click();
        QVERIFY(!window_->playTimer->isActive());
        QVERIFY(!window_->playButton->isHidden());
        QVERIFY(window_->stopButton->isHidden());
        window_->playButton->click();
        QVERIFY(window_->playTimer->isActive());
        QVERIFY(window_->playButton->isHidden());
        QVERIFY(!window_->stopButton->isHidden());
        QVERIFY(recorder_->calls.empty());  // no picture before the next tick that plays
    }

    // The download report of the current channel (0, 3), whose three pictures have arrived.
    void progress_data()
    {
        // The current channel is class 0, item 3, reported under key 3; key 102 stands for another
        // channel.
        QTest::addColumn<int>("channelKey");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("gaugeVisible");
        QTest::addColumn<bool>("gaugeSet");
        QTest::addColumn<bool>("pictureShown");
        // The first picture (done 1) is shown at once; when done reaches total the gauge hides,
        // and a one-picture channel does both.
        QTest::newRow("first picture") << 3 << 1 << 3 << "画报-电影1/3" << true << true << true;
        QTest::newRow("second") << 3 << 2 << 3 << "正在下载……" << true << true << false;
        QTest::newRow("last") << 3 << 3 << 3 << "下载完成，准备播放" << false << true << false;
        QTest::newRow("one-picture channel") << 3 << 1 << 1 << "下载完成，准备播放" << false << true << true;
        QTest::newRow("earlier channel") << 102 << 1 << 3 << "正在下载……" << true << false << false;
        // With a total of 150 the report sets neither the gauge nor the picture, even though the
        // key matches; the label still reads as downloading.
        QTest::newRow("over 100 pictures") << 3 << 1 << 150 << "正在下载……" << true << false << false;
    }

    void progress()
    {
        QFETCH(int, channelKey);
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, label);
        QFETCH(bool, gaugeVisible);
        QFETCH(bool, gaugeSet);
        QFETCH(bool, pictureShown);
        folder_->makePictorialChannel(3, 3, "电影");
        // Class 0, item 3 makes key 3 the current channel.
        window_->channel.CurrentClass = 0;
        window_->channel.CurrentItem = 3;
        window_->sequencer().PlayIndex = -1;
        // A hidden gauge with maximum 50 and value 7 shows whether the report touched it: rows
        // that leave it alone keep these values.
        window_->downloadGauge->hide();
        window_->downloadGauge->setMaximum(50);
        window_->downloadGauge->setValue(7);

        window_->onDownloadProgress(channelKey, DownloadProgress{done, total});

        QCOMPARE(Label(*window_), label.toStdString());
        QCOMPARE(!window_->downloadGauge->isHidden(), gaugeVisible);
        QCOMPARE(window_->downloadGauge->maximum(), gaugeSet ? total : 50);
        QCOMPARE(window_->downloadGauge->value(), gaugeSet ? done : 7);
        QCOMPARE(recorder_->called(ComposedWallpaperCall(*folder_)), pictureShown);
        QVERIFY(recorder_->errors.empty());
    }

    // The report goes through the link the threads hold, and its errors are discarded.
    void progressErrorsDiscarded()
    {
        // ClassId "x" would make the picture step fail, yet the report through the link updates
        // the label and the gauge and records no error.
        folder_->makePictorialChannel(3, 3, "电影");
        PlayerTestFolder::set("ClassId", "x");
        window_->channel.CurrentClass = 0;
        window_->channel.CurrentItem = 3;
        window_->link()->reportProgress(3, DownloadProgress{1, 3});
        QCOMPARE(Label(*window_), std::string("正在下载……"));
        QCOMPARE(window_->downloadGauge->maximum(), 3);
        QVERIFY(recorder_->errors.empty());
    }

    void resumeAtCreation()
    {
        folder_->makePictorialChannel(7, 2, "风景");
        // The new bar replaces the one from init(), so its creation resumes channel 7; the calls
        // are cleared after construction and before initialize.
        window_ = std::make_unique<PlayerBar>(recorder_->environment());
        recorder_->calls.clear();
        window_->initialize();
        QCOMPARE(window_->channel.CurrentClass, 0);
        QCOMPARE(window_->channel.CurrentItem, 7);
        QCOMPARE(window_->link()->currentItem(), 7);
        QCOMPARE(window_->sequencer().PlayIndex, -1);
        QVERIFY(recorder_->called("download:0,7,"));
        // A pictorial channel's switch notice, compared in full.
        QCOMPARE(recorder_->slideNotices,
                 std::vector<std::string>{"频道切换到：    \r\n“网络画报->风景”\r\n正在下载……请稍等"});
        // The resume asks for the download but shows no picture until the first report.
        QCOMPARE(Label(*window_), std::string());  // no picture until the first report
    }

    void acceptedChoiceSwitches()
    {
        // PlayIndex 2 before the switch shows that the switch resets it to -1.
        window_->sequencer().PlayIndex = 2;
        ChooserResult choice;
        choice.Accepted = 1;
        choice.ChosenClass = 3;
        choice.ChosenIndex = 5;
        choice.ShareUrl = "http://127.0.0.1:8000/share/5/config.dll";
        window_->finishChannelChoice(choice);

        // A choice of class 3 plays from Images/Share/<index>/, while a class-0 choice plays from
        // Images/Illustrated/<index>/.
        QCOMPARE(PlayerTestFolder::get("PlayPath"), folder_->file("Images/Share/5/"));
        QCOMPARE(PlayerTestFolder::get("ShareConUrl"), choice.ShareUrl);
        QCOMPARE(PlayerTestFolder::get("ClassId"), std::string("3"));
        QCOMPARE(PlayerTestFolder::get("ItemIndex"), std::string("5"));
        QCOMPARE(window_->link()->currentClass(), 3);
        QCOMPARE(window_->sequencer().PlayIndex, -1);
        // The download carries class, index and share URL, and the companion refresh follows.
        const std::vector<std::string> expected{"download:3,5," + choice.ShareUrl, "companion:refresh"};
        QCOMPARE(recorder_->calls, expected);
        QCOMPARE(recorder_->slideNotices, std::vector<std::string>{"频道切换到：“共享相册”，正在下载……请稍等"});
    }

    // The button and the menu item run the chooser; a chooser closed without a choice still
    // resets the position and refreshes the companion.
    void chooserCommandsWithoutChoice()
    {
        // The null entry stands for the toolbar button, the other for the menu action, and both
        // pass the same checks.
        for (QAction* trigger : {static_cast<QAction*>(nullptr), window_->chooseChannelAction}) {
            window_->sequencer().PlayIndex = 2;
            recorder_->calls.clear();
            if (trigger) {
                trigger->trigger();
            } else {
                window_->channelButton->click();
            }
            QCOMPARE(window_->sequencer().PlayIndex, -1);
            // Without an accepted choice, only the chooser and the refresh are called: no download
            // and no switch notice.
            QCOMPARE(recorder_->calls, (std::vector<std::string>{"chooser", "companion:refresh"}));
        }
        QVERIFY(recorder_->slideNotices.empty());
    }

    // A pictorial channel accepted in the chooser is switched to after the chooser has closed.
    void chooserButtonSwitchesToTheChoice()
    {
        // The chooser returns an accepted choice of class 0, item 4, the channel made just before.
        folder_->makePictorialChannel(4, 2, "电影天地");
        recorder_->chooserResult.Accepted = 1;
        recorder_->chooserResult.ChosenClass = 0;
        recorder_->chooserResult.ChosenIndex = 4;
        recorder_->calls.clear();
        window_->channelButton->click();

        // The switch happens only after the chooser has returned, and the companion refresh comes
        // last.
        const std::vector<std::string> expected{"chooser", "download:0,4,", "companion:refresh"};
        QCOMPARE(recorder_->calls, expected);
        QCOMPARE(PlayerTestFolder::get("PlayPath"), folder_->file("Images/Illustrated/4/"));
        QCOMPARE(PlayerTestFolder::get("ItemIndex"), std::string("4"));
        QCOMPARE(recorder_->slideNotices,
                 std::vector<std::string>{"频道切换到：    \r\n“网络画报->电影天地”\r\n正在下载……请稍等"});
    }

    // While the companion's window is renewed after a switch, nothing steps in: a tick, the step
    // buttons and a second chooser wait; the album's picture comes once the renewal is over.
    void switchCompletesBeforeAnythingElse()
    {
        folder_->makePictorialChannel(3, 3, "电影");
        // CurrentClass 2 is the channel in place while the chooser returns no choice.
        window_->channel.CurrentClass = 2;
        recorder_->pointerOnDesktop = true;
        // The recorder keeps the refresh's completion in heldCompanionRefresh instead of finishing
        // it, so the renewal stays open until the test runs it.
        recorder_->holdCompanionRefresh = true;
        window_->channelButton->click();
        QCOMPARE(recorder_->calls, (std::vector<std::string>{"chooser", "companion:refresh"}));

        window_->onPlayTimer();
        window_->nextButton->click();
        window_->previousButton->click();
        window_->channelButton->click();
        // The tick, both step buttons and the second chooser added no calls while the renewal was
        // open.
        QCOMPARE(recorder_->calls, (std::vector<std::string>{"chooser", "companion:refresh"}));

        QVERIFY(recorder_->heldCompanionRefresh);
        // Finishing the renewal applies exactly one wallpaper, and after it the next button steps
        // as usual.
        recorder_->heldCompanionRefresh();
        QCOMPARE(recorder_->callsStartingWith("wallpaper:").size(), std::size_t(1));
        window_->nextButton->click();
        QCOMPARE(recorder_->callsStartingWith("wallpaper:").size(), std::size_t(2));
    }

    // A first-picture report or a tick handled after the close applies nothing over what the
    // close gave back.
    void nothingAppliedAfterClose()
    {
        folder_->makePictorialChannel(3, 3, "电影");
        window_->channel.CurrentClass = 0;
        window_->channel.CurrentItem = 3;
        window_->sequencer().PlayIndex = -1;
        recorder_->pointerOnDesktop = true;
        window_->close();
        // hasClosed() confirms that the close ran before the late events below.
        QVERIFY(window_->hasClosed());
        // The close's own wallpaper calls are cleared, so only what comes after it is counted.
        recorder_->calls.clear();

        window_->onDownloadProgress(3, DownloadProgress{1, 3});
        window_->onPlayTimer();
        window_->onNextClicked();
        QVERIFY(recorder_->callsStartingWith("wallpaper:").empty());
    }

    // One minute after a first run's start the install page is asked for, and the timer stops.
    void installReport()
    {
        // isIns "0" marks a run that has not yet reported, and id 123 goes into the page's query.
        PlayerTestFolder::set("isIns", "0");
        PlayerTestFolder::set("id", "123");
        // Ticks 1 to 59 ask for nothing; the 60th asks for the page.
        for (int second = 1; second < 60; ++second) {
            window_->onVisitTimer();
        }
        QVERIFY(recorder_->calls.empty());
        window_->onVisitTimer();
        QCOMPARE(recorder_->calls, std::vector<std::string>{"page:" + SiteUrl() + "install.html?123"});
        // isIns becomes "1" once the page is asked for, and the visit timer stops.
        QCOMPARE(PlayerTestFolder::get("isIns"), std::string("1"));
        QVERIFY(!window_->visitTimer->isActive());
    }

private:
    // Created in init() and reset in cleanup() for every test.
    std::unique_ptr<PlayerTestFolder> folder_;
    std::unique_ptr<PlayerRecorder> recorder_;
    std::unique_ptr<PlayerBar> window_;
};

// PALVINA_QTEST registers the class with the test runner.
PALVINA_QTEST(PlayTest);

} // namespace palvina::test

#include "PlayTest.moc"
