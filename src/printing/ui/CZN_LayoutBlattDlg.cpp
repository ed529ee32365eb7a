/*
 * Lets the user choose the catalogue sheet, the default font and the sheet options for a card
 * layout. Open fills the controls from the layout or from fixed starting values, the handlers then
 * work on FVisiBlatt, FHersteller and FFontInfo, and Confirm checks the choice before Apply writes
 * it to the layout. Sheets created or edited here go into the shared catalogue and are saved at
 * once, so they outlive a cancelled dialog. FUpdating marks phases in which code, not the user,
 * changes the controls; most handlers then do nothing.
 */
#include "CZN_LayoutBlattDlg.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_VisiBlattLayoutDlg.h"
#include "ColorDlg.h"
#include "ColorStuff.h"
#include "DataComboBox.h"
#include "DzvCtrl.h"
#include "EditServices.h"
#include "EditState.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FontInfo.h"
#include "FontStuff.h"
#include "FontStyleList.h"
#include "InfoLabel.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "NumberFormat.h"
#include "Optionen.h"
#include "PanelContrast.h"
#include "SheetDialogInputs.h"
#include "ZovPanel.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool NoPrinterInstalled()
{
    // A printer list that cannot be read counts as no printer, so the caller needs no error
    // handling of its own.
    try {
        return ThePrinter().Printers().isEmpty();
    } catch (const std::exception &) {
        return true;
    }
}

constexpr int32_t HelpSheetChoice = 158;
const QString UndoName = QStringLiteral("Angaben zum Visitenkartenblatt wurden verändert");

// The static inside the function is created on first use, so SetFontDialog can be called at any
// point of program start. It stays empty until then, and SchriftClicked tests for that.
TDlgLayoutBlatt::TFontDialog &FontDialog()
{
    static TDlgLayoutBlatt::TFontDialog dialog;
    return dialog;
}

QString MillimetreText(float Tenths)
{
    // The sheet keeps its measures in tenths of a millimetre: 850 is shown as 85 with one decimal.
    return GermanFixed(Tenths / 10.0, 1) + QStringLiteral(" mm");
}

bool OnBackCard(const TFeldBasis *Feld)
{
    // The cast gives null when the field has no area or one of another type; both count as not on
    // the back.
    const auto *bereich = dynamic_cast<const TCZNBereich *>(Feld->Bereich());
    return bereich && bereich->SeitenTyp() == stVisiKarteRS;
}

} // namespace

void TDlgLayoutBlatt::SetFontDialog(TFontDialog Dialog)
{
    FontDialog() = std::move(Dialog);
}

// FFontInfo gets an object before BuildControls runs, because the handlers set up there use it
// without testing for null.
TDlgLayoutBlatt::TDlgLayoutBlatt(QWidget *Parent) : QDialog(Parent), FFontInfo(std::make_unique<TFontInfo>())
{
    setObjectName(QStringLiteral("DlgLayoutBlatt"));
    setWindowTitle(QStringLiteral("Infos zum kompletten Visitenkartenblatt"));
    BuildControls();
}

TDlgLayoutBlatt::~TDlgLayoutBlatt()
{
    // Runs while the dialog's own members still exist; the child widgets are deleted only later,
    // by the base class destructor.
    DetachInputs(this);
}

