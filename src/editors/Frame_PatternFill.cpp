/*
 * Edits one fill in place: none, blend, texture, hatch, a list of alternating colours, or random
 * colours. SetInfos stores the fill pointer and copies its state into the controls; from then on
 * each handler writes the user's change straight into that fill and reports it through DoChange
 * and OnChange. FChanging is the shared lock: while it is set, handlers neither write nor report,
 * so showing a value does not count as an edit. The colour grid holds no colours of its own, only
 * a column count and a current column, so both must follow the fill's colour list after each
 * insertion, deletion or move.
 */
#include "Frame_PatternFill.h"

#include "ColorListGrid.h"
#include "ColorStuff.h"
#include "Colors.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "GPControls.h"
#include "GPMusterBox.h"
#include "GPTextureStuff.h"
#include "MyButtonControls.h"
#include "PatternFills.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Panels group the controls belonging to one radio button, so ApplyEnabling can switch a whole
// group with one call. Parent takes ownership in the usual Qt way.
TZovPanel *PlainPanel(QWidget *Parent, const QRect &Geometry)
{
    auto *panel = new TZovPanel(Parent);
    panel->SetBevelOuter(bvNone);
    panel->setGeometry(Geometry);
    return panel;
}

} // namespace

TFraPatternFill::TFraPatternFill(QWidget *Parent) : QWidget(Parent)
{
    resize(441, 377);
    GBFuellung = new TZovGroupBox(QStringLiteral(" Füllung: "), this);
    GBFuellung->setGeometry(0, 0, 441, 377);

    RBKeine = new TMyRadioButton(GBFuellung);
    RBKeine->setText(QStringLiteral("Keine"));
    RBKeine->setGeometry(10, 18, 150, 20);

    RBFarbe = new TMyRadioButton(GBFuellung);
    RBFarbe->setGeometry(10, 46, 20, 20);
    CBFarbe = new TColorBlend(GBFuellung);
    CBFarbe->SetBevelOuter(bvNone);
    CBFarbe->SetBtnWidths(85);
    CBFarbe->setGeometry(30, 39, 400, 34);

    RBMuster = new TMyRadioButton(GBFuellung);
    RBMuster->setGeometry(10, 81, 20, 20);
    MBMuster = new TGPMusterBox(GBFuellung);
    MBMuster->SetBtnWidth(85);
    MBMuster->SetAutoLoad(true);
    MBMuster->setGeometry(30, 77, 400, 26);

    RBSchraffur = new TMyRadioButton(GBFuellung);
    RBSchraffur->setGeometry(10, 113, 20, 20);
    PnSchraffur = PlainPanel(GBFuellung, QRect(30, 106, 400, 32));
    CBVGFarbe = new TZovColorBox(PnSchraffur);
    CBVGFarbe->setGeometry(0, 1, 85, 30);
    CBSchraffur = new TGPHatchStyleBox(PnSchraffur);
    CBSchraffur->setGeometry(90, 4, 220, 24);
    CBHGFarbe = new TZovColorBox(PnSchraffur);
    CBHGFarbe->setGeometry(315, 1, 85, 30);

    RBMehrfarbig = new TMyRadioButton(GBFuellung);
    RBMehrfarbig->setText(QStringLiteral("einfarbig mit wechelnden Farben:"));
    RBMehrfarbig->setGeometry(10, 142, 300, 20);
    PnMehrfarbig = PlainPanel(GBFuellung, QRect(30, 162, 400, 124));
    BtnColorAppend = new QPushButton(QStringLiteral("+"), PnMehrfarbig);
    BtnColorAppend->setGeometry(0, 2, 28, 26);
    BtnColorAppend->setToolTip(QStringLiteral("Hinzufügen einer weiteren Farbe"));
    BtnColorInsert = new QPushButton(QStringLiteral("»"), PnMehrfarbig);
    BtnColorInsert->setGeometry(30, 2, 28, 26);
    BtnColorInsert->setToolTip(QStringLiteral("Fügt eine weitere Farbe\nan der aktuelle Position ein."));
    BtnColorDelete = new QPushButton(QStringLiteral("−"), PnMehrfarbig);
    BtnColorDelete->setGeometry(60, 2, 28, 26);
    BtnColorDelete->setToolTip(QStringLiteral("Entfernt die aktuelle Farbe"));
    LbCurrentColor = new QLabel(QStringLiteral("Aktuell ausgewählte Farbe:"), PnMehrfarbig);
    LbCurrentColor->setGeometry(100, 7, 180, 18);
    CBCurrentColor = new TZovColorBox(PnMehrfarbig);
    CBCurrentColor->setGeometry(285, 0, 110, 30);
    DGColors = new TColorListGrid(PnMehrfarbig);
    DGColors->setGeometry(0, 34, 400, 54);
    CBRandom = new QCheckBox(QStringLiteral("Zufällig Reihenfolge"), PnMehrfarbig);
    CBRandom->setGeometry(0, 92, 170, 20);
    CBExtInfo1 = new QCheckBox(PnMehrfarbig);
    CBExtInfo1->setGeometry(175, 92, 225, 16);
    CBExtInfo1->hide();
    CBExtInfo2 = new QCheckBox(PnMehrfarbig);
    CBExtInfo2->setGeometry(175, 108, 225, 16);
    CBExtInfo2->hide();
    PnExtColor = PlainPanel(PnMehrfarbig, QRect(0, 126, 400, 34));
    LbExtColor = new QLabel(PnExtColor);
    LbExtColor->setGeometry(0, 8, 200, 18);
    CBExtColor = new TZovColorBox(PnExtColor);
    CBExtColor->setGeometry(285, 2, 110, 30);

    RBZufaellig = new TMyRadioButton(GBFuellung);
    RBZufaellig->setText(QStringLiteral("zufällige Farben:"));
    RBZufaellig->setGeometry(10, 278, 200, 20);
    PnZufaellig = PlainPanel(GBFuellung, QRect(30, 287 + 12, 400, 30));
    CBColorRange = new TDataComboBox(PnZufaellig);
    CBColorRange->setGeometry(0, 2, 240, 24);
    QStringList classes;
    FillBrightnessClasses(classes);
    // The value stored with each entry is its position in the list. That number is later cast to
    // TRandomColorRange, so the order of the class names has to match the order of the enum.
    for (int i = 0; i < classes.size(); ++i)
        CBColorRange->AddValue(classes[i], i);
    CBGrayAllowed = new QCheckBox(QStringLiteral("Graustufen erlaubt"), PnZufaellig);
    CBGrayAllowed->setGeometry(250, 4, 150, 20);
    CBGrayAllowed->setToolTip(QStringLiteral("Es sind auch Graustufen erlaubt."));

    // Auto-exclusive works among buttons with the same parent, so all six radio buttons must stay
    // direct children of GBFuellung.
    for (TMyRadioButton *button : {RBKeine, RBFarbe, RBMuster, RBSchraffur, RBMehrfarbig, RBZufaellig})
        button->setAutoExclusive(true);
    RBKeine->OnClick = [this] { KindClick(pftNone); };
    RBFarbe->OnClick = [this] { KindClick(pftBlending); };
    RBMuster->OnClick = [this] { KindClick(pftTexture); };
    RBSchraffur->OnClick = [this] { KindClick(pftHatched); };
    RBMehrfarbig->OnClick = [this] { KindClick(pftMultiColor); };
    RBZufaellig->OnClick = [this] { KindClick(pftRandomColors); };
    CBFarbe->OnChange = [this] { CBFarbeChange(); };
    CBFarbe->OnColorBox1Click = ColorButtonClick;
    CBFarbe->OnColorBox2Click = ColorButtonClick;
    MBMuster->OnChange = [this](TGPMusterBox *) { MBMusterChange(); };
    // activated fires for a user's pick only, not when code changes the selection, so filling the
    // box in SetInfos does not come back here as an edit. The check boxes below use clicked for
    // the same reason: setChecked does not emit it.
    connect(CBSchraffur, &QComboBox::activated, this, [this] { CBSchraffurChange(); });
    CBVGFarbe->OnBtnClick = ColorButtonClick;
    CBHGFarbe->OnBtnClick = ColorButtonClick;
    CBVGFarbe->OnChanged = [this] { CBVGFarbeChanged(); };
    CBHGFarbe->OnChanged = [this] { CBHGFarbeChanged(); };
    CBExtColor->OnBtnClick = ColorButtonClick;
    CBExtColor->OnChanged = [this] {
        if (!FChanging)
            DoChange();
    };
    // The other colour boxes share ColorButtonClick; this one needs its own handler because the
    // picked colour also has to be written into the fill at the grid's current column.
    CBCurrentColor->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        CBCurrentColorBtnClick(Color, Alpha, Changed);
    };
    CBCurrentColor->OnChanged = [this] {
        if (!FChanging)
            DoChange();
    };
    DGColors->OnDrawCell = [this](QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected) {
        DGColorsDrawCell(Canvas, Col, Row, Rect, Selected);
    };
    DGColors->OnSelectCell = [this](int Col) { DGColorsSelectCell(Col); };
    DGColors->OnColumnMoved = [this](int From, int To) { DGColorsColumnMoved(From, To); };
    // A double click on a colour takes the same route as the button of the colour box, so both
    // ways of editing end in CBCurrentColorBtnClick.
    DGColors->OnDblClick = [this] { CBCurrentColor->BtnClick(); };
    connect(BtnColorAppend, &QPushButton::clicked, this, [this] { BtnColorAppendClick(); });
    connect(BtnColorInsert, &QPushButton::clicked, this, [this] { BtnColorInsertClick(); });
    connect(BtnColorDelete, &QPushButton::clicked, this, [this] { BtnColorDeleteClick(); });
    connect(CBRandom, &QCheckBox::clicked, this, [this](bool Checked) {
        if (FChanging || !FPatternFill)
            return;
        FPatternFill->SetRandomColors(Checked);
        DoChange();
    });
    // The two extra check boxes, like CBExtColor, are not stored in the fill here; a click is
    // merely passed on through OnChange.
    connect(CBExtInfo1, &QCheckBox::clicked, this, [this] {
        if (!FChanging)
            DoChange();
    });
    connect(CBExtInfo2, &QCheckBox::clicked, this, [this] {
        if (!FChanging)
            DoChange();
    });
    connect(CBColorRange, &QComboBox::activated, this, [this] {
        if (FChanging || !FPatternFill)
            return;
        // The clamp keeps the cast within 0 to 5: a value of -1 becomes 0, and 7 would become 5.
        FPatternFill->SetColorRange(static_cast<TRandomColorRange>(std::clamp(CBColorRange->Value(), 0, 5)));
        DoChange();
    });
    connect(CBGrayAllowed, &QCheckBox::clicked, this, [this](bool Checked) {
        if (FChanging || !FPatternFill)
            return;
        FPatternFill->SetGrayAllowed(Checked);
        DoChange();
    });
    // Switching the group box changes which controls are usable but not the fill, so nothing is
    // reported.
    GBFuellung->OnChange = [this] { ApplyEnabling(); };
    ApplyEnabling();
}

