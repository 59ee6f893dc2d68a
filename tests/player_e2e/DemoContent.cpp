/*
 * Builds and serves demo content for the player's tests: an update file, a catalogue of pictorial
 * channels with solid-colour JPEG thumbnails, and per-channel play lists of generated page
 * pictures with XML companions. Each file is written locally, read back, and served to the site
 * and, when one is given, to the mirror. The local copies let tests compare them with what the
 * player shows. The remaining functions predict the screen: `ExpectedWallpaper` composes a picture
 * with the player's composer, and `ScreenPixelsOf` tiles it to screen size in 0xRRGGBB.
 * `MakeDemoTree` runs an external tool, and `WriteUserWallpaper` writes a four-colour BMP.
 */
#include "DemoContent.h"

#include "ContentServer.h"
#include "ProgramFolder.h"
#include "compose/BmpFile.h"
#include "compose/ChannelComposer.h"
#include "compose/ComposeContext.h"
#include "compose/JpegCodec.h"
#include "files/GbkText.h"
#include "files/IniFile.h"
#include "files/TempFolder.h"
#include "platform/ProcessSupport.h"

#include <chrono>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <filesystem>
#include <string>

namespace palvina::e2e {

namespace {

// 0xRRGGBB and the core's 0x00BBGGRR swap the same two bytes either way.
std::uint32_t BgrToRgbValue(std::uint32_t value)
{
    // Swaps bytes 0 and 2 and keeps byte 1, so 0xE02828 becomes 0x2828E0 and applying it twice
    // gives the original back.
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// An INI file as the server delivers it: GB18030 text with CR LF line ends.
std::string IniText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    // Line ends are added first and the whole text is then converted from UTF-8.
    return Utf8ToGbk(text);
}

// A page: a vertical gradient in a hue of the entry and channel with a light frame, a dark
// stripe whose place tells the entries apart even in a corner of the screen, and a dark column
// whose place tells the channels apart.
Bitmap PagePicture(int item, int entry, int width, int height)
{
    Bitmap page(width, height);
    const std::uint32_t hues[] = {0x2050E0, 0x30C040, 0xE06020, 0xC030C0, 0x20C0C0};
    // The colour index moves by one per entry and by two per channel. Entry 1 of channel 2 uses
    // hues[5 % 5], which is hues[0].
    const std::uint32_t hue = hues[(entry + 2 * item) % 5];
    for (int y = 0; y < height; ++y) {
        // Brightness runs from 96 at the top to just under 255 at the bottom.
        const int shade = 96 + (159 * y) / height;
        const std::uint32_t r = ((hue & 0xFF) * shade) / 255;
        const std::uint32_t g = (((hue >> 8) & 0xFF) * shade) / 255;
        const std::uint32_t b = (((hue >> 16) & 0xFF) * shade) / 255;
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
            // Entry e has its stripe at rows 40+60e to 69+60e, and channel i has its column at
            // 30+50i to 49+50i. For example, entry 1 spans rows 100 to 129 and channel 2 spans
            // columns 130 to 149.
            const bool stripe = y >= 40 + entry * 60 && y < 70 + entry * 60;
            const bool column = x >= 30 + item * 50 && x < 50 + item * 50;
            // The frame and dark values have equal bytes, so byte order does not matter for them.
            // The gradient is packed in the same byte layout as `hue`.
            page.setPixel(x, y, frame ? 0xF0F0F0 : stripe || column ? 0x101010 : (b << 16) | (g << 8) | r);
        }
    }
    return page;
}

Bitmap SolidPicture(int width, int height, std::uint32_t rgb)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The colour is given as 0xRRGGBB and converted to the byte order that `setPixel`
            // takes.
            picture.setPixel(x, y, BgrToRgbValue(rgb));
        }
    }
    return picture;
}

void ServeBoth(ContentServer& site, ContentServer* mirror, const std::string& path, const std::string& bytes)
{
    site.serve(path, bytes);
    if (mirror) {
        mirror->serve(path, bytes);
    }
}

} // namespace

DemoChannel ServeDemoContent(ContentServer& site, ContentServer* mirror, const std::string& localFolder,
                             int item, int count)
{
    std::filesystem::create_directories(localFolder);
    // The served update file advertises the same version as the built program's config.ini, with
    // Count=0.
    std::string version = ReadIniValue("Update", "Ver", BuiltProgramFolder() + "/config.ini");
    ServeBoth(site, mirror, "/PalvinaDown/update.dll", IniText({"[Update]", "Ver=" + version, "Count=0"}));

    std::vector<std::string> catalogue = {"[Illustrated]", "Count=" + std::to_string(kDemoPictorialChannels)};
    // Every catalogue channel gets `count` pages, but only channel `item` gets its play list and
    // pages served below.
    for (int n = 0; n < kDemoPictorialChannels; ++n) {
        const std::string key = "Item" + std::to_string(n);
        const std::string thumbnail = "thumb" + std::to_string(n) + ".jpg";
        catalogue.push_back(key + "_Name=测试画报" + std::to_string(n));
        catalogue.push_back(key + "_Img=" + thumbnail);
        catalogue.push_back(key + "_Count=" + std::to_string(count));
        const std::string local = localFolder + thumbnail;
        // The thumbnail is 128 by 48, the size `kThumbnailPixels` in the chooser code assumes.
        EncodeJpegFile(SolidPicture(128, 48, DemoThumbnailColour(n)), local, 95);
        ServeBoth(site, mirror, "/PalvinaDown/Images/Class/" + thumbnail, test::ReadBytes(local));
    }
    catalogue.insert(catalogue.end(), {"[Wallpaper]", "Count=0"});
    ServeBoth(site, mirror, "/PalvinaDown/Images/Class/config.dll", IniText(catalogue));
    return ServeDemoChannel(site, mirror, localFolder, item, count);
}

