/*
 * Qt Test cases for the play-interval dialog. They check its fixed geometry and texts, that the
 * seconds field takes digits only, what the dialog returns for each way of leaving it, and how
 * free text is clamped to whole seconds. Each slot builds its own dialog. The skin folder made in
 * initTestCase serves every slot and is dropped in cleanupTestCase. The result cases run a real
 * modal exec() loop and answer it from a zero-delay single-shot timer. Their data table pairs what
 * is typed and how the dialog is left with the expected play-time text in milliseconds and the
 * field's final text.
 */
#include "FrameSkinFolder.h"
#include "frames/HalfEmSpaceLabel.h"
#include "frames/PlayIntervalDialog.h"
#include "qttest/QtTestRegistry.h"
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace palvina::test {
// How a case leaves the dialog.
enum class Finish { Ok, Cancel, CloseWindow };
} // namespace palvina::test

// Registers Finish with Qt's meta-type system so that QTest::addColumn<Finish> and QFETCH can
// carry it in a data table. The macro must stand outside any namespace, hence the fully qualified
// name.
Q_DECLARE_METATYPE(palvina::test::Finish)

namespace palvina {

using test::Finish;

class PlayIntervalDialogTest : public QObject {
    Q_OBJECT

private:
    // Skin folder shared by all slots of the class; it exists from initTestCase to
    // cleanupTestCase.
    std::unique_ptr<test::FrameSkinFolder> folder_;

private Q_SLOTS:
    void initTestCase() { folder_ = std::make_unique<test::FrameSkinFolder>(); }
    void cleanupTestCase() { folder_.reset(); }

    void layout()
    {
        PlayIntervalDialog dialog;
        // Exact pixel size; the next line's equal minimum and maximum mean the dialog cannot be
        // resized.
        QCOMPARE(dialog.size(), QSize(295, 122));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("输入播放频率"));
        // The run of spaces inside the prompt is the gap the seconds field is laid over, which the
        // ink checks below verify.
        QCOMPARE(dialog.promptLabel->text(), QStringLiteral("请输入播放频率：            （5-600秒）"));
        QCOMPARE(dialog.promptLabel->pos(), QPoint(48, 24));
        QCOMPARE(dialog.iconLabel->geometry(), QRect(8, 16, 32, 32));
        QCOMPARE(dialog.secondsEdit->pos(), QPoint(144, 20));
        QCOMPARE(dialog.secondsEdit->width(), 65);
        QCOMPARE(dialog.secondsEdit->text(), QStringLiteral("20"));
        // The field lies over the spaces only: no ink under it, "（5-600秒）" right of it.
        const QImage prompt = dialog.promptLabel->grab().toImage();
        // Field edges converted to the prompt label's own coordinates, so they index columns of
        // the grabbed image.
        const int fieldLeft = dialog.secondsEdit->x() - dialog.promptLabel->x();
        const int fieldRight = dialog.secondsEdit->geometry().right() - dialog.promptLabel->x();
        // Scans the columns from..to, clamped to the image, and reports whether any pixel is
        // darker than mid-grey (qGray below 128).
        auto inkIn = [&prompt](int from, int to) {
            for (int x = std::max(0, from); x <= std::min(to, prompt.width() - 1); ++x) {
                for (int y = 0; y < prompt.height(); ++y) {
                    if (qGray(prompt.pixel(x, y)) < 128) {
                        return true;
                    }
                }
            }
            return false;
        };
        // No ink under the field, prompt text to its left and the range hint to its right, all
        // read from the rendered label.
        QVERIFY(!inkIn(fieldLeft + 1, fieldRight));
        QVERIFY(inkIn(fieldRight + 1, prompt.width() - 1));
        QVERIFY(inkIn(0, fieldLeft - 1));
        QCOMPARE(dialog.okButton->geometry(), QRect(147, 84, 65, 25));
        QCOMPARE(dialog.okButton->text(), QStringLiteral("确定"));
        QCOMPARE(dialog.cancelButton->geometry(), QRect(219, 84, 65, 25));
        QCOMPARE(dialog.cancelButton->text(), QStringLiteral("取消"));
        // Nothing has been accepted yet, so there is no play-time text.
        QVERIFY(dialog.playTimeText().isEmpty());
    }

    void onlyDigitsTyped()
    {
        PlayIntervalDialog dialog;
        dialog.secondsEdit->clear();
        // Minus sign, letter, dot and space are all dropped, so "-1a2.5 " leaves only "125".
        QTest::keyClicks(dialog.secondsEdit, QStringLiteral("-1a2.5 "));
        QCOMPARE(dialog.secondsEdit->text(), QStringLiteral("125"));
    }

