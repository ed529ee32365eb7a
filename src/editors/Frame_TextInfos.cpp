/*
 * Shows the layout settings of a TTextInfo and writes each change back into it, then reports
 * through the callbacks. Alignment has two tabs, one for the new and one for the old layout mode,
 * and the current tab is itself a setting of the info. UpdateDependent derives enabled controls
 * and the lower page from direction, tab and text repetition, while UpdateOneLine derives the
 * directions that need a single line from the last text passed in. FChanging is held while code
 * sets the controls, so that their handlers don't take this for user input.
 */
#include "Frame_TextInfos.h"

#include "DataComboBox.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FrameLabel.h"
#include "MenueImages.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "SonderzeichenDlg.h"
#include "SpeedButtons.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// A blank in the separator box shows as this sign.
constexpr QChar TextInfosVisibleBlank(0x02FD);

// Values count up from 0 in the order of the items: in the new horizontal list "Blocksatz" gets 3.
// The handlers cast them to TBTJustification or StringAlignment, so an item may be moved or
// inserted only in step with the enum.
TDataComboBox *TextInfosList(QWidget *Parent, const char *Name, int X, int Y, int Width,
                             std::initializer_list<const char16_t *> Items)
{
    auto *box = new TDataComboBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setEditable(false);
    box->setGeometry(X, Y, Width, 24);
    int32_t value = 0;
    for (const char16_t *item : Items)
        box->AddValue(QString::fromUtf16(item), value++);
    return box;
}

} // namespace

// BuildTextFuellung adds its page to PCTextRichtung and therefore has to run after the builders of
// the base class.
TFraTextInfos::TFraTextInfos(QWidget *Parent) : TTextRichtungBase(Parent)
{
    setObjectName(QStringLiteral("FraTextInfos"));
    resize(400, 312);
    SetHelpContext(this, 62);
    BuildRichtung(true, 206);
    BuildAusrichtung();
    BuildLowerPages(208, 104);
    BuildTextFuellung();
    PCTextRichtung->setCurrentWidget(TSLeer);
}

// The controls live on until QWidget's destructor runs, after the members here are gone, so no
// callback may still lead into this object.
TFraTextInfos::~TFraTextInfos()
{
    DetachChildEvents(this);
    CPTextFuellung->OnChecked = nullptr;
}

