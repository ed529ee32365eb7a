/*
 * Runs the modal dialog that sets up a print of business card sheets: printer, cut guides, line
 * thickness and colour, number of cards or sheets, and the sides to print. Execute builds the
 * dialog, Open fills it from the layout, the printer and the options, and Close takes the input
 * over or undoes the choice of printer. The result for the print run is left in the Druck... and
 * Schnitt... globals, not returned. While the dialog is open, each change leads back to two
 * figures, the cards per sheet and the chosen count, from which the computed labels and the state
 * of the print button follow.
 */
#include "CZN_DruckenDlg.h"

#include "Basics.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuff.h"
#include "CZN_VisiBlattInfos.h"
#include "ColorDlg.h"
#include "ColorStuff.h"
#include "CutGuideButton.h"
#include "DataComboBox.h"
#include "DzvCtrl.h"
#include "ExtDlg.h"
#include "HelpKey.h"
#include "InfoLabel.h"
#include "MenueImages.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "NumberFormat.h"
#include "Optionen.h"
#include "PrintRun.h"
#include "SheetDialogInputs.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"
#include "ZovPrinterSetup.h"
#include "ZovPrinters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

// After a confirmed dialog exactly one of these two counts is above 0 and the other is 0; the 0
// tells which kind of count was not chosen. The starting values, 1 and 1, make Open offer sheets.
int32_t DruckKarten = 1;
int32_t DruckBlaetter = 1;
// The three guide flags are loaded from the options by Open and changed at once by each click on a
// guide button, so they do not wait for the dialog to be confirmed.
bool SchnittMarkenInnen = false;
bool SchnittMarkenAussen = false;
bool SchnittLinien = false;
// The side choices change when the dialog is confirmed or by ResetDruckWerte; a cancelled dialog
// leaves them as they were.
bool DruckDuplex = false;
bool DruckVorderseiten = true;
bool DruckRueckseiten = true;

namespace {

// The counts last confirmed in each kind: a print by cards leaves DruckBlaetter 0, yet the next
// opening offers the sheets last asked for, never none.
int32_t GewaehlteKarten = 1;
int32_t GewaehlteBlaetter = 1;

} // namespace

void ResetDruckWerte()
{
    // Both counts are set to 1, not one of them to 0: Open selects the cards field when
    // DruckBlaetter is 0 and DruckKarten is above 0, so after a reset it offers sheets again.
    DruckKarten = 1;
    DruckBlaetter = 1;
    GewaehlteKarten = 1;
    GewaehlteBlaetter = 1;
    SchnittMarkenInnen = false;
    SchnittMarkenAussen = false;
    SchnittLinien = false;
    DruckDuplex = false;
    DruckVorderseiten = true;
    DruckRueckseiten = true;
}

