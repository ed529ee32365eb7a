/*
 * Builds and runs the controls for a text's direction: a group of radio buttons with a rotation
 * angle, and below it a stack of pages for circular and curved text. The Show methods copy FInfo
 * into the controls; clicks and committed inputs write back to FInfo, update the dependent
 * controls and then call DoChange. The handlers return early while FChanging is set or FInfo is
 * null, which keeps filling the controls from counting as user input. An event filter on the
 * direction group explains disabled buttons in a hint window.
 */
#include "TextRichtungBase.h"

#include "DataComboBox.h"
#include "EditorGuards.h"
#include "MyButtonControls.h"
#include "MyHintWindow.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

#include <algorithm>

namespace {

QLabel *RichtungLabel(const QString &Text, QWidget *Parent, int X, int Y, int Width)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, Width, 20);
    return label;
}

TMyRadioButton *RichtungRadio(const QString &Caption, const QString &Hint, QWidget *Parent, int X, int Y,
                              int Width)
{
    auto *button = new TMyRadioButton(Parent);
    button->setText(Caption);
    button->setToolTip(Hint);
    button->setGeometry(X, Y, Width, 20);
    return button;
}

} // namespace

// Turns a stored angle of 0 to 360 into the -90 to 90 of the input. 350 becomes -10 and 270
// becomes -90; angles between are cut to the nearer limit, so 120 shows as 90 and 200 as -90.
float ShownTextAngle(float Angle)
{
    if (Angle > 180.0f)
        return std::max(Angle - 360.0f, -90.0f);
    return std::min(Angle, 90.0f);
}

// Undoes ShownTextAngle for angles that were not cut: -10 is stored as 350, 45 stays 45.
float StoredTextAngle(double Shown)
{
    const auto angle = static_cast<float>(Shown);
    return angle < 0.0f ? angle + 360.0f : angle;
}

QString DefaultDisabledHintText()
{
    return QStringLiteral("Option ist nur bei\reinzeiligem Text verfügbar!");
}

TTextRichtungBase::TTextRichtungBase(QWidget *Parent) : QWidget(Parent) {}

// The hint window drops a hint whose control goes.
TTextRichtungBase::~TTextRichtungBase()
{
    // Has to happen in this destructor: the child widgets are deleted later, in QWidget's, when
    // the members eventFilter uses are already gone.
    DetachChildEvents(this);
}

// Sets up an input so that typing reports through DoChangeInput and a finished new value runs
// Commit. The guards stand in front of Commit, so the functions passed in may use FInfo without
// testing it.
void TTextRichtungBase::WireFloatInput(TFloatInput *Input, std::function<void()> Commit)
{
    Input->SetShowScrollbar(false);
    Input->SetSoundOnError(sndNone);
    Input->OnChangeText = [this] { DoChangeInput(); };
    Input->OnChangeValue = [this, Input, Commit = std::move(Commit)] {
        if (FChanging || !FInfo || !Input->Changed())
            return;
        // Leaving an input fires its change again: only a new value is written.
        Input->ResetChanged();
        Commit();
    };
    Input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                 const QString &) { ShowMsgRangeError(this, MinValue, MaxValue); };
}

