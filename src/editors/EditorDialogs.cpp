/*
 * Passes the editors' picture and colour questions to whichever function is installed when they
 * are asked.
 */
#include "EditorDialogs.h"

#include "ColorDlg.h"

namespace {

// Both are set on the main thread only.
TPictureDialogFunc &PictureDialog()
{
    // A local static is built on first use, so an installer may run even during static
    // initialisation elsewhere.
    static TPictureDialogFunc func;
    return func;
}

TColorAlphaDialogFunc &ColorAlphaDialog()
{
    static TColorAlphaDialogFunc func;
    return func;
}

} // namespace

void SetPictureDialog(TPictureDialogFunc Func)
{
    PictureDialog() = std::move(Func);
}

bool ExecutePictureDialog(TBildBasis &Bild, bool Feld, bool Ruecken)
{
    const TPictureDialogFunc &func = PictureDialog();
    return func ? func(Bild, Feld, Ruecken) : false;
}

void SetColorAlphaDialog(TColorAlphaDialogFunc Func)
{
    ColorAlphaDialog() = std::move(Func);
}

bool ExecuteColorAlphaDialog(TColor &Color, uint8_t &Alpha)
{
    // The dialog edits copies, so a replacement that changes them and then answers false still
    // leaves the caller's values alone.
    TColor color = Color;
    uint8_t alpha = Alpha;
    const TColorAlphaDialogFunc &func = ColorAlphaDialog();
    const bool ok = func ? func(color, alpha) : TDlgColors::Execute(color, alpha);
    if (ok) {
        Color = color;
        Alpha = alpha;
    }
    return ok;
}

void ColorButtonClick(QObject *, TColor &Color, uint8_t &Alpha, bool &Changed)
{
    Changed = ExecuteColorAlphaDialog(Color, Alpha);
}
