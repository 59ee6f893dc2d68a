// The install and visit counter reports, timed by TimerVisit.

#include "player/PlayerBar.h"

#include "shell/ErrorReport.h"

#include <QTimer>

namespace palvina {

void PlayerBar::TimerVisitTimer()
{
    RunReportingErrors([this] {
        const VisitStep step = visitCounter_.tick();
        if (step.stopTimer) {
            TimerVisit->stop();
        }
        if (!step.pageUrl.empty()) {
            env_.requestPage(step.pageUrl);
        }
    });
}

} // namespace palvina
