/*
 * Lets a field use either the font of its area or its own, and edits the own font in place. Three
 * fonts are involved: FParentFont is only read, FDefinedFont receives the edits, and FAktFontInfo
 * is a private copy that feeds the sample. ShowFont loads a font into the controls and that copy,
 * with FChanging set by its callers so that the handlers stay quiet. An edit writes to
 * FDefinedFont, updates the copy where the sample depends on it, and ends in DoChange. The first
 * two fonts belong to the caller and must stay alive while they are set here.
 */
#include "Frame_Schrift.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FontInfo.h"
#include "FontStuff.h"
#include "FrameLabel.h"
#include "GdiPStuff.h"
#include "ImageButtons.h"
#include "MenueImages.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "NumInput.h"
#include "SchriftenDlg.h"
#include "SpeedButtons.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

const QString SchriftSample = QStringLiteral("AaBbCc ÄäÖöÜüß 01234");

} // namespace

// One set of captions shared by all frames and created on the first call. The constructor copies
// the texts into its controls, so a caption changed later only reaches frames built after that.
TFraSchriftCaptions &FraSchriftCaptions()
{
    static TFraSchriftCaptions captions;
    return captions;
}

// The number in each pair is a bit mask, 1 for bold and 2 for italic, so 3 is both. A family with
// only a regular and a bold face gives "Standard" 0 and "Fett" 1. The result has at least one
// entry, even for an empty name or a family that GDI+ cannot open.
std::vector<std::pair<QString, int>> FontFaceChoices(const QString &Family)
{
    static const char *names[4] = {"Standard", "Fett", "Kursiv", "Fett Kursiv"};
    // Runs parallel to names; the shared index is also the value handed out.
    static const int styles[4] = {FontStyleRegular, FontStyleBold, FontStyleItalic, FontStyleBoldItalic};
    std::vector<std::pair<QString, int>> choices;
    if (!Family.isEmpty()) {
        const TGPFontFamily family(Family);
        if (family.GetLastStatus() == Ok)
            for (int style = 0; style < 4; ++style)
                if (family.IsStyleAvailable(styles[style]))
                    choices.emplace_back(QString::fromLatin1(names[style]), style);
    }
    if (choices.empty())
        choices.emplace_back(QStringLiteral("Standard"), 0);
    return choices;
}

