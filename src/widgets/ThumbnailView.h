#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace palvina {

// A scrolling grid of picture thumbnails, each with its file name under it, filled from a
// folder: every plain file that is not hidden (sub-folders excepted) whose extension names a
// picture format Qt can read (QImageReader::supportedImageFormats, any letter case), in the
// order of the folder listing. The grid flows left to right, then wraps.
//
// Thumbnails are made off the UI thread (a thread pool, one picture at a time per task, each
// read scaled down while it is decoded): the names show at once, each picture appears when it is
// ready, and a folder of hundreds of photos never blocks the window. Refilling or clearing drops
// whatever is still being made for the previous content. A picture that cannot be read shows an
// empty cell with its name.
//
// Look: flat cells of thumbnailSize(), each holding a 3-pixel room for the selection frame, a
// one-pixel black border around the thumbnail box and, below it, the file name; the picture is
// fitted into the box (aspect kept, never enlarged) and centred, on thumbnailBackground(); the
// view's background is the same colour. A selected cell is framed 3 pixels wide in RGB 82, 128,
// 168.
//
// Selection: with multiSelection() a click selects one cell, Ctrl+click toggles, Shift+click
// extends, and dragging from an empty point draws a rubber band that selects the cells it
// touches; without it, one cell at most is selected. The selection is reported by
// selectionTaken() when the mouse button is released (or a key changed it), not while dragging.
class ThumbnailView : public QWidget {
    Q_OBJECT

public:
    explicit ThumbnailView(QWidget* parent = nullptr);
    ~ThumbnailView() override;

    // Size of each cell (115 x 90 unless set), name line and frames included.
    void setThumbnailSize(const QSize& size);
    QSize thumbnailSize() const;
    // Background of the thumbnails and the view (black unless set).
    void setThumbnailBackground(const QColor& colour);
    QColor thumbnailBackground() const;
    // Whether the file names are shown under the thumbnails (true unless set).
    void setShowFileNames(bool show);
    // Several cells selectable at once (true unless set).
    void setMultiSelection(bool multi);
    bool multiSelection() const;

    // Clears, then lists the folder's pictures (see above). A folder that cannot be listed gives
    // an empty view.
    void fillFromFolder(const QString& folder);
    void clear();

    int count() const;
    // Full path of the picture in cell `index` (0 ... count() - 1).
    QString filePath(int index) const;
    // Every picture's path, in cell order.
    QStringList filePaths() const;

    // Selected cells in cell order, and their paths.
    QList<int> selectedIndexes() const;
    QStringList selectedFiles() const;
    // Selects only the cell (index out of range: clears the selection) and scrolls to it;
    // reports selectionTaken().
    void selectOnly(int index);
    void clearSelection();

    // True once every cell's thumbnail is made (or failed); for tests and the screenshots.
    bool thumbnailsReady() const;
    // The thumbnail made for a cell (null until ready or when the picture failed).
    QImage thumbnail(int index) const;
    // Where the cell is drawn, in the coordinates of the widget that receives the mouse events
    // (viewport()); for tests that click.
    QRect cellRect(int index) const;
    // The widget that receives the mouse events.
    QWidget* viewport() const;

Q_SIGNALS:
    // The selection changed and the mouse button is up: the handlers read the selection now.
    void selectionTaken();
    // A cell was clicked so that it became selected (single and multi mode): its index.
    void imageSelected(int index);
    // A double click on the view (on a cell or not).
    void doubleClicked();
    // Every thumbnail of the current content is ready.
    void thumbnailsLoaded();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace palvina
