#pragma once

// The composite fill of every area: a background fill, a pattern, the fill of the pattern's
// elements and a structure overlay, painted in this order into one rectangle, with its stored
// records in every generation. Also the check for texture files the content server has and the
// fill-pattern folder lacks.

#include "BlendFill.h"
#include "FillTypes.h"
#include "HatchFill.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QPaintDevice;
class QPainter;
class TBildBasis;
class TMyGraphics;
class TReader;
class TStruktur;
class TWriter;

// Declared with the line attribute.
enum TLineAlignment : uint8_t;

// Where the DoFill flag stands in the fill's own record: nowhere (the owner stores it), first
// or last. Fixed by each owner; it is part of the owner's format.
enum TFillReadType : uint8_t { frtNone, frtReadFirst, frtReadLast };

class TFillInfo
{
public:
    // Empty background, no pattern, no element fill, no structure.
    TFillInfo(bool Fill, TFillReadType ReadType);
    TFillInfo(TReader &Reader, TFillReadType ReadType);
    // Deep copy; the structure stays the same library item.
    TFillInfo(const TFillInfo &Source);
    TFillInfo(const TBildBasis &Bild, bool Fill, TFillReadType ReadType);
    TFillInfo(const TColorInfo &ColorInfo, bool Fill, TFillReadType ReadType);
    TFillInfo(const QString &MusterName, bool Fill, TFillReadType ReadType);
    TFillInfo(const THatchInfo &HatchInfo, bool Fill, TFillReadType ReadType);
    // A plain colour.
    TFillInfo(ARGB Color, bool Fill, TFillReadType ReadType);
    TFillInfo(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill, TFillReadType ReadType);
    // A hatch of the GDI+ hatch style.
    TFillInfo(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill, TFillReadType ReadType);
    ~TFillInfo();
    TFillInfo &operator=(const TFillInfo &) = delete;

    std::unique_ptr<TFillInfo> Clone() const;
    // Source nil: an empty fill with DoFill off and the read type frtReadFirst.
    void Copy(const TFillInfo *Source);

    // Never nil: EmptyFill when there is none.
    TFillBasic *FillBG() const { return FFillBG.get(); }
    // Takes ownership; nil means EmptyFill. Handing over the fill already held changes nothing.
    void SetFillBG(TFillPtr Value);
    TFillBasic *FillPF() const { return FFillPF.get(); }
    void SetFillPF(TFillPtr Value);
    // Never nil: the none pattern when there is none.
    TPatternBasic *Pattern() const { return FPattern.get(); }
    // Stores a copy; the caller keeps Value. Nil means the none pattern.
    void SetPattern(const TPatternBasic *Value);
    bool DrawStructure() const { return FDrawStructure; }
    void SetDrawStructure(bool Value) { FDrawStructure = Value; }
    // A library item, never owned; never nil.
    TStruktur *Structure() const { return FStructure; }
    void SetStructure(TStruktur *Value);
    bool DoFill() const { return FDoFill; }
    void SetDoFill(bool Value) { FDoFill = Value; }
    TFillReadType DoFillRead() const { return FDoFillRead; }

    bool CanPatternFill() const;

    // Takes ownership, as SetFillBG.
    void ChangeBGTo(TFillPtr NewFill);
    // The caller keeps NewFill: a background of the same kind takes its paint, any other is
    // replaced by a copy.
    void ChangeBGTo(const TFillImage &NewFill);
    void ChangeBGTo(const TFillBlending &NewFill);
    void ChangeBGTo(const TFillTexture &NewFill);
    void ChangeBGTo(const TFillHatch &NewFill);
    void ChangeBGTo(TBlendFillType FillType, ARGB Color1, ARGB Color2);
    void ChangeBGToImage(const QString &Filename);
    void ChangePFTo(TFillPtr NewFill);
    void ChangePFTo(const TFillImage &NewFill);
    void ChangePFTo(const TFillBlending &NewFill);
    void ChangePFTo(const TFillTexture &NewFill);
    void ChangePFTo(const TFillHatch &NewFill);
    // A blend fill takes the colour in place; any other fill is replaced.
    void SetBGColor(ARGB Color);
    void SetPFColor(ARGB Color);

    // Back to no pattern, no element fill, no structure and a new background.
    void Reset(bool Fill);
    void Reset(ARGB Color, bool Fill);
    void Reset(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill);
    void Reset(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill);

    void RemoveImagePathInfos();
    // Marks the structure as used when it is drawn, so that the document embeds it.
    void UpdateUsedStruktur();

    // Nothing unless DoFill. The graphics state is restored, also when painting raises.
    void Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen);
    void FillPath(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path);
    // Clipped to Path as changed by an outline of LineWidth: laInner reaches under the whole
    // line, laOuter stops at its inner edge.
    void FillPath(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path,
                  float LineWidth, TLineAlignment LineAlignment);

    void Write(TWriter &Writer) const;
    // The current record; the forms without DoFillRead use the fill's own read type.
    void Read(TReader &Reader);
    void Read(TReader &Reader, TFillReadType DoFillRead);
    // The record of sub-versions 3 to 12: the background only.
    void ReadV12(TReader &Reader);
    void ReadV12(TReader &Reader, TFillReadType DoFillRead);
    // The record below sub-version 3: a blend background, no DoFill.
    void ReadV2(TReader &Reader);

private:
    void Init(bool Fill, TFillReadType ReadType);

    TFillPtr FFillBG;
    TFillPtr FFillPF;
    TPatternPtr FPattern;
    bool FDrawStructure = false;
    TStruktur *FStructure = nullptr;
    bool FDoFill = false;
    TFillReadType FDoFillRead = frtReadFirst;
};

// Preview of a fill in a paint box of the fill editors, scaled so that one layout unit is 0.4
// pixel, over a checker board; a nil fill shows "Kein Füllung" on white. Painter, when given,
// is already active on PaintBox.
void FillPaintBox(TFillInfo *Fill, QPaintDevice *PaintBox, QPainter *Painter = nullptr);

// The content server's list of files in one of its folders; the server client implements it.
class ITextureServer
{
public:
    virtual ~ITextureServer() = default;
    // Fills Filenames; false when the request failed.
    virtual bool GetTextFiles(const QString &DirName, QStringList &Filenames) = 0;
};

// Not owned; nil (the default) until the server client exists, and then every check finds nothing.
void SetTextureServer(ITextureServer *Server);
ITextureServer *TextureServer();

// The names (without folder and extension) of the server's texture packages that are not
// installed: neither fill-pattern folder (the shared one, the user's own) holds the server's file
// or the package's description (name + ".txt"). True when there is at least one. Never raises.
bool GetNewTextureFiles(QStringList &List);
// The same against given folders.
bool GetNewTextureFiles(QStringList &List, const QString &PatternFolder);
bool GetNewTextureFiles(QStringList &List, const QStringList &PatternFolders);

// What asking the server for new packages came to: no answer (no server client, no connection,
// a refused or unreadable answer), an answer without new packages, or new packages in List.
enum TNewTextureAnswer : uint8_t { ntKeineAntwort, ntNichtsNeues, ntNeuePakete };
TNewTextureAnswer AskNewTextureFiles(QStringList &List);
TNewTextureAnswer AskNewTextureFiles(QStringList &List, const QStringList &PatternFolders);

// Start-up and shut-down of the fills: the none pattern. The simple fills and the structure
// library have their own.
void InitFuellungen();
void DoneFuellungen();
