/*
 * Keeps the drawing objects that the layer reuses, one TGdiPStuffSet per thread, and the encoder
 * class ids common to all threads. GdiPStuff hands out the calling thread's set and builds it on
 * first use, so a thread needs no set-up call before drawing. InitGdiPStuff looks up the encoders
 * and has to run before pictures are saved; DoneGdiPStuff clears them again. The pens, brushes and
 * formats are shared within a thread, so a user sets what it needs just before it draws.
 */
#include "GdiPStuff.h"

#include "GPExtPen.h"

#include <QStringList>

namespace {

// Null until the thread first draws; freed when the thread ends.
thread_local std::unique_ptr<TGdiPStuffSet> ThreadStuff;

// If no encoder handles the type, the zeroed class id is returned.
CLSID FindEncoder(const char *MimeType)
{
    CLSID clsid{};
    GetEncoderClsid(QString::fromLatin1(MimeType), clsid);
    return clsid;
}

} // namespace

const ColorMatrix GrayColorMatrix = {{
    {0.30f, 0.30f, 0.30f, 0.30f, 0},
    {0.59f, 0.59f, 0.59f, 0.59f, 0},
    {0.11f, 0.11f, 0.11f, 0.11f, 0},
    {0, 0, 0, 1, 0},
    {0, 0, 0, 0, 1},
}};

CLSID EncoderBMP{}, EncoderJPEG{}, EncoderGIF{}, EncoderTIFF{}, EncoderPNG{}, EncoderICO{};

TGdiPStuffSet::TGdiPStuffSet()
    : GPPen(std::make_unique<TGPPen>(0xFF000000, 1.0f)),
      GPExtPen(std::make_unique<TGPExtPen>(0xFF000000, 1.0f)),
      GPBrush(std::make_unique<TGPSolidBrush>(GpColorFromTColor(0))),
      GPBrush2(std::make_unique<TGPSolidBrush>(0xFF000000)),
      GPWhiteBrush(std::make_unique<TGPSolidBrush>(0xFFFFFFFF)),
      GPBlackBrush(std::make_unique<TGPSolidBrush>(0xFF000000)),
      GPGrayBrush(std::make_unique<TGPSolidBrush>(0xFF808080)),
      GPCheckerBrush(std::make_unique<TGPHatchBrush>(HatchStyleLargeCheckerBoard, 0xFFC0C0C0, 0xFFA9A9A9)),
      GPGrayAttributes(std::make_unique<TGPImageAttributes>()),
      GPTypographicFormat(std::make_unique<TGPStringFormat>(TGPStringFormat::GenericTypographic())),
      GPCenterFormat(std::make_unique<TGPStringFormat>()),
      GPWordTrimFormat(std::make_unique<TGPStringFormat>()),
      GPFamily(std::make_unique<TGPFontFamily>())
{
    // These settings are made once per set. Code that changes a shared object leaves the change
    // behind for the next user on the same thread.
    GPGrayAttributes->SetColorMatrix(GrayColorMatrix);
    GPCenterFormat->SetAlignment(StringAlignmentCenter);
    GPCenterFormat->SetLineAlignment(StringAlignmentCenter);
    GPWordTrimFormat->SetTrimming(StringTrimmingWord);
}

TGdiPStuffSet::~TGdiPStuffSet() = default;

// Makes a new set for the calling thread, so pointers taken from an earlier set of that thread end
// here.
void InitGdiPStuff()
{
    ThreadStuff = std::make_unique<TGdiPStuffSet>();
    // Read-only once set, so every thread shares them.
    EncoderBMP = FindEncoder("image/bmp");
    EncoderJPEG = FindEncoder("image/jpeg");
    EncoderGIF = FindEncoder("image/gif");
    EncoderTIFF = FindEncoder("image/tiff");
    EncoderPNG = FindEncoder("image/png");
    EncoderICO = FindEncoder("image/x-icon");
}

// Frees the calling thread's set alone. Other threads drop theirs with DoneThreadGdiPStuff or when
// they end.
void DoneGdiPStuff()
{
    ThreadStuff.reset();
    EncoderBMP = EncoderJPEG = EncoderGIF = EncoderTIFF = EncoderPNG = EncoderICO = CLSID{};
}

void DoneThreadGdiPStuff()
{
    ThreadStuff.reset();
}

// After DoneThreadGdiPStuff the next call simply builds a new set, but references taken before it
// are no longer valid.
TGdiPStuffSet &GdiPStuff()
{
    if (!ThreadStuff)
        ThreadStuff = std::make_unique<TGdiPStuffSet>();
    return *ThreadStuff;
}

// Made on the first request, not with the set. The set owns it, so callers must not delete it.
TGPFontFamily *GPArialFamily()
{
    TGdiPStuffSet &set = GdiPStuff();
    if (!set.GPArialFamily)
        set.GPArialFamily = std::make_unique<TGPFontFamily>(QStringLiteral("Arial"));
    return set.GPArialFamily.get();
}

TGPExtPen *GPExtPen()
{
    return GdiPStuff().GPExtPen.get();
}

// Changes the thread's shared pen, which keeps these values until the next change. Pen properties
// not named here stay as the previous user left them.
void SetupSharedPen(ARGB Color, DashStyle Style, float Width)
{
    TGPPen *pen = GPPen();
    pen->SetColor(Color);
    pen->SetWidth(Width);
    pen->SetDashStyle(Style);
    pen->SetDashCap(DashCapFlat);
}

void SetupSharedPen(TColorValue Color, DashStyle Style, float Width)
{
    SetupSharedPen(GpColorFromTColor(Color.Value), Style, Width);
}
