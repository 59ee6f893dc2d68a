#pragma once

#include "widgets/SlideNotice.h"

#include <QPointer>
#include <QString>

#include <string>
#include <vector>

namespace palvina {

// Shows a slide-in notice with `text` (UTF-8; lines separated by "\r\n") through the
// process-wide manager: a notice shown while others are up stacks beyond them. Callable from any
// thread: from a worker the notice is shown on the UI thread (without waiting). Needs a
// QApplication; without one it does nothing.
void ShowSlideNotice(const std::string& text);

// The process-wide manager of the slide-in notices: keeps the notices that are up and gives
// each new one the first stack place that is free.
class SlideNoticeManager {
public:
    static SlideNoticeManager& instance();

    // Settings for the notices shown from now on (tests shorten the timings).
    void setSettings(const SlideNoticeSettings& settings) { settings_ = settings; }
    const SlideNoticeSettings& settings() const { return settings_; }

    // Creates, places and starts a notice; it deletes itself once it has slid away. `text`
    // lines are separated by "\n" or "\r\n".
    SlideNotice* show(const QString& text);

    // The notices up now (growing, shown or leaving), oldest first.
    std::vector<SlideNotice*> notices() const;

private:
    SlideNoticeManager() = default;
    int freeSlot() const;

    SlideNoticeSettings settings_;
    std::vector<QPointer<SlideNotice>> notices_;
};

} // namespace palvina