void TFraTextInfos::BuildAusrichtung()
{
    PCAusrichtung = new TMyPageControl(this);
    PCAusrichtung->setObjectName(QStringLiteral("PCAusrichtung"));
    PCAusrichtung->setGeometry(196, 0, 204, 206);

    TSNeueAusricht = new TMyTabSheet;
    TSNeueAusricht->setObjectName(QStringLiteral("TSNeueAusricht"));
    PCAusrichtung->AddPage(TSNeueAusricht, QStringLiteral("Neue ..."));
    auto *neu = new TZovGroupBox(QStringLiteral(" ... Textausrichtung:"), TSNeueAusricht);
    neu->setGeometry(2, 2, 194, 175);
    FrameLabel(QStringLiteral("Horizontal:"), neu, 6, 20, 66);
    CBNHorzAusrichtung = TextInfosList(neu, "CBNHorzAusrichtung", 74, 18, 114,
                                       {u"Links", u"Mitte", u"Rechts", u"Blocksatz", u"Blockfüllung"});
    LbNVertAusrichtung = FrameLabel(QStringLiteral("Vertikal:"), neu, 6, 46, 66);
    CBNVertAusrichtung = TextInfosList(neu, "CBNVertAusrichtung", 74, 44, 114, {u"Oben", u"Mitte", u"Unten"});
    FrameLabel(QStringLiteral("Zeilenhöhe:"), neu, 6, 72, 72);
    FIZeilenhoehe = new TFloatInput(neu);
    FIZeilenhoehe->setObjectName(QStringLiteral("FIZeilenhoehe"));
    FIZeilenhoehe->setGeometry(80, 70, 70, 24);
    FIZeilenhoehe->SetPrecision(1);
    FIZeilenhoehe->SetMin(50.0);
    FIZeilenhoehe->SetMax(200.0);
    FIZeilenhoehe->SetIncrement(1.0);
    FIZeilenhoehe->SetShowScrollbar(false);
    // While a number is being typed only the input report goes out; the info gets its value in
    // OnChangeValue.
    FIZeilenhoehe->OnChangeText = [this] { DoChangeInput(); };
    FIZeilenhoehe->OnChangeValue = [this] {
        // Changed() keeps value events without a new entry from being written and reported. The
        // mark is cleared before the write, so the next entry is recognised again.
        if (FChanging || !FInfo || !FIZeilenhoehe->Changed())
            return;
        FIZeilenhoehe->ResetChanged();
        // The control shows percent and the info holds a factor: 120 is stored as 1.2, and the
        // limits 50 and 200 give 0.5 to 2.0. SetInfos multiplies by 100 for the way back.
        FInfo->SetZeilenhoehe(static_cast<float>(FIZeilenhoehe->Value() / 100.0));
        DoChange();
    };
    FrameLabel(QStringLiteral("%"), neu, 154, 72, 20);
    CBAddDescent = new TMultilineCheckBox(neu);
    CBAddDescent->setObjectName(QStringLiteral("CBAddDescent"));
    CBAddDescent->setText(QStringLiteral("Platz für Unterlängen immer berücksichtigen"));
    CBAddDescent->setGeometry(6, 98, 184, 34);
    CBAddDescent->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetAddDescent(CBAddDescent->Checked());
        DoChange();
    };
    CBVarCharWidth = new TMyCheckBox(neu);
    CBVarCharWidth->setObjectName(QStringLiteral("CBVarCharWidth"));
    CBVarCharWidth->setText(QStringLiteral("Variable Zeichenbreite"));
    CBVarCharWidth->setToolTip(QStringLiteral("Bei Blocksatz kann die\nZeichenbreite geändert werden."));
    CBVarCharWidth->setGeometry(6, 132, 184, 20);
    CBVarCharWidth->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetVarCharWidth(CBVarCharWidth->Checked());
        DoChange();
    };
    CBTextFill = new TMyCheckBox(neu);
    CBTextFill->setObjectName(QStringLiteral("CBTextFill"));
    CBTextFill->setText(QStringLiteral("Text wiederholen"));
    CBTextFill->setGeometry(6, 152, 184, 20);
    // Repeating text can bring up the page for line separators, so the dependent controls are
    // updated before the change is reported.
    CBTextFill->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetTextFill(CBTextFill->Checked());
        UpdateDependent();
        DoChange();
    };

    TSAlteAusricht = new TMyTabSheet;
    TSAlteAusricht->setObjectName(QStringLiteral("TSAlteAusricht"));
    PCAusrichtung->AddPage(TSAlteAusricht, QStringLiteral("Alte ..."));
    auto *alt = new TZovGroupBox(QStringLiteral(" ... Textausrichtung:"), TSAlteAusricht);
    alt->setGeometry(2, 2, 194, 76);
    FrameLabel(QStringLiteral("Horizontal:"), alt, 6, 20, 66);
    CBAHorzAusrichtung =
        TextInfosList(alt, "CBAHorzAusrichtung", 74, 18, 114, {u"Links", u"Mitte", u"Rechts"});
    LbVertAusrichtung = FrameLabel(QStringLiteral("Vertikal:"), alt, 6, 46, 66);
    CBAVertAusrichtung = TextInfosList(alt, "CBAVertAusrichtung", 74, 44, 114, {u"Oben", u"Mitte", u"Unten"});
    auto *lang = new TZovGroupBox(QStringLiteral(" Zu langen Text ... "), TSAlteAusricht);
    lang->setGeometry(2, 82, 194, 80);
    RBAbschneiden = new TMyRadioButton(lang);
    RBAbschneiden->setObjectName(QStringLiteral("RBAbschneiden"));
    RBAbschneiden->setText(QStringLiteral("... abschneiden"));
    RBAbschneiden->setGeometry(8, 20, 180, 20);
    RBAbschneiden->setChecked(true);
    RBUmbrechen = new TMultilineRadioButton(lang);
    RBUmbrechen->setObjectName(QStringLiteral("RBUmbrechen"));
    RBUmbrechen->setText(QStringLiteral("... auf mehrere Zeilen\n    umbrechen"));
    RBUmbrechen->setGeometry(8, 42, 180, 34);
    // Both radio buttons share this handler, which reads only RBUmbrechen and so doesn't need to
    // know which one was clicked. OnlyOneLine is asked of the info whose wrapping has just
    // changed, hence the update at the end.
    const auto umbruchClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetWordBreak(RBUmbrechen->isChecked());
        DoChange();
        UpdateOneLine();
    };
    RBAbschneiden->OnClick = umbruchClick;
    RBUmbrechen->OnClick = umbruchClick;

    // The horizontal lists write different settings: the new one a justification with five values,
    // the old one an alignment with three. They aren't kept in step, unlike the vertical lists.
    // Box and Neu are captured by value, because the handler outlives this call.
    const auto horz = [this](TDataComboBox *Box, bool Neu) {
        Box->OnChange = [this, Box, Neu] {
            if (FChanging || !FInfo || Box->currentIndex() < 0)
                return;
            if (Neu)
                FInfo->SetJustification(static_cast<TBTJustification>(Box->Value()));
            else
                FInfo->SetAlignmentH(static_cast<StringAlignment>(Box->Value()));
            DoTextAusrChanged();
            DoChange();
        };
    };
    horz(CBNHorzAusrichtung, true);
    horz(CBAHorzAusrichtung, false);
    CBAVertAusrichtung->OnChange = [this] { VertChanged(CBAVertAusrichtung, CBNVertAusrichtung); };
    CBNVertAusrichtung->OnChange = [this] { VertChanged(CBNVertAusrichtung, CBAVertAusrichtung); };
    // The signal also comes when code switches the tab, so such switches have to run under
    // FChanging.
    connect(PCAusrichtung, &QTabWidget::currentChanged, this, [this] { PCAusrichtungChange(); });
}

