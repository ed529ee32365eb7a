/*
 * Holds the look of a text as a set of plain settings and turns text into drawn glyphs in two
 * stages. CreateTextChars lays the text out and answers the character list, the glyph outline and
 * the bounds; PaintTextChars takes these back with the rectangles and angles and draws them as the
 * settings ask. PaintText joins both stages for text that needs no character list. The drawing
 * methods are const and read the settings at the moment of the call, so a layout kept by the
 * caller does not follow a later change and has to be made again. TTextInfo brings in direction,
 * alignment and the points of a curve, TGPFontInfo the font.
 */
#pragma once

// How the text of a field looks beyond its font: an effect around the glyphs, how they are
// filled, an outline, a background behind the text and per-character offsets and rotations;
// with the record the fields store and the drawing of laid-out text.

#include "Colors.h"
#include "GPTextStuff.h"
#include "GdiPEffects.h"
#include "GdiPStuffText.h"
#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// Names are enough here, because these types appear as pointers, references and the target of a
// unique_ptr. Code that looks inside one of them has to include its header itself.
class TFillInfo;
class TGPFontInfo;
class TMyGraphics;
class TReader;
class TTextInfo;
class TWriter;

// Numbered from 0 in the order written, teOhne 0 to teGluehen 5. An entry put in the middle
// renumbers those behind it, so whatever holds the number instead of the name would then mean
// another effect; a new entry belongs at the end. The same goes for the four enums below.
enum TTextEffekt : uint8_t { teOhne, teSchatten, teRelief, teGravur, teExtruiert, teGluehen };
enum TTextFuellung : uint8_t { tfMaske, tfHintergrund, tfOhne, tfSchriftFarbe, tfFuellung, tfMehrfarbig };
// Needed because a fill has two angles to follow, that of the field and that of the text, and each
// character can carry a rotation of its own besides. The default is trfText.
enum TTextRotFuellung : uint8_t { trfKeine, trfFeld, trfText, trfZeichen };
enum TTextOutline : uint8_t { toNormal, toOutline, toDblOutline, toGlowing, toMultiColor };
enum TTextHintergrund : uint8_t { thOhne, thGluehen, thOversized, thPolygon };

// The owner paints its own area fill into OutRect, turned by Angle degrees.
using TDoPaintFlaeche = std::function<void(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)>;

// Owns its fill through a unique_ptr and refers to the painter of its owner through a
// std::function. Values travel between objects with Assign, which leaves each object its own
// painter.
class TSchriftInfo
{
public:
    // Without an argument the painter is an empty std::function. It tests as false, and calling it
    // raises std::bad_function_call, so code that wants the owner's area fill has to test it
    // first. The constructor is explicit, so a lambda does not silently become a TSchriftInfo.
    explicit TSchriftInfo(TDoPaintFlaeche DoPaintFlaeche = {});
    // Has to be defined where TFillInfo is a complete type, since the unique_ptr deletes the fill
    // there. Defaulting it here in the header would not compile for includers that know TFillInfo
    // by name alone.
    ~TSchriftInfo();
    // The unique_ptr member rules out a memberwise copy in any case. A copied painter would also
    // go on painting for the owner of the source object, which is why Assign is the way to take
    // over values.
    TSchriftInfo(const TSchriftInfo &) = delete;
    TSchriftInfo &operator=(const TSchriftInfo &) = delete;

    // Every value but the owner's painter.
    void Assign(const TSchriftInfo *SchriftInfo);
    // Every value but the owner's painter; fills compare by their records.
    bool operator==(const TSchriftInfo &Other) const;

    // Takes no sub-version, in contrast to Read: there is one layout to write, while several
    // generations can be read. A value added here needs its counterpart at the same place in Read,
    // under a new sub-version, or everything behind it is read out of step.
    void Write(TWriter &Writer) const;
    // Reads the generation of LoadSubVersion.
    void Read(TReader &Reader);
    // For records whose generation the caller knows, whatever LoadSubVersion holds at that time. A
    // wrong number does not merely lose a value, it shifts every read behind the first difference
    // between the generations.
    void Read(TReader &Reader, int32_t SubVersion);
    // The record below sub-version 23.
    void ReadV22(TReader &Reader, int32_t SubVersion);

