/*
 * Shows and edits one character of a picture font: its picture, a base line and a left and a right
 * line that the user drags. The picture comes from a TGFCharInfo or from a file, and its bytes are
 * kept next to the decoded image. The lines exist in two forms: UpdateImgRect turns stored
 * percentages into pixel positions, and GetCharInfo turns the positions back into percentages when
 * the character is written to a font. The picture area is a plain child widget whose paint and
 * mouse events are handled through eventFilter. Several files at once are passed on to
 * OnMultiFiles.
 */
#include "GraphicsFontsFrame.h"

#include "ExtDlg.h"
#include "FormFont.h"
#include "GdiPStuff.h"
#include "GraphicFonts.h"
#include "MyGDIPOBJ.h"
#include "PictureFiles.h"
#include "RegularFile.h"
#include "SpeedButtons.h"
#include "Stream.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// While this function is empty, BtnDateiClick uses GFDefaultPictureChooser.
TGFPictureChooser &GFPictureChooserValue()
{
    static TGFPictureChooser chooser;
    return chooser;
}

// The folder last used for loading character pictures, kept while the program runs.
QString &GFPictureFolder()
{
    static QString folder;
    return folder;
}

// Folder is both start and result: it changes only when the dialog is accepted. Several files may
// be chosen; an empty list means cancelled.
QStringList GFDefaultPictureChooser(QWidget *Parent, QString &Folder)
{
    QFileDialog dialog(Parent, QStringLiteral("Grafik laden ..."), Folder,
                       GFPictureFilters().join(QStringLiteral(";;")));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(QStringLiteral("wmf"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    Folder = dialog.directory().absolutePath();
    return dialog.selectedFiles();
}

// Delphi-style rectangle edges: right and bottom lie just outside.
int GFRight(const QRect &R)
{
    // QRect::right() would be one less: for x 10 and width 114 this gives 124, right() gives 123.
    // The geometry here counts on the outer edge, so the two must not be mixed.
    return R.x() + R.width();
}

int GFBottom(const QRect &R)
{
    return R.y() + R.height();
}

// Takes edges, not sizes: (10, 0, 124, 95) becomes a rectangle 114 wide and 95 high.
QRect GFRectOf(int L, int T, int R, int B)
{
    return QRect(L, T, R - L, B - T);
}

// Left and top edge belong to the grip, right and bottom edge do not, in keeping with GFRight and
// GFBottom.
bool GFGripHit(const QRect &R, QPoint P)
{
    return P.x() >= R.x() && P.x() < GFRight(R) && P.y() >= R.y() && P.y() < GFBottom(R);
}

const QFont &GFCharFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(80);
        return f;
    }();
    return font;
}

// The bytes a character keeps of a picture file: the file's own, or the picture of a registered
// picture file class as PNG, so that every reader of picture fonts decodes it.
bool ReadGFPictureFile(const QString &Filename, QByteArray &Bytes)
{
    if (HasPictureFileClass(Filename)) {
        const auto bitmap = LoadPictureFile(Filename);
        TMemoryStream png;
        // A picture that cannot be loaded or converted leaves Bytes untouched.
        if (!bitmap || SaveBitmapAsPng(bitmap.get(), png) != Ok)
            return false;
        Bytes = png.Bytes();
        return true;
    }
    QFile file(Filename);
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return false;
    Bytes = file.readAll();
    // readAll returns what it got even when reading broke off, so the error state decides. Bytes
    // may then hold a part of the file, which is why LoadImage reads into a buffer of its own.
    return file.error() == QFileDevice::NoError;
}

} // namespace

// The first entry unites the fixed patterns and those of the registered classes, each added only
// if it is not there yet. Qt takes the patterns from the last pair of brackets; the earlier pair
// is just text for the user.
QStringList GFPictureFilters()
{
    QStringList all{QStringLiteral("*.tif"), QStringLiteral("*.qpk"),  QStringLiteral("*.png"),
                    QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
                    QStringLiteral("*.ico"), QStringLiteral("*.emf"),  QStringLiteral("*.wmf")};
    for (const QString &pattern : PictureFilePatterns())
        if (!all.contains(pattern))
            all << pattern;
    return QStringList{
               QStringLiteral("Alle (*.tif;*.png;*.jpg;*.jpeg;*.bmp;*.emf;*.wmf) (%1)").arg(all.join(u' ')),
               QStringLiteral("Tag Image File Format (*.tif) (*.tif)"),
               QStringLiteral("Portable Network Graphics (*.png) (*.png)"),
               QStringLiteral("JPEG-Grafikdatei (*.jpg) (*.jpg)"),
               QStringLiteral("JPEG-Grafikdatei (*.jpeg) (*.jpeg)"),
               QStringLiteral("Bitmaps (*.bmp) (*.bmp)"),
               QStringLiteral("Erweiterte Metadateien (*.emf) (*.emf)"),
               QStringLiteral("Metadateien (*.wmf) (*.wmf)")} +
           PictureFileFilters();
}

