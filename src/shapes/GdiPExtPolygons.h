#pragma once

// The shape object: a catalogue number, the alter values that re-shape the parametric
// shapes, one or more outlines and a text rectangle, all in box coordinates (0, 0) to
// (1, 1), mapped into a real rectangle only when a path is asked for.

#include "GdiPExtShapeForm.h"
#include "MyGDIPAPI.h"
#include "ObjPool.h"
#include "ShapePath.h"

#include <cstdint>
#include <functional>
#include <memory>

class TGPBitmap;
class TGPExtPolygon;
class TGPGraphics;
class TGPGraphicsPath;
class TReader;
class TWriter;

enum TGPExtAlterValues : uint8_t {
    eavNone,
    eavSymetric,
    eavLeftRight,
    eavTopBottom,
    eavTL_BR,
    eavTR_BL,
    eavSides,
    eavCorners,
};
enum TGPExtSelMode : uint8_t { esmSelNone, esmSelAll, esmSelOne, esmSelEdit };
// The last value is spelt "efn" in stored editor state and callers; kept as it is.
enum TGPExtFrameHit : uint8_t { efhNone, efhLeft, efhTop, efhRight, efnBottom };

class TGPExtPolygons;
using TClipFormChanged = std::function<void(TGPExtPolygons *Sender, TGPExtShapeForm ClipForm)>;
// Builds the outlines of one multi-outline catalogue number into an empty shape object:
// appends them with AddOutline (the last stays current) and sets TextAllowed.
using TGPExtShapeBuilder = void (*)(TGPExtPolygons &Shape);

class TGPExtPolygons
{
public:
    TGPExtPolygons();
    // Builds the shape of ClipForm; the text rectangle is the first outline's inner one.
    explicit TGPExtPolygons(TGPExtShapeForm ClipForm);
    // Reads a record of stream sub-version Version; the text rectangle becomes the first
    // outline's inner one, whatever was stored.
    TGPExtPolygons(TReader &Reader, int32_t Version);
    TGPExtPolygons(const TGPExtPolygons &) = delete;
    TGPExtPolygons &operator=(const TGPExtPolygons &) = delete;
    ~TGPExtPolygons();

    static std::unique_ptr<TGPExtPolygons> CreateClone(const TGPExtPolygons &Source);

    // Raises EReadError for a damaged record and then leaves the shape unchanged.
    void Read(TReader &Reader, int32_t Version);
    void Write(TWriter &Writer) const;
    // The outlines are deep-copied; StandardTR stays this object's own.
    void Copy(const TGPExtPolygons &Source);

    // Adds the outlines of a catalogue number; on a shape that already has outlines the
    // shape becomes the user's own (esfUserForm).
    void Add(TGPExtShapeForm ClipForm);
    void Clear();

    TGPExtShapeForm ClipForm() const { return FClipForm; }
    void SetClipForm(TGPExtShapeForm Value);

    float AltValue() const { return FAltValue; }
    float AltValue1() const { return FAltValue1; }
    float AltValue2() const { return FAltValue2; }
    float AltValue3() const { return FAltValue3; }
    float AltValue4() const { return FAltValue4; }
    void SetAltValue(float Value);
    void SetAltValue1(float Value);
    void SetAltValue2(float Value);
    void SetAltValue3(float Value);
    void SetAltValue4(float Value);
    bool Symetrisch() const { return FSymetrisch; }
    void SetSymetrisch(bool Value);
    // Which alter-value editor the shape number needs; never eavSymetric.
    TGPExtAlterValues GetAlterValues() const;

    int32_t PolygonCount() const { return FPolygons.Count(); }
    // Raises the list index error for an index outside the outline list.
    TGPExtPolygon *Polygon(int32_t Index) const;
    TGPExtPolygon *Current() const { return FCurrent; }
    // For the multi-outline builders: appends an outline and makes it the current one.
    TGPExtPolygon *AddOutline(std::unique_ptr<TGPExtPolygon> Outline);