    // Marks the structure of the fill as used when the glyphs are drawn with it.
    void UpdateUsedResources();

    // ---- Lists; indices outside a list change nothing, Insert beyond the end appends ----
    void CharOffsetsAdd(const TGPPointF &Offset);
    void CharOffsetsAnzahl(int32_t Anzahl);
    // Index is signed, so a value such as -1 for "nothing selected" can be handed on without a
    // test; it lies outside the list and changes nothing.
    void CharOffsetsDelete(int32_t Index);
    // With the two default offsets in the list, Index 1 puts the new one between them, and Index 9
    // puts it last as a third entry.
    void CharOffsetsInsert(const TGPPointF &Offset, int32_t Index);
    // Both indices have to name present entries. In a list of two, a move from 0 to 1 exchanges
    // them, and a move from 0 to 2 changes nothing, as 2 is already outside.
    void CharOffsetsMove(int32_t FromIndex, int32_t ToIndex);
    void CharRotatesAdd(float Rotate);
    void CharRotatesAnzahl(int32_t Anzahl);
    void CharRotatesDelete(int32_t Index);
    void CharRotatesInsert(float Rotate, int32_t Index);
    void CharRotatesMove(int32_t FromIndex, int32_t ToIndex);
    void MFFFarbeAdd(ARGB Color);
    void MFFFarbenAnzahl(int32_t Anzahl);
    void MFFFarbeDelete(int32_t Index);
    void MFFFarbeInsert(ARGB Color, int32_t Index);
    void MFFFarbeMove(int32_t FromIndex, int32_t ToIndex);
    void MULFarbeAdd(ARGB Color);
    void MULFarbenAnzahl(int32_t Anzahl);
    void MULFarbeDelete(int32_t Index);
    void MULFarbeInsert(ARGB Color, int32_t Index);
    void MULFarbeMove(int32_t FromIndex, int32_t ToIndex);

    // ---- Drawing ----
    //
    // Text is laid out in coordinates whose origin is the field's centre; angles are degrees
    // counter-clockwise on the card. The character lists answered belong to the caller, which
    // keeps them with the text path until the text or a setting changes.

