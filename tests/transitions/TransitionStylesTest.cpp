/*
 * Drives every transition style through TransitionRenderer on a 64x48 and an odd 37x23 frame.
 * Progress runs from the ends to inner values. TransitionStyleKindOf splits the styles into those
 * that keep pixels in place and those that move pictures, and each group gets its own pixel check.
 * Whole-style checks hash two middle frames per style to show that no two styles draw alike, and
 * check how style numbers, names, mismatched frame sizes and one-pixel-wide frames are handled.
 */
#include "TransitionTestPictures.h"

#include "transitions/TransitionRenderer.h"
#include "transitions/TransitionStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace palvina {
namespace {

using test::TestPicture;

struct FrameSize {
    int width;
    int height;
};

// gtest calls this to print a size parameter as "64x48" in failure messages.
void PrintTo(const FrameSize& size, std::ostream* os)
{
    *os << size.width << "x" << size.height;
}

// Progress values inside the transition, from just after the start to just before the end.
constexpr int kInnerProgress[] = {1, 6553, 21845, 32768, 45000, 65535};

// Each parameter pairs a style number from 1 to kTransitionStyleCount with a frame size.
class EveryStyle : public ::testing::TestWithParam<std::tuple<int, FrameSize>> {
protected:
    int style() const { return std::get<0>(GetParam()); }
    int width() const { return std::get<1>(GetParam()).width; }
    int height() const { return std::get<1>(GetParam()).height; }

    // Renders into a picture first filled with a colour no check accepts by accident.
    TestPicture render(TransitionRenderer& renderer, const TestPicture& from, const TestPicture& to, int progress)
    {
        TestPicture out(width(), height(), 0x5A);
        renderer.render(from.view(), to.view(), progress, out.frame());
        return out;
    }

    std::string where(int x, int y, int progress) const
    {
        return std::string(TransitionStyleName(style())) + " at (" + std::to_string(x) + "," + std::to_string(y) +
               ") progress " + std::to_string(progress);
    }
};

// Progress 0 must give the old picture exactly and kTransitionProgressMax the new one. Values
// outside that range clamp to the nearer end: -40 acts as 0, and Max + 9 acts as Max.
TEST_P(EveryStyle, EndsAreTheTwoPicturesAndProgressIsClamped)
{
    TransitionRenderer renderer(style(), width(), height());
    EXPECT_EQ(renderer.style(), style());
    const TestPicture from = TestPicture::Random(width(), height(), 1);
    const TestPicture to = TestPicture::Random(width(), height(), 2);
    EXPECT_TRUE(render(renderer, from, to, 0).samePixels(from));
    EXPECT_TRUE(render(renderer, from, to, kTransitionProgressMax).samePixels(to));
    EXPECT_TRUE(render(renderer, from, to, -40).samePixels(from));
    EXPECT_TRUE(render(renderer, from, to, kTransitionProgressMax + 9).samePixels(to));
}

TEST_P(EveryStyle, MiddleFrameDiffersFromBothEnds)
{
    TransitionRenderer renderer(style(), width(), height());
    const TestPicture from = TestPicture::Random(width(), height(), 3);
    const TestPicture to = TestPicture::Random(width(), height(), 4);
    // kTransitionProgressMax / 2 is the middle frame, and with random pictures it must equal
    // neither end.
    const TestPicture middle = render(renderer, from, to, kTransitionProgressMax / 2);
    EXPECT_FALSE(middle.samePixels(from)) << TransitionStyleName(style());
    EXPECT_FALSE(middle.samePixels(to)) << TransitionStyleName(style());
}

// Between two plain colours every style may only show the two colours or mixes between them
// (or towards black or white, for the fades through them), and must write every pixel.
TEST_P(EveryStyle, PlainPicturesGiveOnlyTheirMixes)
{
    // Byte 2 is 60 in both colours, so it must stay 60 except in fades through black or white,
    // where its range opens down to 0 or up to 255. Byte 3 spans 0 to 255 and constrains nothing.
    const std::uint8_t a[4] = {10, 200, 60, 255};
    const std::uint8_t b[4] = {250, 20, 60, 0};
    const TestPicture from = TestPicture::Solid(width(), height(), a[0], a[1], a[2], a[3]);
    const TestPicture to = TestPicture::Solid(width(), height(), b[0], b[1], b[2], b[3]);
    const TransitionStyleKind kind = TransitionStyleKindOf(style());
    TransitionRenderer renderer(style(), width(), height());
    for (int progress : kInnerProgress) {
        const TestPicture out = render(renderer, from, to, progress);
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                for (int c = 0; c < 4; ++c) {
                    int low = std::min(a[c], b[c]);
                    int high = std::max(a[c], b[c]);
                    // A fade through black may dip below both colours, and a fade through white
                    // may rise above them.
                    if (kind == TransitionStyleKind::ThroughBlack) {
                        low = 0;
                    } else if (kind == TransitionStyleKind::ThroughWhite) {
                        high = 255;
                    }
                    const int value = out.pixel(x, y)[c];
                    ASSERT_TRUE(value >= low && value <= high) << where(x, y, progress) << " byte " << c;
                }
            }
        }
    }
}

