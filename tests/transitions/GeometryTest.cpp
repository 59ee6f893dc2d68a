#include "transitions/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace palvina {
namespace {

// The fast arc tangent agrees with the library's in every octant, on the axes and at the origin.
TEST(Geometry, FastAtan2AgreesWithTheLibrary)
{
    for (int iy = -40; iy <= 40; ++iy) {
        for (int ix = -40; ix <= 40; ++ix) {
            const float x = static_cast<float>(ix) * 37.5f;
            const float y = static_cast<float>(iy) * 21.25f;
            if (ix == 0 && iy == 0) {
                EXPECT_EQ(FastAtan2(y, x), 0.0f);
                continue;
            }
            const float expected = std::atan2(y, x);
            const float got = FastAtan2(y, x);
            // The two sides of the cut at pi are the same direction.
            const float difference = std::fabs(got - expected);
            EXPECT_LT(std::min(difference, std::fabs(difference - 2.0f * 3.14159265f)), 2e-5f)
                << "x " << x << " y " << y;
        }
    }
    EXPECT_FLOAT_EQ(Length(3.0f, -4.0f), 5.0f);
}

} // namespace
} // namespace palvina
