/*
 * Shows a scrolling grid of picture thumbnails. ThumbnailView is a thin front that forwards to
 * Impl, a scroll-area child holding the cells, one selection flag per cell, a ThumbnailLoader and
 * the mouse and rubber-band state. fill() turns a folder listing into cells and starts the loader;
 * each thumbnailMade result is stored in its cell and repaints that cell if visible, and finished
 * is forwarded as thumbnailsLoaded. Geometry is always taken from a fresh layout() in content
 * coordinates and shifted by the scroll value for the viewport. Every selection change goes
 * through setSelection, and the signals fire on mouse release or a key, not while dragging.
 */
#include "widgets/ThumbnailView.h"

#include "widgets/ThumbnailLayout.h"
#include "widgets/ThumbnailLoader.h"

#include <QAbstractScrollArea>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace palvina {

namespace {

const QColor kSelectionFrame(82, 128, 168);
// Milliseconds between auto-scroll steps while a band is dragged above or below the viewport.
constexpr int kAutoScrollInterval = 30;

} // namespace

// The grid itself: a scroll area that paints the cells on its viewport and handles the mouse
// and the keys there. The public object forwards to it and carries the signals.
class ThumbnailView::Impl : public QAbstractScrollArea {
public:
    explicit Impl(ThumbnailView* owner);
    ~Impl() override = default;

    // One entry per listed path; its position in cells is the index used by the signals, the
    // selection flags and the layout.
    struct Cell {
        QString path;
        QString name;
        QImage thumbnail;
    };

    ThumbnailView* owner;
    // Destroyed with the grid; its destructor cancels and waits for decodes in progress, so no
    // thumbnail is delivered to a destroyed grid.
    ThumbnailLoader loader;
    // Used both as the cell size for the layout and as the box the loader fits thumbnails into.
    QSize box{115, 90};
    QColor background{Qt::black};
    bool showNames = true;
    bool multi = true;

    // Kept the same length as selected: fill assigns both, reset clears both, and setSelection
    // pads its flags to the cell count.
    std::vector<Cell> cells;
    std::vector<char> selected;          // one flag per cell
    std::vector<char> selectedAtPress;   // the selection when the button went down
    int anchor = -1;                     // where Shift extends from
    int current = -1;                    // where the keys move from
    // Set only by a handled left press and cleared by cancelMouse; while set, keys go to the base
    // class and the release is reported.
    bool buttonDown = false;
    // True only between a multi-selection press on an empty point and the release or cancelMouse.
    bool banding = false;
    std::vector<char> bandBase;          // kept under the band (Ctrl held at its start)
    QPoint bandOrigin;                   // content coordinates
    QPoint lastMousePos;                 // viewport coordinates
    QRubberBand* rubberBand = nullptr;
    QTimer* autoScroll = nullptr;

    // Built anew on each call so it always reflects the current width, font, name setting and cell
    // count.
    ThumbnailLayout layout() const;
    // The content y shown at the top of the viewport: toContent adds it, and cell rects subtract
    // it to reach viewport coordinates.
    int offset() const { return verticalScrollBar()->value(); }
    QPoint toContent(const QPoint& viewportPos) const { return viewportPos + QPoint(0, offset()); }
    int count() const { return static_cast<int>(cells.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }

    void fill(const QStringList& paths);
    void reset();
    void restartThumbnails();
    void relayout();
    void ensureVisible(int index);
    void setSelection(std::vector<char> flags);
    void selectRange(int from, int to, bool keepOthers);
    QList<int> selectedIndexes() const;
    void cancelMouse();
    void updateBand();
    void scrollBand();
    void moveByKey(int target, bool extend);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintCell(QPainter& painter, const ThumbnailLayout& grid, int index, const QColor& text);
};

ThumbnailView::Impl::Impl(ThumbnailView* view)
    : QAbstractScrollArea(view)
    , owner(view)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    rubberBand->hide();
    autoScroll = new QTimer(this);
    autoScroll->setInterval(kAutoScrollInterval);
    QObject::connect(autoScroll, &QTimer::timeout, this, [this] { scrollBand(); });

