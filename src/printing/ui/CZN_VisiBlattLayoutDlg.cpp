/*
 * Edits one sheet definition: name, maker, sheet format, card size, margins, gaps and counts, with
 * a live preview and a test print. Open copies the sheet into the inputs, user edits pass through
 * Changed, which notes them and repaints, Confirm checks the result, and WriteBack stores it only
 * after the dialog was accepted. The inputs hold millimetres, while the sheet and the drawing use
 * tenths. FUpdating keeps the change handlers quiet while code fills the inputs, and FAnwBreite
 * and FAnwHoehe remember the user's own sheet size while a named format is shown.
 */
#include "CZN_VisiBlattLayoutDlg.h"

#include "Basics.h"
#include "CZN_VisiBlattInfos.h"
#include "DataComboBox.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "GdiPStuff.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "NumInput.h"
#include "Preview.h"
#include "SheetDialogInputs.h"
#include "ZovPanel.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The captions are only for display; ApplyFormat takes the real measures from SheetSizeDims by the
// value beside them. The ssUnknown entry stands for a size of the user's own and is the one that
// unlocks the width and height inputs.
const TBlattFormatEintrag BlattFormate[8] = {
    {u"Benutzerdefiniert", ssUnknown},
    {u"DIN A4 (210 \u00D7 297 mm)", ssDIN_A4},
    {u"DIN R A4 (215 \u00D7 305 mm)", ssDIN_RA4},
    {u"DIN SR A4 (225 \u00D7 320 mm)", ssDIN_SRA4},
    {u"DIN A3 (297 \u00D7 420 mm)", ssDIN_A3},
    {u"DIN A3+ (305 \u00D7 457 mm)", ssDIN_A3P},
    {u"DIN R A3 (305 \u00D7 430 mm)", ssDIN_RA3},
    {u"DIN SR A3 (320 \u00D7 450 mm)", ssDIN_SRA3},
};

namespace {

constexpr int32_t HelpSheetDefinition = 162;

// A length input's value in tenths of a millimetre.
double Tenths(const TFloatInput *Input)
{
    return Input->Value() * 10.0;
}

// Whole tenths for the preview's integer rectangles. A half goes to the even neighbour: 12.25 mm
// gives 122.5 and so 122, 12.75 mm gives 127.5 and so 128.
int32_t RoundedTenths(const TFloatInput *Input)
{
    return RoundHalfEven(Input->Value() * 10.0);
}

// Heads at both ends pointing away from the line; equal ends draw nothing.
void PlainHorzLine(QPainter &Canvas, double X1, double X2, double Y)
{
    if (RoundHalfEven(X1) == RoundHalfEven(X2))
        return;
    DrawHorzLineF(Canvas, X1, X2, Y);
    const int32_t y = RoundHalfEven(Y);
    // Taking the smaller and the larger end keeps the heads pointing outwards even when X1 lies
    // right of X2. Direction 0 belongs to the left end, 1 to the right.
    DrawArrowHead(Canvas, QPoint(RoundHalfEven(std::min(X1, X2)), y), 0);
    DrawArrowHead(Canvas, QPoint(RoundHalfEven(std::max(X1, X2)), y), 1);
}

void PlainVertLine(QPainter &Canvas, double Y1, double Y2, double X)
{
    if (RoundHalfEven(Y1) == RoundHalfEven(Y2))
        return;
    DrawVertLineF(Canvas, Y1, Y2, X);
    const int32_t x = RoundHalfEven(X);
    DrawArrowHead(Canvas, QPoint(x, RoundHalfEven(std::min(Y1, Y2))), 2);
    DrawArrowHead(Canvas, QPoint(x, RoundHalfEven(std::max(Y1, Y2))), 3);
}

// A gap: a tick across each end; a short gap is pointed at from outside.
void GapHorzLine(QPainter &Canvas, double X1, double X2, double Y)
{
    DrawVertLineF(Canvas, Y - 50, Y + 50, X1);
    DrawVertLineF(Canvas, Y - 50, Y + 50, X2);
    const int32_t y = RoundHalfEven(Y);
    // From 12 mm on, the arrows fit inside. A gap of 50 from 900 to 950 instead gets a line from
    // 800 to 900 with its head at 900 and one from 950 to 1050 with its head at 950. A gap of 0
    // still shows its tick and both outer arrows, where PlainHorzLine would draw nothing.
    if (X2 - X1 >= 120) {
        PlainHorzLine(Canvas, X1, X2, Y);
        return;
    }
    DrawHorzLineF(Canvas, X1 - 100, X1, Y);
    DrawArrowHead(Canvas, QPoint(RoundHalfEven(X1), y), 1);
    DrawHorzLineF(Canvas, X2, X2 + 100, Y);
    DrawArrowHead(Canvas, QPoint(RoundHalfEven(X2), y), 0);
}

void GapVertLine(QPainter &Canvas, double Y1, double Y2, double X)
{
    DrawHorzLineF(Canvas, X - 50, X + 50, Y1);
    DrawHorzLineF(Canvas, X - 50, X + 50, Y2);
    const int32_t x = RoundHalfEven(X);
    if (Y2 - Y1 >= 120) {
        PlainVertLine(Canvas, Y1, Y2, X);
        return;
    }
    DrawVertLineF(Canvas, Y1 - 100, Y1, X);
    // The directions are swapped against PlainVertLine, since these heads point inwards at the
    // gap: 3 at its upper end, 2 at its lower.
    DrawArrowHead(Canvas, QPoint(x, RoundHalfEven(Y1)), 3);
    DrawVertLineF(Canvas, Y2, Y2 + 100, X);
    DrawArrowHead(Canvas, QPoint(x, RoundHalfEven(Y2)), 2);
}

// Restores the cursor and enables the dialog again, also when the printer raises.
struct TBusyGuard
{
    explicit TBusyGuard(QWidget *Dialog) : FDialog(Dialog)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FDialog->setEnabled(false);
    }
    ~TBusyGuard()
    {
        FDialog->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // Not copyable, because override cursors are stacked: a copy's destructor would restore a
    // second time and take away a cursor set by someone else.
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;
    QWidget *FDialog;
};

} // namespace

