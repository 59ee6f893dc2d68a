#include "TransitionTestPictures.h"

#include "transitions/MaskEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace palvina {
namespace {

using test::TestPicture;

struct SpreadCase {
    const char* name;
    MaskEffect::Spread spread;
    int percent;            // progress
    double expectedNewShare; // share of pixels already wholly new
};

// Values bunched towards the low end (x^4 across a row): Linear keeps the edge moving at even
// speed through the values, so most pixels turn early; Even gives each part of the transition
// as many pixels.
class MaskSpread : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(MaskSpread, ShareOfNewPixelsFollowsTheSpread)
{
    const SpreadCase c = GetParam();
    const int w = 200;
    const int h = 3;
    auto effect = MakeMaskEffect(
        w, h, 0,
        [w](int x, int) {
            const double u = (x + 0.5) / w;
            return u * u * u * u;
        },
        c.spread);
    const TestPicture from = TestPicture::Solid(w, h, 0, 0, 0, 0);
    const TestPicture to = TestPicture::Solid(w, h, 200, 200, 200, 200);
    TestPicture out(w, h);
    effect->draw(from.view(), to.view(), kTransitionProgressMax / 100 * c.percent, out.frame());
    int fresh = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            fresh += out.pixel(x, y)[0] == 200 ? 1 : 0;
        }
    }
    EXPECT_NEAR(static_cast<double>(fresh) / (w * h), c.expectedNewShare, 0.03) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Spreads, MaskSpread,
    ::testing::Values(SpreadCase{"even quarter", MaskEffect::Spread::Even, 25, 0.25},
                      SpreadCase{"even half", MaskEffect::Spread::Even, 50, 0.50},
                      SpreadCase{"even most", MaskEffect::Spread::Even, 90, 0.90},
                      // x^4 < 0.25 for x < 0.707; x^4 < 0.5 for x < 0.841
                      SpreadCase{"linear quarter", MaskEffect::Spread::Linear, 25, 0.707},
                      SpreadCase{"linear half", MaskEffect::Spread::Linear, 50, 0.841}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

// A soft edge: pixels ahead of the edge keep the old picture, those well behind it show the
// new one, and the band between ramps up in order.
TEST(MaskEffect, SoftEdgeRampsAcrossTheBand)
{
    const int w = 256;
    auto effect = MakeMaskEffect(w, 1, 13, [](int x, int) { return static_cast<float>(x); });
    const TestPicture from = TestPicture::Solid(w, 1, 0, 0, 0, 0);
    const TestPicture to = TestPicture::Solid(w, 1, 255, 255, 255, 255);
    TestPicture out(w, 1);
    effect->draw(from.view(), to.view(), kTransitionProgressMax / 2, out.frame());
    EXPECT_EQ(out.pixel(0, 0)[0], 255);
    EXPECT_EQ(out.pixel(w - 1, 0)[0], 0);
    int ramp = 0;
    for (int x = 1; x < w; ++x) {
        EXPECT_LE(out.pixel(x, 0)[0], out.pixel(x - 1, 0)[0]) << x;
        ramp += out.pixel(x, 0)[0] != 0 && out.pixel(x, 0)[0] != 255 ? 1 : 0;
    }
    // The thresholds span 65535 - 2^13 steps over the row, so a band of 2^13 steps covers
    // w * 8192 / 57343 pixels.
    EXPECT_NEAR(ramp, w * 8192.0 / 57343.0, 2.0);
}

} // namespace
} // namespace palvina
