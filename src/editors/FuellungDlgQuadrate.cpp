// The "Quadrate" page of the fill dialog: a block of squares, coloured by one colour, a list,
// random colours or a gradient, and turned by a pattern of rotations.

#include "FuellungDlg.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "FuellungDlgColorList.h"
#include "FuellungDlgPageTools.h"
#include "GdiPStuffGeometry.h"
#include "MyGDIPAPI.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternQuadrate.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QPushButton>

#include <cmath>

// Edits a working TPatternQuadrate through a page of widgets: layout on the left, rotation and a
// tab control of colour modes on the right. BuildQuadratePage creates and wires the controls,
// ShowQuadrate fills them from the pattern, and the handlers store a change and invalidate the
// preview. They do nothing to the pattern while FUpdating is set, which must hold while the page
// is being filled. The chosen tab is itself a setting: it decides the colour mode. The single
// colour and the start of the gradient share one stored colour, Farbe1, so changing tabs has to
// write it again.
TPatternQuadrate *TDlgFuellung::PatternQuadrate() const
{
    return dynamic_cast<TPatternQuadrate *>(WorkingPattern(ptQuadrate));
}

namespace {

// Builds a drop-down whose items are numbered from 0 in list order. The alignment handlers cast
// the item's index to TRectAlign, so the texts must be passed in the order of that enum, with the
// centred entry at the position of raCenter.
TDataComboBox *AlignBox(QWidget *Parent, int X, int Y, std::initializer_list<const char *> Items)
{
    auto *box = new TDataComboBox(Parent);
    box->setGeometry(X, Y, 130, 24);
    int32_t value = 0;
    for (const char *item : Items)
        box->AddValue(QString::fromUtf8(item), value++);
    return box;
}

} // namespace

