/*
 * Builds the outline editor and keeps its controls in step with a TLineInfo that belongs to
 * someone else. SetLineInfo loads the controls while FChanging is set; after that, each edit goes
 * from its handler into the line object and on to DoChange, which calls the host's OnChange. The
 * two fill sheets share one set of methods that take a TFillSheet: FFL for the line, FFS for the
 * gaps. The overlaid lines are shown as rows bound by position, so whatever changes the list must
 * also rebind the rows.
 */
#include "Frame_Rahmen3.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "FillTypes.h"
#include "FormFont.h"
#include "Frame_MultiLine.h"
#include "GPControls.h"
#include "GPExtPen.h"
#include "GPMusterBox.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LineStuff.h"
#include "MultiLineStuff.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"
#include "ZovScrollBox.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

namespace {

// Group 1 joins the three alignment buttons and group 2 the three dash caps, so each set keeps its
// own pressed button.
TImgSpeedBtn *Rahmen3Button(QWidget *Parent, int X, int Y, int Group, const QString &Face,
                            const QString &Hint)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->SetCaption(Face);
    button->setToolTip(Hint);
    button->SetGroupIndex(Group);
    button->setGeometry(X, Y, 24, 24);
    return button;
}

QLabel *Rahmen3Label(QWidget *Parent, const QString &Text, int X, int Y, int Width)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, Width, 20);
    return label;
}

} // namespace

TFraRahmen3::TFraRahmen3(QWidget *Parent) : QWidget(Parent)
{
    resize(400, 174);
    setFont(TahomaFormFont(13));
    CPRahmen = new TZovCheckPanel(this);
    CPRahmen->SetCaption(QStringLiteral("Rahmen:"));
    CPRahmen->setGeometry(0, 0, 400, 174);

    Rahmen3Label(CPRahmen, QStringLiteral("Dicke:"), 8, 24, 42);
    FIDicke = new TFloatInput(CPRahmen);
    FIDicke->setGeometry(50, 20, 58, 24);
    FIDicke->SetPrecision(1);
    // The limits are in mm, while the line stores tenths of a mm: 0.1 to 20.0 here is 1 to 200
    // there.
    FIDicke->SetMin(0.1);
    FIDicke->SetMax(20.0);
    FIDicke->SetIncrement(0.1);
    FIDicke->SetShowScrollbar(false);
    FIDicke->SetAutoRange(false);
    FIDicke->OnChangeValue = [this] { FIDickeChangeValue(); };
    FIDicke->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                   const QString &) { ShowMsgRangeError(this, MinValue, MaxValue); };
    Rahmen3Label(CPRahmen, QStringLiteral("mm"), 110, 24, 24);

    CBDashStyle = new TDataComboBox(CPRahmen);
    CBDashStyle->setGeometry(136, 20, 94, 24);
    CBDashStyle->SetItemHeight(18);
    // Each item's index equals its style value, which SetLineInfo relies on when it selects by
    // DashStyle(). The text is a mere placeholder, as CBDashStyleDrawItem paints a sample line
    // instead.
    for (int32_t style = 0; style < ExtDashStyleCount; ++style)
        CBDashStyle->AddValue(QStringLiteral("X"), style);
    CBDashStyle->OnDrawItem = [this](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect,
                                     bool Selected) {
        CBDashStyleDrawItem(Control, Canvas, Index, Rect, Selected);
    };
    CBDashStyle->OnChange = [this] { CBDashStyleChange(); };

    BtnLinePosCenter = Rahmen3Button(CPRahmen, 236, 20, 1, QStringLiteral("\u2503"),
                                     QStringLiteral("Linie mittig auf dem Rand"));
    BtnLinePosInner = Rahmen3Button(CPRahmen, 260, 20, 1, QStringLiteral("\u2590"),
                                    QStringLiteral("Linie innerhalb des Randes"));
    BtnLinePosOuter = Rahmen3Button(CPRahmen, 284, 20, 1, QStringLiteral("\u258C"),
                                    QStringLiteral("Linie außerhalb des Randes"));
    BtnLinePosCenter->OnClick = [this] { LinePosClick(laCenter); };
    BtnLinePosInner->OnClick = [this] { LinePosClick(laInner); };
    BtnLinePosOuter->OnClick = [this] { LinePosClick(laOuter); };

    PnDashCaps = new TZovPanel(CPRahmen);
    PnDashCaps->SetBevelOuter(bvNone);
    PnDashCaps->setGeometry(314, 18, 80, 28);
    BtnDashCapNormal =
        Rahmen3Button(PnDashCaps, 2, 2, 2, QStringLiteral("\u25AC"), QStringLiteral("Gerade Enden"));
    BtnDashCapTriangle =
        Rahmen3Button(PnDashCaps, 28, 2, 2, QStringLiteral("\u25C6"), QStringLiteral("Spitze Enden"));
    BtnDashCapRound =
        Rahmen3Button(PnDashCaps, 54, 2, 2, QStringLiteral("\u25CF"), QStringLiteral("Runde Enden"));
    // The numbers are the DashCap values that SetLineInfo maps back to these buttons, so both
    // places must change together.
    BtnDashCapNormal->OnClick = [this] { DashCapClick(0); };
    BtnDashCapTriangle->OnClick = [this] { DashCapClick(3); };
    BtnDashCapRound->OnClick = [this] { DashCapClick(2); };

    // Right below the top row and down to the panel's frame: the sheets' three rows fill them.
    CPCRahmen = new TCheckPageControl(CPRahmen);
    CPCRahmen->setGeometry(4, 46, 392, 126);

    BuildFillSheet(FFL, QStringLiteral("Linienfüllung"));
    BuildFillSheet(FFS, QStringLiteral("Inverse Füllung"));
    // The public members are second names for the controls inside FFL and FFS, and can be filled
    // only once both sheets are built.
    TSFuellung = FFL.Sheet;
    RBFVerlauf = FFL.RBVerlauf;
    CBFVerlauf = FFL.CBVerlauf;
    RBFMuster = FFL.RBMuster;
    MBFMuster = FFL.MBMuster;
    RBFSchraffur = FFL.RBSchraffur;
    PnFSchraffur = FFL.PnSchraffur;
    CBFVGFarbe = FFL.CBVGFarbe;
    CBFSchraffur = FFL.CBSchraffur;
    CBFHGFarbe = FFL.CBHGFarbe;
    TSInverse = FFS.Sheet;
    RBIVerlauf = FFS.RBVerlauf;
    CBIVerlauf = FFS.CBVerlauf;
    RBIMuster = FFS.RBMuster;
    MBIMuster = FFS.MBMuster;
    RBISchraffur = FFS.RBSchraffur;
    PnISchraffur = FFS.PnSchraffur;
    CBIVGFarbe = FFS.CBVGFarbe;
    CBISchraffur = FFS.CBSchraffur;
    CBIHGFarbe = FFS.CBHGFarbe;

    TSMultiLines = new TCheckTabSheet;
    CPCRahmen->AddPage(TSMultiLines, QStringLiteral("Überlagerte Linien"));
    SBMultiLines = new TZovScrollBox(TSMultiLines);
    SBMultiLines->setGeometry(2, 2, 384, 66);
    SBMultiLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBMultiLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SBMultiLines->setWidget(new QWidget);
    // The content starts without height; FitLineFrames makes it grow and shrink with the number of
    // rows.
    SBMultiLines->widget()->resize(TFraMultiLine::RowWidth, 0);
    ImgButton1 = new QPushButton(QStringLiteral("Linie hinzufügen"), TSMultiLines);
    ImgButton1->setGeometry(2, 70, 150, 24);
    TSMultiLines->OnClickCheck = [this] { TSMultiLinesClickCheck(); };
    connect(ImgButton1, &QPushButton::clicked, this, [this] { ImgButton1Click(); });

    CPRahmen->OnChecked = [this] { CPRahmenChecked(); };
    // The panel enables all it holds; the sheets and their kinds narrow that again.
    CPRahmen->OnChange = [this] { ApplyEnabling(); };
    CPCRahmen->setCurrentWidget(TSFuellung);
    ApplyEnabling();
}

TFraRahmen3::~TFraRahmen3()
{
    // The children outlive FFL, FFS and FLineFrames, since QWidget's destructor deletes them last.
    // A handler firing at that point would use members already destroyed, so all that capture this
    // are cleared first.
    DetachChildEvents(this);
    CPRahmen->OnChange = nullptr;
    CPRahmen->OnChecked = nullptr;
    for (TFillSheet *s : {&FFL, &FFS}) {
        s->CBVerlauf->OnChange = nullptr;
        s->MBMuster->OnChange = nullptr;
        s->CBVGFarbe->OnChanged = nullptr;
        s->CBHGFarbe->OnChanged = nullptr;
    }
    for (TFraMultiLine *frame : FLineFrames) {
        frame->OnChange = nullptr;
        frame->OnDeleteClick = nullptr;
        frame->OnDownClick = nullptr;
        frame->OnUpClick = nullptr;
    }
}

// The handlers capture S by reference, so S must be a member that lives as long as the frame, not
// a local or a copy.
void TFraRahmen3::BuildFillSheet(TFillSheet &S, const QString &Caption)
{
    S.Sheet = new TCheckTabSheet;
    CPCRahmen->AddPage(S.Sheet, Caption);

    S.RBVerlauf = new TMyRadioButton(S.Sheet);
    S.RBVerlauf->setGeometry(4, 7, 20, 20);
    S.CBVerlauf = new TColorBlend(S.Sheet);
    S.CBVerlauf->SetBevelOuter(bvNone);
    S.CBVerlauf->SetBtnWidths(80);
    S.CBVerlauf->setGeometry(26, 0, 356, 34);

    S.RBMuster = new TMyRadioButton(S.Sheet);
    S.RBMuster->setGeometry(4, 40, 20, 20);
    S.MBMuster = new TGPMusterBox(S.Sheet);
    S.MBMuster->SetBtnWidth(96);
    S.MBMuster->SetAutoLoad(true);
    S.MBMuster->setGeometry(26, 34, 356, 33);

    S.RBSchraffur = new TMyRadioButton(S.Sheet);
    S.RBSchraffur->setGeometry(4, 72, 20, 20);
    S.PnSchraffur = new TZovPanel(S.Sheet);
    S.PnSchraffur->SetBevelOuter(bvNone);
    S.PnSchraffur->setGeometry(26, 67, 356, 30);
    S.CBVGFarbe = new TZovColorBox(S.PnSchraffur);
    S.CBVGFarbe->setGeometry(0, 0, 80, 30);
    S.CBSchraffur = new TGPHatchStyleBox(S.PnSchraffur);
    S.CBSchraffur->setGeometry(84, 3, 188, 24);
    S.CBHGFarbe = new TZovColorBox(S.PnSchraffur);
    S.CBHGFarbe->setGeometry(276, 0, 80, 30);

    for (TMyRadioButton *button : {S.RBVerlauf, S.RBMuster, S.RBSchraffur}) {
        // Qt applies auto-exclusion among buttons with the same parent, so the kinds exclude each
        // other within one sheet while the other sheet keeps its own choice.
        button->setAutoExclusive(true);
        button->OnClick = [this, &S] { FillClickCheck(S); };
    }
    S.Sheet->OnClickCheck = [this, &S] { FillClickCheck(S); };
    S.CBVerlauf->OnChange = [this, &S] { VerlaufChange(S); };
    S.CBVerlauf->OnColorBox1Click = ColorButtonClick;
    S.CBVerlauf->OnColorBox2Click = ColorButtonClick;
    S.MBMuster->OnChange = [this, &S](TGPMusterBox *) { MusterChange(S); };
    S.CBSchraffur->OnChange = [this, &S] { SchraffurChange(S); };
    S.CBVGFarbe->OnBtnClick = ColorButtonClick;
    S.CBHGFarbe->OnBtnClick = ColorButtonClick;
    S.CBVGFarbe->OnChanged = [this, &S] { VGFarbeChanged(S); };
    S.CBHGFarbe->OnChanged = [this, &S] { HGFarbeChanged(S); };
}

TFillLine *TFraRahmen3::FillOf(const TFillSheet &S) const
{
    if (!FLineInfo)
        return nullptr;
    // The sheet is recognised by its address: a copy of FFL would be taken for the gaps' sheet.
    return &S == &FFL ? FLineInfo->FillLine() : FLineInfo->FillSpaces();
}

void TFraRahmen3::SetLineInfo(bool DoInnerFill, TLineInfo *LineInfo)
{
    // Held until the method returns, on the early exit as well, so that filling the controls
    // neither writes into the line nor reports a change.
    const TFlagScope changing(FChanging);
    FLineInfo = LineInfo;
    FDoFill = DoInnerFill;
    CPRahmen->SetChecked(DoInnerFill);
    if (!FLineInfo) {
        // With these pointers cleared, the blend, texture and hatch handlers find nothing to write
        // to. The old rows go as well, since FMultiLines is null when BuildLineFrames counts the
        // lines.
        FFL.Blending = FFS.Blending = nullptr;
        FFL.Texture = FFS.Texture = nullptr;
        FFL.Hatch = FFS.Hatch = nullptr;
        FMultiLines = nullptr;
        BuildLineFrames();
        ApplyEnabling();
        return;
    }

    // A stored width of 25 shows as 2.5 mm. Resetting the changed mark afterwards keeps
    // FIDickeChangeValue from taking the loaded value for an edit.
    FIDicke->SetValue(FLineInfo->LineWidth() / 10.0);
    FIDicke->ResetChanged();
    CBDashStyle->setCurrentIndex(FLineInfo->DashStyle());

    // A cap value without a button falls to the default and leaves the buttons as they were; the
    // line keeps its value.
    switch (FLineInfo->DashCap()) {
    case 0:
        BtnDashCapNormal->SetDown(true);
        break;
    case 2:
        BtnDashCapRound->SetDown(true);
        break;
    case 3:
        BtnDashCapTriangle->SetDown(true);
        break;
    default:
        break;
    }
    switch (FLineInfo->LineAlignment()) {
    case laCenter:
        BtnLinePosCenter->SetDown(true);
        break;
    case laInner:
        BtnLinePosInner->SetDown(true);
        break;
    case laOuter:
        BtnLinePosOuter->SetDown(true);
        break;
    }

    ShowFill(FFL, FLineInfo->FillLine());
    ShowFill(FFS, FLineInfo->FillSpaces());
    UpdateInverseTab();

    TSMultiLines->SetChecked(FLineInfo->DoMultiLines());
    // Must be set before BuildLineFrames, which reads the list from this member. ApplyEnabling
    // comes last because it depends on the check marks and radio buttons set above.
    FMultiLines = FLineInfo->MultiLines();
    BuildLineFrames();
    ApplyEnabling();
}

// Keeps pointers into Fill for the handlers, so the line must stay alive until another one is
// bound. The caller must hold FChanging, or a control that reports while being filled would write
// back into the line.
void TFraRahmen3::ShowFill(TFillSheet &S, TFillLine *Fill)
{
    S.Sheet->SetChecked(Fill->DoFill());
    S.Blending = Fill->FillBlending();
    S.Texture = Fill->FillTexture();
    S.Hatch = Fill->FillHatch();
    // A kind the sheet does not offer shows no radio checked.
    for (TMyRadioButton *button : {S.RBVerlauf, S.RBMuster, S.RBSchraffur}) {
        // Qt refuses to uncheck the checked button of an exclusive set, so exclusion is lifted for
        // the moment of clearing. Otherwise the kind of the line shown before could stay checked.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    switch (Fill->FillType()) {
    case ftBlending:
        S.RBVerlauf->setChecked(true);
        break;
    case ftTexture:
        S.RBMuster->setChecked(true);
        break;
    case ftHatched:
        S.RBSchraffur->setChecked(true);
        break;
    default:
        break;
    }
    S.CBVerlauf->SetBlendInfo(S.Blending->BlendInfo());
    // The folder is read before the texture is set, so the stored texture has the last word over
    // whatever the reload leaves in the chooser.
    S.MBMuster->SetPath(UserFillPatternFolder());
    S.MBMuster->Reload();
    // The chooser shows the stored texture; showing never changes the line.
    S.MBMuster->SetTexture(S.Texture->Texture());
    const TGPHatchInfo &hatch = S.Hatch->HatchInfo();
    S.CBSchraffur->SetHatchInfo(hatch);
    S.CBVGFarbe->SetGPColor(hatch.ForeColor());
    S.CBHGFarbe->SetGPColor(hatch.BackColor());
}

void TFraRahmen3::UpdateInverseTab()
{
    const bool dashed = FLineInfo && FLineInfo->DashStyle() != edsSolid;
    const int index = CPCRahmen->indexOf(TSInverse);
    // Leaving the gaps' sheet before its tab is hidden makes the line's fill the next page, rather
    // than leaving that choice to the tab control. A solid line has no gaps to fill.
    if (!dashed && CPCRahmen->currentWidget() == TSInverse)
        CPCRahmen->setCurrentWidget(TSFuellung);
    CPCRahmen->setTabVisible(index, dashed);
}

void TFraRahmen3::EnableFillSheet(TFillSheet &S)
{
    // Has to run first: it sets the sheet's contents as a whole, and the three calls below then
    // narrow that to one kind. With the sheet checked and RBMuster chosen, only MBMuster stays
    // enabled.
    S.Sheet->UpdateContentsEnabled();
    // In Qt isEnabled() is also false when a parent is disabled, so switching off the whole
    // outline reaches the controls through this test.
    const bool on = S.Sheet->isEnabled() && S.Sheet->Checked();
    SetControlEnabled(S.CBVerlauf, on && S.RBVerlauf->isChecked());
    SetControlEnabled(S.MBMuster, on && S.RBMuster->isChecked());
    SetControlEnabled(S.PnSchraffur, on && S.RBSchraffur->isChecked());
}

void TFraRahmen3::ApplyEnabling()
{
    EnableFillSheet(FFL);
    EnableFillSheet(FFS);
    TSMultiLines->UpdateContentsEnabled();
}

// The handlers report through here, so this one test keeps the host from hearing about changes
// made while a line is being loaded.
void TFraRahmen3::DoChange()
{
    if (FChanging)
        return;
    if (OnChange)
        OnChange(this);
}

void TFraRahmen3::CPRahmenChecked()
{
    // This flag is kept in the frame and not written to the line; the host has to fetch it with
    // DoFill().
    FDoFill = CPRahmen->Checked();
    DoChange();
}

void TFraRahmen3::FIDickeChangeValue()
{
    if (FChanging || !FLineInfo || !FIDicke->Changed())
        return;
    // Leaving an input fires its change again: only a new value is reported.
    FIDicke->ResetChanged();
    // 2.5 mm is stored as 25. The changed mark is already reset, so if the host's OnChange takes
    // the focus away, the repeated event ends at the first test.
    FLineInfo->SetLineWidth(static_cast<float>(FIDicke->Value() * 10.0));
    DoChange();
}

void TFraRahmen3::CBDashStyleChange()
{
    if (FChanging || !FLineInfo)
        return;
    const int32_t style = CBDashStyle->Values(CBDashStyle->currentIndex());
    // Keeps a value outside the known styles from being cast to the enum.
    if (style < 0 || style >= ExtDashStyleCount)
        return;
    FLineInfo->SetDashStyle(static_cast<TExtDashStyle>(style));
    // The gaps' tab appears or vanishes with the new style before the host is told.
    UpdateInverseTab();
    DoChange();
}

void TFraRahmen3::CBDashStyleDrawItem(QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect,
                                      bool Selected)
{
    const int32_t style = CBDashStyle->Values(Index);
    if (style < 0 || style >= ExtDashStyleCount)
        return;
    const QPalette &palette = Control->palette();
    const QColor back = Selected ? palette.color(QPalette::Highlight) : QColor(Qt::white);
    const QColor line = Selected ? palette.color(QPalette::HighlightedText) : QColor(Qt::black);
    Canvas.fillRect(Rect, back);
    // The pen is shared, so it must be set up anew for every item, right before drawing. The
    // colour is passed as opaque ARGB.
    SetupSharedExtPen(line.rgb() | 0xFF000000u, static_cast<TExtDashStyle>(style), 4.0f);
    TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
    // QRect::bottom() and right() name the last pixel inside, hence the + 1. For a rectangle at 0,
    // 0 of 94 by 18, m is 9 and the line runs at y = 7 from x = 2 to 92.
    const int m = (Rect.top() + Rect.bottom() + 1) / 2;
    graphics.DrawLine(GPExtPen(), float(Rect.left() + 2), float(m - 2), float(Rect.right() + 1 - 2),
                      float(m - 2));
}

void TFraRahmen3::LinePosClick(int Alignment)
{
    if (FChanging || !FLineInfo)
        return;
    FLineInfo->SetLineAlignment(static_cast<TLineAlignment>(Alignment));
    DoChange();
}

void TFraRahmen3::DashCapClick(int32_t Cap)
{
    if (FChanging || !FLineInfo)
        return;
    FLineInfo->SetDashCap(Cap);
    DoChange();
}