// Single exit for reports to the host. It stays silent while FChanging is set, so callers must let
// their guard scope end before calling it, or the edit goes unreported.
void TFraPatternFill::DoChange()
{
    if (!FChanging && OnChange)
        OnChange(this);
}

// Maps the fill's type to its radio button. Without a fill, or with a type not listed, the result
// is RBKeine, so SetInfos always has a button to check.
TMyRadioButton *TFraPatternFill::ButtonOfFill() const
{
    if (!FPatternFill)
        return RBKeine;
    switch (FPatternFill->FillType()) {
    case pftBlending:
        return RBFarbe;
    case pftTexture:
        return RBMuster;
    case pftHatched:
        return RBSchraffur;
    case pftMultiColor:
        return RBMehrfarbig;
    case pftRandomColors:
        return RBZufaellig;
    case pftNone:
        break;
    }
    return RBKeine;
}

void TFraPatternFill::SetInfos(TPatternFill *PatternFill)
{
    // The guard covers the whole method, including the early return, so none of the setters below
    // is taken for a user's edit.
    const TFlagScope guard(FChanging);
    // Has to be set before ButtonOfFill and ApplyEnabling, since both work from FPatternFill.
    FPatternFill = PatternFill;
    TMyRadioButton *button = ButtonOfFill();
    button->setChecked(true);
    button->setFocus();
    ApplyEnabling();
    // The box is loaded from the user's folder first and given the fill's texture afterwards, so
    // the selection is made in the fresh list.
    MBMuster->SetPath(UserFillPatternFolder());
    MBMuster->Reload();
    if (!PatternFill) {
        // Without a fill the grid is emptied, which keeps DGColorsDrawCell and ShowCurrentColor
        // from being asked for colours. The other controls keep what they showed last.
        DGColors->SetColCount(0);
        UpdateDeleteButton();
        return;
    }
    CBFarbe->SetBlendInfo(PatternFill->BlendInfo());
    MBMuster->SetTexture(PatternFill->Texture());
    const TGPHatchInfo &hatch = PatternFill->HatchInfo();
    CBSchraffur->SetHatchInfo(hatch);
    CBVGFarbe->SetGPColor(hatch.ForeColor());
    CBHGFarbe->SetGPColor(hatch.BackColor());

    DGColors->SetColCount(PatternFill->ColorCount());
    // The column count must be set before a column is selected, and the selection before
    // ShowCurrentColor, which reads the current column.
    DGColors->SetCol(0);
    ShowCurrentColor();
    UpdateDeleteButton();
    UpdateColorGrid();

    CBRandom->setChecked(PatternFill->RandomColors());
    CBExtInfo1->hide();
    CBExtInfo2->hide();
    CBColorRange->SetValue(PatternFill->ColorRange());
    CBGrayAllowed->setChecked(PatternFill->GrayAllowed());
}