void TDlgFuellung::BuildQuadratePage()
{
    QWidget *page = FPatternPages[ptQuadrate];

    PageLabelAt(QStringLiteral("Größe:"), page, 6, 4, 92);
    FIQuadGroesse = PageFloatAt(page, 100, 4, 64, 1, 50);
    PageLabelAt(QStringLiteral("Zwischenraum:"), page, 6, 30, 92);
    FIQuadZwischen = PageFloatAt(page, 100, 30, 64, 0, 50);
    PageLabelAt(QStringLiteral("Spalten:"), page, 6, 56, 92);
    IIQuadSpalten = PageIntAt(page, 100, 56, 64, 2, 500);
    PageLabelAt(QStringLiteral("Reihen:"), page, 6, 82, 92);
    IIQuadReihen = PageIntAt(page, 100, 82, 64, 2, 500);
    PageLabelAt(QStringLiteral("Horz. Ausrichtung:"), page, 6, 110, 120);
    CBQuadHAusrichtung = AlignBox(page, 6, 130, {"am linken Rand", "zentriert", "am rechten Rand"});
    LbQuadHAbstand = PageLabelAt(QStringLiteral("Abstand vom Rand:"), page, 140, 110, 110);
    FIQuadHAbstand = PageFloatAt(page, 140, 130, 60, 0, 50);
    PageLabelAt(QStringLiteral("Vert. Ausrichtung: "), page, 6, 158, 120);
    CBQuadVAusrichtung = AlignBox(page, 6, 178, {"am oberen Rand", "zentriert", "am unteren Rand"});
    LbQuadVAbstand = PageLabelAt(QStringLiteral("Abstand vom Rand:"), page, 140, 158, 110);
    FIQuadVAbstand = PageFloatAt(page, 140, 178, 60, 0, 50);

    GBQuadDrehung = new TZovGroupBox(QStringLiteral("Drehung:"), page);
    GBQuadDrehung->setGeometry(256, 2, 248, 80);
    PageLabelAt(QStringLiteral("Max.:"), GBQuadDrehung, 8, 18, 40);
    // Whole degrees, where the sign gives the direction. The pattern stores a float, see
    // ShowQuadrate for the rounding.
    IIQuadDrehung = PageIntAt(GBQuadDrehung, 48, 18, 60, -360, 360);
    CBQuadDrehZufall = new QCheckBox(QStringLiteral("Zufällig"), GBQuadDrehung);
    CBQuadDrehZufall->setGeometry(116, 20, 70, 20);
    BtnQuadDrehen = new QPushButton(QStringLiteral("drehen"), GBQuadDrehung);
    BtnQuadDrehen->setGeometry(188, 18, 54, 24);
    PageLabelAt(QStringLiteral("Drehmuster:"), GBQuadDrehung, 8, 48, 80);
    CBQuadDrehVerlauf = new TDataComboBox(GBQuadDrehung);
    CBQuadDrehVerlauf->setGeometry(88, 46, 70, 26);
    FillDistributionItems(CBQuadDrehVerlauf, 24);
    CBQuadDrehInverse = new QCheckBox(QStringLiteral("Invertieren"), GBQuadDrehung);
    CBQuadDrehInverse->setGeometry(164, 48, 82, 20);

    PCQuadFarben = new TMyPageControl(page);
    PCQuadFarben->setGeometry(256, 86, 250, 170);
    // Lets the tab bar scroll when the four captions do not fit into the width of 250 pixels.
    PCQuadFarben->setUsesScrollButtons(true);
    TSQuadEinfarbig = new TMyTabSheet;
    TSQuadMehrfarbig = new TMyTabSheet;
    TSQuadZufaellig = new TMyTabSheet;
    TSQuadVerlauf = new TMyTabSheet;
    PCQuadFarben->AddPage(TSQuadEinfarbig, QStringLiteral("Einfarbig"));
    PCQuadFarben->AddPage(TSQuadMehrfarbig, QStringLiteral("Mehrfarbig"));
    PCQuadFarben->AddPage(TSQuadZufaellig, QStringLiteral("Zufällige Farben"));
    PCQuadFarben->AddPage(TSQuadVerlauf, QStringLiteral("Farbverlauf"));

    CBQuadFarbe = new TZovColorBox(TSQuadEinfarbig);
    CBQuadFarbe->SetNewStyle(false);
    CBQuadFarbe->setGeometry(8, 8, 120, 25);

    DGQuadFarben = new TSwatchDragGrid(TSQuadMehrfarbig);
    DGQuadFarben->setGeometry(4, 4, 236, 40);
    BtnQuadMFInsert = new QPushButton(QStringLiteral("Einfügen"), TSQuadMehrfarbig);
    BtnQuadMFInsert->setGeometry(4, 48, 74, 24);
    BtnQuadMFInsert->setToolTip(QStringLiteral("Einfügen einer weiteren Farbe\nvor der aktuellen Farbe"));
    BtnQuadMFAppend = new QPushButton(QStringLiteral("Anhängen"), TSQuadMehrfarbig);
    BtnQuadMFAppend->setGeometry(80, 48, 74, 24);
    BtnQuadMFAppend->setToolTip(QStringLiteral("Hinzufügen einer weiteren Farbe"));
    BtnQuadMFDelete = new QPushButton(QStringLiteral("Entfernen"), TSQuadMehrfarbig);
    BtnQuadMFDelete->setGeometry(156, 48, 80, 24);
    BtnQuadMFDelete->setToolTip(QStringLiteral("Entfernt die aktuelle Farbe"));
    PageLabelAt(QStringLiteral("Aktuell:"), TSQuadMehrfarbig, 4, 78, 56);
    CBQuadMFFarbe = new TZovColorBox(TSQuadMehrfarbig);
    CBQuadMFFarbe->SetNewStyle(false);
    CBQuadMFFarbe->setGeometry(60, 78, 100, 25);
    BtnQuadMFFaerben = new QPushButton(QStringLiteral("ändern"), TSQuadMehrfarbig);
    BtnQuadMFFaerben->setGeometry(166, 78, 70, 24);

    CBQuadZFFarben = new TDataComboBox(TSQuadZufaellig);
    CBQuadZFFarben->setGeometry(4, 8, 230, 24);
    FillBrightnessItems(CBQuadZFFarben);
    CBQuadZFGraustufen = new QCheckBox(QStringLiteral("Graustufen erlauben"), TSQuadZufaellig);
    CBQuadZFGraustufen->setGeometry(4, 38, 200, 20);
    CBQuadZFGraustufen->setToolTip(QStringLiteral("Es sind auch Graustufen erlaubt."));
    BtnQuadZFFaerben = new QPushButton(QStringLiteral("Farben ändern"), TSQuadZufaellig);
    BtnQuadZFFaerben->setGeometry(4, 64, 120, 24);

    CBQuadFarbVerlauf = new TColorBlend(TSQuadVerlauf);
    CBQuadFarbVerlauf->SetBevelOuter(bvNone);
    CBQuadFarbVerlauf->setGeometry(4, 4, 236, 80);
    // Chooses between the two gradient modes. Both share this tab, so the tab alone does not tell
    // them apart.
    CBQuadJeQuadrat = new QCheckBox(QStringLiteral("je Quadrat"), TSQuadVerlauf);
    CBQuadJeQuadrat->setGeometry(4, 90, 120, 20);

    TColorListAccess access;
    // Returns a copy of the list, or an empty one when the working pattern is not of this type.
    access.Colors = [this] {
        const TPatternQuadrate *quadrate = PatternQuadrate();
        return quadrate ? std::vector<ARGB>(quadrate->FarbenListe().begin(), quadrate->FarbenListe().end())
                        : std::vector<ARGB>();
    };
    access.Add = [this](ARGB Color) { PatternQuadrate()->FarbeAdd(Color); };
    access.Insert = [this](ARGB Color, int Index) { PatternQuadrate()->FarbeInsert(Color, Index); };
    access.Delete = [this](int Index) { PatternQuadrate()->FarbeDelete(Index); };
    access.Move = [this](int From, int To) { PatternQuadrate()->FarbeMove(From, To); };
    // Leads to the same method as the two recolour buttons, including its check of FUpdating and
    // the preview refresh.
    access.Recolour = [this] { QuadrateFaerben(); };
    // Raises a negative box value to 0, so the editor gets a class number that exists.
    access.Brightness = [this] { return std::max(0, CBQuadZFFarben->Value()); };
    // The editor takes over the callbacks by move. They hold just the dialog pointer and look the
    // pattern up at each call.
    FQuadColors = std::make_shared<TColorListEditor>(DGQuadFarben, CBQuadMFFarbe, BtnQuadMFInsert,
                                                     BtnQuadMFAppend, BtnQuadMFDelete, std::move(access));
    for (TZovColorBox *box : {CBQuadFarbe, CBQuadMFFarbe})
        box->OnBtnClick = ColorButtonClick;
    CBQuadFarbVerlauf->OnColorBox1Click = ColorButtonClick;
    CBQuadFarbVerlauf->OnColorBox2Click = ColorButtonClick;
    CBQuadMFFarbe->OnChanged = [this] {
        if (!FUpdating && PatternQuadrate())
            FQuadColors->CurrentChanged();
    };

    // Recolouring and turning anew would change the stored squares: never while showing.
    const auto act = [this](const std::function<void(TPatternQuadrate &)> &Action) {
        // Fetched per event, so that a handler never keeps a pointer to a pattern that has since
        // been replaced.
        TPatternQuadrate *quadrate = PatternQuadrate();
        if (!quadrate || FUpdating)
            return;
        Action(*quadrate);
        InvalidatePreview();
    };
    // Connects a millimetre field to a setter that expects tenths. The setter is passed as a
    // member pointer, so one lambda serves four fields: 2.5 in FIQuadGroesse ends in
    // SetGroesse(25). Input and Setter are captured by value, as the handler outlives this call.
    const auto bindTenths = [act](TFloatInput *Input, void (TPatternQuadrate::*Setter)(float)) {
        Input->OnChangeValue = [act, Input, Setter] {
            act([Input, Setter](TPatternQuadrate &q) {
                (q.*Setter)(static_cast<float>(Input->Value() * 10));
            });
        };
    };
    bindTenths(FIQuadGroesse, &TPatternQuadrate::SetGroesse);
    bindTenths(FIQuadZwischen, &TPatternQuadrate::SetZwischenraum);
    bindTenths(FIQuadHAbstand, &TPatternQuadrate::SetHAbstand);
    bindTenths(FIQuadVAbstand, &TPatternQuadrate::SetVAbstand);
    IIQuadSpalten->OnChangeValue = [this, act] {
        act([this](TPatternQuadrate &q) { q.SetSpalten(IIQuadSpalten->Value()); });
    };
    IIQuadReihen->OnChangeValue = [this, act] {
        act([this](TPatternQuadrate &q) { q.SetReihen(IIQuadReihen->Value()); });
    };
    CBQuadHAusrichtung->OnChange = [this, act] {
        act([this](TPatternQuadrate &q) {
            // An index of -1, meaning no selection, becomes 0 and thus the first alignment.
            q.SetHAlign(static_cast<TRectAlign>(std::clamp(CBQuadHAusrichtung->ItemIndex(), 0, 2)));
        });
        // Stands outside act and so runs even while FUpdating is set. That does no harm to the
        // pattern, because it only enables or disables widgets.
        UpdateQuadHAbstand();
    };
    CBQuadVAusrichtung->OnChange = [this, act] {
        act([this](TPatternQuadrate &q) {
            q.SetVAlign(static_cast<TRectAlign>(std::clamp(CBQuadVAusrichtung->ItemIndex(), 0, 2)));
        });
        UpdateQuadVAbstand();
    };
    // Degrees go to the pattern unscaled, unlike the lengths, which are multiplied by 10.
    IIQuadDrehung->OnChangeValue = [this, act] {
        act([this](TPatternQuadrate &q) { q.SetDrehung(static_cast<float>(IIQuadDrehung->Value())); });
    };
    connect(CBQuadDrehZufall, &QCheckBox::clicked, this, [this, act](bool Checked) {
        act([Checked](TPatternQuadrate &q) { q.SetDrehZufall(Checked); });
        // Turning anew is offered only for random rotation. ShowQuadrate sets the same state from
        // the pattern, since setChecked does not emit clicked.
        BtnQuadDrehen->setEnabled(CBQuadDrehZufall->isChecked());
    });
    CBQuadDrehVerlauf->OnChange = [this, act] {
        act([this](TPatternQuadrate &q) {
            q.SetDrehVerlauf(static_cast<TBlendFillType>(std::max(0, CBQuadDrehVerlauf->Value())));
        });
    };
    connect(CBQuadDrehInverse, &QCheckBox::clicked, this,
            [act](bool Checked) { act([Checked](TPatternQuadrate &q) { q.SetDrehInverse(Checked); }); });
    connect(BtnQuadDrehen, &QPushButton::clicked, this,
            [act] { act([](TPatternQuadrate &q) { q.Drehen(); }); });
    // Connected after the pages were added, because a QTabWidget already emits currentChanged when
    // its first page goes in. Unlike clicked, this signal also comes when code switches the page,
    // so the handler depends on the FUpdating check.
    connect(PCQuadFarben, &QTabWidget::currentChanged, this, [this] { PCQuadFarbenChange(); });
    CBQuadFarbe->OnChanged = [this, act] {
        act([this](TPatternQuadrate &q) { q.SetFarbe1(CBQuadFarbe->GPColor()); });
    };
    connect(BtnQuadMFFaerben, &QPushButton::clicked, this, [this] { QuadrateFaerben(); });
    CBQuadZFFarben->OnChange = [this, act] {
        act([this](TPatternQuadrate &q) {
            // The box is limited to the six classes, 0 to 5. Only the setter is called here; an
            // explicit Faerben comes from the button below.
            q.SetFarbenZufall(static_cast<TRandomColorRange>(std::clamp(CBQuadZFFarben->Value(), 0, 5)));
        });
    };
    connect(CBQuadZFGraustufen, &QCheckBox::clicked, this,
            [act](bool Checked) { act([Checked](TPatternQuadrate &q) { q.SetFarbenGrau(Checked); }); });
    connect(BtnQuadZFFaerben, &QPushButton::clicked, this, [this] { QuadrateFaerben(); });
    CBQuadFarbVerlauf->OnChange = [this] { CBQuadFarbVerlaufChange(); };
    connect(CBQuadJeQuadrat, &QCheckBox::clicked, this, [act](bool Checked) {
        // Writes the mode at once. The box lies on the gradient tab, so a click can come only
        // while one of the two gradient modes is the chosen page.
        act([Checked](TPatternQuadrate &q) { q.SetFarben(Checked ? pqfVerlaufQ : pqfVerlaufF); });
    });
}

