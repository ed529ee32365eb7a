// The "Konfetti" page of the fill dialog: flakes spread over the area, coloured by one colour,
// a list of colours or random colours of a brightness class.

#include "FuellungDlg.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "FuellungDlgColorList.h"
#include "FuellungDlgPageTools.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternKonfetti.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

// Edits a working TPatternKonfetti through a page of widgets. BuildKonfettiPage creates the
// controls and wires them, ShowKonfetti copies the pattern into them, and the handlers write a
// change back, let the pattern recompute its flakes where needed and then invalidate the preview.
// The pattern is looked up anew on each call, and the cast gives null when the working pattern is
// of another type. FUpdating separates the two directions: while it is set, the handlers leave the
// pattern alone. Sizes are millimetres in the fields but tenths of a millimetre in the pattern.
TPatternKonfetti *TDlgFuellung::PatternKonfetti() const
{
    return dynamic_cast<TPatternKonfetti *>(WorkingPattern(ptKonfetti));
}

void TDlgFuellung::BuildKonfettiPage()
{
    QWidget *page = FPatternPages[ptKonfetti];

    PageLabelAt(QStringLiteral("Menge:"), page, 8, 6, 70);
    IIKonfMenge = PageIntAt(page, 80, 6, 90, 10, 1000000);
    // Replaces the step of 1 that PageIntAt has set, since the amount can run up to a million.
    IIKonfMenge->SetIncrement(100);
    PageLabelAt(QStringLiteral("Verteilung:"), page, 8, 34, 70);
    CBKonfVerteilung = new TDataComboBox(page);
    CBKonfVerteilung->setGeometry(80, 34, 70, 26);
    FillDistributionItems(CBKonfVerteilung, 24);
    CBKonfInvertieren = new QCheckBox(QStringLiteral("Invertieren"), page);
    CBKonfInvertieren->setGeometry(156, 36, 96, 22);
    BtnKonfVerteilen = new QPushButton(QStringLiteral("Neu verteilen"), page);
    BtnKonfVerteilen->setGeometry(80, 64, 120, 24);

    PageLabelAt(QStringLiteral("Größen:"), page, 8, 94, 70);
    PageLabelAt(QStringLiteral("Mind.:"), page, 8, 118, 50);
    FIKonfMinGroesse = PageFloatAt(page, 80, 118, 80, 0.5, 10);
    // Overrides the single decimal from PageFloatAt. 1.25 mm can be entered this way and is stored
    // as 12.5 tenths.
    FIKonfMinGroesse->SetPrecision(2);
    PageLabelAt(QStringLiteral("mm"), page, 164, 118, 30);
    PageLabelAt(QStringLiteral("Max.:"), page, 8, 146, 50);
    FIKonfMaxGroesse = PageFloatAt(page, 80, 146, 80, 0.5, 10);
    FIKonfMaxGroesse->SetPrecision(2);
    PageLabelAt(QStringLiteral("mm"), page, 164, 146, 30);
    BtnKonfGroessen = new QPushButton(QStringLiteral("Größen ändern"), page);
    BtnKonfGroessen->setGeometry(80, 174, 120, 24);
    CBKonfVollstaendig = new QCheckBox(QStringLiteral("Vollständige Konfetti"), page);
    CBKonfVollstaendig->setGeometry(8, 210, 200, 22);

    PageLabelAt(QStringLiteral("Farben:"), page, 256, 2, 80);
    RBKonfZufaellig = new QRadioButton(QStringLiteral("Zufällig:"), page);
    RBKonfZufaellig->setGeometry(256, 22, 200, 20);
    PnKonfZufaellig = new TZovPanel(page);
    PnKonfZufaellig->setGeometry(272, 42, 232, 30);
    CBKonfZufaellig = new TDataComboBox(PnKonfZufaellig);
    CBKonfZufaellig->setGeometry(2, 2, 130, 26);
    FillBrightnessItems(CBKonfZufaellig);
    CBKonfGraustufen = new QCheckBox(QStringLiteral("Graustufen"), PnKonfZufaellig);
    CBKonfGraustufen->setGeometry(138, 4, 92, 22);
    CBKonfGraustufen->setToolTip(QStringLiteral("Es sind auch Graustufen erlaubt."));

    RBKonfMehrfarbig = new QRadioButton(QStringLiteral("Mehrfarbig:"), page);
    RBKonfMehrfarbig->setGeometry(256, 74, 200, 20);
    PnKonfMehrfarbig = new TZovPanel(page);
    PnKonfMehrfarbig->setGeometry(272, 94, 232, 104);
    DGKonfFarben = new TSwatchDragGrid(PnKonfMehrfarbig);
    DGKonfFarben->setGeometry(2, 2, 228, 40);
    BtnMULColorInsert = new QPushButton(QStringLiteral("Einfügen"), PnKonfMehrfarbig);
    BtnMULColorInsert->setGeometry(2, 46, 74, 24);
    BtnMULColorInsert->setToolTip(QStringLiteral("Einfügen einer weiteren Farbe\nvor der aktuellen Farbe"));
    BtnMULColorAppend = new QPushButton(QStringLiteral("Anhängen"), PnKonfMehrfarbig);
    BtnMULColorAppend->setGeometry(78, 46, 74, 24);
    BtnMULColorAppend->setToolTip(QStringLiteral("Hinzufügen einer weiteren Farbe"));
    BtnKonfFarbeDelete = new QPushButton(QStringLiteral("Entfernen"), PnKonfMehrfarbig);
    BtnKonfFarbeDelete->setGeometry(154, 46, 76, 24);
    BtnKonfFarbeDelete->setToolTip(QStringLiteral("Entfernt die aktuelle Farbe"));
    PageLabelAt(QStringLiteral("Aktuell:"), PnKonfMehrfarbig, 4, 74, 60);
    CBKonfMFFarbe = new TZovColorBox(PnKonfMehrfarbig);
    CBKonfMFFarbe->SetNewStyle(false);
    CBKonfMFFarbe->setGeometry(66, 74, 100, 25);

    RBKonfEinfarbig = new QRadioButton(QStringLiteral("Einfarbig:"), page);
    RBKonfEinfarbig->setGeometry(256, 202, 110, 20);
    PnKonfEinfarbig = new TZovPanel(page);
    PnKonfEinfarbig->setGeometry(272, 222, 104, 30);
    CBEinfarbig = new TZovColorBox(PnKonfEinfarbig);
    CBEinfarbig->SetNewStyle(false);
    CBEinfarbig->setGeometry(2, 2, 100, 25);
    BtnKonfFarben = new QPushButton(QStringLiteral("Farben ändern"), page);
    BtnKonfFarben->setGeometry(384, 224, 120, 26);

    TColorListAccess access;
    // Hands the editor a copy of the colours, so its vector does not change when the pattern's
    // list does. Without a confetti pattern the list is empty.
    access.Colors = [this] {
        const TPatternKonfetti *konfetti = PatternKonfetti();
        return konfetti ? std::vector<ARGB>(konfetti->FarbenListe().begin(), konfetti->FarbenListe().end())
                        : std::vector<ARGB>();
    };
    access.Add = [this](ARGB Color) { PatternKonfetti()->FarbeAdd(Color); };
    access.Insert = [this](ARGB Color, int Index) { PatternKonfetti()->FarbeInsert(Color, Index); };
    access.Delete = [this](int Index) { PatternKonfetti()->FarbeDelete(Index); };
    access.Move = [this](int From, int To) { PatternKonfetti()->FarbeMove(From, To); };
    // Goes through KonfettiFaerben rather than straight to the pattern, so a recolouring asked for
    // by the list editor has the same FUpdating check and preview refresh as the other handlers.
    access.Recolour = [this] { KonfettiFaerben(); };
    // A negative value from the box is raised to 0, the first brightness class.
    access.Brightness = [this] { return std::max(0, CBKonfZufaellig->Value()); };
    // Ties deleting to the colour mode: the panel is enabled only in mode pkfAuswahl, see
    // UpdateKonfettiColorPanels.
    access.MayDelete = [this] { return PnKonfMehrfarbig->Enabled(); };
    // The callbacks capture the dialog and no locals, so they stay usable after this method has
    // returned. The access object is moved into the editor and must not be used below.
    FKonfColors =
        std::make_shared<TColorListEditor>(DGKonfFarben, CBKonfMFFarbe, BtnMULColorInsert, BtnMULColorAppend,
                                           BtnKonfFarbeDelete, std::move(access));

    for (TZovColorBox *box : {CBKonfMFFarbe, CBEinfarbig})
        box->OnBtnClick = ColorButtonClick;
    // Setting the box from code may report a change as well. The FUpdating check keeps that from
    // being taken for an edit of the current list colour.
    CBKonfMFFarbe->OnChanged = [this] {
        if (!FUpdating && PatternKonfetti())
            FKonfColors->CurrentChanged();
    };

    // Spreading, sizing and colouring anew would change the stored flakes: never while showing.
    const auto act = [this](const std::function<void(TPatternKonfetti &)> &Action) {
        // Looked up when the event arrives, not when the page is built, so a handler works on the
        // pattern that is current at that moment.
        TPatternKonfetti *konfetti = PatternKonfetti();
        if (!konfetti || FUpdating)
            return;
        // The action has to come before the preview is invalidated, so that the new picture shows
        // its result.
        Action(*konfetti);
        InvalidatePreview();
    };
    // act is captured by copy here and in the handlers below, because the local variable is gone
    // by the time they run.
    IIKonfMenge->OnChangeValue = [this, act] {
        act([this](TPatternKonfetti &k) {
            // Leaving the field reports its value too; only a new amount spreads anew.
            if (IIKonfMenge->Value() == k.BlaettchenMenge())
                return;
            // Verteilen takes no arguments and works from the pattern's own settings, so the
            // amount is stored first. The return above leaves just the inner lambda: with 500 in
            // the field and 500 stored, the flakes stay where they are, though act still
            // invalidates the preview.
            k.SetBlaettchenMenge(IIKonfMenge->Value());
            k.Verteilen();
        });
    };
    CBKonfVerteilung->OnChange = [this, act] {
        act([this](TPatternKonfetti &k) {
            k.SetVerteilMuster(static_cast<TBlendFillType>(std::max(0, CBKonfVerteilung->Value())));
            k.Verteilen();
        });
    };
    // Qt emits clicked for a user's click but not for setChecked, so filling the page cannot
    // trigger a new spread through this box.
    connect(CBKonfInvertieren, &QCheckBox::clicked, this, [act](bool Checked) {
        act([Checked](TPatternKonfetti &k) {
            k.SetVerteilInverse(Checked);
            k.Verteilen();
        });
    });
    connect(BtnKonfVerteilen, &QPushButton::clicked, this,
            [act] { act([](TPatternKonfetti &k) { k.Verteilen(); }); });
    FIKonfMinGroesse->OnChangeValue = [this] { FIKonfMinGroesseChangeValue(); };
    FIKonfMaxGroesse->OnChangeValue = [this] { FIKonfMaxGroesseChangeValue(); };
    connect(BtnKonfGroessen, &QPushButton::clicked, this,
            [act] { act([](TPatternKonfetti &k) { k.NeueGroessen(); }); });
    // A click on the button that is already checked arrives here too and colours the flakes anew
    // in the same mode.
    connect(RBKonfZufaellig, &QRadioButton::clicked, this, [this] { KonfettiColorModeClick(pkfZufällig); });
    connect(RBKonfMehrfarbig, &QRadioButton::clicked, this, [this] { KonfettiColorModeClick(pkfAuswahl); });
    connect(RBKonfEinfarbig, &QRadioButton::clicked, this, [this] { KonfettiColorModeClick(pkfEinfarbig); });
    CBKonfZufaellig->OnChange = [this, act] {
        act([this](TPatternKonfetti &k) {
            // Keeps the cast within the six classes: -1 becomes 0 and 7 would become 5.
            k.SetFarbenZufall(static_cast<TRandomColorRange>(std::clamp(CBKonfZufaellig->Value(), 0, 5)));
            k.Faerben();
        });
    };
    connect(CBKonfGraustufen, &QCheckBox::clicked, this, [act](bool Checked) {
        act([Checked](TPatternKonfetti &k) {
            k.SetFarbenGrau(Checked);
            k.Faerben();
        });
    });
    CBEinfarbig->OnChanged = [this, act] {
        act([this](TPatternKonfetti &k) {
            k.SetFarbeFest(CBEinfarbig->GPColor());
            k.Faerben();
        });
    };
    connect(BtnKonfFarben, &QPushButton::clicked, this,
            [act] { act([](TPatternKonfetti &k) { k.Faerben(); }); });
    // Changes just the flag. Positions, sizes and colours are not computed anew, only the preview
    // is.
    connect(CBKonfVollstaendig, &QCheckBox::clicked, this,
            [act](bool Checked) { act([Checked](TPatternKonfetti &k) { k.SetVollstaendig(Checked); }); });
}

