// Fifty photos of 12 megapixels loaded into the picture pool, each rendered once onto a card of
// 85 × 55 mm at 300 dpi. Reported besides the time: the process's peak memory, the swap limit
// above which a picture keeps its bytes in its temp file, and where the pool's bytes lie.

#include "BilderPool.h"
#include "GdiPStuff.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

constexpr int PhotoCount = 50;
constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
constexpr int CardWidth = 1004;
constexpr int CardHeight = 650;

// A landscape of gradients with grain, different in every photo, so that none are merged and
// the files are as large as a camera's.
QImage MakePhoto(uint32_t Seed)
{
    QImage image(PhotoWidth, PhotoHeight, QImage::Format_RGB32);
    std::minstd_rand random(Seed + 1);
    std::uniform_int_distribution<int> grain(-12, 12);
    const int shift = static_cast<int>(Seed * 37 % 256);
    for (int y = 0; y < PhotoHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < PhotoWidth; ++x) {
            const int r = (x * 255 / PhotoWidth + shift) % 256;
            const int g = y * 255 / PhotoHeight;
            const int b = ((x + y) / 16 + shift) % 256;
            const int n = grain(random);
            line[x] = qRgb(qBound(0, r + n, 255), qBound(0, g + n, 255), qBound(0, b + n, 255));
        }
    }
    return image;
}

const QStringList &Photos()
{
    static QTemporaryDir dir;
    static const QStringList files = [] {
        QStringList names;
        for (int i = 0; i < PhotoCount; ++i) {
            const QString name = dir.filePath(QStringLiteral("foto%1.jpg").arg(i));
            MakePhoto(static_cast<uint32_t>(i)).save(name, "JPEG", 90);
            names << name;
        }
        return names;
    }();
    return files;
}

double PeakRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    QTextStream in(&status);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine())
        if (line.startsWith(QStringLiteral("VmHWM:")))
            return line.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty)
                       .section(QLatin1Char(' '), 0, 0)
                       .toDouble() /
                   1024.0;
    return 0;
}

void StartGraphics()
{
    static const bool started = [] {
        StartGdiplus();
        InitGdiPStuff();
        return true;
    }();
    (void)started;
}

void LoadAndRenderPhotos(benchmark::State &state)
{
    StartGraphics();
    const QStringList &photos = Photos();
    double poolMiB = 0;
    double inMemoryMiB = 0;
    int swapped = 0;
    for (auto _ : state) {
        InitBilderPool();
        TGPBitmap card(CardWidth, CardHeight, PixelFormat32bppARGB);
        TGPGraphics graphics(&card);
        std::vector<TMemBild *> held;
        for (const QString &file : photos) {
            // The field keeps its picture; the full-size rendering goes once the card is drawn.
            TMemBild *bild = MemBilder->AddBild(file);
            held.push_back(bild);
            TImageInfo info;
            info.SetMemBild(bild);
            TMemImage *image = MemImages->GetImage(info);
            if (auto bitmap = image->GetOutBitmap())
                graphics.DrawImage(bitmap.get(), TGPRectF{0, 0, CardWidth, CardHeight});
            TMemImage::Release(image);
        }
        benchmark::ClobberMemory();
        poolMiB = inMemoryMiB = 0;
        swapped = 0;
        for (TMemBild *bild : held) {
            poolMiB += static_cast<double>(bild->Size()) / (1 << 20);
            inMemoryMiB += static_cast<double>(bild->MemorySize()) / (1 << 20);
            swapped += bild->Swapped() ? 1 : 0;
        }
        state.PauseTiming();
        DoneBilderPool();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MiB"] = PeakRssMiB();
    state.counters["swap_limit_MiB"] = static_cast<double>(MemBildSwapLimit) / (1 << 20);
    state.counters["pool_MiB"] = poolMiB;
    state.counters["pool_in_memory_MiB"] = inMemoryMiB;
    state.counters["pictures_swapped"] = swapped;
    state.SetItemsProcessed(state.iterations() * PhotoCount);
}
BENCHMARK(LoadAndRenderPhotos)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace
