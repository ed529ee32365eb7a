#pragma once

// Picture fonts: fonts whose 90 characters are pictures (scanned or drawn letters), kept in
// ".qtn" files of the shared folder "Grafik-Schriften/", the pool of the installed fonts, the
// cache that keeps at most 100 character pictures decoded, and the layout of a text in such a
// font on straight lines or along a path.
//
// Threads: the zoom thread lays out and draws graphic texts of its snapshots while the main
// thread does the same with the live fields, and both share the pool's fonts. Everything that
// writes a font's line state (blank width, gap), a character's metrics or the picture cache runs
// under GraphicFontsLock(). A decoded picture is held by shared ownership, so a drawing that
// still uses it keeps it alive when the cache drops it.

#include "GdiPStuff.h"
#include "ObjPool.h"
#include "Stream.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QPainter;
class QRect;
class TGPGraphicsPath;
class TGPImage;
class TGraphicFont;
class TReader;
class TWriter;

constexpr int32_t GFCharCount = 90;
// The question mark, also the picture of characters without one of their own.
constexpr int32_t GFNoCharSlot = 89;
// Decoded pictures kept at most.
constexpr int32_t GFCharPoolSize = 100;

// The characters of the slots 0 to 89.
const QString &GFChars();

// One character picture: the picture file's own bytes, its baseline and overlaps, and its drawn
// size for the font size last prepared.
class TGFCharInfo
{
public:
    TGFCharInfo() = default;
    // Picture bytes, file name, baseline and both overlaps of Source.
    explicit TGFCharInfo(const TGFCharInfo *Source);
    // Picture bytes from Stream's position to its end.
    explicit TGFCharInfo(TStream &ImageStream);
    // Reads a character record.
    TGFCharInfo(TStream &Stream, TReader &Reader);
    ~TGFCharInfo();
    TGFCharInfo(const TGFCharInfo &) = delete;
    TGFCharInfo &operator=(const TGFCharInfo &) = delete;

    // The picture's bytes come from the font file only; the stored file name is never opened here.
    void Read(TStream &Stream, TReader &Reader);
    void Write(TStream &Stream, TWriter &Writer) const;

    // The decoded picture, decoding it through the cache when needed; null when the bytes are no
    // picture.
    std::shared_ptr<TGPImage> CharImage();
    // The picture the cache holds for this character now, without decoding.
    std::shared_ptr<TGPImage> DecodedImage() const { return FImage; }
    float GetImgHeight();
    float GetImgWidth();
    // Picture height above the baseline, in pixels.
    float GetCharHeight();
    // A picture of some width and height whose baseline leaves part of it above: anything else
    // is laid out as if the character had no picture.
    bool HasPicture();

    // Takes Bytes as the character's picture. New bytes let go of the decoded picture and its
    // size, so the next layout and drawing decode them; runs under GraphicFontsLock().
    void SetPicture(const QByteArray &Bytes);
    TMemoryStream &Stream() { return FStream; }
    const TMemoryStream &Stream() const { return FStream; }
    const QString &Filename() const { return FFilename; }
    // Stores the name; an empty stream takes the bytes of an existing file of that name.
    void SetFilename(const QString &Value);
    float BaseLine() const { return FBaseLine; }
    void SetBaseLine(float Value) { FBaseLine = Value; }
    float LOffset() const { return FLOffset; }
    void SetLOffset(float Value) { FLOffset = Value; }
    float ROffset() const { return FROffset; }
    void SetROffset(float Value) { FROffset = Value; }
    float OutHeight() const { return FOutHeight; }
    float OutWidth() const { return FOutWidth; }
    float CharHeight() const { return FCharHeight; }
    float CharWidth() const { return FCharWidth; }
    float CharLeft() const { return FCharLeft; }
    float CharRight() const { return FCharRight; }
    bool Changed() const { return FChanged; }
    void SetChanged(bool Value) { FChanged = Value; }

private:
    friend class TGFCharPool;
    friend class TGFCharPoolInfo;
    friend class TGraphicFont;
    void TakeSize();

    TMemoryStream FStream;
    QString FFilename;
    float FBaseLine = 0.0f;
    float FLOffset = 0.0f;
    float FROffset = 0.0f;
    // Guarded by GraphicFontsLock().
    std::shared_ptr<TGPImage> FImage;
    float FImgHeight = 0.0f;
    float FImgWidth = 0.0f;
    bool FUndecodable = false;
    float FOutHeight = 0.0f;
    float FOutWidth = 0.0f;
    float FCharHeight = 0.0f;
    float FCharWidth = 0.0f;
    float FCharLeft = 0.0f;
    float FCharRight = 0.0f;
    bool FChanged = false;
};