void TTextRichtungBase::BuildRichtung(bool WithFill, int GroupHeight)
{
    GBRichtung = new TZovGroupBox(QStringLiteral(" Textrichtung: "), this);
    GBRichtung->setObjectName(QStringLiteral("GBRichtung"));
    GBRichtung->setGeometry(0, 0, 192, GroupHeight);
    int y = 18;
    // Hands out the rows one after the other, 20 pixels apart: 18, 38, 58 and so on, which puts
    // the rotation row at 78.
    const auto next = [&y] {
        const int top = y;
        y += 20;
        return top;
    };
    RBRichtNormal = RichtungRadio(QStringLiteral("Normal"), QStringLiteral("Text wird normal\ndargestellt"),
                                  GBRichtung, 8, next(), 176);
    RBRichtNachUnten = RichtungRadio(QStringLiteral("Von oben nach unten"),
                                     QStringLiteral("Entspricht einer Drehung\ndes Textes um -90 Grad"),
                                     GBRichtung, 8, next(), 176);
    RBRichtNachOben = RichtungRadio(QStringLiteral("Von unten nach oben"),
                                    QStringLiteral("Entspricht einer Drehung\ndes Textes um 90 Grad"),
                                    GBRichtung, 8, next(), 176);
    const int gedrehtTop = next();
    RBRichtGedreht = RichtungRadio(QStringLiteral("Gedreht"),
                                   QStringLiteral("Text wird innerhalb des\nFeldes gedreht angezeigt"),
                                   GBRichtung, 8, gedrehtTop, 78);
    PnGedreht = new TZovPanel(GBRichtung);
    PnGedreht->setObjectName(QStringLiteral("PnGedreht"));
    PnGedreht->SetBevelOuter(bvNone);
    // Four pixels taller than the radio button and two higher, so both share a centre line: 76 to
    // 100 around 78 to 98.
    PnGedreht->setGeometry(86, gedrehtTop - 2, 104, 24);
    RichtungLabel(QStringLiteral("um"), PnGedreht, 0, 2, 20);
    FIGedreht = new TFloatInput(PnGedreht);
    FIGedreht->setObjectName(QStringLiteral("FIGedreht"));
    // Narrower than the others: three digits and a sign leave the unit its word.
    FIGedreht->setGeometry(20, 0, 50, 24);
    FIGedreht->SetPrecision(1);
    // The same limits as in ShownTextAngle; change them together, or a shown angle may fall
    // outside the input's range.
    FIGedreht->SetMin(-90.0);
    FIGedreht->SetMax(90.0);
    FIGedreht->SetIncrement(1.0);
    FIGedreht->SetWrap(false);
    FIGedreht->SetAcceptReturn(false);
    WireFloatInput(FIGedreht, [this] { FIGedrehtChangeValue(); });
    RichtungLabel(QStringLiteral("Grad"), PnGedreht, 72, 2, 32);
    RBRichtSenkrecht =
        RichtungRadio(QStringLiteral("Senkrecht"), QStringLiteral("Der Text wird\nsenkrecht angezeigt"),
                      GBRichtung, 8, next(), 176);
    RBRichtKreisfoermig =
        RichtungRadio(QStringLiteral("Kreisförmig"), QStringLiteral("Text wird kreisförmig angeordnet"),
                      GBRichtung, 8, next(), 176);
    // Hidden, yet it keeps its row and its place in FRichtButtons, so the rows below do not move
    // up and the index still fits the direction.
    RBRichtKreisfoermig->hide();
    RBRichtGeschwungen =
        RichtungRadio(QStringLiteral("Geschwungen"),
                      QStringLiteral("Der Text wird dem Verlauf\neiner geschwungenen Linie\nangepasst."),
                      GBRichtung, 8, next(), 176);
    if (WithFill) {
        RBRichtFormFuellung = RichtungRadio(
            QStringLiteral("Text füllt die Form aus"),
            QStringLiteral(
                "Der Text wird so formatiert,\ndass dieser möglichst komplett\ndie aktuelle Form ausfüllt."),
            GBRichtung, 8, next(), 176);
        RBRichtDeformieren = RichtungRadio(
            QStringLiteral("Text wird der Form angepasst"),
            QStringLiteral(
                "Der Text wird - je nach der ausgewählten Form - \nhorizontal, vertikal oder in beide "
                "Richtung den \nFormrändern entsprechend verzerrt."),
            GBRichtung, 8, next(), 176);
    }
    // The order must be that of TTextRichtung, because the index is cast to a direction below and
    // SelectRichtung looks a button up by it. The names array follows the same order.
    FRichtButtons = {RBRichtNormal,      RBRichtNachUnten,    RBRichtNachOben,
                     RBRichtGedreht,     RBRichtSenkrecht,    RBRichtKreisfoermig,
                     RBRichtGeschwungen, RBRichtFormFuellung, RBRichtDeformieren};
    const char *names[] = {"RBRichtNormal",      "RBRichtNachUnten",    "RBRichtNachOben",
                           "RBRichtGedreht",     "RBRichtSenkrecht",    "RBRichtKreisfoermig",
                           "RBRichtGeschwungen", "RBRichtFormFuellung", "RBRichtDeformieren"};
    for (int r = trNormal; r <= trDeformiert; ++r) {
        // Buttons left out, such as the last two without WithFill, are null entries; each loop
        // over the array has to skip them.
        TMyRadioButton *button = FRichtButtons[r];
        if (!button)
            continue;
        button->setObjectName(QString::fromLatin1(names[r]));
        button->OnClick = [this, r] { RichtungClick(static_cast<TTextRichtung>(r)); };
    }
    RBRichtNormal->setChecked(true);
    // Disabled buttons get no mouse moves of their own; the group sees them.
    GBRichtung->setMouseTracking(true);
    GBRichtung->installEventFilter(this);
    // Reaches the children that exist at this moment, including those inside the rotation panel,
    // so this has to stay behind the creation of the controls. A child added later would send its
    // mouse moves past the filter.
    for (QWidget *child : GBRichtung->findChildren<QWidget *>())
        child->installEventFilter(this);
}