void TFraTextInfos::BuildTextFuellung()
{
    // Created without a parent; addWidget hands the page over to the stacked widget, which owns it
    // from then on.
    TSTextFuellung = new QWidget;
    TSTextFuellung->setObjectName(QStringLiteral("TSTextFuellung"));
    PCTextRichtung->addWidget(TSTextFuellung);
    CPTextFuellung = new TZovCheckPanel(TSTextFuellung);
    CPTextFuellung->setObjectName(QStringLiteral("CPTextFuellung"));
    CPTextFuellung->SetCaption(QStringLiteral("Zeilentrenner werden ersetzt ..."));
    CPTextFuellung->setGeometry(0, 0, width(), 100);
    CPTextFuellung->SetChecked(true);
    FrameLabel(QStringLiteral("... durch folgende Zeichenfolge:"), CPTextFuellung, 12, 26, 200);
    EdtLFChars = new QLineEdit(CPTextFuellung);
    EdtLFChars->setObjectName(QStringLiteral("EdtLFChars"));
    EdtLFChars->setGeometry(12, 48, 200, 24);
    EdtLFChars->installEventFilter(this);
    // The visible sign is turned back into a blank on its way into the info: a slash between two
    // signs is stored as a slash between two blanks. A pasted blank stays a plain blank in the box
    // but is stored the same way.
    connect(EdtLFChars, &QLineEdit::textChanged, this, [this](const QString &Text) {
        if (FChanging || !FInfo)
            return;
        FInfo->SetLFExChars(QString(Text).replace(TextInfosVisibleBlank, QChar(u' ')));
        DoChange();
    });
    BtnSonderzeichen = new TImgSpeedBtn(CPTextFuellung);
    BtnSonderzeichen->setObjectName(QStringLiteral("BtnSonderzeichen"));
    BtnSonderzeichen->SetCaption(QStringLiteral("Ω"));
    SetListImage(*BtnSonderzeichen, TImageListKind::ILMenue22, MenueImg::Sonderzeichen);
    BtnSonderzeichen->setToolTip(QStringLiteral("Sonderzeichen auswählen ..."));
    BtnSonderzeichen->setGeometry(216, 46, 28, 28);
    BtnSonderzeichen->OnClick = [this] { BtnSonderzeichenClick(); };
    FrameLabel(QStringLiteral("(%1 = Leerzeichen)").arg(TextInfosVisibleBlank), CPTextFuellung, 252, 50,
                   130);
    CPTextFuellung->OnChecked = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetLFExchange(CPTextFuellung->Checked());
        DoChange();
    };
}

