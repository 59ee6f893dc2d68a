/*
 * Tests BrowseForFolder against the real folder dialog. While the dialog's modal loop runs, a
 * timer looks for the dialog among the top-level widgets. It records the dialog's title, start
 * folder, mode, modality and dirs-only option, then cancels it or accepts a chosen folder. Each
 * row gives a pre-selected folder, a root and a choice. The test then checks where the dialog
 * started, what BrowseForFolder returned, and what the folder argument holds afterwards.
 */
#include "frames/BrowseForFolder.h"
#include "qttest/QtTestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace palvina {

namespace {

// What the test learnt about the folder dialog while it was open.
struct SeenDialog {
    // The defaults differ from every expected value, so an unfilled record fails the checks.
    bool found = false;
    QString title;
    QString directory;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    Qt::WindowModality modality = Qt::NonModal;
    bool dirsOnly = false;
};

// Waits (inside the dialog's modal loop) for the folder dialog to show, records it and answers
// it with `answer`. Gives up after a few seconds so that a missing dialog fails, not hangs.
void AnswerFolderDialog(SeenDialog& seen, std::function<void(QFileDialog&)> answer, int triesLeft = 500)
{
    // Each try is one 10 ms single-shot; 500 tries give about five seconds. seen is captured by
    // reference, so it must outlive the dialog. The lambda is mutable so that answer can be moved
    // into the next try.
    QTimer::singleShot(10, qApp, [&seen, answer = std::move(answer), triesLeft]() mutable {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog != nullptr && dialog->isVisible()) {
                seen.found = true;
                seen.title = dialog->windowTitle();
                seen.directory = dialog->directory().absolutePath();
                seen.mode = dialog->fileMode();
                seen.modality = dialog->windowModality();
                seen.dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
                answer(*dialog);
                return;
            }
        }
        if (triesLeft > 0) {
            AnswerFolderDialog(seen, std::move(answer), triesLeft - 1);
        }
    });
}

} // namespace

class BrowseForFolderTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // An empty name stays an empty QString, which the rows use to mean "none".
    QString inDir(const QString& name) const { return name.isEmpty() ? QString() : dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // mkpath creates root and root/kept in one call. The chosen folder's name has a space and
        // non-ASCII characters.
        QDir(dir_.path()).mkpath(QStringLiteral("root/kept"));
        QDir(dir_.path()).mkpath(QStringLiteral("chosen 图片"));
    }

    // `preselect` and `root` are names inside the test folder ("" for none); `choose` is the
    // folder the user moves to and accepts ("" cancels).
    void browse_data()
    {
        QTest::addColumn<QString>("preselect");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("startsIn");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("folderAfter");
        const QString home = QDir::homePath();
        // The dialog starts in the pre-selection if it exists, else in the root, else in the home
        // folder, and a missing root also falls back to home. On cancel, an existing pre-selection
        // is kept and a missing one becomes "".
        QTest::newRow("missing pre-selection, cancelled")
            << "gone" << "root" << "" << "root" << false << "";
        QTest::newRow("existing pre-selection, cancelled")
            << "root/kept" << "root" << "" << "root/kept" << false << "root/kept";
        QTest::newRow("no pre-selection, no root, cancelled") << "" << "" << "" << home << false << "";
        QTest::newRow("missing pre-selection, accepted")
            << "gone" << "root" << "chosen 图片" << "root" << true << "chosen 图片";
        QTest::newRow("pre-selection accepted as it is")
            << "root/kept" << "" << "root/kept" << "root/kept" << true << "root/kept";
        QTest::newRow("missing root") << "" << "no root" << "" << home << false << "";
    }

    void browse()
    {
        QFETCH(QString, preselect);
        QFETCH(QString, root);
        QFETCH(QString, choose);
        QFETCH(QString, startsIn);
        QFETCH(bool, picked);
        QFETCH(QString, folderAfter);

        SeenDialog seen;
        const QString chooseFolder = inDir(choose);
        // The answer is scheduled before the call because BrowseForFolder blocks inside the dialog
        // until it closes.
        AnswerFolderDialog(seen, [chooseFolder](QFileDialog& dialog) {
            if (chooseFolder.isEmpty()) {
                dialog.reject();
            } else {
                dialog.setDirectory(chooseFolder);
                static_cast<QDialog&>(dialog).accept();  // QFileDialog's own, checking the folder
            }
        });
        QString folder = inDir(preselect);
        const bool result = BrowseForFolder(QStringLiteral("请选择保存文件夹"), inDir(root), folder);

        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("请选择保存文件夹"));
        QCOMPARE(seen.mode, QFileDialog::Directory);
        QVERIFY(seen.dirsOnly);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        // A start folder beginning with '/' is already absolute, like the home folder; any other
        // is a name inside the test folder.
        QCOMPARE(seen.directory, startsIn.startsWith(u'/') ? startsIn : inDir(startsIn));
        QCOMPARE(result, picked);
        QCOMPARE(folder, inDir(folderAfter));
    }
};

PALVINA_QTEST(BrowseForFolderTest);

} // namespace palvina

#include "BrowseForFolderTest.moc"
