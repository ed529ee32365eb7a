// The "Bitmaps" page and the structure overlay of the fill dialog.

#include "FuellungDlg.h"

#include "Basics.h"
#include "ColorCtrls.h"
#include "ColorDlg.h"
#include "EditorGuards.h"
#include "ExtDlg.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternTexture.h"
#include "RegularFile.h"
#include "StructureGrid.h"
#include "StrukturMuster.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The parent owns the label, so callers with fixed text can drop the returned pointer. The height
// is always 22; W is 80 unless given.
QLabel *PageLabel(const QString &Text, QWidget *Parent, int X, int Y, int W = 80)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, W, 22);
    return label;
}

// Makes an input limited to Min..Max, both in the unit the user sees. Conversion to the pattern's
// unit is left to the change handlers.
TIntInput *PageIntInput(QWidget *Parent, int X, int Y, int W, int32_t Min, int32_t Max)
{
    auto *input = new TIntInput(Parent);
    input->setGeometry(X, Y, W, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    return input;
}

TColorSlider *PageSlider(QWidget *Parent, TColorSliderType Kind, int X, int Y)
{
    auto *slider = new TColorSlider(Parent);
    slider->SetSliderType(Kind);
    slider->setGeometry(X, Y, 120, 24);
    return slider;
}

// Execute runs before the local dialog goes out of scope, so nothing remains to be deleted.
void ShowErrorMessage(QWidget *Owner, const QString &Text)
{
    TExtDialog message(Owner);
    message.SetDialogType(mtError);
    message.SetInfo(Text);
    message.Execute();
}

// Name itself when free in Folder, else the name with 1, 2, ... before the extension.
QString FreeFileName(const QString &Folder, const QString &Name)
{
    // Folder and Name are joined without a separator, so Folder must end with one.
    if (!QFileInfo::exists(Folder + Name))
        return Folder + Name;
    const QFileInfo info(Name);
    // The base name reaches to the last dot: with "a.b.png" taken, the first candidate is
    // "a.b1.png". A name without an extension just gets the number at its end.
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int counter = 1;; ++counter) {
        const QString candidate = Folder + base + QString::number(counter) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Reads and decodes the whole file and then drops the image, so the contents decide, not the
// extension. An empty file or one that cannot be opened counts as no picture.
bool DecodesAsPicture(const QString &FileName)
{
    QFile file(FileName);
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return false;
    return !QImage::fromData(file.readAll()).isNull();
}

} // namespace

// Creates the controls and then wires them. The handlers write to the pattern in its own units,
// while the inputs show percent, degrees and millimetres; ShowTexture converts the other way.
void TDlgFuellung::BuildTexturePage()
{
    QWidget *page = TSTexturen;

    CPTextFaerben = new TZovCheckPanel(page);
    CPTextFaerben->SetCaption(QStringLiteral("Kachel einfärben:"));
    CPTextFaerben->setGeometry(6, 6, 262, 130);
    PageLabel(QStringLiteral("Farbton:"), CPTextFaerben, 8, 24);
    CSTextHue = PageSlider(CPTextFaerben, cstHue, 80, 24);
    IITextHue = PageIntInput(CPTextFaerben, 204, 24, 52, 0, 360);
    PageLabel(QStringLiteral("Sättigung:"), CPTextFaerben, 8, 52);
    CSTextSat = PageSlider(CPTextFaerben, cstSaturation, 80, 52);
    IITextSat = PageIntInput(CPTextFaerben, 204, 52, 52, 0, 100);
    PageLabel(QStringLiteral("Helligkeit:"), CPTextFaerben, 8, 80);
    // The slider shows brightness up to 100; the input takes up to 200.
    CSTextBri = PageSlider(CPTextFaerben, cstValue, 80, 80);
    IITextBri = PageIntInput(CPTextFaerben, 204, 80, 52, 0, 200);
    BtnTextColorReset = new QPushButton(QStringLiteral("Zurücksetzen"), CPTextFaerben);
    BtnTextColorReset->setGeometry(150, 104, 106, 22);

    PageLabel(QStringLiteral("Original Bitmap / Kachel:"), page, 278, 6, 200);
    PBTextBitmapOrg = new TDlgPaintBox(page);
    PBTextBitmapOrg->setGeometry(278, 28, 110, 80);
    PageLabel(QStringLiteral("Breite:"), page, 396, 30, 50);
    TxtTextOrgBreite = PageLabel(QString(), page, 446, 30, 40);
    PageLabel(QStringLiteral("Px"), page, 488, 30, 20);
    PageLabel(QStringLiteral("Höhe:"), page, 396, 54, 50);
    TxtTextOrgHoehe = PageLabel(QString(), page, 446, 54, 40);
    PageLabel(QStringLiteral("Px"), page, 488, 54, 20);
    BtnTextLoadBitmap = new QPushButton(QStringLiteral("Bitmap laden ..."), page);
    BtnTextLoadBitmap->setGeometry(278, 112, 226, 24);

    auto *tile = new TZovGroupBox(QStringLiteral("Füllmuster:"), page);
    tile->setGeometry(6, 142, 498, 112);
    PageLabel(QStringLiteral("Kachelgröße:"), tile, 8, 22, 90);
    // Percent of the tile's size: 25 to 300 here is a factor of 0.25 to 3 in the pattern.
    IITextTileSize = PageIntInput(tile, 100, 22, 60, 25, 300);
    PageLabel(QStringLiteral("%"), tile, 164, 22, 20);
    PageLabel(QStringLiteral("Drehung:"), tile, 8, 52, 90);
    IITextAngle = PageIntInput(tile, 100, 52, 60, -180, 180);
    PageLabel(QStringLiteral("Horz. Offset:"), tile, 200, 22, 90);
    FITextOffsetX = new TFloatInput(tile);
    FITextOffsetX->setGeometry(290, 22, 70, 24);
    PageLabel(QStringLiteral("Vert. Offset:"), tile, 200, 52, 90);
    FITextOffsetY = new TFloatInput(tile);
    FITextOffsetY->setGeometry(290, 52, 70, 24);
    // Both offsets allow -200 to 200 mm in steps of 1 with one decimal, which is -2000 to 2000 in
    // the pattern.
    for (TFloatInput *input : {FITextOffsetX, FITextOffsetY}) {
        input->SetMin(-200);
        input->SetMax(200);
        input->SetIncrement(1);
        input->SetPrecision(1);
    }
    PageLabel(QStringLiteral("mm"), tile, 364, 22, 30);
    PageLabel(QStringLiteral("mm"), tile, 364, 52, 30);
    PageLabel(QStringLiteral("Spiegeln: "), tile, 8, 82, 90);
    CBTextFlipX = new QCheckBox(QStringLiteral("horizontal"), tile);
    CBTextFlipX->setGeometry(100, 82, 100, 22);
    CBTextFlipY = new QCheckBox(QStringLiteral("vertikal"), tile);
    CBTextFlipY->setGeometry(200, 82, 100, 22);
    BtnTextTileReset = new QPushButton(QStringLiteral("Zurücksetzen"), tile);
    BtnTextTileReset->setGeometry(390, 82, 100, 22);

    CPTextFaerben->OnChecked = [this] { CPTextFaerbenChecked(); };
    CSTextHue->OnColorChanged = [this](TColorControl *) { CSTextHueColorChanged(); };
    CSTextSat->OnColorChanged = [this](TColorControl *) { CSTextSatColorChanged(); };
    CSTextBri->OnColorChanged = [this](TColorControl *) { CSTextBriColorChanged(); };
    IITextHue->OnChangeValue = [this] { IITextHueChangeValue(); };
    IITextSat->OnChangeValue = [this] { IITextSatChangeValue(); };
    IITextBri->OnChangeValue = [this] { IITextBriChangeValue(); };
    connect(BtnTextColorReset, &QPushButton::clicked, this, [this] { BtnTextColorResetClick(); });
    connect(BtnTextLoadBitmap, &QPushButton::clicked, this, [this] { BtnTextLoadBitmapClick(); });
    PBTextBitmapOrg->OnPaint = [this](QPainter &Canvas) { PBTextBitmapOrgPaint(Canvas); };
    IITextTileSize->OnChangeValue = [this] { IITextTileSizeChangeValue(); };
    IITextAngle->OnChangeValue = [this] { IITextAngleChangeValue(); };
    FITextOffsetX->OnChangeValue = [this] { FITextOffsetXChangeValue(); };
    FITextOffsetY->OnChangeValue = [this] { FITextOffsetYChangeValue(); };
    // Like the other check box, it listens to clicked and not toggled, so setChecked in
    // ShowTexture and in the reset does not write to the pattern.
    connect(CBTextFlipX, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternTexture *texture = PatternTexture()) {
            texture->SetTileFlipX(Checked);
            InvalidatePreview();
        }
    });
    connect(CBTextFlipY, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternTexture *texture = PatternTexture()) {
            texture->SetTileFlipY(Checked);
            InvalidatePreview();
        }
    });
    connect(BtnTextTileReset, &QPushButton::clicked, this, [this] { BtnTextTileResetClick(); });
}