TDlgVisiBlattLayout::TDlgVisiBlattLayout(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgVisiBlattLayout"));
    BuildControls();
}

TDlgVisiBlattLayout::~TDlgVisiBlattLayout()
{
    // The child widgets are deleted by the base class after this body, so the inputs still exist
    // here.
    DetachInputs(this);
}

TFloatInput *TDlgVisiBlattLayout::AddLength(const QString &Name, double Min, double Max, int Precision,
                                            TBemassung Tag)
{
    auto *input = new TFloatInput(this);
    input->setObjectName(Name);
    input->SetPrecision(static_cast<TPrecision>(Precision));
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(0.1);
    input->setProperty("Tag", static_cast<int>(Tag));
    input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                 const QString &) { ShowRangeError(MinValue, MaxValue); };
    // The input being edited decides which red dimension line PaintSheet adds, and leaving it
    // takes the line away. FPreview is created only after the inputs, which works because these
    // handlers read it when they run, not when they are set.
    input->OnEnter = [this, Tag] {
        FBemassung = Tag;
        FPreview->Invalidate();
    };
    input->OnExit = [this] {
        FBemassung = bmKeine;
        FPreview->Invalidate();
    };
    return input;
}

void TDlgVisiBlattLayout::BuildControls()
{
    auto *main = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    main->addLayout(left);

    auto *top = new QGridLayout;
    EdtBezeichnung = new QLineEdit(this);
    EdtBezeichnung->setObjectName(QStringLiteral("EdtBezeichnung"));
    CBHersteller = new TDataComboBox(this);
    CBHersteller->setObjectName(QStringLiteral("CBHersteller"));
    BtnAddHersteller = new QPushButton(QStringLiteral("+"), this);
    BtnAddHersteller->setObjectName(QStringLiteral("BtnAddHersteller"));
    top->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this), 0, 0);
    top->addWidget(EdtBezeichnung, 0, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Hersteller:"), this), 1, 0);
    top->addWidget(CBHersteller, 1, 1);
    top->addWidget(BtnAddHersteller, 1, 2);
    left->addLayout(top);

    auto *gbFormat = new TZovGroupBox(QStringLiteral("Visitenkarten-Blatt:"), this);
    gbFormat->setObjectName(QStringLiteral("GBBlattFormat"));
    auto *formatLayout = new QFormLayout(gbFormat);
    CBBlattFormat = new TDataComboBox(gbFormat);
    CBBlattFormat->setObjectName(QStringLiteral("CBBlattFormat"));
    for (const TBlattFormatEintrag &f : BlattFormate)
        CBBlattFormat->AddValue(QString::fromUtf16(f.Caption), f.SheetSize);
    formatLayout->addRow(QStringLiteral("Format:"), CBBlattFormat);
    PnBreiteHoehe = new TZovPanel(gbFormat);
    PnBreiteHoehe->setObjectName(QStringLiteral("PnBreiteHoehe"));
    PnBreiteHoehe->SetBevelOuter(bvNone);
    auto *sizeLayout = new QFormLayout(PnBreiteHoehe);
    // The upper limits cover the largest sizes named in the format list, 320 mm wide and 457 mm
    // high. A larger format added there needs larger limits here.
    FIBlattBreite = AddLength(QStringLiteral("FIBlattBreite"), 5, 320, 1, bmBBreite);
    FIBlattHoehe = AddLength(QStringLiteral("FIBlattHoehe"), 5, 457, 1, bmBHoehe);
    // AddLength makes the dialog the parent; under the panel, ApplyFormat can lock and unlock both
    // inputs with one call.
    FIBlattBreite->setParent(PnBreiteHoehe);
    FIBlattHoehe->setParent(PnBreiteHoehe);
    sizeLayout->addRow(QStringLiteral("Breite:"), FIBlattBreite);
    sizeLayout->addRow(QStringLiteral("Höhe:"), FIBlattHoehe);
    formatLayout->addRow(PnBreiteHoehe);
    left->addWidget(gbFormat);

    auto *gbKarte = new TZovGroupBox(QStringLiteral("Visitenkarte:"), this);
    gbKarte->setObjectName(QStringLiteral("GBVisitenkarte"));
    auto *karte = new QGridLayout(gbKarte);
    FIHoehe = AddLength(QStringLiteral("FIHoehe"), 5, 297, 2, bmHoehe);
    FIBreite = AddLength(QStringLiteral("FIBreite"), 5, 297, 2, bmBreite);
    FIRandOben = AddLength(QStringLiteral("FIRandOben"), 0, 100, 2, bmRandO);
    FIRandLinks = AddLength(QStringLiteral("FIRandLinks"), 0, 100, 2, bmRandL);
    FISpAbst = AddLength(QStringLiteral("FISpAbst"), 0, 200, 2, bmSpAbst);
    FIReiAbst = AddLength(QStringLiteral("FIReiAbst"), 0, 200, 2, bmReiAbst);
    auto makeCount = [this](const QString &Name) {
        auto *input = new TIntInput(this);
        input->setObjectName(Name);
        // Zero is allowed for columns and rows; the loops of the preview and the test print then
        // draw no card.
        input->SetMin(0);
        input->SetMax(100);
        input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                     const QString &) { ShowRangeError(MinValue, MaxValue); };
        return input;
    };
    IISpalten = makeCount(QStringLiteral("IISpalten"));
    IIReihen = makeCount(QStringLiteral("IIReihen"));
    CBKlappkarte = new TMyCheckBox(this);
    CBKlappkarte->setObjectName(QStringLiteral("CBKlappkarte"));
    CBKlappkarte->setText(QStringLiteral("Ist Klappvisitenkarte"));
    const struct
    {
        const char16_t *Label;
        QWidget *Control;
    } rows[] = {{u"Höhe:", FIHoehe},           {u"Breite:", FIBreite},        {u"Rand oben:", FIRandOben},
                {u"Rand links:", FIRandLinks}, {u"Spalten:", IISpalten},      {u"horiz. Abstand:", FISpAbst},
                {u"Reihen:", IIReihen},        {u"vert. Abstand:", FIReiAbst}};
    int i = 0;
    for (const auto &row : rows) {
        // Two label and input pairs share a grid row. Entry 5, the horizontal gap, lands in row 5
        // / 2 = 2 with its label in column 2 and its input in column 3. The eight entries fill
        // rows 0 to 3, so the check box below takes row 4; further entries would have to move it.
        karte->addWidget(new QLabel(QString::fromUtf16(row.Label), gbKarte), i / 2, (i % 2) * 2);
        karte->addWidget(row.Control, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    karte->addWidget(CBKlappkarte, 4, 0, 1, 4);
    left->addWidget(gbKarte);

    auto *buttons = new QHBoxLayout;
    BtnTestdruck = new QPushButton(QStringLiteral("&Testdruck"), this);
    BtnTestdruck->setObjectName(QStringLiteral("BtnTestdruck"));
    BtnTestdruck->setToolTip(QStringLiteral("Gibt ein Testseite auf den gewählten Drucker aus."));
    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    for (QPushButton *b : {BtnTestdruck, BtnUebernehmen, BtnVerwerfen, BtnHilfe})
        buttons->addWidget(b);
    left->addLayout(buttons);
    left->addStretch();

    PnPreview = new TZovPanel(this);
    PnPreview->setObjectName(QStringLiteral("PnPreview"));
    auto *previewLayout = new QVBoxLayout(PnPreview);
    FPreview = new TPreview(PnPreview);
    FPreview->setObjectName(QStringLiteral("Preview"));
    FPreview->SetPrinterPage(false);
    // A portrait A4 page until Open applies the sheet's own format. The height comes before the
    // width, as in ApplyFormat.
    FPreview->SetUserSize(297, 210, 0, 0);
    FPreview->SetZoom(100);
    FPreview->SetPrintScale(10);
    FPreview->setMinimumSize(300, 400);
    FPreview->OnPaint = [this](QPainter &Canvas) { PaintSheet(Canvas); };
    previewLayout->addWidget(FPreview);
    main->addWidget(PnPreview, 1);

    for (TFloatInput *input : {FIHoehe, FIBreite, FIRandOben, FIRandLinks, FISpAbst, FIReiAbst})
        input->OnChangeValue = [this, input] {
            if (input->ValueChanged())
                Changed(true);
        };
    for (TIntInput *input : {IISpalten, IIReihen})
        input->OnChangeValue = [this, input] {
            if (input->ValueChanged())
                Changed(true);
        };
    FIBlattBreite->OnChangeValue = [this] {
        // Changed tests FUpdating too, but here the test must come first: ApplyFormat puts the
        // measures of a named format into this input, and without the test choosing A4 would
        // overwrite the user's own width with 210.
        if (FUpdating || !FIBlattBreite->ValueChanged())
            return;
        FAnwBreite = static_cast<float>(FIBlattBreite->Value());
        FPreview->SetUserWidth(RoundHalfEven(FAnwBreite));
        Changed(true);
    };
    FIBlattHoehe->OnChangeValue = [this] {
        if (FUpdating || !FIBlattHoehe->ValueChanged())
            return;
        FAnwHoehe = static_cast<float>(FIBlattHoehe->Value());
        FPreview->SetUserHeight(RoundHalfEven(FAnwHoehe));
        Changed(true);
    };
    CBBlattFormat->OnChange = [this] { FormatChosen(); };
    CBHersteller->OnChange = [this] {
        // Maker and name do not appear in the preview, so no repaint is asked for, but both decide
        // whether the dialog can be confirmed.
        Changed(false);
        UpdateOkEnabled();
    };
    CBKlappkarte->OnClick = [this] { Changed(false); };
    // textEdited reports typing only, so the setText in Open does not arrive here.
    connect(EdtBezeichnung, &QLineEdit::textEdited, this, [this] {
        Changed(false);
        UpdateOkEnabled();
    });
    connect(BtnAddHersteller, &QPushButton::clicked, this, [this] { AddHersteller(); });
    connect(BtnTestdruck, &QPushButton::clicked, this, [this] { Testdruck(); });
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtnVerwerfen, &QPushButton::clicked, this, &QDialog::reject);
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, HelpSheetDefinition);
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpSheetDefinition); });
}

