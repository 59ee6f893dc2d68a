#include "player/UiPlayerLink.h"

#include "shell/Notice.h"
#include "shell/ProgramStart.h"
#include "shell/UiThreadCall.h"

#include <utility>

namespace palvina {

UiPlayerLink::UiPlayerLink(ProgressHandler onProgress) : onProgress_(std::move(onProgress)) {}

void UiPlayerLink::setCurrentChannel(int channelClass, int channelItem)
{
    currentClass_ = channelClass;
    currentItem_ = channelItem;
}

void UiPlayerLink::setClosing()
{
    closing_ = true;
}

int UiPlayerLink::currentClass() const
{
    return currentClass_;
}

int UiPlayerLink::currentItem() const
{
    return currentItem_;
}

bool UiPlayerLink::closing() const
{
    return closing_;
}

void UiPlayerLink::reportProgress(int channelKey, const DownloadProgress& progress)
{
    if (closing_ || !onProgress_) {
        return;
    }
    // The record lives on the sender's stack; the posted call keeps a copy of its own.
    CallOnUiThreadAndWait([handler = onProgress_, channelKey, copy = progress] { handler(channelKey, copy); },
                          &closing_);
}

void UiPlayerLink::showNotice(int kind, const std::string& text)
{
    if (closing_) {
        return;
    }
    // The box leaves the bar working while it is open; the thread waits until it is closed.
    CallOnUiThreadAndWaitUntilDone([kind, text](std::function<void()> done) { OpenNotice(kind, text, done); },
                                   &closing_);
}

void UiPlayerLink::startUpdateProgram(const std::string& program)
{
    if (!closing_) {
        StartCheckedProgram(program);
    }
}

} // namespace palvina
