/*
 * Shows one picture file as a frame and holds the drag, visibility and painting helpers that the
 * character frames use as well. A drag carries only the object name of its source, which the
 * target looks up in its own window. The file frame and its list entry point to each other:
 * SetInfo makes the link, and ClearInfo or the destructor undoes it. The thumbnail belongs to the
 * entry, so the frame only asks for it and paints it.
 */
#include "GraphicsFontFileFra.h"

#include "GdiPStuff.h"
#include "GraphicsFontCharsInfo.h"
#include "InfoLabel.h"
#include "MyGDIPOBJ.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Above zero exactly while StartGFFrameDrag is inside exec; GFFrameDragRunning reads it.
int &GFDragDepth()
{
    static int depth = 0;
    return depth;
}

} // namespace

QString GFFrameMimeType()
{
    return QStringLiteral("application/x-zovan-graphicfont-frame");
}

QString GFDraggedFrameName(const QMimeData *Data)
{
    if (!Data || !Data->hasFormat(GFFrameMimeType()))
        return {};
    return QString::fromUtf8(Data->data(GFFrameMimeType()));
}

void StartGFFrameDrag(QWidget *Frame)
{
    auto *data = new QMimeData;
    // The name must be unique among the frames of one kind in the window. Both constructors set a
    // fixed name, so whoever creates several frames has to rename them, or findChild returns the
    // first match.
    data->setData(GFFrameMimeType(), Frame->objectName().toUtf8());
    // The drag is a child of Frame and dies with it if Frame is deleted while exec runs; the
    // QPointer shows that afterwards. Frame itself must not be used after exec.
    QPointer<QDrag> drag = new QDrag(Frame);
    drag->setMimeData(data);
    drag->setPixmap(Frame->grab().scaled(Frame->size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ++GFDragDepth();
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    --GFDragDepth();
    if (drag)
        drag->deleteLater();
}

bool GFFrameDragRunning()
{
    return GFDragDepth() > 0;
}

bool GFDragBegins(const QWidget *Picture, QPoint Start, QPoint Pos)
{
    // Both points are in the coordinates of Picture's parent, as geometry() is. With a drag
    // distance of 10, a move from (20, 40) to (26, 44) gives 6 + 4 = 10 and begins a drag.
    return Picture->geometry().contains(Pos) &&
           (Pos - Start).manhattanLength() >= QApplication::startDragDistance();
}

bool GFInVisibleRect(const QWidget *Frame)
{
    const QWidget *area = Frame->parentWidget();
    if (!area)
        return false;
    // The content of a scroll box moves inside its viewport, which is the visible area.
    for (const QWidget *w = area; w; w = w->parentWidget())
        if (auto *box = qobject_cast<const QAbstractScrollArea *>(w)) {
            area = box->viewport();
            break;
        }
    const int top = Frame->mapTo(area, QPoint(0, 0)).y();
    // A partly visible frame counts. For a frame 154 high in a viewport 300 high, top may run from
    // -153 to 299; at -154 or 300 it is outside.
    return top + Frame->height() > 0 && top < area->height();
}

void PaintGFOutline(QWidget *Frame, const QRect &Outline, const QColor &Colour)
{
    QPainter painter(Frame);
    painter.fillRect(Frame->rect(), Frame->palette().color(QPalette::Base));
    QPen pen(Colour, 3);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The pen is centred on its line, so the rectangle is pulled in to keep the stroke inside
    // Outline. With x 4 and width 108 the lines lie at 5 and 110 and cover 4 to 6 and 109 to 111,
    // the last column of Outline.
    painter.drawRect(Outline.adjusted(1, 1, -2, -2));
}

void PaintGFThumbnail(QWidget *PaintBox, TGPBitmap *Image, const QString &Text, int PixelSize, int Points)
{
    QPainter painter(PaintBox);
    painter.fillRect(PaintBox->rect(), Qt::white);
    if (Image) {
        TMyGraphics graphics(PaintBox, false, true, &painter);
        graphics.DrawImage(Image, TGPRectF{0.0f, 0.0f, float(PaintBox->width()), float(PaintBox->height())});
        return;
    }
    QFont font(QStringLiteral("Arial"));
    if (PixelSize > 0)
        font.setPixelSize(PixelSize);
    else
        font.setPointSize(Points);
    painter.setFont(font);
    painter.setPen(GFGrey);
    painter.drawText(PaintBox->rect(), Qt::AlignCenter, Text);
}

QLabel *CreateGFCharLabel(QWidget *Parent)
{
    auto *label = new QLabel(Parent);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(15);
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(48, 4, 21, 18);
    // Drawn over the outline, as a group box title.
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

void SetGFLabelColour(QLabel *Label, const QColor &Colour)
{
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, Colour);
    Label->setPalette(palette);
}

TFraGraphicFontFile::TFraGraphicFontFile(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraGraphicFontFile"));
    resize(118, 154);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    setFont(arial);
    setFocusPolicy(Qt::ClickFocus);

    InfoLabel1 = new TInfoLabel(this);
    InfoLabel1->setGeometry(8, 126, 99, 17);
    InfoLabel1->setAlignment(Qt::AlignCenter);
    TxtChar = CreateGFCharLabel(this);
    TxtChar->hide();
    PaintBox1 = new QWidget(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(8, 22, 100, 100);
    PaintBox1->installEventFilter(this);
    UpdateColor();
}

TFraGraphicFontFile::~TFraGraphicFontFile()
{
    PaintBox1->removeEventFilter(this);
    // The entry is dereferenced here, so it must still exist; call ClearInfo before the entries
    // are freed. The test for this spares a link that another frame has taken over meanwhile.
    if (FCharInfo && FCharInfo->Frame() == this)
        FCharInfo->SetFrame(nullptr);
}

void TFraGraphicFontFile::SetInfo(int32_t Index, TGraphicsFontCharsInfo *CharInfo)
{
    SetChar(QChar());
    // The old entry is released before the new one is linked; passing the same entry again
    // therefore ends with the link in place.
    if (FCharInfo && FCharInfo->Frame() == this)
        FCharInfo->SetFrame(nullptr);
    FIndex = Index;
    FCharInfo = CharInfo;
    InfoLabel1->setText(CharInfo ? QFileInfo(CharInfo->Filename()).fileName() : QString());
    if (CharInfo)
        CharInfo->SetFrame(this);
    update();
}

void TFraGraphicFontFile::SetChar(QChar Ch)
{
    FChar = Ch;
    // A null QChar would make a string of one character, not an empty one.
    TxtChar->setText(Ch.isNull() ? QString() : QString(Ch));
    TxtChar->setVisible(!Ch.isNull());
    UpdateColor();
}

void TFraGraphicFontFile::SetSelected(bool Value)
{
    FSelected = Value;
    UpdateColor();
}

void TFraGraphicFontFile::UpdateColor()
{
    // Selection hides the green of an assigned file but keeps FChar, so the green returns when the
    // frame is deselected.
    if (FSelected)
        FOutline = GFRed;
    else if (!FChar.isNull())
        FOutline = GFGreen;
    else
        FOutline = GFGrey;
    SetGFLabelColour(TxtChar, FSelected || !FChar.isNull() ? FOutline : QColor(Qt::black));
    update();
}

void TFraGraphicFontFile::LoadImage()
{
    if (FCharInfo && FCharInfo->LoadImage())
        PaintBox1->update();
}

bool TFraGraphicFontFile::ImageLoaded() const
{
    return FCharInfo && FCharInfo->Image();
}

void TFraGraphicFontFile::ClearInfo()
{
    // Only the link, the name and the thumbnail go; a character mark stays until SetChar or
    // SetInfo.
    if (FCharInfo && FCharInfo->Frame() == this)
        FCharInfo->SetFrame(nullptr);
    FCharInfo = nullptr;
    InfoLabel1->clear();
    update();
}

bool TFraGraphicFontFile::InVisibleRect() const
{
    return GFInVisibleRect(this);
}

void TFraGraphicFontFile::paintEvent(QPaintEvent *)
{
    PaintGFOutline(this, QRect(4, 11, 108, 137), FOutline);
}

void TFraGraphicFontFile::mousePressEvent(QMouseEvent *Event)
{
    FPressed = Event->button() == Qt::LeftButton;
    FPressPos = Event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    // Runs on the press itself, so the handler is called before a drag can start.
    if (OnMouseDown)
        OnMouseDown(this);
}

void TFraGraphicFontFile::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FPressed || !(Event->buttons() & Qt::LeftButton) || !FCharInfo) {
        FPressed = FPressed && (Event->buttons() & Qt::LeftButton);
        return;
    }
    if (!GFDragBegins(PaintBox1, FPressPos, Event->position().toPoint()))
        return;
    // Cleared beforehand because the drag takes over the mouse until it ends, and this frame may
    // no longer exist then.
    FPressed = false;
    StartGFFrameDrag(this);
}

bool TFraGraphicFontFile::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PaintBox1 && Event->type() == QEvent::Paint) {
        // The "?" stands both for a thumbnail not loaded yet and for a file that is no picture.
        // Without an entry nothing is drawn, but the event is still consumed.
        if (FCharInfo)
            PaintGFThumbnail(PaintBox1, FCharInfo->Image(), QStringLiteral("?"), 0, 10);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