void SetGFPictureChooser(TGFPictureChooser Chooser)
{
    GFPictureChooserValue() = std::move(Chooser);
}

// Answers null for empty bytes, for a failed decoding and for a width or height of 0. A picture in
// FImage therefore has a positive size, by which UpdateImgRect divides.
std::unique_ptr<TGPImage> DecodeGFPicture(const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return nullptr;
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    // Writing left the position at the end; decoding has to start at the first byte.
    stream.SetPosition(0);
    std::unique_ptr<TGPImage> image = GpImageFromStream(stream);
    if (!image || image->GetLastStatus() != Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
        return nullptr;
    return image;
}

// The drop panel covers the whole frame and is the parent of all other controls.
TFraGraphicsFonts::TFraGraphicsFonts(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraGraphicsFonts"));
    resize(142, 142);
    setFont(TahomaFormFont(13));

    DropFileTarget = new TDropFilesPanel(this);
    DropFileTarget->setGeometry(0, 0, 142, 142);
    QStringList dropped{QStringLiteral(".wmf"), QStringLiteral(".emf"),  QStringLiteral(".png"),
                        QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".bmp"),
                        QStringLiteral(".tif")};
    // Registered patterns have the form "*.abc", while the panel's list holds endings such as
    // ".abc", so the star is cut off.
    for (const QString &pattern : PictureFilePatterns())
        dropped << pattern.mid(1);
    DropFileTarget->SetAllowedFileExt(dropped);
    DropFileTarget->OnDropFiles = [this] { DropFiles(); };

    Label1 = new QLabel(QStringLiteral("Zeichen:"), DropFileTarget);
    Label1->setGeometry(4, 10, 50, 16);
    LbZeichen = new QLabel(DropFileTarget);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(12);
    bold.setBold(true);
    LbZeichen->setFont(bold);
    Label1->adjustSize();
    // Normally at x 56, but further right when the caption is wider: a width of 60 gives 4 + 60 +
    // 2 = 66.
    LbZeichen->setGeometry(std::max(56, Label1->x() + Label1->width() + 2), 10, 20, 16);

    BtnDatei = new TImgSpeedBtn(DropFileTarget);
    BtnDatei->setGeometry(79, 2, 28, 28);
    BtnDatei->SetDefaultImages(true);
    BtnDatei->SetDefaultSize(dsImages22);
    BtnDatei->SetEnabledIndex(35);
    BtnDatei->setToolTip(QStringLiteral("Grafik laden ..."));
    BtnDatei->OnClick = [this] { BtnDateiClick(); };

    BtnLoeschen = new TImgSpeedBtn(DropFileTarget);
    BtnLoeschen->setGeometry(110, 2, 28, 28);
    BtnLoeschen->SetDefaultImages(true);
    BtnLoeschen->SetDefaultSize(dsImages22);
    BtnLoeschen->SetEnabledIndex(13);
    BtnLoeschen->setToolTip(QStringLiteral("Grafik entfernen"));
    BtnLoeschen->setEnabled(false);
    BtnLoeschen->OnClick = [this] { BtnLoeschenClick(); };

    PBZeichen = new QWidget(DropFileTarget);
    PBZeichen->setObjectName(QStringLiteral("PBZeichen"));
    PBZeichen->setGeometry(4, 32, 134, 105);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // change over a grip.
    PBZeichen->setMouseTracking(true);
    PBZeichen->installEventFilter(this);
    // Needs PBZeichen, from whose size everything is computed, so it comes after its creation.
    UpdateImgRect();
}

