// The install and visit counter reports, timed by visitTimer.

#include "player/PlayerBar.h"

#include "shell/ErrorReport.h"

#include <QTimer>

namespace palvina {

void PlayerBar::onVisitTimer()
{
    RunReportingErrors([this] {
        const VisitStep step = visitCounter_.tick();
        if (step.stopTimer) {
            visitTimer->stop();
        }
        if (!step.pageUrl.empty()) {
            env_.requestPage(step.pageUrl);
        }
    });
}

} // namespace palvina
