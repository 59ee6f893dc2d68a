/*
 * Qt tests for FolderTree, run against a fake home inside a temporary folder. HOME and
 * XDG_CONFIG_HOME are saved once per test case, pointed into a fresh QTemporaryDir by init() for
 * each test, and restored in cleanupTestCase. The tests cover the fixed top nodes and what
 * currentFolder reports for each, and the one-time listing of subfolders on first expansion. They
 * also cover selectFolder's path clean-up and result, and a folder that can no longer be listed.
 * ChildTexts and ChildNamed read a node's direct children by first-column text.
 */
#include "widgets/FolderTree.h"

#include "qttest/QtTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

using namespace palvina;

namespace {

// Texts in the tree's own child order, so comparisons also check sorting.
QStringList ChildTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.append(item->child(i)->text(0));
    return texts;
}

// Returns the first match or nullptr; callers dereference the result directly, so the name must be
// present.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* item, const QString& text)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == text)
            return item->child(i);
    }
    return nullptr;
}

} // namespace

// Each test runs with HOME (and the XDG user folders) pointing into a temporary folder:
//   home/A/sub, home/b, home/.hidden, home/Pictures, home/file.txt
class FolderTreeTest : public QObject {
    Q_OBJECT

private:
    // Recreated in init for every test, so each starts from the same layout; resetting it in
    // cleanup removes the folder.
    std::unique_ptr<QTemporaryDir> temp_;
    // HOME is always written back, even if it was empty; XDG_CONFIG_HOME is unset again when its
    // saved value was empty.
    QByteArray savedHome_;
    QByteArray savedConfig_;
    // Cleaned with cleanPath, because currentFolder and the signal arguments are compared with it
    // as exact strings.
    QString home_;

    // Plain join with no cleaning, so a relative path such as "A/./sub/" reaches selectFolder as
    // written.
    QString homePath(const QString& relative) const { return home_ + QLatin1Char('/') + relative; }

private Q_SLOTS:
    void initTestCase()
    {
        savedHome_ = qgetenv("HOME");
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    }

    void cleanupTestCase()
    {
        qputenv("HOME", savedHome_);
        if (savedConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig_);
    }

