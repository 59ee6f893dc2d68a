/*
 * Both routines read only environment variables and the platform Qt chose: DISPLAY marks an X
 * display, WAYLAND_DISPLAY a Wayland session.
 */
#include "shell/QtPlatformChoice.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

namespace palvina {

void PreferX11Platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

bool RunsThroughXWayland()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace palvina
