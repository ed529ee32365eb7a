/*
 * Draws bevelled panels, a group box and a panel headed by a check box, and takes dropped files.
 * Panels and group box keep an enabled state of their own in FEnabled: SetEnabled passes it to the
 * child controls, while the panel or box itself stays enabled for Qt, so painting has to ask
 * FEnabled. Geometry runs from GetFrameRect through GetInnerRect and AdjustedClientRect to the
 * contents margins, which must be renewed after a change to bevels, border or indent. Painting
 * starts from the same frame rectangle.
 */
#include "ZovPanel.h"

#include "ControlColors.h"
#include "ControlHelpers.h"
#include "MyButtonControls.h"

#include <QDragEnterEvent>
#include <QEnterEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QUrl>
#include <QVariant>

namespace {

// Rows a style leaves free above the group frame it draws into a rectangle: some styles keep room
// for a title line of their own there, as high as the font's line. Measured once per style and
// font and kept on the style itself, so it goes with it.
int GroupFrameTopGap(QStyle *Style, QStyleOptionFrame Opt, const QFont &Font)
{
    // The font is part of the key because the room depends on its height; a new font is measured
    // afresh.
    const QByteArray key = "zvGroupFrameTopGap:" + Font.key().toUtf8();
    if (const QVariant known = Style->property(key.constData()); known.isValid())
        return known.toInt();
    // Draws the frame on a transparent picture and walks down its middle column to the first
    // painted pixel; the number of rows passed is the gap.
    QImage probe(32, 256, QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    Opt.rect = probe.rect();
    Opt.fontMetrics = QFontMetrics(Font);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&probe);
        Style->drawPrimitive(QStyle::PE_FrameGroupBox, &Opt, &p, nullptr);
    }
    int gap = 0;
    while (gap < probe.height() && qAlpha(probe.pixel(probe.width() / 2, gap)) == 0)
        ++gap;
    // Nothing was painted in that column, so there is no line to move and no gap to make up for.
    if (gap == probe.height())
        gap = 0;
    Style->setProperty(key.constData(), gap);
    return gap;
}

// The rows of a group frame's top line: the line and the light one some styles draw below it.
constexpr int GroupLineRows = 2;

// The style's group frame with its top line on Frame's top row, whatever room the style keeps above.
void DrawGroupFrame(QPainter &Canvas, const QWidget *Owner, const QRect &Frame, bool Enabled)
{
    QStyleOptionFrame opt;
    opt.initFrom(Owner);
    if (!Enabled)
        opt.state &= ~QStyle::State_Enabled;
    // The rectangle is extended upwards by the gap: if the style leaves 9 rows free, drawing
    // starts 9 rows higher and the line falls on Frame's top row.
    opt.rect = Frame.adjusted(0, -GroupFrameTopGap(Owner->style(), opt, Owner->font()), 0, 0);
    Owner->style()->drawPrimitive(QStyle::PE_FrameGroupBox, &opt, &Canvas, nullptr);
}

// Draws Width nested one-pixel frames and leaves R as the space inside them, ready for the next
// border part. The second colour is drawn later and so takes the top right and bottom left
// corners.
void Frame3D(QPainter &P, QRect &R, QColor TopLeft, QColor BottomRight, int Width)
{
    for (int i = 0; i < Width; ++i) {
        P.setPen(TopLeft);
        P.drawLine(R.left(), R.top(), R.right(), R.top());
        P.drawLine(R.left(), R.top(), R.left(), R.bottom());
        P.setPen(BottomRight);
        P.drawLine(R.left(), R.bottom(), R.right(), R.bottom());
        P.drawLine(R.right(), R.top(), R.right(), R.bottom());
        R.adjust(1, 1, -1, -1);
    }
}

void FrameBand(QPainter &P, QRect &R, QColor Color, int Width)
{
    if (Width <= 0)
        return;
    // The ring is the rectangle less its inside, so what lies within isn't painted over. A width
    // of 3 on 100 x 50 leaves R at 94 x 44.
    QRegion band(R);
    band -= QRegion(R.adjusted(Width, Width, -Width, -Width));
    for (const QRect &r : band)
        P.fillRect(r, Color);
    R.adjust(Width, Width, -Width, -Width);
}