// Styles that keep pixels in place show at each place the old pixel, the new one, or a mix
// between them in every byte.
class InPlaceStyle : public EveryStyle {};

TEST_P(InPlaceStyle, MixesOnlyThePixelsAtEachPlace)
{
    const TransitionStyleKind kind = TransitionStyleKindOf(style());
    const TestPicture from = TestPicture::Random(width(), height(), 5);
    const TestPicture to = TestPicture::Random(width(), height(), 6);
    TransitionRenderer renderer(style(), width(), height());
    for (int progress : kInnerProgress) {
        const TestPicture out = render(renderer, from, to, progress);
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                for (int c = 0; c < 4; ++c) {
                    const int p = from.pixel(x, y)[c];
                    const int q = to.pixel(x, y)[c];
                    int low = std::min(p, q);
                    int high = std::max(p, q);
                    if (kind == TransitionStyleKind::ThroughBlack) {
                        // One picture towards black: between 0 and that picture's byte.
                        low = 0;
                    } else if (kind == TransitionStyleKind::ThroughWhite) {
                        high = 255;
                    }
                    const int value = out.pixel(x, y)[c];
                    ASSERT_TRUE(value >= low && value <= high) << where(x, y, progress) << " byte " << c;
                }
            }
        }
    }
}

// Styles that move pictures show only whole pixels taken from one of the two pictures.
class MovingStyle : public EveryStyle {};

TEST_P(MovingStyle, ShowsOnlyPixelsOfThePictures)
{
    // A pixel passes only if its bytes have the form the labelled pictures use: the first below
    // the width, the second below the height, the third 1 or 2, and the fourth 0xA5. Any blending
    // would break that form.
    const TestPicture from = TestPicture::Labelled(width(), height(), 1);
    const TestPicture to = TestPicture::Labelled(width(), height(), 2);
    TransitionRenderer renderer(style(), width(), height());
    for (int progress : kInnerProgress) {
        const TestPicture out = render(renderer, from, to, progress);
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const std::uint8_t* p = out.pixel(x, y);
                ASSERT_TRUE(p[0] < width() && p[1] < height() && (p[2] == 1 || p[2] == 2) && p[3] == 0xA5)
                    << where(x, y, progress);
            }
        }
    }
}

// Test names such as "style3_37x23" identify the failing style and size.
std::string StyleCaseName(const ::testing::TestParamInfo<std::tuple<int, FrameSize>>& info)
{
    const FrameSize size = std::get<1>(info.param);
    return "style" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

// Splits styles 1 to kTransitionStyleCount by whether their kind is Moving, so each style lands in
// exactly one of InPlaceStyle and MovingStyle.
std::vector<int> StylesWhere(bool moving)
{
    std::vector<int> styles;
    for (int style = 1; style <= kTransitionStyleCount; ++style) {
        if ((TransitionStyleKindOf(style) == TransitionStyleKind::Moving) == moving) {
            styles.push_back(style);
        }
    }
    return styles;
}

const auto kTestSizes = ::testing::Values(FrameSize{64, 48}, FrameSize{37, 23});

// Range's upper bound is exclusive, so kTransitionStyleCount + 1 includes the last style.
INSTANTIATE_TEST_SUITE_P(AllStyles, EveryStyle,
                         ::testing::Combine(::testing::Range(1, kTransitionStyleCount + 1), kTestSizes),
                         StyleCaseName);
INSTANTIATE_TEST_SUITE_P(AllStyles, InPlaceStyle,
                         ::testing::Combine(::testing::ValuesIn(StylesWhere(false)), kTestSizes), StyleCaseName);
INSTANTIATE_TEST_SUITE_P(AllStyles, MovingStyle,
                         ::testing::Combine(::testing::ValuesIn(StylesWhere(true)), kTestSizes), StyleCaseName);

// A hash of a frame's pixels (FNV-1a).
std::uint64_t HashFrame(const TestPicture& picture)
{
    // The two constants are the 64-bit FNV-1a offset basis and prime, and each byte is folded in
    // before the multiply.
    std::uint64_t hash = 1469598103934665603ULL;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                hash = (hash ^ picture.pixel(x, y)[c]) * 1099511628211ULL;
            }
        }
    }
    return hash;
}