void TFraRahmen3::FillClickCheck(TFillSheet &S)
{
    // Comes before the guard so that the controls follow the check marks even with no line bound.
    // Both the sheet's check box and its three radio buttons end up here.
    EnableFillSheet(S);
    TFillLine *fill = FillOf(S);
    if (FChanging || !fill)
        return;
    fill->SetDoFill(S.Sheet->Checked());
    // If no radio button is checked, because the line has a kind this sheet does not offer, the
    // stored kind stays as it is and only the fill flag changes.
    if (S.RBVerlauf->isChecked())
        fill->SetFillType(ftBlending);
    else if (S.RBMuster->isChecked()) {
        fill->SetFillType(ftTexture);
        // A line without a texture takes the one the chooser shows, not the not-found grey.
        if (S.Texture && S.Texture->Texture() == NoTexture())
            S.Texture->SetTexture(S.MBMuster->Texture());
    }
    else if (S.RBSchraffur->isChecked())
        fill->SetFillType(ftHatched);
    DoChange();
}

void TFraRahmen3::VerlaufChange(TFillSheet &S)
{
    if (FChanging || !S.Blending)
        return;
    // The chooser writes into the line's own blend object, so no setter call follows.
    S.CBVerlauf->GetBlendInfo(S.Blending->BlendInfo());
    DoChange();
}

void TFraRahmen3::MusterChange(TFillSheet &S)
{
    if (FChanging || !S.Texture)
        return;
    S.Texture->SetTexture(S.MBMuster->Texture());
    DoChange();
}

void TFraRahmen3::SchraffurChange(TFillSheet &S)
{
    if (FChanging || !S.Hatch)
        return;
    // Changes the style inside the line's own hatch info, which leaves both its colours untouched.
    S.Hatch->HatchInfo().SetHatchStyle(S.CBSchraffur->Value());
    DoChange();
}

void TFraRahmen3::VGFarbeChanged(TFillSheet &S)
{
    // Stands before the guard because the style chooser shows its patterns in these colours: they
    // must follow even while a line is being loaded, when nothing may be written.
    S.CBSchraffur->SetForeground(S.CBVGFarbe->InnerAlpha(), S.CBVGFarbe->InnerColor());
    if (FChanging || !S.Hatch)
        return;
    S.Hatch->HatchInfo().SetForeColor(S.CBVGFarbe->GPColor());
    DoChange();
}

void TFraRahmen3::HGFarbeChanged(TFillSheet &S)
{
    // As with the foreground, the chooser's colour is updated first and the line only if the
    // change came from the user.
    S.CBSchraffur->SetBackground(S.CBHGFarbe->InnerAlpha(), S.CBHGFarbe->InnerColor());
    if (FChanging || !S.Hatch)
        return;
    S.Hatch->HatchInfo().SetBackColor(S.CBHGFarbe->GPColor());
    DoChange();
}

void TFraRahmen3::TSMultiLinesClickCheck()
{
    TSMultiLines->UpdateContentsEnabled();
    if (FChanging || !FLineInfo)
        return;
    FLineInfo->SetDoMultiLines(TSMultiLines->Checked());
    DoChange();
}

void TFraRahmen3::ReleaseLineFrame(TFraMultiLine *Frame)
{
    // The row lives on until control returns to the event loop, so its handlers are cut now to
    // keep it from reporting with an outdated index.
    Frame->OnChange = nullptr;
    Frame->OnDeleteClick = nullptr;
    Frame->OnDownClick = nullptr;
    Frame->OnUpClick = nullptr;
    // Unbinds the row as well, so that during this remaining time it holds no line that the list
    // may already have deleted.
    Frame->SetLineInfo(nullptr, -1, 0);
    Frame->hide();
    Frame->deleteLater();
}

void TFraRahmen3::BuildLineFrames()
{
    for (TFraMultiLine *frame : FLineFrames)
        ReleaseLineFrame(frame);
    FLineFrames.clear();
    // No list counts as an empty one: no rows are made and the content shrinks to zero height.
    const int32_t count = FMultiLines ? FMultiLines->Count() : 0;
    for (int32_t i = 0; i < count; ++i)
        CreateLineFrame(i);
    if (count > 0)
        SBMultiLines->verticalScrollBar()->setSingleStep(TFraMultiLine::RowHeight);
    FitLineFrames();
}