void TDlgVisiBlattLayout::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    EdtBezeichnung->setFocus();
}

bool TDlgVisiBlattLayout::Execute(TVisiBlatt *VisiBlatt, QWidget *Parent)
{
    TDlgVisiBlattLayout dlg(Parent);
    dlg.Open(VisiBlatt);
    // When the dialog is rejected the sheet keeps its old values, because nothing before WriteBack
    // touches it. A maker added meanwhile stays in the maker list all the same.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.WriteBack();
    return true;
}

void TDlgVisiBlattLayout::Open(TVisiBlatt *VisiBlatt)
{
    FVisiBlatt = VisiBlatt;
    FUpdating = true;
    // A sheet without a maker starts with the list's Eigener entry selected; that choice reaches
    // the sheet only through WriteBack.
    FillHersteller(VisiBlatt->Hersteller() ? VisiBlatt->Hersteller() : HerstellerListe().Eigener());

    const TVisiBlatt &b = *VisiBlatt;
    CBBlattFormat->SetValue(b.BlattFormat());
    // Must be set before ApplyFormat below, which fills the width and height inputs from these two
    // when the format is the user's own. A stored 2100 becomes 210 mm.
    FAnwBreite = static_cast<float>(b.BlattBreite() / 10.0);
    FAnwHoehe = static_cast<float>(b.BlattHoehe() / 10.0);
    EdtBezeichnung->setText(b.Bezeichnung());
    CBKlappkarte->SetChecked(b.Klappkarte());
    FIHoehe->SetValue(b.VKHoehe() / 10.0);
    FIBreite->SetValue(b.VKBreite() / 10.0);
    FIRandOben->SetValue(b.RandOben() / 10.0);
    FIRandLinks->SetValue(b.RandLinks() / 10.0);
    IISpalten->SetValue(b.Spalten());
    FISpAbst->SetValue(b.HorzAbst() / 10.0);
    IIReihen->SetValue(b.Reihen());
    FIReiAbst->SetValue(b.VertAbst() / 10.0);
    ApplyFormat();
    FUpdating = false;

    setWindowTitle(InKatalog() ? QStringLiteral("Visitenkarten-Blatt ändern:")
                               : QStringLiteral("Visitenkarten-Blatt definieren:"));
    UpdateOkEnabled();
    // Cleared last, so that only what the user does from here on counts as a change; Confirm
    // relies on it.
    FGeaendert = false;
    FBemassung = bmKeine;
    EdtBezeichnung->setFocus();
}

