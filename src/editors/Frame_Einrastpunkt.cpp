/*
 * Lets the user choose the snap point of an object as one of three positions per axis, and shows
 * it as a red cross on a small model of the object's area. A click checks its option, writes the
 * position into the field, moves the cross and then reports through OnChanged. SetFeld goes the
 * other way, from the field to the buttons and the cross, without writing or reporting. Positions
 * are numbered 0, 1 and 2 from left to right and from top to bottom throughout.
 */
#include "Frame_Einrastpunkt.h"

#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FelderBasis.h"
#include "MyButtonControls.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>

#include <array>

void TEinrastpunktBox::SetPoint(int HPos, int VPos)
{
    // The values are stored unchecked, because CrossCentre treats whatever is not 0 or 2 as the
    // middle. The cross moves with the next paint event that update() requests.
    FHPos = HPos;
    FVPos = VPos;
    update();
}

QPoint TEinrastpunktBox::CrossCentre() const
{
    // The 10 pixel inset matches the grey area in paintEvent. At 96 x 70 the cross can stand at x
    // = 10, 48 or 86 and y = 10, 35 or 60.
    const int left = 10;
    const int top = 10;
    const int right = width() - 10;
    const int bottom = height() - 10;
    const int x = FHPos == 0 ? left : FHPos == 2 ? right : (left + right) / 2;
    const int y = FVPos == 0 ? top : FVPos == 2 ? bottom : (top + bottom) / 2;
    return {x, y};
}

void TEinrastpunktBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Ends before its right and bottom edges, on which the cross of those sides is centred.
    p.fillRect(QRect(10, 10, width() - 20, height() - 20), QColor(0xC0, 0xC0, 0xC0));
    // Drawn last, on top of both fills. The arms reach 5 pixels out and the pen is 3 wide, so a
    // cross on an edge still fits in the 10 pixel border.
    const QPoint c = CrossCentre();
    p.setPen(QPen(Qt::red, 3));
    p.drawLine(c.x() - 5, c.y() - 5, c.x() + 5, c.y() + 5);
    p.drawLine(c.x() - 5, c.y() + 5, c.x() + 5, c.y() - 5);
}

namespace {

TMyRadioButton *EinrastpunktOption(const QString &Text, QWidget *Parent, int X, int Y)
{
    auto *button = new TMyRadioButton(Parent);
    button->setText(Text);
    // The options of a row are placed 70 pixels apart, so a width of 68 leaves 2 pixels between
    // them.
    button->setGeometry(X, Y, 68, 20);
    return button;
}

} // namespace

TFraEinrastpunkt::TFraEinrastpunkt(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraEinrastpunkt"));
    SetHelpContext(this, 113);
    resize(400, 166);
    auto *caption =
        new QLabel(QStringLiteral("Das Objekt rastet am folgendem Punkt der Objektfläche ein:"), this);
    caption->setGeometry(4, 4, 392, 20);

    // Each axis has its own row widget, through which its three buttons are found below to switch
    // off their exclusion.
    auto *horz = new QWidget(this);
    horz->setGeometry(4, 28, 300, 24);
    (new QLabel(QStringLiteral("Horizontal:"), horz))->setGeometry(0, 2, 70, 20);
    RBLinks = EinrastpunktOption(QStringLiteral("Links"), horz, 80, 2);
    RBHMitte = EinrastpunktOption(QStringLiteral("Mitte"), horz, 150, 2);
    RBRechts = EinrastpunktOption(QStringLiteral("Rechts"), horz, 220, 2);
    auto *vert = new QWidget(this);
    vert->setGeometry(4, 56, 300, 24);
    (new QLabel(QStringLiteral("Vertikal:"), vert))->setGeometry(0, 2, 70, 20);
    RBOben = EinrastpunktOption(QStringLiteral("Oben"), vert, 80, 2);
    RBVMitte = EinrastpunktOption(QStringLiteral("Mitte"), vert, 150, 2);
    RBUnten = EinrastpunktOption(QStringLiteral("Unten"), vert, 220, 2);
    // Nothing is checked for a value outside the three: the buttons may all be off.
    for (QWidget *row : {horz, vert})
        for (auto *button : row->findChildren<TMyRadioButton *>())
            button->setAutoExclusive(false);

    const std::array<TMyRadioButton *, 3> hpos{RBLinks, RBHMitte, RBRechts};
    const std::array<TMyRadioButton *, 3> vpos{RBOben, RBVMitte, RBUnten};
    // The position in these arrays is the number handed to the click handlers and cast to the snap
    // enums, so their order must not change.
    for (int i = 0; i < 3; ++i) {
        hpos[size_t(i)]->OnClick = [this, i] { HPosClick(i); };
        vpos[size_t(i)]->OnClick = [this, i] { VPosClick(i); };
    }

    PaintBox1 = new TEinrastpunktBox(this);
    PaintBox1->setGeometry(300, 28, 96, 70);

    auto *note =
        new QLabel(QStringLiteral("Der gleiche Punkt wird auch zum \"Einfangen\" des Objektes an\n"
                                  "den Gitterlinien verwendet. Beim \"Einfangen\" an Führungslinien\n"
                                  "wird dieser Punk bevorzugt überprüft."),
                   this);
    note->setGeometry(4, 104, 392, 56);
}