void TFraPatternFill::SetEnabled(bool Enabled)
{
    GBFuellung->SetEnabled(Enabled);
    ApplyEnabling();
}

// A group is usable only if the group box is enabled and its radio button is checked, so at most
// one of the five groups is active. Call it again whenever either condition changes.
void TFraPatternFill::ApplyEnabling()
{
    const bool enabled = GBFuellung->Enabled();
    SetControlEnabled(CBFarbe, enabled && RBFarbe->isChecked());
    SetControlEnabled(MBMuster, enabled && RBMuster->isChecked());
    SetControlEnabled(PnSchraffur, enabled && RBSchraffur->isChecked());
    SetControlEnabled(PnMehrfarbig, enabled && RBMehrfarbig->isChecked());
    SetControlEnabled(PnZufaellig, enabled && RBZufaellig->isChecked());
    if (enabled && RBMehrfarbig->isChecked())
        UpdateDeleteButton();
}

void TFraPatternFill::KindClick(int Kind)
{
    if (FChanging || !FPatternFill)
        return;
    FPatternFill->SetFillType(static_cast<TPatternFillType>(Kind));
    // The texture box may already show a texture the fill has not received, so it is copied over
    // when this type is chosen. The other types go on with what the fill already holds.
    if (Kind == pftTexture)
        FPatternFill->SetTexture(MBMuster->Texture());
    ApplyEnabling();
    DoChange();
}