void TDlgVisiBlattLayout::WriteBack()
{
    TVisiBlatt &b = *FVisiBlatt;
    b.SetHersteller(SelectedHersteller());
    b.SetBezeichnung(EdtBezeichnung->text());
    b.SetBlattFormat(static_cast<TSheetSize>(CBBlattFormat->Value()));
    // Stores the user's own size, not what the input shows. If 200 mm was entered and A4 chosen
    // afterwards, the input shows 210, while the sheet gets the A4 format together with a width of
    // 2000. Opened again and set back to "Benutzerdefiniert", it offers the 200 mm once more.
    b.SetBlattBreite(RoundHalfEven(static_cast<double>(FAnwBreite) * 10));
    b.SetBlattHoehe(RoundHalfEven(static_cast<double>(FAnwHoehe) * 10));
    b.SetKlappkarte(CBKlappkarte->Checked());
    // Card measures, margins and gaps keep fractions of a tenth, unlike the sheet size above:
    // 85.25 mm is stored as 852.5.
    b.SetVKHoehe(static_cast<float>(Tenths(FIHoehe)));
    b.SetVKBreite(static_cast<float>(Tenths(FIBreite)));
    b.SetRandOben(static_cast<float>(Tenths(FIRandOben)));
    b.SetRandLinks(static_cast<float>(Tenths(FIRandLinks)));
    b.SetHorzAbst(static_cast<float>(Tenths(FISpAbst)));
    b.SetVertAbst(static_cast<float>(Tenths(FIReiAbst)));
    b.SetSpalten(IISpalten->Value());
    b.SetReihen(IIReihen->Value());
    // Stands after all setters, so that it works on the new values.
    b.UpdateRaender();
}