    QObject::connect(&loader, &ThumbnailLoader::thumbnailMade, this, [this](int index, const QImage& image) {
        // Keeps an index outside the current cells from being written; only a visible cell is
        // repainted.
        if (!valid(index))
            return;
        cells[static_cast<size_t>(index)].thumbnail = image;
        const QRect cell = layout().cellRect(index).translated(0, -offset());
        if (cell.intersects(viewport()->rect()))
            viewport()->update(cell);
    });
    // Also fires for an empty folder, since the loader posts finished from the event loop when
    // started without paths.
    QObject::connect(&loader, &ThumbnailLoader::finished, owner, &ThumbnailView::thumbnailsLoaded);
}

ThumbnailLayout ThumbnailView::Impl::layout() const
{
    // Name line is the font height plus 2 pixels, or 0 when hidden; this is why font and
    // name-setting changes call relayout.
    const int nameHeight = showNames ? viewport()->fontMetrics().height() + 2 : 0;
    return ThumbnailLayout(box, nameHeight, viewport()->width(), count());
}

void ThumbnailView::Impl::fill(const QStringList& paths)
{
    // reset cancels the loader first, so no thumbnail of the previous content lands in the new
    // cells.
    reset();
    cells.reserve(static_cast<size_t>(paths.size()));
    for (const QString& path : paths)
        cells.push_back({path, QFileInfo(path).fileName(), QImage()});
    selected.assign(cells.size(), 0);
    relayout();
    // Started after relayout so the first paint already shows every name.
    restartThumbnails();
}

void ThumbnailView::Impl::reset()
{
    loader.cancel();
    cancelMouse();
    cells.clear();
    selected.clear();
    anchor = -1;
    current = -1;
    // Back to the top; the following relayout shrinks the range to the now empty content.
    verticalScrollBar()->setValue(0);
    relayout();
}

void ThumbnailView::Impl::restartThumbnails()
{
    QStringList paths;
    paths.reserve(count());
    for (Cell& cell : cells) {
        // Old thumbnails are dropped so each cell stays empty until its picture at the current box
        // size arrives.
        cell.thumbnail = QImage();
        paths.append(cell.path);
    }
    loader.start(paths, box);
    viewport()->update();
}

void ThumbnailView::Impl::relayout()
{
    const ThumbnailLayout grid = layout();
    QScrollBar* bar = verticalScrollBar();
    const int height = viewport()->height();
    // Scrollable span is content height minus viewport height, never negative: content 1000 and
    // viewport 400 give 0 to 600.
    bar->setRange(0, std::max(0, grid.contentHeight() - height));
    bar->setPageStep(std::max(1, height));
    // One arrow step is a third of a row pitch (cell height plus spacing), at least 1 pixel.
    bar->setSingleStep(std::max(1, (grid.cellSize().height() + ThumbnailLayout::kSpacing) / 3));
    viewport()->update();
}

void ThumbnailView::Impl::ensureVisible(int index)
{
    if (!valid(index))
        return;
    const QRect cell = layout().cellRect(index);
    // The spacing above and below is brought into view with the cell.
    const int top = cell.top() - ThumbnailLayout::kSpacing;
    const int bottom = cell.bottom() + ThumbnailLayout::kSpacing;
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    // A cell taller than the viewport is aligned by its top; a cell below scrolls up just enough,
    // e.g. bottom 500 and height 400 give value 101, so rows 101 to 500 show.
    if (top < bar->value() || cell.height() >= height)
        bar->setValue(top);
    else if (bottom >= bar->value() + height)
        bar->setValue(bottom - height + 1);
}