// One placed character of a laid-out text.
class TGraphicTextChar
{
public:
    TGraphicTextChar(TGFCharInfo *CharInfo, float CenterX, float CenterY, float Rotate,
                     const TGPRectF &OutRect)
        : FCharInfo(CharInfo), FCenterX(CenterX), FCenterY(CenterY), FRotate(Rotate), FOutRect(OutRect)
    {
    }

    // The picture rectangle as a closed figure, turned by the rotation about its centre and moved
    // to OutRect's corner plus the centre.
    void AddChar(TGPGraphicsPath *Path, const TGPRectF &OutRect) const;
    void DrawChar(TMyGraphics *Graphics, const TGPRectF &OutRect) const;
    float HalfWidth() const { return FOutRect.Width / 2.0f; }
    float LeftSide() const { return FCenterX - FOutRect.Width / 2.0f; }
    float RightSide() const { return FCenterX + FOutRect.Width / 2.0f; }
    void MoveAndRotate(const TGPRectF &OutRect, const TGPPointF &CharPos, float Angle);

    TGFCharInfo *CharInfo() const { return FCharInfo; }
    float CenterX() const { return FCenterX; }
    void SetCenterX(float Value) { FCenterX = Value; }
    float CenterY() const { return FCenterY; }
    void SetCenterY(float Value) { FCenterY = Value; }
    // Degrees, counter-clockwise on the page.
    float Rotate() const { return FRotate; }
    void SetRotate(float Value) { FRotate = Value; }
    const TGPRectF &OutRect() const { return FOutRect; }

private:
    TGFCharInfo *FCharInfo;
    float FCenterX;
    float FCenterY;
    float FRotate;
    TGPRectF FOutRect;
};

using TGraphicTextChars = TObjPool<TGraphicTextChar>;

class TGraphicFont
{
public:
    TGraphicFont() = default;
    // LoadFromFile(Fontname).
    explicit TGraphicFont(const QString &Fontname);
    ~TGraphicFont();
    TGraphicFont(const TGraphicFont &) = delete;
    TGraphicFont &operator=(const TGraphicFont &) = delete;

    TGFCharInfo *GetFirstChar() const;
    // The slot whose picture stands for Ch; -1 lays it out as a blank.
    int32_t GetIdxOfChar(QChar Ch) const;
    // Font folder + Filename + ".qtn". False for a file of another kind or a newer version, and
    // when the end string is missing; read errors pass to the caller.
    bool LoadFromFile(const QString &Filename);
    bool LoadFromStream(TStream &Stream);
    // Computes the font metrics, then writes font folder + name + ".qtn" in one go.
    void SaveToFile();
    void SaveToStream(TStream &Stream);
    void UpdateMetrics();

    // The text on straight lines inside TextRect, centres relative to its corner.
    std::unique_ptr<TGraphicTextChars> CreateTextChars(const TGPRectF &TextRect, const QString &Text,
                                                       float Size, StringAlignment HAlignment,
                                                       StringAlignment VAlignment, float LineSpace);
    // One line of text along Path (coordinates of TextRect's system).
    std::unique_ptr<TGraphicTextChars> CreateTextChars(TMyGraphics *Graphics, const TGPGraphicsPath *Path,
                                                       const TGPRectF &TextRect, const QString &Text,
                                                       float Size, bool RotateChars,
                                                       StringAlignment AlignmentH);
    void DrawText(TMyGraphics *Graphics, const TGPRectF &TextRect, const QString &Text, float Size,
                  StringAlignment HAlignment, StringAlignment VAlignment, float LineSpace);

    // Every character in 40 pixel cells, row by row.
    void DrawChars(TMyGraphics *Graphics, const TGPRectF &OutRect) const;
    // An entry of an owner-drawn font list: first character and name.
    void DrawListItem(QPainter &Canvas, const QRect &OutRect, bool Selected) const;