// Shows the size of the original picture in pixels, or 0 for both when there is no texture, no
// picture or a picture with an error status.
void TDlgFuellung::ShowTextureSize()
{
    const TPatternTexture *texture = PatternTexture();
    TGPBitmap *picture = texture ? texture->BmpTextureOrg() : nullptr;
    const bool ok = picture && picture->GetLastStatus() == Ok;
    TxtTextOrgBreite->setText(ok ? QString::number(picture->GetWidth()) : QStringLiteral("0"));
    TxtTextOrgHoehe->setText(ok ? QString::number(picture->GetHeight()) : QStringLiteral("0"));
}

// Brings the three sliders to one common colour. The brightness may be up to 200, but the colour
// needs 0 to 100, so 150 gives the colour for 100 while SetValue still receives 150.
void TDlgFuellung::SetTextureSliders(int32_t Hue, int32_t Sat, int32_t Bri)
{
    const ARGB color = HSVToGpColor(Hue, static_cast<uint8_t>(std::clamp(Sat, 0, 100)),
                                    static_cast<uint8_t>(std::clamp(Bri, 0, 100)));
    for (TColorSlider *slider : {CSTextHue, CSTextSat, CSTextBri}) {
        slider->SetGPColor(color);
        // Hue and saturation are set again after the colour because RGB can lose them: at
        // brightness 0 the colour is black and carries neither.
        slider->SetHue(Hue);
        slider->SetSaturation(Sat);
    }
    CSTextBri->SetValue(Bri);
    CSTextSat->SetValue(Bri);
}