void ThumbnailView::Impl::setSelection(std::vector<char> flags)
{
    // Padding with zeros lets an empty vector mean "nothing selected", as clearSelection and an
    // empty click in single mode use it.
    flags.resize(cells.size(), 0);
    if (!multi) {
        // One cell at most: the last one asked for wins.
        const auto last = std::find(flags.rbegin(), flags.rend(), 1);
        std::fill(flags.begin(), flags.end(), 0);
        if (last != flags.rend())
            *last = 1;
    }
    // Unchanged flags cause no repaint.
    if (flags == selected)
        return;
    const ThumbnailLayout grid = layout();
    // Only cells whose flag flipped are repainted, in viewport coordinates.
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] != selected[i])
            viewport()->update(grid.cellRect(static_cast<int>(i)).translated(0, -offset()));
    }
    selected = std::move(flags);
}

void ThumbnailView::Impl::selectRange(int from, int to, bool keepOthers)
{
    // keepOthers adds the range to the current selection (Ctrl+Shift click); both ends must be
    // valid indices, which the callers check or clamp.
    std::vector<char> flags = keepOthers ? selected : std::vector<char>(cells.size(), 0);
    // Inclusive in either direction: anchor 7 to 3 selects 3 through 7.
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        flags[static_cast<size_t>(i)] = 1;
    setSelection(std::move(flags));
}

QList<int> ThumbnailView::Impl::selectedIndexes() const
{
    QList<int> indexes;
    for (size_t i = 0; i < selected.size(); ++i) {
        if (selected[i])
            indexes.append(static_cast<int>(i));
    }
    return indexes;
}

void ThumbnailView::Impl::cancelMouse()
{
    buttonDown = false;
    banding = false;
    autoScroll->stop();
    rubberBand->hide();
}

void ThumbnailView::Impl::updateBand()
{
    const QPoint end = toContent(lastMousePos);
    const QRect area = QRect(bandOrigin, end).normalized();
    // Starts from bandBase each time, so a cell the band no longer touches loses its flag unless
    // it was in the base.
    std::vector<char> flags = bandBase;
    for (int index : layout().indexesIn(area))
        flags[static_cast<size_t>(index)] = 1;
    setSelection(std::move(flags));
    // The band is kept in content coordinates and only its widget is moved into viewport
    // coordinates, so it stays anchored while scrolling.
    rubberBand->setGeometry(area.translated(0, -offset()));
    rubberBand->show();
}

void ThumbnailView::Impl::scrollBand()
{
    if (!banding) {
        autoScroll->stop();
        return;
    }
    // Dragging above or below the view scrolls it, faster the farther the pointer is out.
    const int height = viewport()->height();
    // Step is half the distance outside, at least 1: y = -40 gives -20, y = -1 gives -1, y =
    // height + 10 gives 5.
    int step = 0;
    if (lastMousePos.y() < 0)
        step = std::min(-1, lastMousePos.y() / 2);
    else if (lastMousePos.y() >= height)
        step = std::max(1, (lastMousePos.y() - height) / 2);
    if (step == 0) {
        autoScroll->stop();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + step);
    // Called directly as well, which covers a setValue that changes nothing at either end of the
    // range.
    updateBand();
}

void ThumbnailView::Impl::moveByKey(int target, bool extend)
{
    // Callers only come here with cells, so the clamp keeps PageUp, PageDown and the arrow moves
    // inside 0 to count() - 1.
    target = std::clamp(target, 0, count() - 1);
    // Shift keeps the anchor, so repeated Shift moves pivot on the same cell and the range
    // replaces the selection.
    if (extend && multi && valid(anchor)) {
        selectRange(anchor, target, false);
    } else {
        std::vector<char> flags(cells.size(), 0);
        flags[static_cast<size_t>(target)] = 1;
        setSelection(std::move(flags));
        anchor = target;
    }
    current = target;
    ensureVisible(target);
}

