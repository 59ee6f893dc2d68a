/*
 * Builds a folder tree in a QTreeWidget whose folder nodes are filled in lazily. FolderTree owns
 * an Impl that creates the top nodes once at construction. After that, a node's children are
 * listed the first time it is expanded or walked through by findFolder. Each item keeps its folder
 * path and a "listed" flag in item data roles, and listChildren, findFolder and the selection
 * handlers read only these. selectFolder cleans the path, finds the node from the nearest top node
 * downward, expands the ancestors and makes it current; when the current node changes,
 * folderChanged is emitted.
 */
#include "widgets/FolderTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace palvina {

namespace {

// Item data: the folder path (empty for a node that is no folder) and whether the node's
// sub-folders have been listed.
constexpr int kPathRole = Qt::UserRole;
// Starts false on folder nodes so the first expansion lists them. It is set before reading the
// folder, so listing happens at most once per node.
constexpr int kListedRole = Qt::UserRole + 1;

// Only directories, without "." and "..". Hidden folders are left out because QDir::Hidden is not
// set.
constexpr QDir::Filters kFolderFilter = QDir::Dirs | QDir::NoDotAndDotDot;

QString CleanFolderPath(const QString& path)
{
    // Resolves a relative path against the working directory and drops ".", ".." and a trailing
    // slash. For example, "pics/../img/" from /home/a becomes "/home/a/img".
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool HasSubFolders(const QString& path)
{
    // Stops at the first entry found, so deciding on the expander does not read the whole folder.
    // A missing or unreadable folder gives false.
    QDirIterator it(path, kFolderFilter);
    return it.hasNext();
}

QString UserName()
{
    // Reads the login name from the password database for the real user id. Otherwise it falls
    // back to $USER, which may be empty.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// True when `path` is `folder` or lies below it; both are clean absolute paths.
bool IsInside(const QString& path, const QString& folder)
{
    if (path == folder)
        return true;
    // The separator keeps "/mnt2" from counting as inside "/mnt". For folder "/", the prefix stays
    // "/", so every absolute path is inside it.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace

class FolderTree::Impl {
public:
    // The tree widget is parented to the owner, so Qt deletes it with the FolderTree.
    explicit Impl(FolderTree* owner)
        : owner_(owner)
        , tree_(new QTreeWidget(owner))
    {
    }

    QTreeWidgetItem* addFolderNode(QTreeWidgetItem* parent, const QString& text, const QString& path,
                                   QStyle::StandardPixmap icon)
    {
        // Constructing with a parent appends the item as that parent's last child.
        auto* item = new QTreeWidgetItem(parent, QStringList(text));
        item->setData(0, kPathRole, path);
        item->setData(0, kListedRole, false);
        item->setIcon(0, owner_->style()->standardIcon(icon));
        item->setToolTip(0, path);
        // Probed for every node as it is added. This costs one directory open per node.
        item->setChildIndicatorPolicy(HasSubFolders(path) ? QTreeWidgetItem::ShowIndicator
                                                          : QTreeWidgetItem::DontShowIndicator);
        return item;
    }

    void buildTopNodes()
    {
        // The root has an empty path, so selecting it emits an empty folder. Marking it listed
        // keeps listChildren from reading "" when it is expanded.
        computer_ = new QTreeWidgetItem(tree_, QStringList(QStringLiteral("计算机")));
        computer_->setData(0, kPathRole, QString());
        computer_->setData(0, kListedRole, true);
        computer_->setIcon(0, owner_->style()->standardIcon(QStyle::SP_ComputerIcon));

        const QString home = CleanFolderPath(QDir::homePath());
        if (QFileInfo(home).isDir())
            addFolderNode(computer_, QStringLiteral("主文件夹"), home, QStyle::SP_DirHomeIcon);
        const struct {
            QStandardPaths::StandardLocation location;
            const char* text;
        } places[] = {
            {QStandardPaths::PicturesLocation, "图片"},
            {QStandardPaths::DesktopLocation, "桌面"},
        };
        for (const auto& place : places) {
            // The location may be empty or may not exist yet. When it resolves to home itself, it
            // is skipped so home is not shown twice.
            const QString location = QStandardPaths::writableLocation(place.location);
            if (location.isEmpty() || !QFileInfo(location).isDir())
                continue;
            const QString path = CleanFolderPath(location);
            if (path != home)
                addFolderNode(computer_, QString::fromUtf8(place.text), path, QStyle::SP_DirIcon);
        }
        // "/" is added unconditionally.
        addFolderNode(computer_, QStringLiteral("文件系统"), QStringLiteral("/"), QStyle::SP_DriveHDIcon);
        addMedia();
        computer_->setExpanded(true);
    }

    // Every mounted medium under the places where removable disks and hand-made mounts appear.
    void addMedia()
    {
        const QString user = UserName();
        // Without a user name, only /mnt is searched; "/media/" plus an empty name would match
        // every user's media.
        QStringList bases{QStringLiteral("/mnt")};
        if (!user.isEmpty())
            bases = QStringList{QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user,
                                QStringLiteral("/mnt")};
        QStringList roots;
        const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
        for (const QStorageInfo& volume : volumes) {
            if (!volume.isValid() || !volume.isReady())
                continue;
            const QString root = QDir::cleanPath(volume.rootPath());
            const bool underBase = std::any_of(bases.cbegin(), bases.cend(), [&](const QString& base) {
                // The base itself is excluded: a volume mounted at /mnt is skipped, while /mnt/usb
                // and deeper mounts such as /media/u/disk/inner are kept.
                return root != base && IsInside(root, base);
            });
            // A mount point reported twice gets a single node.
            if (underBase && !roots.contains(root))
                roots.append(root);
        }
        std::sort(roots.begin(), roots.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        for (const QString& root : roots)
            addFolderNode(computer_, QFileInfo(root).fileName(), root, QStyle::SP_DriveHDIcon);
    }

    // Lists the node's sub-folders once; a folder that cannot be read (or is gone) lists none.
    void listChildren(QTreeWidgetItem* item)
    {
        // Later expansions reuse the nodes already made, so folders created afterwards do not
        // appear.
        if (item->data(0, kListedRole).toBool())
            return;
        item->setData(0, kListedRole, true);
        const QString path = item->data(0, kPathRole).toString();
        const QFileInfoList entries = QDir(path).entryInfoList(kFolderFilter, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            // Avoids a double slash at the root: "/" gives "/usr", while "/home" gives "/home/a".
            const QString childPath = path == QLatin1String("/") ? path + entry.fileName()
                                                                  : path + QLatin1Char('/') + entry.fileName();
            addFolderNode(item, entry.fileName(), childPath, QStyle::SP_DirIcon);
        }
        // Hides the expander that HasSubFolders predicted when the listing found nothing, e.g. an
        // unreadable folder or one emptied since.
        if (entries.isEmpty())
            item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    }

    // The node of the folder, reached from the top folder node nearest to it (the pictures
    // node rather than the home folder it lies in); lists the nodes on the way but expands
    // nothing. Null when the folder is not in the tree.
    QTreeWidgetItem* findFolder(const QString& path)
    {
        QList<QTreeWidgetItem*> tops;
        // Every top folder node containing the path. For /home/u/Pictures/2020 this is the
        // pictures node, home and "/".
        for (int i = 0; i < computer_->childCount(); ++i) {
            if (IsInside(path, computer_->child(i)->data(0, kPathRole).toString()))
                tops.append(computer_->child(i));
        }
        // Longest path first, e.g. "/home/u/Pictures" before "/home/u" before "/". The stable sort
        // keeps the original order among equal lengths.
        std::stable_sort(tops.begin(), tops.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return a->data(0, kPathRole).toString().size() > b->data(0, kPathRole).toString().size();
        });
        for (QTreeWidgetItem* top : std::as_const(tops)) {
            const QString topPath = top->data(0, kPathRole).toString();
            QTreeWidgetItem* item = top;
            // The segments below the top node, e.g. ["2020"] under "/home/u/Pictures". When the
            // path equals the top path, the list is empty and the top node itself is returned.
            const QStringList names = path.mid(topPath.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            for (const QString& name : names) {
                listChildren(item);
                QTreeWidgetItem* next = nullptr;
                // Matches on the displayed text, which listChildren sets to the entry's file name.
                // The comparison is case-sensitive.
                for (int c = 0; c < item->childCount() && next == nullptr; ++c) {
                    if (item->child(c)->text(0) == name)
                        next = item->child(c);
                }
                item = next;
                // A segment with no node, such as a hidden folder, abandons this top node. The
                // next shorter one is then tried.
                if (item == nullptr)
                    break;
            }
            if (item != nullptr)
                return item;
        }
        return nullptr;
    }

    FolderTree* owner_;
    QTreeWidget* tree_;
    QTreeWidgetItem* computer_ = nullptr;
};

FolderTree::FolderTree(QWidget* parent)
    : QWidget(parent)
    , impl_(std::make_unique<Impl>(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(impl_->tree_);
    QTreeWidget* tree = impl_->tree_;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setUniformRowHeights(true);

    // The signal connections come after the build, so expanding the root during the build does not
    // reach listChildren. Its listed flag would stop it anyway.
    impl_->buildTopNodes();

    // itemExpanded fires on every expansion; after the first, listChildren returns at once.
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { impl_->listChildren(item); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        // A non-folder node has an empty path role, so it emits an empty string.
        Q_EMIT folderChanged(current != nullptr ? current->data(0, kPathRole).toString() : QString());
    });
}

FolderTree::~FolderTree() = default;

QString FolderTree::currentFolder() const
{
    const QTreeWidgetItem* item = impl_->tree_->currentItem();
    return item != nullptr ? item->data(0, kPathRole).toString() : QString();
}

bool FolderTree::selectFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString clean = CleanFolderPath(path);
    // Files and missing paths are rejected before any tree work.
    if (!QFileInfo(clean).isDir())
        return false;
    QTreeWidgetItem* item = impl_->findFolder(clean);
    if (item == nullptr)
        return false;
    // Expands from the node's parent up to the root. Each expansion reaches listChildren, which
    // returns at once because findFolder has already listed these nodes.
    for (QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent())
        above->setExpanded(true);
    impl_->tree_->setCurrentItem(item);
    // Scrolls so the node is visible even when it is deep in a long listing.
    impl_->tree_->scrollToItem(item);
    return true;
}

QTreeWidget* FolderTree::tree() const
{
    return impl_->tree_;
}

} // namespace palvina