// The children outlive this body and go with the QWidget base. Filter and callback are removed
// first, so that neither reaches a frame that is already half destroyed.
TFraGraphicsFonts::~TFraGraphicsFonts()
{
    PBZeichen->removeEventFilter(this);
    DropFileTarget->OnDropFiles = nullptr;
}

QString TFraGraphicsFonts::CharText() const
{
    return LbZeichen->text();
}

void TFraGraphicsFonts::SetCharText(const QString &Value)
{
    LbZeichen->setText(Value);
}

// Fills the frame from a character, or empties it for null. The change mark is taken over with the
// rest, so a character already marked as changed counts as changed here too.
void TFraGraphicsFonts::SetCharInfo(const TGFCharInfo *CharInfo)
{
    if (CharInfo) {
        FChanged = CharInfo->Changed();
        FFilename = CharInfo->Filename();
        FBaseLine = CharInfo->BaseLine();
        FLOffset = CharInfo->LOffset();
        FROffset = CharInfo->ROffset();
        // A copy of the bytes, so the frame does not depend on CharInfo afterwards.
        FStream = std::make_unique<QByteArray>(CharInfo->Stream().Bytes());
        FImage = DecodeGFPicture(*FStream);
        BtnLoeschen->setEnabled(true);
    } else {
        FChanged = false;
        FFilename.clear();
        FBaseLine = 0.0f;
        FLOffset = 0.0f;
        FROffset = 0.0f;
        FStream.reset();
        FImage.reset();
        BtnLoeschen->setEnabled(false);
    }
    // Must follow the assignments above, as it computes the lines from the percentages and the
    // picture's size.
    UpdateImgRect();
    PBZeichen->update();
}

float TFraGraphicsFonts::LinesBaseLine() const
{
    return FImgRect.height() > 0 ? float(GFBottom(FImgRect) - FBLine) * 100.0f / float(FImgRect.height())
                                 : 0.0f;
}

float TFraGraphicsFonts::LinesLOffset() const
{
    // Counted from the left edge inwards: 57 of 114 pixels are 50 percent. The width can be 0 for
    // a valid picture: one of 1 by 1000 is shown 0.095 pixels wide, and both its edges round to
    // 67.
    return FImgRect.width() > 0 ? float(FLLine - FImgRect.x()) * 100.0f / float(FImgRect.width()) : 0.0f;
}

// Counted from the right edge inwards, so 0 means a line on the edge itself.
float TFraGraphicsFonts::LinesROffset() const
{
    return FImgRect.width() > 0 ? float(GFRight(FImgRect) - FRLine) * 100.0f / float(FImgRect.width()) : 0.0f;
}

// Writes the frame into slot FIndex of Font and leaves the frame as it is. Without bytes or a
// decoded picture the slot is emptied. The values come from the pixel lines, so they are no finer
// than one pixel: about 1.05 percent at a height of 95.
void TFraGraphicsFonts::GetCharInfo(TGraphicFont &Font) const
{
    if (!FStream || !FImage) {
        Font.SetCharInfo(FIndex, nullptr);
        return;
    }
    TGFCharInfo *info = Font.CharInfo(FIndex);
    if (info) {
        // An existing entry is kept and only gets the new bytes; the other branch creates one from
        // a stream set back to its start.
        info->SetPicture(*FStream);
    } else {
        TMemoryStream bytes;
        bytes.WriteBuffer(*FStream);
        bytes.SetPosition(0);
        Font.SetCharInfo(FIndex, std::make_unique<TGFCharInfo>(bytes));
        // Ownership went to the font, so the pointer is fetched from there again.
        info = Font.CharInfo(FIndex);
    }
    // The stored name only; the bytes are the frame's (a set name would load a file otherwise).
    info->SetFilename(FFilename);
    // Lines are only there while the picture has a size; a 0-pixel picture is refused on loading.
    info->SetBaseLine(LinesBaseLine());
    info->SetLOffset(LinesLOffset());
    info->SetROffset(LinesROffset());
    // Set last, so the frame's own mark stands whatever the setters above do to it.
    info->SetChanged(FChanged);
}