// Copies the stored settings into the controls. It does not set FUpdating itself, so the caller
// must have it set; otherwise a control that reports its new value would spread, size or colour
// the flakes again.
void TDlgFuellung::ShowKonfetti()
{
    const TPatternKonfetti *konfetti = PatternKonfetti();
    if (!konfetti)
        return;
    IIKonfMenge->SetValue(konfetti->BlaettchenMenge());
    CBKonfVerteilung->SetValue(konfetti->VerteilMuster());
    CBKonfInvertieren->setChecked(konfetti->VerteilInverse());
    // The widest ranges first, so both sizes show as stored.
    FIKonfMinGroesse->SetMax(10);
    FIKonfMaxGroesse->SetMin(0.5);
    FIKonfMinGroesse->SetValue(konfetti->MinGroesse() / 10.0);
    FIKonfMaxGroesse->SetValue(konfetti->MaxGroesse() / 10.0);
    // Narrows the ranges once both values are in, so that the smallest size cannot pass the
    // largest. Stored sizes of 20 and 50 show as 2.00 and 5.00 mm, with 5 as the upper limit of
    // the first field and 2 as the lower limit of the second.
    FIKonfMinGroesse->SetMax(konfetti->MaxGroesse() / 10.0);
    FIKonfMaxGroesse->SetMin(konfetti->MinGroesse() / 10.0);
    // With equal limits there is just one possible size, so drawing new sizes would change
    // nothing.
    BtnKonfGroessen->setEnabled(konfetti->MinGroesse() != konfetti->MaxGroesse());
    // The three buttons share a parent, and Qt keeps them exclusive. Passing false to the checked
    // one has no effect; the call that passes true moves the mark.
    RBKonfZufaellig->setChecked(konfetti->Farben() == pkfZufällig);
    RBKonfMehrfarbig->setChecked(konfetti->Farben() == pkfAuswahl);
    RBKonfEinfarbig->setChecked(konfetti->Farben() == pkfEinfarbig);
    UpdateKonfettiColorPanels();
    CBEinfarbig->SetGPColor(konfetti->FarbeFest());
    CBKonfZufaellig->SetValue(konfetti->FarbenZufall());
    CBKonfGraustufen->setChecked(konfetti->FarbenGrau());
    FKonfColors->Show();
    CBKonfVollstaendig->setChecked(konfetti->Vollstaendig());
}

