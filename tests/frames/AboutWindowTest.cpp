/*
 * Checks the about window against a generated skin folder. The folder is made the program folder
 * for the whole test class, so frame pictures and the icon can load. The tests cover the window's
 * size, title and icon, and each label's parent panel, text, position and colour. They also check
 * the title's font and stacking, and that clicking the link opens SiteUrl, as seen by a
 * UrlRecorder.
 */
#include "FrameSkinFolder.h"
#include "frames/AboutWindow.h"
#include "net/NetConfig.h"
#include "qttest/QtTestRegistry.h"
#include "shell/UrlRecorder.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace palvina {

class AboutWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FrameSkinFolder> folder_;

private Q_SLOTS:
    // The folder lives from the first test to the last; its destructor clears the test program
    // folder again.
    void initTestCase() { folder_ = std::make_unique<test::FrameSkinFolder>(); }
    void cleanupTestCase() { folder_.reset(); }

    void window()
    {
        AboutWindow about;
        QCOMPARE(about.size(), QSize(393, 246));
        QCOMPARE(about.titleLabel->text(), QStringLiteral("关于"));
        QVERIFY(about.infoLabel->text().isEmpty());
        QCOMPARE(about.iconLabel->geometry(), QRect(296, 8, 48, 48));
        QCOMPARE(about.iconLabel->parentWidget(), about.clientPanel);
        QVERIFY(!about.iconLabel->pixmap().isNull());
    }

    // Each label: its text, its place inside its panel, its colour.
    void labels_data()
    {
        // One row per label, looked up by object name. A default-constructed QColor is invalid and
        // skips the colour check.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QColor>("colour");
        const QString title = QStringLiteral("Kestova桌面 v1.0.0.56 beta");
        QTest::newRow("version title") << QStringLiteral("versionLabel") << QStringLiteral("topBand") << title
                                       << QPoint(15, 50) << QColor(Qt::white);
        QTest::newRow("version shadow") << QStringLiteral("versionShadowLabel") << QStringLiteral("topBand") << title
                                        << QPoint(14, 49) << QColor(Qt::black);
        QTest::newRow("slogan") << QStringLiteral("sloganLabel") << QStringLiteral("clientPanel")
                                << QStringLiteral("改变您的电脑桌面，享受我的时尚生活") << QPoint(8, 8) << QColor();
        QTest::newRow("system") << QStringLiteral("systemLabel") << QStringLiteral("clientPanel")
                                << QStringLiteral("Linux X11 桌面") << QPoint(8, 56) << QColor();
        QTest::newRow("web site") << QStringLiteral("siteLink") << QStringLiteral("clientPanel")
                                  << QString::fromStdString(SiteUrl()) << QPoint(8, 96) << QColor(Qt::blue);
    }

    void labels()
    {
        QFETCH(QString, label);
        QFETCH(QString, panel);
        QFETCH(QString, text);
        QFETCH(QPoint, place);
        QFETCH(QColor, colour);

        AboutWindow about;
        const auto* widget = about.findChild<QLabel*>(label);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget()->objectName(), panel);
        QCOMPARE(widget->text(), text);
        QCOMPARE(widget->pos(), place);
        // A positive width shows that the label was sized to hold its text.
        QVERIFY(widget->width() > 0);
        if (colour.isValid()) {
            QCOMPARE(widget->palette().color(QPalette::WindowText), colour);
        }
    }

    void versionTitleFont()
    {
        AboutWindow about;
        for (const QLabel* label : {about.versionLabel, about.versionShadowLabel}) {
            QCOMPARE(label->font().family(), QStringLiteral("黑体"));
            QCOMPARE(label->font().pixelSize(), 20);
        }
        // The white title lies over its shadow, and the close button over both.
        QVERIFY(about.topBand->children().indexOf(about.versionLabel) >
                about.topBand->children().indexOf(about.versionShadowLabel));
    }

    void linkOpensWebSite()
    {
        // The recorder is created before the window so that it sees the link's open request.
        test::UrlRecorder recorder;
        AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.siteLink, Qt::LeftButton, {}, QPoint(2, 2));
        // QTRY_COMPARE keeps polling because the open request may arrive only after the event loop
        // has run.
        QTRY_COMPARE(recorder.opened().size(), std::size_t{1});
        QCOMPARE(recorder.opened().front(), QUrl(QString::fromStdString(SiteUrl())));
    }
};

PALVINA_QTEST(AboutWindowTest);

} // namespace palvina

#include "AboutWindowTest.moc"