// Builds the controls first and sets the handlers last, since the handlers reach across the
// groups. No data is shown until Open.
void TDlgLayoutBlatt::BuildControls()
{
    auto *main = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    main->addLayout(columns);

    auto *gbBlatt = new TZovGroupBox(QStringLiteral("Visitenkartenblatt:"), this);
    gbBlatt->setObjectName(QStringLiteral("GBVisiBlatt"));
    auto *blatt = new QVBoxLayout(gbBlatt);
    auto *makerRow = new QFormLayout;
    CBHersteller = new TDataComboBox(gbBlatt);
    CBHersteller->setObjectName(QStringLiteral("CBHersteller"));
    makerRow->addRow(QStringLiteral("Hersteller:"), CBHersteller);
    blatt->addLayout(makerRow);
    LBVisiBlaetter = new TMyListBox(gbBlatt);
    LBVisiBlaetter->setObjectName(QStringLiteral("LBVisiBlaetter"));
    blatt->addWidget(LBVisiBlaetter);
    auto *sheetButtons = new QHBoxLayout;
    BtnNeu = new QPushButton(QStringLiteral("&Neues Blatt"), gbBlatt);
    BtnNeu->setObjectName(QStringLiteral("BtnNeu"));
    BtnAendern = new QPushButton(QStringLiteral("Blatt &ändern"), gbBlatt);
    BtnAendern->setObjectName(QStringLiteral("BtnAendern"));
    sheetButtons->addWidget(BtnNeu);
    sheetButtons->addWidget(BtnAendern);
    blatt->addLayout(sheetButtons);
    auto *gbInfos = new TZovGroupBox(QStringLiteral("Infos zum Blatt:"), gbBlatt);
    gbInfos->setObjectName(QStringLiteral("GBInfos"));
    auto *infos = new QFormLayout(gbInfos);
    // Value fields: the sizes and counts right-aligned, the sheet size as text.
    auto makeText = [gbInfos, infos](const QString &Name, const QString &Label, Qt::Alignment Align) {
        auto *text = new TInfoLabel(gbInfos);
        text->setObjectName(Name);
        text->setAlignment(Align | Qt::AlignVCenter);
        // The fixed height keeps the rows in place when ShowInfos clears the texts.
        text->setFixedHeight(20);
        infos->addRow(Label, text);
        return text;
    };
    TxtBreite = makeText(QStringLiteral("TxtBreite"), QStringLiteral("Breite:"), Qt::AlignRight);
    TxtHoehe = makeText(QStringLiteral("TxtHoehe"), QStringLiteral("Höhe:"), Qt::AlignRight);
    TxtSpalten = makeText(QStringLiteral("TxtSpalten"), QStringLiteral("Spalten:"), Qt::AlignRight);
    TxtReihen = makeText(QStringLiteral("TxtReihen"), QStringLiteral("Reihen:"), Qt::AlignRight);
    TxtGroesse = makeText(QStringLiteral("TxtGroesse"), QStringLiteral("Blattgröße:"), Qt::AlignLeft);
    blatt->addWidget(gbInfos);
    columns->addWidget(gbBlatt);

    auto *right = new QVBoxLayout;
    columns->addLayout(right);
    auto *gbSchrift = new TZovGroupBox(QStringLiteral(" Schrift: "), this);
    gbSchrift->setObjectName(QStringLiteral("GBSchrift"));
    auto *schrift = new QFormLayout(gbSchrift);
    CBFontName = new TMyComboBox(gbSchrift);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    // A family that is not installed stays shown and is kept.
    CBFontName->setEditable(true);
    CBFontName->addItems(TrueTypeFontNames());
    schrift->addRow(QStringLiteral("Schriftart:"), CBFontName);
    CBFontStyle = new TDataComboBox(gbSchrift);
    CBFontStyle->setObjectName(QStringLiteral("CBFontStyle"));
    schrift->addRow(QStringLiteral("Schnitt:"), CBFontStyle);
    FIFontSize = new TFloatInput(gbSchrift);
    FIFontSize->setObjectName(QStringLiteral("FIFontSize"));
    FIFontSize->SetPrecision(1);
    FIFontSize->SetMin(6);
    FIFontSize->SetMax(72);
    FIFontSize->SetIncrement(1);
    schrift->addRow(QStringLiteral("Größe:"), FIFontSize);
    CBFontColor = new TZovColorBox(gbSchrift);
    CBFontColor->setObjectName(QStringLiteral("CBFontColor"));
    schrift->addRow(QStringLiteral("Farbe:"), CBFontColor);
    BtnSchrift = new QPushButton(QStringLiteral("..."), gbSchrift);
    BtnSchrift->setObjectName(QStringLiteral("BtnSchrift"));
    schrift->addRow(BtnSchrift);
    PnFontPreview = new TZovPanel(gbSchrift);
    PnFontPreview->setObjectName(QStringLiteral("PnFontPreview"));
    PnFontPreview->SetCaption(QStringLiteral("AaBbCc ÄäÖöÜüß 01234"));
    PnFontPreview->setMinimumHeight(50);
    schrift->addRow(PnFontPreview);
    right->addWidget(gbSchrift);

    auto *gbOptionen = new TZovGroupBox(QStringLiteral("Optionen:"), this);
    gbOptionen->setObjectName(QStringLiteral("GBOptionen"));
    auto *optionen = new QVBoxLayout(gbOptionen);
    CBBlattKippen = new TMyCheckBox(gbOptionen);
    CBBlattKippen->setObjectName(QStringLiteral("CBBlattKippen"));
    CBBlattKippen->setText(QStringLiteral("Visitenkarten-Blatt um 90° kippen."));
    CBLetzteReihe = new TMyCheckBox(gbOptionen);
    CBLetzteReihe->setObjectName(QStringLiteral("CBLetzteReihe"));
    CBLetzteReihe->setText(QStringLiteral("Die letzte Visitenkarten-Reihe nicht verwenden, ..."));
    PnLetzteReihe = new TZovPanel(gbOptionen);
    PnLetzteReihe->setObjectName(QStringLiteral("PnLetzteReihe"));
    PnLetzteReihe->SetBevelOuter(bvNone);
    auto *letzte = new QGridLayout(PnLetzteReihe);
    IILetzteReihe = new TIntInput(PnLetzteReihe);
    IILetzteReihe->setObjectName(QStringLiteral("IILetzteReihe"));
    // A percentage of the card height; a new layout starts at 15.
    IILetzteReihe->SetMin(5);
    IILetzteReihe->SetMax(75);
    letzte->addWidget(new QLabel(QStringLiteral("... wenn mehr als"), PnLetzteReihe), 0, 0);
    letzte->addWidget(IILetzteReihe, 0, 1);
    letzte->addWidget(new QLabel(QStringLiteral("% der Visitenkarten-Höhe"), PnLetzteReihe), 0, 2);
    letzte->addWidget(
        new QLabel(QStringLiteral("im unbedruckbaren Bereich des Blattes liegt."), PnLetzteReihe), 1, 0, 1,
        3);
    CBVerwRueckseite = new TMyCheckBox(gbOptionen);
    CBVerwRueckseite->setObjectName(QStringLiteral("CBVerwRueckseite"));
    CBVerwRueckseite->setText(QStringLiteral("Auch Rückseite verwenden"));
    optionen->addWidget(CBBlattKippen);
    optionen->addWidget(CBLetzteReihe);
    optionen->addWidget(PnLetzteReihe);
    optionen->addWidget(CBVerwRueckseite);
    right->addWidget(gbOptionen);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    // Enter presses this button, possibly while a number is still being typed, which is why
    // Confirm starts with the focused input.
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHilfe->setObjectName(QStringLiteral("BtnHilfe"));
    buttons->addWidget(BtnUebernehmen);
    buttons->addWidget(BtnVerwerfen);
    buttons->addWidget(BtnHilfe);
    main->addLayout(buttons);

    CBHersteller->OnChange = [this] { HerstellerChosen(); };
    // Clearing and refilling the list also fires this signal. FillBlaetter sets FUpdating
    // meanwhile, and its callers run ShowInfos themselves afterwards.
    connect(LBVisiBlaetter, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FUpdating)
            ShowInfos();
    });
    // A double click goes through the button, so it takes the same path through Confirm and is
    // ignored while no sheet is selected.
    connect(LBVisiBlaetter, &QListWidget::itemDoubleClicked, this, [this] {
        if (BtnUebernehmen->isEnabled())
            BtnUebernehmen->click();
    });
    connect(BtnNeu, &QPushButton::clicked, this, [this] { NeuesBlatt(); });
    connect(BtnAendern, &QPushButton::clicked, this, [this] { BlattAendern(); });
    CBFontName->OnChange = [this] { FontNameChosen(); };
    CBFontStyle->OnChange = [this] { FontStyleChosen(); };
    FIFontSize->OnChangeValue = [this] {
        if (FUpdating)
            return;
        FFontInfo->SetSize(static_cast<float>(FIFontSize->Value()));
        UpdateSample();
    };
    // One handler serves both number inputs; only the limits differ, and they come with the call.
    auto rangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue, const QString &) {
        ShowRangeError(MinValue, MaxValue);
    };
    FIFontSize->OnRangeError = rangeError;
    IILetzteReihe->OnRangeError = rangeError;
    // The colour dialog's result decides whether the box counts as changed. Alpha is set to 255,
    // so a colour picked here is opaque.
    CBFontColor->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        Changed = TDlgColors::Execute(Color, false);
        Alpha = 255;
    };
    CBFontColor->OnChanged = [this] {
        FFontInfo->SetColor(CBFontColor->GPColor());
        UpdateSample();
    };
    connect(BtnSchrift, &QPushButton::clicked, this, [this] { SchriftClicked(); });
    // The percentage matters only while the last row may be left out, so its panel follows the
    // tick.
    CBLetzteReihe->OnClick = [this] { PnLetzteReihe->SetEnabled(CBLetzteReihe->Checked()); };
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtnVerwerfen, &QPushButton::clicked, this, &QDialog::reject);
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, HelpSheetChoice);
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(HelpSheetChoice); });
}