void Bevel(QPainter &P, QRect &R, TBevelCut Cut, int Width)
{
    // R stays as it is, so a missing bevel takes no room and the next part moves outwards.
    if (Cut == bvNone)
        return;
    const QColor light = QtColor(clBtnHighlight), dark = QtColor(clBtnShadow);
    if (Cut == bvLowered)
        Frame3D(P, R, dark, light, Width);
    else
        Frame3D(P, R, light, dark, Width);
}

} // namespace

void EnableChildControls(QWidget *Control, bool Value)
{
    // A control with its own enabled state passes it on to its children itself; going into it from
    // here would override what it decides for them.
    if (dynamic_cast<TOwnEnabled *>(Control))
        return;
    for (QObject *o : Control->children())
        if (auto *child = qobject_cast<QWidget *>(o); child && !child->isWindow())
            SetControlEnabled(child, Value);
}

void SetControlEnabled(QWidget *Control, bool Value)
{
    if (auto *own = dynamic_cast<TOwnEnabled *>(Control)) {
        own->SetEnabled(Value);
        return;
    }
    // Nested controls are visited one by one because Qt's setEnabled reaches them but knows
    // nothing of TOwnEnabled::SetEnabled.
    EnableChildControls(Control, Value);
    Control->setEnabled(Value);
}

TCustomZovPanel::TCustomZovPanel(QWidget *Parent) : QFrame(Parent), FBorderColor(clBtnFace), FColor(clBtnFace)
{
    UpdateContentsMargins();
}

void TCustomZovPanel::SetEnabled(bool Value)
{
    // A repeated value stops here, so children switched singly in the meantime keep their state.
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    // Child windows such as dialogs are left out. The panel's own Qt state isn't changed either.
    for (QObject *o : children())
        if (auto *child = qobject_cast<QWidget *>(o); child && !child->isWindow())
            SetControlEnabled(child, Value);
    update();
    // Reported last, when the children already have the new state.
    DoChange();
}

void TCustomZovPanel::DoChange()
{
    if (OnChange)
        OnChange();
}

void TCustomZovPanel::SetBevelEdges(TBevelEdges V)
{
    if (V == FBevelEdges)
        return;
    FBevelEdges = V;
    UpdateContentsMargins();
    update();
}

void TCustomZovPanel::SetBorderColor(TColor V)
{
    FBorderColor = V;
    update();
}

void TCustomZovPanel::SetClientIndent(int V)
{
    // The indent moves the contents only; painting works from GetInnerRect, which doesn't include
    // it, so no repaint is asked for.
    FClientIndent = V;
    UpdateContentsMargins();
}

void TCustomZovPanel::SetFlat(bool V)
{
    FFlat = V;
    UpdateContentsMargins();
    repaint();
}

void TCustomZovPanel::SetTransparent(bool V)
{
    if (V == FTransparent)
        return;
    FTransparent = V;
    // The attribute tells Qt not to erase the area before painting. A transparent panel needs the
    // background behind it, so it is switched off there and the parent is redrawn as well.
    setAttribute(Qt::WA_OpaquePaintEvent, !V);
    if (V && parentWidget())
        parentWidget()->update();
    update();
}

void TCustomZovPanel::SetBevelInner(TBevelCut V)
{
    FBevelInner = V;
    UpdateContentsMargins();
    update();
}

void TCustomZovPanel::SetBevelOuter(TBevelCut V)
{
    FBevelOuter = V;
    UpdateContentsMargins();
    update();
}

void TCustomZovPanel::SetBevelWidth(int V)
{
    FBevelWidth = V;
    UpdateContentsMargins();
    update();
}

void TCustomZovPanel::SetBorderWidth(int V)
{
    FBorderWidth = V;
    UpdateContentsMargins();
    update();
}

void TCustomZovPanel::SetColor(TColor V)
{
    FColor = V;
    update();
}

void TCustomZovPanel::SetCaption(const QString &V)
{
    FCaption = V;
    update();
}

void TCustomZovPanel::SetAlignment(TAlignment V)
{
    FAlignment = V;
    update();
}

