/*
 * Checks the hex helpers both ways. One suite writes each byte list with LowerHex, then reads the
 * lower-case and upper-case text back with ReadHex. A second suite gives ReadHex texts whose
 * length or characters do not fit the buffer and expects them to be refused. ReadHex fills a
 * buffer the caller has already sized, so the text must hold exactly two digits per byte.
 */
#include "net/HexText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palvina {
namespace {

// Builds a byte vector from int literals so that cases can be written as hex numbers; each value
// is cut to unsigned char.
std::vector<unsigned char> Bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> bytes;
    for (const int v : values) {
        bytes.push_back(static_cast<unsigned char>(v));
    }
    return bytes;
}

struct HexCase {
    std::vector<unsigned char> bytes;
    std::string lower;  // what LowerHex writes
    std::string upper;  // the same digits in upper case, which ReadHex also takes
};

class HexText : public testing::TestWithParam<HexCase> {};

TEST_P(HexText, WritesLowerCaseAndReadsEitherCase)
{
    const HexCase& c = GetParam();
    EXPECT_EQ(LowerHex(c.bytes), c.lower);
    for (const std::string& text : {c.lower, c.upper}) {
        // Prefilling with 0x5a means the equality check fails unless ReadHex overwrote every byte,
        // including the case whose right answer is 0x00.
        std::vector<unsigned char> read(c.bytes.size(), 0x5a);
        EXPECT_TRUE(ReadHex(text, read)) << text;
        EXPECT_EQ(read, c.bytes) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, HexText,
    testing::Values(HexCase{{}, "", ""},
                    HexCase{Bytes({0x00}), "00", "00"},
                    HexCase{Bytes({0xff}), "ff", "FF"},
                    HexCase{Bytes({0x0f, 0xf0}), "0ff0", "0FF0"},
                    HexCase{Bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}), "0123456789abcdef",
                            "0123456789ABCDEF"}));

struct BadHexCase {
    const char* text;
    std::size_t byteCount;
};

class BadHexText : public testing::TestWithParam<BadHexCase> {};

TEST_P(BadHexText, IsRefused)
{
    std::vector<unsigned char> bytes(GetParam().byteCount);
    EXPECT_FALSE(ReadHex(GetParam().text, bytes));
}

INSTANTIATE_TEST_SUITE_P(Texts, BadHexText,
    testing::Values(BadHexCase{"abc", 2},      // one digit short
                    BadHexCase{"abcdef", 2},   // one byte too many
                    BadHexCase{"", 1},
                    BadHexCase{"0g", 1},       // not a digit
                    BadHexCase{"g0", 1},
                    BadHexCase{" 0", 1},
                    BadHexCase{"0x", 1},
                    BadHexCase{"12:4", 2}));

} // namespace
} // namespace palvina