// Returns true after "Übernehmen". On cancel AnderesBlatt is left untouched, so the caller must
// read it only after true.
bool TDlgLayoutBlatt::Execute(TCZNLayout *Layout, bool Neu, bool &AnderesBlatt, QWidget *Parent)
{
    TDlgLayoutBlatt dlg(Parent);
    dlg.Open(Layout, Neu);
    if (dlg.exec() != QDialog::Accepted) {
        // The layout still refers to its catalogue sheet: card faces and placement follow it.
        if (dlg.EigenesBlattGeaendert()) {
            // BlattAendern changes the sheet object in place, so cancelling does not take that
            // edit back. The layout is brought up to date with the same two calls that Apply uses.
            Layout->SetVisitenkarte(false);
            Layout->CheckLastRow();
        }
        return false;
    }
    dlg.Apply(AnderesBlatt);
    return true;
}

// Must run before exec. Layout is needed for a new layout too: its values are not read here then,
// but Apply writes the result into it.
void TDlgLayoutBlatt::Open(TCZNLayout *Layout, bool Neu)
{
    FNeu = Neu;
    FOldLayout = Layout;
    FUpdating = true;
    if (Neu) {
        FVisiBlatt = nullptr;
        FFontInfo = std::make_unique<TFontInfo>();
        // Starting values of a new layout: Arial 10, neither bold nor italic, opaque black, no
        // back side, not tilted, last row left out above 15 %.
        FFontInfo->SetName(QStringLiteral("Arial"));
        FFontInfo->SetSize(10);
        FFontInfo->SetStyle(TFontStyles());
        FFontInfo->SetColor(0xFF000000);
        CBVerwRueckseite->SetChecked(false);
        CBVerwRueckseite->setEnabled(true);
        CBBlattKippen->SetChecked(false);
        CBLetzteReihe->SetChecked(true);
        IILetzteReihe->SetValue(15);
        PnLetzteReihe->SetEnabled(true);
    } else {
        FVisiBlatt = Layout->VisiBlatt();
        // The dialog works on a TFontInfo of its own, so font choices reach the layout only in
        // Apply.
        FFontInfo = std::make_unique<TFontInfo>(Layout->FontInfo());
        CBVerwRueckseite->SetChecked(Layout->VerwRueckseite());
        CBBlattKippen->SetChecked(Layout->BlattKippen());
        CBLetzteReihe->SetChecked(Layout->LetzteReihe());
        IILetzteReihe->SetValue(Layout->Unbedruckbar());
        // For a folding card the back side box is locked, but it keeps its tick.
        CBVerwRueckseite->setEnabled(!(FVisiBlatt && FVisiBlatt->Klappkarte()));
        PnLetzteReihe->SetEnabled(Layout->LetzteReihe());
    }
    // The catalogue's default sheet is never listed: its maker would show an empty list.
    FHersteller = FVisiBlatt && FVisiBlatt != DefaultBlatt() ? FVisiBlatt->Hersteller() : nullptr;
    // The order matters: FillHersteller settles FHersteller, and FillBlaetter lists the sheets of
    // that maker.
    FillHersteller();
    FillBlaetter();
    FUpdating = false;
    // The selection signals were ignored during filling, so the values and the button states are
    // brought up to date here once.
    ShowInfos();

    FUpdating = true;
    ShowFont();
    FUpdating = false;
}