    bool TextAllowed() const { return FTextAllowed; }
    void SetTextAllowed(bool Value) { FTextAllowed = Value; }
    const TGPRectF &TextRect() const { return FTextRect; }
    void SetTextRect(const TGPRectF &Value) { FTextRect = Value; }
    bool StandardTR() const { return FStandardTR; }
    void SetStandardTR(bool Value) { FStandardTR = Value; }
    bool ClipBkGrd() const { return FClipBkGrd; }
    void SetClipBkGrd(bool Value) { FClipBkGrd = Value; }
    bool NewObject() const { return FNewObject; }
    void SetNewObject(bool Value) { FNewObject = Value; }
    float Scale() const { return FScale; }
    TGPExtSelMode SelMode() const { return FSelMode; }
    const TClipFormChanged &OnClipFormChanged() const { return FOnClipFormChanged; }
    void SetOnClipFormChanged(TClipFormChanged Value) { FOnClipFormChanged = std::move(Value); }

    // Every outline in list order, mapped into TargetRect, after Path is reset.
    void GetPath(TShapePath &Path, const TGPRectF &TargetRect) const;
    void GetPath(TGPGraphicsPath *Path, const TGPRectF &TargetRect) const;
    // The shape's path (as GetPath gives it for OutRect) grown or shrunk by Space.
    void GetOuterPath(TGPGraphicsPath *Path, TGPGraphicsPath *OuterPath, const TGPRectF &OutRect,
                      float Space) const;
    void GetInnerPath(TGPGraphicsPath *Path, TGPGraphicsPath *InnerPath, const TGPRectF &OutRect,
                      float Space) const;
    bool CanDeform() const;
    // Warps SourcePath, laid out in OutRect, into the shape; false when the shape does not
    // warp text (OutPath then untouched for the multi-outline shapes, a copy otherwise).
    bool DeformPath(const TGPRectF &OutRect, TGPGraphicsPath *SourcePath, TGPGraphicsPath *OutPath) const;
    // A white 24-bit bitmap with the whole shape filled into its full area by the calling
    // thread's shared solid brush, in whatever colour the caller gave it.
    std::unique_ptr<TGPBitmap> CreateBitmap(int32_t BmpWidth, int32_t BmpHeight) const;

    // The first outline's inner rectangle; the whole box for a shape without outlines.
    TGPRectF GetInnerRect() const;
    TGPRectF GetTextRect(const TGPRectF &InnerRect) const;
    void TextRectStandard();
    void TextRectOuter();
    void TextRectCenter();
    void TextRectCenterH();
    void TextRectCenterV();
    void TextRectToLeft();
    void TextRectToTop();
    void TextRectToRight();
    void TextRectToBottom();

    // Dragging the text rectangle's edges; coordinates in the caller's drawing units.
    void DrawEditTextRect(TGPGraphics *Graphics, const TGPRectF &InnerRect);
    bool EditTextRectMouseDown(float MouseX, float MouseY);
    // The cursor to show: -14 horizontal split, -15 vertical split, 0 default.
    int32_t EditTextRectMouseMove(float MouseX, float MouseY) const;
    void EditTextRectLineMove(float MouseX, float MouseY, const TGPRectF &InnerRect);
    TGPExtFrameHit FrameHit() const { return FFrameHit; }
    const TGPRectF &FrameRect() const { return FFrameRect; }

    // Registers the builder of a multi-outline number at start-up; numbers without one are
    // built as the rectangle.
    static void SetShapeBuilder(TGPExtShapeForm ClipForm, TGPExtShapeBuilder Builder);

private:
    void AddSingleOutline(TGPExtShapeForm ClipForm);
    void SelectCurrent();
    void ForEachOutlinePerPath(TGPGraphicsPath *Target, const TGPRectF &OutRect, float Space, bool Outer) const;

    TGPExtShapeForm FClipForm = esfUserForm;
    float FAltValue = 20.0f;
    float FAltValue1 = 20.0f;
    float FAltValue2 = 20.0f;
    float FAltValue3 = 20.0f;
    float FAltValue4 = 20.0f;
    bool FSymetrisch = true;
    TObjPool<TGPExtPolygon> FPolygons;
    bool FTextAllowed = false;
    TGPRectF FTextRect{0, 0, 0, 0};
    bool FStandardTR = true;
    TGPExtSelMode FSelMode = esmSelNone;
    // Always one of FPolygons' outlines, or none.
    TGPExtPolygon *FCurrent = nullptr;
    int32_t FPartIdx = -1;
    bool FClipBkGrd = false;
    float FScale = 1.0f;
    uint8_t FHitAnchor = 0;
    bool FNewObject = false;
    TGPRectF FFrameRect{0, 0, 0, 0};
    TGPExtFrameHit FFrameHit = efhNone;
    TClipFormChanged FOnClipFormChanged;
};
