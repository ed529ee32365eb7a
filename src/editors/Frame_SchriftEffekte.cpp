/*
 * Builds a five-page editor in code and binds its controls to one TSchriftInfo that the caller
 * passes to SetInfos. Loading copies the info's values into the controls while FChanging is
 * raised. After that, a control's handler writes its value straight into FInfo, refreshes the
 * enabled state where a choice was made, and reports through DoChange. Typing in a number field is
 * reported separately through DoInput. MmInput, PercentInput and ColorBox hold the unit conversion
 * and the guards, so the Build methods supply positions and setters. The constructor builds the
 * pages first, because measuring them and setting their enabled state both need the controls in
 * place.
 */
#include "Frame_SchriftEffekte.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FrameLabel.h"
#include "Frame_TanzendeZeichen.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "SchriftFarbenListe.h"
#include "SchriftInfo.h"
#include "SpeedButtons.h"
#include "StripGrid.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace {

// Indexed by page number, so the entries must stay in the order of the AddPage calls in the
// constructor. Index 2, the fill page, gives topic 46. PageChanged takes its upper bound from the
// size of this array.
constexpr int EffektePageHelp[] = {45, 56, 46, 55, 49};

// Leaves OnClick to the caller, because the four radio groups of this frame write to different
// fields of the info.
TMyRadioButton *EffekteRadio(const QString &Text, QWidget *Parent, int X, int Y, int Width = 150)
{
    auto *radio = new TMyRadioButton(Parent);
    radio->setText(Text);
    radio->setGeometry(X, Y, Width, 22);
    return radio;
}

// A container without a visible border, used to switch a group of controls with one SetEnabled
// call on the panel. Controls placed in it use coordinates relative to the panel, not to the page.
TZovPanel *EffektePanel(QWidget *Parent, int X, int Y, int Width, int Height)
{
    auto *panel = new TZovPanel(Parent);
    panel->SetBevelOuter(bvNone);
    panel->SetBevelInner(bvNone);
    panel->setGeometry(X, Y, Width, Height);
    return panel;
}

// The preview of the text fill: the fill over its checker board.
class TEffekteFillPreview : public QWidget
{
public:
    explicit TEffekteFillPreview(QWidget *Parent) : QWidget(Parent) {}
    // Asked again at each paint instead of being stored as a pointer, so the preview follows a
    // change of info. A repaint still has to be requested with update().
    std::function<TFillInfo *()> Fill;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The fill passed on is null both when no source is set and when the source has no info to
        // show.
        FillPaintBox(Fill ? Fill() : nullptr, this, &painter);
    }
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        // In Qt isEnabled() is also false when a parent widget is disabled, so the state of the
        // surrounding panel counts here too.
        if (OnDblClick && isEnabled())
            OnDblClick();
    }
};

} // namespace

TFraSchriftEffekte::TFraSchriftEffekte(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraSchriftEffekte"));
    SetHelpContext(this, 98);
    resize(400, 392);
    PCSchriftEffekte = new TMyPageControl(this);
    PCSchriftEffekte->setGeometry(0, 0, 400, 392);
    TSEffekte = new TMyTabSheet;
    TSUmriss = new TMyTabSheet;
    TSFuellung = new TMyTabSheet;
    TSHintergrunrd = new TMyTabSheet;
    TSTanzende = new TMyTabSheet;
    // The order of these calls sets the page numbers that PageChanged receives and that
    // EffektePageHelp is indexed with.
    PCSchriftEffekte->AddPage(TSEffekte, QStringLiteral("Effekte"));
    PCSchriftEffekte->AddPage(TSUmriss, QStringLiteral("Umrisslinien"));
    PCSchriftEffekte->AddPage(TSFuellung, QStringLiteral("Füllung"));
    PCSchriftEffekte->AddPage(TSHintergrunrd, QStringLiteral("Texthintergrund"));
    PCSchriftEffekte->AddPage(TSTanzende, QStringLiteral("Tanzende Zeichen"));
    BuildEffekte();
    BuildUmriss();
    BuildFuellung();
    BuildHintergrund();
    // This page is a frame of its own with its own SetInfos. Its events are passed on through
    // DoChange and DoInput, so the owner sees one sender for the whole editor.
    FraTanzendeZeichen = new TFraTanzendeZeichen(TSTanzende);
    // As wide as the sheet inside the page control's border.
    FraTanzendeZeichen->setGeometry(0, 4, 396, FraTanzendeZeichen->height());
    FraTanzendeZeichen->OnChangeZeichen = [this](QObject *) { DoChange(); };
    FraTanzendeZeichen->OnChangeInput = [this](QObject *) { DoInput(); };
    // The callback is looked up when the count is needed, not now, so the owner may set
    // OnGetCharCount after construction. Until then the count is 4.
    FraTanzendeZeichen->OnGetCharCount = [this](QObject *) { return OnGetCharCount ? OnGetCharCount(this) : 4; };
    // Has to come after the Build calls and the dancing characters frame, since it measures the
    // controls that exist at this moment.
    FitToPages();
    PCSchriftEffekte->setCurrentIndex(0);
    QObject::connect(PCSchriftEffekte, &QTabWidget::currentChanged, this, [this](int Index) { PageChanged(Index); });
    // The signal was connected after the page was selected, so nothing has announced the first
    // page yet. This direct call sets its help topic.
    PageChanged(0);
    // FInfo is still null here, so the four Enable methods fall back to their plain choices and
    // the dependent panels start out disabled.
    EnableEffekte();
    EnableUmriss();
    EnableFuellung();
    EnableHintergrund();
}

