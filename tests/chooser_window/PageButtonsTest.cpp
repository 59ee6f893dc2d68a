#include "ChooserTestCase.h"
#include "chooser/PageButton.h"
#include "chooser/ChannelChooser.h"
#include "qttest/QtTestRegistry.h"

#include <QStackedWidget>
#include <QTest>

#include <array>

namespace palvina {

// The four page buttons of the title band: one group with exactly one button down, the
// current page's caption black and the others white. (The shared-albums button creates the
// web page, which is tested with a real display.)
class PageButtonsTest : public test::ChooserTestCase {
    Q_OBJECT

private:
    static std::array<PageButton*, 4> Buttons(const ChannelChooser& chooser)
    {
        return {chooser.pictorialsButton, chooser.wallpapersButton, chooser.albumsButton, chooser.sharedAlbumsButton};
    }

    // Exactly the button of `page` down, its caption black, the others white, the page shown.
    static void VerifyCurrent(const ChannelChooser& chooser, int page, const QString& pageName)
    {
        const auto buttons = Buttons(chooser);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(buttons[i]->isChecked(), i == page);
            QCOMPARE(buttons[i]->captionColour(), i == page ? QColor(Qt::black) : QColor(Qt::white));
        }
        QCOMPARE(chooser.currentPage(), page);
        QCOMPARE(chooser.pageStack->currentWidget()->objectName(), pageName);
    }

private Q_SLOTS:
    void startsOnPictorials()
    {
        ChannelChooser chooser;
        VerifyCurrent(chooser, ChannelChooser::PictorialsPage, QStringLiteral("pictorialsPage"));
    }

    void looks_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pictorialsButton") << 0 << QStringLiteral("网络画报");
        QTest::newRow("wallpapersButton") << 1 << QStringLiteral("网络壁纸");
        QTest::newRow("albumsButton") << 2 << QStringLiteral("我的桌面");
        QTest::newRow("sharedAlbumsButton") << 3 << QStringLiteral("共享相册");
    }

    void looks()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        ChannelChooser chooser;
        const PageButton* button = Buttons(chooser)[index];
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->glyph().size(), QSize(32, 32));
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pixelSize(), 12);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!button->downPicture().isNull());
    }

    // A click on a page button, also after another page was shown.
    void click_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("wallpapers") << -1 << 1 << QStringLiteral("wallpapersPage");
        QTest::newRow("albums") << -1 << 2 << QStringLiteral("albumsPage");
        QTest::newRow("pictorials again") << 1 << 0 << QStringLiteral("pictorialsPage");
        QTest::newRow("albums to wallpapers") << 2 << 1 << QStringLiteral("wallpapersPage");
        QTest::newRow("same button twice") << 2 << 2 << QStringLiteral("albumsPage");
    }

    void click()
    {
        QFETCH(int, first);
        QFETCH(int, then);
        QFETCH(QString, pageName);
        ChannelChooser chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const auto buttons = Buttons(chooser);
        if (first >= 0) {
            QTest::mouseClick(buttons[first], Qt::LeftButton);
        }
        QTest::mouseClick(buttons[then], Qt::LeftButton);
        VerifyCurrent(chooser, then, pageName);
        QVERIFY(reports_->errors.empty());
    }
};

PALVINA_QTEST(PageButtonsTest);

} // namespace palvina

#include "PageButtonsTest.moc"
