/*
 * Shows one character of the picture font and collects what the user does to it until the font
 * takes it over. FCharInfo points to the font's own character, FNewInfo owns a replacement and
 * FCleared records a removal; the font itself is only touched in GetNewInfo. A drop runs through
 * Accepts and DropFrom, which ends in AssignFile for a file or MoveFrom for another character, and
 * both report through OnChanged. FSource links the frame to the file frame that gave the picture,
 * so that the file's mark follows when the picture is moved or removed.
 */
#include "GraphicsFontCharFra.h"

#include "GraphicFonts.h"
#include "GraphicsFontCharsInfo.h"
#include "GraphicsFontFileFra.h"
#include "MyGDIPOBJ.h"
#include "SpeedButtons.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>

#include <exception>

namespace {

// The picture file read into a new character; null when it cannot be read.
std::unique_ptr<TGFCharInfo> ReadGFCharInfo(const QString &Filename)
{
    auto info = std::make_unique<TGFCharInfo>();
    try {
        // A throw from SetFilename ends here as null, so an unreadable file reaches the callers as
        // a plain failure.
        info->SetFilename(Filename);
    } catch (const std::exception &) {
        return nullptr;
    }
    return info;
}

} // namespace

// One folder shared by all character frames. Setting it repaints nothing: UpdateColor has to be
// called on a frame before its outline follows the new folder.
QString &GFShownFolder()
{
    static QString folder;
    return folder;
}

TFraGraphicFontChar::TFraGraphicFontChar(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraGraphicFontChar"));
    resize(116, 134);
    setAcceptDrops(true);

    TxtChar = CreateGFCharLabel(this);
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(8, 22, 100, 100);
    // PaintBox1 is a plain QWidget, so its picture is painted from eventFilter.
    PaintBox1->installEventFilter(this);

    BtnDelete = new TImgSpeedBtn(this);
    BtnDelete->setGeometry(90, 0, 24, 24);
    BtnDelete->SetFlat(true);
    BtnDelete->SetDefaultImages(true);
    BtnDelete->SetDefaultSize(dsImages18);
    BtnDelete->SetEnabledIndex(12);
    BtnDelete->setToolTip(QStringLiteral("Entfernt\ndie Grafik"));
    BtnDelete->hide();
    BtnDelete->OnClick = [this] {
        Clear();
        Changed();
    };
    UpdateColor();
}

TFraGraphicFontChar::~TFraGraphicFontChar()
{
    // PaintBox1 and BtnDelete are deleted later, by QWidget's destructor, when the members of this
    // class are already gone; neither may call back into the frame then.
    PaintBox1->removeEventFilter(this);
    BtnDelete->OnClick = nullptr;
}

void TFraGraphicFontChar::SetInfo(int32_t Index, QChar Ch)
{
    FIndex = Index;
    FChar = Ch;
    TxtChar->setText(QString(Ch));
}

void TFraGraphicFontChar::SetCharInfo(TGFCharInfo *CharInfo)
{
    // Forgets the source without taking the mark off the file frame, unlike Clear. FCleared is
    // reset too, so an earlier removal no longer counts.
    FSource = nullptr;
    FNewInfo.reset();
    FImage.reset();
    FCleared = false;
    FCharInfo = CharInfo;
    if (CharInfo)
        FImage = CreateGFThumbnail(CharInfo->Stream().Bytes());
    BtnDelete->setVisible(CharInfo != nullptr);
    UpdateColor();
}

bool TFraGraphicFontChar::SetNewInfo(const TGraphicsFontCharsInfo *CharInfo)
{
    if (!CharInfo)
        return false;
    // Character and thumbnail are both finished in locals before a member changes; that is what
    // leaves the frame as it was on failure.
    std::unique_ptr<TGFCharInfo> info = ReadGFCharInfo(CharInfo->Filename());
    std::unique_ptr<TGPBitmap> image = info ? CreateGFThumbnail(info->Stream().Bytes()) : nullptr;
    // Only pictures reach the font.
    if (!image)
        return false;
    FNewInfo = std::move(info);
    FImage = std::move(image);
    FOutline = GFGreen;
    update();
    PaintBox1->update();
    return true;
}

void TFraGraphicFontChar::GetNewInfo(TGraphicFont &Font)
{
    // A new picture wins over a removal: a slot that was emptied and then filled again gets the
    // new picture. Moving FNewInfo out gives it to the font and leaves the frame without one.
    if (FNewInfo) {
        FNewInfo->SetChanged(true);
        Font.SetCharInfo(FIndex, std::move(FNewInfo));
    } else if (FCleared) {
        Font.SetCharInfo(FIndex, nullptr);
    }
    // The slot's old character may be gone now.
    FCharInfo = nullptr;
    FCleared = false;
    FImage.reset();
}

void TFraGraphicFontChar::FreeNewInfo()
{
    FNewInfo.reset();
    FImage.reset();
}

void TFraGraphicFontChar::Clear()
{
    FNewInfo.reset();
    FImage.reset();
    // Once set, the removal stays noted. If the font's character is deleted, a file assigned and
    // that deleted too, FCharInfo is already null at the second call, yet GetNewInfo must still
    // empty the slot.
    FCleared = FCleared || FCharInfo != nullptr;
    FCharInfo = nullptr;
    BtnDelete->hide();
    UpdateColor();
    UnmarkSource();
    PaintBox1->update();
}

void TFraGraphicFontChar::UnmarkSource()
{
    // A file given to another character meanwhile keeps that mark.
    if (FSource && FSource->Ch() == FChar)
        FSource->SetChar(QChar());
    FSource = nullptr;
}