void TFraSchriftEffekte::FitToPages()
{
    int bottom = 0;
    // Looks at the direct children of a page; controls inside a panel count through the panel's
    // own rectangle. QRect::bottom() is top + height - 1, hence the + 1: the polygon panel at y
    // 142 with height 200 has bottom() 341 and counts as 342. With a tab bar 24 pixels high that
    // would need 342 + 24 + 10 = 376, so the minimum of 392 would win.
    for (int i = 0; i < PCSchriftEffekte->count(); ++i)
        for (const QObject *child : PCSchriftEffekte->widget(i)->children())
            if (const auto *control = qobject_cast<const QWidget *>(child))
                bottom = std::max(bottom, control->geometry().bottom() + 1);
    // Below the tabs the pane's frame takes a few pixels of each page.
    const int height = std::max(392, bottom + PCSchriftEffekte->tabBar()->sizeHint().height() + 10);
    // Frame and page control get the same height; resizing the frame alone would not enlarge the
    // pages, as no layout connects the two.
    resize(400, height);
    PCSchriftEffekte->setGeometry(0, 0, 400, height);
}

TFraSchriftEffekte::~TFraSchriftEffekte()
{
    // The child widgets are deleted by the QWidget base destructor, when the members of this class
    // are already gone. Handlers that capture this must not run from then on.
    DetachChildEvents(this);
    // A QTabWidget can emit currentChanged while its pages are being removed. Without the
    // disconnect the lambda would call PageChanged on a partly destroyed frame.
    QObject::disconnect(PCSchriftEffekte, nullptr, this, nullptr);
}

// Creates a width field limited to 0.1 to 6.0 mm in steps of 0.1, with the unit label to its
// right. Write is the setter that receives the converted value, so one factory serves the
// different width fields of the info.
TFloatInput *TFraSchriftEffekte::MmInput(QWidget *Parent, int X, int Y,
                                         std::function<void(TSchriftInfo &, float)> Write)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 64, 26);
    input->SetPrecision(1);
    input->SetMin(0.1);
    input->SetMax(6.0);
    input->SetIncrement(0.1);
    input->SetShowScrollbar(false);
    ReportRangeErrors(input, this);
    // Does nothing while SetInfos is filling the field or when no info is set. Otherwise it rounds
    // to hundredths of a millimetre before scaling to tenths, which removes binary noise: 2.3 *
    // 100 may come out just below 230, is rounded to 230 and stored as 23.0. SetInfos does the
    // reverse with a division by 10.0.
    input->OnChangeValue = [this, input, Write = std::move(Write)] {
        if (FChanging || !FInfo)
            return;
        // Millimetres shown, tenths stored.
        Write(*FInfo, static_cast<float>(std::round(input->Value() * 100.0) / 10.0));
        DoChange();
    };
    // Reports the typing without writing to FInfo; the value itself is taken over in
    // OnChangeValue.
    input->OnChangeText = [this] { DoInput(); };
    FrameLabel(QStringLiteral("mm"), Parent, X + 68, Y + 4, 26);
    return input;
}

// The counterpart of MmInput for relative sizes, with whole-number steps and limits chosen by the
// caller. Some sizes may be 0, others start at 1 or 5.
TFloatInput *TFraSchriftEffekte::PercentInput(QWidget *Parent, int X, int Y, int Min, int Max,
                                              std::function<void(TSchriftInfo &, float)> Write)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 64, 26);
    input->SetPrecision(0);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    input->SetShowScrollbar(false);
    ReportRangeErrors(input, this);
    // The same guards as in MmInput. A field showing 35 hands 0.35 to Write, and SetInfos
    // multiplies by 100.0 to show 35 again.
    input->OnChangeValue = [this, input, Write = std::move(Write)] {
        if (FChanging || !FInfo)
            return;
        // Percent shown, fractions stored.
        Write(*FInfo, static_cast<float>(input->Value() / 100.0));
        DoChange();
    };
    input->OnChangeText = [this] { DoInput(); };
    FrameLabel(QStringLiteral("%"), Parent, X + 68, Y + 4, 16);
    return input;
}

// Creates a colour button whose click and whose result are handled separately: OnBtnClick lets the
// user choose, OnChanged stores the colour through Write and reports it.
TZovColorBox *TFraSchriftEffekte::ColorBox(QWidget *Parent, int X, int Y,
                                           std::function<void(TSchriftInfo &, ARGB)> Write)
{
    auto *box = new TZovColorBox(Parent);
    box->setGeometry(X, Y, 110, 30);
    box->OnBtnClick = [this](QObject *Sender, TColor &Color, uint8_t &Alpha, bool &Changed) {
        // Cleared first, so a click that arrives while the controls are being filled counts as no
        // change. Otherwise ColorButtonClick gets the flag by name and can set it.
        Changed = false;
        if (!FChanging)
            ColorButtonClick(Sender, Color, Alpha, Changed);
    };
    // Setting the colour from SetInfos may end up here as well; the FChanging test keeps that from
    // being written back and reported as an edit.
    box->OnChanged = [this, box, Write = std::move(Write)] {
        if (FChanging || !FInfo)
            return;
        Write(*FInfo, box->GPColor());
        DoChange();
    };
    return box;
}

