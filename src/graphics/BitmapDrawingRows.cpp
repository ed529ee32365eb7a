/*
 * Passes a bitmap's row band on to the flat GDI+ interface.
 */
#include "BitmapDrawingRows.h"

#include "GdiPlusDrawingRows.h"

Status SetBitmapDrawingRows(TGPBitmap &Bitmap, INT Top, INT Height)
{
    return GdipBitmapSetDrawingRows(TGdiplusFriend::Handle(&Bitmap), Top, Height);
}