void TFraPatternFill::CBFarbeChange()
{
    if (FChanging || !FPatternFill)
        return;
    CBFarbe->GetBlendInfo(FPatternFill->BlendInfo());
    DoChange();
}

void TFraPatternFill::MBMusterChange()
{
    if (FChanging || !FPatternFill)
        return;
    FPatternFill->SetTexture(MBMuster->Texture());
    DoChange();
}

void TFraPatternFill::CBSchraffurChange()
{
    if (FChanging || !FPatternFill)
        return;
    FPatternFill->HatchInfo().SetHatchStyle(CBSchraffur->Value());
    DoChange();
}

void TFraPatternFill::CBVGFarbeChanged()
{
    if (FChanging || !FPatternFill)
        return;
    // The colour goes to two places: the hatch box, which keeps its own foreground, and the fill's
    // hatch data. Updating just one would let the two drift apart.
    CBSchraffur->SetForeground(CBVGFarbe->InnerAlpha(), CBVGFarbe->InnerColor());
    FPatternFill->HatchInfo().SetForeColor(CBVGFarbe->GPColor());
    DoChange();
}

void TFraPatternFill::CBHGFarbeChanged()
{
    if (FChanging || !FPatternFill)
        return;
    CBSchraffur->SetBackground(CBHGFarbe->InnerAlpha(), CBHGFarbe->InnerColor());
    FPatternFill->HatchInfo().SetBackColor(CBHGFarbe->GPColor());
    DoChange();
}