void TDlgFuellung::KonfettiFaerben()
{
    if (TPatternKonfetti *konfetti = PatternKonfetti(); konfetti && !FUpdating) {
        konfetti->Faerben();
        InvalidatePreview();
    }
}

// Enables the controls of the active colour mode. The mode is read from the pattern and not from
// the radio buttons, so SetFarben must have run before. There is no FUpdating check, because
// ShowKonfetti needs this too and only widgets are touched.
void TDlgFuellung::UpdateKonfettiColorPanels()
{
    const TPatternKonfetti *konfetti = PatternKonfetti();
    if (!konfetti)
        return;
    PnKonfEinfarbig->SetEnabled(konfetti->Farben() == pkfEinfarbig);
    PnKonfMehrfarbig->SetEnabled(konfetti->Farben() == pkfAuswahl);
    PnKonfZufaellig->SetEnabled(konfetti->Farben() == pkfZufällig);
    BtnKonfFarben->setEnabled(konfetti->Farben() != pkfEinfarbig);
    // Must follow the panel switches above, since MayDelete reads the enabled state of the panel
    // with the list.
    FKonfColors->UpdateDeleteButton();
}

void TDlgFuellung::KonfettiColorModeClick(int Mode)
{
    TPatternKonfetti *konfetti = PatternKonfetti();
    if (!konfetti || FUpdating)
        return;
    konfetti->SetFarben(static_cast<TPatternKonfettiFarben>(Mode));
    // Needs the new mode in place, as Faerben gets no argument that names it.
    konfetti->Faerben();
    UpdateKonfettiColorPanels();
    InvalidatePreview();
}