// Lays out the page for the single effect around the glyphs. A radio button selects the effect,
// the panel beside it holds that effect's values, and the group box below holds direction and
// edge, which several effects share.
void TFraSchriftEffekte::BuildEffekte()
{
    QWidget *page = TSEffekte;
    RBOhneEffekt = EffekteRadio(QStringLiteral("Ohne"), page, 8, 8);
    RBSchatten = EffekteRadio(QStringLiteral("Schattiert:"), page, 8, 38);
    RBRelief = EffekteRadio(QStringLiteral("Relief:"), page, 8, 70);
    RBGravur = EffekteRadio(QStringLiteral("Gravur:"), page, 8, 96);
    RBExtruiert = EffekteRadio(QStringLiteral("Extruiert:"), page, 8, 164);
    RBGluehen = EffekteRadio(QStringLiteral("Glühen:"), page, 8, 198);
    const std::pair<TMyRadioButton *, TTextEffekt> radios[] = {{RBOhneEffekt, teOhne},   {RBSchatten, teSchatten},
                                                               {RBRelief, teRelief},     {RBGravur, teGravur},
                                                               {RBExtruiert, teExtruiert}, {RBGluehen, teGluehen}};
    // The init capture copies the value into the handler. Structured bindings cannot be captured
    // by plain name before C++20, and a reference would dangle once the loop is over.
    for (const auto &[radio, effekt] : radios)
        radio->OnClick = [this, effekt = effekt] {
            if (FChanging || !FInfo)
                return;
            // The info is written first because EnableEffekte reads the effect back from it. The
            // owner is told last, when info and controls agree again. The other radio groups keep
            // the same order.
            FInfo->SetTextEffekt(effekt);
            EnableEffekte();
            DoChange();
        };

    PnSchatten = EffektePanel(page, 110, 34, 280, 32);
    FrameLabel(QStringLiteral("Stärke:"), PnSchatten, 0, 6, 46);
    FISchatten = MmInput(PnSchatten, 46, 2, [](TSchriftInfo &I, float V) { I.SetBreiteSchatten(V); });
    CBSchatten = ColorBox(PnSchatten, 164, 0, [](TSchriftInfo &I, ARGB V) { I.SetFarbeSchatten(V); });

    // One panel for two radio buttons: relief and engraving share the width and both colours, so
    // EnableEffekte turns it on for either of them.
    PnRelief = EffektePanel(page, 110, 68, 280, 92);
    FrameLabel(QStringLiteral("Stärke:"), PnRelief, 0, 6, 46);
    FIRelief = MmInput(PnRelief, 46, 2, [](TSchriftInfo &I, float V) { I.SetBreiteRelief(V); });
    FrameLabel(QStringLiteral("\"Helle\" Farbe:"), PnRelief, 0, 38, 100);
    CBReliefHell = ColorBox(PnRelief, 100, 32, [](TSchriftInfo &I, ARGB V) { I.SetFarbeHell(V); });
    FrameLabel(QStringLiteral("\"Dunkle\" Farbe:"), PnRelief, 0, 68, 100);
    CBReliefDunkel = ColorBox(PnRelief, 100, 62, [](TSchriftInfo &I, ARGB V) { I.SetFarbeDunkel(V); });

    PnExtruiert = EffektePanel(page, 110, 160, 280, 32);
    FIExtruiert = MmInput(PnExtruiert, 46, 2, [](TSchriftInfo &I, float V) { I.SetBreiteExtrude(V); });
    CBExtruiert = ColorBox(PnExtruiert, 164, 0, [](TSchriftInfo &I, ARGB V) { I.SetFarbeExtrude(V); });

    PnGluehen = EffektePanel(page, 110, 194, 280, 32);
    FIGluehen = MmInput(PnGluehen, 46, 2, [](TSchriftInfo &I, float V) { I.SetBreiteGluehen(V); });
    CBGluehen = ColorBox(PnGluehen, 164, 0, [](TSchriftInfo &I, ARGB V) { I.SetFarbeGluehen(V); });

    GBEffekte = new TZovGroupBox(QStringLiteral("Weitere Angaben:"), page);
    GBEffekte->setGeometry(8, 236, 380, 96);
    FrameLabel(QStringLiteral("Effekt-Richtung:"), GBEffekte, 8, 30, 100);
    // Table of the direction buttons. The first member is a reference to the class's pointer, so
    // the loop can assign the new button through it even though the entries are const.
    const struct
    {
        TImgSpeedBtn *&Button;
        const char16_t *Face;
        const char16_t *Hint;
        int32_t Image; // of the shadow list
    } richtungen[] = {{BtnEffektUR, u"\u2198", u"Schatten unten-rechts", 3},
                      {BtnEffektUL, u"\u2199", u"Schatten unten-links", 0},
                      {BtnEffektOL, u"\u2196", u"Schatten oben-links", 2},
                      {BtnEffektOR, u"\u2197", u"Schatten oben-rechts", 1}};
    int x = 110;
    // Counts up along the table, starting at sdBottomRight, so the rows must follow the order of
    // the direction values. The image number is separate and does not follow this order. SetInfos
    // uses the direction as an index into RichtungButtons, which lists the buttons in the same
    // sequence.
    int richtung = sdBottomRight;
    for (const auto &r : richtungen) {
        r.Button = new TImgSpeedBtn(GBEffekte);
        r.Button->SetCaption(QString::fromUtf16(r.Face));
        r.Button->setToolTip(QString::fromUtf16(r.Hint));
        SetListImage(*r.Button, TImageListKind::ILSchatten22, r.Image);
        r.Button->SetGroupIndex(1);
        r.Button->setGeometry(x, 24, 30, 30);
        // The counter is captured by value, so a button keeps the direction it was created with
        // while the loop goes on counting.
        r.Button->OnClick = [this, richtung] {
            if (FChanging || !FInfo)
                return;
            FInfo->SetEffektRichtung(static_cast<TGPShadowDirection>(richtung));
            DoChange();
        };
        x += 32;
        ++richtung;
    }
    CBHarterRand = new TMyCheckBox(GBEffekte);
    CBHarterRand->setText(QStringLiteral("Harter Rand"));
    CBHarterRand->setGeometry(8, 62, 160, 24);
    CBHarterRand->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        // The box says "hard" while the info stores "soft", so the value is inverted here and
        // again when SetInfos loads it. A checked box stores false.
        FInfo->SetWeicherEffekt(!CBHarterRand->Checked());
        DoChange();
    };
}