namespace {

constexpr int32_t HelpDrucken = 107;

// A label that toggles its button when clicked.
class TClickLabel : public QLabel
{
public:
    TClickLabel(const QString &Text, QWidget *Parent, std::function<void()> OnClick)
        : QLabel(Text, Parent), FOnClick(std::move(OnClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *Event) override
    {
        // The click counts on release and inside the label, so pressing and then dragging off the
        // label does nothing, as with a button.
        if (Event->button() == Qt::LeftButton && isEnabled() && rect().contains(Event->position().toPoint()))
            FOnClick();
    }

private:
    // Must hold a callable: invoking an empty std::function throws std::bad_function_call.
    std::function<void()> FOnClick;
};

// Figures as the dialog shows them: no thousands separators, the locale's decimal sign.
QString FixedText(double Value)
{
    return GermanFixed(Value, 1);
}

QString IntegerText(int64_t Value)
{
    return QString::number(Value);
}

// The computed counts stand in value fields, right-aligned like the numbers they follow from.
TInfoLabel *ResultLabel(const char *Name, QWidget *Parent)
{
    auto *label = new TInfoLabel(Parent);
    label->setObjectName(QLatin1String(Name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fixed size keeps the words around the figure in place while the figure changes its
    // length.
    label->setFixedSize(48, 20);
    return label;
}

void ShowPrinterError(QWidget *Parent, const std::exception &E)
{
    // Stays empty when the printer cannot even be asked for its name; the message is then shown
    // without it, and the second failure does not hide the first one.
    QString name;
    try {
        name = ThePrinter().PrinterName();
    } catch (const std::exception &) {
    }
    TExtDialog msg(Parent);
    msg.SetDialogType(mtError);
    msg.SetTitle(QStringLiteral("Fehler bei Zugriff auf Drucker!"));
    msg.SetInfo(QStringList{QStringLiteral("Beim Zugriff auf den Drucker \"%s\""),
                            QStringLiteral("trat folgender Fehler auf:"), QStringLiteral("%s%s")});
    // The three parameters fill the %s marks in order: the printer's name in the first line, then
    // the error text and an empty string for the two marks of the last line.
    msg.ExecuteParams({name, QString::fromUtf8(E.what()), QString()});
}

} // namespace

TDlgDrucken::TDlgDrucken(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgDrucken"));
    setWindowTitle(QStringLiteral("Drucken ..."));
    BuildControls();
}

TDlgDrucken::~TDlgDrucken()
{
    // Has to happen here: the child widgets still exist while this body runs, and QWidget's
    // destructor deletes them afterwards.
    DetachInputs(this);
}

void TDlgDrucken::BuildControls()
{
    // The widgets are created with the dialog, or a group inside it, as parent, so Qt frees them
    // and the member pointers own nothing.
    auto *main = new QVBoxLayout(this);

    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Der Druck erfolgt auf: "), this));
    CBDrucker = new TDataComboBox(this);
    CBDrucker->setObjectName(QStringLiteral("CBDrucker"));
    CBDrucker->setEditable(false);
    printerRow->addWidget(CBDrucker, 1);
    BtnDruckerEinrichten = new TImgSpeedBtn(this);
    BtnDruckerEinrichten->setObjectName(QStringLiteral("BtnDruckerEinrichten"));
    BtnDruckerEinrichten->setToolTip(QStringLiteral("Drucker einrichten"));
    BtnDruckerEinrichten->SetCaption(QStringLiteral("..."));
    BtnDruckerEinrichten->SetFlat(true);
    BtnDruckerEinrichten->setFixedSize(24, 24);
    printerRow->addWidget(BtnDruckerEinrichten);
    main->addLayout(printerRow);

    auto *guides = new QHBoxLayout;
    GBOptionen = new TZovGroupBox(QStringLiteral("Druckoptionen:"), this);
    GBOptionen->setObjectName(QStringLiteral("GBOptionen"));
    auto *optionen = new QGridLayout(GBOptionen);
    // Makes one row of the options group: a button and a label that acts as a second click area
    // for it. The label's object name swaps the first three letters of the button's name, so
    // "BtnSMarkenA" gives "LblSMarkenA". The button pointer is captured by value, because the
    // handlers outlive this call.
    auto addGuide = [this, optionen](const char *Name, const QString &Caption, int Row, int32_t Image) {
        auto *button = new TCutGuideButton(Image, GBOptionen);
        button->setObjectName(QString::fromUtf8(Name));
        // The three buttons share one group, and AllowAllUp also permits the state in which no
        // guide is chosen.
        button->SetGroupIndex(1);
        button->SetAllowAllUp(true);
        auto *label = new TClickLabel(Caption, GBOptionen, [this, button] { LabelClicked(button); });
        label->setObjectName(QStringLiteral("Lbl") + QString::fromUtf8(Name).mid(3));
        optionen->addWidget(button, Row, 0);
        optionen->addWidget(label, Row, 1);
        button->OnClick = [this, button] { CutGuideClicked(button); };
        return button;
    };
    BtnSMarkenA =
        addGuide("BtnSMarkenA", QStringLiteral("Schnittmarken außen"), 0, MenueImg::SchnittmarkenAussen);
    BtnSMarkenI =
        addGuide("BtnSMarkenI", QStringLiteral("Schnittmarken innen"), 1, MenueImg::SchnittmarkenInnen);
    BtnSchnittL = addGuide("BtnSchnittL", QStringLiteral("Schnittlinien"), 2, MenueImg::SchnittLinien);
    guides->addWidget(GBOptionen);

    GBLinien = new TZovGroupBox(QStringLiteral("Linien:"), this);
    GBLinien->setObjectName(QStringLiteral("GBLinien"));
    auto *linien = new QGridLayout(GBLinien);
    // One decimal and steps of 0.1 match the options, which hold the thickness in whole tenths of
    // a millimetre.
    FIDicke = new TFloatInput(GBLinien);
    FIDicke->setObjectName(QStringLiteral("FIDicke"));
    FIDicke->SetPrecision(1);
    FIDicke->SetMin(0.1);
    FIDicke->SetMax(2.0);
    FIDicke->SetIncrement(0.1);
    FIDicke->SetValue(0.1);
    // The options group beside is taller: the field keeps its line's height.
    FIDicke->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The number stands in the caption's gap: "Dicke:", the field, then its unit.
    linien->addWidget(new QLabel(QStringLiteral("Dicke:"), GBLinien), 0, 0);
    linien->addWidget(FIDicke, 0, 1);
    linien->addWidget(new QLabel(QStringLiteral("mm"), GBLinien), 0, 2);
    CBFarbe = new TZovColorBox(GBLinien);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    linien->addWidget(new QLabel(QStringLiteral("Farbe:"), GBLinien), 1, 0);
    linien->addWidget(CBFarbe, 1, 1, 1, 2);
    guides->addWidget(GBLinien);
    main->addLayout(guides);

    auto *anzahl = new QGridLayout;
    // Both radio buttons have the dialog as their parent, which is what makes Qt treat them as
    // exclusive; moving one into its panel would break that.
    RBAnzKarten = new TMyRadioButton(this);
    RBAnzKarten->setObjectName(QStringLiteral("RBAnzKarten"));
    RBAnzKarten->setText(QStringLiteral("Anzahl der Visitenkarten:"));
    PnAnzKarten = new TZovPanel(this);
    PnAnzKarten->setObjectName(QStringLiteral("PnAnzKarten"));
    PnAnzKarten->SetBevelOuter(bvNone);
    auto *karten = new QHBoxLayout(PnAnzKarten);
    IIAnzKarten = new TIntInput(PnAnzKarten);
    IIAnzKarten->setObjectName(QStringLiteral("IIAnzKarten"));
    IIAnzKarten->SetMin(1);
    IIAnzKarten->SetMax(100);
    TxtAnzBlaetter = ResultLabel("TxtAnzBlaetter", PnAnzKarten);
    karten->addWidget(IIAnzKarten);
    karten->addWidget(new QLabel(QStringLiteral("diese entspricht (ca.) "), PnAnzKarten));
    karten->addWidget(TxtAnzBlaetter);
    karten->addWidget(new QLabel(QStringLiteral("Blättern."), PnAnzKarten));
    karten->addStretch();
    anzahl->addWidget(RBAnzKarten, 0, 0);
    anzahl->addWidget(PnAnzKarten, 0, 1);

    RBAnzBlaetter = new TMyRadioButton(this);
    RBAnzBlaetter->setObjectName(QStringLiteral("RBAnzBlaetter"));
    RBAnzBlaetter->setText(QStringLiteral("Anzahl der Blätter:"));
    PnAnzBlaetter = new TZovPanel(this);
    PnAnzBlaetter->setObjectName(QStringLiteral("PnAnzBlaetter"));
    PnAnzBlaetter->SetBevelOuter(bvNone);
    auto *blaetter = new QHBoxLayout(PnAnzBlaetter);
    IIAnzBlaetter = new TIntInput(PnAnzBlaetter);
    IIAnzBlaetter->setObjectName(QStringLiteral("IIAnzBlaetter"));
    IIAnzBlaetter->SetMin(1);
    IIAnzBlaetter->SetMax(20);
    TxtAnzKarten = ResultLabel("TxtAnzKarten", PnAnzBlaetter);
    blaetter->addWidget(IIAnzBlaetter);
    blaetter->addWidget(new QLabel(QStringLiteral("diese entspricht "), PnAnzBlaetter));
    blaetter->addWidget(TxtAnzKarten);
    blaetter->addWidget(new QLabel(QStringLiteral("Visitenkarten."), PnAnzBlaetter));
    blaetter->addStretch();
    anzahl->addWidget(RBAnzBlaetter, 1, 0);
    anzahl->addWidget(PnAnzBlaetter, 1, 1);
    main->addLayout(anzahl);

    GBBeidseitig = new TZovGroupBox(QStringLiteral("Beidseitiger Druck:"), this);
    GBBeidseitig->setObjectName(QStringLiteral("GBBeidseitig"));
    auto *beidseitig = new QVBoxLayout(GBBeidseitig);
    CBDuplexDruck = new TMyCheckBox(GBBeidseitig);
    CBDuplexDruck->setObjectName(QStringLiteral("CBDuplexDruck"));
    CBDuplexDruck->setText(QStringLiteral("Duplexfunktion nutzen"));
    CBDuplexDruck->SetChecked(true);
    PnKeinDuplex = new TZovPanel(GBBeidseitig);
    PnKeinDuplex->setObjectName(QStringLiteral("PnKeinDuplex"));
    PnKeinDuplex->SetBevelOuter(bvNone);
    auto *seiten = new QHBoxLayout(PnKeinDuplex);
    CBVorderseiten = new TMyCheckBox(PnKeinDuplex);
    CBVorderseiten->setObjectName(QStringLiteral("CBVorderseiten"));
    CBVorderseiten->setText(QStringLiteral("Vorderseite(n)"));
    CBVorderseiten->SetChecked(true);
    CBRueckseiten = new TMyCheckBox(PnKeinDuplex);
    CBRueckseiten->setObjectName(QStringLiteral("CBRueckseiten"));
    CBRueckseiten->setText(QStringLiteral("Rückseite(n)"));
    CBRueckseiten->SetChecked(true);
    seiten->addWidget(CBVorderseiten);
    seiten->addWidget(CBRueckseiten);
    seiten->addStretch();
    beidseitig->addWidget(CBDuplexDruck);
    beidseitig->addWidget(PnKeinDuplex);
    main->addWidget(GBBeidseitig);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = new QPushButton(QStringLiteral("Drucken"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnHelp);
    main->addLayout(buttons);
    // The filter goes on the inner editor, since that is the widget which receives the key presses
    // while a number is typed.
    for (TCustomInput *input :
         {static_cast<TCustomInput *>(FIDicke), static_cast<TCustomInput *>(IIAnzKarten),
          static_cast<TCustomInput *>(IIAnzBlaetter)}) {
        input->SetCancelButton(BtnCancel);
        input->Edit()->installEventFilter(this);
    }

    // The handlers are attached after all controls exist. The initial values set above therefore
    // do not run them, and they would otherwise reach controls that have not been created yet.
    CBDrucker->OnChange = [this] { PrinterChosen(); };
    BtnDruckerEinrichten->OnClick = [this] { DruckerEinrichten(); };
    auto rangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue, const QString &) {
        ShowRangeError(MinValue, MaxValue);
    };
    FIDicke->OnRangeError = rangeError;
    IIAnzKarten->OnRangeError = rangeError;
    IIAnzBlaetter->OnRangeError = rangeError;
    IIAnzKarten->OnChangeValue = [this] {
        ShowAnzBlaetter();
        UpdateOK();
    };
    IIAnzBlaetter->OnChangeValue = [this] {
        ShowAnzKarten();
        UpdateOK();
    };
    CBFarbe->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        // The colour is passed by reference, so the colour dialog edits the box's value directly,
        // and Changed reports whether it did. Alpha is always set to fully opaque.
        Changed = TDlgColors::Execute(Color, false);
        Alpha = 255;
    };
    // Switching the kind toggles both radio buttons, so AnzahlChosen runs twice; it derives
    // everything from the current state, and the second run changes nothing.
    connect(RBAnzKarten, &QRadioButton::toggled, this, [this] { AnzahlChosen(); });
    connect(RBAnzBlaetter, &QRadioButton::toggled, this, [this] { AnzahlChosen(); });
    // Connected to clicked, not toggled, so that it answers the user and not a setChecked from
    // code.
    for (TMyCheckBox *box : {CBDuplexDruck, CBVorderseiten, CBRueckseiten})
        connect(box, &QCheckBox::clicked, this, [this] { UpdateBeidseitig(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // Enter triggers the default button while the focus is still in a number field, so the
        // entry there is committed first. If that fails, the dialog stays open with the field's
        // old focus.
        if (QWidget *focus = focusWidget(); focus && !CommitActiveInput(focus))
            return;
        accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this, [] { AppHelpContext(HelpDrucken); });
    InstallHelpKey(this, HelpDrucken);
}

// A number field keeps Escape to itself; in this dialog Escape cancels, as with any other focus.
bool TDlgDrucken::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(Event)->modifiers() == Qt::NoModifier) {
        // The unfinished entry is cancelled before the dialog is rejected, because Close reads the
        // thickness field even after a cancel.
        if (auto *edit = qobject_cast<QWidget *>(Watched))
            CancelActiveInput(edit);
        reject();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

bool TDlgDrucken::Execute(QWidget *Parent)
{
    TDlgDrucken dlg(Parent);
    dlg.Open();
    // Close has to follow in both cases: it stores the input of a confirmed dialog and restores
    // the printer after a cancelled one.
    const bool confirmed = dlg.exec() == QDialog::Accepted;
    dlg.Close(confirmed);
    return confirmed;
}

void TDlgDrucken::Open()
{
    // Without a layout nothing is taken over; a null FVisiBlatt makes UsedRows return 0, so both
    // computed counts show 0 and printing stays disabled.
    if (const TCZNLayout *layout = GetLayout()) {
        FVisiBlatt = layout->VisiBlatt();
        FUseLastRow = layout->UseLastRow();
        FHatRueckseite = layout->HatRueckseite();
    }
    // A print server that was gone when the printers were listed may be back: its queues appear.
    TPrinter &printer = ThePrinter();
    // Comes before the list is read and the index is remembered, since making the list again can
    // move the current printer to another position.
    printer.ListPrintersAgainWithoutServer();
    // The printer may have changed since the layout last looked at it.
    CheckLastRow(false);
    const QStringList &printers = printer.Printers();
    // Each entry carries its position in the printer list as its value, so the box's value can be
    // handed to SetPrinterIndex as it is.
    CBDrucker->clear();
    for (int32_t i = 0; i < printers.size(); ++i)
        CBDrucker->AddValue(printers[i], i);
    // Kept for Close, which compares it with the index at the end to see whether a cancel has a
    // printer choice to undo.
    FPrinterIndex = printer.PrinterIndex();
    CBDrucker->SetValue(FPrinterIndex);

    const TOptionen &o = Optionen();
    SchnittMarkenInnen = o.MarkSchnittM;
    SchnittMarkenAussen = o.MarkSchnittA;
    SchnittLinien = o.MarkSchnittL;
    BtnSMarkenI->SetDown(SchnittMarkenInnen);
    BtnSMarkenA->SetDown(SchnittMarkenAussen);
    BtnSchnittL->SetDown(SchnittLinien);

    // The options hold tenths of a millimetre: 3 is shown as 0.3 mm, and Close turns 0.3 back into
    // 3.
    FIDicke->SetValue(o.DruLinienD / 10.0);
    CBFarbe->SetInnerColor(static_cast<TColor>(o.DruLinienF));

    // The kind of the last print comes back with its count; sheets at first.
    if (DruckKarten > 0 && DruckBlaetter == 0)
        RBAnzKarten->setChecked(true);
    else
        RBAnzBlaetter->setChecked(true);
    IIAnzKarten->SetValue(std::max(GewaehlteKarten, IIAnzKarten->Min()));
    IIAnzBlaetter->SetValue(std::max(GewaehlteBlaetter, IIAnzBlaetter->Min()));
    // Called explicitly because setChecked on a button that is already checked emits no toggled
    // signal, and the panels would then keep their old state. UpdateBeidseitig comes last and ends
    // in UpdateOK, which by then sees the counts and the sides.
    AnzahlChosen();
    ShowAnzBlaetter();
    ShowAnzKarten();
    UpdateBeidseitig();
}

void TDlgDrucken::Close(bool Confirmed)
{
    TOptionen &o = Optionen();
    // Thickness and colour are stored whether or not the dialog was confirmed; what follows below
    // depends on Confirmed.
    o.DruLinienD = RoundHalfEven(FIDicke->Value() * 10);
    o.DruLinienF = static_cast<int32_t>(CBFarbe->InnerColor());
    // The sheet painter draws the guides with these.
    DruckOptionen().DruLinienD = o.DruLinienD;
    DruckOptionen().DruLinienF = CBFarbe->InnerColor();
    if (Confirmed) {
        // A box that is ticked but disabled, as on a printer without duplex, counts as off.
        DruckDuplex = CBDuplexDruck->isEnabled() && CBDuplexDruck->Checked();
        DruckVorderseiten = CBVorderseiten->Checked();
        DruckRueckseiten = CBRueckseiten->Checked();
        if (RBAnzKarten->isChecked()) {
            DruckKarten = IIAnzKarten->Value();
            // The 0 marks the other kind as not chosen, while GewaehlteKarten and
            // GewaehlteBlaetter keep the last count of each kind for the next opening. After 30
            // cards, DruckKarten is 30, DruckBlaetter is 0 and GewaehlteBlaetter is unchanged.
            DruckBlaetter = 0;
            GewaehlteKarten = DruckKarten;
        } else {
            DruckBlaetter = IIAnzBlaetter->Value();
            DruckKarten = 0;
            GewaehlteBlaetter = DruckBlaetter;
        }
        return;
    }
    // Selecting a printer again drops its settings: only another choice is undone.
    TPrinter &printer = ThePrinter();
    if (printer.PrinterIndex() != FPrinterIndex) {
        printer.SetPrinterIndex(FPrinterIndex);
        // The layout decided about its last row for the printer just dropped, so it decides again
        // for the restored one.
        CheckLastRow(false);
    }
}

int32_t TDlgDrucken::UsedRows() const
{
    if (!FVisiBlatt)
        return 0;
    // With 5 rows and the last one not in use this gives 4; the lower bound of 0 covers a sheet
    // without rows, where the subtraction would give -1.
    return std::max(FVisiBlatt->Reihen() - (FUseLastRow ? 0 : 1), 0);
}

// Lets the layout decide again whether its last row can be used on the current printer, and copies
// the answer into FUseLastRow, on which the counts rest. With PreparePrinter the printer is first
// set up for the layout; Open and Close pass false and leave its settings as they are.
void TDlgDrucken::CheckLastRow(bool PreparePrinter)
{
    TCZNLayout *layout = GetLayout();
    if (!layout)
        return;
    try {
        if (PreparePrinter)
            PrepareLayoutPrinter(*layout);
        else
            layout->CheckLastRow();
    } catch (const std::exception &) {
        // A printer without settings leaves the layout's last decision; the run reports it.
    }
    // Read after a failure too, so that the dialog and the layout agree on the row.
    FUseLastRow = layout->UseLastRow();
}

int32_t TDlgDrucken::KartenProBlatt() const
{
    if (!FVisiBlatt)
        return 0;
    // 2 columns and 4 used rows give 8 cards; a negative number of columns counts as 0.
    return std::max(FVisiBlatt->Spalten(), 0) * UsedRows();
}

void TDlgDrucken::ShowAnzBlaetter()
{
    // The cast makes this a floating-point division: 25 cards at 8 per sheet are 3.125 sheets and
    // show as 3.1 with the locale's decimal sign, where whole numbers would give 3. The check
    // before it also prevents a division by zero.
    const int32_t karten = IIAnzKarten->Value();
    const int32_t proBlatt = KartenProBlatt();
    // A sheet without cards holds nothing to count in.
    TxtAnzBlaetter->setText(karten <= 0 || proBlatt <= 0 ? QStringLiteral("0")
                                                         : FixedText(static_cast<double>(karten) / proBlatt));
}

void TDlgDrucken::ShowAnzKarten()
{
    // Widened before the multiplication, so the product is formed in 64 bits. 3 sheets of 8 cards
    // give 24.
    TxtAnzKarten->setText(IntegerText(static_cast<int64_t>(IIAnzBlaetter->Value()) * KartenProBlatt()));
}

void TDlgDrucken::AnzahlChosen()
{
    // Just the panel of the chosen kind takes input, but the other field keeps its number for a
    // switch back.
    PnAnzKarten->SetEnabled(RBAnzKarten->isChecked());
    PnAnzBlaetter->SetEnabled(RBAnzBlaetter->isChecked());
    UpdateOK();
}

// What "Drucken" would print: the count of the chosen kind as it stands in its field.
int32_t TDlgDrucken::GewaehlteAnzahl() const
{
    const TIntInput *input = RBAnzKarten->isChecked() ? IIAnzKarten : IIAnzBlaetter;
    const int32_t value = input->Value();
    // A value outside the field's limits, such as 150 where the maximum is 100, becomes 0, which
    // UpdateOK reads as nothing to print.
    return value >= input->Min() && value <= input->Max() ? value : 0;
}

void TDlgDrucken::UpdateBeidseitig()
{
    if (FHatRueckseite) {
        // The group is enabled before its contents are looked at: in Qt a child of a disabled
        // parent reports itself as disabled, and the isEnabled test below would then fail on a
        // duplex printer.
        GBBeidseitig->SetEnabled(true);
        bool duplex = false;
        try {
            duplex = ThePrinter().CanDuplex();
        } catch (const std::exception &) {
            // A printer without settings prints one side at a time.
        }
        // Set before the next line, which reads it. The separate choice of fronts and backs is
        // open when duplex is impossible or switched off, and locked when the printer does both
        // sides itself.
        CBDuplexDruck->setEnabled(duplex);
        PnKeinDuplex->SetEnabled(!(CBDuplexDruck->isEnabled() && CBDuplexDruck->Checked()));
    } else {
        GBBeidseitig->SetEnabled(false);
    }
    UpdateOK();
}

void TDlgDrucken::UpdateOK()
{
    // Printing needs a valid count and a sheet that holds at least one card.
    const bool anzahl = GewaehlteAnzahl() > 0 && KartenProBlatt() > 0;
    // The sides are settled in one of three ways: the layout has no back and the group is
    // disabled, duplex is in use, or at least one of fronts and backs is ticked. Unticking both
    // without duplex therefore disables the print button.
    const bool seiten = !GBBeidseitig->Enabled() ||
                        (CBDuplexDruck->isEnabled() && CBDuplexDruck->Checked()) ||
                        (PnKeinDuplex->Enabled() && (CBVorderseiten->Checked() || CBRueckseiten->Checked()));
    BtnOK->setEnabled(anzahl && seiten);
}

void TDlgDrucken::PrinterChosen()
{
    try {
        ThePrinter().SetPrinterIndex(CBDrucker->Value());
    } catch (const std::exception &e) {
        ShowPrinterError(this, e);
        try {
            // Puts the box back on the printer that is really current after the failed change.
            // Asking for it can fail as well; the box then stays as it is, since the error has
            // already been shown.
            CBDrucker->SetValue(ThePrinter().PrinterIndex());
        } catch (const std::exception &) {
        }
    }
    // Runs after a failure too, so that the counts and the duplex choice are taken from whichever
    // printer is current now.
    PrinterChanged();
}

// A newly chosen printer comes with its own settings; the run gives it the layout's orientation
// and paper before it prints, so the counts are taken with these.
void TDlgDrucken::PrinterChanged()
{
    // Must come first: it sets FUseLastRow, and both counts are computed from it. If the new
    // printer cannot use the last of 5 rows, a sheet of 2 columns drops from 10 cards to 8.
    CheckLastRow(true);
    ShowAnzBlaetter();
    ShowAnzKarten();
    UpdateBeidseitig();
}

void TDlgDrucken::DruckerEinrichten()
{
    try {
        TZovPrinterSetup setup(ThePrinter());
        // The set-up can also select another printer, so the box follows the printer's index.
        // Changed settings of the same printer outlast a cancel of this dialog, because Close
        // undoes nothing but a different index.
        if (setup.Execute(this)) {
            CBDrucker->SetValue(ThePrinter().PrinterIndex());
            PrinterChanged();
        }
    } catch (const std::exception &e) {
        ShowPrinterError(this, e);
    }
}

void TDlgDrucken::CutGuideClicked(TImgSpeedBtn *Button)
{
    // Expects the button to be in its new state already, and brings the flags in line with it.
    const bool down = Button->Down();
    bool *value = Button == BtnSMarkenI   ? &SchnittMarkenInnen
                  : Button == BtnSMarkenA ? &SchnittMarkenAussen
                                          : &SchnittLinien;
    *value = down;
    // Releasing a button clears its own flag and leaves the other two alone; no guide is then
    // chosen if it was the only one down.
    if (!down)
        return;
    for (TImgSpeedBtn *other : {BtnSMarkenI, BtnSMarkenA, BtnSchnittL})
        if (other != Button)
            other->SetDown(false);
    // All three flags are written again, so exactly one is true after a press: with inner marks
    // on, pressing the outer marks leaves inner false, outer true and lines false.
    SchnittMarkenInnen = Button == BtnSMarkenI;
    SchnittMarkenAussen = Button == BtnSMarkenA;
    SchnittLinien = Button == BtnSchnittL;
}

void TDlgDrucken::LabelClicked(TImgSpeedBtn *Button)
{
    if (!Button->isEnabled())
        return;
    // The button is toggled from code, so CutGuideClicked is called directly afterwards to carry
    // the new state into the flags and release the other buttons.
    Button->SetDown(!Button->Down());
    CutGuideClicked(Button);
}

void TDlgDrucken::ShowRangeError(const QString &MinValue, const QString &MaxValue)
{
    TExtDialog msg(this);
    msg.SetDialogType(mtError);
    msg.SetTitle(QStringLiteral("Fehlerhafter Wert!"));
    msg.SetInfo(QStringList{QStringLiteral("Der eingegeben Wert muss"),
                            QStringLiteral("zwischen %s und %s liegen!")});
    // The limits arrive as finished texts from the number field and fill the two %s marks in
    // order, lower limit first.
    msg.ExecuteParams({MinValue, MaxValue});
}
