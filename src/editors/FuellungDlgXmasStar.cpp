// The "Weihnachtssterne" page of the fill dialog: three kinds of stars, on a grid or spread at
// random, every setting a range from minimum to maximum.

#include "FuellungDlg.h"

#include "ControlHelpers.h"
#include "DataComboBox.h"
#include "ExpandBox.h"
#include "FuellungDlgPageTools.h"
#include "LineStyle.h"
#include "LineStyleBox.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternFills.h"
#include "PatternXmasStar.h"
#include "ZovPanel.h"

#include <QCheckBox>

#include <array>
#include <cmath>
#include <tuple>

namespace {

// Returns copies of the eight limits, not references. A result taken before a store can therefore
// be compared with one taken after it; references would compare the changed struct with itself.
auto SpreadNumbers(const TPatternXmasStarTypeInfo &T)
{
    return std::tuple(T.SpitzenMin, T.SpitzenMax, T.SizeMin, T.SizeMax, T.AngleMin, T.AngleMax, T.SharpMin,
                      T.SharpMax);
}


// Bounds the loop that builds the tabs and the clamp in PCWeihnachtssterneChange, so kinds run
// from 0 to 2 in both places.
constexpr int XmasKindCount = 3;

} // namespace

// Null when the working pattern is no TPatternXmasStar, so callers test the result before using
// it. ShowXmasKind is the exception and relies on its caller for that.
TPatternXmasStar *TDlgFuellung::PatternXmasStar() const
{
    return dynamic_cast<TPatternXmasStar *>(WorkingPattern(ptXmasStar));
}

// Maps a kind to its group of controls. The entries refer to the dialog's own pointer members,
// which is why BuildXmasKind can assign the new widgets through a const parameter. The lists are
// positional, with the maximum before the minimum in each pair, so a swapped entry would still
// compile and show the wrong value.
TDlgFuellung::TXmasKindInputs TDlgFuellung::XmasKindInputs(int Kind)
{
    switch (Kind) {
    case pwtAbgerundet:
        return {IIAbgrSpitzenMax, IIAbgrSpitzenMin, FIAbgrGroesseMax,  FIAbgrGroesseMin,
                FIAbgrDrehungMax, FIAbgrDrehungMin, IIAbgrSchaerfeMax, IIAbgrSchaerfeMin,
                PnAbgrMax,        EBAbgrFill,       LSBAbgrLine};
    case pwtKonkav:
        return {IIKonkSpitzenMax, IIKonkSpitzenMin, FIKonkGroesseMax,  FIKonkGroesseMin,
                FIKonkDrehungMax, FIKonkDrehungMin, IIKonkSchaerfeMax, IIKonkSchaerfeMin,
                PnKonkMax,        EBKonkFill,       LSBKonkLine};
    // Every kind other than the two above ends here, so the function always returns a complete
    // set.
    default:
        return {IIWeihSpitzenMax, IIWeihSpitzenMin, FIWeihGroesseMax,  FIWeihGroesseMin,
                FIWeihDrehungMax, FIWeihDrehungMin, IIWeihSchaerfeMax, IIWeihSchaerfeMin,
                PnWeihMax,        EBWeihFill,       LSBWeihLine};
    }
}

