/*
 * Measures how fast a million small values of mixed kinds are written to a memory stream and read
 * back, as megabytes and values per second. WriteMixed and ReadMixed both choose the kind by i %
 * 8, and this shared order is what lets the reader call the right method for each value; a change
 * to one switch needs the same change in the other. The write benchmark fills a new stream in each
 * pass, while the read benchmark fills one beforehand and rewinds it. Both take their binary block
 * from SampleBlock.
 */
#include "BinaryBlock.h"
#include "Filer.h"
#include "Stream.h"

#include <benchmark/benchmark.h>

namespace {

// Divisible by 8, so each kind comes up exactly 125,000 times.
constexpr int ValueCount = 1'000'000;

// Eight kinds in turn: short and long integers, a 64-bit colour, a float, an ASCII and a UTF-8
// text, a Boolean and a small binary block.
void WriteMixed(TStream &stream, const TMemoryStream &block)
{
    TWriter writer(stream, 2048);
    const QString ascii = QStringLiteral("Standard");
    const QString umlauts = QStringLiteral("Rückseite");
    for (int i = 0; i < ValueCount; ++i) {
        switch (i % 8) {
        case 0:
            writer.WriteInteger(i % 100);
            break;
        case 1:
            // Stays within 32 bits: the largest is 999,993 * 37 = 36,999,741.
            writer.WriteInteger(i * 37);
            break;
        case 2:
            // Starts at 4,278,190,080, above the range of a signed 32-bit integer, which is why
            // the reader takes this kind with ReadInt64.
            writer.WriteInteger(int64_t(0xFF000000u) + i);
            break;
        case 3:
            // Quarters are exact in binary, so no rounding enters the values.
            writer.WriteFloat(i * 0.25);
            break;
        case 4:
            writer.WriteString(ascii);
            break;
        case 5:
            writer.WriteString(umlauts);
            break;
        case 6:
            writer.WriteBoolean(i & 1);
            break;
        default:
            WriteBinaryBlock(writer, block);
            break;
        }
    }
}

// Adds up everything it reads and hands the totals to DoNotOptimize, so that the compiler cannot
// drop the reads as unused.
void ReadMixed(TStream &stream, benchmark::State &state)
{
    TReader reader(stream, 4096);
    TMemoryStream block;
    int64_t sum = 0;
    double floats = 0;
    qsizetype chars = 0;
    for (int i = 0; i < ValueCount; ++i) {
        switch (i % 8) {
        case 0:
        case 1:
            sum += reader.ReadInteger();
            break;
        case 2:
            sum += reader.ReadInt64();
            break;
        case 3:
            floats += reader.ReadFloat();
            break;
        case 4:
        case 5:
            chars += reader.ReadString().size();
            break;
        case 6:
            sum += reader.ReadBoolean();
            break;
        default:
            if (!ReadBinaryBlock(reader, block))
                state.SkipWithError("block expected");
            sum += block.Size();
            break;
        }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(floats);
    benchmark::DoNotOptimize(chars);
}

// Filled at the first call with the 48 bytes 0 to 47; later calls find it filled and return the
// same block.
const TMemoryStream &SampleBlock()
{
    static TMemoryStream block;
    if (block.Size() == 0)
        for (uint8_t b = 0; b < 48; ++b)
            block.WriteBuffer(&b, 1);
    return block;
}

void BM_WriteMixedValues(benchmark::State &state)
{
    int64_t bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        WriteMixed(stream, SampleBlock());
        // Added up over the passes, as the counter divides the total by the whole time.
        bytes += stream.Size();
        benchmark::DoNotOptimize(stream.Memory());
    }
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["values/s"] =
        benchmark::Counter(double(state.iterations()) * ValueCount, benchmark::Counter::kIsRate);
}

void BM_ReadMixedValues(benchmark::State &state)
{
    TMemoryStream stream;
    // Written before the loop, so only the reading is timed.
    WriteMixed(stream, SampleBlock());
    int64_t bytes = 0;
    for (auto _ : state) {
        stream.SetPosition(0);
        ReadMixed(stream, state);
        bytes += stream.Size();
    }
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["values/s"] =
        benchmark::Counter(double(state.iterations()) * ValueCount, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_WriteMixedValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMixedValues)->Unit(benchmark::kMillisecond);
