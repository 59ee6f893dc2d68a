/*
 * Qt tests for PictureButton. They check which of three pictures is painted in the normal, hover
 * and pressed states, and that the button takes its picture's size. They cover skin files where an
 * olive key colour becomes transparent, and old pictures being kept when a skin set is incomplete.
 * They also check that a press takes focus and that the caption is centred. Solid-colour pictures
 * let one centre pixel tell which state was painted.
 */
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"

#include "SkinFolderFixture.h"
#include "files/Errors.h"
#include "qttest/QtTestRegistry.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace palvina;
using palvina::test::SkinFolderFixture;
using palvina::test::Solid;

namespace {

// 20 x 10, the size the button is expected to take.
QPixmap SolidPixmap(QColor colour)
{
    return QPixmap::fromImage(Solid(20, 10, colour));
}

QRgb CentrePixel(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

class PictureButtonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statePictures()
    {
        QWidget parent;
        parent.resize(100, 60);
        auto* button = new PictureButton(&parent);
        // Red, green and blue stand for normal, hover and pressed, as the checks below show.
        button->setPictures(SolidPixmap(Qt::red), SolidPixmap(Qt::green), SolidPixmap(Qt::blue));
        button->move(10, 10);
        QCOMPARE(button->size(), QSize(20, 10));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QSignalSpy clicked(button, &QAbstractButton::clicked);

        QCOMPARE(CentrePixel(*button), qRgb(255, 0, 0));
        QTest::mouseMove(button, QPoint(5, 5));
        // Hover arrives through events after the move, so QTRY_VERIFY polls until it is set or
        // times out.
        QTRY_VERIFY(button->isHovered());
        QCOMPARE(CentrePixel(*button), qRgb(0, 255, 0));
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(CentrePixel(*button), qRgb(0, 0, 255));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        // After a release still over the button, the hover picture returns.
        QCOMPARE(CentrePixel(*button), qRgb(0, 255, 0));
        // The button covers 10 to 30 by 10 to 20 in the parent, so (80, 50) lies outside it.
        QTest::mouseMove(&parent, QPoint(80, 50));
        QTRY_VERIFY(!button->isHovered());
        QCOMPARE(CentrePixel(*button), qRgb(255, 0, 0));
    }

    void skinFilesWithOliveTransparent()
    {
        SkinFolderFixture skins;
        for (const char* state : {"normal", "hover", "down"}) {
            QImage picture = Solid(6, 4, Qt::darkCyan);
            // Only the corner pixel carries the key; after loading it must have alpha 0 while its
            // neighbour keeps its colour.
            picture.setPixel(0, 0, kOliveKey);
            QVERIFY(skins.write(QStringLiteral("Bar/pin_%1.png").arg(QLatin1String(state)), picture));
        }
        PictureButton button(QStringLiteral("Bar/pin"));
        QCOMPARE(button.size(), QSize(6, 4));
        QCOMPARE(button.sizeHint(), QSize(6, 4));
        const QImage normal = button.normalPicture().toImage();
        QCOMPARE(qAlpha(normal.pixel(0, 0)), 0);
        QCOMPARE(normal.pixel(1, 0), QColor(Qt::darkCyan).rgb());
    }

    void missingSkinKeepsPictures()
    {
        SkinFolderFixture skins;
        // Only the normal file exists, so setSkin throws PictureError, and the 20 x 10 pictures
        // set before must remain.
        QVERIFY(skins.write(QStringLiteral("Bar/half_normal.png"), Solid(6, 4, Qt::red)));
        PictureButton button;
        button.setPictures(SolidPixmap(Qt::green), SolidPixmap(Qt::green), SolidPixmap(Qt::green));
        QVERIFY_THROWS_EXCEPTION(PictureError, button.setSkin(QStringLiteral("Bar/half")));
        QCOMPARE(button.normalPicture().size(), QSize(20, 10));
    }

    void pressTakesFocusFromField()
    {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* button = new PictureButton(&window);
        button->setPictures(SolidPixmap(Qt::red), SolidPixmap(Qt::green), SolidPixmap(Qt::blue));
        button->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // A keystroke goes in first, so the field has an edit to finish when the press moves focus
        // away.
        QTest::keyClicks(field, QStringLiteral("3"));
        QSignalSpy edited(field, &QLineEdit::editingFinished);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(button->hasFocus());
        QVERIFY(!field->hasFocus());
        QCOMPARE(edited.count(), 1);
        // Released only after the checks, so focus is tested at press time.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(2, 2));
    }

    void captionDrawnCentred()
    {
        PictureButton button;
        button.setPictures(QPixmap::fromImage(Solid(65, 25, Qt::white)), QPixmap::fromImage(Solid(65, 25, Qt::white)),
                           QPixmap::fromImage(Solid(65, 25, Qt::white)));
        QPalette palette = button.palette();
        palette.setColor(QPalette::ButtonText, Qt::black);
        button.setPalette(palette);
        button.setText(QStringLiteral("确定"));
        QCOMPARE(button.font().pixelSize(), 12);
        const QImage image = button.grab().toImage();
        // Ink only in the middle part, none at the picture's edges.
        int inkLeft = image.width(), inkRight = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        QVERIFY(inkRight > inkLeft);
        // The ink's midpoint must lie within 3 pixels of the picture centre, e.g. 32 for 65
        // pixels.
        QVERIFY(qAbs((inkLeft + inkRight) / 2 - image.width() / 2) <= 3);
    }
};

PALVINA_QTEST(PictureButtonTest);

#include "PictureButtonTest.moc"
