// Writing and reading a layout's field list and layers: 2000 fields on three layers, in MB/s
// and fields per second.

#include "CZN_Felder.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LoadVersions.h"
#include "MyGDIPOBJ.h"
#include "Stream.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t FieldCount = 2000;

// A field with the common record only, as every kind begins.
class TBenchFeld : public TFeldBasis
{
public:
    // The same type that _Write puts ahead of the record and TBenchDocument registers its factory
    // for; the three must agree.
    TBenchFeld() { SetFeldType(ftFlaeche); }
    void _Write(TWriter &Writer) const override
    {
        Writer.WriteInteger(FeldTypeID(ftFlaeche));
        TFeldBasis::_Write(Writer);
    }
};

// A filled document whose fields live in the list behind GetFelder() and whose layers it owns
// itself. The constructor starts that program-wide list and the destructor ends it, so two
// documents must not exist at the same time, and copying is forbidden.
class TBenchDocument
{
public:
    TBenchDocument()
    {
        StartCZNFelder(nullptr);
        TFeldKind kind;
        // The factory has to be registered before anything is read, because reading creates fields
        // by kind.
        kind.Create = [](ILayoutView *) { return std::make_unique<TBenchFeld>(); };
        RegisterFeldKind(ftFlaeche, std::move(kind));
        FLayers = std::make_unique<TLayers>(nullptr, 1, nullptr);
        FLayers->MakeCurrent();
        FLayers->ActivateLayer(FLayers->Empty());
        FLayers->AddNewLayer();
        FLayers->AddNewLayer();
        // Spreads the fields on a grid of 50 columns and 40 rows, 10 units apart: field 1999 lands
        // at x 490, y 390. Taking the layer from i % 3 gives the first two layers 667 fields and
        // the third 666.
        for (int32_t i = 0; i < FieldCount; ++i) {
            auto feld = std::make_unique<TBenchFeld>();
            feld->SetPosX(static_cast<float>(i % 50) * 10.0f);
            feld->SetPosY(static_cast<float>(i / 50) * 10.0f);
            feld->SetWidth(80.0f);
            feld->SetHeight(40.0f);
            FLayers->GetLayer(i % 3)->AddFeld(std::move(feld), nullptr);
        }
    }
    ~TBenchDocument()
    {
        // Tears down in reverse: the layers go while the field list still exists, and the empty
        // kind last replaces the registered factory.
        FLayers.reset();
        EndCZNFelder();
        RegisterFeldKind(ftFlaeche, {});
    }
    TBenchDocument(const TBenchDocument &) = delete;
    TBenchDocument &operator=(const TBenchDocument &) = delete;

    void Write(TStream &Stream) const
    {
        TWriter writer(Stream);
        GetFelder()->_Write(writer);
        FLayers->Write(writer);
    }
    // Must take the list and the layers in the order Write puts them, as both share one stream
    // without any seeking. It reads into the document that is already filled, not into a fresh
    // one.
    void Read(TStream &Stream)
    {
        TReader reader(Stream);
        GetFelder()->_Read(reader);
        FLayers->Read(reader);
    }

private:
    std::unique_ptr<TLayers> FLayers;
};

void BM_WriteFieldList(benchmark::State &State)
{
    TBenchDocument doc;
    int64_t bytes = 0;
    for (auto _ : State) {
        // A new stream for each pass, so the growth of its memory counts as part of writing.
        TMemoryStream stream;
        doc.Write(stream);
        bytes = stream.Size();
        benchmark::DoNotOptimize(bytes);
    }
    // Every pass writes the same document, so the size of the last one times the passes gives the
    // total.
    State.SetBytesProcessed(State.iterations() * bytes);
    State.counters["fields/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * FieldCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteFieldList)->Unit(benchmark::kMillisecond);

void BM_ReadFieldList(benchmark::State &State)
{
    TBenchDocument doc;
    TMemoryStream stream;
    doc.Write(stream);
    // Has to stay alive over the whole loop: the bytes come from the current program and are read
    // as the current version.
    const TLoadVersionScope version(CurrentLayoutVersion, CurrentLayoutSubVersion);
    for (auto _ : State) {
        // The pass before left the stream at its end.
        stream.SetPosition(0);
        doc.Read(stream);
    }
    State.SetBytesProcessed(State.iterations() * stream.Size());
    State.counters["fields/s"] =
        benchmark::Counter(static_cast<double>(State.iterations()) * FieldCount, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadFieldList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    StartGdiplus();
    InitGdiPStuff();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}
