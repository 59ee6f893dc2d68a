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

void PlayerBar::Btn_jingClick()
{
    RunReportingErrors([this] {
        Collapsed = true;
        TimerMoveTop->start();
        Btn_dong->show();
        Btn_jing->hide();
        WriteAppSetting("App", "IsShow", "0");
    });
}

void PlayerBar::Btn_dongClick()
{
    RunReportingErrors([this] {
        TimerMoveTop->stop();
        Collapsed = false;
        setTop(0);
        Btn_dong->hide();
        Btn_jing->show();
        WriteAppSetting("App", "IsShow", "1");
    });
}

void PlayerBar::TimerMoveTopTimer()
{
    RunReportingErrors([this] {
        TimerMoveTop->stop();
        if (!Collapsed) {
            return;
        }
        const QPoint cursor = env_.cursorPosition();
        const bool inHotZone = InBarHotZone(cursor.x(), cursor.y(), x(), width(), height());
        setTop(NextCollapsedTop(y(), height(), inHotZone));
        TimerMoveTop->start();
    });
}

void PlayerBar::ImageMainMouseDown(const QMouseEvent& press)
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

void PlayerBar::Btn_MenuClick()
{
    RunReportingErrors([this] {
        // Under the menu button's left edge, just below the bar.
        BcBarPopupMenu1->popup(QPoint(x() + Btn_Menu->x(), height()));
    });
}

} // namespace palvina