void TDlgVisiBlattLayout::FormatChosen()
{
    // No repaint is requested here, because ApplyFormat ends with one. The change is noted here
    // and not in ApplyFormat, which Open calls as well.
    Changed(false);
    ApplyFormat();
}

void TDlgVisiBlattLayout::ApplyFormat()
{
    const auto size = static_cast<TSheetSize>(CBBlattFormat->Value());
    // The old state is put back at the end instead of false: Open calls this with FUpdating
    // already set and must find it still set afterwards.
    const bool updating = FUpdating;
    FUpdating = true;
    // The upper bound protects the table access. A value outside the table is treated like
    // ssUnknown, so the inputs are unlocked and show the user's own size.
    if (size != ssUnknown && size < SheetSizeCount) {
        const TSheetDims &dims = SheetSizeDims[size];
        PnBreiteHoehe->SetEnabled(false);
        FIBlattBreite->SetValue(dims.Width / 10.0);
        FIBlattHoehe->SetValue(dims.Height / 10.0);
        FPreview->SetUserSize(RoundHalfEven(dims.Height / 10.0), RoundHalfEven(dims.Width / 10.0));
    } else {
        PnBreiteHoehe->SetEnabled(true);
        FIBlattBreite->SetValue(FAnwBreite);
        FIBlattHoehe->SetValue(FAnwHoehe);
        FPreview->SetUserSize(RoundHalfEven(FAnwHoehe), RoundHalfEven(FAnwBreite));
    }
    FUpdating = updating;
    FPreview->Invalidate();
}