// Copies FFontInfo into the controls. Callers set FUpdating first; otherwise FontNameChosen would
// pick a style itself and write it back into FFontInfo.
void TDlgLayoutBlatt::ShowFont()
{
    CBFontName->SetText(FFontInfo->Name());
    // Fills the style list for this family and, under FUpdating, stops there. The next line needs
    // those entries to select the font's own style.
    FontNameChosen();
    // Bit 1 stands for bold and bit 2 for italic, so a bold italic font gives 3 and a plain one 0.
    CBFontStyle->SetValue((FFontInfo->Bold() ? 1 : 0) | (FFontInfo->Italic() ? 2 : 0));
    FIFontSize->SetValue(FFontInfo->Size());
    CBFontColor->SetGPColor(FFontInfo->Color());
    UpdateSample();
}

// Rebuilds the maker box, sorted without regard to case, and selects FHersteller or, if that is
// null, the first maker with sheets. On return FHersteller matches what the box shows, null if
// nothing is selected.
void TDlgLayoutBlatt::FillHersteller()
{
    TStringItems<THerstellerInfo> makers;
    HerstellerListe().FillStrings(makers);
    std::stable_sort(makers.begin(), makers.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0;
    });
    // The old flag is kept and put back at the end, because Open calls this with FUpdating already
    // set and the other callers with it clear.
    const bool updating = std::exchange(FUpdating, true);
    CBHersteller->clear();
    for (const auto &line : makers)
        CBHersteller->AddItem(line.Text, line.Object);
    if (!FHersteller) {
        // Without a sheet the first maker that has sheets is shown, so there is something to choose.
        const auto withSheets = std::find_if(makers.begin(), makers.end(), [](const auto &line) {
            TStringItems<TVisiBlatt> sheets;
            KartenPool().FillStrings(sheets, line.Object);
            return !sheets.empty();
        });
        FHersteller = withSheets == makers.end() ? nullptr : withSheets->Object;
    }
    if (FHersteller)
        CBHersteller->SetData(FHersteller);
    else
        CBHersteller->setCurrentIndex(-1);
    FUpdating = updating;
    FHersteller =
        CBHersteller->currentIndex() < 0 ? nullptr : static_cast<THerstellerInfo *>(CBHersteller->Data());
}