TFraSchrift::TFraSchrift(QWidget *Parent) : QWidget(Parent), FAktFontInfo(std::make_unique<TFontInfo>())
{
    setObjectName(QStringLiteral("FraSchrift"));
    resize(400, 232);
    SetHelpContext(this, 8);
    GBSchrift = new TZovGroupBox(QStringLiteral(" Schrift: "), this);
    GBSchrift->setGeometry(0, 0, 400, 232);

    RBFontParent = new TMyRadioButton(GBSchrift);
    RBFontParent->setObjectName(QStringLiteral("RBFontParent"));
    RBFontParent->setText(FraSchriftCaptions().FontParent);
    RBFontParent->setGeometry(8, 22, 180, 20);
    // Matches the initial FUseParentFont, and is set before OnClick is assigned, so no handler
    // runs.
    RBFontParent->setChecked(true);
    RBFontParent->OnClick = [this] { RBFontParentClick(); };
    RBFontDefined = new TMyRadioButton(GBSchrift);
    RBFontDefined->setObjectName(QStringLiteral("RBFontDefined"));
    RBFontDefined->setText(QStringLiteral("wie angegeben:"));
    RBFontDefined->setGeometry(8, 48, 180, 20);
    RBFontDefined->OnClick = [this] { RBFontDefinedClick(); };
    BtnBereich = new TImgButton(GBSchrift);
    BtnBereich->setObjectName(QStringLiteral("BtnBereich"));
    BtnBereich->SetCaption(FraSchriftCaptions().BtnBereich);
    BtnBereich->setGeometry(196, 18, 196, 28);
    BtnBereich->OnClick = [this] { BtnBereichClick(); };

    PnFontInfos = new TZovPanel(GBSchrift);
    PnFontInfos->setObjectName(QStringLiteral("PnFontInfos"));
    PnFontInfos->SetBevelOuter(bvNone);
    PnFontInfos->setGeometry(4, 72, 392, 96);
    FrameLabel(QStringLiteral("Art:"), PnFontInfos, 4, 4, 48);
    CBFontName = new TDataComboBox(PnFontInfos);
    CBFontName->setObjectName(QStringLiteral("CBFontName"));
    CBFontName->setEditable(false);
    CBFontName->setMaxVisibleItems(12);
    CBFontName->SetItemHeight(16);
    CBFontName->setGeometry(54, 2, 268, 24);
    CBFontName->OnChange = [this] { CBFontNameChange(); };
    BtnSchrift = new TImgSpeedBtn(PnFontInfos);
    BtnSchrift->setObjectName(QStringLiteral("BtnSchrift"));
    BtnSchrift->SetCaption(QStringLiteral("…"));
    BtnSchrift->setToolTip(QStringLiteral("Schrift auswählen ..."));
    SetListImage(*BtnSchrift, TImageListKind::ILMenue22, MenueImg::Schrift);
    BtnSchrift->setGeometry(328, 0, 28, 28);
    BtnSchrift->OnClick = [this] { BtnSchriftClick(); };
    FrameLabel(QStringLiteral("Schnitt:"), PnFontInfos, 4, 34, 48);
    CBFontStyle = new TDataComboBox(PnFontInfos);
    CBFontStyle->setObjectName(QStringLiteral("CBFontStyle"));
    CBFontStyle->setEditable(false);
    CBFontStyle->SetItemHeight(16);
    CBFontStyle->setGeometry(54, 32, 130, 24);
    CBFontStyle->OnChange = [this] { CBFontStyleChange(); };
    FrameLabel(QStringLiteral("Größe:"), PnFontInfos, 196, 34, 44);
    FIFontSize = new TFloatInput(PnFontInfos);
    FIFontSize->setObjectName(QStringLiteral("FIFontSize"));
    FIFontSize->setGeometry(242, 32, 70, 24);
    FIFontSize->SetMin(4.0);
    FIFontSize->SetMax(150.0);
    FIFontSize->SetIncrement(1.0);
    FIFontSize->SetPrecision(1);
    // Out-of-range sizes are corrected, not refused.
    FIFontSize->SetAutoRange(true);
    FIFontSize->SetShowScrollbar(false);
    FIFontSize->OnChangeValue = [this] { FIFontSizeChangeValue(); };
    // Text being typed is only announced through OnChangeInput; the font gets the size later, in
    // FIFontSizeChangeValue.
    FIFontSize->OnChangeText = [this] {
        if (OnChangeInput)
            OnChangeInput(this);
    };
    FrameLabel(QStringLiteral("Pt"), PnFontInfos, 316, 34, 20);
    FrameLabel(QStringLiteral("Farbe:"), PnFontInfos, 4, 66, 48);
    CBFontColor = new TZovColorBox(PnFontInfos);
    CBFontColor->setObjectName(QStringLiteral("CBFontColor"));
    CBFontColor->setGeometry(54, 62, 90, 30);
    CBFontColor->OnBtnClick = ColorButtonClick;
    CBFontColor->OnChanged = [this] { CBFontColorChanged(); };
    CBUnderline = new TMyCheckBox(PnFontInfos);
    CBUnderline->setObjectName(QStringLiteral("CBUnderline"));
    CBUnderline->setText(QStringLiteral("Unterstrichen"));
    CBUnderline->setGeometry(150, 66, 108, 20);
    CBUnderline->OnClick = [this] { CBUnderlineClick(); };
    CBStrikeOut = new TMyCheckBox(PnFontInfos);
    CBStrikeOut->setObjectName(QStringLiteral("CBStrikeOut"));
    CBStrikeOut->setText(QStringLiteral("Durchgestrichen"));
    CBStrikeOut->setGeometry(260, 66, 130, 20);
    CBStrikeOut->OnClick = [this] { CBStrikeOutClick(); };
    // The area font is the starting choice, so the inputs begin disabled. The panel and BtnBereich
    // must already exist here.
    EnableOwnInputs(false);

    PBVorschau = new QWidget(GBSchrift);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, 172, 384, 54);
    // The sample is a plain QWidget, so its paint events are caught in eventFilter and drawn by
    // PaintVorschau.
    PBVorschau->installEventFilter(this);
}

