// The desktop player Palvina.

#include "player/PlayerStart.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int status = palvina::RunPlayer(application);
    // Download threads may still be running and use what static destructors would free: the
    // process ends here, as soon as what it wrote is flushed.
    std::fflush(nullptr);
    std::_Exit(status);
}