// Reads and decodes into locals first; members change only when both worked. A refused file
// therefore leaves the old picture, its lines and the change mark alone.
bool TFraGraphicsFonts::LoadImage(const QString &Filename)
{
    auto bytes = std::make_unique<QByteArray>();
    if (!ReadGFPictureFile(Filename, *bytes))
        return false;
    std::unique_ptr<TGPImage> image = DecodeGFPicture(*bytes);
    if (!image)
        return false;
    FStream = std::move(bytes);
    FImage = std::move(image);
    FFilename = Filename;
    // Zero offsets put the lines of a new picture on its lower, left and right edges; lines set
    // for the former picture are not carried over.
    FBaseLine = 0.0f;
    FLOffset = 0.0f;
    FROffset = 0.0f;
    UpdateImgRect();
    PBZeichen->update();
    FChanged = true;
    BtnLoeschen->setEnabled(true);
    return true;
}

// Recomputes everything that depends on the picture, the size of the area or the percentages. It
// has to run after each change to one of them.
void TFraGraphicsFonts::UpdateImgRect()
{
    const int w = PBZeichen->width();
    const int h = PBZeichen->height();
    // Leaves 10 pixels at the left, right and bottom for the grips. An area of 134 by 105 gives 10
    // to 124 across and 0 to 95 down.
    FOutRect = GFRectOf(10, 0, w - 10, h - 10);
    if (FImage) {
        const double iw = double(FImage->GetWidth());
        const double ih = double(FImage->GetHeight());
        // The smaller ratio fits the whole picture in and keeps its proportions. For 200 by 100 it
        // is 114 / 200 = 0.57, so the picture is shown 114 by 57, centred from y 19 to 76. Small
        // pictures are enlarged the same way.
        const double scale = std::min(double(FOutRect.width()) / iw, double(FOutRect.height()) / ih);
        const double dw = iw * scale;
        const double dh = ih * scale;
        const double dx = FOutRect.x() + (FOutRect.width() - dw) / 2.0;
        const double dy = FOutRect.y() + (FOutRect.height() - dh) / 2.0;
        FImgRect = GFRectOf(int(RoundHalfEven(dx)), int(RoundHalfEven(dy)), int(RoundHalfEven(dx + dw)),
                            int(RoundHalfEven(dy + dh)));
    } else {
        // Gives an empty frame a valid rectangle too; its lines and grips are neither drawn nor
        // hit.
        FImgRect = FOutRect;
    }
    const int iw = FImgRect.width();
    const int ih = FImgRect.height();
    // The reverse of LinesBaseLine: 20 percent of a height of 95 is 19, so with the lower edge at
    // 95 the line is at 76.
    FBLine = GFBottom(FImgRect) - int(RoundHalfEven(double(ih) * FBaseLine / 100.0));
    FLLine = FImgRect.x() + int(RoundHalfEven(double(iw) * FLOffset / 100.0));
    FRLine = GFRight(FImgRect) - int(RoundHalfEven(double(iw) * FROffset / 100.0));
    const int l = FImgRect.x();
    const int r = GFRight(FImgRect);
    const int b = GFBottom(FImgRect);
    // The grips lie outside the picture, between 1 and 10 pixels from its edge, which just fits
    // the margin of FOutRect. MouseMove repeats these four formulas, so a change here is needed
    // there as well.
    FBSliderL = GFRectOf(l - 10, FBLine - 4, l - 1, FBLine + 4);
    FBSliderR = GFRectOf(r + 1, FBLine - 4, r + 10, FBLine + 4);
    FLSlider = GFRectOf(FLLine - 4, b + 1, FLLine + 4, b + 10);
    FRSlider = GFRectOf(FRLine - 4, b + 1, FRLine + 4, b + 10);
}

bool TFraGraphicsFonts::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != PBZeichen)
        return QWidget::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::Paint:
        // A widget may be painted only during its paint event, which is why the drawing happens
        // right here. Returning true keeps the event from the widget itself.
        PaintZeichen();
        return true;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        // buttons() tells what is held during the move; for a press, button() tells which one
        // caused it.
        MouseMove(mouse->position().toPoint(), mouse->buttons() & Qt::LeftButton);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        if (mouse->button() == Qt::LeftButton)
            MousePress(mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release of any button ends the drag.
        FDragging = fgfsNone;
        return true;
    case QEvent::Resize:
        UpdateImgRect();
        // Only observed: the widget still handles its own resize.
        return false;
    default:
        return QWidget::eventFilter(Watched, Event);
    }
}