// Creates the pages in the order empty, circular, curved, which fixes their stack indexes as 0, 1
// and 2. The layout is computed from width() once, so the widget needs its final width before the
// call.
void TTextRichtungBase::BuildLowerPages(int Top, int Height)
{
    PCTextRichtung = new QStackedWidget(this);
    PCTextRichtung->setObjectName(QStringLiteral("PCTextRichtung"));
    PCTextRichtung->setGeometry(0, Top, width(), Height);
    // Created without a parent; addWidget makes the stack its owner.
    TSLeer = new QWidget;
    TSLeer->setObjectName(QStringLiteral("TSLeer"));
    PCTextRichtung->addWidget(TSLeer);

    TSKreisfoermig = new QWidget;
    TSKreisfoermig->setObjectName(QStringLiteral("TSKreisfoermig"));
    PCTextRichtung->addWidget(TSKreisfoermig);
    GBKreisfoermig = new TZovGroupBox(QStringLiteral("Kreisförmiger Text:"), TSKreisfoermig);
    GBKreisfoermig->setObjectName(QStringLiteral("GBKreisfoermig"));
    GBKreisfoermig->setGeometry(0, 0, width(), Height);
    RBHalbOben = RichtungRadio(QStringLiteral("im Halbkreis oben"), QString(), GBKreisfoermig, 8, 20, 130);
    RBHalbUnten = RichtungRadio(QStringLiteral("im Halbkreis unten"), QString(), GBKreisfoermig, 8, 42, 130);
    RBVollkreis = RichtungRadio(QStringLiteral("ganzer Kreis"), QString(), GBKreisfoermig, 8, 64, 130);
    RBHalbOben->OnClick = [this] { KreisArtClick(ktaHalbOben); };
    RBHalbUnten->OnClick = [this] { KreisArtClick(ktaHalbUnten); };
    RBVollkreis->OnClick = [this] { KreisArtClick(ktaVollkreis); };
    PnVollkreis = new TZovPanel(GBKreisfoermig);
    PnVollkreis->setObjectName(QStringLiteral("PnVollkreis"));
    PnVollkreis->SetBevelOuter(bvNone);
    PnVollkreis->setGeometry(140, 14, width() - 144, Height - 16);
    RichtungLabel(QStringLiteral("Text beginnt bei:"), PnVollkreis, 0, 2, 100);
    RichtungLabel(QStringLiteral("Text endet bei:"), PnVollkreis, 0, 28, 100);
    FIVonWinkel = new TFloatInput(PnVollkreis);
    FIVonWinkel->setObjectName(QStringLiteral("FIVonWinkel"));
    FIBisWinkel = new TFloatInput(PnVollkreis);
    FIBisWinkel->setObjectName(QStringLiteral("FIBisWinkel"));
    int y = 0;
    for (TFloatInput *input : {FIVonWinkel, FIBisWinkel}) {
        input->setGeometry(104, y, 56, 24);
        input->SetPrecision(0);
        input->SetMin(0.0);
        // The range ends at 359 because 360 would name the same direction as 0.
        input->SetMax(359.0);
        input->SetIncrement(1.0);
        RichtungLabel(QStringLiteral("Grad"), PnVollkreis, 164, y + 2, 30);
        y += 26;
    }
    WireFloatInput(FIVonWinkel, [this] {
        FInfo->SetVonWinkel(static_cast<float>(FIVonWinkel->Value()));
        DoChange();
    });
    WireFloatInput(FIBisWinkel, [this] {
        FInfo->SetBisWinkel(static_cast<float>(FIBisWinkel->Value()));
        DoChange();
    });
    auto *verlauf = new TZovGroupBox(QStringLiteral("Textverlauf:"), PnVollkreis);
    verlauf->setGeometry(0, 50, PnVollkreis->width(), Height - 68);
    RBNormal = RichtungRadio(QStringLiteral("im Uhrzeigersinn"), QString(), verlauf, 6, 16, 112);
    RBUmgekehrt = RichtungRadio(QStringLiteral("gegen den Uhrzeigersinn"), QString(), verlauf, 120, 16,
                                verlauf->width() - 122);
    // Serves both buttons: it reads the state of RBUmgekehrt whichever of the two was clicked.
    const auto umgekehrtClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetUmgekehrt(RBUmgekehrt->isChecked());
        DoChange();
    };
    RBNormal->OnClick = umgekehrtClick;
    RBUmgekehrt->OnClick = umgekehrtClick;
    GBKreisfoermig->hide();

    TSGeschwungen = new QWidget;
    TSGeschwungen->setObjectName(QStringLiteral("TSGeschwungen"));
    PCTextRichtung->addWidget(TSGeschwungen);
    auto *pfad = new TZovGroupBox(QStringLiteral("Geschwungener Text:"), TSGeschwungen);
    pfad->setGeometry(0, 0, width(), Height);
    RichtungLabel(QStringLiteral("Der Verlauf des Textes wird bestimmt durch:"), pfad, 8, 18, width() - 16);
    CBTextPfadTyp = new TDataComboBox(pfad);
    CBTextPfadTyp->setObjectName(QStringLiteral("CBTextPfadTyp"));
    CBTextPfadTyp->setEditable(false);
    CBTextPfadTyp->setGeometry(8, 40, width() - 16, 24);
    // Items are added in the order of TextPfadTypNames, and ShowPfad relies on item i belonging to
    // name i.
    for (const TTextPfadTypName &name : TextPfadTypNames())
        CBTextPfadTyp->AddValue(name.Text, name.Value);
    CBTextPfadTyp->OnChange = [this] {
        if (FChanging || !FInfo || CBTextPfadTyp->currentIndex() < 0)
            return;
        FInfo->SetTextPfadTyp(static_cast<TTextPfadTyp>(CBTextPfadTyp->Value()));
        // Dependent controls are brought up to date before DoChange, so whoever reacts to the
        // change finds them matching the new path type.
        UpdateDependent();
        DoChange();
    };
    CBRotateChars = new TMyCheckBox(pfad);
    CBRotateChars->setObjectName(QStringLiteral("CBRotateChars"));
    CBRotateChars->setText(QStringLiteral("Zeichen werden entsprechend dem Pfadverlauf gedreht"));
    CBRotateChars->setGeometry(8, 70, width() - 16, 20);
    CBRotateChars->OnClick = [this] {
        if (FChanging || !FInfo)
            return;
        FInfo->SetRotateChars(CBRotateChars->Checked());
        DoChange();
    };
}