// Creates the controls of one kind on its tab and ties them to the pattern. The maximums lie on
// the page itself, the minimums on a panel of their own beside them.
void TDlgFuellung::BuildXmasKind(QWidget *Page, int Kind, const TXmasKindInputs &Inputs)
{
    // Looked up again at each call instead of being kept, so the callbacks below work on the
    // pattern in use when they run and get null when there is no star pattern.
    const auto info = [this, Kind]() -> TPatternXmasStarTypeInfo * {
        TPatternXmasStar *star = PatternXmasStar();
        return star ? star->TypeInfo(static_cast<TPatternWeihSternTyp>(Kind)) : nullptr;
    };
    // Rows are 26 pixels apart, which puts the labels at 6, 32, 58 and 84, the same heights as the
    // inputs below.
    const char *labels[] = {"Spitzen:", "Größe:", "Drehung:", "Schärfe:"};
    for (int row = 0; row < 4; ++row)
        PageLabelAt(QString::fromUtf8(labels[row]), Page, 6, 6 + 26 * row, 62);
    Inputs.SpitzenMax = PageIntAt(Page, 68, 6, 58, 3, 40);
    Inputs.GroesseMax = PageFloatAt(Page, 68, 32, 58, 0, 500);
    Inputs.DrehungMax = PageFloatAt(Page, 68, 58, 58, -180, 180);
    Inputs.SchaerfeMax = PageIntAt(Page, 68, 84, 58, 0, 99);
    // All four minimums share this panel so that EnableXmasMinimums can switch them with a single
    // call. Its top edge at 4 plus the inner offset of 2 gives 6, so its rows line up with those
    // of the page.
    Inputs.PnMax = new TZovPanel(Page);
    Inputs.PnMax->setGeometry(130, 4, 150, 106);
    for (int row = 0; row < 4; ++row)
        PageLabelAt(QStringLiteral("=max / min:"), Inputs.PnMax, 2, 2 + 26 * row, 82);
    Inputs.SpitzenMin = PageIntAt(Inputs.PnMax, 86, 2, 58, 3, 40);
    Inputs.GroesseMin = PageFloatAt(Inputs.PnMax, 86, 28, 58, 0, 500);
    Inputs.DrehungMin = PageFloatAt(Inputs.PnMax, 86, 54, 58, -180, 180);
    Inputs.SchaerfeMin = PageIntAt(Inputs.PnMax, 86, 80, 58, 0, 99);

    auto *colors = new TZovGroupBox(QStringLiteral("Farben:"), Page);
    colors->setGeometry(4, 140, 276, 82);
    PageLabelAt(QStringLiteral("Füllung:"), colors, 8, 20, 84);
    Inputs.Fill = new TExpandBox(colors);
    Inputs.Fill->setGeometry(94, 20, 170, 24);
    PageLabelAt(QStringLiteral("Umrahmung:"), colors, 8, 50, 84);
    Inputs.Line = new TLineStyleBox(colors);
    Inputs.Line->setGeometry(94, 50, 170, 25);

    // A minimum always spreads the stars anew; a maximum only in the random spread, the fixed
    // grid draws with the maximum as it is.
    const auto bind = [this, info](TCustomInput *Input, bool Minimum,
                                   std::function<void(TPatternXmasStarTypeInfo &)> Store) {
        // Store and info are captured by value because the callback runs long after BuildXmasKind
        // has returned.
        Input->OnChangeValue = [this, info, Minimum, Store] {
            // FUpdating is set while ShowXmasStar fills the page; a change reported during that
            // time must not be written back into the pattern.
            TPatternXmasStarTypeInfo *kind = info();
            if (!kind || FUpdating)
                return;
            // Leaving a field reports its value too; only a new value spreads anew.
            const auto before = SpreadNumbers(*kind);
            Store(*kind);
            if (SpreadNumbers(*kind) == before)
                return;
            // The pattern can't be null here, since info() has just found the kind through it.
            if (Minimum || !PatternXmasStar()->DoRepeat())
                PatternXmasStar()->Verteilen();
            InvalidatePreview();
        };
    };
    // Inputs belongs to the caller and is a temporary there, so the callbacks must capture these
    // plain pointers and not Inputs itself.
    TIntInput *spitzenMax = Inputs.SpitzenMax, *spitzenMin = Inputs.SpitzenMin;
    TFloatInput *groesseMax = Inputs.GroesseMax, *groesseMin = Inputs.GroesseMin;
    TFloatInput *drehungMax = Inputs.DrehungMax, *drehungMin = Inputs.DrehungMin;
    TIntInput *schaerfeMax = Inputs.SchaerfeMax, *schaerfeMin = Inputs.SchaerfeMin;
    bind(spitzenMax, false,
         [spitzenMax](TPatternXmasStarTypeInfo &t) { t.SpitzenMax = spitzenMax->Value(); });
    bind(spitzenMin, true, [spitzenMin](TPatternXmasStarTypeInfo &t) { t.SpitzenMin = spitzenMin->Value(); });
    // Sizes are stored at ten times the entered value: 12.5 in the field becomes 125 in the
    // pattern, and ShowXmasKind divides by ten again.
    bind(groesseMax, false, [groesseMax](TPatternXmasStarTypeInfo &t) {
        t.SizeMax = static_cast<float>(groesseMax->Value() * 10);
    });
    bind(groesseMin, true, [groesseMin](TPatternXmasStarTypeInfo &t) {
        t.SizeMin = static_cast<float>(groesseMin->Value() * 10);
    });
    // Angles go in without a factor, as does the Schärfe below; only the sizes are scaled.
    bind(drehungMax, false,
         [drehungMax](TPatternXmasStarTypeInfo &t) { t.AngleMax = static_cast<float>(drehungMax->Value()); });
    bind(drehungMin, true,
         [drehungMin](TPatternXmasStarTypeInfo &t) { t.AngleMin = static_cast<float>(drehungMin->Value()); });
    bind(schaerfeMax, false, [schaerfeMax](TPatternXmasStarTypeInfo &t) {
        t.SharpMax = static_cast<float>(schaerfeMax->Value());
    });
    bind(schaerfeMin, true, [schaerfeMin](TPatternXmasStarTypeInfo &t) {
        t.SharpMin = static_cast<float>(schaerfeMin->Value());
    });

    // Yields null without a star pattern; otherwise the box works on the line of this kind.
    BindLineStyleBox(Inputs.Line, [info] { return info() ? info()->Line() : nullptr; });
    // The fill box gets three callbacks: one for the fill itself, one that reads the pair of
    // centre and reverse flags, and one that writes the pair back.
    BindElementFillBox(Inputs.Fill, CenterBlendFillBox([info] { return info() ? info()->Fill() : nullptr; },
                                                       [info] {
                                                           // Both flags count as off when there is no star
                                                           // pattern.
                                                           const TPatternXmasStarTypeInfo *t = info();
                                                           return t ? std::pair(t->BlendCenter,
                                                                                t->BlendReverse)
                                                                    : std::pair(false, false);
                                                       },
                                                       [info](bool Center, bool Reverse) {
                                                           if (TPatternXmasStarTypeInfo *t = info()) {
                                                               t->BlendCenter = Center;
                                                               t->BlendReverse = Reverse;
                                                           }
                                                       }));
}

