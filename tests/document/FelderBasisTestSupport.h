#pragma once

// What the field-base tests share: a small field kind that paints a solid rectangle, a layout
// window that counts repaint requests, a field host that numbers fields, and card areas of
// chosen size.

#include "FelderBasis.h"

#include "EditServices.h"
#include "EditState.h"
#include "GdiPStuff.h"
#include "LayoutTestSupport.h"
#include "ProgressLine.h"

#include <QImage>

#include <memory>

// Paints its rectangle in one colour; the shadow is a second colour below and right of it.
class TTestFeld : public TFeldBasis
{
public:
    using TFeldBasis::EndChanging;
    using TFeldBasis::TFeldBasis;

    void Paint(TMyGraphics &Graphics) override
    {
        const GraphicsState State = BeginPaint(Graphics);
        try {
            PaintCommon(Graphics);
            if (!OutlineView || OutputMode) {
                if (OutputMode)
                    PaintOnBitmap(Graphics);
                else
                    PaintShowBitmap(Graphics);
            }
        } catch (...) {
            EndPaint(Graphics, State);
            throw;
        }
        EndPaint(Graphics, State);
    }
    void PaintOnBitmap(TMyGraphics &Graphics) override
    {
        ++Rendered;
        TGPSolidBrush Brush(Colour);
        Graphics.FillRectangle(&Brush, RelRect());
    }
    void PaintSchatten(TMyGraphics &Graphics) override
    {
        ++Shadows;
        if (Schatten()->SchattenArt() == saKeine)
            return;
        TGPSolidBrush Brush(0xFF000000);
        TGPRectF r = RelRect();
        r.X += 20;
        r.Y += 20;
        Graphics.FillRectangle(&Brush, r);
    }
    QString GetText(int32_t, bool) const override { return Text; }
    bool HasImage() const override { return Image; }

    ARGB Colour = 0xFFFF0000;
    int Rendered = 0;
    int Shadows = 0;
    QString Text;
    bool Image = false;
};

class TCountingView : public ILayoutView
{
public:
    int32_t Zoom() const override { return ZoomValue; }
    TGPRectF VisibleRect() const override { return TGPRectF{0, 0, 10000, 10000}; }
    void Invalidate() override { ++Invalidations; }

    int32_t ZoomValue = 100;
    int Invalidations = 0;
};

class TNumberingHost : public IFieldHost
{
public:
    int32_t GetNextID() override { return ++LastID; }
    QString AktLayerName() override { return QStringLiteral("Ebene 1"); }
    int32_t LastID = 40;
};

class TSelCountHelper : public TEditHelper
{
public:
    int32_t SelCount() const override { return Count; }
    int32_t Count = 1;
};

// Installs a service for the time of a test.
class HostScope
{
public:
    explicit HostScope(IFieldHost *Host) { SetFieldHost(Host); }
    ~HostScope() { SetFieldHost(nullptr); }
    HostScope(const HostScope &) = delete;
    HostScope &operator=(const HostScope &) = delete;
};

// An area without a page: paint rect (X, Y, Breite, Hoehe), margins as given.
inline std::unique_ptr<TLayoutBereich> MakeBereich(float X, float Y, float Breite, float Hoehe, float Links,
                                                   float Oben, float Rechts, float Unten)
{
    auto b = std::make_unique<TLayoutBereich>(0, QStringLiteral("Karte"), QString(), 7, nullptr);
    b->SetValues(Breite, Hoehe, X, Y);
    b->SetRandLinks(Links);
    b->SetRandOben(Oben);
    b->SetRandRechts(Rechts);
    b->SetRandUnten(Unten);
    return b;
}

// The field painted onto a white square bitmap, on the output path or the screen path.
inline QImage PaintOnWhite(TFeldBasis &Feld, int Size, bool Output)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TMyGraphics g(&image, false, true);
    OutputMode = Output;
    Feld.Paint(g);
    OutputMode = false;
    return image;
}

// A progress line that shows nothing, for reads that report their steps.
class QuietProgressLine : public IProgressLine
{
public:
    void OneStep() override {}
    void PaintLine(int32_t) override {}
};

// The drawing layer and the layout singletons, plus the field base's own drawing objects.
class FelderBasisEnvironment : public LayoutEnvironment
{
public:
    void SetUp() override
    {
        LayoutEnvironment::SetUp();
        StartFelderBasis();
    }
    void TearDown() override
    {
        EndFelderBasis();
        LayoutEnvironment::TearDown();
    }
};
