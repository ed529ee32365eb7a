/*
 * Displays the property panel and its collapsible sections in a dock strip whose width the panel
 * itself controls. DockTo creates or moves the one shared panel; Expand shows it, has the model
 * fill it and then fits the strip, while Collapse hides it and leaves a narrow strip. A section
 * keeps no open flag of its own: its height is the state, and opening or closing writes the result
 * to its property group. Resizes of the caption and the scroll viewport arrive through an event
 * filter and lead to a new placement; FChanging holds off the viewport's part during Expand and
 * Collapse.
 */
#include "EigenschaftenFra.h"

#include "FelderBasis.h"
#include "FieldProps.h"
#include "FormFont.h"
#include "InfoLabel.h"
#include "MyImgList.h"
#include "SpeedButtons.h"
#include "ZentralImages.h"
#include "ZovPanel.h"
#include "ZovScrollBox.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The platform's caption colours of active and inactive windows ($00BBGGRR).
constexpr TColor EigenschaftActiveCaption = 0x00D1B499;
// With blue in the high byte, this is red 191, green 205, blue 219.
constexpr TColor EigenschaftInactiveCaption = 0x00DBCDBF;

// The symbol-font glyphs of the buttons, drawn from ordinary characters: open, closed, collapse.
const QString SectionGlyphOpen = QStringLiteral("\u25B4");
const QString SectionGlyphClosed = QStringLiteral("\u25BE");
const QString PanelGlyphCollapse = QStringLiteral("\u25B8");

// Falls back to null when the host destroys the panel, so the next DockTo builds a new one.
QPointer<TFraEigenschaften> TheFraEigenschaften;

QFont EigenschaftenFont()
{
    return TahomaFormFont(13);
}

// Widget itself counts as inside. The walk goes on across window borders, so a dialog or popup
// parented to a control of the section counts too.
bool IsInsideSection(const QWidget *Widget, const QWidget *Ancestor)
{
    for (const QWidget *w = Widget; w; w = w->parentWidget())
        if (w == Ancestor)
            return true;
    return false;
}

} // namespace

TFraEigenschaft::TFraEigenschaft(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraEigenschaft"));
    setFont(EigenschaftenFont());
    setFixedHeight(ClosedHeight);

    PnCaption = new TZovPanel(this);
    PnCaption->setObjectName(QStringLiteral("PnCaption"));
    PnCaption->SetBevelOuter(bvNone);
    PnCaption->SetColor(EigenschaftInactiveCaption);
    PnCaption->SetParentBackground(false);
    PnCaption->setGeometry(0, 0, width(), ClosedHeight);
    PnCaption->installEventFilter(this);

    TxtCaption = new QLabel(PnCaption);
    TxtCaption->setObjectName(QStringLiteral("TxtCaption"));
    TxtCaption->setGeometry(6, 0, 300, ClosedHeight);
    // Lets a double-click on the text fall through to PnCaption, whose events the filter watches.
    TxtCaption->setAttribute(Qt::WA_TransparentForMouseEvents);

    BtnOpenClose = new TCustomSpeedBtn(PnCaption);
    BtnOpenClose->setObjectName(QStringLiteral("BtnOpenClose"));
    BtnOpenClose->SetAutoRepeat(false);
    BtnOpenClose->SetFlat(true);
    BtnOpenClose->SetCaption(SectionGlyphClosed);
    BtnOpenClose->resize(16, 16);
    BtnOpenClose->OnClick = [this] { BtnOpenCloseClick(); };

    PnClient = new TZovPanel(this);
    PnClient->setObjectName(QStringLiteral("PnClient"));
    PnClient->SetBevelOuter(bvNone);
    PnClient->SetBevelInner(bvLowered);
    PnClient->hide();

    // Now is null when the application loses the focus, which turns the caption inactive. With
    // this as context the connection ends with the section.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *Now) { SetCaptionActive(Now && IsInsideSection(Now, this)); });
}

void TFraEigenschaft::SetFieldProp(TFieldPropGroup *FieldProp)
{
    // Stored before opening or closing, so that the state written back lands in the new entry and
    // the previous one keeps its own.
    FFieldProp = FieldProp;
    if (!FieldProp)
        return;
    ChangeCaption(FieldProp->Caption);
    if (FieldProp->Open)
        FrameOpen();
    else
        FrameClose();
    // FrameOpen returns at once for a section already open, and SetPropFrame leaves its frame
    // hidden, so the frame's visibility is set here as well.
    if (FPropFrame)
        FPropFrame->setVisible(FieldProp->Open && IsOpen());
}

// The frame must have its final height when it is passed in, because the section's open height is
// taken from it here. It stays hidden until FrameOpen or SetFieldProp shows it.
void TFraEigenschaft::SetPropFrame(QWidget *Frame)
{
    FPropFrame = Frame;
    if (!Frame)
        return;
    Frame->setParent(PnClient);
    Frame->move(4, 4);
    SetFrameHeight(Frame->height());
    Frame->hide();
}

