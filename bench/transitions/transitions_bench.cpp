// Frames per second of each transition style at 1920 x 1080, one frame rendered in memory on one
// core, at a spread of progress values; and the time each style takes to prepare.
//
//   palvina_transitions_bench --benchmark_filter=Frame   frames/s per style ("frames_per_second")
//   palvina_transitions_bench --benchmark_filter=Prepare construction time per style

#include "transitions/TransitionRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Picture {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 4);

    palvina::ConstFramePixels view() const { return {bytes.data(), kWidth, kHeight, kWidth * 4u}; }
    palvina::FramePixels frame() { return {bytes.data(), kWidth, kHeight, kWidth * 4u}; }
};

// A smooth picture with some texture, so that brightness-ordered styles see a real spread.
Picture MakePicture(int seed)
{
    Picture picture;
    std::uint32_t noise = 2463534242u + static_cast<std::uint32_t>(seed);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            std::uint8_t* p = picture.bytes.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
            p[0] = static_cast<std::uint8_t>((x * (seed + 1)) / 8 + (noise & 15));
            p[1] = static_cast<std::uint8_t>((y * (seed + 2)) / 5 + (noise >> 28));
            p[2] = static_cast<std::uint8_t>(((x + y) * 255) / (kWidth + kHeight));
            p[3] = 255;
        }
    }
    return picture;
}

const Picture& From()
{
    static const Picture picture = MakePicture(1);
    return picture;
}

const Picture& To()
{
    static const Picture picture = MakePicture(4);
    return picture;
}

void Frame(benchmark::State& state)
{
    const int style = static_cast<int>(state.range(0));
    palvina::TransitionRenderer renderer(style, kWidth, kHeight);
    Picture out;
    // Progress values spread over the transition, as the frames of a one-second transition fall.
    constexpr int kSteps = 24;
    int step = 0;
    for (auto _ : state) {
        const int progress =
            (palvina::kTransitionProgressMax / kSteps) * step + palvina::kTransitionProgressMax / (2 * kSteps);
        renderer.render(From().view(), To().view(), progress, out.frame());
        benchmark::DoNotOptimize(out.bytes.data());
        benchmark::ClobberMemory();
        step = (step + 1) % kSteps;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    state.SetLabel(palvina::TransitionStyleName(style));
}

void Prepare(benchmark::State& state)
{
    const int style = static_cast<int>(state.range(0));
    for (auto _ : state) {
        palvina::TransitionRenderer renderer(style, kWidth, kHeight);
        benchmark::DoNotOptimize(&renderer);
    }
    state.SetLabel(palvina::TransitionStyleName(style));
}

} // namespace

BENCHMARK(Frame)->DenseRange(1, palvina::kTransitionStyleCount)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(Prepare)->DenseRange(1, palvina::kTransitionStyleCount)->Unit(benchmark::kMillisecond)->MinTime(0.1);

BENCHMARK_MAIN();