void TCustomZovPanel::SetParentBackground(bool V)
{
    FParentBackground = V;
    update();
}

void TCustomZovPanel::SetCtlThreeD(bool V)
{
    FCtl3D = V;
    update();
}

QRect TCustomZovPanel::AdjustedClientRect() const
{
    QRect r = GetInnerRect();
    // Zero or a negative indent leaves the inner rectangle unchanged.
    if (FClientIndent > 0)
        r.adjust(FClientIndent, FClientIndent, -FClientIndent, -FClientIndent);
    return r;
}

void TCustomZovPanel::UpdateContentsMargins()
{
    // Margins are the distances between the edges of the two rectangles, so they hold for whatever
    // size the panel gets. Bevels of 1, a border of 2 and an indent of 4 give 1 + 2 + 1 + 4 = 8 on
    // each side.
    const QRect inner = AdjustedClientRect();
    const QRect all = rect();
    setContentsMargins(inner.left() - all.left(), inner.top() - all.top(), all.right() - inner.right(),
                       all.bottom() - inner.bottom());
}

QRect TCustomZovPanel::GetFrameRect() const
{
    return rect();
}

QRect TCustomZovPanel::GetInnerRect() const
{
    QRect r = GetFrameRect();
    // The border width counts only when all four edges are on, since PaintBorder draws the
    // coloured band only then. A flat frame takes one bevel width whatever the two cuts are.
    if (FBevelEdges.All()) {
        int inset = FFlat ? FBevelWidth
                          : (FBevelOuter != bvNone ? FBevelWidth : 0) + std::max(FBorderWidth, 0) +
                                (FBevelInner != bvNone ? FBevelWidth : 0);
        return r.adjusted(inset, inset, -inset, -inset);
    }
    const int inset =
        FFlat ? FBevelWidth
              : (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
    // Edges that are off give their room to the contents: with only Left and Top on, both cuts set
    // and a width of 1, the inside starts at 2, 2 and reaches the right and bottom edges.
    return r.adjusted(FBevelEdges.Left ? inset : 0, FBevelEdges.Top ? inset : 0,
                      FBevelEdges.Right ? -inset : 0, FBevelEdges.Bottom ? -inset : 0);
}

void TCustomZovPanel::PaintBorder(QPainter &Canvas)
{
    QRect r = GetFrameRect();
    const QColor light = QtColor(clBtnHighlight), dark = QtColor(clBtnShadow);
    if (FBevelEdges.All()) {
        if (FFlat) {
            FrameBand(Canvas, r, light, FBevelWidth);
            return;
        }
        // Each call shrinks r by what it drew, so the order outer bevel, band, inner bevel is also
        // the order from outside to inside.
        Bevel(Canvas, r, FBevelOuter, FBevelWidth);
        FrameBand(Canvas, r, QtColor(FBorderColor), FBorderWidth);
        Bevel(Canvas, r, FBevelInner, FBevelWidth);
        return;
    }
    const QRect f = r;
    // Draws one-pixel lines along the edges that are on, left and top in the first colour, right
    // and bottom in the second.
    auto edges = [&](QColor TopLeft, QColor BottomRight, const QRect &R) {
        Canvas.setPen(TopLeft);
        if (FBevelEdges.Left)
            Canvas.drawLine(R.left(), R.top(), R.left(), R.bottom());
        if (FBevelEdges.Top)
            Canvas.drawLine(R.left(), R.top(), R.right(), R.top());
        Canvas.setPen(BottomRight);
        if (FBevelEdges.Right)
            Canvas.drawLine(R.right(), R.top(), R.right(), R.bottom());
        if (FBevelEdges.Bottom)
            Canvas.drawLine(R.left(), R.bottom(), R.right(), R.bottom());
    };
    if (FFlat) {
        edges(light, light, f);
        return;
    }
    // Outer edge first, the inner one inside it, as the platform's edge drawing does.
    QRect inner =
        f.adjusted(FBevelEdges.Left, FBevelEdges.Top, -int(FBevelEdges.Right), -int(FBevelEdges.Bottom));
    if (FBevelOuter != bvNone)
        edges(FBevelOuter == bvLowered ? dark : light, FBevelOuter == bvLowered ? light : dark, f);
    // The inner line moves in by a pixel only if there is an outer one; alone it lies on the
    // frame's edge.
    if (FBevelInner != bvNone)
        edges(FBevelInner == bvLowered ? dark : light, FBevelInner == bvLowered ? light : dark,
              FBevelOuter != bvNone ? inner : f);
}

void TCustomZovPanel::PaintContent(QPainter &Canvas)
{
    QRect r = GetInnerRect();
    if (!FTransparent && !FParentBackground) {
        QRect fill = r;
        // Directly inside a tab widget the last two columns and the last row are left unfilled.
        if (qobject_cast<QTabWidget *>(parentWidget()))
            fill.adjust(0, 0, -2, -1);
        Canvas.fillRect(fill, QtColor(FColor));
    }
    if (FCaption.isEmpty())
        return;
    const int h = Canvas.fontMetrics().height();
    // Centres one line of text: for rows 2 to 41 and a height of 14 the top is (2 + 41 + 1 - 14) /
    // 2 = 15, with 13 rows free above and below.
    r = QRect(r.left(), (r.top() + r.bottom() + 1 - h) / 2, r.width(), h);
    int flags = Qt::AlignVCenter | Qt::TextExpandTabs;
    flags |= FAlignment == taLeftJustify    ? Qt::AlignLeft
             : FAlignment == taRightJustify ? Qt::AlignRight
                                            : Qt::AlignHCenter;
    DrawCaption(Canvas, r, flags);
}

void TCustomZovPanel::DrawCaption(QPainter &Canvas, const QRect &R, int Flags)
{
    // The palette can't tell the state here, as SetEnabled leaves the panel enabled for Qt;
    // FEnabled decides.
    if (FEnabled) {
        Canvas.setPen(palette().color(QPalette::WindowText));
        Canvas.drawText(R, Flags, FCaption);
    } else {
        DrawEtchedText(Canvas, FCaption, R, Flags);
    }
}

void TCustomZovPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The border comes first and the content goes inside it; OnPaint is called when both are done.
    PaintBorder(p);
    PaintContent(p);
    if (OnPaint)
        OnPaint();
}

