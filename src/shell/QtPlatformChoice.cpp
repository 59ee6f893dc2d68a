#include "shell/QtPlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

namespace palvina {

void PreferX11Platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

} // namespace palvina
