// What the album builder costs: converting an added picture to the album's JPEG, filling a
// thumbnail view from a folder of photos, and saving an album's files. The pictures are painted
// by the photo generator into a temporary folder, each only when a benchmark first needs it.
//
//   palvina_albums_bench --benchmark_filter=Convert     time per picture, 12 MP JPEG and 1080p PNG
//   palvina_albums_bench --benchmark_filter=Thumbnail   200 photos: until loaded / the call alone
//   palvina_albums_bench --benchmark_filter=Save        albums of 100 and 1000 pictures

#include "PhotoScene.h"
#include "albums/PictureImport.h"
#include "albums/rules/AlbumFiles.h"
#include "compose/Bitmap.h"
#include "compose/JpegCodec.h"
#include "files/AppDir.h"
#include "files/IniFile.h"
#include "widgets/ThumbnailView.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace palvina {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderPhotos = 200;
constexpr std::uint32_t kSeed = 2024;
// Longest wait for one folder's thumbnails before the benchmark gives up.
constexpr int kLoadTimeoutMs = 300000;

// The temporary folder of this run (made in main, removed at its end).
fs::path g_root;

void WritePng(const Bitmap& bitmap, const fs::path& path)
{
    const QImage image(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                       QImage::Format_BGR888);
    if (!image.save(QString::fromStdString(path.string()), "PNG")) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The source picture of a conversion benchmark: 0 a 12 MP JPEG (quality 90), 1 a 1920 x 1080 PNG.
const fs::path& ConvertSource(int kind)
{
    static fs::path made[2];
    fs::path& path = made[kind];
    if (path.empty()) {
        const fs::path target = g_root / (kind == 0 ? "photo-4000x3000.jpg" : "photo-1920x1080.png");
        if (kind == 0) {
            EncodeJpegFile(synth::PaintPhoto(4000, 3000, kSeed), target.string(), 90);
        } else {
            WritePng(synth::PaintPhoto(1920, 1080, kSeed), target);
        }
        path = target;
    }
    return path;
}

// A folder of kFolderPhotos 1920 x 1080 JPEGs (quality 90). One painted picture is written under
// every name: the thumbnails cost the same as for different photos of that size.
const fs::path& PhotoFolder()
{
    static fs::path made;
    if (made.empty()) {
        const fs::path folder = g_root / "photos";
        fs::create_directories(folder);
        const fs::path first = folder / "photo-000.jpg";
        EncodeJpegFile(synth::PaintPhoto(1920, 1080, kSeed), first.string(), 90);
        for (int i = 1; i < kFolderPhotos; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "photo-%03d.jpg", i);
            fs::copy_file(first, folder / name, fs::copy_options::overwrite_existing);
        }
        made = folder;
    }
    return made;
}

void BM_ConvertToAlbumPicture(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(kind == 0 ? "12 MP JPEG" : "1920x1080 PNG");
    try {
        const QString source = QString::fromStdString(ConvertSource(kind).string());
        const fs::path album = g_root / "album-convert";
        fs::create_directories(album);
        for (auto _ : state) {
            // Writes the same album file every time, as a repeated import of the picture would.
            ConvertToAlbumPicture(source, album.string() + "/");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertToAlbumPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A thumbnail view as the builder's picture page shows it (default 115 x 90 boxes), on screen
// so that the arriving thumbnails are painted.
struct ShownView {
    ShownView()
    {
        view.resize(640, 420);
        view.show();
    }
    ThumbnailView view;
};

// Calls fillFromFolder and runs the event loop until thumbnailsLoaded. Returns how long the
// call itself took, in seconds; throws when the thumbnails do not all arrive in time.
double FillAndWait(ThumbnailView& view, const QString& folder)
{
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&view, &ThumbnailView::thumbnailsLoaded, &loop, [&] {
        loaded = true;
        loop.quit();
    });
    QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
    const auto start = std::chrono::steady_clock::now();
    view.fillFromFolder(folder);
    const std::chrono::duration<double> call = std::chrono::steady_clock::now() - start;
    if (!loaded) {
        loop.exec();
    }
    if (!loaded || view.count() != kFolderPhotos || !view.thumbnailsReady() || view.thumbnail(0).isNull()) {
        throw std::runtime_error("the folder's thumbnails were not all made");
    }
    return call.count();
}

// Wall-clock time from fillFromFolder to thumbnailsLoaded (the thumbnails are made on the
// view's thread pool, so CPU time of this thread means little). The first fill, untimed, loads
// the image plug-ins and brings the files into the page cache.
void BM_ThumbnailFolderLoaded(benchmark::State& state)
{
    try {
        const QString folder = QString::fromStdString(PhotoFolder().string());
        ShownView shown;
        FillAndWait(shown.view, folder);
        for (auto _ : state) {
            FillAndWait(shown.view, folder);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.SetItemsProcessed(state.iterations() * kFolderPhotos);
}
BENCHMARK(BM_ThumbnailFolderLoaded)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// What the UI thread pays: the fillFromFolder call alone (listing the folder, laying out the
// cells, queueing the thumbnails). Each call is followed, untimed, by the wait for its
// thumbnails, so every call starts on a quiet pool as when the user opens a folder.
void BM_ThumbnailFillCall(benchmark::State& state)
{
    try {
        const QString folder = QString::fromStdString(PhotoFolder().string());
        ShownView shown;
        FillAndWait(shown.view, folder);
        for (auto _ : state) {
            state.SetIterationTime(FillAndWait(shown.view, folder));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_ThumbnailFillCall)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

// Saving an edited album (no index entry added, so every save does the same work) whose folder
// holds range(0) pictures: empty .jpg files, since only their names are listed.
void BM_SaveAlbumFiles(benchmark::State& state)
{
    const int pictures = static_cast<int>(state.range(0));
    const std::string album = "083005";
    try {
        const fs::path program = g_root / ("program-" + std::to_string(pictures));
        const fs::path folder = program / "Images" / "MyPhoto" / album;
        fs::create_directories(folder);
        for (int i = 0; i < pictures; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "IMG_%04d.jpg", i);
            std::ofstream(folder / name).flush();
        }
        const std::string index = (program / "Images" / "MyPhoto" / "config.dll").string();
        std::ofstream(index, std::ios::binary) << "[Data]\r\nItemCount=1\r\nItem0=" << album << "\r\n";
        SetAppDirForTesting(program.string());

        AlbumLook look;
        look.BackgroundKind = 1;
        look.GradientStart = 0x800000;
        look.GradientEnd = 0x000000;
        look.RandomMask = true;
        const AlbumSave save{"春游", pictures, "2024-05-06"};
        for (auto _ : state) {
            SaveAlbumFiles(index, album, 0, save, look);
        }
        const std::string count = ReadIniValue("PlayList", "Count", (folder / "config.dll").string());
        SetAppDirForTesting("");
        if (count != std::to_string(pictures)) {
            state.SkipWithError(("the play list holds " + count + " pictures").c_str());
            return;
        }
    } catch (const std::exception& error) {
        SetAppDirForTesting("");
        state.SkipWithError(error.what());
        return;
    }
    state.SetItemsProcessed(state.iterations() * pictures);
}
BENCHMARK(BM_SaveAlbumFiles)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace palvina

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/palvina-albums-bench-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    palvina::g_root = root.path().toStdString();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
