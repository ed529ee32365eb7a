/*
 * Lets the user choose a symbol font, a size, a colour and one character, and hands the choice
 * back in a record. Execute copies the record into the working fields through ShowRecord and
 * writes them back only after exec ends with mrYes. Each input handler changes its own field and
 * then calls UpdatePreview, which draws from the fields and not from the widgets. A change of font
 * also refills the grid, whose cells carry the character codes that a click reads back.
 */
#include "RahmenZeichenDlg.h"

#include "ColorStuff.h"
#include "ControlColors.h"
#include "DzvCtrl.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FormFont.h"
#include "FormPlacement.h"
#include "NumInput.h"
#include "PanelContrast.h"
#include "RangeErrorMsg.h"
#include "SymbolFonts.h"
#include "ZovPanel.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int RahmenZeichenHelp = 176;
// Ten columns of 34 pixels take 340 of the grid's 392, which leaves room for a vertical scroll
// bar. Twelve would need 408 and not fit, and the horizontal bar is switched off.
constexpr int RahmenZeichenCols = 10;

} // namespace

// Only builds and wires the controls: the fields keep their defaults and the grid has no rows
// until ShowRecord is called.
TDlgRahmenZeichen::TDlgRahmenZeichen(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgRahmenZeichen"));
    setWindowTitle(QStringLiteral("Rahmen-Zeichen festlegen ..."));
    setFixedSize(400, 330);
    setFont(TahomaFormFont(13));
    SetHelpContext(this, RahmenZeichenHelp);

    GBSchrift = new TZovGroupBox(QStringLiteral("Symbol-Schrift: "), this);
    GBSchrift->setGeometry(4, 2, 392, 54);
    auto *lbArt = new QLabel(QStringLiteral("Art:"), GBSchrift);
    lbArt->setGeometry(8, 24, 26, 18);
    CBFontName = new QComboBox(GBSchrift);
    CBFontName->setGeometry(36, 20, 147, 24);
    CBFontName->addItems(SymbolFonts());
    auto *lbGroesse = new QLabel(QStringLiteral("Größe:"), GBSchrift);
    // Ends at its input; a wider face takes from the gap after the font list.
    const int groesseWidth = std::max(40, lbGroesse->sizeHint().width());
    // A hint of 36 gives a label 40 wide from x 192; a hint of 48 starts it at 184, just past the
    // font list, which ends at 183.
    lbGroesse->setGeometry(232 - groesseWidth, 24, groesseWidth, 18);
    IIFontSize = new TIntInput(GBSchrift);
    IIFontSize->setGeometry(232, 20, 50, 24);
    IIFontSize->SetMin(0);
    IIFontSize->SetMax(100);
    IIFontSize->SetShowScrollbar(false);
    // A size outside 0 to 100 is answered by the OnRangeError handler below instead of being
    // corrected.
    IIFontSize->SetAutoRange(false);
    auto *lbFarbe = new QLabel(QStringLiteral("Farbe:"), GBSchrift);
    lbFarbe->setGeometry(290, 24, 38, 18);
    CBFontColor = new TZovColorBox(GBSchrift);
    CBFontColor->setGeometry(328, 17, 58, 30);

    auto *lbSymbol = new QLabel(QStringLiteral("Symbol:"), this);
    lbSymbol->setGeometry(4, 60, 100, 18);
    SGZeichen = new QTableWidget(this);
    SGZeichen->setGeometry(4, 78, 392, 143);
    SGZeichen->setColumnCount(RahmenZeichenCols);
    SGZeichen->horizontalHeader()->hide();
    SGZeichen->verticalHeader()->hide();
    SGZeichen->horizontalHeader()->setDefaultSectionSize(34);
    SGZeichen->verticalHeader()->setDefaultSectionSize(34);
    // Editing would change a cell's text but not the code stored with it, so the grid would show
    // one character and choose another.
    SGZeichen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGZeichen->setSelectionMode(QAbstractItemView::SingleSelection);
    SGZeichen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    PnFontPreview = new QLabel(this);
    PnFontPreview->setGeometry(4, 226, 392, 49);
    PnFontPreview->setAlignment(Qt::AlignCenter);
    PnFontPreview->setAutoFillBackground(true);

    BtnUebernehmen = new QPushButton(QStringLiteral("&Übernehmen"), this);
    BtnUebernehmen->setGeometry(82, 298, 100, 26);
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("&Verwerfen"), this);
    BtnVerwerfen->setGeometry(188, 298, 100, 26);
    BtnHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHilfe->setGeometry(296, 298, 100, 26);
    IIFontSize->SetCancelButton(BtnVerwerfen);

    // Execute accepts mrYes alone. Escape and the window's close button end exec with
    // QDialog::Rejected, which therefore discards just as mrNo does.
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(BtnHilfe, &QPushButton::clicked, this, [] { AppHelpContext(RahmenZeichenHelp); });
    connect(SGZeichen, &QTableWidget::cellClicked, this,
            [this](int Row, int Col) { SGZeichenClick(Row, Col); });
    // The signal activated comes only from a choice by the user, so setCurrentIndex in ShowFont
    // does not run this handler and cannot replace the record's font name.
    connect(CBFontName, &QComboBox::activated, this, [this] { CBFontNameChange(); });
    IIFontSize->OnChangeValue = [this] {
        FFontSize = IIFontSize->Value();
        UpdatePreview();
    };
    IIFontSize->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                      const QString &) { ShowMsgRangeError(this, MinValue, MaxValue, true); };
    // On cancel the handler returns before Changed is set, so field and preview keep the old
    // colour.
    CBFontColor->OnBtnClick = [this](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        if (!ExecuteColorDialog(Color))
            return;
        Changed = true;
        FFontColor = Color;
        UpdatePreview();
    };
}