// Lays out the outline page. The panels are divided by line rather than by radio button, since the
// outer line's panel is used by the single, the double and the multicoloured outline.
void TFraSchriftEffekte::BuildUmriss()
{
    QWidget *page = TSUmriss;
    RBOhneUmriss = EffekteRadio(QStringLiteral("Ohne"), page, 8, 4);
    RBEinfLinie = EffekteRadio(QStringLiteral("Einfarbige Linie"), page, 8, 26);
    RBDoppelLinie = EffekteRadio(QStringLiteral("Doppelte Linie"), page, 8, 48);
    RBGluehLinie = EffekteRadio(QStringLiteral("Glühende Linie"), page, 200, 4, 180);
    RBMehrfLinie = EffekteRadio(QStringLiteral("Einfache Linie,  unterschiedliche Farben:"), page, 8, 176, 300);
    const std::pair<TMyRadioButton *, TTextOutline> radios[] = {{RBOhneUmriss, toNormal},
                                                                {RBEinfLinie, toOutline},
                                                                {RBDoppelLinie, toDblOutline},
                                                                {RBGluehLinie, toGlowing},
                                                                {RBMehrfLinie, toMultiColor}};
    for (const auto &[radio, outline] : radios)
        radio->OnClick = [this, outline = outline] {
            if (FChanging || !FInfo)
                return;
            FInfo->SetTextOutline(outline);
            EnableUmriss();
            DoChange();
        };

    PnLinie1 = EffektePanel(page, 8, 74, 186, 50);
    FrameLabel(QStringLiteral("Äußere Linie:"), PnLinie1, 0, 0, 120);
    FIBreiteUL1 = MmInput(PnLinie1, 0, 20, [](TSchriftInfo &I, float V) { I.SetBreiteUL1(V); });
    CBFarbeUl1 = ColorBox(PnLinie1, 94, 18, [](TSchriftInfo &I, ARGB V) { I.SetFarbeUL1(V); });
    // Narrower than the 110 pixels set by ColorBox: at x 94 the box would reach 204 and be cut off
    // by the 186 pixel wide panel, while 94 + 90 = 184 fits.
    CBFarbeUl1->resize(90, 30);
    PnLinie2 = EffektePanel(page, 8, 124, 186, 50);
    FrameLabel(QStringLiteral("Innere Linie:"), PnLinie2, 0, 0, 120);
    FIBreiteUL2 = MmInput(PnLinie2, 0, 20, [](TSchriftInfo &I, float V) { I.SetBreiteUL2(V); });
    CBFarbeUL2 = ColorBox(PnLinie2, 94, 18, [](TSchriftInfo &I, ARGB V) { I.SetFarbeUL2(V); });
    CBFarbeUL2->resize(90, 30);
    PnGluehLinie = EffektePanel(page, 200, 26, 190, 98);
    FrameLabel(QStringLiteral("Linie:"), PnGluehLinie, 0, 0, 40);
    FIBreiteGL1 = MmInput(PnGluehLinie, 0, 18, [](TSchriftInfo &I, float V) { I.SetBreiteGL1(V); });
    CBFarbeGL1 = ColorBox(PnGluehLinie, 94, 16, [](TSchriftInfo &I, ARGB V) { I.SetFarbeGL1(V); });
    CBFarbeGL1->resize(90, 30);
    FrameLabel(QStringLiteral("Glüheffekt:"), PnGluehLinie, 0, 48, 80);
    FIBreiteGL2 = MmInput(PnGluehLinie, 0, 66, [](TSchriftInfo &I, float V) { I.SetBreiteGL2(V); });
    CBFarbeGL2 = ColorBox(PnGluehLinie, 94, 64, [](TSchriftInfo &I, ARGB V) { I.SetFarbeGL2(V); });
    CBFarbeGL2->resize(90, 30);

    CBAbgerundet = new TMyCheckBox(page);
    CBAbgerundet->setText(QStringLiteral("Linien werden abgerundet"));
    CBAbgerundet->setGeometry(200, 130, 190, 24);
    CBAbgerundet->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetULRounded(CBAbgerundet->Checked());
        DoChange();
    };

    // The colour list edits the info by itself once SetInfos has passed it on, so its handler here
    // has nothing to write and just reports. The first argument is true here and false for the
    // list on the fill page.
    PnMehrfLinie = new TSchriftFarbenListe(true, page);
    PnMehrfLinie->move(8, 198);
    PnMehrfLinie->OnListChanged = [this] { DoChange(); };
    PnMehrfLinie->OnGetCharCount = [this] { return OnGetCharCount ? OnGetCharCount(this) : 4; };
    // From here on the members are shortcuts to controls that the colour list created. They must
    // be taken after the list exists and are valid as long as it lives.
    DGMULColors = PnMehrfLinie->DGColors;
    CBMULCurrentColor = PnMehrfLinie->CBCurrentColor;
    BtnMULColorAppend = PnMehrfLinie->BtnColorAppend;
    BtnMULColorInsert = PnMehrfLinie->BtnColorInsert;
    BtnMULColorDelete = PnMehrfLinie->BtnColorDelete;
    BtnMULAnzahl = PnMehrfLinie->BtnAnzahl;
    BtnMULZufall = PnMehrfLinie->BtnZufall;
    CBMULColorRange = PnMehrfLinie->CBColorRange;
    CBMULGrayAllowed = PnMehrfLinie->CBGrayAllowed;
    CBMULOszilieren = PnMehrfLinie->CBOszilieren;
}