// Builds the page in two halves: on the left a tab for each kind of star, on the right a tab for
// each way of spreading. Values are not set here; ShowXmasStar does that later from the pattern.
void TDlgFuellung::BuildXmasStarPage()
{
    QWidget *page = FPatternPages[ptXmasStar];

    PCWeihnachtssterne = new TMyPageControl(page);
    PCWeihnachtssterne->setGeometry(4, 2, 292, 256);
    PCWeihnachtssterne->setElideMode(Qt::ElideNone);
    TSWeihStern = new TMyTabSheet;
    TSAbgerundet = new TMyTabSheet;
    TSKonkav = new TMyTabSheet;
    // The position in this list is cast to TPatternWeihSternTyp and also serves as the tab index
    // in ShowXmasStar, so the order has to follow the values of that type.
    const std::array<std::pair<TMyTabSheet *, const char *>, XmasKindCount> kinds{
        {{TSWeihStern, "Weihnachtsstern"},
         {TSAbgerundet, "Abgerundeter Stern"},
         {TSKonkav, "Konkaver Stern"}}};
    for (int kind = 0; kind < XmasKindCount; ++kind) {
        // PCWeihnachtssterneChange reads the kind back from this property.
        kinds[kind].first->setProperty("Tag", kind);
        PCWeihnachtssterne->AddPage(kinds[kind].first, QString::fromUtf8(kinds[kind].second));
        BuildXmasKind(kinds[kind].first, kind, XmasKindInputs(kind));
    }
    // Only this kind has a fifth row, placed directly below the four common ones.
    PageLabelAt(QStringLiteral("Abrundung:"), TSAbgerundet, 6, 112, 62);
    IIAbgrAbrundung = PageIntAt(TSAbgerundet, 68, 112, 58, 0, 99);
    IIAbgrAbrundung->OnChangeValue = [this] {
        TPatternXmasStar *star = PatternXmasStar();
        if (!star || FUpdating)
            return;
        // The field holds hundredths: 45 is stored as 0.45, and ShowXmasStar multiplies by 100 and
        // rounds to get 45 back.
        star->Abgr()->Abrundung = static_cast<float>(IIAbgrAbrundung->Value() / 100.0);
        // Nothing is spread anew for this value, so the preview is redrawn only when the fixed
        // grid is in use.
        if (star->DoRepeat())
            InvalidatePreview();
    };

    PCWeihVerteilung = new TMyPageControl(page);
    PCWeihVerteilung->setGeometry(300, 2, 208, 256);
    PCWeihVerteilung->setElideMode(Qt::ElideNone);
    TSWeihFesteVerteilung = new TMyTabSheet;
    TSWeihZufVerteilung = new TMyTabSheet;
    PCWeihVerteilung->AddPage(TSWeihFesteVerteilung, QStringLiteral("Feste Verteilung"));
    PCWeihVerteilung->AddPage(TSWeihZufVerteilung, QStringLiteral("Zufällige Verteilung"));

    auto *grid = new QWidget(TSWeihFesteVerteilung);
    grid->setGeometry(0, 0, 204, 130);
    // The returned inputs are kept in members because ShowXmasStar has to hand the same five back
    // to ShowRepeat.
    const TRepeatInputs repeat = BuildRepeatGroup(grid, QStringLiteral("Abstand:"), ptXmasStar);
    FIWeihDeltaX = repeat.DeltaX;
    FIWeihDeltaY = repeat.DeltaY;
    FIWeihOffsetX = repeat.OffsetX;
    FIWeihOffsetY = repeat.OffsetY;
    CBWeihStagger = repeat.Stagger;

    QWidget *random = TSWeihZufVerteilung;
    PageLabelAt(QStringLiteral("Anzahl Sterne:"), random, 6, 6, 96);
    IIWeihAnzahl = PageIntAt(random, 104, 6, 64, 10, 200);
    IIWeihAnzahl->SetIncrement(10);
    PageLabelAt(QStringLiteral("Verteilung:"), random, 6, 34, 96);
    CBWeihVerteilung = new TDataComboBox(random);
    CBWeihVerteilung->setGeometry(104, 34, 90, 24);
    FillDistributionItems(CBWeihVerteilung, 20);
    CBWeihInvertieren = new QCheckBox(QStringLiteral("Invertieren"), random);
    CBWeihInvertieren->setGeometry(104, 60, 96, 22);
    PageLabelAt(QStringLiteral("Sternarten:"), random, 6, 84, 96);
    CBWeihnachts = new QCheckBox(QStringLiteral("Weihnachts."), random);
    CBWeihnachts->setGeometry(104, 84, 96, 22);
    CBAbgerundet = new QCheckBox(QStringLiteral("abgerundete"), random);
    CBAbgerundet->setGeometry(104, 106, 96, 22);
    CBKonkav = new QCheckBox(QStringLiteral("konkave"), random);
    CBKonkav->setGeometry(104, 128, 96, 22);
    CBWeihVollstaendig = new QCheckBox(QStringLiteral("Vollständige Sterne"), random);
    CBWeihVollstaendig->setGeometry(6, 158, 190, 22);

    // These change what the random spread draws, so the stars are spread anew.
    const auto spreadAnew = [this](const std::function<void(TPatternXmasStar &)> &Store) {
        TPatternXmasStar *star = PatternXmasStar();
        if (!star || FUpdating)
            return;
        // The setting must be in the pattern before Verteilen runs, otherwise the new spread would
        // still use the old one.
        Store(*star);
        star->Verteilen();
        InvalidatePreview();
    };
    // Compares with the count in the pattern, so merely leaving the field keeps the present
    // spread: with 50 stars a reported 50 does nothing, while 60 is stored and spreads anew.
    IIWeihAnzahl->OnChangeValue = [this, spreadAnew] {
        if (PatternXmasStar() && IIWeihAnzahl->Value() == PatternXmasStar()->AnzahlSterne())
            return;
        spreadAnew([this](TPatternXmasStar &s) { s.SetAnzahlSterne(IIWeihAnzahl->Value()); });
    };
    CBWeihVerteilung->OnChange = [this, spreadAnew] {
        spreadAnew([this](TPatternXmasStar &s) {
            // A negative value of the box is raised to 0 before the cast, so the pattern never
            // receives a negative type.
            s.SetVerteilMuster(static_cast<TBlendFillType>(std::max(0, CBWeihVerteilung->Value())));
        });
    };
    // Qt emits clicked for user actions but not for setChecked, so ShowXmasStar can set these
    // boxes without causing a new spread.
    connect(CBWeihInvertieren, &QCheckBox::clicked, this, [spreadAnew](bool Checked) {
        spreadAnew([Checked](TPatternXmasStar &s) { s.SetVerteilInverse(Checked); });
    });
    connect(CBWeihVollstaendig, &QCheckBox::clicked, this, [spreadAnew](bool Checked) {
        spreadAnew([Checked](TPatternXmasStar &s) { s.SetVollstaendig(Checked); });
    });
    // One handler serves all three boxes because the choice is passed to the pattern as a whole.
    for (QCheckBox *box : {CBWeihnachts, CBAbgerundet, CBKonkav})
        connect(box, &QCheckBox::clicked, this, [this] { XmasStarKindsClick(); });
    // Connected last, since a QTabWidget already changes its current tab when the first one is
    // added. Connected earlier, the handlers could run before the controls exist and write into
    // the pattern.
    connect(PCWeihnachtssterne, &QTabWidget::currentChanged, this, [this] { PCWeihnachtssterneChange(); });
    connect(PCWeihVerteilung, &QTabWidget::currentChanged, this, [this] { PCWeihVerteilungChange(); });
}