    // `typed` replaces the field's text unless it is null; `field` is the field after the
    // dialog closed (pressing a button takes the focus from the field, which clamps it).
    void result_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Finish>("finish");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("field");
        // The default field of 20 seconds gives 20 × 1000 = "20000".
        QTest::newRow("untouched") << QString() << Finish::Ok << QStringLiteral("20000") << QStringLiteral("20");
        QTest::newRow("typed 45") << QStringLiteral("45") << Finish::Ok << QStringLiteral("45000")
                                  << QStringLiteral("45");
        // 3 is below the 5-second floor, so both the result and the field become 5.
        QTest::newRow("typed 3") << QStringLiteral("3") << Finish::Ok << QStringLiteral("5000") << QStringLiteral("5");
        QTest::newRow("typed 1000") << QStringLiteral("1000") << Finish::Ok << QStringLiteral("600000")
                                    << QStringLiteral("600");
        QTest::newRow("typed 600") << QStringLiteral("600") << Finish::Ok << QStringLiteral("600000")
                                   << QStringLiteral("600");
        // An empty but non-null string still erases the field; the empty text clamps to the floor
        // of 5.
        QTest::newRow("cleared") << QStringLiteral("") << Finish::Ok << QStringLiteral("5000") << QStringLiteral("5");
        // A null expected text means rejected, with playTimeText empty; the field keeps 30 because
        // it is in range.
        QTest::newRow("cancelled") << QStringLiteral("30") << Finish::Cancel << QString() << QStringLiteral("30");
        // Even when cancelled, the field shows 5: the click took focus from the field, which
        // clamped it, but no result is kept.
        QTest::newRow("cancelled out of range") << QStringLiteral("3") << Finish::Cancel << QString()
                                                << QStringLiteral("5");
        QTest::newRow("window closed") << QStringLiteral("30") << Finish::CloseWindow << QString()
                                       << QStringLiteral("30");
    }

    void result()
    {
        QFETCH(QString, typed);
        QFETCH(Finish, finish);
        QFETCH(QString, expected);
        QFETCH(QString, field);

        PlayIntervalDialog dialog;
        int code = -1;
        // Answered from inside the modal loop, as the player shows it.
        QTimer::singleShot(0, &dialog, [&] {
            // Waits until the dialog is the active window, so the focus and key events below reach
            // it.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.secondsEdit->setFocus();
            QTRY_VERIFY(dialog.secondsEdit->hasFocus());
            // A null typed value leaves the default "20" in place. selectAll plus Backspace
            // empties the field through key events, like the typing that follows.
            if (!typed.isNull()) {
                dialog.secondsEdit->selectAll();
                QTest::keyClick(dialog.secondsEdit, Qt::Key_Backspace);
                QTest::keyClicks(dialog.secondsEdit, typed);
            }
            switch (finish) {
            case Finish::Ok:
                QTest::mouseClick(dialog.okButton, Qt::LeftButton);
                break;
            case Finish::Cancel:
                QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
                break;
            case Finish::CloseWindow:
                // Closes the native window, as the window system would, rather than pressing
                // either button.
                dialog.windowHandle()->close();
                break;
            }
        });
        // If the answer never finishes the loop, done(-2) ends it after five seconds, and the
        // comparison of code below then fails.
        QTimer::singleShot(5000, &dialog, [&] { dialog.done(-2); });  // never hang the run
        code = dialog.exec();

        // Both null and empty expected texts count as rejection; any expected play time means
        // accepted.
        QCOMPARE(code, int(expected.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
        QCOMPARE(dialog.playTimeText(), expected);
        QCOMPARE(dialog.secondsEdit->text(), field);
    }

    void clamped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        // Empty, zero and anything under 5 clamp to 5. Leading zeros read as decimal, so "0042"
        // gives 42. Anything over 600, even a digit string too long for an int, gives 600.
        QTest::newRow("empty") << QString() << 5;
        QTest::newRow("zero") << QStringLiteral("0") << 5;
        QTest::newRow("4") << QStringLiteral("4") << 5;
        QTest::newRow("5") << QStringLiteral("5") << 5;
        QTest::newRow("leading zeros") << QStringLiteral("0042") << 42;
        QTest::newRow("600") << QStringLiteral("600") << 600;
        QTest::newRow("601") << QStringLiteral("601") << 600;
        QTest::newRow("nine digits") << QStringLiteral("999999999") << 600;
        QTest::newRow("too long for a number") << QStringLiteral("99999999999999999999999") << 600;
    }

    void clamped()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        // clampedSeconds is static, so no dialog is built for these rows.
        QCOMPARE(PlayIntervalDialog::clampedSeconds(text), seconds);
    }
};

PALVINA_QTEST(PlayIntervalDialogTest);

} // namespace palvina

#include "PlayIntervalDialogTest.moc"