// Needs a bound list and a valid Index. Index must also equal the present number of rows, since
// the new row is appended and its place in FLineFrames has to match its line.
void TFraRahmen3::CreateLineFrame(int32_t Index)
{
    auto *frame = new TFraMultiLine(SBMultiLines->widget());
    frame->setObjectName(QStringLiteral("TFraMultiLine%1").arg(Index));
    // The rows lie in the scroll box's content, which does the scrolling itself.
    frame->move(0, TFraMultiLine::RowHeight * Index);
    frame->SetEnabled(SBMultiLines->isEnabled());
    // The line is bound before OnChange is attached, so filling the new row reports nothing.
    frame->SetLineInfo(FMultiLines->GetLine(Index), Index, FMultiLines->Count());
    frame->OnChange = [this](QObject *) { DoChange(); };
    frame->OnDeleteClick = [this](QWidget *, int32_t At) { LineDeleteClick(At); };
    // At is the index the row passes when clicked, not the one it was created with, so the handler
    // stays right after rows are rebound. Moves past either end are turned away in LineMoveClick.
    frame->OnDownClick = [this](QWidget *, int32_t At) { LineMoveClick(At, At + 1); };
    frame->OnUpClick = [this](QWidget *, int32_t At) { LineMoveClick(At, At - 1); };
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    frame->show();
    FLineFrames.push_back(frame);
}

void TFraRahmen3::FitLineFrames()
{
    SBMultiLines->widget()->resize(SBMultiLines->widget()->width(),
                                   static_cast<int>(FLineFrames.size()) * TFraMultiLine::RowHeight);
}

void TFraRahmen3::UpdateLineFrames()
{
    if (!FMultiLines)
        return;
    // Takes the shorter of list and rows, so a difference in length cannot lead past the end of
    // either.
    const auto count = std::min<int32_t>(FMultiLines->Count(), static_cast<int32_t>(FLineFrames.size()));
    for (int32_t i = 0; i < count; ++i)
        FLineFrames[static_cast<size_t>(i)]->SetLineInfo(FMultiLines->GetLine(i), i, FMultiLines->Count());
}

void TFraRahmen3::LineDeleteClick(int32_t Index)
{
    // The last remaining line cannot be deleted here.
    if (!FMultiLines || FMultiLines->Count() <= 1 || Index < 0 || Index >= FMultiLines->Count())
        return;
    // Rows are bound by position: the last one goes, the others take the lines after Index.
    for (TFraMultiLine *frame : FLineFrames)
        frame->SetLineInfo(nullptr, frame->Index(), FMultiLines->Count());
    // Every row was unbound above, so none points to the line that goes now. Deleting index 1 of
    // A, B, C leaves A, C: the third row is released, and UpdateLineFrames binds the first two to
    // A and C.
    FMultiLines->Delete(Index);
    ReleaseLineFrame(FLineFrames.back());
    FLineFrames.pop_back();
    FitLineFrames();
    UpdateLineFrames();
    DoChange();
}

void TFraRahmen3::LineMoveClick(int32_t Index, int32_t Other)
{
    // The up button of the first row asks for -1 and the down button of the last row for Count();
    // both end here without a change or a report.
    if (!FMultiLines || Index < 0 || Other < 0 || Index >= FMultiLines->Count() ||
        Other >= FMultiLines->Count())
        return;
    // Only the lines trade places; the rows stay where they are and are rebound to their new
    // contents.
    FMultiLines->Exchange(Index, Other);
    UpdateLineFrames();
    DoChange();
}

void TFraRahmen3::ImgButton1Click()
{
    if (!FMultiLines)
        return;
    // A list without lines (a record may hold none) starts again from the list's default line.
    if (FMultiLines->Count() > 0)
        FMultiLines->Add(std::make_unique<TMultiLineInfo>(*FMultiLines->GetLine(FMultiLines->Count() - 1)));
    else
        FMultiLines->Add(std::make_unique<TMultiLineInfo>(*TMultiLineInfos().GetLine(0)));
    // The list has already grown, so its last index is the new line's and matches the place the
    // row gets in FLineFrames.
    CreateLineFrame(FMultiLines->Count() - 1);
    SBMultiLines->verticalScrollBar()->setSingleStep(TFraMultiLine::RowHeight);
    FitLineFrames();
    // The older rows need the new count too: the row that was last now has a line below it.
    UpdateLineFrames();
    DoChange();
}