// The counterpart of the stores in BuildXmasKind, with the scaling reversed. The pattern is not
// tested here: the caller must have made sure that it is a star pattern, and must have set
// FUpdating.
void TDlgFuellung::ShowXmasKind(int Kind, const TXmasKindInputs &Inputs)
{
    const TPatternXmasStarTypeInfo *t = PatternXmasStar()->TypeInfo(static_cast<TPatternWeihSternTyp>(Kind));
    Inputs.SpitzenMax->SetValue(t->SpitzenMax);
    Inputs.SpitzenMin->SetValue(t->SpitzenMin);
    Inputs.GroesseMax->SetValue(t->SizeMax / 10.0);
    Inputs.GroesseMin->SetValue(t->SizeMin / 10.0);
    Inputs.DrehungMax->SetValue(t->AngleMax);
    Inputs.DrehungMin->SetValue(t->AngleMin);
    // The pattern keeps a float but the input takes whole numbers, so the value is rounded rather
    // than cut off: 33.6 shows as 34.
    Inputs.SchaerfeMax->SetValue(static_cast<int32_t>(std::lround(t->SharpMax)));
    Inputs.SchaerfeMin->SetValue(static_cast<int32_t>(std::lround(t->SharpMin)));
    ShowLineStyle(Inputs.Line, *t->Line());
    Inputs.Fill->update();
}