    const QString &Filename() const { return FFilename; }
    void SetFilename(const QString &Value) { FFilename = Value; }
    float AvgWidth() const { return FAvgWidth; }
    void SetAvgWidth(float Value) { FAvgWidth = Value; }
    float MaxHeight() const { return FMaxHeight; }
    float SpaceSize() const { return FSpaceSize; }
    void SetSpaceSize(float Value) { FSpaceSize = Value; }
    float CharSpace() const { return FCharSpace; }
    void SetCharSpace(float Value) { FCharSpace = Value; }
    float SpaceWidth() const { return FSpaceWidth; }
    float Spacing() const { return FSpacing; }
    int32_t NoCharIdx() const { return FNoCharIdx; }
    TGFCharInfo *CharInfo(int32_t Slot) const;
    // Takes the character into the slot, freeing the one there; null empties the slot.
    void SetCharInfo(int32_t Slot, std::unique_ptr<TGFCharInfo> Info);

private:
    struct TLinePlace
    {
        TGFCharInfo *Info;
        float X;
    };
    void Clear();
    // Metrics of the character for size Size; the first of a line fixes blank width and gap.
    void PrepareChar(TGFCharInfo *Info, float Size);
    // Pictures of one line with their left edges; x from 0 for the near alignment.
    std::vector<TLinePlace> LayoutLine(const QString &Line, float Size, StringAlignment HAlignment,
                                       float Width);
    void AddLine(TGraphicTextChars &Chars, const QString &Line, float Size, StringAlignment HAlignment,
                 float Width, float Y);

    QString FFilename;
    float FAvgWidth = 0.0f;
    float FMaxHeight = 0.0f;
    float FSpaceSize = 100.0f;
    float FCharSpace = 10.0f;
    // The line being laid out; guarded by GraphicFontsLock().
    float FSpaceWidth = 0.0f;
    float FSpacing = 0.0f;
    int32_t FNoCharIdx = -1;
    std::array<std::unique_ptr<TGFCharInfo>, GFCharCount> CharInfos;
};

// The installed fonts by name, sorted without regard to case.
class TGraphicsFontsPool
{
public:
    // Loads every font file of the font folder; a file that cannot be read is left out.
    TGraphicsFontsPool();
    ~TGraphicsFontsPool();
    TGraphicsFontsPool(const TGraphicsFontsPool &) = delete;
    TGraphicsFontsPool &operator=(const TGraphicsFontsPool &) = delete;

    // Adds the font under its name; the pool owns it. A name that is there already keeps its font.
    TGraphicFont *AddNewFont(std::unique_ptr<TGraphicFont> GraphicFont);
    int32_t Count() const { return static_cast<int32_t>(FFonts.size()); }
    void FillStrings(std::vector<std::pair<QString, TGraphicFont *>> &Strings) const;
    TGraphicFont *FindFont(const QString &Fontname) const;
    TGraphicFont *First() const;
    TGraphicFont *LoadFont(const QString &Fontname);
    // Reads the font folder anew: what the constructor does.
    void ReadFolder();

private:
    int32_t IndexOf(const QString &Fontname, bool &Found) const;

    std::vector<std::pair<QString, std::unique_ptr<TGraphicFont>>> FFonts;
};

// Decoded character pictures, newest first, at most GFCharPoolSize of them.
class TGFCharPoolInfo
{
public:
    // Decodes the character's picture into its FImage.
    explicit TGFCharPoolInfo(TGFCharInfo *CharInfo);
    // Lets go of the picture; a drawing still using it keeps it until it is done.
    ~TGFCharPoolInfo();
    TGFCharPoolInfo(const TGFCharPoolInfo &) = delete;
    TGFCharPoolInfo &operator=(const TGFCharPoolInfo &) = delete;
    TGFCharInfo *CharInfo() const { return FCharInfo; }

private:
    TGFCharInfo *FCharInfo;
};

class TGFCharPool
{
public:
    TGFCharPool() = default;
    ~TGFCharPool();
    TGFCharPool(const TGFCharPool &) = delete;
    TGFCharPool &operator=(const TGFCharPool &) = delete;

    std::shared_ptr<TGPImage> GetImage(TGFCharInfo *CharInfo);
    void Remove(TGFCharInfo *CharInfo);
    int32_t Count() const;

private:
    std::vector<std::unique_ptr<TGFCharPoolInfo>> FImagePool;
};

// Guards the fonts' line state, the characters' metrics and the picture cache.
std::recursive_mutex &GraphicFontsLock();

// Shared data folder + "Grafik-Schriften/"; empty before start-up.
const QString &GraphicFontsFolder();
// Null before start-up and after shut-down.
TGraphicsFontsPool *GraphicsFontsPool();
TGFCharPool *GFCharPool();
// Forms the folder, fills the pool from it and makes the cache; the reverse.
void InitGraphicFonts();
void DoneGraphicFonts();