// Loads the pattern into the controls. The size factor 1.5 is shown as 150, an offset of 125 as
// 12.5 mm; an angle of 22.5 is rounded half to even and shown as 22.
void TDlgFuellung::ShowTexture()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    ShowTextureSize();
    IITextTileSize->SetValue(static_cast<int32_t>(RoundHalfEven(texture->TileSize() * 100.0)));
    IITextAngle->SetValue(static_cast<int32_t>(RoundHalfEven(texture->Angle())));
    FITextOffsetX->SetValue(texture->OffsetX() / 10.0);
    FITextOffsetY->SetValue(texture->OffsetY() / 10.0);
    CBTextFlipX->setChecked(texture->TileFlipX());
    CBTextFlipY->setChecked(texture->TileFlipY());
    CPTextFaerben->SetChecked(texture->TextFaerben());
    SetTextureSliders(texture->TextHue(), texture->TextSat(), texture->TextBri());
    IITextHue->SetValue(texture->TextHue());
    IITextSat->SetValue(texture->TextSat());
    IITextBri->SetValue(texture->TextBri());
    PBTextBitmapOrg->update();
}

// Draws nothing when the working pattern is not a texture.
void TDlgFuellung::DrawTexture(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (TPatternTexture *texture = PatternTexture())
        texture->Draw(Graphics, OutRect);
}