// Brings the whole page in line with the pattern, the hidden tabs included. Does nothing when the
// working pattern is of another type.
void TDlgFuellung::ShowXmasStar()
{
    const TPatternXmasStar *star = PatternXmasStar();
    if (!star)
        return;
    // The former value is restored instead of false, so a caller that has already set FUpdating
    // stays protected after this call.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    // Restores the flag in its destructor, which covers every way out of the function.
    struct TRestore
    {
        bool &Flag;
        bool Value;
        ~TRestore() { Flag = Value; }
    } restore{FUpdating, wasUpdating};

    for (const int kind : {int(pwtAbgerundet), int(pwtKonkav), int(pwtWeihnachts)})
        ShowXmasKind(kind, XmasKindInputs(kind));
    IIAbgrAbrundung->SetValue(static_cast<int32_t>(std::lround(star->Abgr()->Abrundung * 100)));
    // A type beyond the last tab has no page to show; the current tab then stays as it is.
    if (star->SternTyp() <= pwtKonkav)
        PCWeihnachtssterne->setCurrentIndex(star->SternTyp());
    PCWeihVerteilung->setCurrentWidget(star->DoRepeat() ? TSWeihFesteVerteilung : TSWeihZufVerteilung);
    // Has to be called here, because PCWeihVerteilungChange returns early while FUpdating is set
    // and so doesn't do it for the tab switch above.
    EnableXmasMinimums();
    ShowRepeat({FIWeihDeltaX, FIWeihDeltaY, FIWeihOffsetX, FIWeihOffsetY, CBWeihStagger}, ptXmasStar);
    IIWeihAnzahl->SetValue(star->AnzahlSterne());
    // All boxes are cleared first, as the loop below only sets checks; those of a pattern shown
    // earlier would otherwise remain.
    for (QCheckBox *box : {CBWeihnachts, CBAbgerundet, CBKonkav})
        box->setChecked(false);
    for (const TPatternWeihSternTyp kind : star->SternArten())
        (kind == pwtWeihnachts   ? CBWeihnachts
         : kind == pwtAbgerundet ? CBAbgerundet
                                 : CBKonkav)
            ->setChecked(true);
    CBWeihVerteilung->SetValue(star->VerteilMuster());
    CBWeihInvertieren->setChecked(star->VerteilInverse());
    CBWeihVollstaendig->setChecked(star->Vollstaendig());
    const std::array<QCheckBox *, 3> boxes{CBWeihnachts, CBAbgerundet, CBKonkav};
    // Comes after the kinds have been applied. Between clearing and setting, all three boxes are
    // off, which would be the wrong state to judge.
    KeepOneChecked(boxes);
}

