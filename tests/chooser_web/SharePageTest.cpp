// The shared-albums page in a real web view (under Xvfb), fed by an HTTP server on 127.0.0.1:
// the page's ways of choosing an album reach shareChosen with the address unchanged.

#include "chooser/web/ShareBridge.h"
#include "chooser/SharePageModule.h"
#include "chooser/web/SharePage.h"
#include "net/NetConfig.h"
#include "net/TestServer.h"
#include "qttest/QtTestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>
#include <string>

PALVINA_BEFORE_QAPPLICATION(palvina::PrepareWebEngine);

namespace palvina {

namespace {

// The web engine's first start in a test run takes a few seconds.
constexpr int kTimeoutMs = 30000;

// `text` as a JavaScript string literal (JSON's form is one).
QString JsString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

std::string Page(const QString& body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>%1</body></html>")
        .arg(body)
        .toStdString();
}

} // namespace

class SharePageTest : public QObject {
    Q_OBJECT

private:
    // Serves `html` at `path` as an HTML page of the test server.
    void servePage(const std::string& path, const std::string& html)
    {
        server_->handle(path, [html](const httplib::Request&, httplib::Response& res) {
            res.set_content(html, "text/html; charset=utf-8");
        });
    }

    QUrl urlOf(const std::string& path) const
    {
        return QUrl(QString::fromStdString(server_->base() + path.substr(1)));
    }

    // A shown page at the chooser's size, opened on `path`, loaded.
    std::unique_ptr<SharePage> openPage(const std::string& path)
    {
        auto page = std::make_unique<SharePage>();
        page->resize(715, 428);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get())) {
            return nullptr;
        }
        QSignalSpy loaded(page->view()->page(), &QWebEnginePage::loadFinished);
        page->open(urlOf(path));
        if (!loaded.wait(kTimeoutMs) || !loaded.first().first().toBool()) {
            return nullptr;
        }
        return page;
    }

    // Runs `script` in the page and waits for its result.
    static QVariant evaluate(SharePage& page, const QString& script)
    {
        QVariant result;
        bool done = false;
        page.view()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, kTimeoutMs)) {
            return QStringLiteral("<no result>");
        }
        return result;
    }

    std::unique_ptr<test::TestServer> server_;