// Returns one past the last direction when no button is checked. That value is no index into
// FRichtButtons, so test it before using it as a direction.
int TTextRichtungBase::SelectedRichtung() const
{
    for (int r = trNormal; r <= trDeformiert; ++r)
        if (FRichtButtons[r] && FRichtButtons[r]->isChecked())
            return r;
    return trDeformiert + 1;
}

void TTextRichtungBase::SelectRichtung(TTextRichtung R)
{
    // Exclusive buttons refuse to be cleared one by one.
    for (TMyRadioButton *button : FRichtButtons)
        if (button) {
            // Exclusivity is lifted before each button is set and comes back in a second loop,
            // once all have their state. If R has no button, the comparison matches none and the
            // whole group ends up cleared.
            button->setAutoExclusive(false);
            button->setChecked(button == FRichtButtons[R]);
        }
    for (TMyRadioButton *button : FRichtButtons)
        if (button)
            button->setAutoExclusive(true);
}

void TTextRichtungBase::ShowRichtung()
{
    // A direction without a button of this frame selects none.
    SelectRichtung(FInfo->TextRichtung());
    // FInfo must be set. The caller has to hold FChanging, as nothing here does: a change fired by
    // the input could otherwise write the cut angle back, turning a stored 200 into 270.
    FIGedreht->SetValue(ShownTextAngle(FInfo->TxtAngle()));
}

void TTextRichtungBase::ShowKreis()
{
    RBHalbOben->setChecked(FInfo->KreisTextArt() == ktaHalbOben);
    RBHalbUnten->setChecked(FInfo->KreisTextArt() == ktaHalbUnten);
    RBVollkreis->setChecked(FInfo->KreisTextArt() == ktaVollkreis);
    FIVonWinkel->SetValue(FInfo->VonWinkel());
    FIBisWinkel->SetValue(FInfo->BisWinkel());
    RBUmgekehrt->setChecked(FInfo->Umgekehrt());
    RBNormal->setChecked(!FInfo->Umgekehrt());
    // Comes last because it reads RBVollkreis, which was set above.
    EnableVollkreis();
}