void TFraGraphicsFonts::PaintZeichen()
{
    QPainter painter(PBZeichen);
    painter.fillRect(PBZeichen->rect(), QApplication::palette().color(QPalette::Button));
    // Without a picture the character itself stands in grey as a placeholder, and no lines or
    // grips are drawn.
    if (!FImage) {
        painter.setFont(GFCharFont());
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawText(FOutRect, Qt::AlignCenter, LbZeichen->text());
        return;
    }
    painter.fillRect(FImgRect, Qt::white);
    {
        // Draws through the same painter; the block ends this object before the painter is used
        // directly again.
        TMyGraphics graphics(PBZeichen, false, true, &painter);
        graphics.DrawImage(FImage.get(), TGPRectF{float(FImgRect.x()), float(FImgRect.y()),
                                                  float(FImgRect.width()), float(FImgRect.height())});
    }
    const int l = FImgRect.x();
    const int r = GFRight(FImgRect);
    const int t = FImgRect.y();
    const int b = GFBottom(FImgRect);
    // Difference with white gives 255 minus the colour beneath, so a line is black on white and
    // white on black. Saving and restoring keeps this mode away from the grips.
    painter.save();
    // Inverted, so the lines show on any picture.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(QRect(l, FBLine, r - l, 1), Qt::white);
    painter.fillRect(QRect(FLLine, t, 1, b - t), Qt::white);
    painter.fillRect(QRect(FRLine, t, 1, b - t), Qt::white);
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const auto triangle = [&painter](QPoint A, QPoint B, QPoint C) {
        const QPoint points[] = {A, B, C};
        painter.drawPolygon(points, 3);
    };
    // Each triangle points at its line and reaches slightly beyond the rectangle that SliderAt
    // tests.
    triangle({l - 1, FBLine}, {l - 10, FBLine - 5}, {l - 10, FBLine + 5});
    triangle({r + 1, FBLine}, {r + 10, FBLine - 5}, {r + 10, FBLine + 5});
    for (const int x : {FLLine, FRLine})
        triangle({x, b + 1}, {x - 5, b + 10}, {x + 5, b + 10});
}

// The first match wins. When the left and right line meet in the middle their grips coincide, and
// the left one is taken.
TFGFSilder TFraGraphicsFonts::SliderAt(QPoint Pos) const
{
    if (!FImage)
        return fgfsNone;
    if (GFGripHit(FBSliderL, Pos))
        return fgfsBaseL;
    if (GFGripHit(FBSliderR, Pos))
        return fgfsBaseR;
    if (GFGripHit(FLSlider, Pos))
        return fgfsLeft;
    if (GFGripHit(FRSlider, Pos))
        return fgfsRight;
    return fgfsNone;
}

void TFraGraphicsFonts::MousePress(QPoint Pos)
{
    FSlider = SliderAt(Pos);
    FDragging = FSlider;
    switch (FSlider) {
    case fgfsBaseL:
    case fgfsBaseR:
        // The distance between pointer and line is kept for the drag, so the line does not jump to
        // the pointer. A line at 76 pressed at 78 gives 2; moving to 70 then puts the line at 68.
        FDelta = Pos.y() - FBLine;
        break;
    case fgfsLeft:
        FDelta = Pos.x() - FLLine;
        break;
    case fgfsRight:
        FDelta = Pos.x() - FRLine;
        break;
    case fgfsNone:
        break;
    }
}