TFraSchrift::~TFraSchrift()
{
    // The handlers use FAktFontInfo, which is destroyed before QWidget deletes the controls, so
    // they are detached while everything still exists.
    DetachChildEvents(this);
    CBFontColor->OnChanged = nullptr;
}

void TFraSchrift::SetInfos(TFontInfo *DefinedFont, TFontInfo *ParentFont, bool UseParentFont,
                           const QString &Text, const QString &DlgTitle)
{
    // Held for the whole method, because refilling the list, checking a radio button and ShowFont
    // can all set off handlers that would write to the font just passed in.
    TFlagScope changing(FChanging);
    FDefinedFont = DefinedFont;
    FParentFont = ParentFont;
    FUseParentFont = UseParentFont;
    {
        // The family list is rebuilt on each call. The old selection is looked up again by name,
        // which matters when the chosen font is null and ShowFont does not run; a name that is no
        // longer listed leaves nothing selected.
        const QString current =
            CBFontName->currentIndex() >= 0 ? CBFontName->itemText(CBFontName->currentIndex()) : QString();
        CBFontName->clear();
        for (const QString &name : TrueTypeFontNames())
            CBFontName->addItem(name);
        CBFontName->setCurrentIndex(CBFontName->findText(current));
    }
    if (FUseParentFont) {
        RBFontParent->setChecked(true);
        if (FParentFont)
            ShowFont(FParentFont);
    } else {
        RBFontDefined->setChecked(true);
        if (FDefinedFont)
            ShowFont(FDefinedFont);
    }
    EnableOwnInputs(!FUseParentFont);
    PBVorschau->update();
    FText = Text;
    if (!DlgTitle.isEmpty())
        FDlgTitle = DlgTitle;
}

// The new area font is remembered in either mode but displayed only while the area font is in use.
// Otherwise it shows up when the user switches to it or takes it over with BtnBereich. The owner
// gets no OnChange.
void TFraSchrift::UpdateParentFont(TFontInfo *FontInfo)
{
    FParentFont = FontInfo;
    if (FUseParentFont && FParentFont) {
        TFlagScope changing(FChanging);
        ShowFont(FParentFont);
        PBVorschau->update();
    }
}

// Disabling the panel also disables the controls inside it. BtnBereich sits outside the panel and
// needs its own call.
void TFraSchrift::EnableOwnInputs(bool Enabled)
{
    PnFontInfos->setEnabled(Enabled);
    BtnBereich->setEnabled(Enabled);
}

// Needs a font that is not null and a caller that holds FChanging; otherwise the setters below
// could write half-loaded values into FDefinedFont. The order counts: the family decides which
// styles are listed, and only a listed style can be selected.
void TFraSchrift::ShowFont(const TFontInfo *Font)
{
    FAktFontInfo->Assign(Font);
    // A family that is not installed ("Arial") shows as the family that draws it, with that
    // family's styles; the font keeps its name until the user picks another family.
    const QString drawn = DrawnFontFamily(Font->Name());
    // Qt.MatchFixedString ignores case, so "arial" finds "Arial". Without a drawn family nothing
    // is selected.
    CBFontName->setCurrentIndex(drawn.isEmpty() ? -1 : CBFontName->findText(drawn, Qt::MatchFixedString));
    FillFontStyles(drawn);
    // Builds the style mask used by the list: bold gives 1, italic 2, both 1 | 2 = 3.
    SelectFontStyle(Font->Style().Contains(fsBold) | (Font->Style().Contains(fsItalic) ? 2 : 0));
    FIFontSize->SetValue(Font->Size());
    CBFontColor->SetGPColor(Font->Color());
    CBUnderline->SetChecked(Font->Underline());
    CBStrikeOut->SetChecked(Font->StrikeOut());
    // The sample draws every font at one size.
    FAktFontInfo->SetSize(20.0f);
}

// Leaves the choice of an entry to SelectFontStyle, which therefore has to run afterwards.
void TFraSchrift::FillFontStyles(const QString &Family)
{
    CBFontStyle->clear();
    // A family the list does not know gets the single style.
    const bool known = !Family.isEmpty() && CBFontName->findText(Family, Qt::MatchFixedString) >= 0;
    for (const auto &[name, style] : known ? FontFaceChoices(Family) : FontFaceChoices(QString()))
        CBFontStyle->AddValue(name, style);
}