    // The turned text outline into TextPath and the rectangle the composite fill uses into
    // TextBounds, laid out as the direction asks.
    std::unique_ptr<TGPTextCharPaths> CreateTextChars(TMyGraphics *Graphics, const QString &Text,
                                                      const TGPRectF &TxtRect, const TGPFontInfo &FontInfo,
                                                      const TTextInfo &TextInfo, float FldAngle,
                                                      TGPGraphicsPath &TextPath, const TGPPointF &FldCenter,
                                                      const TGPPointF &RotCenter, TGPRectF &TextBounds) const;
    // With an explicit text angle in place of the direction's; normal layout only.
    std::unique_ptr<TGPTextCharPaths> CreateTextChars(TMyGraphics *Graphics, const QString &Text,
                                                      const TGPRectF &TxtRect, const TGPFontInfo &FontInfo,
                                                      const TTextInfo &TextInfo, float FldAngle,
                                                      float TxtRotate, TGPGraphicsPath &TextPath,
                                                      const TGPPointF &FldCenter, const TGPPointF &RotCenter,
                                                      TGPRectF &TextBounds) const;
    // The text poured into the outline FormPath.
    std::unique_ptr<TGPTextCharPaths>
    CreateTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &OutRect,
                    const TGPGraphicsPath *FormPath, const TGPFontInfo &FontInfo, const TTextInfo &TextInfo,
                    float FldAngle, TGPGraphicsPath &TextPath, TGPRectF &TextBounds) const;
    // Background, effect, fill and outline, in this order, clipped to the field. TextColor 0
    // means the font's colour. The graphics state is restored, also when drawing raises.
    // CharPaths may be null; the backgrounds and fills per character then draw nothing.
    void PaintTextChars(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                        const TGPRectF &TextBounds, const TGPRectF &FldRect, const TGPRectF &TxtRect,
                        const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                        float TxtRotate, const TGPPointF &TxtRotCenter, ARGB TextColor) const;
    // As above; the mask and the backgrounds, which are not held to the text area, start again
    // from Ground (in the graphics' present coordinates) instead of the clip in effect.
    void PaintTextChars(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                        const TGPRectF &TextBounds, const TGPRectF &FldRect, const TGPRectF &TxtRect,
                        const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                        float TxtRotate, const TGPPointF &TxtRotCenter, ARGB TextColor,
                        const TGPRegion &Ground) const;
    // Text laid out by the string layout into TxtRect and painted as PaintTextChars paints; no
    // backgrounds or fills per character.
    void PaintText(TMyGraphics *Graphics, const QString &Text, const TGPRectF &FldRect, const TGPRectF &TxtRect,
                   const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle, float TxtRotate,
                   const TGPPointF &TxtRotCenter, ARGB TextColor) const;

    // ---- Properties ----
    TTextEffekt TextEffekt() const { return FTextEffekt; }
    // The setters from here on store the value and do nothing else: they check no range and notify
    // no one. Whoever keeps a text path or character list from CreateTextChars has to drop it
    // after a change and ask for a new one.
    void SetTextEffekt(TTextEffekt Value) { FTextEffekt = Value; }
    TTextFuellung TextFuellung() const { return FTextFuellung; }
    void SetTextFuellung(TTextFuellung Value) { FTextFuellung = Value; }
    TTextOutline TextOutline() const { return FTextOutline; }
    void SetTextOutline(TTextOutline Value) { FTextOutline = Value; }
    TTextHintergrund TextHG() const { return FTextHG; }
    void SetTextHG(TTextHintergrund Value) { FTextHG = Value; }
    TGPBkgrShapeForm TextHGForm() const { return FTextHGForm; }
    void SetTextHGForm(TGPBkgrShapeForm Value) { FTextHGForm = Value; }
    bool TextHGKomplett() const { return FTextHGKomplett; }
    void SetTextHGKomplett(bool Value) { FTextHGKomplett = Value; }
    TTextRotFuellung TextRotFuellung() const { return FTextRotFuellung; }
    void SetTextRotFuellung(TTextRotFuellung Value) { FTextRotFuellung = Value; }
    TGPShadowDirection EffektRichtung() const { return FEffektRichtung; }
    void SetEffektRichtung(TGPShadowDirection Value) { FEffektRichtung = Value; }
    ARGB FarbeSchatten() const { return FFarbeSchatten; }
    void SetFarbeSchatten(ARGB Value) { FFarbeSchatten = Value; }
    ARGB FarbeHell() const { return FFarbeHell; }
    void SetFarbeHell(ARGB Value) { FFarbeHell = Value; }
    ARGB FarbeDunkel() const { return FFarbeDunkel; }
    void SetFarbeDunkel(ARGB Value) { FFarbeDunkel = Value; }
    ARGB FarbeExtrude() const { return FFarbeExtrude; }
    void SetFarbeExtrude(ARGB Value) { FFarbeExtrude = Value; }
    ARGB FarbeGluehen() const { return FFarbeGluehen; }
    void SetFarbeGluehen(ARGB Value) { FFarbeGluehen = Value; }
    float BreiteSchatten() const { return FBreiteSchatten; }
    void SetBreiteSchatten(float Value) { FBreiteSchatten = Value; }
    float BreiteRelief() const { return FBreiteRelief; }
    void SetBreiteRelief(float Value) { FBreiteRelief = Value; }
    float BreiteExtrude() const { return FBreiteExtrude; }
    void SetBreiteExtrude(float Value) { FBreiteExtrude = Value; }
    float BreiteGluehen() const { return FBreiteGluehen; }
    void SetBreiteGluehen(float Value) { FBreiteGluehen = Value; }
    bool WeicherEffekt() const { return FWeicherEffekt; }
    void SetWeicherEffekt(bool Value) { FWeicherEffekt = Value; }
    // Owned; never nil.
    TFillInfo *Fuellung() const { return FFuellung.get(); }
    // Answers a reference to the member, not a copy. It shows later changes to the list, and
    // iterators or element references taken from it can become invalid when the list grows or is
    // replaced.
    const TGPColors &Mehrfarben() const { return FMehrfarben; }
    // Replaces the whole list, whatever its length; an empty list is stored as it comes. Single
    // entries are changed through the list methods further up.
    void SetMehrfarben(const TGPColors &Value) { FMehrfarben = Value; }
    bool MFFuellOsz() const { return FMFFuellOsz; }
    void SetMFFuellOsz(bool Value) { FMFFuellOsz = Value; }
    TRandomColorRange MFFFarbenBereich() const { return FMFFFarbenBereich; }
    void SetMFFFarbenBereich(TRandomColorRange Value) { FMFFFarbenBereich = Value; }
    bool MFFGrauErlaubt() const { return FMFFGrauErlaubt; }
    void SetMFFGrauErlaubt(bool Value) { FMFFGrauErlaubt = Value; }
    ARGB FarbeUL1() const { return FFarbeUL1; }
    void SetFarbeUL1(ARGB Value) { FFarbeUL1 = Value; }
    ARGB FarbeUL2() const { return FFarbeUL2; }
    void SetFarbeUL2(ARGB Value) { FFarbeUL2 = Value; }
    ARGB FarbeGL1() const { return FFarbeGL1; }
    void SetFarbeGL1(ARGB Value) { FFarbeGL1 = Value; }
    ARGB FarbeGL2() const { return FFarbeGL2; }
    void SetFarbeGL2(ARGB Value) { FFarbeGL2 = Value; }
    const TGPColors &MehrfarbenUL() const { return FMehrfarbenUL; }
    void SetMehrfarbenUL(const TGPColors &Value) { FMehrfarbenUL = Value; }
    bool MFUmrissOsz() const { return FMFUmrissOsz; }
    void SetMFUmrissOsz(bool Value) { FMFUmrissOsz = Value; }
    TRandomColorRange MULFarbenBereich() const { return FMULFarbenBereich; }
    void SetMULFarbenBereich(TRandomColorRange Value) { FMULFarbenBereich = Value; }
    bool MULGrauErlaubt() const { return FMULGrauErlaubt; }
    void SetMULGrauErlaubt(bool Value) { FMULGrauErlaubt = Value; }
    bool ULRounded() const { return FULRounded; }
    void SetULRounded(bool Value) { FULRounded = Value; }
    float BreiteUL1() const { return FBreiteUL1; }
    void SetBreiteUL1(float Value) { FBreiteUL1 = Value; }
    float BreiteUL2() const { return FBreiteUL2; }
    void SetBreiteUL2(float Value) { FBreiteUL2 = Value; }
    float BreiteGL1() const { return FBreiteGL1; }
    void SetBreiteGL1(float Value) { FBreiteGL1 = Value; }
    float BreiteGL2() const { return FBreiteGL2; }
    void SetBreiteGL2(float Value) { FBreiteGL2 = Value; }
    bool CharRotate() const { return FCharRotate; }
    // Switches without touching the angles: FCharRotates and FCharMaxRotate keep their values, so
    // turning this off and on again brings back the same rotations.
    void SetCharRotate(bool Value) { FCharRotate = Value; }
    float CharMaxRotate() const { return FCharMaxRotate; }
    void SetCharMaxRotate(float Value) { FCharMaxRotate = Value; }
    const TSingleDynArray &CharRotates() const { return FCharRotates; }
    // Taken as it comes. The entries are not held to FCharMaxRotate here, so an angle of 30 stays
    // 30 in the list although the default limit is 10.
    void SetCharRotates(const TSingleDynArray &Value) { FCharRotates = Value; }
    bool CharOffset() const { return FCharOffset; }
    // Like SetCharRotate a bare switch; the list of offsets and both limits survive while it is
    // false.
    void SetCharOffset(bool Value) { FCharOffset = Value; }
    float CharMaxOffsetX() const { return FCharMaxOffsetX; }
    void SetCharMaxOffsetX(float Value) { FCharMaxOffsetX = Value; }
    float CharMaxOffsetY() const { return FCharMaxOffsetY; }
    void SetCharMaxOffsetY(float Value) { FCharMaxOffsetY = Value; }
    const TPointFDynArray &CharOffsets() const { return FCharOffsets; }
    // Entries are not compared with FCharMaxOffsetX and FCharMaxOffsetY here; a caller that wants
    // them within the limits has to see to it before the call.
    void SetCharOffsets(const TPointFDynArray &Value) { FCharOffsets = Value; }
    ARGB FarbeHGGluehen() const { return FFarbeHGGluehen; }
    void SetFarbeHGGluehen(ARGB Value) { FFarbeHGGluehen = Value; }
    ARGB FarbeHGOversized() const { return FFarbeHGOversized; }
    void SetFarbeHGOversized(ARGB Value) { FFarbeHGOversized = Value; }
    ARGB FarbeHGPolygon() const { return FFarbeHGPolygon; }
    void SetFarbeHGPolygon(ARGB Value) { FFarbeHGPolygon = Value; }
    float RelSizeHGGluehen() const { return FRelSizeHGGluehen; }
    void SetRelSizeHGGluehen(float Value) { FRelSizeHGGluehen = Value; }
    float RelSizeHGOversized() const { return FRelSizeHGOversized; }
    void SetRelSizeHGOversized(float Value) { FRelSizeHGOversized = Value; }
    float RelSizeHGPolygonX() const { return FRelSizeHGPolygonX; }
    void SetRelSizeHGPolygonX(float Value) { FRelSizeHGPolygonX = Value; }
    float RelSizeHGPolygonY() const { return FRelSizeHGPolygonY; }
    void SetRelSizeHGPolygonY(float Value) { FRelSizeHGPolygonY = Value; }
    float SmoothHGPolygon() const { return FSmoothHGPolygon; }
    void SetSmoothHGPolygon(float Value) { FSmoothHGPolygon = Value; }
    float HGPolyRoundSize() const { return FHGPolyRoundSize; }
    void SetHGPolyRoundSize(float Value) { FHGPolyRoundSize = Value; }
    float HGPolyLevelSize() const { return FHGPolyLevelSize; }
    void SetHGPolyLevelSize(float Value) { FHGPolyLevelSize = Value; }
    float HGPolyHexaSize() const { return FHGPolyHexaSize; }
    void SetHGPolyHexaSize(float Value) { FHGPolyHexaSize = Value; }
    float HGPolyBulgeSize() const { return FHGPolyBulgeSize; }
    void SetHGPolyBulgeSize(float Value) { FHGPolyBulgeSize = Value; }
    const TDoPaintFlaeche &DoPaintFlaeche() const { return FDoPaintFlaeche; }
    // Takes the painter by value and moves it in, so a temporary lambda is not copied. An empty
    // function removes the painter. A lambda that captures its owner by pointer or reference has
    // to be removed before that owner goes, since nothing here can tell that the owner is gone.
    void SetDoPaintFlaeche(TDoPaintFlaeche Value) { FDoPaintFlaeche = std::move(Value); }

