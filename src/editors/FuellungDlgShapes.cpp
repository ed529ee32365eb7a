// The "Shapes" page of the fill dialog: any catalogue shape on a grid.

#include "FuellungDlg.h"

#include "ExpandBox.h"
#include "FuellungDlgPageTools.h"
#include "GdiPStuff.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternFills.h"
#include "PatternShapes.h"
#include "ShapePreviews.h"
#include "SpeedButtons.h"
#include "ZovGrids.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPainter>

#include <algorithm>

// Lets the user pick a shape from a grid of previews and set its size, angle, colours and
// distribution. Callbacks write every edit into the current shapes pattern and ask for a new
// preview, while ShowShapes carries the stored values back to the controls. Lengths are
// millimetres on the page and tenths in the pattern. Edits of numbers and shape are dropped while
// FUpdating is set. The button "=" ties width and height together, and three handlers cooperate to
// keep both the fields and the pattern equal while it is down.
TPatternShapes *TDlgFuellung::PatternShapes() const
{
    return dynamic_cast<TPatternShapes *>(WorkingPattern(ptShapes));
}

void TDlgFuellung::BuildShapesPage()
{
    QWidget *page = FPatternPages[ptShapes];

    BGShapeForm = new TBitmapGrid(page);
    BGShapeForm->setGeometry(6, 6, 244, 212);
    BGShapeForm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BGShapeForm->SetColCountToWidth();
    // Without previews the grid stays empty, but the rest of the page is still built. The values
    // filled in are the numbers of the shapes, which come back as Data when a cell is drawn or
    // selected.
    if (const TGPPolygonBitmaps *previews = ShapePreviews())
        previews->FillClipForms([this](const TIntegerDynArray &Values) {
            BGShapeForm->Fill(std::vector<int>(Values.begin(), Values.end()));
        });

    PageLabelAt(QStringLiteral("Breite:"), page, 6, 226, 46);
    FIShapeWidth = PageFloatAt(page, 52, 226, 62, 2, 200);
    BtnShapeSquare = new TImgSpeedBtn(page);
    BtnShapeSquare->SetCaption(QStringLiteral("="));
    // A group index together with AllowAllUp makes this a switch that a second click releases, so
    // Down() can be read as a lasting on/off state.
    BtnShapeSquare->SetGroupIndex(1);
    BtnShapeSquare->SetAllowAllUp(true);
    BtnShapeSquare->setGeometry(118, 226, 22, 24);
    PageLabelAt(QStringLiteral("Höhe:"), page, 144, 226, 40);
    FIShapeHeight = PageFloatAt(page, 184, 226, 62, 2, 200);
    PageLabelAt(QStringLiteral("Drehung:"), page, 256, 226, 60);
    FIShapeAngle = PageFloatAt(page, 318, 226, 66, -180, 180);
    PageLabelAt(QStringLiteral("°"), page, 388, 226, 20);

    GBShapeColors = new TZovGroupBox(QStringLiteral("Farben:"), page);
    GBShapeColors->setGeometry(256, 2, 248, 86);
    PageLabelAt(QStringLiteral("Füllung:"), GBShapeColors, 8, 20, 84);
    EBShapeFill = new TExpandBox(GBShapeColors);
    EBShapeFill->setGeometry(94, 20, 144, 24);
    PageLabelAt(QStringLiteral("Umrahmung:"), GBShapeColors, 8, 52, 84);
    LSBShapeLine = new TLineStyleBox(GBShapeColors);
    LSBShapeLine->setGeometry(94, 52, 144, 25);

    GBShapeRepeat = new TZovGroupBox(QStringLiteral("Verteilung:"), page);
    // The size must be set before BuildRepeatGroup runs, because that derives its column width
    // from the group.
    GBShapeRepeat->setGeometry(256, 92, 248, 128);
    const TRepeatInputs repeat = BuildRepeatGroup(GBShapeRepeat, QStringLiteral("Abst.:"), ptShapes);
    FIShapeDeltaX = repeat.DeltaX;
    FIShapeDeltaY = repeat.DeltaY;
    FIShapeOffsetX = repeat.OffsetX;
    FIShapeOffsetY = repeat.OffsetY;
    CBShapeStagger = repeat.Stagger;

    BGShapeForm->OnDrawCell = [](TBitmapGrid *, int, int, int Data, QPainter &Canvas, const QRect &Rect,
                                 TGridDrawState) {
        const TGPPolygonBitmaps *previews = ShapePreviews();
        // A negative Data stands for a cell without a shape: it is not painted here and cannot be
        // chosen in OnSelectCell.
        if (!previews || Data < 0)
            return;
        TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
        previews->DrawClipForm(
            &graphics, TGPRectF{float(Rect.x()), float(Rect.y()), float(Rect.width()), float(Rect.height())},
            Data);
    };
    BGShapeForm->OnSelectCell = [this](TBitmapGrid *, int, int, int Data) {
        // The guard on FUpdating keeps a selection made by the program, as through SetValue in
        // ShowShapes, from being stored as if the user had clicked.
        if (TPatternShapes *shapes = PatternShapes(); shapes && !FUpdating && Data >= 0) {
            // The cell's number is the enum value itself, so no table lies between grid and
            // pattern; ShowShapes hands ShapeForm() to the grid the same way.
            shapes->SetShapeForm(static_cast<TGPExtShapeForm>(Data));
            InvalidatePreview();
        }
    };
    BtnShapeSquare->OnClick = [this] { BtnShapeSquareClick(); };
    FIShapeWidth->OnChangeValue = [this] { FIShapeWidthChangeValue(); };
    FIShapeHeight->OnChangeValue = [this] { FIShapeHeightChangeValue(); };
    FIShapeAngle->OnChangeValue = [this] {
        if (TPatternShapes *shapes = PatternShapes(); shapes && !FUpdating) {
            shapes->SetAngle(static_cast<float>(FIShapeAngle->Value()));
            InvalidatePreview();
        }
    };
    BindLineStyleBox(LSBShapeLine, [this] { return PatternShapes() ? PatternShapes()->Line() : nullptr; });
    BindElementFillBox(
        EBShapeFill,
        CenterBlendFillBox([this] { return PatternShapes() ? PatternShapes()->Fill() : nullptr; },
                           [this] {
                               const TPatternShapes *shapes = PatternShapes();
                               // With no shapes pattern at hand both extras read as off, so the
                               // fill window always gets a defined pair.
                               return shapes ? std::pair(shapes->BlendCenter(), shapes->BlendReverse())
                                             : std::pair(false, false);
                           },
                           [this](bool Center, bool Reverse) {
                               if (TPatternShapes *shapes = PatternShapes()) {
                                   shapes->SetBlendCenter(Center);
                                   shapes->SetBlendReverse(Reverse);
                               }
                           }));
}

