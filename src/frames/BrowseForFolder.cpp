#include "frames/BrowseForFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace palvina {

namespace {

bool IsExistingFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

bool BrowseForFolder(const QString& title, const QString& root, QString& folder, QWidget* owner)
{
    // A pre-selection that is no (longer an) existing folder is dropped.
    if (!IsExistingFolder(folder)) {
        folder.clear();
    }
    QString start = folder;
    if (start.isEmpty()) {
        start = IsExistingFolder(root) ? root : QDir::homePath();
    }

    // Qt's own dialog rather than the platform's: the same on every desktop, and one that a
    // test can find among the top-level widgets and answer.
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || !IsExistingFolder(chosen.first())) {
        return false;
    }
    folder = QDir::cleanPath(QFileInfo(chosen.first()).absoluteFilePath());
    return true;
}

} // namespace palvina