DemoChannel ServeDemoChannel(ContentServer& site, ContentServer* mirror, const std::string& localFolder,
                             int item, int count)
{
    std::filesystem::create_directories(localFolder);
    DemoChannel channel;
    channel.item = item;
    channel.name = "测试画报" + std::to_string(item);
    const std::string serverFolder = "/PalvinaDown/Images/Illustrated/" + std::to_string(item) + "/";
    std::vector<std::string> playList = {"[PlayList]", "Count=" + std::to_string(count)};
    for (int entry = 0; entry < count; ++entry) {
        const std::string stem = "page" + std::to_string(item) + "_" + std::to_string(entry);
        const std::string picture = stem + ".jpg";
        const std::string companion = stem + ".xml";
        playList.push_back("F" + std::to_string(entry) + "_Img=" + picture);
        playList.push_back("F" + std::to_string(entry) + "_Xml=" + companion);

        const std::string local = localFolder + picture;
        // Each later entry gets a larger picture: entry 0 is 360 by 520 and entry 2 is 440 by 620.
        EncodeJpegFile(PagePicture(item, entry, 360 + 40 * entry, 520 + 50 * entry), local, 92);
        ServeBoth(site, mirror, serverFolder + picture, test::ReadBytes(local));
        // The companion XML is served only and is never written locally. `companions` records its
        // file name, not a local path.
        ServeBoth(site, mirror, serverFolder + companion,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<picture><title>第" + std::to_string(entry + 1)
                      + "页</title><text>测试说明</text></picture>\n");
        channel.pictures.push_back(local);
        channel.companions.push_back(companion);
    }
    ServeBoth(site, mirror, serverFolder + "config.dll", IniText(playList));
    return channel;
}

std::uint32_t DemoThumbnailColour(int n)
{
    static constexpr std::uint32_t kColours[] = {0xE02828, 0x28C828, 0xC03CDC, 0xE0A000};
    // Colours repeat every four channels, so channels 0 and 4 share a thumbnail colour.
    return kColours[static_cast<std::size_t>(n) % std::size(kColours)];
}

void MakeDemoTree(const std::string& outputFolder, const std::string& site)
{
#ifdef PALVINA_MAKE_DEMO_TOOL
    const std::string tool = PALVINA_MAKE_DEMO_TOOL;
#else
    // The build writes its tools beside the program folder.
    const std::string tool = BuiltProgramFolder() + "/../tools/palvina-make-demo";
#endif
    const auto result =
        test::RunProgramForOutput({tool, outputFolder, "--small", "--site", site}, {}, std::chrono::seconds(60));
    if (result.status != 0) {
        throw std::runtime_error(tool + " failed (status " + std::to_string(result.status) + "): " + result.output);
    }
}

Bitmap ExpectedWallpaper(int channelClass, const std::string& picture, int screenWidth, int screenHeight,
                         const std::string& scratchFolder)
{
    RandomSource random;
    ComposeContext context;
    context.screenSize = [=] { return ScreenSize{screenWidth, screenHeight}; };
    context.maskFolder = BuiltProgramFolder() + "/Images/Mask/";
    context.random = &random;
    const std::string dest = scratchFolder + "expected.bmp";
    // The composer writes its result to a file, which is read back and deleted so the scratch
    // folder stays empty.
    ComposeChannelPicture(channelClass, picture, "", dest, context);
    Bitmap result = ReadBmpFile(dest);
    std::filesystem::remove(dest);
    return result;
}

std::vector<std::uint32_t> ScreenPixelsOf(const Bitmap& composed, int screenWidth, int screenHeight)
{
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight));
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // Tiles the composed picture by wrapping its coordinates. With an 800-pixel-wide
            // picture, screen x 900 reads picture x 100. Each pixel is converted to 0xRRGGBB to
            // match screen captures.
            pixels.push_back(BgrToRgbValue(composed.pixel(x % composed.width(), y % composed.height())));
        }
    }
    return pixels;
}

void WriteUserWallpaper(const std::string& path, int width, int height)
{
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            // Components of 0 and 255 only: they read back unchanged at any colour depth.
            picture.setPixel(x, y, bottom ? (right ? 0x00FFFF : 0xFF0000) : (right ? 0x00FF00 : 0xFFFF00));
        }
    }
    WriteBmpFile(picture, path);
}

} // namespace palvina::e2e