// Lays out the page for the inside of the glyphs. Four of the six choices need no further values;
// the fill and the multicoloured choice each have a panel that EnableFuellung switches.
void TFraSchriftEffekte::BuildFuellung()
{
    QWidget *page = TSFuellung;
    RBSchriftfarbe = EffekteRadio(QStringLiteral("Schriftfarbe"), page, 8, 4);
    RBOhneFuellung = EffekteRadio(QStringLiteral("Ohne"), page, 8, 26);
    RBMaske = EffekteRadio(QStringLiteral("Objekthintergrund"), page, 200, 4);
    RBHintergrund = EffekteRadio(QStringLiteral("Objektfüllung"), page, 200, 26);
    RBFuellung = EffekteRadio(QStringLiteral("Füllung:"), page, 8, 52);
    RBMehrfarbig = EffekteRadio(QStringLiteral("Mehrfarbig:"), page, 8, 160);
    const std::pair<TMyRadioButton *, TTextFuellung> radios[] = {
        {RBSchriftfarbe, tfSchriftFarbe}, {RBOhneFuellung, tfOhne}, {RBMaske, tfMaske},
        {RBHintergrund, tfHintergrund},   {RBFuellung, tfFuellung}, {RBMehrfarbig, tfMehrfarbig}};
    for (const auto &[radio, fuellung] : radios)
        radio->OnClick = [this, fuellung = fuellung] {
            if (FChanging || !FInfo)
                return;
            FInfo->SetTextFuellung(fuellung);
            EnableFuellung();
            DoChange();
        };

    PnTextFuelllung = EffektePanel(page, 8, 76, 380, 80);
    auto *preview = new TEffekteFillPreview(PnTextFuelllung);
    preview->setGeometry(0, 0, 90, 46);
    // Reads FInfo at paint time, so SetInfos needs no separate call to give the preview its new
    // fill, just a repaint.
    preview->Fill = [this]() -> TFillInfo * { return FInfo ? FInfo->Fuellung() : nullptr; };
    preview->OnDblClick = [this] { EditFuellung(); };
    PBPreview = preview;
    BtnFuellung = new TImgButton(PnTextFuelllung);
    BtnFuellung->SetCaption(QStringLiteral("Füllung ..."));
    BtnFuellung->setGeometry(100, 10, 110, 28);
    // The button and a double click on the preview lead to the same method, which checks for
    // itself whether editing is possible.
    BtnFuellung->OnClick = [this] { EditFuellung(); };
    CBRotFuellung = new TDataComboBox(PnTextFuelllung);
    CBRotFuellung->setEditable(false);
    CBRotFuellung->setGeometry(0, 52, 380, 24);
    // The position of an entry is the stored value, cast to TTextRotFuellung in the handler below.
    // Entries may be translated, but not reordered without changing the enumeration.
    for (const char16_t *item :
         {u"Die Füllung wird nicht gedreht", u"Die Füllung hat die gleiche Drehung wie das Objekt",
          u"Die Füllung hat die gleiche Drehung wie der Text",
          u"Jedes Zeichen wird einzeln gefüllt und entsprechend gedreht"})
        CBRotFuellung->addItem(QString::fromUtf16(item));
    CBRotFuellung->OnChange = [this] {
        // The index is -1 when nothing is selected in a Qt combo box. The range test keeps that
        // and other values outside the enumeration from being cast and stored.
        const int index = CBRotFuellung->currentIndex();
        if (FChanging || !FInfo || index < trfKeine || index > trfZeichen)
            return;
        FInfo->SetTextRotFuellung(static_cast<TTextRotFuellung>(index));
        DoChange();
    };

    // The second colour list, for the characters' fill instead of their outline. Like the first,
    // it receives the info in SetInfos and reports its changes through DoChange.
    PnMehrfFuellung = new TSchriftFarbenListe(false, page);
    PnMehrfFuellung->move(8, 184);
    PnMehrfFuellung->OnListChanged = [this] { DoChange(); };
    PnMehrfFuellung->OnGetCharCount = [this] { return OnGetCharCount ? OnGetCharCount(this) : 4; };
    DGMFFColors = PnMehrfFuellung->DGColors;
    CBMFFCurrentColor = PnMehrfFuellung->CBCurrentColor;
    BtnMFFColorAppend = PnMehrfFuellung->BtnColorAppend;
    BtnMFFColorInsert = PnMehrfFuellung->BtnColorInsert;
    BtnMFFColorDelete = PnMehrfFuellung->BtnColorDelete;
    BtnMFFAnzahl = PnMehrfFuellung->BtnAnzahl;
    BtnMFFZufall = PnMehrfFuellung->BtnZufall;
    CBMFFColorRange = PnMehrfFuellung->CBColorRange;
    CBMFFGrayAllowed = PnMehrfFuellung->CBGrayAllowed;
    CBMFFOszilieren = PnMehrfFuellung->CBOszilieren;
}

