#include "widgets/WindowDrag.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <utility>

namespace palvina {
namespace {

std::atomic<bool> systemMoveEnabled{true};

// Pointer events that reach the window within this time after a system move was handed over
// may have been queued before the window manager took the pointer; they do not end the move.
constexpr qint64 kSystemMoveSettleMs = 150;
// After a system move the window manager's last position report may still be on its way: the
// drag ends once the window has not moved for this long, so that the callback sees where the
// window really is.
constexpr int kSystemMoveQuietMs = 100;

// One running drag of a top-level window; a child of that window, so it goes with it.
class WindowDragSession : public QObject {
    Q_OBJECT

public:
    WindowDragSession(QWidget* window, Qt::MouseButton button, QPoint globalPress, std::function<void()> onFinished)
        : QObject(window)
        , window_(window)
        , button_(button)
        , globalPress_(globalPress)
        , windowStart_(window->pos())
        , onFinished_(std::move(onFinished))
    {
    }

    static WindowDragSession* of(const QWidget* window)
    {
        return window ? window->findChild<WindowDragSession*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }

    // Hands the move to the window manager or follows the mouse; false when the window has no
    // native window to move.
    bool begin()
    {
        QWindow* handle = window_->windowHandle();
        if (!handle)
            return false;
        handle->installEventFilter(this);
        system_ = systemMoveEnabled && button_ == Qt::LeftButton && handle->startSystemMove();
        started_.start();
        return true;
    }

    // Ends the drag: the session goes away, then the caller's callback runs.
    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        if (QWindow* handle = window_ ? window_->windowHandle() : nullptr)
            handle->removeEventFilter(this);
        std::function<void()> onFinished = std::move(onFinished_);
        setParent(nullptr);
        deleteLater();
        if (onFinished)
            onFinished();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Close:
            finish();
            break;
        case QEvent::Move:
            if (quiet_)
                quiet_->start();
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Enter:
            if (system_)
                systemMoveEvent(event);
            else
                manualMoveEvent(event);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window manager moves the window and keeps the pointer meanwhile: the first pointer
    // event the window gets again (a release, or any event once the queue has settled) means the
    // move is over.
    void systemMoveEvent(QEvent* event)
    {
        if (quiet_)
            return;
        if (event->type() != QEvent::MouseButtonRelease && started_.elapsed() < kSystemMoveSettleMs)
            return;
        quiet_ = new QTimer(this);
        quiet_->setSingleShot(true);
        quiet_->setInterval(kSystemMoveQuietMs);
        connect(quiet_, &QTimer::timeout, this, &WindowDragSession::finish);
        quiet_->start();
    }

    // Without a window manager: the window follows the mouse until the button that started the
    // drag is up.
    void manualMoveEvent(QEvent* event)
    {
        if (event->type() == QEvent::Enter)
            return;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & button_)) {
            finish();
            return;
        }
        if (event->type() == QEvent::MouseMove && window_)
            window_->move(windowStart_ + (mouse->globalPosition().toPoint() - globalPress_));
    }

    QPointer<QWidget> window_;
    Qt::MouseButton button_;
    QPoint globalPress_;
    QPoint windowStart_;
    std::function<void()> onFinished_;
    QElapsedTimer started_;
    QTimer* quiet_ = nullptr;
    bool system_ = false;
    bool finished_ = false;
};

void StartDrag(QWidget* widget, Qt::MouseButton button, QPoint globalPress, std::function<void()> onFinished)
{
    if (!widget)
        return;
    QWidget* window = widget->window();
    if (WindowDragSession* running = WindowDragSession::of(window))
        running->finish();
    auto* session = new WindowDragSession(window, button, globalPress, std::move(onFinished));
    if (!session->begin())
        session->finish();
}

// Starts a drag of the handle's window at every press on the handle.
class DragHandleFilter : public QObject {
    Q_OBJECT

public:
    DragHandleFilter(QWidget* handle, std::function<void()> onFinished)
        : QObject(handle)
        , onFinished_(std::move(onFinished))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::MouseButtonPress)
            StartWindowDrag(static_cast<QWidget*>(watched), *static_cast<QMouseEvent*>(event), onFinished_);
        return true;
    }

private:
    std::function<void()> onFinished_;
};

} // namespace

void StartWindowDrag(QWidget* window, std::function<void()> onFinished)
{
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    Qt::MouseButton button = Qt::LeftButton;
    if (!(buttons & Qt::LeftButton)) {
        for (unsigned bit = 1; bit != 0; bit <<= 1) {
            if (buttons & Qt::MouseButton(bit)) {
                button = Qt::MouseButton(bit);
                break;
            }
        }
    }
    StartDrag(window, button, QCursor::pos(), std::move(onFinished));
}

void StartWindowDrag(QWidget* window, const QMouseEvent& press, std::function<void()> onFinished)
{
    StartDrag(window, press.button(), press.globalPosition().toPoint(), std::move(onFinished));
}

void InstallDragHandle(QWidget* handle, std::function<void()> onFinished)
{
    if (handle)
        handle->installEventFilter(new DragHandleFilter(handle, std::move(onFinished)));
}

bool IsWindowDragActive(const QWidget* window)
{
    return window && WindowDragSession::of(window->window()) != nullptr;
}

void SetSystemMoveEnabledForTesting(bool enabled)
{
    systemMoveEnabled = enabled;
}

} // namespace palvina

#include "WindowDrag.moc"
