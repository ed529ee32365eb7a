// The menu items around the card's pictures and help: "JPEG erzeugen", "Export für Druckerei ...",
// the help entries and the printer information.

#include "CZN_DruckExportFrm.h"
#include "CZN_Infobox.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "DzvCtrl.h"
#include "GdiPStuff.h"
#include "HelpKey.h"
#include "LayoutFile.h"
#include "MainLayoutFile.h"
#include "MyGDIPOBJ.h"
#include "PrinterInfo.h"
#include "ZovPrinters.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Both numbers are topics handed to AppHelpContext; the first also serves InstallHelpKey as the
// fallback topic, so F1 and the menu entry open the same page.
constexpr int32_t HelpCtxDirekteHilfe = 130;
constexpr int32_t HelpCtxInhalt = 92;

// Where "JPEG erzeugen" writes: beside the layout file, or for a layout never saved into the
// export folder.
QString JpegErzeugenName()
{
    // LayoutFileBase is a full path without extension, so D:/Layouts/Karte gives
    // D:/Layouts/Karte.jpg.
    if (!LayoutFileBase.isEmpty())
        return LayoutFileBase + QStringLiteral(".jpg");
    return ExportPfad + QStringLiteral("Visitenkarte.jpg");
}

} // namespace

void TFrmMain::CreateExtrasActions()
{
    AddAction(QStringLiteral("MIJpegErzeugen"), QStringLiteral("JPEG erzeugen"), QString(), {},
              [this] { JpegErzeugen(); });
    AddAction(QStringLiteral("MIDruckExport"), QStringLiteral("Export für Druckerei ..."), QString(), {},
              [this] { DruckExport(); });
}

void TFrmMain::ConnectHelpMenu(QMenu *Hilfe)
{
    // F1 shows the topic of the control in use, and the window's direct help elsewhere.
    InstallHelpKey(this, HelpCtxDirekteHilfe);
    connect(Hilfe->addAction(QStringLiteral("Direkte &Hilfe")), &QAction::triggered, this,
            [this] { Guarded([] { AppHelpContext(HelpCtxDirekteHilfe); }); });
    connect(Hilfe->addAction(QStringLiteral("&Inhalt der Hilfe")), &QAction::triggered, this,
            [this] { Guarded([] { AppHelpContext(HelpCtxInhalt); }); });
    Hilfe->addSeparator();
    connect(Hilfe->addAction(QStringLiteral("Inf&o")), &QAction::triggered, this,
            [this] { Guarded([] { ExecuteInfobox(); }); });
    FMIDruckerInfo = Hilfe->addAction(QStringLiteral("&Drucker-Info"));
    FMIDruckerInfo->setObjectName(QStringLiteral("MIDruckerInfo"));
    FMIDruckerInfo->setEnabled(false);
    // FPrinterFound is tested at the click, so the dialog stays shut without a printer even if the
    // item is enabled.
    connect(FMIDruckerInfo, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (FPrinterFound)
                TDlgPrinterInfo::Execute(ThePrinter(), this);
        });
    });
}

void TFrmMain::JpegErzeugen()
{
    // Asked first because saving can give a nameless layout its LayoutFileBase, which
    // JpegErzeugenName reads further down. Answering No goes on; Cancel or a failed save ends
    // here.
    if (!FLayoutFile.CheckSaveChanges())
        return;
    TCZNLayout *layout = GetLayout();
    TLayoutBereich *karte = layout ? layout->GetBereich(0) : nullptr;
    if (!karte)
        return;
    // A card of 850 x 550 units (85 x 55 mm) becomes 283 x 183 pixels. A size that rounds to zero
    // ends the command before a bitmap is made.
    const int32_t width = GpRound(karte->Breite() / 3);
    const int32_t height = GpRound(karte->Hoehe() / 3);
    if (width <= 0 || height <= 0)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back on each way out, an exception while painting or saving
    // included.
    struct TCursorBack
    {
        ~TCursorBack() { QGuiApplication::restoreOverrideCursor(); }
    } cursorBack;
    TGPBitmap bitmap(width, height, PixelFormat16bppRGB565);
    const float dpi = static_cast<float>(ScreenPixelsPerInch());
    // The same dpi goes into the bitmap and the page scale and cancels out: at 96 dpi one unit is
    // 0.0882 mm, which is a third of a pixel again.
    bitmap.SetResolution(dpi, dpi);
    {
        const TCardOutputFlags flags;
        // The inner block ends the graphics object before SaveCardFace reads the bitmap.
        TMyGraphics graphics(&bitmap);
        // One layout unit (0.1 mm) becomes a third of a pixel.
        const float faktor = 25.4f / dpi / 3;
        graphics.SetFaktor(faktor);
        graphics.SetPageUnit(UnitMillimeter);
        graphics.SetPageScale(faktor);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        // The 16-bit format has no alpha, so places the card leaves unpainted need this opaque
        // white.
        graphics.Clear(0xFFFFFFFF);
        PaintPreviewCard(graphics);
    }
    SaveCardFace(bitmap, JpegErzeugenName());
    RepaintLayout();
}

void TFrmMain::DruckExport()
{
    TFrmDruckExport::Instance(this).Execute();
    RepaintLayout();
}