// Lays out the page for the background behind the text. Sizes here are percentages, not
// millimetres, and the polygon has an extra stack of pages because the size it needs depends on
// the chosen form.
void TFraSchriftEffekte::BuildHintergrund()
{
    QWidget *page = TSHintergrunrd;
    FrameLabel(QStringLiteral("(Alle Angaben relativ zur aktuellen Schriftgröße)"), page, 8, 2, 380);
    RBHGOhne = EffekteRadio(QStringLiteral("Ohne"), page, 8, 24);
    RBHGGluehen = EffekteRadio(QStringLiteral("Glühen:"), page, 8, 50);
    RBHGOversized = EffekteRadio(QStringLiteral("Übergröße:"), page, 8, 84);
    RBHGPolygon = EffekteRadio(QStringLiteral("Fläche:"), page, 8, 118);
    const std::pair<TMyRadioButton *, TTextHintergrund> radios[] = {
        {RBHGOhne, thOhne}, {RBHGGluehen, thGluehen}, {RBHGOversized, thOversized}, {RBHGPolygon, thPolygon}};
    for (const auto &[radio, hg] : radios)
        radio->OnClick = [this, hg = hg] {
            if (FChanging || !FInfo)
                return;
            FInfo->SetTextHG(hg);
            EnableHintergrund();
            DoChange();
        };

    PnHGGluehen = EffektePanel(page, 110, 46, 280, 32);
    FrameLabel(QStringLiteral("Rel. Stärke:"), PnHGGluehen, 0, 6, 76);
    FIHGGluehen = PercentInput(PnHGGluehen, 76, 2, 1, 100, [](TSchriftInfo &I, float V) { I.SetRelSizeHGGluehen(V); });
    // A starting value for the time before an info is loaded. FInfo is null during construction,
    // so the handler returns without writing; SetInfos replaces the value later.
    FIHGGluehen->SetValue(100);
    CBHGGluehen = ColorBox(PnHGGluehen, 168, 0, [](TSchriftInfo &I, ARGB V) { I.SetFarbeHGGluehen(V); });
    PnHGOversized = EffektePanel(page, 110, 80, 280, 32);
    FrameLabel(QStringLiteral("Rel. Stärke:"), PnHGOversized, 0, 6, 76);
    FIHGOversized =
        PercentInput(PnHGOversized, 76, 2, 1, 100, [](TSchriftInfo &I, float V) { I.SetRelSizeHGOversized(V); });
    CBHGOversized = ColorBox(PnHGOversized, 168, 0, [](TSchriftInfo &I, ARGB V) { I.SetFarbeHGOversized(V); });

    PnHGPolygon = EffektePanel(page, 8, 142, 384, 200);
    FrameLabel(QStringLiteral("Form:"), PnHGPolygon, 0, 4, 40);
    CBHGPolygonForm = new TDataComboBox(PnHGPolygon);
    CBHGPolygonForm->setEditable(false);
    CBHGPolygonForm->setGeometry(44, 0, 336, 24);
    // As with the rotation list, the position of an entry is the value stored as TGPBkgrShapeForm,
    // so the order of the texts must match the enumeration.
    for (const char16_t *item :
         {u"Normales Rechteck", u"Abgerundetes Rechteck", u"Rechteck mit abgeflachen Ecken",
          u"Sechseck, die vertikalen Seiten laufen spitz zusammen", u"Oval, die vertikalen Seiten sind halbrund",
          u"Seiten links und rechts sind Rundungen"})
        CBHGPolygonForm->addItem(QString::fromUtf16(item));
    CBHGPolygonForm->OnChange = [this] {
        const int index = CBHGPolygonForm->currentIndex();
        if (FChanging || !FInfo || index < sfRectangle || index > sfRoundedSides)
            return;
        FInfo->SetTextHGForm(static_cast<TGPBkgrShapeForm>(index));
        // The form decides which size field applies, so the stack is switched right after the new
        // form has been stored; ShowFormSize reads it back from FInfo.
        ShowFormSize();
        DoChange();
    };
    FrameLabel(QStringLiteral("Horizotaler Überstand:"), PnHGPolygon, 0, 34, 150);
    FIHGPolySizeX =
        PercentInput(PnHGPolygon, 150, 30, 0, 100, [](TSchriftInfo &I, float V) { I.SetRelSizeHGPolygonX(V); });
    FrameLabel(QStringLiteral("Vertikaler Überstand:"), PnHGPolygon, 0, 64, 150);
    FIHGPolySizeY =
        PercentInput(PnHGPolygon, 150, 60, 0, 100, [](TSchriftInfo &I, float V) { I.SetRelSizeHGPolygonY(V); });
    FrameLabel(QStringLiteral("Verlaufsbreite:"), PnHGPolygon, 0, 94, 150);
    FIHGPolyVerlauf =
        PercentInput(PnHGPolygon, 150, 90, 0, 100, [](TSchriftInfo &I, float V) { I.SetSmoothHGPolygon(V); });
    CBHGPolygon = ColorBox(PnHGPolygon, 270, 30, [](TSchriftInfo &I, ARGB V) { I.SetFarbeHGPolygon(V); });
    CBHGPolygon->resize(110, 30);
    CBHGPolyKomplett = new TMyCheckBox(PnHGPolygon);
    CBHGPolyKomplett->setText(QStringLiteral("Fläche umfasst den kompletten (mehrzeiligen)Text"));
    CBHGPolyKomplett->setGeometry(0, 170, 380, 24);
    CBHGPolyKomplett->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetTextHGKomplett(CBHGPolyKomplett->Checked());
        DoChange();
    };

    PCFormSize = new QStackedWidget(PnHGPolygon);
    PCFormSize->setGeometry(0, 120, 384, 48);
    // Creates one page of the stack with its caption, percent field and trailing text. Page and
    // Input are references to members, so the call fills both. The page has no parent until
    // addWidget gives it to the stack, which then owns it. The trailing text starts at 234 = 150 +
    // 68 + 16, where the unit label of PercentInput ends.
    const auto sizePage = [this](QWidget *&Page, TFloatInput *&Input, const QString &Caption, const QString &Tail,
                                 int Min, std::function<void(TSchriftInfo &, float)> Write) {
        Page = new QWidget;
        FrameLabel(Caption, Page, 0, 14, 150);
        Input = PercentInput(Page, 150, 10, Min, 100, std::move(Write));
        FrameLabel(Tail, Page, 234, 14, 150);
        PCFormSize->addWidget(Page);
    };
    // An empty page for forms without a size of their own, so the stack keeps its place on the
    // panel when there is nothing to enter.
    TSNoSize = new QWidget;
    PCFormSize->addWidget(TSNoSize);
    sizePage(TSRoundSize, FIHGRoundSize, QStringLiteral("Größe der Rundung:"),
             QStringLiteral("% der kleinsten Flächenseite"), 1,
             [](TSchriftInfo &I, float V) { I.SetHGPolyRoundSize(V); });
    sizePage(TSLevelSize, FIHGLevelSize, QStringLiteral("Größe der Ablachung:"),
             QStringLiteral("% der kleinsten Seitenlänge"), 1,
             [](TSchriftInfo &I, float V) { I.SetHGPolyLevelSize(V); });
    sizePage(TSHexaSize, FIHGHexaSize, QStringLiteral("Größe der Ausbuchtung:"),
             QStringLiteral("% der halben Formhöhe"), 1, [](TSchriftInfo &I, float V) { I.SetHGPolyHexaSize(V); });
    sizePage(TSBulgeSize, FIHGBulgeSize, QStringLiteral("Größe der Ausbuchtung:"),
             QStringLiteral("% zur Flächenhöhe"), 5, [](TSchriftInfo &I, float V) { I.SetHGPolyBulgeSize(V); });
    // Matches the lower limit of this field, which is 5 where the other three form sizes start at
    // 1. SetInfos puts the stored value in its place.
    FIHGBulgeSize->SetValue(5);
}