// Ignored while FUpdating is set, so that filling the controls does not write back to the pattern.
void TDlgFuellung::CPTextFaerbenChecked()
{
    if (FUpdating)
        return;
    if (TPatternTexture *texture = PatternTexture()) {
        texture->SetTextFaerben(CPTextFaerben->Checked());
        InvalidatePreview();
    }
}

// A slider change goes to the pattern, to the number input and to the two other sliders, which
// need the hue for their own colours. The moved slider already has it.
void TDlgFuellung::CSTextHueColorChanged()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    texture->SetTextHue(CSTextHue->Hue());
    IITextHue->SetValue(CSTextHue->Hue());
    CSTextSat->SetHue(CSTextHue->Hue());
    CSTextBri->SetHue(CSTextHue->Hue());
    InvalidatePreview();
}

// Works like the hue handler, but passes the saturation on to the brightness slider alone; the hue
// slider is left as it is.
void TDlgFuellung::CSTextSatColorChanged()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    texture->SetTextSat(CSTextSat->Saturation());
    IITextSat->SetValue(CSTextSat->Saturation());
    CSTextBri->SetSaturation(CSTextSat->Saturation());
    InvalidatePreview();
}

// Counterpart of the saturation handler: the value goes on to the saturation slider. Moving this
// slider replaces a brightness above 100 that was typed in the input.
void TDlgFuellung::CSTextBriColorChanged()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    texture->SetTextBri(CSTextBri->Value());
    IITextBri->SetValue(CSTextBri->Value());
    CSTextSat->SetValue(CSTextBri->Value());
    InvalidatePreview();
}

// Here the input is the source, so all three sliders are set, the hue slider included.
void TDlgFuellung::IITextHueChangeValue()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    texture->SetTextHue(IITextHue->Value());
    for (TColorSlider *slider : {CSTextHue, CSTextSat, CSTextBri})
        slider->SetHue(IITextHue->Value());
    InvalidatePreview();
}

void TDlgFuellung::IITextSatChangeValue()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    // Clamped before the cast, because a value outside the byte range would wrap: 300 would become
    // 44.
    texture->SetTextSat(static_cast<uint8_t>(std::clamp(IITextSat->Value(), 0, 100)));
    CSTextSat->SetSaturation(IITextSat->Value());
    CSTextBri->SetSaturation(IITextSat->Value());
    InvalidatePreview();
}

void TDlgFuellung::IITextBriChangeValue()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    // The upper limit is 200, not 100 as for the saturation, and still fits in a byte.
    texture->SetTextBri(static_cast<uint8_t>(std::clamp(IITextBri->Value(), 0, 200)));
    CSTextBri->SetValue(IITextBri->Value());
    CSTextSat->SetValue(IITextBri->Value());
    InvalidatePreview();
}

// Puts hue 180, saturation 50 and brightness 100 into the pattern, the inputs and the sliders.
// Whether the tile is coloured at all stays as it was.
void TDlgFuellung::BtnTextColorResetClick()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    texture->SetTextHue(180);
    texture->SetTextSat(50);
    texture->SetTextBri(100);
    IITextHue->SetValue(180);
    IITextSat->SetValue(50);
    IITextBri->SetValue(100);
    SetTextureSliders(180, 50, 100);
    InvalidatePreview();
}