private:
    // The one of the three private layouts that is given a text angle and the centres to turn
    // about. That is why the public overload with an explicit angle is limited to normal layout:
    // the other two have no parameter to pass it in.
    std::unique_ptr<TGPTextCharPaths>
    CreateNormalTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                          const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                          float TxtAngle, TGPGraphicsPath &TextPath, const TGPPointF &FldCenter,
                          const TGPPointF &RotCenter, TGPRectF &TextBounds) const;
    // The course comes with TextInfo. Its Bezier lists must hold exactly 3, 4, 5 and 7 points,
    // because path builders index them by these counts; TTextInfo checks this when it reads a
    // record.
    std::unique_ptr<TGPTextCharPaths>
    CreateCurvedTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                          const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                          TGPGraphicsPath &TextPath, TGPRectF &TextBounds) const;
    // Receives the field's angle but none for the text, since the place of each character on the
    // circle already follows from the angles in TextInfo.
    std::unique_ptr<TGPTextCharPaths>
    CreateCircleTextChars(TMyGraphics *Graphics, const QString &Text, const TGPRectF &TxtRect,
                          const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                          TGPGraphicsPath &TextPath, TGPRectF &TextBounds) const;
    // Static, so the answer depends on TextInfo alone and on none of the settings here. All three
    // results come back through the references, and the caller needs them together: the same two
    // angles describe different arcs depending on the direction.
    static void CircleAngles(const TTextInfo &TextInfo, float &Start, float &End, bool &Reversed);
    // Has no TextBounds parameter, in contrast to AddBlockTextPath below. Code that goes on to a
    // composite fill has to get the rectangle for it in another way.
    void AddStringPath(TMyGraphics *Graphics, TGPGraphicsPath &TextPath, const QString &Text,
                       const TGPRectF &LayoutRect, const TGPFontInfo &FontInfo,
                       const TTextInfo &TextInfo) const;
    void AddBlockTextPath(TGPGraphicsPath &TextPath, const QString &Text, const TGPRectF &LayoutRect,
                          const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, TGPRectF &TextBounds) const;
    // Turns the graphics into the text's own frame: by the field's angle about the origin, then
    // by the text's angle about its centre.
    static void TurnToText(TMyGraphics *Graphics, float FldAngle, float TxtAngle,
                           const TGPPointF &TxtRotCenter);
    // Outer: the clip the text is drawn in, which the background keeps while it leaves the
    // field's and the text's rectangles.
    void PaintBackground(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                         const TGPRectF &FldRect, const TGPRectF &TxtRect, const TGPFontInfo &FontInfo,
                         float FldAngle, float TxtAngle, const TGPPointF &TxtRotCenter,
                         const TGPRegion &Outer) const;
    // Has the parameters of the public PaintTextChars with Ground, with Outer in its place. This
    // is where the two public overloads differ: one starts the mask and the backgrounds from the
    // clip in effect, the other from the region it was given.
    void PaintCharsWithin(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                          const TGPRectF &TextBounds, const TGPRectF &FldRect, const TGPRectF &TxtRect,
                          const TGPFontInfo &FontInfo, const TTextInfo &TextInfo, float FldAngle,
                          float TxtRotate, const TGPPointF &TxtRotCenter, ARGB TextColor,
                          const TGPRegion &Outer) const;
    // Needs no angle, because the outline in TextPath was turned when it was laid out. It is drawn
    // before the fill, so the glyphs cover the part of the effect that lies beneath them.
    void PaintEffect(TMyGraphics *Graphics, TGPGraphicsPath &TextPath) const;
    // Gets the angles of field and text separately, so that FTextRotFuellung can decide which of
    // them the fill follows. CharPaths is a pointer because it may be null here.
    void PaintFill(TMyGraphics *Graphics, TGPTextCharPaths *CharPaths, TGPGraphicsPath &TextPath,
                   const TGPRectF &TextBounds, float FldAngle, float TxtAngle, ARGB Color) const;
    // Works with the one angle already chosen out of the two PaintFill receives, and with the
    // bounds given instead of asking the path for them.
    void FillTextArea(TMyGraphics *Graphics, TGPGraphicsPath &TextPath, const TGPRectF &Bounds,
                      float Angle) const;
    // Takes the character list by reference, so it has to exist. The pointer in PaintFill must be
    // tested before this call, as dereferencing null is undefined.
    void FillCharsSeparately(TMyGraphics *Graphics, const TGPTextCharPaths &CharPaths, float Angle) const;
    // Last in the drawing order, so the strokes lie on top of the fill. Drawn earlier, the inner
    // half of each stroke would disappear beneath it.
    void PaintTextOutline(TMyGraphics *Graphics, TGPGraphicsPath &TextPath) const;
    // Each marker-delimited section of the path in the next colour of the list.
    void PaintSections(TMyGraphics *Graphics, const TGPGraphicsPath &TextPath, const TGPColors &Colors,
                       bool Oscillating, bool Stroke) const;

    // The initial values of this group give plain text: no effect, filled in the font's colour,
    // normal outline and no background. Values for the other choices are preset all the same, so
    // switching one on has something to draw with at once.
    TTextEffekt FTextEffekt = teOhne;
    TTextFuellung FTextFuellung = tfSchriftFarbe;
    TTextOutline FTextOutline = toNormal;
    TTextHintergrund FTextHG = thOhne;
    TGPBkgrShapeForm FTextHGForm = sfRoundLabel;
    bool FTextHGKomplett = false;
    TTextRotFuellung FTextRotFuellung = trfText;
    TGPShadowDirection FEffektRichtung = sdBottomRight;
    // Colours are ARGB with the alpha in the top byte. 0x80 is 128 of 255, so this black covers
    // about half of what is beneath it, while the 0xFF of FFarbeExtrude covers it fully.
    ARGB FFarbeSchatten = 0x80000000;
    ARGB FFarbeHell = 0x80FFFFFF;
    ARGB FFarbeDunkel = 0x80000000;
    ARGB FFarbeExtrude = 0xFF000000;
    ARGB FFarbeGluehen = 0xFFC0C0C0;
    float FBreiteSchatten = 2.0f;
    float FBreiteRelief = 2.0f;
    float FBreiteExtrude = 4.0f;
    float FBreiteGluehen = 10.0f;
    bool FWeicherEffekt = false;
    // A pointer, since TFillInfo is known here by name alone; the constructor has to create the
    // object because the accessor promises one. Comparing two TSchriftInfo therefore cannot
    // compare the pointers, which always differ, and goes by the content of the fills.
    std::unique_ptr<TFillInfo> FFuellung;
    // Six opaque colours: blue, orange, green, yellow, red and magenta. The length is free, so
    // code that walks through the list has to ask for its size.
    TGPColors FMehrfarben{0xFF0000FF, 0xFFFFA500, 0xFF008000, 0xFFFFFF00, 0xFFFF0000, 0xFFFF00FF};
    bool FMFFuellOsz = false;
    TRandomColorRange FMFFFarbenBereich = rcrDark;
    bool FMFFGrauErlaubt = false;
    ARGB FFarbeUL1 = 0xFFFFFF00;
    ARGB FFarbeUL2 = 0xFFFF0000;
    ARGB FFarbeGL1 = 0xFF00FA9A;
    ARGB FFarbeGL2 = 0xFFFFFF00;
    // Kept apart from the fill's list, and of another length: four colours here against six there.
    // An index valid in one list need not be valid in the other.
    TGPColors FMehrfarbenUL{0xFFDA70D6, 0xFF8B4513, 0xFF48D1CC, 0xFFC71585};
    bool FMFUmrissOsz = false;
    TRandomColorRange FMULFarbenBereich = rcrBright;
    bool FMULGrauErlaubt = false;
    bool FULRounded = false;
    float FBreiteUL1 = 1.0f;
    float FBreiteUL2 = 2.0f;
    float FBreiteGL1 = 1.0f;
    float FBreiteGL2 = 3.0f;
    bool FCharRotate = false;
    float FCharMaxRotate = 10.0f;
    // Both angles lie within the default limit of 10 degrees. They have no effect on a new object
    // as long as FCharRotate is false.
    TSingleDynArray FCharRotates{-5.0f, 5.0f};
    bool FCharOffset = false;
    float FCharMaxOffsetX = 9.9f;
    float FCharMaxOffsetY = 9.9f;
    // Both entries leave X at 0 and shift along Y, by 2 one way and by 2 the other, well within
    // the limit of 9.9.
    TPointFDynArray FCharOffsets{{0, 2.0f}, {0, -2.0f}};
    ARGB FFarbeHGGluehen = 0xFFC0C0C0;
    ARGB FFarbeHGOversized = 0xFFFF0000;
    ARGB FFarbeHGPolygon = 0xFFC0C0C0;
    float FRelSizeHGGluehen = 0.5f;
    float FRelSizeHGOversized = 0.25f;
    float FRelSizeHGPolygonX = 0.5f;
    float FRelSizeHGPolygonY = 0.5f;
    float FSmoothHGPolygon = 0.7f;
    float FHGPolyRoundSize = 0.25f;
    float FHGPolyLevelSize = 0.25f;
    float FHGPolyHexaSize = 0.5f;
    float FHGPolyBulgeSize = 0.2f;
    // Belongs to the owner, not to the look. Two objects with equal settings and different
    // painters therefore compare as equal, and Assign from another field does not redirect the
    // painting to that field.
    TDoPaintFlaeche FDoPaintFlaeche;
};