TFraEinrastpunkt::~TFraEinrastpunkt()
{
    // Cuts the buttons' callbacks off before the base class destroys the buttons.
    DetachChildEvents(this);
}

void TFraEinrastpunkt::SetFeld(TFeldBasis *Feld)
{
    TFlagScope updating(FUpdating);
    FFeld = Feld;
    // -1 equals no index in the loop, so without a field all six buttons end up unchecked.
    const int h = Feld ? Feld->SnapHPos() : -1;
    const int v = Feld ? Feld->SnapVPos() : -1;
    const std::array<TMyRadioButton *, 3> hpos{RBLinks, RBHMitte, RBRechts};
    const std::array<TMyRadioButton *, 3> vpos{RBOben, RBVMitte, RBUnten};
    for (int i = 0; i < 3; ++i) {
        hpos[size_t(i)]->setChecked(i == h);
        vpos[size_t(i)]->setChecked(i == v);
    }
    // Needed after the buttons are set, because the cross is derived from them and not from the
    // field.
    UpdatePaintBox();
}

void TFraEinrastpunkt::UpdatePaintBox()
{
    // A row with nothing checked falls through to 1, so the cross then stands in the middle of
    // that axis.
    const int h = RBLinks->isChecked() ? 0 : RBRechts->isChecked() ? 2 : 1;
    const int v = RBOben->isChecked() ? 0 : RBUnten->isChecked() ? 2 : 1;
    PaintBox1->SetPoint(h, v);
}

void TFraEinrastpunkt::HPosClick(int Pos)
{
    // Without automatic exclusion the row keeps one option by hand.
    const std::array<TMyRadioButton *, 3> hpos{RBLinks, RBHMitte, RBRechts};
    // This also checks the clicked button again: without exclusion, a click on the option already
    // chosen would leave it unchecked.
    for (int i = 0; i < 3; ++i)
        hpos[size_t(i)]->setChecked(i == Pos);
    // Comes after the loop, so the row shows exactly one option even when there is no field to
    // write to.
    if (FUpdating || !FFeld)
        return;
    FFeld->SetSnapHPos(static_cast<TSnapHPos>(Pos));
    // The cross is moved before the report, so the frame is already up to date when the host
    // reacts.
    UpdatePaintBox();
    if (OnChanged)
        OnChanged(this);
}

void TFraEinrastpunkt::VPosClick(int Pos)
{
    const std::array<TMyRadioButton *, 3> vpos{RBOben, RBVMitte, RBUnten};
    // Touches the vertical row only; the horizontal choice stays as it is, and UpdatePaintBox
    // combines the two for the cross.
    for (int i = 0; i < 3; ++i)
        vpos[size_t(i)]->setChecked(i == Pos);
    if (FUpdating || !FFeld)
        return;
    FFeld->SetSnapVPos(static_cast<TSnapVPos>(Pos));
    UpdatePaintBox();
    if (OnChanged)
        OnChanged(this);
}