bool TFraGraphicFontChar::AssignFile(TFraGraphicFontFile *File)
{
    // The picture is taken first, so a failure leaves the old source and its mark alone. Dropping
    // the same file again skips the unmarking.
    if (!File || !SetNewInfo(File->CharInfo()))
        return false;
    if (FSource != File)
        UnmarkSource();
    File->SetChar(FChar);
    FSource = File;
    BtnDelete->show();
    Changed();
    return true;
}

// Other must have a picture, as DropFrom checks. Only this frame reports the change, though both
// were altered.
void TFraGraphicFontChar::MoveFrom(TFraGraphicFontChar *Other)
{
    UnmarkSource();
    FImage.reset();
    FNewInfo.reset();
    FSource = Other->FSource;
    // The mark goes along with the picture. Other forgets the source first, so its Clear below
    // finds no mark to remove.
    Other->FSource = nullptr;
    if (FSource)
        FSource->SetChar(FChar);
    // Must come before Other->Clear(), which drops both of Other's pictures. If Other showed a
    // character of the font, Clear also notes the removal, so that its slot is emptied on
    // takeover.
    FNewInfo = Other->FNewInfo ? std::move(Other->FNewInfo) : std::make_unique<TGFCharInfo>(Other->FCharInfo);
    Other->Clear();
    FImage = CreateGFThumbnail(FNewInfo->Stream().Bytes());
    UpdateColor();
    PaintBox1->update();
    BtnDelete->show();
    Changed();
}

QString TFraGraphicFontChar::CurrentFilename() const
{
    if (FNewInfo)
        return FNewInfo->Filename();
    return FCharInfo ? FCharInfo->Filename() : QString();
}

bool TFraGraphicFontChar::HasPicture() const
{
    return FNewInfo || FCharInfo;
}

void TFraGraphicFontChar::UpdateColor()
{
    if (!HasPicture()) {
        FOutline = GFGrey;
    } else {
        const QString file = CurrentFilename();
        const QString &folder = GFShownFolder();
        // The trailing separator of the folder matters: "/pics/a/" does not match
        // "/pics/ab/x.png", while "/pics/a" would. A picture whose file has been deleted since
        // turns blue.
        FOutline = !folder.isEmpty() && file.startsWith(folder) && QFile::exists(file) ? GFGreen : GFBlue;
    }
    update();
}

bool TFraGraphicFontChar::InVisibleRect() const
{
    return GFInVisibleRect(this);
}

void TFraGraphicFontChar::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    FOutline = Value ? GFRed : GFGrey;
    SetGFLabelColour(TxtChar, Value ? GFRed : QColor(Qt::black));
    update();
}

void TFraGraphicFontChar::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

void TFraGraphicFontChar::paintEvent(QPaintEvent *)
{
    PaintGFOutline(this, QRect(4, 11, 108, 118), FOutline);
}

void TFraGraphicFontChar::mousePressEvent(QMouseEvent *Event)
{
    FPressed = Event->button() == Qt::LeftButton;
    FPressPos = Event->position().toPoint();
}

void TFraGraphicFontChar::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FPressed || !(Event->buttons() & Qt::LeftButton) || !HasPicture()) {
        // There is no release handler; a move without the left button ends the press instead.
        FPressed = FPressed && (Event->buttons() & Qt::LeftButton);
        return;
    }
    if (!GFDragBegins(PaintBox1, FPressPos, Event->position().toPoint()))
        return;
    // Reset before the drag, which runs its own event loop. The frame may be gone when the call
    // returns, so nothing may touch a member after it.
    FPressed = false;
    StartGFFrameDrag(this);
}

bool TFraGraphicFontChar::Accepts(const TFraGraphicFontFile *File, const TFraGraphicFontChar *Other) const
{
    // A file that was not decoded yet is accepted here; DropFrom finds out whether it is a
    // picture.
    if (File)
        return File->CharInfo() && !File->CharInfo()->Undecodable();
    return Other && Other != this && Other->HasPicture();
}

void TFraGraphicFontChar::dragEnterEvent(QDragEnterEvent *Event)
{
    const QMimeData *data = Event->mimeData();
    if (Accepts(GFDraggedFrame<TFraGraphicFontFile>(window(), data),
                GFDraggedFrame<TFraGraphicFontChar>(window(), data)))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TFraGraphicFontChar::dropEvent(QDropEvent *Event)
{
    const QMimeData *data = Event->mimeData();
    auto *file = GFDraggedFrame<TFraGraphicFontFile>(window(), data);
    auto *other = GFDraggedFrame<TFraGraphicFontChar>(window(), data);
    if (Accepts(file, other) && DropFrom(file, other))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

// QPointer parameters turn null if a frame is deleted while OnDropAccept runs, which is why both
// are tested again afterwards. Without a handler, a present picture is replaced unasked.
bool TFraGraphicFontChar::DropFrom(QPointer<TFraGraphicFontFile> File, QPointer<TFraGraphicFontChar> Other)
{
    // A file is decoded before anybody is asked about replacing a picture with it.
    if (File) {
        File->LoadImage();
        if (!File->ImageLoaded())
            return false;
    }
    if (HasPicture()) {
        bool accept = true;
        if (OnDropAccept)
            OnDropAccept(this, FChar, accept);
        if (!accept)
            return false;
    }
    // The question ran the event loop: the source may be gone or show another file now.
    if (File)
        return File->CharInfo() && AssignFile(File);
    if (!Other || !Other->HasPicture())
        return false;
    MoveFrom(Other);
    return true;
}

bool TFraGraphicFontChar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PaintBox1 && Event->type() == QEvent::Paint) {
        // Without a thumbnail the character itself is drawn as a placeholder, 60 pixels high.
        // Returning true keeps the event from PaintBox1.
        PaintGFThumbnail(PaintBox1, FImage.get(), QString(FChar), 60);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