void TDlgVisiBlattLayout::UpdateOkEnabled()
{
    // A name of blanks alone counts as empty. Everything that alters the name or the maker has to
    // call this afterwards.
    BtnUebernehmen->setEnabled(!EdtBezeichnung->text().trimmed().isEmpty() && SelectedHersteller());
}

void TDlgVisiBlattLayout::Changed(bool Repaint)
{
    if (FUpdating)
        return;
    FGeaendert = true;
    if (Repaint)
        FPreview->Invalidate();
}

void TDlgVisiBlattLayout::FillHersteller(THerstellerInfo *Selected)
{
    TStringItems<THerstellerInfo> makers;
    HerstellerListe().FillStrings(makers);
    // Sorted without regard to case; names that differ only in case keep the order the maker list
    // gave them.
    std::stable_sort(makers.begin(), makers.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0;
    });
    CBHersteller->clear();
    for (const auto &line : makers)
        CBHersteller->AddItem(line.Text, line.Object);
    CBHersteller->SetData(Selected);
}

THerstellerInfo *TDlgVisiBlattLayout::SelectedHersteller() const
{
    // Null without a selection; UpdateOkEnabled then keeps "&Übernehmen" disabled.
    return CBHersteller->currentIndex() < 0 ? nullptr : static_cast<THerstellerInfo *>(CBHersteller->Data());
}

bool TDlgVisiBlattLayout::InKatalog() const
{
    const TVisiKartenPool &pool = KartenPool();
    // Compares addresses, not names: the question is whether this very object is in the pool,
    // which tells a changed sheet from a new one.
    for (int32_t i = 0; i < pool.Count(); ++i)
        if (pool.Items(i) == FVisiBlatt)
            return true;
    return false;
}

void TDlgVisiBlattLayout::Confirm()
{
    // A value still being typed counts once it is valid; an invalid one keeps the dialog open.
    if (QWidget *focus = focusWidget(); focus && !CommitActiveInput(focus))
        return;
    // Without a change the dialog closes as if discarded, so Execute answers false and its caller
    // does not take the sheet for changed. The test follows CommitActiveInput, since committing a
    // typed value may itself be the change.
    if (!FGeaendert) {
        reject();
        return;
    }
    const QString name = EdtBezeichnung->text().trimmed();
    TVisiKartenPool &pool = KartenPool();
    // The pool answers its default sheet when no sheet has the name.
    const TVisiBlatt *found = pool.FindBlatt(name, SelectedHersteller());
    // The name must be unique within the chosen maker. A catalogue sheet that finds itself has
    // merely kept its name and passes; finding another sheet is a clash. For a sheet not yet in
    // the catalogue, whatever is found apart from the default sheet is a clash.
    if (found != pool.Default() && (!InKatalog() || found != FVisiBlatt)) {
        TExtDialog msg(this);
        msg.SetDialogType(mtWarning);
        msg.SetTitle(QStringLiteral("Doppelter Bezeichner!"));
        msg.SetInfo(
            QStringList{QStringLiteral("Die Bezeichnung für das VisitenBlatt-Layout muss eindeutig sein!"),
                        QStringLiteral("Die angegebene Bezeichnung \"%s\" gibt es schon."), QString(),
                        QStringLiteral("Bitte änderen Sie die Bezeichnung.")});
        msg.ExecuteParams({name});
        EdtBezeichnung->setFocus();
        return;
    }
    accept();
}