// Lets the user pick a new picture and gives it to the pattern only after it has been decoded
// once. Cancelling or a file that fails leaves the current texture in place.
void TDlgFuellung::BtnTextLoadBitmapClick()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    // The "Used" property marks that this method has opened the dialog before. The first time it
    // starts in the fill pattern folder; later it keeps the folder it was left in.
    if (OPDStruktur->directory().path().isEmpty() || !OPDStruktur->property("Used").toBool())
        OPDStruktur->setDirectory(FillPatternFolder());
    OPDStruktur->setProperty("Used", true);
    // Comes after setDirectory, since a full path can lead the dialog to the current texture's own
    // folder.
    if (!texture->TextureFile().isEmpty())
        OPDStruktur->selectFile(texture->TextureFile());
    // BtnStrukturAddClick uses the same dialog with another title, so the title is set before each
    // run.
    OPDStruktur->setWindowTitle(QStringLiteral("Neues Bitmap auswählen:"));
    if (OPDStruktur->exec() != QDialog::Accepted || OPDStruktur->selectedFiles().isEmpty())
        return;
    const QString file = OPDStruktur->selectedFiles().constFirst();
    if (!DecodesAsPicture(file)) {
        ShowErrorMessage(this, QStringLiteral("Die Datei \"%1\" konnte nicht als Bitmap geladen werden.")
                                   .arg(QDir::toNativeSeparators(file)));
        return;
    }
    // The size labels and the small picture both read the pattern's original bitmap, so they are
    // renewed after this call.
    texture->SetTextureFile(file);
    ShowTextureSize();
    PBTextBitmapOrg->update();
    InvalidatePreview();
}

// Draws the uncoloured original into the small box. Nothing is drawn until FRunning is set, nor
// for a missing, faulty or empty picture, whose zero side would leave no proportion to fit.
void TDlgFuellung::PBTextBitmapOrgPaint(QPainter &Canvas)
{
    const TPatternTexture *texture = FRunning ? PatternTexture() : nullptr;
    TGPBitmap *picture = texture ? texture->BmpTextureOrg() : nullptr;
    if (!picture || picture->GetLastStatus() != Ok || picture->GetWidth() == 0 || picture->GetHeight() == 0)
        return;
    TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
    const TGPRectF bounds{0, 0, static_cast<REAL>(PBTextBitmapOrg->width()),
                          static_cast<REAL>(PBTextBitmapOrg->height())};
    const TGPRectF source{0, 0, static_cast<REAL>(picture->GetWidth()),
                          static_cast<REAL>(picture->GetHeight())};
    // The proportions are kept: a picture of 400 by 200 fits the box of 110 by 80 as 110 by 55.
    graphics.DrawImage(picture, FitGpRectFProportional(source, bounds));
}

void TDlgFuellung::IITextTileSizeChangeValue()
{
    if (TPatternTexture *texture = PatternTexture()) {
        // Percent to factor, the inverse of ShowTexture: 150 becomes 1.5.
        texture->SetTileSize(static_cast<float>(IITextTileSize->Value() / 100.0));
        InvalidatePreview();
    }
}

void TDlgFuellung::IITextAngleChangeValue()
{
    if (TPatternTexture *texture = PatternTexture()) {
        texture->SetAngle(static_cast<float>(IITextAngle->Value()));
        InvalidatePreview();
    }
}

void TDlgFuellung::FITextOffsetXChangeValue()
{
    if (TPatternTexture *texture = PatternTexture()) {
        // The pattern counts in tenths of a millimetre: 12.5 mm becomes 125.
        texture->SetOffsetX(static_cast<float>(FITextOffsetX->Value() * 10.0));
        InvalidatePreview();
    }
}

void TDlgFuellung::FITextOffsetYChangeValue()
{
    if (TPatternTexture *texture = PatternTexture()) {
        texture->SetOffsetY(static_cast<float>(FITextOffsetY->Value() * 10.0));
        InvalidatePreview();
    }
}

// Resets size, offset, angle and mirroring, in the pattern and in the controls; colouring and
// picture stay. The size is 1 in the pattern and 100 in the input, both meaning the original size.
void TDlgFuellung::BtnTextTileResetClick()
{
    TPatternTexture *texture = PatternTexture();
    if (!texture)
        return;
    texture->SetTileSize(1);
    texture->SetOffsetX(0);
    texture->SetOffsetY(0);
    texture->SetAngle(0);
    texture->SetTileFlipX(false);
    texture->SetTileFlipY(false);
    IITextTileSize->SetValue(100);
    IITextAngle->SetValue(0);
    FITextOffsetX->SetValue(0);
    FITextOffsetY->SetValue(0);
    CBTextFlipX->setChecked(false);
    CBTextFlipY->setChecked(false);
    InvalidatePreview();
}