// Fills the page from the pattern and expects FUpdating to be set by the caller. Switching the tab
// and setting the gradient can both report changes, which would otherwise write half-filled
// controls back into the pattern.
void TDlgFuellung::ShowQuadrate()
{
    const TPatternQuadrate *quadrate = PatternQuadrate();
    if (!quadrate)
        return;
    // Tenths back to millimetres, the inverse of bindTenths: a stored 25 shows as 2.5. Dividing by
    // 10.0 keeps the fraction.
    FIQuadGroesse->SetValue(quadrate->Groesse() / 10.0);
    FIQuadZwischen->SetValue(quadrate->Zwischenraum() / 10.0);
    IIQuadSpalten->SetValue(quadrate->Spalten());
    IIQuadReihen->SetValue(quadrate->Reihen());
    CBQuadHAusrichtung->SetItemIndex(quadrate->HAlign());
    CBQuadVAusrichtung->SetItemIndex(quadrate->VAlign());
    FIQuadHAbstand->SetValue(quadrate->HAbstand() / 10.0);
    FIQuadVAbstand->SetValue(quadrate->VAbstand() / 10.0);
    // The field holds whole degrees, so a stored 12.6 shows as 13. The pattern keeps its exact
    // value until the user changes the field.
    IIQuadDrehung->SetValue(static_cast<int32_t>(std::lround(quadrate->Drehung())));
    CBQuadDrehZufall->setChecked(quadrate->DrehZufall());
    CBQuadDrehVerlauf->SetValue(quadrate->DrehVerlauf());
    CBQuadDrehInverse->setChecked(quadrate->DrehInverse());
    switch (quadrate->Farben()) {
    case pqfEinfarbig:
        PCQuadFarben->setCurrentWidget(TSQuadEinfarbig);
        break;
    case pqfAuswahl:
        PCQuadFarben->setCurrentWidget(TSQuadMehrfarbig);
        break;
    case pqfZufällig:
        PCQuadFarben->setCurrentWidget(TSQuadZufaellig);
        break;
    // Takes both gradient modes. The box is set only here, so in the other modes it keeps its last
    // state, which PCQuadFarbenChange reads when the user turns to this tab.
    default:
        PCQuadFarben->setCurrentWidget(TSQuadVerlauf);
        CBQuadJeQuadrat->setChecked(quadrate->Farben() == pqfVerlaufQ);
        break;
    }
    // Farbe1 goes into this box and, below, into the start of the gradient. After showing, both
    // tabs therefore begin with the same colour.
    CBQuadFarbe->SetGPColor(quadrate->Farbe1());
    FQuadColors->Show();
    CBQuadZFFarben->SetValue(quadrate->FarbenZufall());
    CBQuadZFGraustufen->setChecked(quadrate->FarbenGrau());
    // The gradient control takes colour and opacity separately, so each stored ARGB value is split
    // in two. CBQuadFarbVerlaufChange joins them again.
    CBQuadFarbVerlauf->SetColor1(GpColorToTColor(quadrate->Farbe1()));
    CBQuadFarbVerlauf->SetAlpha1(GpColorAlpha(quadrate->Farbe1()));
    CBQuadFarbVerlauf->SetColor2(GpColorToTColor(quadrate->Farbe2()));
    CBQuadFarbVerlauf->SetAlpha2(GpColorAlpha(quadrate->Farbe2()));
    CBQuadFarbVerlauf->SetBlendFill(quadrate->FarbVerlauf());
    BtnQuadDrehen->setEnabled(quadrate->DrehZufall());
    // These read the selection in the alignment boxes and not the pattern, so they must come after
    // SetItemIndex above.
    UpdateQuadHAbstand();
    UpdateQuadVAbstand();
}