void TDlgVisiBlattLayout::AddHersteller()
{
    QString name;
    // Asks again until the name is free. Cancelling the input, or answering the warning with
    // anything but OK, leaves without adding a maker. The name is declared outside the loop, so
    // the next round starts from the rejected one.
    for (;;) {
        if (!ExtInputQuery(QStringLiteral("Neuer Hersteller"),
                           QStringLiteral("Bitte geben Sie den Namen des Herstellers ein:"), name, 255, 300))
            return;
        if (!HerstellerListe().FindHersteller(name))
            break;
        TExtDialog msg(this);
        msg.SetDialogType(mtWarning);
        msg.SetBtnSystem({mbOK, mbAbort});
        msg.SetTitle(QStringLiteral("Doppelter Herstellername!"));
        msg.SetInfo(QStringList{QStringLiteral("Der Name für den Hersteller muss eindeutig sein!"),
                                QStringLiteral("Der angegebene Name \"%s\" gibt es schon."), QString(),
                                QStringLiteral("Bitte änderen Sie den Name.")});
        if (msg.ExecuteParams({name}) != mrOk)
            return;
    }
    // The maker enters the shared list at once, not on confirming. The combo box is rebuilt to
    // sort it in and select it, and as the selection changed by code, the change and the button
    // state are handled here.
    THerstellerInfo *maker = HerstellerListe().AddHersteller(name);
    FillHersteller(maker);
    Changed(false);
    UpdateOkEnabled();
}

void TDlgVisiBlattLayout::ShowRangeError(const QString &MinValue, const QString &MaxValue)
{
    TExtDialog msg(this);
    msg.SetDialogType(mtError);
    msg.SetTitle(QStringLiteral("Fehlerhafter Wert!"));
    msg.SetInfo(QStringList{QStringLiteral("Der eingegeben Wert muss"),
                            QStringLiteral("zwischen %s und %s liegen!")});
    msg.ExecuteParams({MinValue, MaxValue});
}

void TDlgVisiBlattLayout::ShowError(const QString &Message)
{
    TExtDialog msg(this);
    msg.SetDialogType(mtError);
    msg.SetTitle(QStringLiteral("Fehler"));
    msg.SetInfo(Message);
    msg.Execute();
}

void TDlgVisiBlattLayout::PaintSheet(QPainter &Canvas) const
{
    QFont font(QStringLiteral("Arial"));
    // The canvas counts in tenths of a millimetre, so the sample text is 10 mm high.
    font.setPixelSize(100);
    Canvas.setFont(font);
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.setPen(QPen(Qt::blue, 0));
    Canvas.setBrush(Qt::NoBrush);
    const int32_t left = RoundedTenths(FIRandLinks), top = RoundedTenths(FIRandOben);
    const int32_t w = RoundedTenths(FIBreite), h = RoundedTenths(FIHoehe);
    const int32_t stepX = w + RoundedTenths(FISpAbst), stepY = h + RoundedTenths(FIReiAbst);
    for (int32_t row = 0; row < IIReihen->Value(); ++row)
        for (int32_t col = 0; col < IISpalten->Value(); ++col) {
            // Each card starts one card size plus one gap after the previous one. With a left
            // margin of 150, a width of 850 and a gap of 50, the step is 900 and the third column
            // starts at 150 + 2 * 900 = 1950.
            const QRect card(left + col * stepX, top + row * stepY, w, h);
            Canvas.drawRect(card);
            Canvas.save();
            // Keeps the sample text inside a card smaller than itself. Saving and restoring around
            // each card is needed because the clips intersect: without it the second card would be
            // cut by the first one's clip and lose its text.
            Canvas.setClipRect(card, Qt::IntersectClip);
            // drawText expects the baseline, so the ascent is added to leave 15 above the letters.
            Canvas.drawText(QPoint(card.left() + 15, card.top() + 15 + Canvas.fontMetrics().ascent()),
                            QStringLiteral("Text"));
            Canvas.restore();
        }
    if (FBemassung != bmKeine)
        PaintDimensionLine(Canvas);
}

