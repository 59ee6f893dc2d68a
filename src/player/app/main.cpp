// The desktop player Palvina.

#include "chooser/SharePageModule.h"
#include "player/PlayerStart.h"
#include "shell/QtPlatformChoice.h"
#include "shell/QtTranslations.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // The chooser's shared-albums page is a web view: the web engine is set up before the
    // application object exists.
    palvina::PrepareWebEngine();
    palvina::PreferX11Platform();
    QApplication application(argc, argv);
    palvina::InstallChineseQtTexts(application);
    const int status = palvina::RunPlayer(application);
    // Download threads may still be running and use what static destructors would free: the
    // process ends here, as soon as what it wrote is flushed.
    std::fflush(nullptr);
    std::_Exit(status);
}