// Lengths are divided by 10, so a stored width of 300 shows as 30, while the angle is taken over
// as it is.
void TDlgFuellung::ShowShapes()
{
    const TPatternShapes *shapes = PatternShapes();
    if (!shapes)
        return;
    BGShapeForm->SetValue(shapes->ShapeForm());
    FIShapeWidth->SetValue(shapes->Width() / 10.0);
    FIShapeHeight->SetValue(shapes->Height() / 10.0);
    BtnShapeSquare->SetDown(shapes->Square());
    FIShapeAngle->SetValue(shapes->Angle());
    ShowLineStyle(LSBShapeLine, *shapes->Line());
    // The members are put back into the order of TRepeatInputs: both distances, both offsets, then
    // the stagger box. A different order would show values in the wrong field.
    ShowRepeat({FIShapeDeltaX, FIShapeDeltaY, FIShapeOffsetX, FIShapeOffsetY, CBShapeStagger}, ptShapes);
    EBShapeFill->update();
}

// When the button goes down the width wins: with 30 by 50 the height field becomes 30 and the
// pattern's height 300. When it is released both sizes stay as they are and can then differ.
void TDlgFuellung::BtnShapeSquareClick()
{
    TPatternShapes *shapes = PatternShapes();
    if (!shapes || FUpdating)
        return;
    shapes->SetSquare(BtnShapeSquare->Down());
    if (BtnShapeSquare->Down()) {
        FIShapeHeight->SetValue(FIShapeWidth->Value());
        // The height is stored here directly, so the result does not depend on whether SetValue
        // reports a change.
        shapes->SetHeight(static_cast<float>(FIShapeWidth->Value() * 10));
    }
    InvalidatePreview();
}

// Stores the width and, while "=" is down, makes the height follow. An entry of 45 is stored as
// 450, and the height then takes that stored number.
void TDlgFuellung::FIShapeWidthChangeValue()
{
    TPatternShapes *shapes = PatternShapes();
    if (!shapes || FUpdating)
        return;
    shapes->SetWidth(static_cast<float>(FIShapeWidth->Value() * 10));
    if (BtnShapeSquare->Down()) {
        FIShapeHeight->SetValue(FIShapeWidth->Value());
        shapes->SetHeight(shapes->Width());
    }
    InvalidatePreview();
}

// The mirror image of FIShapeWidthChangeValue: here the height leads and the width follows, so
// whichever field was edited last decides the common size.
void TDlgFuellung::FIShapeHeightChangeValue()
{
    TPatternShapes *shapes = PatternShapes();
    if (!shapes || FUpdating)
        return;
    shapes->SetHeight(static_cast<float>(FIShapeHeight->Value() * 10));
    if (BtnShapeSquare->Down()) {
        FIShapeWidth->SetValue(FIShapeHeight->Value());
        shapes->SetWidth(shapes->Height());
    }
    InvalidatePreview();
}
