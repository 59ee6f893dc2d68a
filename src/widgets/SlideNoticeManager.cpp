#include "widgets/SlideNoticeManager.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>

namespace palvina {

void ShowSlideNotice(const std::string& text)
{
    // Widgets need a QApplication (a core application has none to show them with).
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (QThread::currentThread() == app->thread()) {
        SlideNoticeManager::instance().show(shown);
        return;
    }
    QMetaObject::invokeMethod(app, [shown] { SlideNoticeManager::instance().show(shown); }, Qt::QueuedConnection);
}

SlideNoticeManager& SlideNoticeManager::instance()
{
    // Never destroyed: notices still up at exit belong to the application's last moments, and a
    // static destructor running after the application object must not touch widgets.
    static auto* manager = new SlideNoticeManager;
    return *manager;
}

SlideNotice* SlideNoticeManager::show(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::erase_if(notices_, [](const QPointer<SlideNotice>& notice) { return notice.isNull(); });
    auto* notice = new SlideNotice(lines, settings_, freeSlot());
    notices_.emplace_back(notice);
    QObject::connect(notice, &SlideNotice::finished, notice, [this, notice] {
        std::erase_if(notices_, [notice](const QPointer<SlideNotice>& n) { return n.isNull() || n == notice; });
    });
    notice->start();
    return notice;
}

std::vector<SlideNotice*> SlideNoticeManager::notices() const
{
    std::vector<SlideNotice*> up;
    for (const auto& notice : notices_) {
        if (notice && notice->phase() != SlideNotice::Phase::Done)
            up.push_back(notice.data());
    }
    return up;
}

int SlideNoticeManager::freeSlot() const
{
    int slot = 0;
    for (;;) {
        const bool taken = std::any_of(notices_.begin(), notices_.end(), [slot](const QPointer<SlideNotice>& n) {
            return n && n->phase() != SlideNotice::Phase::Done && n->slot() == slot;
        });
        if (!taken)
            return slot;
        ++slot;
    }
}

} // namespace palvina