void TFraPatternFill::DGColorsDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected)
{
    // Header cells are painted as raised buttons with a number counted from one, so column 0 reads
    // "1.". This needs no fill and therefore comes before the null check.
    if (Row == TColorListGrid::HeaderRow) {
        Canvas.fillRect(Rect, palette().button());
        Canvas.setPen(palette().light().color());
        Canvas.drawLine(Rect.topLeft(), Rect.topRight());
        Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
        Canvas.setPen(palette().dark().color());
        Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
        Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
        Canvas.setPen(palette().buttonText().color());
        Canvas.drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("%1.").arg(Col + 1));
        return;
    }
    if (!FPatternFill)
        return;
    Canvas.save();
    const QColor frame = Selected ? palette().highlight().color() : palette().base().color();
    // Nested frames: the outer one shows the selection, the white one separates it from the
    // colour, and the colour fills what is left after 4 pixels on each side. A cell 60 wide leaves
    // 52.
    Canvas.setPen(QPen(frame, 2));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(Rect.adjusted(1, 1, -1, -1));
    Canvas.setPen(QPen(Qt::white, 2));
    Canvas.drawRect(Rect.adjusted(3, 3, -3, -3));
    const QRect inner = Rect.adjusted(4, 4, -4, -4);
    // The pattern goes underneath first, so that a colour with alpha below 255 lets it shine
    // through. fromRgba keeps the alpha, which the plain QColor constructor for QRgb would drop.
    Canvas.fillRect(inner, QBrush(TransparentPattern()));
    const ARGB color = FPatternFill->GetFillColors(Col);
    Canvas.fillRect(inner, QColor::fromRgba(color));
    Canvas.restore();
}

// Shows the colour of the current column, or 0, which is fully transparent, if there is no fill or
// the column is out of range. It does not set FChanging itself; the callers do, because the box's
// OnChanged would otherwise report an edit.
void TFraPatternFill::ShowCurrentColor()
{
    const int col = DGColors->Col();
    CBCurrentColor->SetGPColor(
        FPatternFill && col >= 0 && col < FPatternFill->ColorCount() ? FPatternFill->GetFillColors(col) : 0);
}

void TFraPatternFill::DGColorsSelectCell(int)
{
    const TFlagScope guard(FChanging);
    ShowCurrentColor();
}

