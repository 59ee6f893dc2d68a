// The desktop layer's tests. A run started as a child role (a second instance holding the lock,
// GSettings with a backend of its own) plays that role instead; the tests that need Qt's
// application object make it themselves (QtApplicationSupport.h).

#include "fixtures/DesktopTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<QApplication> noApplication;
    int exitCode = 0;
    if (palvina::test::RunChildRoleFromEnvironment(noApplication, exitCode)) {
        std::fflush(stdout);
        std::_Exit(exitCode);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