void TFraEigenschaft::ApplyHeight(int Height)
{
    setFixedHeight(Height);
    PnCaption->setGeometry(0, 0, width(), ClosedHeight);
    PnClient->setGeometry(0, ClosedHeight, width(), std::max(0, Height - ClosedHeight));
    // The column holding the sections has to report its new height, or the scroll range would stay
    // behind.
    if (QWidget *box = parentWidget())
        box->updateGeometry();
}

void TFraEigenschaft::FrameOpen()
{
    if (height() != ClosedHeight)
        return;
    // A frame 100 high gives FFrameHeight 108 and a section of 134: 22 for the caption and 112 for
    // the client, where the frame at 4 leaves 8 below it.
    ApplyHeight(FFrameHeight + 26);
    PnClient->show();
    BtnOpenClose->SetCaption(SectionGlyphOpen);
    if (FFieldProp)
        FFieldProp->Open = true;
    if (FPropFrame)
        FPropFrame->show();
}

void TFraEigenschaft::FrameClose()
{
    if (height() <= ClosedHeight)
        return;
    PnClient->hide();
    ApplyHeight(ClosedHeight);
    BtnOpenClose->SetCaption(SectionGlyphClosed);
    if (FFieldProp)
        FFieldProp->Open = false;
    if (FPropFrame)
        FPropFrame->hide();
}

void TFraEigenschaft::BtnOpenCloseClick()
{
    if (height() == ClosedHeight)
        FrameOpen();
    else
        FrameClose();
}

// Disables only the caption and client panels, not the section widget. FrameClose also clears the
// group's Open; enabling restores it through FrameOpen if the section had been open.
void TFraEigenschaft::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    if (!Value) {
        // Read before FrameClose, which changes the height that IsOpen tests.
        FWasOpen = IsOpen();
        FrameClose();
    }
    FEnabled = Value;
    PnCaption->setEnabled(Value);
    PnClient->setEnabled(Value);
    if (Value && FWasOpen)
        FrameOpen();
}

void TFraEigenschaft::SetFrameHeight(int Value)
{
    FFrameHeight = Value + 8;
    // The same sum as in FrameOpen: Value + 8 + 26. A closed section only remembers the height for
    // its next opening.
    if (IsOpen())
        ApplyHeight(Value + 34);
}

QString TFraEigenschaft::Caption() const
{
    return TxtCaption->text();
}

void TFraEigenschaft::ChangeCaption(const QString &Value)
{
    TxtCaption->setText(Value);
}

void TFraEigenschaft::DoFrameChangeCaption(QObject *Sender, const QString &Value)
{
    (void)Sender;
    ChangeCaption(Value);
}

void TFraEigenschaft::SetCaptionActive(bool Active)
{
    PnCaption->SetColor(Active ? EigenschaftActiveCaption : EigenschaftInactiveCaption);
}