void ThumbnailView::Impl::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The viewport is marked opaque, so the whole update region is filled before the cells are
    // drawn.
    painter.fillRect(event->rect(), background);
    const ThumbnailLayout grid = layout();
    // Names are white on a dark background and black on a light one: black has gray 0, giving
    // white text.
    const QColor text = qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
    painter.setFont(viewport()->font());
    // The update region is moved to content coordinates to ask the layout which cells it touches.
    for (int index : grid.indexesIn(event->rect().translated(0, offset())))
        paintCell(painter, grid, index, text);
}

void ThumbnailView::Impl::paintCell(QPainter& painter, const ThumbnailLayout& grid, int index, const QColor& text)
{
    const QRect cell = grid.cellRect(index).translated(0, -offset());
    if (selected[static_cast<size_t>(index)]) {
        const int w = ThumbnailLayout::kFrameWidth;
        // Four bars inside the cell, kFrameWidth thick; the side bars run between the top and
        // bottom ones so the corners are filled once.
        painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), w), kSelectionFrame);
        painter.fillRect(QRect(cell.left(), cell.bottom() - w + 1, cell.width(), w), kSelectionFrame);
        painter.fillRect(QRect(cell.left(), cell.top() + w, w, cell.height() - 2 * w), kSelectionFrame);
        painter.fillRect(QRect(cell.right() - w + 1, cell.top() + w, w, cell.height() - 2 * w), kSelectionFrame);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(grid.borderRect(cell).adjusted(0, 0, -1, -1));

    const Cell& item = cells[static_cast<size_t>(index)];
    const QRect box = grid.boxRect(cell);
    if (!item.thumbnail.isNull()) {
        QImage picture = item.thumbnail;
        // The stored thumbnail is refitted into the box rect at paint time when their sizes
        // differ.
        const QSize fitted = FitThumbnailSize(picture.size(), box.size());
        if (picture.size() != fitted)
            picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Centred in the box: a 60-pixel-wide picture in a 100-pixel box starts 20 pixels in.
        const QPoint at(box.left() + (box.width() - fitted.width()) / 2,
                        box.top() + (box.height() - fitted.height()) / 2);
        painter.drawImage(at, picture);
    }
    if (showNames) {
        const QRect name = grid.nameRect(cell);
        painter.setPen(text);
        painter.drawText(name, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(item.name, Qt::ElideRight, name.width()));
    }
}

void ThumbnailView::Impl::resizeEvent(QResizeEvent*)
{
    relayout();
}

void ThumbnailView::Impl::scrollContentsBy(int, int)
{
    // The band's origin is in content coordinates, so its selection and geometry change whenever
    // the view scrolls.
    if (banding)
        updateBand();
    viewport()->update();
}

void ThumbnailView::Impl::changeEvent(QEvent* event)
{
    // A font change alters the name line height and thus the row pitch.
    if (event->type() == QEvent::FontChange)
        relayout();
    QAbstractScrollArea::changeEvent(event);
}

void ThumbnailView::Impl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    // Drops any band or press state left over before starting a new one.
    cancelMouse();
    buttonDown = true;
    // Compared on release to decide whether selectionTaken is emitted.
    selectedAtPress = selected;
    lastMousePos = event->position().toPoint();
    const QPoint point = toContent(lastMousePos);
    const int index = layout().indexAt(point);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);

    if (index < 0) {
        if (!multi) {
            // In single mode a click on an empty point clears the selection.
            setSelection({});
            return;
        }
        // A drag from an empty point: the band selects what it touches (added to the
        // selection when Ctrl is held).
        bandBase = ctrl ? selected : std::vector<char>(cells.size(), 0);
        // Without Ctrl the selection clears at once, before any drag.
        setSelection(bandBase);
        banding = true;
        bandOrigin = point;
        return;
    }

    // Shift needs a valid anchor; otherwise the click falls through to Ctrl or plain selection,
    // which set the anchor.
    if (multi && shift && valid(anchor)) {
        selectRange(anchor, index, ctrl);
    } else if (multi && ctrl) {
        std::vector<char> flags = selected;
        flags[static_cast<size_t>(index)] = !flags[static_cast<size_t>(index)];
        setSelection(std::move(flags));
        anchor = index;
    } else {
        std::vector<char> flags(cells.size(), 0);
        flags[static_cast<size_t>(index)] = 1;
        setSelection(std::move(flags));
        anchor = index;
    }
    current = index;
    // Emitted only when the clicked cell ends up selected, so a Ctrl click that unselects it emits
    // nothing.
    if (selected[static_cast<size_t>(index)])
        Q_EMIT owner->imageSelected(index);
}

