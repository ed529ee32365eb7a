#include "ExpandBox.h"

#include "ControlColors.h"
#include "SpeedButtons.h"

#include <QMouseEvent>
#include <QStyleOptionFrame>

namespace {
// Drawn in place of the symbol font's arrow and cross.
const QString ClosedGlyph = QStringLiteral("\u25BE");
const QString OpenGlyph = QStringLiteral("\u00D7");
} // namespace

TExpandBox::TExpandBox(QWidget *Parent) : TCustomZovPanel(Parent), FButton(new TImgSpeedBtn(this))
{
    resize(150, 25);
    SetColor(clWindow);
    SetParentBackground(false);
    SetBevelOuter(bvNone);
    setFrameShape(QFrame::NoFrame);
    QFont f = FButton->font();
    f.setPointSize(10);
    FButton->setFont(f);
    FButton->SetCaption(ClosedGlyph);
    FButton->resize(16, height());
    FButton->OnClick = [this] { Click(); };
}

void TExpandBox::Click()
{
    if (FOpened) {
        FButton->SetCaption(ClosedGlyph);
        FOpened = false;
    } else {
        FButton->SetCaption(OpenGlyph);
        FOpened = true;
        if (OnOpen)
            OnOpen(this);
    }
    if (OnClick)
        OnClick();
}

void TExpandBox::Close(bool Always)
{
    if (!Always && rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    FButton->SetCaption(ClosedGlyph);
    FOpened = false;
}

void TExpandBox::resizeEvent(QResizeEvent *Event)
{
    TCustomZovPanel::resizeEvent(Event);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    FButton->setGeometry(r.right() + 1 - FButton->width(), r.top(), FButton->width(), r.height());
}

void TExpandBox::DrawContents(QPainter &Canvas)
{
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = 1;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &Canvas, this);
    QRect r = rect().adjusted(1, 1, -1, -1);
    r.setRight(r.right() - (FButton->width() + 2));
    if (OnDraw)
        OnDraw(this, Canvas, r);
}

void TExpandBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawContents(p);
    if (OnPaint)
        OnPaint();
}

void TExpandBox::mouseReleaseEvent(QMouseEvent *Event)
{
    TCustomZovPanel::mouseReleaseEvent(Event);
    // A click on the value opens and closes the box as its button does. Disabled by its
    // container, the box keeps its window enabled: the click on the value, or the one its
    // disabled button passes on, must not open it.
    if (Enabled() && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        Click();
}