// Searches in two passes. The first takes the entry that matches in bold alone, without italic,
// and the second replaces it by an exact match if there is one. Style 3 in a family with only
// "Standard" and "Fett" settles on "Fett" and still returns true, though italic is lost. Style 1
// in a family with only "Standard" matches in neither pass, so the first entry is taken and the
// result is false.
bool TFraSchrift::SelectFontStyle(int Style)
{
    // Clearing the selection lets the check after both passes tell a miss from an entry that was
    // already selected.
    CBFontStyle->setCurrentIndex(-1);
    for (int i = 0; i < CBFontStyle->count(); ++i)
        if (CBFontStyle->Values(i) == (Style & 1)) {
            CBFontStyle->setCurrentIndex(i);
            break;
        }
    for (int i = 1; i < CBFontStyle->count(); ++i)
        if (CBFontStyle->Values(i) == (Style & 3)) {
            CBFontStyle->setCurrentIndex(i);
            break;
        }
    if (CBFontStyle->currentIndex() >= 0)
        return true;
    CBFontStyle->setCurrentIndex(CBFontStyle->count() > 0 ? 0 : -1);
    return false;
}

// Without a selection the answer is 0, the regular face.
int TFraSchrift::GetSelectedStyle() const
{
    if (CBFontStyle->count() == 0 || CBFontStyle->currentIndex() < 0)
        return 0;
    return CBFontStyle->Values(CBFontStyle->currentIndex()) & 3;
}

namespace {

// Reverse of the mask built in ShowFont: 2 turns italic on and bold off. Underline and strike-out
// are not set here.
void SetFaceBits(TFontInfo &Font, int Style)
{
    Font.SetBold((Style & 1) != 0);
    Font.SetItalic((Style & 2) != 0);
}

} // namespace

void TFraSchrift::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// Only the choice changes, not FDefinedFont, so the own font comes back when the user returns to
// it. The owner can read the new choice through AktUseParentFont when OnChange arrives.
void TFraSchrift::RBFontParentClick()
{
    if (FChanging)
        return;
    if (RBFontParent->isChecked()) {
        FUseParentFont = true;
        if (FParentFont) {
            // The flag is held only around ShowFont, so OnChange is later called with Changing()
            // back to its former value.
            TFlagScope changing(FChanging);
            ShowFont(FParentFont);
        }
        EnableOwnInputs(false);
    }
    PBVorschau->update();
    DoChange();
}

void TFraSchrift::RBFontDefinedClick()
{
    if (FChanging)
        return;
    if (RBFontDefined->isChecked()) {
        FUseParentFont = false;
        // If no own font was passed in, the controls keep the values shown before, and edits are
        // ignored because the handlers test FDefinedFont.
        if (FDefinedFont) {
            TFlagScope changing(FChanging);
            ShowFont(FDefinedFont);
        }
        EnableOwnInputs(true);
    }
    PBVorschau->update();
    DoChange();
}

void TFraSchrift::CBFontNameChange()
{
    if (FChanging || !FDefinedFont || CBFontName->currentIndex() < 0)
        return;
    // Read before FillFontStyles clears the list, so that the new family can keep the face if it
    // offers it.
    const int remembered = GetSelectedStyle();
    const QString family = CBFontName->itemText(CBFontName->currentIndex());
    FDefinedFont->SetName(family);
    {
        TFlagScope changing(FChanging);
        FillFontStyles(family);
        SelectFontStyle(remembered);
    }
    // A replaced style is the one now selected.
    const int style = GetSelectedStyle();
    // Written even if the face seems unchanged, since the new family may lack it: going from "Fett
    // Kursiv" to a family with only "Standard" and "Fett" turns 3 into 1 and must clear italic in
    // the font.
    SetFaceBits(*FDefinedFont, style);
    FAktFontInfo->SetName(family);
    // Name and style are copied one by one; assigning the whole font would also replace the fixed
    // sample size.
    FAktFontInfo->SetStyle(FDefinedFont->Style());
    PBVorschau->update();
    DoChange();
}