// FChanging covers the whole call. With a null Info the controls keep their last state and their
// handlers do nothing. Directions missing from Erlaubt lose their buttons, and the circle and
// curve settings are loaded only where allowed.
void TFraTextInfos::SetInfos(TTextInfo *Info, TTextRichtungen Erlaubt)
{
    TFlagScope changing(FChanging);
    FInfo = Info;
    if (!FInfo)
        return;
    PCAusrichtung->setCurrentWidget(FInfo->NeueAusricht() ? TSNeueAusricht : TSAlteAusricht);
    CBAHorzAusrichtung->SetValue(FInfo->AlignmentH());
    CBAVertAusrichtung->SetValue(FInfo->AlignmentV());
    RBUmbrechen->setChecked(FInfo->WordBreak());
    RBAbschneiden->setChecked(!FInfo->WordBreak());
    CBNHorzAusrichtung->SetValue(FInfo->Justification());
    // The info has a single vertical alignment for both modes, so both lists get the same value.
    CBNVertAusrichtung->SetValue(FInfo->AlignmentV());
    FIZeilenhoehe->SetValue(FInfo->Zeilenhoehe() * 100.0);
    CBAddDescent->SetChecked(FInfo->AddDescent());
    CBVarCharWidth->SetChecked(FInfo->VarCharWidth());
    CBTextFill->SetChecked(FInfo->TextFill());
    ShowRichtung();
    const bool kreis = Erlaubt.Contains(trKreisfoermig);
    RBRichtKreisfoermig->setVisible(kreis);
    GBKreisfoermig->setVisible(kreis);
    if (kreis)
        ShowKreis();
    const bool pfad = Erlaubt.Contains(trGeschwungen);
    RBRichtGeschwungen->setVisible(pfad);
    if (pfad)
        ShowPfad();
    RBRichtFormFuellung->setVisible(Erlaubt.Contains(trFormFuellung));
    RBRichtDeformieren->setVisible(Erlaubt.Contains(trDeformiert));
    CPTextFuellung->SetChecked(FInfo->LFExchange());
    EdtLFChars->setText(QString(FInfo->LFExChars()).replace(QChar(u' '), TextInfosVisibleBlank));
    // Has to follow the lines above, since it reads the selected direction, the current tab and
    // the check mark for repeated text.
    UpdateDependent();
    UpdateOneLine();
}

// The text is kept because UpdateOneLine also runs after wrapping, form or tab changes, when no
// text is passed. SetInfos doesn't replace it, so a host that shows another info has to pass the
// new text here.
void TFraTextInfos::TextChanged(const QString &Text)
{
    FText = Text;
    UpdateOneLine();
}

// The curve isn't switched here, because it depends on the text as well; the set is stored and
// UpdateOneLine combines both conditions.
void TFraTextInfos::FormChanged(TTextRichtungen DoDisable)
{
    FFormDisabled = DoDisable;
    RBRichtKreisfoermig->setEnabled(!DoDisable.Contains(trKreisfoermig));
    RBRichtFormFuellung->setEnabled(!DoDisable.Contains(trFormFuellung));
    UpdateOneLine();
}

void TFraTextInfos::ChangeEnabled(bool Value)
{
    if (Value == isEnabled())
        return;
    setEnabled(Value);
    for (QWidget *group : {static_cast<QWidget *>(GBRichtung), static_cast<QWidget *>(PCAusrichtung),
                           static_cast<QWidget *>(GBKreisfoermig), static_cast<QWidget *>(CPTextFuellung)})
        group->setEnabled(Value);
    // Switching the frame on mustn't open the panel for turned text as a whole: it is enabled only
    // while that direction is selected.
    PnGedreht->setEnabled(Value && RBRichtGedreht->isChecked());
    EnableVollkreis();
}

// Without an info the text counts as one line. A text of several lines disables both the vertical
// and the curved direction; a single line enables the curve only if the form doesn't rule it out.
void TFraTextInfos::UpdateOneLine()
{
    const bool oneLine = !FInfo || FInfo->OnlyOneLine(FText);
    RBRichtSenkrecht->setEnabled(oneLine);
    RBRichtGeschwungen->setEnabled(oneLine && !FFormDisabled.Contains(trGeschwungen));
}