// Lists the sheets of FHersteller and selects FVisiBlatt if it is among them. Otherwise nothing is
// selected, and ShowInfos then locks "Blatt ändern" and "Übernehmen".
void TDlgLayoutBlatt::FillBlaetter()
{
    const bool updating = std::exchange(FUpdating, true);
    LBVisiBlaetter->clear();
    if (FHersteller) {
        TStringItems<TVisiBlatt> sheets;
        KartenPool().FillStrings(sheets, FHersteller);
        for (const auto &line : sheets)
            LBVisiBlaetter->AddItem(line.Text, line.Object);
    }
    LBVisiBlaetter->setCurrentRow(-1);
    for (int i = 0; i < LBVisiBlaetter->count(); ++i)
        if (LBVisiBlaetter->Object(i) == FVisiBlatt)
            LBVisiBlaetter->setCurrentRow(i);
    FUpdating = updating;
}

TVisiBlatt *TDlgLayoutBlatt::SelectedBlatt() const
{
    const int row = LBVisiBlaetter->currentRow();
    // A list can have a current row that is not selected, so both are tested before the row counts
    // as a choice.
    if (row < 0 || !LBVisiBlaetter->item(row)->isSelected())
        return nullptr;
    return static_cast<TVisiBlatt *>(LBVisiBlaetter->Object(row));
}