bool TFraEigenschaft::eventFilter(QObject *Watched, QEvent *Event)
{
    // Event filters see mouse events even of a disabled widget, hence the test of FEnabled.
    if (Watched == PnCaption && PnCaption && Event->type() == QEvent::MouseButtonDblClick && FEnabled) {
        BtnOpenClose->Click();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFraEigenschaft::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    // PnClient is the last child made, so once it is set the caption and the button exist too.
    if (!PnClient)
        return;
    PnCaption->setGeometry(0, 0, width(), ClosedHeight);
    BtnOpenClose->move(width() - BtnOpenClose->width() - 3, (ClosedHeight - BtnOpenClose->height()) / 2);
    PnClient->setGeometry(0, ClosedHeight, width(), std::max(0, height() - ClosedHeight));
}

TFraEigenschaften::TFraEigenschaften(QWidget *Panel) : QWidget(Panel)
{
    setObjectName(QStringLiteral("FraEigenschaften"));
    setFont(EigenschaftenFont());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PnCaption = new TZovPanel(this);
    PnCaption->setObjectName(QStringLiteral("PnCaption"));
    PnCaption->setFixedHeight(28);
    PnCaption->SetBevelInner(bvRaised);
    PnCaption->SetBevelOuter(bvLowered);
    TBevelEdges bottom;
    bottom.Left = bottom.Top = bottom.Right = false;
    PnCaption->SetBevelEdges(bottom);
    layout->addWidget(PnCaption);

    PBFeldTyp = new QWidget(PnCaption);
    PBFeldTyp->setObjectName(QStringLiteral("PBFeldTyp"));
    PBFeldTyp->setGeometry(3, 3, 22, 22);
    PBFeldTyp->installEventFilter(this);
    FImages = ZentralImageList(TImageListKind::ILMenue22);

    LbEigenschaften = new QLabel(QStringLiteral("Eigenschaften:"), PnCaption);
    LbEigenschaften->setGeometry(30, 0, LbEigenschaften->sizeHint().width(), 28);

    TxtFeldtyp = new TInfoLabel(PnCaption);
    TxtFeldtyp->setObjectName(QStringLiteral("TxtFeldtyp"));
    TxtFeldtyp->SetTransparent(true);
    PnCaption->installEventFilter(this);

    BtnClose = new TCustomSpeedBtn(PnCaption);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->SetCaption(PanelGlyphCollapse);
    BtnClose->SetFlat(true);
    // The glyph comes from whichever font has it; the button takes its measure.
    const QFontMetrics glyph(BtnClose->font());
    BtnClose->resize(std::max(16, glyph.horizontalAdvance(PanelGlyphCollapse) + 6),
                     std::max(20, glyph.height() + 2));
    BtnClose->setToolTip(QStringLiteral("Einklappen"));
    BtnClose->OnClick = [this] { Collapse(); };

    SBEigenschaften = new TZovScrollBox(this);
    SBEigenschaften->setObjectName(QStringLiteral("SBEigenschaften"));
    SBEigenschaften->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SBEigenschaften->setWidgetResizable(true);
    SBEigenschaften->setBackgroundRole(QPalette::Button);
    FSectionBox = new QWidget;
    FSectionBox->setObjectName(QStringLiteral("SBEigenschaftenBox"));
    // The frames stand at fixed places: in a narrower host the sections keep their width and
    // scroll sideways instead of cutting their right columns off.
    FSectionBox->setMinimumWidth(ExpandedWidth - 4);
    FSectionLayout = new QVBoxLayout(FSectionBox);
    FSectionLayout->setContentsMargins(0, 0, 0, 0);
    FSectionLayout->setSpacing(0);
    // Takes up the spare height below the sections, keeping them together at the top.
    FSectionLayout->addStretch(1);
    SBEigenschaften->setWidget(FSectionBox);
    SBEigenschaften->viewport()->installEventFilter(this);
    layout->addWidget(SBEigenschaften, 1);

    PlaceCaptionControls();
    Clear(false);
    // An explicit hide keeps the panel from appearing along with its host; Expand is what shows
    // it.
    hide();
}

TFraEigenschaften *TFraEigenschaften::DockTo(QWidget *Panel)
{
    if (!TheFraEigenschaften)
        TheFraEigenschaften = new TFraEigenschaften(Panel);
    TheFraEigenschaften->FDockPanel = Panel;
    TheFraEigenschaften->setParent(Panel);
    if (Panel) {
        auto *layout = qobject_cast<QVBoxLayout *>(Panel->layout());
        if (!layout) {
            layout = new QVBoxLayout(Panel);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(TheFraEigenschaften);
    }
    return TheFraEigenschaften;
}

void TFraEigenschaften::Expand()
{
    FChanging = true;
    show();
    // The sections must be in place before SetHostWidth, since their total height decides whether
    // the strip needs room for a scroll bar.
    FieldPropsView().UpdateProps();
    SetHostWidth();
    if (FFeld)
        FFeld->FreeShowBitmap();
    FChanging = false;
}

// The close button disappears with the panel, so reopening has to come from outside, through
// Expand.
void TFraEigenschaften::Collapse()
{
    FChanging = true;
    hide();
    if (FDockPanel)
        SetDockWidth(CollapsedWidth);
    FChanging = false;
}

// Adds the scroll bar's thickness when the sections are higher than the viewport: with a 17-pixel
// bar the strip asks for 412 + 17 = 429, so the bar does not cover the sections' right edge.
void TFraEigenschaften::SetHostWidth()
{
    if (!FDockPanel)
        return;
    int width = ExpandedWidth;
    FSectionBox->adjustSize();
    if (FSectionBox->sizeHint().height() > SBEigenschaften->viewport()->height() &&
        SBEigenschaften->height() > 0)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    SetDockWidth(width);
    PlaceCaptionControls();
}

// Callers check FDockPanel first; it is used here without a test.
void TFraEigenschaften::SetDockWidth(int Width)
{
    if (Width != FHostWidth) {
        FHostWidth = Width;
        // FHostWidth is the width in sizeHint, so layouts must be told to ask again.
        updateGeometry();
    }
    if (Width <= CollapsedWidth) {
        FDockPanel->setFixedWidth(Width);
    } else {
        // The strip wants Width; where its row has less room it gives way down to LeastWidth,
        // so that the window's other columns and the card view keep theirs.
        FDockPanel->setMinimumWidth(std::min(Width, LeastWidth));
        FDockPanel->setMaximumWidth(Width);
        // With no layout around it, nothing would give the panel its width, so it is resized
        // directly; inside a layout the two limits set the bounds.
        if (!FDockPanel->parentWidget() || !FDockPanel->parentWidget()->layout())
            FDockPanel->resize(Width, FDockPanel->height());
    }
    // The strip changes its width at once, to the right, and its row would place it anew only
    // when it next lays out: meanwhile the panel's right edge, with the collapse button and the
    // scroll bar, would stand outside the window.
    if (QWidget *row = FDockPanel->parentWidget(); row && row->layout())
        row->layout()->activate();
}

QSize TFraEigenschaften::sizeHint() const
{
    return {FHostWidth, QWidget::sizeHint().height()};
}

QString TFraEigenschaften::HeaderText() const
{
    return TxtFeldtyp->Caption();
}

// The field is not owned. It must be replaced here or dropped through Clear before it is
// destroyed, because each paint of the header image reads it. The texts for no field or several
// come from Clear.
void TFraEigenschaften::SetFeld(TFeldBasis *Feld)
{
    FFeld = Feld;
    FGrouped = false;
    UpdateName();
    PBFeldTyp->update();
    if (Feld && Shown())
        Feld->FreeShowBitmap();
}

void TFraEigenschaften::UpdateName()
{
    if (!FFeld)
        return;
    TxtFeldtyp->SetCaption(FFeld->GetTypName() + QStringLiteral(" (") + FFeld->GetFeldName() + u')');
}

void TFraEigenschaften::Clear(bool Grouped)
{
    FFeld = nullptr;
    FGrouped = Grouped;
    TxtFeldtyp->SetCaption(Grouped ? QStringLiteral("(Mehrere Objekte ausgewählt)")
                                   : QStringLiteral("(Kein Objekt ausgewählt)"));
    PBFeldTyp->update();
}

int32_t TFraEigenschaften::ShownImageIndex() const
{
    if (FFeld)
        return FFeld->TypImg22Idx();
    return FGrouped ? GroupedImage : -1;
}

TMyImageList *TFraEigenschaften::Images() const
{
    return FImages;
}

void TFraEigenschaften::SetImages(TMyImageList *Images)
{
    FImages = Images;
    PBFeldTyp->update();
}

void TFraEigenschaften::AddSection(TFraEigenschaft *Section)
{
    // Before the closing stretch, below the sections already shown.
    FSectionLayout->insertWidget(FSectionLayout->count() - 1, Section);
    Section->show();
}

// Hands the section to the caller: without a parent it is no longer deleted along with the section
// column.
void TFraEigenschaften::RemoveSection(TFraEigenschaft *Section)
{
    FSectionLayout->removeWidget(Section);
    Section->hide();
    Section->setParent(nullptr);
}

void TFraEigenschaften::PBFeldTypPaint()
{
    QPainter canvas(PBFeldTyp);
    canvas.fillRect(PBFeldTyp->rect(), palette().color(QPalette::Button));
    const int32_t index = ShownImageIndex();
    if (FImages && index >= 0)
        FImages->DrawAt(canvas, 0, 0, index);
}

// A viewport of 412 - 4 = 408 already fits the sections. Any other width makes the strip decide
// again about the scroll bar, except while Expand or Collapse is setting the width itself.
void TFraEigenschaften::SBEigenschaftenResize()
{
    if (Shown() && !FChanging && SBEigenschaften->viewport()->width() != ExpandedWidth - 4)
        SetHostWidth();
}

bool TFraEigenschaften::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PBFeldTyp && Event->type() == QEvent::Paint) {
        PBFeldTypPaint();
        return true;
    }
    if (Watched == PnCaption && Event->type() == QEvent::Resize)
        PlaceCaptionControls();
    // The filter is already installed on the header's widgets before the scroll box is made, so
    // the pointer can still be null.
    if (SBEigenschaften && Watched == SBEigenschaften->viewport() && Event->type() == QEvent::Resize)
        SBEigenschaftenResize();
    return QWidget::eventFilter(Watched, Event);
}

// Can run from the caption's resize before both controls exist. With 412 pixels shown and a
// 16-pixel button, the button stands at 392; if the name starts at 114, it gets 392 - 114 - 4 =
// 274 pixels.
void TFraEigenschaften::PlaceCaptionControls()
{
    if (!BtnClose || !TxtFeldtyp)
        return;
    // The panel may stand wider than the strip it docks in: the button keeps to the part shown.
    const int shown = FDockPanel ? std::min(PnCaption->width(), FDockPanel->width()) : PnCaption->width();
    BtnClose->move(shown - BtnClose->width() - 4, 4);
    const int left = LbEigenschaften->geometry().right() + 4;
    TxtFeldtyp->setGeometry(left, 4, std::max(0, BtnClose->x() - left - 4), 20);
}

TFraEigenschaften *FraEigenschaften()
{
    return TheFraEigenschaften;
}
