// The play step's cost by monitor layout: the picture composed once per distinct monitor size
// (files written as the step writes them) and the root canvas that holds each monitor's
// composition in its rectangle (what the X root backend uploads). One 12 MP photo, class 1
// (a wallpaper stretched to the monitor).

#include "PhotoScene.h"
#include "compose/Bitmap.h"
#include "compose/ComposeContext.h"
#include "compose/JpegCodec.h"
#include "compose/Monitors.h"
#include "compose/SpanningComposition.h"
#include "player/rules/MonitorCompositions.h"
#include "player/rules/PlaySequencer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace palvina {
namespace {

std::string Folder()
{
    static const std::string folder = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/palvina-monitors-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        EncodeJpegFile(synth::PaintPhoto(4000, 3000, 7), pattern + "/photo.jpg", 90);
        std::ofstream(pattern + "/config.dll") << "[PlayList]\r\nCount=1\r\n";
        return pattern + "/";
    }();
    return folder;
}

// 0: one 1920x1080; 1: two 1920x1080 side by side; 2: 1920x1080 and 1280x1024.
MonitorList Layout(int index)
{
    switch (index) {
    case 1:
        return {Monitor{"", 0, 0, 1920, 1080, true}, Monitor{"", 1920, 0, 1920, 1080, false}};
    case 2:
        return {Monitor{"", 0, 0, 1920, 1080, true}, Monitor{"", 1920, 0, 1280, 1024, false}};
    default:
        return {Monitor{"", 0, 0, 1920, 1080, true}};
    }
}

void BM_PlayStepByMonitors(benchmark::State& state)
{
    const MonitorList monitors = Layout(static_cast<int>(state.range(0)));
    const Monitor screen = VirtualScreen(monitors);
    RandomSource random;
    ComposeContext context;
    context.screenSize = [] { return ScreenSize{1920, 1080}; };
    context.maskFolder = Folder();
    context.random = &random;
    MonitorCompositions compositions([monitors] { return monitors; }, context,
                                     [](ComposeContext primary) { return MakeComposeHook(std::move(primary)); });
    for (auto _ : state) {
        compositions.compose(1, Folder() + "photo.jpg", Folder() + "config.dll", Folder() + "Palvina.bmp");
        const Bitmap root = SpanMonitorWallpapers(compositions.wallpapers(), screen);
        benchmark::DoNotOptimize(root.data());
    }
}
BENCHMARK(BM_PlayStepByMonitors)->ArgName("layout")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace palvina

BENCHMARK_MAIN();
