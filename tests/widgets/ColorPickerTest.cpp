/*
 * Qt tests for ColorPicker. setColour changes the colour without a signal, while pickColour emits
 * colourPicked on every call, even for the same colour. The tooltip caption and the painted swatch
 * follow the colour. A click opens a modal QColorDialog, which the tests answer through a polling
 * timer set up before the click. Deleting the window while that dialog is open must destroy the
 * picker cleanly.
 */
#include "widgets/ColorPicker.h"

#include "files/ColorText.h"
#include "qttest/QtTestRegistry.h"

#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace palvina;

namespace {

// Reads the ColorToRgb result with red in the low byte, green next and blue in bits 16 to 23; e.g.
// 0x800000 becomes qRgb(0, 0, 128).
QRgb PaintedRgb(std::uint32_t colour)
{
    const std::uint32_t rgb = ColorToRgb(colour);
    return qRgb(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// Once the colour dialog is open (modal), runs `answer` on it.
void AnswerColourDialog(std::function<void(QColorDialog*)> answer)
{
    // The dialog's modal loop blocks the test until it closes, so the answer has to come from a
    // timer started beforehand, checking every 10 ms for a QColorDialog as the active modal
    // widget.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The timer outlives this call, so answer is captured by value; stopping and deleteLater come
    // before answer so the timer cannot fire again while answer runs.
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace

class ColorPickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setColourIsSilentPickColourSignals()
    {
        ColorPicker picker;
        QCOMPARE(picker.colour(), 0u);
        QSignalSpy picked(&picker, &ColorPicker::colourPicked);

        picker.setColour(0x800000);
        QCOMPARE(picker.colour(), 0x800000u);
        QCOMPARE(picked.count(), 0);

        picker.pickColour(0x123456);
        QCOMPARE(picker.colour(), 0x123456u);
        QCOMPARE(picked.count(), 1);
        // A choice of the same colour is still the user's choice.
        picker.pickColour(0x123456);
        QCOMPARE(picked.count(), 2);
    }

    void swatchAndCaption_data()
    {
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("caption");
        QTest::newRow("named colour") << 0x800000u << QStringLiteral("藏青");
        QTest::newRow("black") << 0x000000u << QStringLiteral("黑色");
        // The low byte is red: 0x56, 0x34, 0x12 as red, green, blue give "#563412".
        QTest::newRow("other colour, as #RRGGBB") << 0x00123456u << QStringLiteral("#563412");
        // The expected hex is computed from what PaintedRgb gives for this value rather than
        // written out.
        QTest::newRow("system colour paints its RGB")
            << 0xFF00000Fu << QStringLiteral("系统颜色 #") + QColor(PaintedRgb(0xFF00000Fu)).name().mid(1).toUpper();
    }

    void swatchAndCaption()
    {
        QFETCH(uint, colour);
        QFETCH(QString, caption);
        ColorPicker picker;
        picker.resize(picker.sizeHint());
        picker.setColour(colour);
        QCOMPARE(picker.colour(), std::uint32_t(colour));
        QCOMPARE(picker.toolTip(), caption);

        const QImage image = picker.grab().toImage();
        // The swatch (16 x 12) lies 4 pixels in from the left, vertically centred.
        const int middle = picker.height() / 2;
        // With the 16 x 12 swatch starting at x = 4, x runs 4 to 19, so these three points sample
        // its left, middle and right.
        for (const QPoint& point : {QPoint(6, middle - 4), QPoint(12, middle), QPoint(18, middle + 4)})
            QCOMPARE(image.pixel(point), PaintedRgb(colour));
        // The field beside the swatch is white.
        QCOMPARE(image.pixel(picker.width() / 2, 3), qRgb(255, 255, 255));
    }

    void clickOpensColourDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("colour chosen") << true;
        QTest::newRow("dialog cancelled") << false;
    }

    void clickOpensColourDialog()
    {
        QFETCH(bool, accept);
        ColorPicker picker;
        picker.resize(picker.sizeHint());
        picker.setColour(0x800000);   // navy: RGB 0, 0, 128
        QSignalSpy picked(&picker, &ColorPicker::colourPicked);

        QColor offered;
        AnswerColourDialog([&](QColorDialog* dialog) {
            offered = dialog->currentColor();
            dialog->setCurrentColor(QColor(10, 20, 30));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        // The checks below rely on the timer having answered the dialog by the time the click
        // returns.
        QTest::mouseClick(&picker, Qt::LeftButton);

        QCOMPARE(offered, QColor(0, 0, 128));
        QCOMPARE(picked.count(), accept ? 1 : 0);
        // The dialog's (10, 20, 30) stored red-low gives 0x0A, 0x14, 0x1E, that is 0x1E140A; a
        // cancel keeps navy.
        QCOMPARE(picker.colour(), accept ? 0x1E140Au : 0x800000u);
    }

    void windowClosedWhileTheDialogIsOpen()
    {
        auto* window = new QWidget;
        QPointer<ColorPicker> picker = new ColorPicker(window);
        picker->resize(picker->sizeHint());
        // The window is deleted from inside the dialog's loop, which takes the child picker with
        // it; the QPointer turns null.
        AnswerColourDialog([window](QColorDialog*) { delete window; });
        // Only the press: the picker is gone by the time it returns.
        QTest::mousePress(picker.data(), Qt::LeftButton);
        QVERIFY(picker.isNull());
    }
};

PALVINA_QTEST(ColorPickerTest);

#include "ColorPickerTest.moc"
