/*
 * Edits how a picture sits inside its field: one option per axis and a checkbox for what the
 * alignment commands refer to. SetInfos loads the field under FChanging, and after that each click
 * writes straight into the field and reports through OnChanged. Separately from this, FitHinweis
 * sets the width of the frame and its note, and runs again when the font changes or, once
 * FollowHostWidth was called, when the host is resized.
 */
#include "Frame_BildAusrichtung.h"

#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldBild.h"
#include "MyButtonControls.h"
#include "ZovPanel.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {

// Checks the button of Value; a value without a button leaves all of them unchecked.
void CheckAlignButton(const std::array<TMyRadioButton *, 3> &Buttons, int Value)
{
    // The value is the index of the button. 0 to 2 check one button, while -1 or 3 goes on to the
    // loop that clears all of them.
    if (Value >= 0 && Value < int(Buttons.size())) {
        Buttons[size_t(Value)]->SetChecked(true);
        return;
    }
    for (TMyRadioButton *button : Buttons) {
        // While exclusion is on, Qt does not let the checked button be unchecked, so it is
        // suspended for each button and then restored.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

} // namespace

TFraBildAusrichtung::TFraBildAusrichtung(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraBildAusrichtung"));
    SetHelpContext(this, 213);
    resize(400, 262);

    LbHinweis = new QLabel(QStringLiteral("Falls das ausgegebene Bild die Objektfläche nicht komplett ausfüllt,\n"
                                          "dann wird das Bild im Bezug auf die Objektfläche wie folgt ausgerichtet:"),
                           this);
    LbHinweis->setGeometry(0, 0, 400, 64);
    LbHinweis->setWordWrap(true);

    // Each axis has its own group box, which keeps the two sets of options from excluding each
    // other.
    GBHorz = new TZovGroupBox(QStringLiteral("Horizontale Ausrichtung:"), this);
    GBHorz->setGeometry(0, 68, 196, 108);
    GBVert = new TZovGroupBox(QStringLiteral("Vertikale Ausrichtung:"), this);
    GBVert->setGeometry(204, 68, 196, 108);
    const char16_t *horz[] = {u"am linken Rand", u"zentriert", u"am rechten Rand"};
    const char16_t *vert[] = {u"am oberen Rand", u"zentriert", u"am unteren Rand"};
    // The loop index serves as the alignment value in the click handlers, so the captions must
    // stay in the order of TRectAlign. The rows start at 22, 50 and 78, and the last ends at 100
    // inside the 108 high box.
    for (int i = 0; i < 3; ++i) {
        RBHorz[size_t(i)] = new TMyRadioButton(GBHorz);
        RBHorz[size_t(i)]->setText(QString::fromUtf16(horz[i]));
        RBHorz[size_t(i)]->setGeometry(10, 22 + i * 28, 176, 22);
        RBHorz[size_t(i)]->OnClick = [this, i] { HorzClick(i); };
        RBVert[size_t(i)] = new TMyRadioButton(GBVert);
        RBVert[size_t(i)]->setText(QString::fromUtf16(vert[i]));
        RBVert[size_t(i)]->setGeometry(10, 22 + i * 28, 176, 22);
        RBVert[size_t(i)]->OnClick = [this, i] { VertClick(i); };
    }

    CBAlignPic = new TMultilineCheckBox(this);
    CBAlignPic->setText(QStringLiteral("Alle Aktionen im Hauptfenster bei \"Position\" und \"Ausrichten / Größe\" "
                                       "beziehen sich auf das dargestellte Bild und nicht auf die umgebende "
                                       "Objektfläche."));
    CBAlignPic->setGeometry(0, 184, 400, 70);
    CBAlignPic->OnClick = [this] { CBAlignPicClick(); };
    // FRoom is still 400 here, so the frame starts exactly 400 wide however long the note is.
    FitHinweis();
}

void TFraBildAusrichtung::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    // Another font changes the length of the note's lines, and with it the width needed.
    if (Event->type() == QEvent::FontChange)
        FitHinweis();
}

void TFraBildAusrichtung::FollowHostWidth()
{
    // Needs the parent to be set already. The width itself changes only with the host's next
    // resize event.
    if (QWidget *host = parentWidget())
        host->installEventFilter(this);
}

bool TFraBildAusrichtung::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Resize && Watched == parentWidget()) {
        // The left offset is taken off twice to keep equal margins: a host 700 wide with the frame
        // at x = 20 gives 660.
        FRoom = parentWidget()->width() - 2 * x();
        FitHinweis();
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFraBildAusrichtung::FitHinweis()
{
    // The note's two lines stand whole where the host has room for them, not wrapped into four.
    int longest = 0;
    for (const QString &line : LbHinweis->text().split(u'\n'))
        longest = std::max(longest, LbHinweis->fontMetrics().horizontalAdvance(line));
    const QMargins margins = LbHinweis->contentsMargins();
    // The space around the text counts too, with 2 pixels to spare, so that the longer line does
    // not wrap.
    const int need = longest + 2 * LbHinweis->margin() + margins.left() + margins.right() + 2;
    // If 520 is needed, room for 660 gives 520 and room for 450 gives 450, where the note wraps. A
    // need of 350 still gives 400.
    const int frameWidth = std::max(400, std::min(need, FRoom));
    LbHinweis->resize(frameWidth, LbHinweis->height());
    resize(frameWidth, height());
}

TFraBildAusrichtung::~TFraBildAusrichtung()
{
    // Done while the frame is still whole, since the children outlive this body and their
    // callbacks refer to it.
    DetachChildEvents(this);
}

void TFraBildAusrichtung::SetInfos(TFeldBild *Feld)
{
    // Keeps the handlers from writing the loaded values back into the field or reporting them.
    TFlagScope changing(FChanging);
    FFeld = Feld;
    if (!FFeld)
        return;
    CheckAlignButton(RBHorz, FFeld->HAlign());
    CheckAlignButton(RBVert, FFeld->VAlign());
    CBAlignPic->SetChecked(FFeld->AlignPic());
}

void TFraBildAusrichtung::DoChanged()
{
    if (OnChanged)
        OnChanged(this);
}

void TFraBildAusrichtung::HorzClick(int Value)
{
    if (FChanging || !FFeld)
        return;
    // Both axes use the same enum, so 0 means left here and top in VertClick.
    FFeld->SetHAlign(static_cast<TRectAlign>(Value));
    DoChanged();
}

void TFraBildAusrichtung::VertClick(int Value)
{
    if (FChanging || !FFeld)
        return;
    FFeld->SetVAlign(static_cast<TRectAlign>(Value));
    DoChanged();
}

void TFraBildAusrichtung::CBAlignPicClick()
{
    // Ignores changes made by SetInfos and clicks made while no field is set.
    if (FChanging || !FFeld)
        return;
    FFeld->SetAlignPic(CBAlignPic->Checked());
    DoChanged();
}