// Minimums can be edited only in the random spread, since the grid draws with the maximums.
// Without a star pattern the panels are disabled too.
void TDlgFuellung::EnableXmasMinimums()
{
    const TPatternXmasStar *star = PatternXmasStar();
    const bool random = star && !star->DoRepeat();
    for (TZovPanel *panel : {PnWeihMax, PnAbgrMax, PnKonkMax})
        panel->SetEnabled(random);
}

void TDlgFuellung::XmasStarKindsClick()
{
    TPatternXmasStar *star = PatternXmasStar();
    if (!star || FUpdating)
        return;
    const std::array<QCheckBox *, 3> boxes{CBWeihnachts, CBAbgerundet, CBKonkav};
    // Runs before the boxes are read, so the pattern gets the choice as it stands after any
    // correction.
    KeepOneChecked(boxes);
    // The argument order differs from that of the array above: abgerundet, konkav, then
    // Weihnachts.
    star->SetSternArten(CBAbgerundet->isChecked(), CBKonkav->isChecked(), CBWeihnachts->isChecked());
    star->Verteilen();
    InvalidatePreview();
}

void TDlgFuellung::PCWeihnachtssterneChange()
{
    TPatternXmasStar *star = PatternXmasStar();
    if (!star || FUpdating)
        return;
    const int kind = PCWeihnachtssterne->currentWidget()->property("Tag").toInt();
    // A sheet without the property would give 0, and the clamp keeps the cast within the three
    // kinds that have a tab.
    star->SetSternTyp(static_cast<TPatternWeihSternTyp>(std::clamp(kind, 0, XmasKindCount - 1)));
    // The type is stored in either mode, but only the fixed grid needs a redraw for it.
    if (star->DoRepeat())
        InvalidatePreview();
}

void TDlgFuellung::PCWeihVerteilungChange()
{
    TPatternXmasStar *star = PatternXmasStar();
    if (!star || FUpdating)
        return;
    // The current tab is the setting itself: the fixed tab means DoRepeat, the other one the
    // random spread. The minimum panels depend on it and therefore follow at once.
    star->SetDoRepeat(PCWeihVerteilung->currentWidget() == TSWeihFesteVerteilung);
    EnableXmasMinimums();
    InvalidatePreview();
}