void TDlgLayoutBlatt::ShowInfos()
{
    TVisiBlatt *sel = SelectedBlatt();
    if (sel) {
        // FVisiBlatt changes only when a sheet is selected. If the user switches to another maker
        // and back, FillBlaetter therefore finds the earlier sheet again and selects it.
        FVisiBlatt = sel;
        TxtBreite->setText(MillimetreText(sel->VKBreite()));
        TxtHoehe->setText(MillimetreText(sel->VKHoehe()));
        TxtSpalten->setText(QString::number(sel->Spalten()));
        TxtReihen->setText(QString::number(sel->Reihen()));
        TxtGroesse->setText(sel->GetSeitenGroesse());
        // A folding card locks the back side box; without a selection the box stays as it was.
        CBVerwRueckseite->setEnabled(!sel->Klappkarte());
    } else {
        for (QLabel *text : {TxtBreite, TxtHoehe, TxtSpalten, TxtReihen, TxtGroesse})
            text->clear();
    }
    BtnAendern->setEnabled(sel != nullptr);
    BtnUebernehmen->setEnabled(sel != nullptr);
}

void TDlgLayoutBlatt::HerstellerChosen()
{
    if (FUpdating)
        return;
    FHersteller = static_cast<THerstellerInfo *>(CBHersteller->Data());
    FillBlaetter();
    ShowInfos();
}

// Starts the new sheet from the selected one, or from null if none is selected, and edits that
// separate object. The catalogue and FVisiBlatt change only when the sheet dialog is confirmed.
void TDlgLayoutBlatt::NeuesBlatt()
{
    const TVisiBlatt *sel = SelectedBlatt();
    auto copy = std::make_unique<TVisiBlatt>(sel);
    // Not in the catalogue yet.
    copy->SetIntNummer(-1);
    copy->SetHersteller(FHersteller);
    if (TDlgVisiBlattLayout::Execute(copy.get(), this)) {
        // The catalogue takes ownership of the sheet; FVisiBlatt is only a pointer into it from
        // here on.
        FVisiBlatt = KartenPool().AddVisiBlatt(std::move(copy));
        // The maker is read back from the sheet, as it may have been changed in the sheet dialog;
        // the list must show the maker that now holds the sheet.
        FHersteller = FVisiBlatt->Hersteller();
        FillHersteller();
        FillBlaetter();
        ShowInfos();
        SaveKatalog();
        return;
    }
    // After a cancel the list is rebuilt and the former FVisiBlatt is selected again if this maker
    // has it.
    FillBlaetter();
    ShowInfos();
}

// Edits the catalogue's own object, not a copy, so the layout that uses this sheet is affected
// even before "Übernehmen".
void TDlgLayoutBlatt::BlattAendern()
{
    TVisiBlatt *sel = SelectedBlatt();
    if (!sel || !TDlgVisiBlattLayout::Execute(sel, this))
        return;
    // Remembered for Execute, which must refresh the layout if this dialog is cancelled later.
    if (FOldLayout && sel == FOldLayout->VisiBlatt())
        FEigenesBlattGeaendert = true;
    FVisiBlatt = sel;
    FHersteller = sel->Hersteller();
    FillHersteller();
    FillBlaetter();
    ShowInfos();
    SaveKatalog();
}

