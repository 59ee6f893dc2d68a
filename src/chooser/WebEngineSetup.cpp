#include "chooser/SharePageModule.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

namespace palvina {

void PrepareWebEngine()
{
    // Chromium's sandbox refuses to start as root, and the page would stay blank.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // Nothing more is needed on a display without a GPU (Xvfb, with or without GLX): Qt's
    // OpenGL then runs on Mesa's software renderer and Chromium composites on it, so neither
    // "--disable-gpu" nor a software scene graph is forced here.
}

} // namespace palvina