// Runs after each change of direction, tab or text repetition that affects other controls.
// Vertical alignment is disabled in both tabs for circle, curve and form filling.
void TFraTextInfos::UpdateDependent()
{
    const int r = SelectedRichtung();
    PnGedreht->setEnabled(r == trGedreht);
    const bool special = r == trKreisfoermig || r == trGeschwungen || r == trFormFuellung;
    for (QWidget *control :
         {static_cast<QWidget *>(LbNVertAusrichtung), static_cast<QWidget *>(CBNVertAusrichtung),
          static_cast<QWidget *>(LbVertAusrichtung), static_cast<QWidget *>(CBAVertAusrichtung)})
        control->setEnabled(!special);
    // This also runs from SetInfos, so merely showing an info with form filling switches it to the
    // new mode, without a report from here.
    if (r == trFormFuellung) {
        // Form filling lays out in the new mode only.
        TFlagScope changing(FChanging);
        // Under the guard the tab switch doesn't reach PCAusrichtungChange, which would call this
        // method again and report a change.
        PCAusrichtung->setCurrentWidget(TSNeueAusricht);
        if (FInfo)
            FInfo->SetNeueAusricht(true);
        // The old tab is hidden only after the new one has become current, so that hiding it
        // doesn't make Qt choose another tab.
        PCAusrichtung->setTabVisible(PCAusrichtung->indexOf(TSAlteAusricht), false);
    } else {
        // Leaving form filling only brings the old tab back; the new mode stays on until the user
        // changes tabs.
        PCAusrichtung->setTabVisible(PCAusrichtung->indexOf(TSAlteAusricht), true);
    }
    // The direction decides first, and text repetition counts only for the remaining directions.
    // Straight text with repetition checked shows the separator page in the new tab but the empty
    // page in the old one, and vertical text shows the empty page in both.
    QWidget *page = TSLeer;
    if (r == trKreisfoermig)
        page = TSKreisfoermig;
    else if (r == trGeschwungen)
        page = TSGeschwungen;
    else if (r == trFormFuellung)
        page = TSTextFuellung;
    else if (PCAusrichtung->currentWidget() == TSNeueAusricht && r != trSenkrecht && CBTextFill->Checked())
        page = TSTextFuellung;
    PCTextRichtung->setCurrentWidget(page);
}

// Both lists stand for the one vertical alignment, so the choice is copied to the other. The guard
// keeps the copy from being handled as a second change and ends before the reports.
void TFraTextInfos::VertChanged(TDataComboBox *Source, TDataComboBox *Other)
{
    if (FChanging || !FInfo || Source->currentIndex() < 0)
        return;
    FInfo->SetAlignmentV(static_cast<StringAlignment>(Source->Value()));
    {
        TFlagScope changing(FChanging);
        Other->SetValue(Source->Value());
    }
    DoTextAusrChanged();
    DoChange();
}

// The new mode is stored first, because the page choice and the single-line test that follow
// depend on the tab and the info.
void TFraTextInfos::PCAusrichtungChange()
{
    if (FChanging || !FInfo)
        return;
    FInfo->SetNeueAusricht(PCAusrichtung->currentWidget() == TSNeueAusricht);
    UpdateDependent();
    DoChange();
    UpdateOneLine();
}

// The dialog starts with the box's font, and a font chosen there isn't taken over; only cancelling
// is told apart. The insertion raises textChanged, whose handler writes the info and reports.
void TFraTextInfos::BtnSonderzeichenClick()
{
    QString fontName = EdtLFChars->font().family();
    QChar ch;
    if (TDlgSonderzeichen::Execute(fontName, ch, false, false) == SonderzeichenCancel)
        return;
    EdtLFChars->insert(ch == QChar(u' ') ? QString(TextInfosVisibleBlank) : QString(ch));
}

bool TFraTextInfos::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == EdtLFChars && Event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(Event);
        // Comparing the produced text instead of a key code catches any key press that yields a
        // single blank. Returning true then keeps the box from adding the real blank as well.
        if (key->text() == QStringLiteral(" ")) {
            // Blanks stay visible as their sign.
            EdtLFChars->insert(QString(TextInfosVisibleBlank));
            return true;
        }
    }
    return TTextRichtungBase::eventFilter(Watched, Event);
}

void TFraTextInfos::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TFraTextInfos::DoTextAusrChanged()
{
    if (OnTextAusrChanged)
        OnTextAusrChanged(this);
}

void TFraTextInfos::DoChangeInput()
{
    if (OnChangeInput)
        OnChangeInput(this);
}

// The default text is filled in first, so it remains when no callback is set.
QString TFraTextInfos::DisabledHintText(QWidget *Control)
{
    QString text = DefaultDisabledHintText();
    if (OnGetDisabledText)
        OnGetDisabledText(this, Control, text);
    return text;
}