void TDlgLayoutBlatt::SaveKatalog()
{
    // A failed save keeps the sheet in the catalogue in memory and the dialog open.
    try {
        SaveVisiLayouts(VisiLayoutsDatei);
    } catch (const Exception &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

int32_t TDlgLayoutBlatt::StyleBits() const
{
    // A style the family's list does not show stays as the font has it.
    if (CBFontStyle->currentIndex() < 0)
        return (FFontInfo->Bold() ? 1 : 0) | (FFontInfo->Italic() ? 2 : 0);
    // The list values use the same bits as the font: 1 bold, 2 italic, 3 both.
    return CBFontStyle->Value();
}

void TDlgLayoutBlatt::FontNameChosen()
{
    // Must be read before the list is cleared below, since the clear drops the current entry.
    const int32_t remembered = StyleBits();
    const QString name = CBFontName->Text();
    FFontInfo->SetName(name);
    UpdateSample();
    std::vector<std::pair<QString, int>> styles;
    FillFontStyleList(name, styles);
    const bool updating = std::exchange(FUpdating, true);
    CBFontStyle->clear();
    for (const auto &[text, bits] : styles)
        CBFontStyle->AddValue(text, bits);
    FUpdating = updating;
    if (FUpdating)
        return;
    // The remembered style where the family has it, else bold alone, else the first entry.
    auto indexOf = [this](int32_t Bits) {
        for (int i = 0; i < CBFontStyle->count(); ++i)
            if (CBFontStyle->Values(i) == Bits)
                return i;
        return -1;
    };
    // Example: with 3 remembered and a family offering only 0 and 1, the first search gives -1 and
    // the second finds bold. With 2 remembered and only 0 on offer, both fail and the first entry
    // is taken.
    int index = indexOf(remembered);
    if (index < 0)
        index = indexOf(1);
    CBFontStyle->setCurrentIndex(std::max(index, 0));
    // Called directly, so the chosen style reaches FFontInfo whether or not setting the index
    // fired the handler.
    FontStyleChosen();
}

void TDlgLayoutBlatt::FontStyleChosen()
{
    if (FUpdating)
        return;
    // Writes the entry's bits into FFontInfo; while the list is being refilled the test above
    // keeps FFontInfo unchanged.
    const int32_t bits = StyleBits();
    FFontInfo->SetBold(bits & 1);
    FFontInfo->SetItalic(bits & 2);
    UpdateSample();
}

void TDlgLayoutBlatt::UpdateSample()
{
    TFont font;
    TColor color = 0;
    FFontInfo->UpdateFont(font, color);
    PnFontPreview->setFont(font);
    QPalette pal = PnFontPreview->palette();
    // The text colour is taken with its alpha value. It is set before SetPanelContrastColor, so
    // that call meets the new colour.
    pal.setColor(QPalette::WindowText, QColor::fromRgba(FFontInfo->Color()));
    PnFontPreview->setPalette(pal);
    SetPanelContrastColor(PnFontPreview);
    PnFontPreview->update();
}

void TDlgLayoutBlatt::SchriftClicked()
{
    const TFontDialog &dialog = FontDialog();
    // The font dialog works directly on FFontInfo. If none is registered or it returns false, the
    // controls are left as they are.
    if (!dialog || !dialog(QStringLiteral("Standardschrift auswählen:"), *FFontInfo, QString()))
        return;
    // Without the flag, filling the controls one by one would write half-updated values back into
    // FFontInfo.
    FUpdating = true;
    ShowFont();
    FUpdating = false;
}

// Checks that must pass before the dialog closes; each early return leaves it open. The layout's
// settings are not written here but in Apply.
void TDlgLayoutBlatt::Confirm()
{
    // The focused input may hold text that is not yet its value. If it cannot be committed, the
    // dialog stays open so the user can correct it.
    if (QWidget *focus = focusWidget(); focus && !CommitActiveInput(focus))
        return;
    if (!FVisiBlatt)
        return;
    TCZNFelder *felder = GetFelder();
    // The question comes only when an existing layout loses its back side while fields still lie
    // there. A new layout and a folding card skip it.
    if (!FNeu && FOldLayout->HatRueckseite() && !CBVerwRueckseite->Checked() && FVisiBlatt &&
        !FVisiBlatt->Klappkarte() && felder && felder->FelderAufSeite(stVisiKarteRS)) {
        TExtDialog msg(this);
        msg.SetDialogType(mtWarning);
        msg.SetTitle(QStringLiteral("Warnung!"));
        msg.SetInfo(
            QStringList{QStringLiteral("Was soll mit den Feldern passieren, die sich derzeit auf der"),
                        QStringLiteral("Rückseite des Visitenkartenblattes befinden?")});
        msg.AddButton(QStringLiteral("Auf Vorderseite verschieben"), true, -1, -1);
        msg.AddButton(QStringLiteral("Löschen"), true, -1, -1);
        msg.AddButton(QStringLiteral("Abbrechen"), true, -1, -1);
        // Only once the own buttons exist may the standard ones go.
        msg.SetBtnSystem({});
        // The answers count from 1 in the order the buttons were added; "Abbrechen" and closing
        // the message return to the dialog.
        switch (msg.Execute()) {
        case 1:
            felder->MoveToFrontPage();
            break;
        case 2:
            if (AktFeld && OnBackCard(AktFeld)) {
                // The current field is released before the delete below, so AktFeld does not go on
                // pointing to a field that is gone.
                AktFeld->SetSelected(false);
                AktFeld = nullptr;
            }
            EditHelper().ClearSelBuffer();
            felder->DeleteAufSeite(stVisiKarteRS);
            break;
        default:
            return;
        }
    }
    accept();
}

// Runs after exec has accepted, while the controls still hold the choice. FOldLayout and
// FVisiBlatt must not be null; Confirm lets no choice without a sheet through.
void TDlgLayoutBlatt::Apply(bool &AnderesBlatt)
{
    TCZNLayout &layout = *FOldLayout;
    // The undo entry is made before the first setter, while the layout still has its old values. A
    // new layout has no earlier state to return to.
    if (!FNeu)
        UndoRedo().AddUndoLayout(UndoName, &layout, true);
    // Compared before the setters below, which would make both sides equal. Font and last-row
    // changes do not count as another sheet.
    AnderesBlatt = CBVerwRueckseite->Checked() != layout.VerwRueckseite() ||
                   CBBlattKippen->Checked() != layout.BlattKippen() || FVisiBlatt != layout.VisiBlatt();
    layout.SetVisiBlatt(FVisiBlatt);
    FVisiBlatt->GetLastRowInfos();
    TFontInfo &font = *layout.FontInfo();
    // The font is taken from the controls, so the layout gets what the user sees; StyleBits covers
    // a style the list does not show.
    font.SetName(CBFontName->Text());
    font.SetSize(static_cast<float>(FIFontSize->Value()));
    font.SetBold(StyleBits() & 1);
    font.SetItalic(StyleBits() & 2);
    font.SetColor(CBFontColor->GPColor());
    layout.SetVerwRueckseite(CBVerwRueckseite->Checked());
    layout.SetBlattKippen(CBBlattKippen->Checked());
    layout.SetLetzteReihe(CBLetzteReihe->Checked());
    layout.SetUnbedruckbar(IILetzteReihe->Value());
    layout.SetVisitenkarte(false);
    // A printer error is at most reported and does not undo the choice: the last-row check and the
    // modified mark below still follow.
    try {
        // Comes after the sheet and the tilt are set, so the orientation is asked of the layout in
        // its new state.
        ThePrinter().SetOrientation(layout.GetOrientation());
    } catch (const EPrinter &e) {
        // Without a printer, the user who ticked "Diese Warnung nicht mehr anzeigen." has been told.
        if (Optionen().WarnKeinDrucker || !NoPrinterInstalled())
            ShowError(e.Message());
    } catch (const Exception &e) {
        ShowError(e.Message());
    }
    // Last of the layout calls, once the sheet, the tilt, the percentage and the printer's
    // orientation are in place.
    layout.CheckLastRow();
    LayoutModified = true;
}

void TDlgLayoutBlatt::ShowRangeError(const QString &MinValue, const QString &MaxValue)
{
    TExtDialog msg(this);
    msg.SetDialogType(mtError);
    msg.SetTitle(QStringLiteral("Fehlerhafter Wert!"));
    msg.SetInfo(QStringList{QStringLiteral("Der eingegeben Wert muss"),
                            QStringLiteral("zwischen %s und %s liegen!")});
    // The two limits replace the %s marks in order, the minimum first.
    msg.ExecuteParams({MinValue, MaxValue});
}

void TDlgLayoutBlatt::ShowError(const QString &Message)
{
    TExtDialog msg(this);
    msg.SetDialogType(mtError);
    msg.SetTitle(QStringLiteral("Fehler"));
    msg.SetInfo(Message);
    msg.Execute();
}