// Colours the squares anew with the current settings. It is shared by the colour list and two
// buttons, and it does nothing while showing, when stored colours must survive.
void TDlgFuellung::QuadrateFaerben()
{
    if (TPatternQuadrate *quadrate = PatternQuadrate(); quadrate && !FUpdating) {
        quadrate->Faerben();
        InvalidatePreview();
    }
}

// The distance counts from an edge, so it has no use for centred squares and is greyed out. Its
// value is kept and applies again once an edge is chosen.
void TDlgFuellung::UpdateQuadHAbstand()
{
    const bool edge = CBQuadHAusrichtung->ItemIndex() != raCenter;
    LbQuadHAbstand->setEnabled(edge);
    FIQuadHAbstand->setEnabled(edge);
}

void TDlgFuellung::UpdateQuadVAbstand()
{
    const bool edge = CBQuadVAusrichtung->ItemIndex() != raCenter;
    LbQuadVAbstand->setEnabled(edge);
    FIQuadVAbstand->setEnabled(edge);
}

// Turns the chosen tab into the colour mode. The tabs for the list and for random colours only
// change the mode, while the other two also bring their own idea of Farbe1.
void TDlgFuellung::PCQuadFarbenChange()
{
    TPatternQuadrate *quadrate = PatternQuadrate();
    if (!quadrate || FUpdating)
        return;
    QWidget *page = PCQuadFarben->currentWidget();
    if (page == TSQuadEinfarbig) {
        // Farbe1 may hold the start of the gradient by now. With red in this box and blue in the
        // gradient, going to the gradient tab stores blue, and coming back stores red again.
        quadrate->SetFarbe1(CBQuadFarbe->GPColor());
        quadrate->SetFarben(pqfEinfarbig);
    } else if (page == TSQuadMehrfarbig) {
        quadrate->SetFarben(pqfAuswahl);
    } else if (page == TSQuadZufaellig) {
        quadrate->SetFarben(pqfZufällig);
    } else {
        // Only the start colour is written, as it is the one shared with the single-colour tab.
        // The end colour and the blend kind have no second control and are still in the pattern.
        quadrate->SetFarbe1(GpColorFromAlphaTColor(CBQuadFarbVerlauf->Alpha1(), CBQuadFarbVerlauf->Color1()));
        quadrate->SetFarben(CBQuadJeQuadrat->isChecked() ? pqfVerlaufQ : pqfVerlaufF);
    }
    InvalidatePreview();
}

void TDlgFuellung::CBQuadFarbVerlaufChange()
{
    TPatternQuadrate *quadrate = PatternQuadrate();
    // Showing sets the gradient's parts one by one.
    if (!quadrate || FUpdating)
        return;
    // The control reports just that something changed, so both colours and the blend are stored
    // together, each colour joined with its opacity.
    quadrate->SetFarbe1(GpColorFromAlphaTColor(CBQuadFarbVerlauf->Alpha1(), CBQuadFarbVerlauf->Color1()));
    quadrate->SetFarbe2(GpColorFromAlphaTColor(CBQuadFarbVerlauf->Alpha2(), CBQuadFarbVerlauf->Color2()));
    quadrate->SetFarbVerlauf(CBQuadFarbVerlauf->BlendFill());
    InvalidatePreview();
}
