#include "EditState.h"

bool OutputMode = false;
bool LayoutModified = false;
TLayoutBereich *AktEditBereich = nullptr;
TLayoutSeite *AktEditSeite = nullptr;
TFeldBasis *AktFeld = nullptr;
bool OutlineViewChosen = false;
bool WholeSheetShown = false;
bool DraftView = false;
bool DatenquellenVorschau = false;
QString BilderPfad;
QString GrafikPfad;
bool SamplePictureMode = false;
bool LowMemoryMode = false;
bool ClipboardEmbedPictures = false;
bool PreviewRendering = false;
bool TextPathEditing = false;
bool TextRectEditing = false;
bool MoveUndoDone = false;
bool SizeUndoDone = false;

void ResetEditState()
{
    OutputMode = false;
    LayoutModified = false;
    AktEditBereich = nullptr;
    AktEditSeite = nullptr;
    AktFeld = nullptr;
    OutlineViewChosen = false;
    WholeSheetShown = false;
    DraftView = false;
    DatenquellenVorschau = false;
    BilderPfad.clear();
    GrafikPfad.clear();
    SamplePictureMode = false;
    LowMemoryMode = false;
    ClipboardEmbedPictures = false;
    PreviewRendering = false;
    TextPathEditing = false;
    TextRectEditing = false;
    MoveUndoDone = false;
    SizeUndoDone = false;
}