void TCustomZovPanel::enterEvent(QEnterEvent *Event)
{
    QFrame::enterEvent(Event);
    // The panel's own reaction comes before the owner's handler, which so finds its result in
    // place.
    MouseEntered();
    if (OnMouseEnter)
        OnMouseEnter();
}

void TCustomZovPanel::leaveEvent(QEvent *Event)
{
    QFrame::leaveEvent(Event);
    MouseLeft();
    if (OnMouseLeave)
        OnMouseLeave();
}

TZovGroupBox::TZovGroupBox(QWidget *Parent) : QGroupBox(Parent) {}

TZovGroupBox::TZovGroupBox(const QString &Caption, QWidget *Parent) : QGroupBox(Caption, Parent) {}

void TZovGroupBox::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    for (QObject *o : children())
        if (auto *child = qobject_cast<QWidget *>(o); child && !child->isWindow()) {
            // Such a child takes the state over by itself; the others are switched in Qt, and then
            // the controls inside them are.
            if (auto *own = dynamic_cast<TOwnEnabled *>(child)) {
                own->SetEnabled(Value);
                continue;
            }
            child->setEnabled(Value);
            EnableChildControls(child, Value);
        }
    update();
    if (OnChange)
        OnChange();
}

QRect TZovGroupBox::CaptionRect() const
{
    // An empty rectangle tells paintEvent to leave the frame's top line whole.
    if (title().isEmpty())
        return {};
    const QFontMetrics fm(font());
    QRect r(0, 0, fm.horizontalAdvance(title()) + 4, fm.height());
    // Starts 8 pixels from the side where reading begins. In a box 200 wide, a caption rectangle
    // of 50 lies at 8, or at 200 - 8 - 50 = 142 from right to left.
    return r.translated(layoutDirection() == Qt::RightToLeft ? width() - 8 - r.width() : 8, 0);
}

int TZovGroupBox::FrameTop() const
{
    // Half the line height puts the frame through the middle of the caption: row 8 for a font 16
    // high.
    return QFontMetrics(font()).height() / 2;
}