void TTextRichtungBase::ShowPfad()
{
    // The free curve's entry names its number of points.
    const auto &names = TextPfadTypNames();
    const QString count = QString::number(FInfo->CurvePts().size());
    // Starts from the template in names rather than from the item's present text, so the
    // placeholder is still there on the next call, when the number of points may differ. The
    // second bound keeps the index inside names.
    for (int i = 0; i < CBTextPfadTyp->count() && i < static_cast<int>(names.size()); ++i)
        CBTextPfadTyp->setItemText(i, QString(names[i].Text).replace(QStringLiteral("%d"), count));
    CBTextPfadTyp->SetValue(FInfo->TextPfadTyp());
    CBRotateChars->SetChecked(FInfo->RotateChars());
}

void TTextRichtungBase::EnableVollkreis()
{
    // The start and end angles and the running direction matter for the full circle alone. The
    // group's own state is included, so a disabled group keeps the panel disabled whatever is
    // checked.
    PnVollkreis->setEnabled(GBKreisfoermig->isEnabled() && RBVollkreis->isChecked());
}

void TTextRichtungBase::RichtungClick(TTextRichtung R)
{
    // A click that leaves the button unchecked chooses no direction and is ignored.
    if (FChanging || !FInfo || !FRichtButtons[R] || !FRichtButtons[R]->isChecked())
        return;
    FInfo->SetTextRichtung(R);
    UpdateDependent();
    DoChange();
}

void TTextRichtungBase::FIGedrehtChangeValue()
{
    // Runs as the Commit of WireFloatInput, which has already tested FInfo. An input of -45 is
    // stored as 315.
    FInfo->SetTxtAngle(StoredTextAngle(FIGedreht->Value()));
    DoChange();
}

void TTextRichtungBase::KreisArtClick(TKreisTextArt Art)
{
    if (FChanging || !FInfo)
        return;
    FInfo->SetKreisTextArt(Art);
    EnableVollkreis();
    DoChange();
}

QString TTextRichtungBase::DisabledHintText(QWidget *Control)
{
    (void)Control;
    // One text serves for all controls, so Control goes unused; an empty text would mean that no
    // hint is shown.
    return DefaultDisabledHintText();
}

// Shows or drops the hint for the control under GroupPos, given in the group's coordinates. It
// works from the position because a disabled button does not report the mouse itself.
void TTextRichtungBase::TrackRichtungMouse(const QPoint &GroupPos)
{
    QWidget *control = GBRichtung->childAt(GroupPos);
    // A label or input inside the rotation panel belongs to the panel.
    while (control && control->parentWidget() != GBRichtung)
        control = control->parentWidget();
    TMyHintWindow *hint = HintWindow();
    if (control && !control->isEnabled() && control->isVisible()) {
        const QString text = DisabledHintText(control);
        if (!text.isEmpty()) {
            hint->ShowHint(control, text, DisabledHintColor);
            return;
        }
    }
    // Reached when there is nothing to explain. Just a hint belonging to this group is cancelled;
    // one shown for a control elsewhere stays.
    if (hint->HintControl() && GBRichtung->isAncestorOf(hint->HintControl()))
        hint->Cancel();
}

bool TTextRichtungBase::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::MouseMove) {
        auto *widget = qobject_cast<QWidget *>(Watched);
        if (widget && (widget == GBRichtung || GBRichtung->isAncestorOf(widget))) {
            const auto *move = static_cast<QMouseEvent *>(Event);
            // Positions arrive relative to the widget that got the event. Point (5, 3) on the
            // label "um", which lies at (0, 2) in the panel at (86, 76), becomes (91, 81) in the
            // group.
            TrackRichtungMouse(widget->mapTo(GBRichtung, move->position().toPoint()));
        }
    } else if (Event->type() == QEvent::Leave && Watched == GBRichtung) {
        // Moving from the group onto one of its children is no Leave for the group in Qt, so the
        // hint goes when the pointer really leaves the area.
        TMyHintWindow *hint = HintWindow();
        if (hint->HintControl() && GBRichtung->isAncestorOf(hint->HintControl()))
            hint->Cancel();
    }
    // The filter just watches; the event goes on to its widget as usual.
    return QWidget::eventFilter(Watched, Event);
}