    void init()
    {
        temp_ = std::make_unique<QTemporaryDir>();
        QVERIFY(temp_->isValid());
        home_ = QDir::cleanPath(temp_->path() + QStringLiteral("/home"));
        QDir root(temp_->path());
        for (const char* folder : {"home/A/sub", "home/b", "home/.hidden", "home/Pictures", "config"})
            QVERIFY(root.mkpath(QString::fromLatin1(folder)));
        QFile file(homePath(QStringLiteral("file.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Set in init, so every FolderTree a test builds sees the temporary home.
        qputenv("HOME", home_.toLocal8Bit());
        // An empty user-dirs file: the picture and desktop folders are the default names under HOME.
        qputenv("XDG_CONFIG_HOME", (temp_->path() + QStringLiteral("/config")).toLocal8Bit());
    }

    void cleanup()
    {
        // Make everything removable again after the unreadable-folder case.
        QFile::setPermissions(homePath(QStringLiteral("A")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        temp_.reset();
    }

    void topNodes()
    {
        FolderTree tree;
        QCOMPARE(tree.tree()->topLevelItemCount(), 1);
        QTreeWidgetItem* computer = tree.tree()->topLevelItem(0);
        QCOMPARE(computer->text(0), QStringLiteral("计算机"));
        QVERIFY(computer->isExpanded());
        // Home first, then the picture folder (it exists and differs from home), no desktop
        // (there is none), then the whole file system; mounted media may follow.
        const QStringList texts = ChildTexts(computer);
        QCOMPARE(texts.mid(0, 3),
                 (QStringList{QStringLiteral("主文件夹"), QStringLiteral("图片"), QStringLiteral("文件系统")}));
        QVERIFY(!texts.contains(QStringLiteral("桌面")));

        QSignalSpy changed(&tree, &FolderTree::folderChanged);
        // Each of the four setCurrentItem calls below emits folderChanged once; the fourth carries
        // an empty string.
        tree.tree()->setCurrentItem(computer->child(0));
        QCOMPARE(tree.currentFolder(), home_);
        tree.tree()->setCurrentItem(computer->child(1));
        QCOMPARE(tree.currentFolder(), homePath(QStringLiteral("Pictures")));
        tree.tree()->setCurrentItem(computer->child(2));
        QCOMPARE(tree.currentFolder(), QStringLiteral("/"));
        // "计算机" can be selected but is no folder.
        tree.tree()->setCurrentItem(computer);
        QCOMPARE(tree.currentFolder(), QString());
        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.at(0).at(0).toString(), home_);
        QCOMPARE(changed.at(3).at(0).toString(), QString());
    }

    void listsSubFoldersWhenFirstExpanded()
    {
        FolderTree tree;
        QTreeWidgetItem* home = tree.tree()->topLevelItem(0)->child(0);
        // Before expansion home has no children but still shows an indicator, so it can be opened.
        QCOMPARE(home->childCount(), 0);
        QCOMPARE(home->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

        // A folder made after construction is there at the first expansion: listing is lazy.
        QVERIFY(QDir(home_).mkdir(QStringLiteral("c")));
        home->setExpanded(true);
        // No hidden folders, no files, sorted by name in any letter case.
        QCOMPARE(ChildTexts(home), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"),
                                                QStringLiteral("Pictures")}));
        // A holds sub and gets an indicator; b is empty and gets none, which is decided when home
        // is listed.
        QCOMPARE(ChildNamed(home, QStringLiteral("A"))->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(ChildNamed(home, QStringLiteral("b"))->childIndicatorPolicy(),
                 QTreeWidgetItem::DontShowIndicator);

        // Listed once: collapsing and expanding again adds no duplicates.
        home->setExpanded(false);
        home->setExpanded(true);
        // Still 4: A, b, c and Pictures.
        QCOMPARE(home->childCount(), 4);
    }

    void selectFolder_data()
    {
        QTest::addColumn<QString>("relative");   // below home; "/" means the root folder itself
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("expected");   // currentFolder() afterwards, below home or "/"
        QTest::addColumn<QString>("node");       // the selected node's text
        QTest::newRow("deep folder") << "A/sub" << true << "A/sub" << "sub";
        QTest::newRow("trailing slash and dots") << "A/./sub/" << true << "A/sub" << "sub";
        // An empty relative path means home itself, through full below.
        QTest::newRow("home itself") << "" << true << "" << "主文件夹";
        QTest::newRow("picture folder, its own node") << "Pictures" << true << "Pictures" << "图片";
        QTest::newRow("root") << "/" << true << "/" << "文件系统";
        // A hidden folder, a missing one and a plain file must all be refused.
        QTest::newRow("hidden folder") << ".hidden" << false << "" << "";
        QTest::newRow("missing folder") << "A/none" << false << "" << "";
        QTest::newRow("a file") << "file.txt" << false << "" << "";
    }

    void selectFolder()
    {
        QFETCH(QString, relative);
        QFETCH(bool, found);
        QFETCH(QString, expected);
        QFETCH(QString, node);
        // "/" stays as is, an empty path becomes home_, and anything else is joined below home.
        const auto full = [this](const QString& rel) {
            return rel == QLatin1String("/") ? rel : rel.isEmpty() ? home_ : homePath(rel);
        };

        FolderTree tree;
        QSignalSpy changed(&tree, &FolderTree::folderChanged);
        QCOMPARE(tree.selectFolder(full(relative)), found);
        if (!found) {
            QVERIFY(tree.tree()->currentItem() == nullptr);
            QCOMPARE(tree.currentFolder(), QString());
            QCOMPARE(changed.count(), 0);
            // A refused selection must leave home collapsed as well as nothing selected.
            QVERIFY(!tree.tree()->topLevelItem(0)->child(0)->isExpanded());
            return;
        }
        QCOMPARE(tree.currentFolder(), full(expected));
        QCOMPARE(tree.tree()->currentItem()->text(0), node);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), full(expected));
        // Every ancestor up to the top node must be expanded; QVERIFY2 names the first collapsed
        // one.
        for (QTreeWidgetItem* above = tree.tree()->currentItem()->parent(); above != nullptr; above = above->parent())
            QVERIFY2(above->isExpanded(), qPrintable(above->text(0)));
        // Selecting the same folder again is no change.
        QVERIFY(tree.selectFolder(full(expected)));
        QCOMPARE(changed.count(), 1);
    }

    void folderThatCannotBeListed_data()
    {
        QTest::addColumn<bool>("removed");   // else made unreadable
        QTest::newRow("unreadable") << false;
        QTest::newRow("removed after the tree was built") << true;
    }

    void folderThatCannotBeListed()
    {
        QFETCH(bool, removed);
        // The superuser can read a folder with no permissions, so only the unreadable row is
        // skipped; the removed row still runs.
        if (!removed && geteuid() == 0)
            QSKIP("the superuser reads every folder");

        FolderTree tree;
        // Selecting A lists home, so A's indicator was set while A still held sub.
        QVERIFY(tree.selectFolder(homePath(QStringLiteral("A"))));
        QTreeWidgetItem* a = tree.tree()->currentItem();
        QCOMPARE(a->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        if (removed)
            QVERIFY(QDir(homePath(QStringLiteral("A"))).removeRecursively());
        else
            QVERIFY(QFile::setPermissions(homePath(QStringLiteral("A")), QFile::Permissions()));

        // Expanding A once it can't be listed gives no children and drops the indicator. Selecting
        // below A then fails and leaves A current.
        a->setExpanded(true);
        QCOMPARE(a->childCount(), 0);
        QCOMPARE(a->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
        QVERIFY(!tree.selectFolder(homePath(QStringLiteral("A/sub"))));
        QCOMPARE(tree.currentFolder(), homePath(QStringLiteral("A")));
    }
};

PALVINA_QTEST(FolderTreeTest);

#include "FolderTreeTest.moc"