TDlgRahmenZeichen::~TDlgRahmenZeichen()
{
    // The base class deletes the child widgets after this body, when the dialog's own fields are
    // already gone, and their handlers capture this. The call therefore belongs here.
    DetachChildEvents(this);
}

// A null record returns false without opening the dialog. Otherwise the four values are written
// together or not at all.
bool TDlgRahmenZeichen::Execute(TRSFontChar *RSFontChar)
{
    if (!RSFontChar)
        return false;
    TDlgRahmenZeichen dialog(MainForm());
    CenterForm(&dialog);
    dialog.ShowRecord(*RSFontChar);
    if (dialog.exec() != mrYes)
        return false;
    RSFontChar->rsfName = dialog.FFontName;
    RSFontChar->rsfSize = dialog.FFontSize;
    RSFontChar->rsfColor = dialog.FFontColor;
    RSFontChar->rsfChar = dialog.FZeichen;
    return true;
}

// The fields are set first because the three calls below read them; FillZeichenGrid needs FZeichen
// to mark its cell.
void TDlgRahmenZeichen::ShowRecord(const TRSFontChar &RSFontChar)
{
    FFontName = RSFontChar.rsfName;
    FFontSize = RSFontChar.rsfSize;
    FFontColor = RSFontChar.rsfColor;
    FZeichen = RSFontChar.rsfChar;
    ShowFont();
    FillZeichenGrid();
    UpdatePreview();
}

void TDlgRahmenZeichen::ShowFont()
{
    // A font missing from the list gives index -1 and an empty box, but FFontName keeps the name,
    // so accepting without a new choice preserves it. The match ignores case.
    CBFontName->setCurrentIndex(CBFontName->findText(FFontName, Qt::MatchFixedString));
    IIFontSize->SetValue(FFontSize);
    CBFontColor->SetInnerColor(FFontColor);
}

void TDlgRahmenZeichen::FillZeichenGrid()
{
    // Clearing removes the items but not the rows, so the row count is reset too; otherwise a font
    // with fewer glyphs would leave empty rows at the end.
    SGZeichen->clear();
    SGZeichen->setFont(SymbolGlyphFont(FFontName, 21));
    SGZeichen->setRowCount(1);
    SGZeichen->setCurrentCell(-1, -1);
    SGZeichen->clearSelection();
    const QFontMetrics metrics(SGZeichen->font());
    int row = 0, col = 0;
    for (int32_t code = 0x21; code <= 0xFF; ++code) {
        const QString glyph = SymbolGlyphText(FFontName, code);
        // Codes without a visible glyph are skipped and the rest close up, so a cell's position
        // does not tell its code. That is why the code is stored in the item.
        if (glyph.isEmpty() || metrics.horizontalAdvance(glyph) <= 0)
            continue;
        // A row is added only when another glyph needs it. If 0x21 to 0x2A all have glyphs they
        // fill row 0, and the next glyph opens row 1.
        if (col >= RahmenZeichenCols) {
            ++row;
            col = 0;
            SGZeichen->setRowCount(row + 1);
        }
        auto *item = new QTableWidgetItem(glyph);
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::UserRole, code);
        SGZeichen->setItem(row, col, item);
        if (code == FZeichen.unicode())
            SGZeichen->setCurrentCell(row, col);
        ++col;
    }
}

int32_t TDlgRahmenZeichen::CellCode(int Row, int Col) const
{
    const QTableWidgetItem *item = SGZeichen->item(Row, Col);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TDlgRahmenZeichen::UpdatePreview()
{
    QFont font = SymbolGlyphFont(FFontName, 20);
    // Size 0 leaves the font at the size SymbolGlyphFont gave it.
    if (FFontSize > 0)
        font.setPointSize(FFontSize);
    PnFontPreview->setFont(font);
    QPalette pal = PnFontPreview->palette();
    pal.setColor(QPalette::WindowText, QtColor(FFontColor));
    PnFontPreview->setPalette(pal);
    SetPanelContrastColor(PnFontPreview);
    const QString glyph = SymbolGlyphText(FFontName, FZeichen.unicode());
    // If the font yields no text for the code, the plain character is shown instead, so the
    // preview still follows FZeichen.
    PnFontPreview->setText((glyph.isEmpty() ? QString(FZeichen) : glyph).repeated(8));
    PnFontPreview->update();
}

void TDlgRahmenZeichen::SGZeichenClick(int Row, int Col)
{
    const int32_t code = CellCode(Row, Col);
    // An empty cell keeps the character: character 0 would repeat as an invisible symbol.
    if (code <= 0)
        return;
    FZeichen = QChar(code);
    UpdatePreview();
}

// FZeichen stays as it is: the refilled grid marks the same code if the new font shows it, and
// otherwise marks no cell although the character is still the chosen one.
void TDlgRahmenZeichen::CBFontNameChange()
{
    if (CBFontName->currentIndex() < 0)
        return;
    FFontName = CBFontName->currentText();
    FillZeichenGrid();
    UpdatePreview();
}