void TFraSchrift::CBFontStyleChange()
{
    if (FChanging || !FDefinedFont)
        return;
    SetFaceBits(*FDefinedFont, GetSelectedStyle());
    FAktFontInfo->SetStyle(FDefinedFont->Style());
    PBVorschau->update();
    DoChange();
}

// The sample is neither updated nor redrawn, because its size does not follow the input.
void TFraSchrift::FIFontSizeChangeValue()
{
    if (FChanging || !FDefinedFont || !FIFontSize->Changed())
        return;
    // Reset before OnChange runs, so that a further event without a new value ends at the check
    // above.
    FIFontSize->ResetChanged();
    FDefinedFont->SetSize(static_cast<float>(FIFontSize->Value()));
    DoChange();
}

void TFraSchrift::CBFontColorChanged()
{
    if (FChanging || !FDefinedFont)
        return;
    // The sample's text and its background both depend on this colour, so the copy needs it before
    // the repaint.
    FAktFontInfo->SetColor(CBFontColor->GPColor());
    FDefinedFont->SetColor(CBFontColor->GPColor());
    PBVorschau->update();
    DoChange();
}

void TFraSchrift::CBUnderlineClick()
{
    if (FChanging || !FDefinedFont)
        return;
    FDefinedFont->SetUnderline(CBUnderline->Checked());
    FAktFontInfo->SetUnderline(CBUnderline->Checked());
    PBVorschau->update();
    DoChange();
}

void TFraSchrift::CBStrikeOutClick()
{
    if (FChanging || !FDefinedFont)
        return;
    FDefinedFont->SetStrikeOut(CBStrikeOut->Checked());
    FAktFontInfo->SetStrikeOut(CBStrikeOut->Checked());
    PBVorschau->update();
    DoChange();
}

// Overwrites the own font with the area font as a starting point for edits. FUseParentFont is left
// alone, so the field still uses its own font afterwards.
void TFraSchrift::BtnBereichClick()
{
    if (!FDefinedFont || !FParentFont)
        return;
    FDefinedFont->Assign(FParentFont);
    {
        TFlagScope changing(FChanging);
        ShowFont(FDefinedFont);
    }
    PBVorschau->update();
    DoChange();
}

void TFraSchrift::BtnSchriftClick()
{
    // The null test has to come first, as the dialog receives the font by reference. If Execute
    // returns false, nothing is reloaded or reported.
    if (!FDefinedFont || !TDlgSchriften::Execute(FDlgTitle, *FDefinedFont, FText))
        return;
    {
        TFlagScope changing(FChanging);
        ShowFont(FDefinedFont);
    }
    PBVorschau->update();
    DoChange();
}

void TFraSchrift::PaintVorschau()
{
    QPainter painter(PBVorschau);
    const ARGB color = FAktFontInfo->Color();
    // Weighted brightness from 0 to 255, with alpha left out. Rounding keeps the limit exact
    // despite the fractional weights: the grey C0C0C0 gives 192 and a grey background, BFBFBF
    // gives 191 and a white one.
    const int luminance = static_cast<int>(
        std::lround(0.3 * ((color >> 16) & 0xFF) + 0.6 * ((color >> 8) & 0xFF) + 0.1 * (color & 0xFF)));
    // A light font would vanish on white.
    painter.fillRect(PBVorschau->rect(), luminance >= 192 ? QColor(128, 128, 128) : QColor(Qt::white));
    {
        // Draws through the painter opened above. The block ends this object and the font before
        // the same painter goes on to the border.
        TMyGraphics graphics(PBVorschau, false, true, &painter);
        const std::unique_ptr<TGPFont> font = FAktFontInfo->CreateFont(graphics);
        const QRect r = PBVorschau->rect();
        graphics.DrawString(SchriftSample, font.get(), color,
                            TGPRectF{0, 0, static_cast<float>(r.width()), static_cast<float>(r.height())},
                            StringAlignmentCenter, StringAlignmentCenter);
    }
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. For 384 by 54
    // the reduced 383 by 53 puts the right and bottom lines on the last visible pixels.
    painter.drawRect(PBVorschau->rect().adjusted(0, 0, -1, -1));
}

bool TFraSchrift::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBVorschau && Event->type() == QEvent::Paint) {
        PaintVorschau();
        // Returning true ends the handling of this paint event; everything else goes on to
        // QWidget.
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
