/*
 * Shows a notice of kind 1 to 3 through the first sink that exists: a test handler, else a message
 * box on the UI thread, else stderr. ShowNotice waits in a modal box through PresentOnUiThread;
 * OpenNotice opens a box without a modal loop that deletes itself and reports its closing through
 * a callback.
 */
#include "shell/Notice.h"

#include "shell/UiThreadCall.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <mutex>

namespace palvina {

namespace {

using NoticeHandler = std::function<void(int kind, const std::string& text)>;

// CurrentHandler copies the handler out under this mutex, so a call keeps the handler it read even
// if a test swaps it meanwhile.
std::mutex handlerMutex;
NoticeHandler noticeHandler;

NoticeHandler CurrentHandler()
{
    std::lock_guard lock(handlerMutex);
    return noticeHandler;
}

const char* CaptionOfKind(int kind)
{
    switch (kind) {
    case 1:
        return "错误";
    case 2:
        return "警告";
    default:
        return "提示";
    }
}

QMessageBox::Icon IconOfKind(int kind)
{
    switch (kind) {
    case 1:
        return QMessageBox::Critical;
    case 2:
        return QMessageBox::Warning;
    default:
        return QMessageBox::Information;
    }
}

// Runs on the UI thread.
void ShowNoticeBox(int kind, const std::string& text)
{
    QMessageBox box(IconOfKind(kind), QString::fromUtf8(CaptionOfKind(kind)),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void ShowNotice(int kind, const std::string& text)
{
    // Kind 0 or 4, for example, returns here, so no handler or box ever sees it.
    if (kind < 1 || kind > 3) {
        return;
    }
    try {
        const NoticeHandler handler = CurrentHandler();
        if (handler) {
            PresentOnUiThread([handler, kind, text] { handler(kind, text); });
        } else if (HasWidgetApplication()) {
            PresentOnUiThread([kind, text] { ShowNoticeBox(kind, text); });
        } else {
            // A program without windows (a command-line tool) tells its user on stderr.
            std::fprintf(stderr, "%s: %s\n", CaptionOfKind(kind), text.c_str());
        }
    } catch (...) {
        // A notice cannot fail towards its caller.
    }
}

void OpenNotice(int kind, const std::string& text, std::function<void()> closed)
{
    const NoticeHandler handler = CurrentHandler();
    // Every case the box without a modal loop cannot serve (bad kind, test handler, no widget
    // application) falls back to ShowNotice and then calls closed at once.
    if (kind < 1 || kind > 3 || handler || !HasWidgetApplication()) {
        ShowNotice(kind, text);
        if (closed) {
            closed();
        }
        return;
    }
    auto* box = new QMessageBox(IconOfKind(kind), QString::fromUtf8(CaptionOfKind(kind)),
                                QString::fromStdString(text), QMessageBox::Ok);
    // Nothing else owns the box: it frees itself once closed, and the connection below goes with
    // it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)] {
        if (closed) {
            closed();
        }
    });
    box->show();
}

void SetNoticeHandlerForTesting(std::function<void(int kind, const std::string& text)> handler)
{
    std::lock_guard lock(handlerMutex);
    noticeHandler = std::move(handler);
}

} // namespace palvina