void TDlgFuellung::FIKonfMinGroesseChangeValue()
{
    TPatternKonfetti *konfetti = PatternKonfetti();
    if (!konfetti || FUpdating)
        return;
    // Moves the lower limit of the other field even when the size turns out to be unchanged, so
    // the two ranges stay in step.
    FIKonfMaxGroesse->SetMin(FIKonfMinGroesse->Value());
    // Converts to tenths and narrows to float before comparing, so the value compared is the one
    // that would be stored: 2.5 mm gives 25.
    const auto size = static_cast<float>(FIKonfMinGroesse->Value() * 10);
    // An unchanged value must not go on to NeueGroessen, which would give the stored flakes new
    // sizes.
    if (size == konfetti->MinGroesse())
        return;
    konfetti->SetMinGroesse(size);
    konfetti->NeueGroessen();
    BtnKonfGroessen->setEnabled(FIKonfMinGroesse->Value() != FIKonfMaxGroesse->Value());
    InvalidatePreview();
}

// Mirror image of the smallest size: here the upper limit of the other field follows. Entering 4
// mm limits the smallest size to 4 and stores 40.
void TDlgFuellung::FIKonfMaxGroesseChangeValue()
{
    TPatternKonfetti *konfetti = PatternKonfetti();
    if (!konfetti || FUpdating)
        return;
    FIKonfMinGroesse->SetMax(FIKonfMaxGroesse->Value());
    const auto size = static_cast<float>(FIKonfMaxGroesse->Value() * 10);
    if (size == konfetti->MaxGroesse())
        return;
    konfetti->SetMaxGroesse(size);
    konfetti->NeueGroessen();
    BtnKonfGroessen->setEnabled(FIKonfMinGroesse->Value() != FIKonfMaxGroesse->Value());
    InvalidatePreview();
}