void TFraPatternFill::DGColorsColumnMoved(int FromIndex, int ToIndex)
{
    if (!FPatternFill)
        return;
    // The grid has already moved its column; the fill's list now follows with the same indices,
    // and the moved colour stays selected.
    FPatternFill->MoveColor(FromIndex, ToIndex);
    DGColors->SetCol(ToIndex);
    {
        const TFlagScope guard(FChanging);
        ShowCurrentColor();
    }
    DGColors->viewport()->update();
    DoChange();
}

void TFraPatternFill::BtnColorAppendClick()
{
    // The dialog starts from opaque black. If it is cancelled, the method returns before fill or
    // grid is touched.
    TColor color = 0;
    uint8_t alpha = 255;
    if (!FPatternFill || !ExecuteColorAlphaDialog(color, alpha))
        return;
    FPatternFill->AddColor(GpColorFromAlphaTColor(alpha, color));
    // The grid must have the new column before it can be selected. With three colours before, the
    // count becomes 4 and column 3 is selected.
    DGColors->SetColCount(FPatternFill->ColorCount());
    DGColors->SetCol(FPatternFill->ColorCount() - 1);
    {
        const TFlagScope guard(FChanging);
        ShowCurrentColor();
    }
    UpdateDeleteButton();
    UpdateColorGrid();
    DoChange();
}

void TFraPatternFill::BtnColorInsertClick()
{
    TColor color = 0;
    uint8_t alpha = 255;
    if (!FPatternFill || !ExecuteColorAlphaDialog(color, alpha))
        return;
    // An empty list has no current column: the colour is appended.
    const int at = DGColors->Col() < 0 ? FPatternFill->ColorCount() : DGColors->Col();
    // The new colour takes the current position and stays selected. With column 2 current among
    // five colours, it lands at 2 and the former colour there moves to 3.
    FPatternFill->InsertColor(at, GpColorFromAlphaTColor(alpha, color));
    DGColors->SetColCount(FPatternFill->ColorCount());
    DGColors->SetCol(at);
    {
        const TFlagScope guard(FChanging);
        ShowCurrentColor();
    }
    UpdateDeleteButton();
    UpdateColorGrid();
    DoChange();
}

void TFraPatternFill::BtnColorDeleteClick()
{
    // Repeats the limit that UpdateDeleteButton applies to the button, so the list cannot fall
    // below two here even if the button's state is out of date.
    if (!FPatternFill || FPatternFill->ColorCount() <= 2 || DGColors->Col() < 0)
        return;
    FPatternFill->DeleteColor(DGColors->Col());
    DGColors->SetColCount(FPatternFill->ColorCount());
    {
        const TFlagScope guard(FChanging);
        // After a deletion the same column index can stand for a different colour, so the box has
        // to be read again from the fill.
        ShowCurrentColor();
    }
    UpdateDeleteButton();
    UpdateColorGrid();
    DoChange();
}

void TFraPatternFill::CBCurrentColorBtnClick(TColor &Color, uint8_t &Alpha, bool &Changed)
{
    // Changed stays false on each early exit, so a missing column or a cancelled dialog counts as
    // no change. The fill is written here, while the report to the host is left to the OnChanged
    // handler of CBCurrentColor.
    Changed = false;
    const int col = DGColors->Col();
    if (!FPatternFill || col < 0 || col >= FPatternFill->ColorCount())
        return;
    if (!ExecuteColorAlphaDialog(Color, Alpha))
        return;
    FPatternFill->SetFillColors(col, GpColorFromAlphaTColor(Alpha, Color));
    DGColors->viewport()->update();
    Changed = true;
}

void TFraPatternFill::UpdateDeleteButton()
{
    // An element fill with changing colours keeps at least two.
    BtnColorDelete->setEnabled(FPatternFill && FPatternFill->ColorCount() > 2 && PnMehrfarbig->Enabled());
}

void TFraPatternFill::UpdateColorGrid()
{
    DGColors->UpdateRowHeights();
}