// The position in the array is the direction value, which lets SetInfos find the button by index.
// It must agree with the order in which BuildEffekte numbers the buttons.
std::array<TImgSpeedBtn *, 4> TFraSchriftEffekte::RichtungButtons() const
{
    return {BtnEffektUR, BtnEffektUL, BtnEffektOL, BtnEffektOR};
}

void TFraSchriftEffekte::SetInfos(TSchriftInfo *Info)
{
    // Keeps FChanging set until the method is left, including the early return. Without it,
    // filling the controls would trigger their handlers, which would write values back and report
    // edits nobody made.
    TFlagScope changing(FChanging);
    // Stored before anything else, because the Enable methods, ShowFormSize and the preview read
    // FInfo and not a parameter. With null the method ends here and the controls go on showing
    // what they had.
    FInfo = Info;
    if (!FInfo)
        return;
    // Effect.
    const std::array<TMyRadioButton *, 6> effekte{RBOhneEffekt, RBSchatten, RBRelief, RBGravur, RBExtruiert, RBGluehen};
    // The enumeration value is the index, so the array above must follow the enumeration. As
    // size_t a negative value becomes very large and fails the test; a value outside the array
    // leaves the selection as it was.
    if (const size_t e = FInfo->TextEffekt(); e < effekte.size())
        effekte[e]->SetChecked(true);
    // Tenths of a millimetre become millimetres, the reverse of what MmInput stores: 15 is shown
    // as 1.5. Dividing by 10.0 keeps the decimal place even if the getter returns an integer.
    FISchatten->SetValue(FInfo->BreiteSchatten() / 10.0);
    FIRelief->SetValue(FInfo->BreiteRelief() / 10.0);
    FIGluehen->SetValue(FInfo->BreiteGluehen() / 10.0);
    FIExtruiert->SetValue(FInfo->BreiteExtrude() / 10.0);
    CBSchatten->SetGPColor(FInfo->FarbeSchatten());
    CBReliefHell->SetGPColor(FInfo->FarbeHell());
    CBReliefDunkel->SetGPColor(FInfo->FarbeDunkel());
    CBExtruiert->SetGPColor(FInfo->FarbeExtrude());
    CBGluehen->SetGPColor(FInfo->FarbeGluehen());
    const auto buttons = RichtungButtons();
    // Presses the button for the stored direction, with the same bounds test as for the radio
    // buttons.
    if (const size_t r = FInfo->EffektRichtung(); r < buttons.size())
        buttons[r]->SetDown(true);
    CBHarterRand->SetChecked(!FInfo->WeicherEffekt());
    // Needed here because the click handlers that normally refresh the panels do not run their
    // bodies while FChanging is set.
    EnableEffekte();
    // Outline.
    const std::array<TMyRadioButton *, 5> umrisse{RBOhneUmriss, RBEinfLinie, RBDoppelLinie, RBGluehLinie, RBMehrfLinie};
    if (const size_t o = FInfo->TextOutline(); o < umrisse.size())
        umrisse[o]->SetChecked(true);
    CBAbgerundet->SetChecked(FInfo->ULRounded());
    FIBreiteUL1->SetValue(FInfo->BreiteUL1() / 10.0);
    FIBreiteUL2->SetValue(FInfo->BreiteUL2() / 10.0);
    FIBreiteGL1->SetValue(FInfo->BreiteGL1() / 10.0);
    FIBreiteGL2->SetValue(FInfo->BreiteGL2() / 10.0);
    CBFarbeUl1->SetGPColor(FInfo->FarbeUL1());
    CBFarbeUL2->SetGPColor(FInfo->FarbeUL2());
    CBFarbeGL1->SetGPColor(FInfo->FarbeGL1());
    CBFarbeGL2->SetGPColor(FInfo->FarbeGL2());
    PnMehrfLinie->SetInfos(FInfo);
    EnableUmriss();
    // Fill.
    const std::array<TMyRadioButton *, 6> fuellungen{RBMaske,    RBHintergrund, RBOhneFuellung,
                                                     RBSchriftfarbe, RBFuellung, RBMehrfarbig};
    // The array follows the values of TTextFuellung, which differ from the order of the buttons on
    // the page: the background mask comes first here, the font colour first on the page.
    if (const size_t f = FInfo->TextFuellung(); f < fuellungen.size())
        fuellungen[f]->SetChecked(true);
    CBRotFuellung->setCurrentIndex(FInfo->TextRotFuellung());
    PnMehrfFuellung->SetInfos(FInfo);
    EnableFuellung();
    // The fill belongs to the new info now, and the preview fetches it when it next paints.
    PBPreview->update();
    // Background.
    const std::array<TMyRadioButton *, 4> hintergruende{RBHGOhne, RBHGGluehen, RBHGOversized, RBHGPolygon};
    if (const size_t h = FInfo->TextHG(); h < hintergruende.size())
        hintergruende[h]->SetChecked(true);
    // Fractions become percent, the reverse of PercentInput: 0.5 is shown as 50.
    FIHGGluehen->SetValue(FInfo->RelSizeHGGluehen() * 100.0);
    FIHGOversized->SetValue(FInfo->RelSizeHGOversized() * 100.0);
    FIHGPolySizeX->SetValue(FInfo->RelSizeHGPolygonX() * 100.0);
    FIHGPolySizeY->SetValue(FInfo->RelSizeHGPolygonY() * 100.0);
    FIHGPolyVerlauf->SetValue(FInfo->SmoothHGPolygon() * 100.0);
    FIHGRoundSize->SetValue(FInfo->HGPolyRoundSize() * 100.0);
    FIHGLevelSize->SetValue(FInfo->HGPolyLevelSize() * 100.0);
    FIHGHexaSize->SetValue(FInfo->HGPolyHexaSize() * 100.0);
    FIHGBulgeSize->SetValue(FInfo->HGPolyBulgeSize() * 100.0);
    CBHGPolygonForm->setCurrentIndex(FInfo->TextHGForm());
    CBHGPolyKomplett->SetChecked(FInfo->TextHGKomplett());
    CBHGGluehen->SetGPColor(FInfo->FarbeHGGluehen());
    CBHGOversized->SetGPColor(FInfo->FarbeHGOversized());
    CBHGPolygon->SetGPColor(FInfo->FarbeHGPolygon());
    EnableHintergrund();
    // Selects the size field for the form just loaded. The combo box handler that does this for
    // the user returns early during loading.
    ShowFormSize();
    // Dancing characters.
    FraTanzendeZeichen->SetInfos(FInfo);
}