void TZovGroupBox::paintEvent(QPaintEvent *)
{
    // The caption sits on the frame's top line; frame and caption show the own state while the
    // window itself stays enabled.
    QPainter p(this);
    const QRect caption = CaptionRect();
    // The caption breaks the top line; below the line the group's inside goes on under it.
    QRegion clip(rect());
    clip -= QRegion(caption.intersected(QRect(0, 0, width(), FrameTop() + GroupLineRows)));
    p.setClipRegion(clip);
    DrawGroupFrame(p, this, rect().adjusted(0, FrameTop(), 0, 0), FEnabled);
    // The caption lies in the part just cut out, so clipping must end before it is drawn.
    p.setClipping(false);
    if (caption.isEmpty())
        return;
    // Takes back the 4 pixels CaptionRect added, which leaves 2 free between text and line on each
    // side.
    const QRect text = caption.adjusted(2, 0, -2, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (FEnabled)
        style()->drawItemText(&p, text, flags, palette(), true, title(), QPalette::WindowText);
    else
        DrawEtchedText(p, title(), text, flags);
}

// The check box is created before the body runs, because the bevel setters renew the margins and
// GetFrameRect needs the box's height.
TZovCheckPanel::TZovCheckPanel(QWidget *Parent) : TCustomZovPanel(Parent), FCheckBox(new TMyCheckBox(this))
{
    SetBevelInner(bvRaised);
    SetBevelOuter(bvLowered);
    resize(185, 105);
    FCheckBox->move(FIndent, 0);
    // Checked before OnClick is set, so the starting state doesn't run CheckBoxClick.
    FCheckBox->SetChecked(true);
    FCheckBox->OnClick = [this] { CheckBoxClick(); };
    AdjustCheckBoxSize();
}

bool TZovCheckPanel::Checked() const
{
    return FCheckBox->Checked();
}

void TZovCheckPanel::SetChecked(bool V)
{
    if (V == FCheckBox->Checked())
        return;
    // The box's own click handler applies the state while it is enabled.
    FCheckBox->SetChecked(V);
}

void TZovCheckPanel::SetGroupBoxFrame(bool V)
{
    FGroupBoxFrame = V;
    update();
}

void TZovCheckPanel::SetIndent(int V)
{
    FIndent = V;
    FCheckBox->move(V, FCheckBox->y());
}

void TZovCheckPanel::SetCaption(const QString &V)
{
    TCustomZovPanel::SetCaption(V);
    // The box shows the caption, as paintEvent here doesn't draw it. The text must be set before
    // the size is measured.
    FCheckBox->setText(V);
    AdjustCheckBoxSize();
}

void TZovCheckPanel::AdjustCheckBoxSize()
{
    const QFontMetrics fm(font());
    const QSize hint = FCheckBox->sizeHint();
    const int glyph = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, FCheckBox);
    const int glyphHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, FCheckBox);
    // As high as its text or glyph, not the style's padded hint: the frame runs through its middle.
    FCheckBox->resize(
        std::max(fm.horizontalAdvance(QStringLiteral("  ") + FCheckBox->text()) + glyph, hint.width()),
        std::max(fm.height(), glyphHeight));
    // The frame starts at half the box's height, so a new size moves it.
    UpdateContentsMargins();
    update();
}

void TZovCheckPanel::CheckBoxClick()
{
    // On a disabled box a change of the check mark isn't applied to the contents; the next
    // SetEnabled takes it into account.
    if (!FCheckBox->isEnabled())
        return;
    // Tells SetEnabled that the call comes from the box. Without it, removing the check mark would
    // disable the box too, and the user couldn't set it again.
    FClicked = true;
    SetEnabled(FCheckBox->Checked());
    FEnabled = FCheckBox->Checked();
    FClicked = false;
    if (OnChecked)
        OnChecked();
}

