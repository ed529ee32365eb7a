/*
 * Holds a field's text with its font, effects and layout, and turns them into glyph outlines that
 * stay cached in FTextPath. The builders do nothing while that path exists, so a change to
 * anything the outlines depend on shows only after FreeTextChars or ResetTextChars. Paint draws
 * the area first and then calls PaintText, which derived kinds fill in. In text-path editing a
 * mouse move finds the control point under the pointer and keeps its number in FAktCtrlPoint; the
 * click and the drag that follow act on that number.
 */
#include "FeldTextBasis.h"

#include "EditServices.h"
#include "EditState.h"
#include "FeldPaintGuard.h"
#include "Filer.h"
#include "FontInfo.h"
#include "GPTextStuff.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "LoadVersions.h"
#include "SchriftInfo.h"
#include "TextInfo.h"
#include "GdiPStuffGeometry.h"

namespace {

// Counts tab, carriage return and line feed as blank, but not the no-break space (0xA0).
bool Blank(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString TrimText(const QString &Text)
{
    // For an all-blank text the first loop runs b up to e, the second then stops at once, and the
    // result is empty.
    qsizetype b = 0, e = Text.size();
    while (b < e && Blank(Text[b]))
        ++b;
    while (e > b && Blank(Text[e - 1]))
        --e;
    return Text.mid(b, e - b);
}

QString OneCharPerLine(const QString &Text)
{
    QString Result;
    // Each character grows to three: "AB" becomes "A\r\nB\r\n", with a break after the last one
    // too.
    Result.reserve(Text.size() * 3);
    for (QChar c : Text) {
        Result += c;
        Result += QStringLiteral("\r\n");
    }
    return Result;
}

TFeldTextBasis::TFeldTextBasis(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, false), FFontInfo(std::make_unique<TFontInfo>()),
      FSchriftInfo(std::make_unique<TSchriftInfo>()), FTextInfo(std::make_unique<TTextInfo>())
{
    // The own font starts as a copy of the area's font although the parent font is in use, so
    // switching FUseParentFont off at first keeps the same look.
    if (Bereich && Bereich->CurrentFontInfo())
        FFontInfo->Assign(Bereich->CurrentFontInfo());
    FAbstand = 10.0f;
    FUseParentFont = true;
    FDrawText = true;
}

TFeldTextBasis::TFeldTextBasis(const TFeldTextBasis *Source)
    : TFeldFlaeche(Source), FFontInfo(std::make_unique<TFontInfo>()),
      FSchriftInfo(std::make_unique<TSchriftInfo>()), FTextInfo(std::make_unique<TTextInfo>())
{
    AssignText(Source);
}

TFeldTextBasis::~TFeldTextBasis() = default;

std::unique_ptr<TFeldTextBasis> TFeldTextBasis::CreateClone(const TFeldTextBasis *Source)
{
    // The constructor is protected, so std::make_unique cannot reach it.
    return std::unique_ptr<TFeldTextBasis>(new TFeldTextBasis(Source));
}

std::unique_ptr<TFeldTextBasis> TFeldTextBasis::CreateCopy(const TFeldTextBasis *Source, float OffsetX,
                                                           float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldTextBasis::AssignText(const TFeldTextBasis *Source)
{
    if (!Source || Source == this)
        return;
    FFontInfo->Assign(Source->FFontInfo.get());
    FUseParentFont = Source->FUseParentFont;
    FSchriftInfo->Assign(Source->FSchriftInfo.get());
    // Set directly, not through SetText: the multi-line switch comes with FTextInfo below, and the
    // inspector node is not updated.
    FText = Source->FText;
    FAbstand = Source->FAbstand;
    FDrawText = Source->FDrawText;
    FTextInfo->Assign(Source->FTextInfo.get());
    FreeTextChars();
}

// Leaves the cached glyphs alone; ReadText, for one, calls ResetTextChars afterwards. A carriage
// return switches multi-line on, but a text without one does not switch it off again.
void TFeldTextBasis::SetText(const QString &Value)
{
    if (Value == FText)
        return;
    FText = Value;
    if (FText.contains(QChar(u'\r')))
        FTextInfo->SetMultiLines(true);
    UpdateInspektorNode();
}

void TFeldTextBasis::SetHorzAlignment(StringAlignment Alignment)
{
    FTextInfo->SetHorzAlignment(Alignment);
    FreeTextChars();
}

TFontInfo *TFeldTextBasis::ParentFontInfo() const
{
    TFontInfo *Parent = FBereich ? FBereich->CurrentFontInfo() : nullptr;
    return Parent ? Parent : FFontInfo.get();
}

// Gives the font in effect. Without an area, or with an area that has no current font,
// ParentFontInfo falls back to the own font, so callers can dereference the result.
TFontInfo *TFeldTextBasis::TextFont() const
{
    return FUseParentFont ? ParentFontInfo() : FFontInfo.get();
}

void TFeldTextBasis::SetTextFont(const TGPFontInfo *Value)
{
    FFontInfo->Assign(Value);
}

QString TFeldTextBasis::LayoutText(const QString &Text) const
{
    if (FTextInfo->Senkrecht() && !FTextInfo->MultiLines())
        return OneCharPerLine(Text);
    return Text;
}

// Lays the text out in FTextRect, which must be set beforehand. Only the branch without a form
// receives FTxtRotCenter; with a form path it keeps its earlier value.
void TFeldTextBasis::BuildTextChars(TMyGraphics &Graphics, const TGPGraphicsPath *FormPath)
{
    const QString Txt = GetText(0, false);
    if (FTextPath || TrimText(Txt).isEmpty())
        return;
    auto Path = std::make_unique<TGPGraphicsPath>();
    if (FormPath && FTextInfo->TextRichtung() == trFormFuellung)
        FCharPaths = FSchriftInfo->CreateTextChars(&Graphics, Txt, FTextRect, FormPath, *TextFont(),
                                                   *FTextInfo, FldAngle(), *Path, FTextBounds);
    else
        FCharPaths =
            FSchriftInfo->CreateTextChars(&Graphics, Txt, FTextRect, *TextFont(), *FTextInfo, FldAngle(),
                                          *Path, GpRectFCenter(FRelRect), FTxtRotCenter, FTextBounds);
    // Stored only once creation has succeeded; if that raises, FTextPath stays null and the next
    // call tries again.
    FTextPath = std::move(Path);
}

// Differs from BuildTextChars in passing the text through LayoutText and in taking an extra text
// rotation. Path is not used.
void TFeldTextBasis::BuildTextCharsRotated(TMyGraphics &Graphics, const TGPGraphicsPath *Path,
                                           float TxtRotate)
{
    (void)Path;
    const QString Txt = LayoutText(GetText(0, false));
    if (FTextPath || TrimText(Txt).isEmpty())
        return;
    auto NewPath = std::make_unique<TGPGraphicsPath>();
    FCharPaths =
        FSchriftInfo->CreateTextChars(&Graphics, Txt, FTextRect, *TextFont(), *FTextInfo, FldAngle(),
                                      TxtRotate, *NewPath, GpRectFCenter(FRelRect), FTxtRotCenter, FTextBounds);
    FTextPath = std::move(NewPath);
}

void TFeldTextBasis::FreeTextChars()
{
    FTextPath.reset();
    FCharPaths.reset();
}

TGPRectF TFeldTextBasis::EditBox() const
{
    return TGPRectF{-FWinRect.Width / 2.0f, -FWinRect.Height / 2.0f, FWinRect.Width, FWinRect.Height};
}

// Takes FAbstand off each side of the inner rectangle: with a distance of 10, an inner size of 200
// by 100 leaves 180 by 80. Drawing, hit testing and point moves must share this rectangle, or the
// handles would not lie where the mouse finds them.
TGPRectF TFeldTextBasis::EditTextRect()
{
    TGPRectF R = EditBox();
    ShrinkToInner(R);
    return TGPRectF{R.X + FAbstand, R.Y + FAbstand, R.Width - 2.0f * FAbstand, R.Height - 2.0f * FAbstand};
}

void TFeldTextBasis::DrawEditTextPath(TMyGraphics &Graphics, float Scale, bool ShowText)
{
    TFeldPaintGuard Frame(*this, Graphics);
    const TGPRectF R = EditTextRect();
    const float angle = FldAngle();
    const QString Txt = GetText(0, false);
    if (ShowText && !TrimText(Txt).isEmpty()) {
        TGraphicsStateGuard Guard(Graphics);
        if (angle != 0) {
            // The clip must be turned with the field, but the glyphs are created with the angle
            // already in them. The transform is therefore turned just for setting the clip and
            // turned back before the path is drawn.
            Graphics.RotateTransform(-angle, MatrixOrderPrepend);
            Graphics.IntersectClip(R);
            Graphics.RotateTransform(angle, MatrixOrderPrepend);
        } else {
            Graphics.IntersectClip(R);
        }
        // A local path, so the preview at the current size leaves the cached FTextPath untouched.
        TGPGraphicsPath Path;
        TGPRectF Bounds;
        FSchriftInfo->CreateTextChars(&Graphics, Txt, R, *TextFont(), *FTextInfo, angle, Path,
                                      GpRectFCenter(FRelRect), GpRectFCenter(R), Bounds);
        TGPPen *Pen = GPPen();
        Pen->SetColor(0xFF0000FF);
        Pen->SetWidth(1);
        Graphics.DrawPath(Pen, &Path);
    }
    // The inner guard has ended, so the text clip is gone and handles reaching over the
    // rectangle's edge are not cut off by it. This rotation is undone by Frame.
    if (angle != 0)
        Graphics.RotateTransform(-angle, MatrixOrderPrepend);
    Graphics.DrawRectangle(TextPathPen(), R);
    FTextInfo->DrawPath(&Graphics, R, TextPathHandleSize(Scale));
}

TCursor TFeldTextBasis::EditTextPathMouseMove(TGPPointF MousePos, bool AddPoint, bool DelPoint)
{
    constexpr TCursor CR_ADDCTRLPTR = 202;
    constexpr TCursor CR_DELCTRLPTR = 203;
    constexpr TCursor CR_MOVECTRLPTR = 204;
    constexpr TCursor CR_VERTCTRLPTR = 205;
    // The point is turned back into the field's unturned frame, where the rectangle and the
    // control points lie.
    const TGPPointF P = UnrotatePoint(MousePos);
    const TGPRectF R = EditTextRect();
    FAktCtrlPoint = FTextInfo->FindCtrlPoint(P, R, TextPathHandleSize());
    const bool curve = FTextInfo->TextPfadTyp() == tptKurve;
    // -2 means no control point was hit. The whole && chain is the condition, so the add cursor
    // needs a free curve, the add key and a hit on the curve; otherwise the answer is 0.
    if (FAktCtrlPoint == -2)
        return curve && AddPoint && FTextInfo->CurveIsHit(P, R) ? CR_ADDCTRLPTR : 0;
    if (FAktCtrlPoint == 0 || FAktCtrlPoint == -1)
        return CR_VERTCTRLPTR;
    // With four curve points the delete cursor is offered; with three the move cursor stays.
    if (curve && DelPoint && FTextInfo->CurvePts().size() > 3)
        return CR_DELCTRLPTR;
    return CR_MOVECTRLPTR;
}

// Relies on FAktCtrlPoint from the last mouse move. Answers true only if a point was added or
// deleted. Adding needs -2 and deleting needs 1 or more, so holding both keys is never ambiguous,
// and handles 0 and -1 are not deleted.
bool TFeldTextBasis::EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint)
{
    const TGPPointF P = UnrotatePoint(MousePos);
    // Only a free curve takes points; the Bezier kinds' points are moved, also with a key held.
    if (FTextInfo->TextPfadTyp() != tptKurve)
        return false;
    bool Done = false;
    if (AddPoint && FAktCtrlPoint == -2) {
        FTextInfo->PointAdd(P, EditTextRect());
        Done = true;
    } else if (DelPoint && FAktCtrlPoint >= 1) {
        FTextInfo->PointDel(FAktCtrlPoint);
        Done = true;
    }
    if (Done) {
        ResetTextChars();
        if (FPreview)
            FPreview->Invalidate();
    }
    return Done;
}

void TFeldTextBasis::EditTextPathPointMove(const TGPPointF &MousePos)
{
    // Only -2 and below mean nothing to drag; handles -1 and 0 can be moved like the numbered
    // points.
    if (FAktCtrlPoint < -1)
        return;
    FTextInfo->PointMove(UnrotatePoint(MousePos), EditTextRect(), FAktCtrlPoint);
    ResetTextChars();
    if (FPreview)
        FPreview->Invalidate();
}

// The base part comes first, and ReadText must follow the order of the rest. FDrawText and
// FTextAbstand are not stored here.
void TFeldTextBasis::_Write(TWriter &Writer) const
{
    TFeldFlaeche::_Write(Writer);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    FSchriftInfo->Write(Writer);
    Writer.WriteString(FText);
    Writer.WriteFloat(FAbstand);
    FTextInfo->Write(Writer);
}

void TFeldTextBasis::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    ReadText(Reader);
}

void TFeldTextBasis::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

void TFeldTextBasis::ReadText(TReader &Reader)
{
    FFontInfo->Read(Reader, LoadSubVersion);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    SetText(Reader.ReadString());
    FAbstand = Reader.ReadSingle(MaxStoredExtent);
    FTextInfo->Read(Reader);
    // A stored line height of 0 is replaced by one taken from the own font, which is why the font
    // must have been read before.
    if (FTextInfo->Zeilenhoehe() == 0.0f)
        FTextInfo->SetZeilenhoehe(FFontInfo->GetOldLineHeight());
    ResetTextChars();
}

void TFeldTextBasis::CopyValues(const TFeldBasis *Source)
{
    TFeldFlaeche::CopyValues(Source);
    // A source without a text part hands over only its area values; this field's text stays.
    if (const auto *TextBasis = dynamic_cast<const TFeldTextBasis *>(Source))
        AssignText(TextBasis);
}

bool TFeldTextBasis::CanEditTextPath() const
{
    return FTextInfo->CanEditTextPath();
}

QString TFeldTextBasis::GetText(int32_t, bool) const
{
    return FText;
}

void TFeldTextBasis::GetUsedFonts(GdiDC *Canvas)
{
    MainWindowHooks().AddOutlineFaceName(Canvas, *TextFont());
}

// Also drops the finished bitmap, which still shows the old glyphs; FreeTextChars alone keeps it.
void TFeldTextBasis::ResetTextChars()
{
    FreeTextChars();
    FreeShowBitmap();
}

void TFeldTextBasis::TakeRenderCaches(const TFeldBasis &Source)
{
    TFeldFlaeche::TakeRenderCaches(Source);
    const auto *text = dynamic_cast<const TFeldTextBasis *>(&Source);
    if (!text || text == this || !text->FTextPath)
        return;
    // A deep copy, so each field owns its outlines. The rectangles and the rotation centre must
    // come along, because the builders return early once a path exists and would not compute them
    // again.
    FTextPath = std::make_unique<TGPGraphicsPath>(text->FTextPath.get());
    FCharPaths = text->FCharPaths ? text->FCharPaths->Clone() : nullptr;
    FTextRect = text->FTextRect;
    FTextBounds = text->FTextBounds;
    FTxtRotCenter = text->FTxtRotCenter;
}

void TFeldTextBasis::UpdateUsedResources()
{
    TFeldFlaeche::UpdateUsedResources();
    FSchriftInfo->UpdateUsedResources();
}

void TFeldTextBasis::Paint(TMyGraphics &Graphics)
{
    // With FDrawText off nothing is painted at all, neither area nor outline.
    if (!FDrawText)
        return;
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (DrawsFlaeche())
        PaintFlaeche(Graphics, FRelRect, FAngle);
    if (ShowsOutline()) {
        PaintFeldName(Graphics, FRelRect, GetTypName());
    } else {
        TGPRectF I = FRelRect;
        ShrinkToInner(I);
        PaintText(Graphics, FRelRect, I);
    }
}

void TFeldTextBasis::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    TGPRectF I = FRelRect;
    ShrinkToInner(I);
    PaintText(Graphics, FRelRect, I);
}

// Draws nothing here; a kind that shows its text overrides it.
void TFeldTextBasis::PaintText(TMyGraphics &, const TGPRectF &, const TGPRectF &) {}

void TFeldTextBasis::DrawFocusRect(bool Scaling)
{
    if (!IsSelectedWithGroup())
        return;
    TFeldBasis::DrawFocusRect(Scaling);
    if (!FDrawText || !FTextPath || FTextPath->GetPointCount() == 0)
        return;
    // Works on a copy, since the cached path must stay centre-relative. It is moved to the centre
    // of FWinRect first, because the turn is made around that point. The turn is only the change
    // since FOldAngle: from 30 to 50 degrees the path turns by -20.
    TGPGraphicsPath Path(FTextPath.get());
    const TGPPointF c = GpRectFCenter(FWinRect);
    Path.Translate(c.X, c.Y);
    Path.RotateAt(-(FAngle - FOldAngle), c);
    DrawXorPath(&Path);
}