TEST(TransitionStyles, AllStylesDrawDifferentFrames)
{
    const int w = 64;
    const int h = 48;
    const TestPicture from = TestPicture::Random(w, h, 7);
    const TestPicture to = TestPicture::Random(w, h, 8);
    // The key is the pair of frame hashes at 30% and 60% progress, so two styles collide only if
    // they match at both.
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> seen;
    for (int style = 1; style <= kTransitionStyleCount; ++style) {
        TransitionRenderer renderer(style, w, h);
        std::uint64_t hashes[2];
        int i = 0;
        for (int progress : {kTransitionProgressMax * 3 / 10, kTransitionProgressMax * 6 / 10}) {
            TestPicture out(w, h);
            renderer.render(from.view(), to.view(), progress, out.frame());
            hashes[i++] = HashFrame(out);
        }
        // On a collision, emplace returns the existing entry, so the message names the earlier
        // style that drew the same frames.
        const auto [it, inserted] = seen.emplace(std::make_pair(hashes[0], hashes[1]), style);
        EXPECT_TRUE(inserted) << "style " << style << " (" << TransitionStyleName(style) << ") draws as style "
                              << it->second << " (" << TransitionStyleName(it->second) << ")";
    }
}

TEST(TransitionStyles, NamesAreDistinctAndStylesClamp)
{
    std::set<std::string> names;
    for (int style = 1; style <= kTransitionStyleCount; ++style) {
        const std::string name = TransitionStyleName(style);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
    }
    // Style numbers clamp into 1 to kTransitionStyleCount: 0 and -7 become 1, and count + 1
    // becomes the last style. An out-of-range number also takes the name of the style it clamps
    // to.
    EXPECT_EQ(TransitionRenderer(0, 8, 8).style(), 1);
    EXPECT_EQ(TransitionRenderer(-7, 8, 8).style(), 1);
    EXPECT_EQ(TransitionRenderer(kTransitionStyleCount + 1, 8, 8).style(), kTransitionStyleCount);
    EXPECT_STREQ(TransitionStyleName(999), TransitionStyleName(kTransitionStyleCount));
}

TEST(TransitionStyles, FramesOfAnotherSizeAreRefused)
{
    TransitionRenderer renderer(1, 16, 8);
    TestPicture right(16, 8);
    TestPicture wrong(16, 9);
    // Each of from, to and out with a wrong height must be refused with std::invalid_argument.
    EXPECT_THROW(renderer.render(wrong.view(), right.view(), 100, right.frame()), std::invalid_argument);
    EXPECT_THROW(renderer.render(right.view(), wrong.view(), 100, right.frame()), std::invalid_argument);
    TestPicture out(16, 8);
    EXPECT_THROW(renderer.render(right.view(), right.view(), 100, wrong.frame()), std::invalid_argument);
    FramePixels narrow = out.frame();
    // A stride one byte short of 16 pixels * 4 bytes must also be refused, even though the width
    // and height are right.
    narrow.stride = 16 * 4 - 1;
    EXPECT_THROW(renderer.render(right.view(), right.view(), 100, narrow), std::invalid_argument);
}

// Frames of one pixel, one row or one column: every style draws them without reaching outside.
TEST(TransitionStyles, TinyFramesWork)
{
    // The sizes cover one pixel, one column, one row and 2x2.
    for (const FrameSize size : {FrameSize{1, 1}, FrameSize{1, 5}, FrameSize{7, 1}, FrameSize{2, 2}}) {
        const TestPicture from = TestPicture::Random(size.width, size.height, 9);
        const TestPicture to = TestPicture::Random(size.width, size.height, 10);
        for (int style = 1; style <= kTransitionStyleCount; ++style) {
            TransitionRenderer renderer(style, size.width, size.height);
            TestPicture out(size.width, size.height);
            for (int progress : kInnerProgress) {
                renderer.render(from.view(), to.view(), progress, out.frame());
            }
            // The renderer is reused after the inner frames and must still draw the end frame as
            // exactly the new picture.
            renderer.render(from.view(), to.view(), kTransitionProgressMax, out.frame());
            EXPECT_TRUE(out.samePixels(to)) << "style " << style;
        }
    }
}

} // namespace
} // namespace palvina
