// The bar's floating behaviour: collapse into a 2-pixel strip that drops down under the
// pointer, lock, sideways drag, and the menu button.

#include "player/PlayerBar.h"

#include "files/AppSettings.h"
#include "player/rules/BarMotion.h"
#include "shell/ErrorReport.h"
#include "widgets/PictureButton.h"
#include "widgets/SideBarMenu.h"
#include "widgets/WindowDrag.h"

#include <QMouseEvent>
#include <QPoint>
#include <QTimer>

namespace palvina {

void PlayerBar::setTop(int top)
{
    move(x(), top);
}

void PlayerBar::onCollapseClicked()
{
    RunReportingErrors([this] {
        collapsed = true;
        slideTimer->start();
        lockButton->show();
        collapseButton->hide();
        WriteAppSetting("App", "IsShow", "0");
    });
}

void PlayerBar::onLockClicked()
{
    RunReportingErrors([this] {
        slideTimer->stop();
        collapsed = false;
        setTop(0);
        lockButton->hide();
        collapseButton->show();
        WriteAppSetting("App", "IsShow", "1");
    });
}

void PlayerBar::onSlideTimer()
{
    RunReportingErrors([this] {
        slideTimer->stop();
        if (!collapsed) {
            return;
        }
        const QPoint cursor = env_.cursorPosition();
        const bool inHotZone = InBarHotZone(cursor.x(), cursor.y(), x(), width(), height());
        setTop(NextCollapsedTop(y(), height(), inHotZone));
        slideTimer->start();
    });
}

void PlayerBar::onSkinPressed(const QMouseEvent& press)
{
    RunReportingErrors([this, &press] {
        // Moved sideways only: wherever it is dropped, its top returns to the screen edge.
        StartWindowDrag(this, press, [window = QPointer<PlayerBar>(this)] {
            if (window) {
                window->setTop(0);
            }
        });
    });
}

void PlayerBar::onMenuClicked()
{
    RunReportingErrors([this] {
        // Under the menu button's left edge, just below the bar.
        barMenu->popup(QPoint(x() + menuButton->x(), height()));
    });
}

} // namespace palvina
