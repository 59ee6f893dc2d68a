#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace palvina {

// A tree of the disk's folders for choosing a folder of pictures. Its top node "计算机" is no
// folder (like a shell's "My Computer"); under it: "主文件夹" (the home folder), "图片"
// (QStandardPaths::PicturesLocation, when it exists and differs from home), "桌面" (the
// desktop folder, likewise) and "文件系统" ("/"), then every mounted medium found under
// /media/<user>, /run/media/<user> and /mnt. A folder node lists its sub-folders (not hidden,
// sorted by name, any letter case) when it is first expanded, and shows an expander only when
// it has some. Folder icons come from the style.
class FolderTree : public QWidget {
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);
    ~FolderTree() override;

    // The full path of the selected node's folder, without a trailing '/' (except "/"); empty
    // when the selected node is no folder or nothing is selected.
    QString currentFolder() const;
    // Expands the tree down to the folder (under the top-level folder node nearest to it, so
    // the pictures folder is found as "图片", not below "主文件夹") and selects it; returns false, changing nothing, when the folder is not reachable.
    bool selectFolder(const QString& path);

    // The tree widget itself (for tests and the layout).
    QTreeWidget* tree() const;

Q_SIGNALS:
    // Another node was selected: its folder path, or empty text for a node that is no folder.
    void folderChanged(const QString& folder);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace palvina