// Derives the state from the info and not from the radio buttons, so it gives the same result
// after a click and after loading. Without an info it behaves as for no effect.
void TFraSchriftEffekte::EnableEffekte()
{
    const TTextEffekt e = FInfo ? FInfo->TextEffekt() : teOhne;
    PnSchatten->SetEnabled(e == teSchatten);
    PnRelief->SetEnabled(e == teRelief || e == teGravur);
    PnExtruiert->SetEnabled(e == teExtruiert);
    PnGluehen->SetEnabled(e == teGluehen);
    // Direction and edge apply to shadow, relief, engraving and extrusion. Glow is left out, so
    // choosing it disables the group as choosing no effect does.
    GBEffekte->SetEnabled(e == teSchatten || e == teRelief || e == teGravur || e == teExtruiert);
}

void TFraSchriftEffekte::EnableUmriss()
{
    const TTextOutline o = FInfo ? FInfo->TextOutline() : toNormal;
    // The multicoloured outline still takes its width from this panel, although its colours come
    // from the list.
    PnLinie1->SetEnabled(o == toOutline || o == toDblOutline || o == toMultiColor);
    // Follows the panel with a narrower condition: for the multicoloured outline the width stays
    // editable, but the single colour is disabled in favour of the list.
    CBFarbeUl1->SetEnabled(o == toOutline || o == toDblOutline);
    PnLinie2->SetEnabled(o == toDblOutline);
    PnGluehLinie->SetEnabled(o == toGlowing);
    PnMehrfLinie->SetEnabled(o == toMultiColor);
    // Rounding is offered for every outline type, so the one case that disables it is having no
    // outline.
    CBAbgerundet->setEnabled(o != toNormal);
}

// Disabling the fill panel also blocks EditFuellung, which asks this panel before it opens the
// dialog.
void TFraSchriftEffekte::EnableFuellung()
{
    const TTextFuellung f = FInfo ? FInfo->TextFuellung() : tfSchriftFarbe;
    PnTextFuelllung->SetEnabled(f == tfFuellung);
    PnMehrfFuellung->SetEnabled(f == tfMehrfarbig);
}

// At most one of the three panels is enabled, as the background types exclude one another. With
// thOhne, or without an info, all three are disabled.
void TFraSchriftEffekte::EnableHintergrund()
{
    const TTextHintergrund h = FInfo ? FInfo->TextHG() : thOhne;
    PnHGGluehen->SetEnabled(h == thGluehen);
    PnHGOversized->SetEnabled(h == thOversized);
    PnHGPolygon->SetEnabled(h == thPolygon);
}

// Maps the form to the page with its size field. The stack is switched even while the polygon
// panel is disabled, so the right field is there when the polygon is chosen.
void TFraSchriftEffekte::ShowFormSize()
{
    switch (FInfo ? FInfo->TextHGForm() : sfRectangle) {
    case sfRoundRect:
        PCFormSize->setCurrentWidget(TSRoundSize);
        break;
    case sfLeveled:
        PCFormSize->setCurrentWidget(TSLevelSize);
        break;
    case sfHexagon:
        PCFormSize->setCurrentWidget(TSHexaSize);
        break;
    case sfRoundedSides:
        PCFormSize->setCurrentWidget(TSBulgeSize);
        break;
    // Covers the plain rectangle, which is also used when no info is set, and forms that have no
    // size to enter.
    default:
        PCFormSize->setCurrentWidget(TSNoSize);
        break;
    }
}

// Runs when the user changes the page and once from the constructor. Index 4, the dancing
// characters, sets topic 49.
void TFraSchriftEffekte::PageChanged(int Index)
{
    // QTabWidget reports -1 when no page is left, which must not be used as an index.
    if (Index < 0 || Index >= int(std::size(EffektePageHelp)))
        return;
    FHelpContext = EffektePageHelp[Index];
    // On the page control rather than the frame: a dialog gives the frame the topic of its own
    // page, and F1 on the pages and their tabs asks for the inner page's topic.
    SetHelpContext(PCSchriftEffekte, FHelpContext);
}

void TFraSchriftEffekte::EditFuellung()
{
    // The panel is enabled when the info uses tfFuellung, so the button and the double click have
    // no effect for the other kinds of fill.
    if (!FInfo || !PnTextFuelllung->Enabled())
        return;
    // The dialog works on the info's own fill, passed by reference, so nothing has to be copied
    // back. A false result ends the method without a repaint or a report.
    if (!TDlgFuellung::Execute(*FInfo->Fuellung(), nullptr))
        return;
    PBPreview->update();
    DoChange();
}

// The common end of an edit; by then the new value is already in FInfo. FChanging is not tested
// here but in the handlers before they write, so code that calls this directly must not do so
// while loading.
void TFraSchriftEffekte::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// Unlike DoChange it tests FChanging itself, because the text handlers of the number fields call
// it without a check of their own and SetInfos changes those texts.
void TFraSchriftEffekte::DoInput()
{
    if (!FChanging && OnChangeInput)
        OnChangeInput(this);
}
