/*
 * Lets the user pick a shape field's outer outline from a grid of previews and set that outline's
 * adjustment values. SetInfos binds the field and fills the grid on first use; a cell chosen later
 * goes through SelectCell straight into the field, whose polygons then decide whether adjustments
 * are offered. Both kinds of edit end in OnShapeChanged, while FUpdating keeps the filling in
 * SetInfos from being taken for a user's choice.
 */
#include "Frame_ObjShape.h"

#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldShape.h"
#include "Frame_Shape.h"
#include "GdiPExtPolygons.h"
#include "GdiPStuff.h"
#include "ShapePreviews.h"
#include "ZovGrids.h"
#include "ZovPanel.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int OuterFormCellSize = 40;

} // namespace

TFraObjShape::TFraObjShape(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjShape"));
    SetHelpContext(this, 42);
    resize(400, 432);

    GBOuterForm = new TZovGroupBox(QStringLiteral("Umriss der äußeren Form:"), this);
    GBOuterForm->setGeometry(0, 0, 400, 240);
    BGOuterForm = new TBitmapGrid(GBOuterForm);
    BGOuterForm->setGeometry(8, 20, 384, 212);
    BGOuterForm->horizontalHeader()->setDefaultSectionSize(OuterFormCellSize);
    BGOuterForm->verticalHeader()->setDefaultSectionSize(OuterFormCellSize);
    BGOuterForm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BGOuterForm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BGOuterForm->OnDrawCell = [](TBitmapGrid *, int, int, int Data, QPainter &Canvas, const QRect &Rect,
                                 TGridDrawState) {
        const TGPPolygonBitmaps *previews = ShapePreviews();
        // A negative Data stands for a cell without a shape, which stays blank.
        if (!previews || Data < 0)
            return;
        TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
        previews->DrawClipForm(
            &graphics, TGPRectF{float(Rect.x()), float(Rect.y()), float(Rect.width()), float(Rect.height())},
            Data);
    };
    BGOuterForm->OnSelectCell = [this](TBitmapGrid *, int, int, int Data) { SelectCell(Data); };

    GBAnpassungen = new TZovGroupBox(QStringLiteral("Anpassungen:"), this);
    GBAnpassungen->setGeometry(0, 246, 400, 186);
    FraOFShape = new TFraShape(GBAnpassungen);
    FraOFShape->setObjectName(QStringLiteral("FraOFShape"));
    // Inside the group's lines, so that the separate values' own group draws its frame apart
    // from this one.
    FraOFShape->setGeometry(8, 18, GBAnpassungen->width() - 16, GBAnpassungen->height() - 18 - 8);
    FraOFShape->OnChange = [this](QObject *) { ShapeChanged(); };
}

TFraObjShape::~TFraObjShape()
{
    // The child widgets are deleted by the QWidget base, after this class's own members are gone,
    // so the handlers that captured this are cut off first.
    FraOFShape->OnChange = nullptr;
    BGOuterForm->OnSelectCell = nullptr;
    BGOuterForm->OnDrawCell = nullptr;
}

void TFraObjShape::FillGrid()
{
    BGOuterForm->SetColCountToWidth();
    if (const TGPPolygonBitmaps *previews = ShapePreviews())
        previews->FillClipForms([this](const TIntegerDynArray &Values) {
            BGOuterForm->Fill(std::vector<int>(Values.begin(), Values.end()));
        });
    // The value 0 doubles as the mark that the grid has been filled: SetInfos calls FillGrid as
    // long as NoValue is something else.
    BGOuterForm->SetNoValue(0);
    ++FFillCount;
}

void TFraObjShape::SetInfos(TFeldShape *Feld)
{
    TFlagScope updating(FUpdating);
    FFeld = Feld;
    if (BGOuterForm->NoValue() != 0)
        FillGrid();
    if (!FFeld)
        return;
    FraOFShape->SetInfos(FFeld->OFPolygons());
    // If this selects a cell, FUpdating makes SelectCell ignore it, so showing a field does not
    // write its form back.
    BGOuterForm->SetValue(FFeld->OuterForm());
    UpdateAnpassungen();
}

void TFraObjShape::UpdateAnpassungen()
{
    const bool has = FFeld && FFeld->OFPolygons() && FFeld->OFPolygons()->GetAlterValues() != eavNone;
    GBAnpassungen->SetEnabled(has);
    FraOFShape->setVisible(has);
}

void TFraObjShape::SelectCell(int Data)
{
    if (FUpdating || !FFeld || Data < 0)
        return;
    // The form has to be set first, because UpdateAnpassungen asks the field's polygons for the
    // adjustments of the new outline.
    FFeld->SetOuterForm(static_cast<TGPExtShapeForm>(Data));
    UpdateAnpassungen();
    FraOFShape->UpdateProperties();
    if (OnShapeChanged)
        OnShapeChanged(this);
}

void TFraObjShape::ShapeChanged()
{
    // The text follows the changed outline.
    if (FFeld)
        FFeld->ResetTextChars();
    if (OnShapeChanged)
        OnShapeChanged(this);
}
