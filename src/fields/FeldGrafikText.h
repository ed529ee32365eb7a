#pragma once

// The graphic-text field: an area field whose text is set in a picture font, on straight lines,
// vertically or along an editable text path, each letter moved and turned by its own small amount
// taken in turn from two lists so that it looks hand-placed.
//
// Threads: the field holds its font by reference into the pool; a snapshot on the zoom thread
// lays out its own characters. What they share (the font's line state, the characters' metrics
// and the picture cache) is guarded by GraphicFontsLock().

#include "FeldFlaeche.h"
#include "GraphicFonts.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TTextInfo;

class TFeldGrafikText : public TFeldFlaeche
{
public:
    TFeldGrafikText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldGrafikText() override;

    static std::unique_ptr<TFeldGrafikText> CreateClone(const TFeldGrafikText *Source);
    static std::unique_ptr<TFeldGrafikText> CreateCopy(const TFeldGrafikText *Source, float OffsetX,
                                                       float OffsetY);

    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    bool CanEditTextPath() const override;
    void CopyValues(const TFeldBasis *Source) override;
    void FreeMoveBitmap() override;
    void DrawEditTextPath(TMyGraphics &Graphics, float Scale, bool ShowText) override;
    void DrawFocusRect(bool Scaling) override;
    bool EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint) override;
    TCursor EditTextPathMouseMove(TGPPointF MousePos, bool AddPoint, bool DelPoint) override;
    void EditTextPathPointMove(const TGPPointF &MousePos) override;
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void ResetTextChars() override;

    // Per-character lists; a bad index raises "Der Index %d liegt außerhalb der Grenzen".
    void CharRotatesAdd(float Rotate);
    void CharRotatesInsert(float Rotate, int32_t Index);
    void CharRotatesDelete(int32_t Index);
    void CharRotatesMove(int32_t FromIndex, int32_t ToIndex);
    void CharRotatesAnzahl(int32_t Anzahl);
    void CharOffsetsAdd(const TGPPointF &Offset);
    void CharOffsetsInsert(const TGPPointF &Offset, int32_t Index);
    void CharOffsetsDelete(int32_t Index);
    void CharOffsetsMove(int32_t FromIndex, int32_t ToIndex);
    void CharOffsetsAnzahl(int32_t Anzahl);

    const QString &Text() const { return FText; }
    void SetText(const QString &Value) { FText = Value; }
    TGraphicFont *GraphicFont() const { return FGraphicFont; }
    // The font's name is what the field stores.
    void SetGraphicFont(TGraphicFont *Value);
    // The name stored for the font; kept when no installed font has it.
    const QString &FontName() const { return FFontName; }
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value) { FFontSize = Value; }
    float LineSpace() const { return FLineSpace; }
    void SetLineSpace(float Value) { FLineSpace = Value; }
    TTextInfo *TextInfo() const { return FTextInfo.get(); }
    bool CharRotate() const { return FCharRotate; }
    void SetCharRotate(bool Value) { FCharRotate = Value; }
    float CharMaxRotate() const { return FCharMaxRotate; }
    void SetCharMaxRotate(float Value) { FCharMaxRotate = Value; }
    const std::vector<float> &CharRotates() const { return FCharRotates; }
    void SetCharRotates(const std::vector<float> &Value) { FCharRotates = Value; }
    bool CharOffset() const { return FCharOffset; }
    void SetCharOffset(bool Value) { FCharOffset = Value; }
    float CharMaxOffsetX() const { return FCharMaxOffsetX; }
    void SetCharMaxOffsetX(float Value) { FCharMaxOffsetX = Value; }
    float CharMaxOffsetY() const { return FCharMaxOffsetY; }
    void SetCharMaxOffsetY(float Value) { FCharMaxOffsetY = Value; }
    const TTxtPos &CharOffsets() const { return FCharOffsets; }
    void SetCharOffsets(const TTxtPos &Value) { FCharOffsets = Value; }
    // The laid-out characters of the last paint; null until then.
    const TGraphicTextChars *TextChars() const { return FTextChars.get(); }
    const TGPGraphicsPath *CharBounds() const { return FCharBounds.get(); }
    int32_t AktCtrlPoint() const { return FAktCtrlPoint; }

private:
    explicit TFeldGrafikText(const TFeldGrafikText *Source);
    void MakeOwnParts();
    void AssignGrafikText(const TFeldGrafikText *Source);
    TGPRectF TextRect(const TGPRectF &R) const;
    bool DrawsText() const;
    void BuildTextChars(TMyGraphics &Graphics, const TGPRectF &T);
    void ApplyCharChanges(TGraphicTextChars &Chars) const;
    void PaintText(TMyGraphics &Graphics, const TGPRectF &R);

    QString FText;
    TGraphicFont *FGraphicFont = nullptr;
    QString FFontName;
    float FFontSize = 200.0f;
    float FLineSpace = 10.0f;
    std::unique_ptr<TTextInfo> FTextInfo;
    bool FCharRotate = false;
    float FCharMaxRotate = 10.0f;
    std::vector<float> FCharRotates{-5.0f, 5.0f};
    bool FCharOffset = false;
    float FCharMaxOffsetX = 9.9f;
    float FCharMaxOffsetY = 9.9f;
    TTxtPos FCharOffsets{TGPPointF{0.0f, 2.0f}, TGPPointF{0.0f, -2.0f}};
    std::unique_ptr<TGraphicTextChars> FTextChars;
    TGPRectF FTextRect{};
    std::unique_ptr<TGPGraphicsPath> FCharBounds;
    int32_t FAktCtrlPoint = -2;
};

// Answers the installed font to use in place of a missing one (its name, and the text of the
// field being read that names it), or null for none. The program installs its dialog; without
// one the fields stay without font.
using TGraphicFontResolver = std::function<TGraphicFont *(const QString &FontName, const QString &Text)>;
void SetGraphicFontResolver(TGraphicFontResolver Resolver);

// Lets the field list make, clone and copy graphic-text fields; called once at start-up.
void RegisterFeldGrafikText();
