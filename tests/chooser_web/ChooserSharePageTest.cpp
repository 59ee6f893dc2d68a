// The chooser's "共享相册" page on a real web engine: loaded once, at its first visit.

#include "chooser/PageButton.h"
#include "chooser/SharePageModule.h"
#include "chooser/ChannelChooser.h"
#include "chooser_window/ChooserFolder.h"
#include "qttest/QtTestRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <memory>

namespace palvina::test {

namespace {

// Runs a script on the view's page and waits for its result: a round trip through the web
// engine, which also delivers whatever was asked of the view before it.
QVariant RunScript(QWebEngineView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 15000)) {
        return QStringLiteral("no answer");
    }
    return result;
}

} // namespace

class ChooserSharePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<ChooserFolder>();
        reports_ = std::make_unique<ReportRecorder>();
        SetSharePageModuleForTesting(PALVINA_SHAREPAGE_MODULE);
    }

    void cleanup()
    {
        SetSharePageModuleForTesting("");
        reports_.reset();
        folder_.reset();
    }

    // The first visit opens the shared-albums page; leaving and coming back neither makes a
    // second view nor loads the page again.
    void pageLoadsOnceAtTheFirstVisit()
    {
        ChannelChooser chooser;
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const WId window = chooser.winId();
        QVERIFY(chooser.sharedAlbumsView == nullptr);
        QVERIFY(!chooser.sharedAlbumsLoaded);

        chooser.sharedAlbumsButton->click();
        QVERIFY(chooser.sharedAlbumsView != nullptr);
        QVERIFY(chooser.sharedAlbumsLoaded);
        QWidget* page = chooser.sharedAlbumsView;
        auto* view = page->findChild<QWebEngineView*>();
        QVERIFY(view != nullptr);
        // Whether anything answers on the page's port or not, the load ends at that address.
        QSignalSpy firstLoad(view, &QWebEngineView::loadFinished);
        QVERIFY(firstLoad.wait(15000));
        QCOMPARE(view->url(), SharePageUrl());
        // The page appeared in the same window: it was not made anew for the web view.
        QCOMPARE(chooser.winId(), window);
        QSignalSpy loads(view, &QWebEngineView::loadStarted);
        // A mark on the loaded document: a reload, even one already finished, would lose it.
        QCOMPARE(RunScript(view, QStringLiteral("window.pageMark = 'kept'; window.pageMark")).toString(),
                 QStringLiteral("kept"));

        chooser.pictorialsButton->click();
        chooser.sharedAlbumsButton->click();
        chooser.albumsButton->click();
        chooser.sharedAlbumsButton->click();
        QCOMPARE(RunScript(view, QStringLiteral("window.pageMark")).toString(), QStringLiteral("kept"));
        QCOMPARE(chooser.sharedAlbumsView, page);
        QCOMPARE(loads.count(), 0);
        QCOMPARE(view->url(), SharePageUrl());
        QVERIFY(reports_->errors.empty());
    }

    // Without the page's module the visit reports why and leaves the page empty; the next
    // visit, with the module in place, shows the page.
    void missingModuleIsReportedAndTriedAgain()
    {
        SetSharePageModuleForTesting(folder_->appDir() + "SharePage.so");
        ChannelChooser chooser;
        chooser.show();
        chooser.sharedAlbumsButton->click();
        QCOMPARE(reports_->errors.size(), std::size_t(1));
        QVERIFY2(reports_->errors[0].find("SharePage.so") != std::string::npos, reports_->errors[0].c_str());
        QVERIFY(chooser.sharedAlbumsView == nullptr);
        QVERIFY(!chooser.sharedAlbumsLoaded);

        SetSharePageModuleForTesting(PALVINA_SHAREPAGE_MODULE);
        chooser.pictorialsButton->click();
        chooser.sharedAlbumsButton->click();
        QVERIFY(chooser.sharedAlbumsView != nullptr);
        QVERIFY(chooser.sharedAlbumsLoaded);
        QCOMPARE(reports_->errors.size(), std::size_t(1));
    }

    // The page's choice closes the chooser with the shared album.
    void pageChoiceClosesTheChooser()
    {
        ChannelChooser chooser;
        chooser.show();
        chooser.sharedAlbumsButton->click();
        // The page's signal, as the module's page emits it when the page chooses.
        QVERIFY(QMetaObject::invokeMethod(chooser.sharedAlbumsView, "shareChosen", Qt::DirectConnection,
                                          Q_ARG(QString, QStringLiteral("http://127.0.0.1:8000/PalvinaDown/Share/1/config.dll"))));
        QVERIFY(!chooser.isVisible());
        QCOMPARE(chooser.result().Accepted, 1);
        QCOMPARE(chooser.result().ChosenClass, 3);
        QCOMPARE(chooser.result().ShareUrl, std::string("http://127.0.0.1:8000/PalvinaDown/Share/1/config.dll"));
    }

private:
    std::unique_ptr<ChooserFolder> folder_;
    std::unique_ptr<ReportRecorder> reports_;
};

PALVINA_QTEST(ChooserSharePageTest);

} // namespace palvina::test

#include "ChooserSharePageTest.moc"