void ThumbnailView::Impl::mouseMoveEvent(QMouseEvent* event)
{
    if (!banding) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    lastMousePos = event->position().toPoint();
    updateBand();
    // Auto-scroll starts once the pointer leaves the viewport vertically; scrollBand stops it when
    // the pointer comes back.
    const bool outside = lastMousePos.y() < 0 || lastMousePos.y() >= viewport()->height();
    if (outside && !autoScroll->isActive())
        autoScroll->start();
}

void ThumbnailView::Impl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a handled left press goes to the base class.
    if (event->button() != Qt::LeftButton || !buttonDown) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    cancelMouse();
    // A click that leaves the selection as it was, such as on the only selected cell, reports
    // nothing.
    if (selected != selectedAtPress)
        Q_EMIT owner->selectionTaken();
}

void ThumbnailView::Impl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of the double click came as a press of its own already.
    event->accept();
    Q_EMIT owner->doubleClicked();
}

void ThumbnailView::Impl::keyPressEvent(QKeyEvent* event)
{
    // Keys are ignored while the button is held, so they cannot disturb a band or the press
    // snapshot.
    if (cells.empty() || buttonDown) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const std::vector<char> before = selected;
    if (multi && event->matches(QKeySequence::SelectAll)) {
        event->accept();
        setSelection(std::vector<char>(cells.size(), 1));
        if (selected != before)
            Q_EMIT owner->selectionTaken();
        return;
    }

    const ThumbnailLayout grid = layout();
    const int columns = grid.columns();
    const int last = count() - 1;
    // Rows per page come from viewport height over row pitch: 400 over a pitch of 100 gives 4, so
    // with 5 columns PageDown moves 20 cells before clamping.
    const int rowsPerPage = std::max(1, viewport()->height() / (grid.cellSize().height() + ThumbnailLayout::kSpacing));
    // With no current cell every key starts from cell 0; Left and Right land on cell 0 itself.
    const bool fresh = !valid(current);
    const int from = fresh ? 0 : current;
    int target = from;
    switch (event->key()) {
    case Qt::Key_Left: target = fresh ? 0 : from - 1; break;
    case Qt::Key_Right: target = fresh ? 0 : from + 1; break;
    case Qt::Key_Up: target = fresh || from < columns ? from : from - columns; break;
    // Down into a last row that ends earlier goes to the last cell.
    case Qt::Key_Down: target = fresh || from / columns == last / columns ? from : std::min(from + columns, last); break;
    case Qt::Key_PageUp: target = from - columns * rowsPerPage; break;
    case Qt::Key_PageDown: target = from + columns * rowsPerPage; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = last; break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    moveByKey(target, event->modifiers().testFlag(Qt::ShiftModifier));
    // A key that changes nothing, such as Left on cell 0, emits no signal.
    if (selected == before)
        return;
    if (selected[static_cast<size_t>(current)])
        Q_EMIT owner->imageSelected(current);
    Q_EMIT owner->selectionTaken();
}

ThumbnailView::ThumbnailView(QWidget* parent)
    : QWidget(parent)
    , impl_(std::make_unique<Impl>(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(impl_.get());
    // Focusing the view focuses the grid, which handles the keys.
    setFocusProxy(impl_.get());
}

// impl_ goes before the QWidget base deletes the children; the grid leaves its parent then.
ThumbnailView::~ThumbnailView() = default;

void ThumbnailView::setThumbnailSize(const QSize& size)
{
    // Each side is at least 1 pixel: 0 x 50 becomes 1 x 50.
    const QSize box = size.expandedTo(QSize(1, 1));
    if (box == impl_->box)
        return;
    impl_->box = box;
    impl_->relayout();
    if (impl_->count() > 0)
        impl_->restartThumbnails();
}

QSize ThumbnailView::thumbnailSize() const
{
    return impl_->box;
}

void ThumbnailView::setThumbnailBackground(const QColor& colour)
{
    impl_->background = colour;
    // The scroll area's own Window colour is set to match the viewport fill.
    QPalette palette = impl_->palette();
    palette.setColor(QPalette::Window, colour);
    impl_->setPalette(palette);
    impl_->viewport()->update();
}

QColor ThumbnailView::thumbnailBackground() const
{
    return impl_->background;
}

void ThumbnailView::setShowFileNames(bool show)
{
    if (show == impl_->showNames)
        return;
    impl_->showNames = show;
    impl_->relayout();
}

void ThumbnailView::setMultiSelection(bool multi)
{
    impl_->multi = multi;
    // Trims the selection to its last selected cell without emitting selectionTaken.
    if (!multi)
        impl_->setSelection(impl_->selected);
}

bool ThumbnailView::multiSelection() const
{
    return impl_->multi;
}

void ThumbnailView::fillFromFolder(const QString& folder)
{
    impl_->fill(ListThumbnailFolder(folder));
}

void ThumbnailView::clear()
{
    impl_->reset();
}

int ThumbnailView::count() const
{
    return impl_->count();
}

QString ThumbnailView::filePath(int index) const
{
    return impl_->valid(index) ? impl_->cells[static_cast<size_t>(index)].path : QString();
}

QStringList ThumbnailView::filePaths() const
{
    QStringList paths;
    paths.reserve(count());
    for (const Impl::Cell& cell : impl_->cells)
        paths.append(cell.path);
    return paths;
}

QList<int> ThumbnailView::selectedIndexes() const
{
    return impl_->selectedIndexes();
}

QStringList ThumbnailView::selectedFiles() const
{
    QStringList paths;
    for (int index : impl_->selectedIndexes())
        paths.append(filePath(index));
    return paths;
}

void ThumbnailView::selectOnly(int index)
{
    const std::vector<char> before = impl_->selected;
    std::vector<char> flags(impl_->cells.size(), 0);
    // An invalid index leaves all flags 0, clearing the selection; ensureVisible then does
    // nothing.
    if (impl_->valid(index)) {
        flags[static_cast<size_t>(index)] = 1;
        impl_->anchor = index;
        impl_->current = index;
    }
    impl_->setSelection(std::move(flags));
    impl_->ensureVisible(index);
    if (impl_->selected != before)
        Q_EMIT selectionTaken();
}

void ThumbnailView::clearSelection()
{
    // Emits no signal and keeps the anchor and current cell.
    impl_->setSelection({});
}

bool ThumbnailView::thumbnailsReady() const
{
    // The loader's count drops to 0 after the last delivery, after a cancel, or with no cells.
    return impl_->loader.pending() == 0;
}

QImage ThumbnailView::thumbnail(int index) const
{
    return impl_->valid(index) ? impl_->cells[static_cast<size_t>(index)].thumbnail : QImage();
}

QRect ThumbnailView::cellRect(int index) const
{
    // Shifted from content to viewport coordinates by the scroll value.
    return impl_->layout().cellRect(index).translated(0, -impl_->offset());
}

QWidget* ThumbnailView::viewport() const
{
    return impl_->viewport();
}

} // namespace palvina