void TDlgVisiBlattLayout::PaintDimensionLine(QPainter &Canvas) const
{
    Canvas.setPen(QPen(Qt::red, 0));
    Canvas.setBrush(Qt::red);
    const double r = Tenths(FIRandLinks), t = Tenths(FIRandOben), b = Tenths(FIBreite), h = Tenths(FIHoehe);
    switch (FBemassung) {
    case bmBHoehe:
        // The user's own size is the one to measure here, because the height and width inputs are
        // enabled only for a user-defined format. The line stands 10 mm inside the card area's
        // left margin, clear of the sheet's edge.
        PlainVertLine(Canvas, 0, FAnwHoehe * 10.0, r + 100);
        break;
    case bmBBreite:
        PlainHorzLine(Canvas, 0, FAnwBreite * 10.0, t + 100);
        break;
    case bmHoehe:
        PlainVertLine(Canvas, t, t + h, r + b / 2);
        break;
    case bmBreite:
        PlainHorzLine(Canvas, r, r + b, t + h / 2);
        break;
    case bmRandL:
        PlainHorzLine(Canvas, 0, r, t + h / 2);
        break;
    case bmRandO:
        PlainVertLine(Canvas, 0, t, r + b / 2);
        break;
    case bmSpAbst: {
        const double x1 = RoundHalfEven(FIRandLinks->Value() + FIBreite->Value()) * 10.0;
        GapHorzLine(Canvas, x1, x1 + Tenths(FISpAbst), t + h / 2);
        break;
    }
    case bmReiAbst: {
        const double y1 = RoundHalfEven(FIRandOben->Value() + FIHoehe->Value()) * 10.0;
        GapVertLine(Canvas, y1, y1 + Tenths(FIReiAbst), r + b / 2);
        break;
    }
    case bmKeine:
        break;
    }
}

void TDlgVisiBlattLayout::Testdruck()
{
    // Collected here and shown after the inner block, because the guard must first enable the
    // dialog and restore the cursor; the message would otherwise open over a disabled dialog with
    // the wait cursor on.
    QString error;
    {
        TBusyGuard busy(this);
        try {
            TPrinter &printer = ThePrinter();
            printer.SetTitle(QStringLiteral("Testdruck - Visitenkarten-Blatt"));
            printer.SetScaling(cscMM10);
            printer.SetOrientation(poPortrait);
            printer.SetSheetSize(static_cast<TSheetSize>(CBBlattFormat->Value()));
            printer.BeginDoc();
            try {
                std::unique_ptr<TMyGraphics> g = printer.CreateGraphics(false);
                TGPPen *pen = GPPen();
                pen->SetColor(0xFF000000);
                pen->SetWidth(1);
                const std::unique_ptr<TGPFont> font =
                    g->CreateFont(QStringLiteral("Arial"), 12.0f, int32_t(0));
                const double w = Tenths(FIBreite), h = Tenths(FIHoehe);
                const double stepX = w + Tenths(FISpAbst), stepY = h + Tenths(FIReiAbst);
                // Counts on across the rows: with two columns, the first card of the second row is
                // number 3.
                int32_t nr = 1;
                for (int32_t row = 0; row < IIReihen->Value(); ++row)
                    for (int32_t col = 0; col < IISpalten->Value(); ++col, ++nr) {
                        // Positions follow the same steps as the preview but stay unrounded, so
                        // fractions of a tenth reach the printer.
                        const TGPRectF card{static_cast<float>(Tenths(FIRandLinks) + col * stepX),
                                            static_cast<float>(Tenths(FIRandOben) + row * stepY),
                                            static_cast<float>(w), static_cast<float>(h)};
                        g->DrawRectangle(pen, card);
                        g->DrawStringCentered(QStringLiteral("Visitenkarte [#%1]").arg(nr), font.get(),
                                              0xFF808080, card, 0);
                    }
                // The graphics must be gone before the document is ended, so it is released here
                // and not at the end of the block.
                g.reset();
                printer.EndDoc();
            } catch (...) {
                // A job that failed half-way is given up, not left open for the next print.
                if (printer.Printing())
                    printer.Abort();
                // The outer handlers decide what the user sees: a cancelled print leaves the error
                // text empty and so shows no message, the others fill it.
                throw;
            }
        } catch (const EPrintCancelled &) {
            // No file was chosen for the file printer: nothing to report.
        } catch (const Exception &e) {
            error = e.Message();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
    }
    if (!error.isEmpty())
        ShowError(error);
}