// Panel on and box checked enables the contents; panel on and box unchecked disables them but
// leaves the box usable; panel off disables both. FClicked is copied at the start because DoChange
// may run a handler that changes it.
void TZovCheckPanel::SetEnabled(bool Value)
{
    // Contents follow panel and box together; the box itself follows the panel only.
    const bool clicked = FClicked;
    const bool contents = Value && Checked();
    // Children are switched only when the combined state changes; the box is left out, as its
    // state is set below.
    if (contents != FEnabled) {
        FEnabled = contents;
        for (QObject *o : children())
            if (auto *child = qobject_cast<QWidget *>(o); child && child != FCheckBox && !child->isWindow())
                SetControlEnabled(child, contents);
        update();
        DoChange();
    }
    if (clicked) {
        FCheckBox->setEnabled(true);
    } else {
        FCheckBox->setEnabled(Value);
        // While unchecked, the contents are off whatever Value is, so a change of the box alone
        // wouldn't show in the comparison above; OnChange is called here, also for a repeated
        // Value.
        if (!Checked() && OnChange)
            OnChange();
    }
}

QRect TZovCheckPanel::GetFrameRect() const
{
    // The frame runs through the middle of the caption line, which is the check box.
    return rect().adjusted(0, FCheckBox->height() / 2, 0, 0);
}

void TZovCheckPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Fills the whole panel, including the strip above the frame beside the check box.
    if (!ParentBackground())
        p.fillRect(rect(), QtColor(Color()));
    QRegion clip(rect());
    // Cuts out the box with 2 pixels more on each side, so the frame line stops short of it.
    clip -= QRegion(FCheckBox->geometry().adjusted(-2, 0, 2, 0));
    p.setClipRegion(clip);
    // The frame looks disabled as soon as the contents are off, even if the box can still be
    // clicked.
    if (FGroupBoxFrame)
        DrawGroupFrame(p, this, GetFrameRect(), FCheckBox->isEnabled() && FEnabled);
    else
        PaintBorder(p);
    p.setClipping(false);
    if (OnPaint)
        OnPaint();
}

void TZovCheckPanel::changeEvent(QEvent *Event)
{
    TCustomZovPanel::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        // The box needs the new font first, since its size hint goes into the measurement.
        FCheckBox->setFont(font());
        AdjustCheckBoxSize();
    }
}

TDropFilesPanel::TDropFilesPanel(QWidget *Parent) : TZovPanel(Parent)
{
    setAcceptDrops(true);
}

void TDropFilesPanel::SetAllowedFileExt(const QStringList &V)
{
    FAllowedFileExt.clear();
    for (QString ext : V) {
        // Brings entries to one form: " JPG" and ".jpg" both become ".jpg". Blank ones are
        // dropped, so a list of blanks ends up empty, which IsAllowedFile takes as no restriction.
        ext = ext.trimmed().toLower();
        if (ext.isEmpty())
            continue;
        if (!ext.startsWith(QLatin1Char('.')))
            ext.prepend(QLatin1Char('.'));
        FAllowedFileExt << ext;
    }
}

bool TDropFilesPanel::IsAllowedFile(const QString &Name) const
{
    if (FAllowedFileExt.isEmpty())
        return true;
    const QString lower = Name.toLower();
    // Compares the end of the name without regard to case: "Photo.JPG" fits ".jpg", while "myjpg"
    // doesn't, for want of the dot.
    for (const QString &ext : FAllowedFileExt)
        if (lower.endsWith(ext))
            return true;
    return false;
}

void TDropFilesPanel::DropFiles(const QStringList &Paths)
{
    // Each drop replaces the list, even if no file passes; it is then empty and OnDropFiles isn't
    // called.
    FDropedFiles.clear();
    for (const QString &path : Paths)
        if (IsAllowedFile(path))
            FDropedFiles << path;
    if (OnDropFiles && !FDropedFiles.isEmpty())
        OnDropFiles();
}

void TDropFilesPanel::dragEnterEvent(QDragEnterEvent *Event)
{
    // Extensions aren't looked at during the drag; DropFiles sorts the files out after the drop.
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
}

void TDropFilesPanel::dropEvent(QDropEvent *Event)
{
    QStringList paths;
    // Keeps only URLs that name local files; a drop of web links gives an empty list and so no
    // OnDropFiles.
    for (const QUrl &url : Event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    DropFiles(paths);
    Event->acceptProposedAction();
}