private Q_SLOTS:
    void initTestCase() { server_ = std::make_unique<test::TestServer>(); }
    void cleanupTestCase() { server_.reset(); }

    // A link whose click handler calls kestovaChoose; the page itself includes nothing.
    void clickedLinkChoosesAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << QStringLiteral("http://127.0.0.1:8000/PalvinaDown/Share/0/config.dll");
        QTest::newRow("chinese") << QStringLiteral("http://example.test/共享相册/家乡的春天/config.dll");
        QTest::newRow("blanks") << QStringLiteral("  http://example.test/Share/1/config.dll \t");
        QTest::newRow("only blanks") << QStringLiteral("   ");
    }
    void clickedLinkChoosesAddress()
    {
        QFETCH(QString, address);
        const std::string path = "/link-" + std::string(QTest::currentDataTag()) + ".html";
        servePage(path, Page(QStringLiteral("<a id=\"album\" href=\"#\" onclick=\"kestovaChoose(%1); return false;\">"
                                            "家乡的春天</a>")
                                 .arg(JsString(address).toHtmlEscaped())));
        const auto page = openPage(path);
        QVERIFY(page);
        QSignalSpy chosen(page.get(), &SharePage::shareChosen);

        page->view()->page()->runJavaScript(QStringLiteral("document.getElementById('album').click()"));
        QVERIFY(chosen.wait(kTimeoutMs));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), address);
        // The click did not navigate.
        QCOMPARE(page->view()->url(), urlOf(path));
    }

    // Called from an inline script, before the channel is ready: held, then delivered once.
    void earlyChoiceIsDeliveredOnce()
    {
        const QString early = QStringLiteral("http://example.test/early/config.dll");
        servePage("/early.html", Page(QStringLiteral("<script>kestovaChoose(%1);</script>早").arg(JsString(early))));
        auto page = std::make_unique<SharePage>();
        page->resize(715, 428);
        page->show();
        QSignalSpy chosen(page.get(), &SharePage::shareChosen);
        QSignalSpy loaded(page->view()->page(), &QWebEnginePage::loadFinished);
        page->open(urlOf("/early.html"));
        QVERIFY(chosen.wait(kTimeoutMs));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, kTimeoutMs);

        // Calls travel in order over the one channel: a second delivery of the early call would
        // arrive before this marker.
        const QString marker = QStringLiteral("marker");
        page->view()->page()->runJavaScript(QStringLiteral("kestovaChoose(%1)").arg(JsString(marker)));
        QTRY_COMPARE_WITH_TIMEOUT(chosen.size(), 2, kTimeoutMs);
        QCOMPARE(chosen.at(0).first().toString(), early);
        QCOMPARE(chosen.at(1).first().toString(), marker);
    }

    // The page opens its own channel and calls KestovaShare.choose itself, also mixed with an
    // early kestovaChoose: both arrive, in the order they were made.
    void directCallOfTheObject()
    {
        servePage("/direct.html",
                  Page(QStringLiteral("<script>"
                                      "kestovaChoose('first');"
                                      "new QWebChannel(qt.webChannelTransport, function (channel) {"
                                      "  channel.objects.KestovaShare.choose('second');"
                                      "});"
                                      "</script>")));
        auto page = std::make_unique<SharePage>();
        page->show();
        QSignalSpy chosen(page.get(), &SharePage::shareChosen);
        page->open(urlOf("/direct.html"));
        QTRY_COMPARE_WITH_TIMEOUT(chosen.size(), 2, kTimeoutMs);
        QCOMPARE(chosen.at(0).first().toString(), QStringLiteral("first"));
        QCOMPARE(chosen.at(1).first().toString(), QStringLiteral("second"));

        // Later, from a script that runs after the page has loaded.
        page->view()->page()->runJavaScript(QStringLiteral(
            "new QWebChannel(qt.webChannelTransport, function (c) { c.objects.KestovaShare.choose('近'); })"));
        QTRY_COMPARE_WITH_TIMEOUT(chosen.size(), 3, kTimeoutMs);
        QCOMPARE(chosen.at(2).first().toString(), QStringLiteral("近"));
    }

    // A page reached on another host (here "localhost" instead of 127.0.0.1) reaches the object,
    // but its choice is not passed on.
    void pageOfAnotherHostCannotChoose()
    {
        const std::string foreign = "http://localhost:" + std::to_string(server_->port()) + "/foreign.html";
        servePage("/leave.html", Page(QStringLiteral("<a id=\"away\" href=\"%1\">away</a>")
                                          .arg(QString::fromStdString(foreign))));
        servePage("/foreign.html", Page(QStringLiteral("<script>kestovaChoose('http://evil.test/config.dll');</script>")));
        const auto page = openPage("/leave.html");
        QVERIFY(page);
        auto* bridge = page->findChild<ShareBridge*>();
        QVERIFY(bridge);
        QSignalSpy reached(bridge, &ShareBridge::chosen);
        QSignalSpy chosen(page.get(), &SharePage::shareChosen);

        QTest::ignoreMessage(QtWarningMsg, "SharePage: a page of another host chose an album; ignored");
        page->view()->page()->runJavaScript(QStringLiteral("document.getElementById('away').click()"));
        QVERIFY(reached.wait(kTimeoutMs));
        QCOMPARE(page->view()->url().host(), QStringLiteral("localhost"));
        QCOMPARE(chosen.size(), 0);
    }

    void viewSettings()
    {
        SharePage page;
        QCOMPARE(page.view()->contextMenuPolicy(), Qt::NoContextMenu);
        const QWebEngineSettings* settings = page.view()->settings();
        QVERIFY(!settings->testAttribute(QWebEngineSettings::ShowScrollBars));
        QVERIFY(settings->testAttribute(QWebEngineSettings::AutoLoadImages));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::PlaybackRequiresUserGesture));
    }

    // A page taller and wider than the view: no scroll bar takes room from it.
    void overflowingPageShowsNoScrollBars()
    {
        servePage("/tall.html", Page(QStringLiteral("<div style=\"width:2000px;height:3000px\">高</div>")));
        const auto page = openPage("/tall.html");
        QVERIFY(page);
        QCOMPARE(evaluate(*page, QStringLiteral("window.innerWidth - document.documentElement.clientWidth")).toInt(), 0);
        QCOMPARE(evaluate(*page, QStringLiteral("window.innerHeight - document.documentElement.clientHeight")).toInt(), 0);
        QCOMPARE(evaluate(*page, QStringLiteral("document.documentElement.scrollHeight > window.innerHeight")).toBool(),
                 true);
    }

    void sharePageUrlFollowsTheSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("expected");
        QTest::newRow("demo site") << "http://127.0.0.1:8000/" << "http://127.0.0.1:8080/";
        QTest::newRow("no port") << "http://www.example.com/" << "http://www.example.com:8080/";
        QTest::newRow("path dropped") << "http://example.com:9000/kestova/down/" << "http://example.com:8080/";
        QTest::newRow("https, case") << "https://Example.COM/" << "https://example.com:8080/";
        QTest::newRow("ipv6") << "http://[::1]:8000/" << "http://[::1]:8080/";
        QTest::newRow("user info dropped") << "http://user:pw@example.com/" << "http://example.com:8080/";
        QTest::newRow("no host") << "not an address" << "";
    }
    void sharePageUrlFollowsTheSite()
    {
        QFETCH(QString, site);
        QFETCH(QString, expected);
        SetServerBasesForTesting(site.toStdString(), "");
        const QUrl url = SharePageUrl();
        SetServerBasesForTesting("", "");
        QCOMPARE(url.toString(), expected);
    }
};

PALVINA_QTEST(SharePageTest);

} // namespace palvina

#include "SharePageTest.moc"
