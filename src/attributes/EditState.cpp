/*
 * Holds the start values of the shared editing state and puts them back on request. It also
 * reduces the path of a linked file to its bare name, which the picture reader uses while
 * LinkedFilesByName is set.
 */
#include "EditState.h"

#include <algorithm>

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
bool LinkedFilesByName = false;
bool SamplePictureMode = false;
bool LowMemoryMode = false;
bool ClipboardEmbedPictures = false;
bool PreviewRendering = false;
bool TextPathEditing = false;
bool TextRectEditing = false;
bool MoveUndoDone = false;
bool SizeUndoDone = false;

// Repeats the initial values above, so a new variable needs a line in both places. The pointers
// are only cleared; what they point to is not freed.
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
    LinkedFilesByName = false;
    SamplePictureMode = false;
    LowMemoryMode = false;
    ClipboardEmbedPictures = false;
    PreviewRendering = false;
    TextPathEditing = false;
    TextRectEditing = false;
    MoveUndoDone = false;
    SizeUndoDone = false;
}

QString LinkedFileName(const QString &Datei)
{
    // Without a separator both searches give -1, so the name starts at 0 and stays whole;
    // "a/b\c.png" gives "c.png", and "a/" gives an empty name.
    const qsizetype cut = std::max(Datei.lastIndexOf(u'/'), Datei.lastIndexOf(u'\\'));
    const QString name = Datei.mid(cut + 1);
    return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
}
