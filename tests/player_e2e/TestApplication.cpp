/*
 * Creates one QApplication on xcb and never deletes it; argc and argv are static because
 * QApplication keeps referring to them.
 */
#include "TestApplication.h"

#include <QApplication>

namespace palvina::e2e {

void EnsureTestApplication()
{
    if (QApplication::instance()) {
        return;
    }
    static int argc = 1;
    static char name[] = "player_e2e_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "xcb");
    new QApplication(argc, argv);
}

} // namespace palvina::e2e
