/*
 * Qt Test cases for the quick-start hint window: its fixed layout, the three-picture animation
 * driven by frameTimer, and how closing it writes IsHint in the App settings. Before each test,
 * init resets the settings to IsHint=1. ShownHint then makes and shows a window that deletes
 * itself on close, so tests follow it through a QPointer and delete it themselves while it is
 * still open. ShownPicture reports which bar picture is visible. The closing rows check that
 * ticking the box turns IsHint to "0", whether the window is closed by its button or by the window
 * system.
 */
#include "FrameSkinFolder.h"
#include "files/AppSettings.h"
#include "frames/QuickStartWindow.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/PictureButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

namespace palvina {

class QuickStartWindowTest : public QObject {
    Q_OBJECT

private:
    // Skin folder shared by all slots; init rewrites its config before each test.
    std::unique_ptr<test::FrameSkinFolder> folder_;

    // The window deletes itself on close, so it is held by a guarded pointer.
    static QPointer<QuickStartWindow> ShownHint(int frameIntervalMs = QuickStartWindow::kDefaultFrameIntervalMs)
    {
        // Created without a parent, so only its own delete-on-close or the test's delete frees it.
        QPointer<QuickStartWindow> hint = new QuickStartWindow(nullptr, frameIntervalMs);
        hint->show();
        return hint;
    }

    // Which of the three pictures shows: 1, 2, 3; 0 unless exactly one does.
    static int ShownPicture(const QuickStartWindow& hint)
    {
        int shown = 0;
        int count = 0;
        // The array order gives the picture numbers 1, 2 and 3.
        const QLabel* pictures[] = {hint.barPicture1, hint.barPicture2, hint.barPicture3};
        for (int i = 0; i < 3; ++i) {
            if (!pictures[i]->isHidden()) {
                shown = i + 1;
                ++count;
            }
        }
        // Returning 0 for no picture and for several pictures makes a broken animation fail the
        // comparison instead of passing by chance.
        return count == 1 ? shown : 0;
    }

private Q_SLOTS:
    void initTestCase() { folder_ = std::make_unique<test::FrameSkinFolder>(); }
    void cleanupTestCase() { folder_.reset(); }
    // Runs before every test function and every data row, so one closing case's write of IsHint=0
    // cannot reach the next.
    void init() { folder_->writeConfig("[App]\r\nIsHint=1\r\n"); }

    void layout()
    {
        QPointer<QuickStartWindow> hint = ShownHint();
        QCOMPARE(hint->size(), QSize(385, 160));
        QCOMPARE(hint->minimumSize(), hint->maximumSize());
        QCOMPARE(hint->windowTitle(), QStringLiteral("Kestova桌面-快速入门"));
        const Qt::WindowFlags flags = hint->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(hint->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(hint->iconLabel->geometry(), QRect(7, 9, 32, 32));
        QCOMPARE(hint->quickStartGroup->title(), QStringLiteral(" 快速入门 "));
        QCOMPARE(hint->quickStartGroup->geometry(), QRect(48, 8, 329, 105));
        QCOMPARE(hint->barLabel->text(), QStringLiteral("桌面最上方："));
        QCOMPARE(hint->trayLabel->text(), QStringLiteral("任务栏右下角图标："));
        QCOMPARE(hint->barLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(hint->trayLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
        for (const QLabel* picture : {hint->barPicture1, hint->barPicture2, hint->barPicture3}) {
            QCOMPARE(picture->parentWidget(), hint->quickStartGroup);
            QCOMPARE(picture->geometry(), QRect(16, 37, 300, 28));
            QVERIFY(!picture->pixmap().isNull());
        }
        QCOMPARE(hint->trayPicture->size(), QSize(120, 26));
        QVERIFY(hint->quickStartGroup->rect().contains(hint->trayPicture->geometry()));
        QCOMPARE(hint->dontShowAgainBox->text(), QStringLiteral("知道了，不再显示"));
        QCOMPARE(hint->dontShowAgainBox->pos(), QPoint(16, 133));
        QVERIFY(!hint->dontShowAgainBox->isChecked());
        QCOMPARE(hint->okButton->pos(), QPoint(311, 130));
        QCOMPARE(hint->okButton->text(), QStringLiteral("确定"));
        // 500 ms is the default frame interval passed by ShownHint.
        QCOMPARE(hint->frameTimer->interval(), 500);
        QVERIFY(hint->frameTimer->isActive());
        // frameIndex counts from 0 while pictures are numbered from 1, so index 0 shows picture 1.
        QCOMPARE(hint->frameIndex(), 0);
        QCOMPARE(ShownPicture(*hint), 1);
        delete hint;
    }

    // Each tick shows the picture of frameIndex: 1, 2, 3, then 1 again.
    void animationOrder()
    {
        // A 5 ms interval gives five ticks quickly.
        QPointer<QuickStartWindow> hint = ShownHint(5);
        std::vector<int> shown;
        std::vector<int> nextIndex;
        // Connected after the window's own handler, so it sees each tick's result.
        connect(hint->frameTimer, &QTimer::timeout, hint, [&] {
            shown.push_back(ShownPicture(*hint));
            nextIndex.push_back(hint->frameIndex());
        });
        // QTRY_VERIFY keeps the event loop running, so the timer fires while it waits.
        QTRY_VERIFY(shown.size() >= 5);
        // More ticks may arrive before the check; only the first five are compared.
        shown.resize(5);
        nextIndex.resize(5);
        QCOMPARE(shown, (std::vector<int>{1, 2, 3, 1, 2}));
        // After each tick frameIndex already names the next frame, so after picture 3 it wraps
        // from 2 back to 0.
        QCOMPARE(nextIndex, (std::vector<int>{1, 2, 0, 1, 2}));
        QVERIFY(hint->frameTimer->isActive());
        delete hint;
    }

    void closing_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("isHint");
        QTest::newRow("button, ticked") << true << true << QStringLiteral("0");
        QTest::newRow("window close, ticked") << false << true << QStringLiteral("0");
        QTest::newRow("button, unticked") << true << false << QStringLiteral("1");
        QTest::newRow("window close, unticked") << false << false << QStringLiteral("1");
    }

    void closing()
    {
        QFETCH(bool, byButton);
        QFETCH(bool, ticked);
        QFETCH(QString, isHint);

        QPointer<QuickStartWindow> hint = ShownHint();
        // Waits until the window is on screen so the mouse clicks reach it.
        QVERIFY(QTest::qWaitForWindowExposed(hint));
        if (ticked) {
            QTest::mouseClick(hint->dontShowAgainBox, Qt::LeftButton);
            QVERIFY(hint->dontShowAgainBox->isChecked());
        }
        if (byButton) {
            QTest::mouseClick(hint->okButton, Qt::LeftButton);
        } else {
            hint->windowHandle()->close();
        }
        // Deletion on close is deferred by Qt, so this waits until the guarded pointer turns null.
        QTRY_VERIFY(hint.isNull());
        // Ticked gives "0"; unticked leaves the "1" that init wrote.
        QCOMPARE(QString::fromStdString(ReadAppSetting("App", "IsHint")), isHint);
    }
};

PALVINA_QTEST(QuickStartWindowTest);

} // namespace palvina

#include "QuickStartWindowTest.moc"
