// The windows on a high-density screen: the program runs at scale factor 2, except when the
// size table starts it again to report the bar's sizes at the factor it sets up itself.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("PALVINA_BAR_SIZE_REPORT")) {
        setenv("QT_SCALE_FACTOR", "2", 1);
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