void TFraGraphicsFonts::MouseMove(QPoint Pos, bool LeftDown)
{
    // Also ends a drag whose release never arrived here: a move without the left button counts as
    // hovering and only sets the cursor.
    if (!LeftDown || FDragging == fgfsNone) {
        FDragging = fgfsNone;
        FSlider = SliderAt(Pos);
        if (FSlider == fgfsBaseL || FSlider == fgfsBaseR)
            PBZeichen->setCursor(Qt::SplitVCursor);
        else if (FSlider == fgfsLeft || FSlider == fgfsRight)
            PBZeichen->setCursor(Qt::SplitHCursor);
        else
            PBZeichen->unsetCursor();
        return;
    }
    const int l = FImgRect.x();
    const int r = GFRight(FImgRect);
    const int t = FImgRect.y();
    const int b = GFBottom(FImgRect);
    switch (FDragging) {
    case fgfsBaseL:
    case fgfsBaseR:
        // The base line stays in the lower half: for a picture from 19 to 76 it can go from 47 to
        // 76, since (19 + 76) / 2 is cut to 47.
        FBLine = std::clamp(Pos.y() - FDelta, (t + b) / 2, b);
        break;
    case fgfsLeft:
        // Left and right line each keep to their own half, so dragging can bring them together but
        // not across each other.
        FLLine = std::clamp(Pos.x() - FDelta, l, (l + r) / 2);
        break;
    case fgfsRight:
        FRLine = std::clamp(Pos.x() - FDelta, (l + r) / 2, r);
        break;
    case fgfsNone:
        return;
    }
    // The grips follow their lines; the percentages are taken from the lines when written back.
    FBSliderL = GFRectOf(l - 10, FBLine - 4, l - 1, FBLine + 4);
    FBSliderR = GFRectOf(r + 1, FBLine - 4, r + 10, FBLine + 4);
    FLSlider = GFRectOf(FLLine - 4, b + 1, FLLine + 4, b + 10);
    FRSlider = GFRectOf(FRLine - 4, b + 1, FRLine + 4, b + 10);
    FChanged = true;
    PBZeichen->update();
}

void TFraGraphicsFonts::BtnDateiClick()
{
    if (GFPictureFolder().isEmpty())
        GFPictureFolder() = QDir::homePath();
    // The chooser works on a copy; the folder shared by all frames changes only after files were
    // chosen.
    QString folder = GFPictureFolder();
    const QStringList files = GFPictureChooserValue() ? GFPictureChooserValue()(this, folder)
                                                      : GFDefaultPictureChooser(this, folder);
    if (files.isEmpty())
        return;
    GFPictureFolder() = folder;
    TakeFiles(files);
}

void TFraGraphicsFonts::DropFiles()
{
    TakeFiles(DropFileTarget->DropedFiles());
}

// One file is loaded here, and a refusal is shown at once. Several go to OnMultiFiles with this
// frame's index as the start; without a handler they are ignored. An empty list does nothing.
void TFraGraphicsFonts::TakeFiles(const QStringList &Files)
{
    if (Files.size() > 1) {
        if (OnMultiFiles)
            OnMultiFiles(Files, FIndex);
        return;
    }
    if (Files.size() == 1 && !LoadImage(Files.front()))
        ShowRefusedGFPictures(this, Files);
}

void TFraGraphicsFonts::BtnLoeschenClick()
{
    TExtDialog dlg(this);
    dlg.SetTitle(QStringLiteral("Entfernen?"));
    dlg.SetDialogType(mtConfirmation);
    dlg.SetBtnSystem({mbYes, mbNo});
    dlg.SetBtnDefault(2);
    dlg.SetInfo(QStringList{QStringLiteral("Soll die Grafik für das Zeichen %s"),
                            QStringLiteral("wirklich entfernt werden?")});
    // Any answer other than 6 leaves the frame as it was.
    if (dlg.ExecuteParams({LbZeichen->text()}) != 6)
        return;
    FBaseLine = 0.0f;
    FLOffset = 0.0f;
    FROffset = 0.0f;
    // With picture and bytes gone, GetCharInfo empties the slot in the font. The change mark set
    // below makes the removal count as an edit.
    FImage.reset();
    FStream.reset();
    FFilename.clear();
    BtnLoeschen->setEnabled(false);
    UpdateImgRect();
    PBZeichen->update();
    FChanged = true;
}

// One message for all refused files, with their names but not their folders. An empty list shows
// nothing, so the result of SetMultiChars can be passed on without a check.
void ShowRefusedGFPictures(QWidget *Parent, const QStringList &Files)
{
    if (Files.isEmpty())
        return;
    QStringList lines{QStringLiteral("Die folgenden Dateien enthalten keine lesbare Grafik"),
                      QStringLiteral("und wurden daher nicht übernommen:"), QString()};
    for (const QString &file : Files)
        lines << QFileInfo(file).fileName();
    TExtDialog dlg(Parent);
    dlg.SetTitle(QStringLiteral("Grafik nicht lesbar!"));
    dlg.SetDialogType(mtError);
    dlg.SetBtnSystem({mbOK});
    dlg.SetInfo(lines);
    dlg.Execute();
}