// Without a library the grid is hidden and the notice takes its place.
void TDlgFuellung::FillStructureGrid()
{
    if (StructureLibrary())
        StructureLibrary()->FillGrid(*SGStruktur);
    else
        SGStruktur->SetVisible(false);
    // isHidden tells whether the grid itself was hidden. isVisible would also be false while the
    // dialog or a parent is not yet shown, and the notice would then appear beside a filled grid.
    TxtKeineStrukturen->setVisible(SGStruktur->isHidden());
}

// Selects the given structure if the grid has it, else the first column, else NoStructure. Null
// and NoStructure are not searched for, so they also lead to the first column when there is one.
void TDlgFuellung::SelectStructure(TStruktur *Structure)
{
    const int found = Structure && Structure != NoStructure() ? SGStruktur->FindColumn(Structure) : -1;
    if (found >= 0) {
        SGStruktur->SelectColumn(found);
        FStructure = Structure;
    } else if (!SGStruktur->isHidden() && SGStruktur->columnCount() > 0) {
        SGStruktur->SelectColumn(0);
        FStructure = SGStruktur->Structure(0);
    } else {
        FStructure = NoStructure();
    }
    InvalidatePreview();
}

// FDrawStructure turns the overlay on or off while FStructure keeps the choice. Changes made while
// FUpdating is set are not taken over.
void TDlgFuellung::CPStrukturChecked()
{
    if (FUpdating)
        return;
    FDrawStructure = CPStruktur->Checked();
    InvalidatePreview();
}

void TDlgFuellung::SGStrukturSelectCell(int Col)
{
    // A column without a structure leaves the previous choice in force.
    if (TStruktur *structure = SGStruktur->Structure(Col)) {
        FStructure = structure;
        InvalidatePreview();
    }
}

// Adds a picture file to the structure library: check that it decodes, copy it to the structure
// folder if needed, register it, then show and select it. A failure at one of these steps ends
// with the same message, prepared up front.
void TDlgFuellung::BtnStrukturAddClick()
{
    if (!StructureLibrary())
        return;
    OPDStruktur->setWindowTitle(QStringLiteral("Datei mit Strukturmuster hinzufügen:"));
    if (OPDStruktur->exec() != QDialog::Accepted || OPDStruktur->selectedFiles().isEmpty())
        return;
    const QString chosen = OPDStruktur->selectedFiles().constFirst();
    const QString failed = QStringLiteral("Die Datei \"%1\" konnte nicht als Struktur übernommen werden.")
                               .arg(QDir::toNativeSeparators(chosen));
    // Tested before the folder is created or a file is copied, so a file that is no picture leaves
    // nothing behind.
    if (!DecodesAsPicture(chosen)) {
        ShowErrorMessage(this, failed);
        return;
    }
    const QString folder = StructureFolder();
    QDir().mkpath(folder);
    const QFileInfo chosenInfo(chosen);
    QString target = chosen;
    // Records that target is a copy made here. If the library refuses it later, the copy is
    // removed, but never a file the user chose directly from the structure folder.
    bool copied = false;
    // Canonical paths resolve links and "..", so a file already in the structure folder is
    // recognised however it was reached, and is used in place instead of being copied again.
    if (chosenInfo.canonicalPath() != QFileInfo(folder).canonicalFilePath()) {
        target = FreeFileName(folder, chosenInfo.fileName());
        copied = QFile::copy(chosen, target);
        if (!copied) {
            // Clears away what a failed copy may have left under the new name.
            QFile::remove(target);
            ShowErrorMessage(this, failed);
            return;
        }
    }
    TStruktur *added = nullptr;
    // An exception from AddItem is treated like a null result, so both take the one clean-up path
    // below.
    try {
        added = StructureLibrary()->AddItem(target);
    } catch (...) {
        added = nullptr;
    }
    if (!added) {
        if (copied)
            QFile::remove(target);
        ShowErrorMessage(this, failed);
        return;
    }
    // The grid must be filled before the selection, because SelectStructure looks for the new
    // structure among the grid's columns.
    FillStructureGrid();
    SelectStructure(added);
    TxtKeineStrukturen->hide();
}
