/*
 * Aligns, spaces, centres and resizes the selected fields as a group. The public commands are
 * thin: they pass an undo text and a small function or a direction to AlignEach, CenterInArea,
 * SameDistance or PosBereich, which do the work. The field given by GetAktFeld is the reference
 * for values or for the area, and without it nothing happens. The undo step is recorded before the
 * first field changes, because it has to hold the old state, and LayoutModified is set at the end.
 */
#include "EditServices.h"

#include "CZN_LayoutBlatt.h"
#include "EditState.h"
#include "FelderBasis.h"

#include <algorithm>
#include <limits>

// Applies Align to the selected fields except the reference, which stays put and lends its values.
// With fewer than two fields there is nothing to align, and no undo step is made.
void TEditHelper::AlignEach(const QString &Text,
                            const std::function<void(TFeldBasis &Feld, const TFeldBasis &Akt)> &Align)
{
    TFeldBasis *akt = GetAktFeld();
    if (!akt || FSelBuffer.size() < 2)
        return;
    UndoRedo().AddUndoChanged(Text, FSelBuffer, true);
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        if (feld != akt)
            Align(*feld, *akt);
    LayoutModified = true;
}

void TEditHelper::GruppeHLeft()
{
    AlignEach(QStringLiteral("Linksbündig ausrichten"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignLeft(A.AlignLeft()); });
}

void TEditHelper::GruppeHCenter()
{
    AlignEach(QStringLiteral("Horz. zentrieren"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignCenterH(A.AlignCenterH()); });
}

void TEditHelper::GruppeHRight()
{
    AlignEach(QStringLiteral("Rechtsbündig ausrichten"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignRight(A.AlignRight()); });
}

void TEditHelper::GruppeVTop()
{
    AlignEach(QStringLiteral("Nach oben ausrichten"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignTop(A.AlignTop()); });
}

void TEditHelper::GruppeVCenter()
{
    AlignEach(QStringLiteral("Vert. zentrieren"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignCenterV(A.AlignCenterV()); });
}

void TEditHelper::GruppeVBottom()
{
    AlignEach(QStringLiteral("Nach unten ausrichten"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignBottom(A.AlignBottom()); });
}

// Takes the reference's width whatever the card areas of the fields are; GruppeHoehe does the same
// for the height.
void TEditHelper::GruppeBreite()
{
    AlignEach(QStringLiteral("Gleiche Breite"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignWidth(A.AlignWidth()); });
}

void TEditHelper::GruppeHoehe()
{
    AlignEach(QStringLiteral("Gleiche Höhe"),
              [](TFeldBasis &F, const TFeldBasis &A) { F.SetAlignHeight(A.AlignHeight()); });
}

// Moves the selection as one block, so the distances between the fields stay. Fields from 10 to 50
// and from 40 to 90 span 10 to 90 with their middle at 50; in an inner area from 0 to 200 the
// shift is 50, and they start at 60 and 90. The area is that of the reference field, which moves
// along with the others.
void TEditHelper::CenterInArea(const QString &Text, bool Horizontal)
{
    TFeldBasis *akt = GetAktFeld();
    if (!akt || FSelBuffer.size() < 2 || !akt->Bereich())
        return;
    UndoRedo().AddUndoChanged(Text, FSelBuffer, true);
    float low = std::numeric_limits<float>::max();
    // lowest() is the most negative float; min() would be the smallest positive one and give a
    // wrong maximum for negative positions.
    float high = std::numeric_limits<float>::lowest();
    for (const TFeldBasis *feld : FSelBuffer) {
        low = std::min(low, Horizontal ? feld->AlignLeft() : feld->AlignTop());
        high = std::max(high, Horizontal ? feld->AlignRight() : feld->AlignBottom());
    }
    const TGPRectF inner = akt->Bereich()->GetInnerRect();
    const float shift = Horizontal ? inner.X + inner.Width / 2 - (low + high) / 2
                                   : inner.Y + inner.Height / 2 - (low + high) / 2;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer)) {
        if (Horizontal)
            feld->SetAlignLeft(feld->AlignLeft() + shift);
        else
            feld->SetAlignTop(feld->AlignTop() + shift);
    }
    LayoutModified = true;
}

void TEditHelper::GruppeHCentered()
{
    CenterInArea(QStringLiteral("Horz. im Bereich zentrieren"), true);
}

void TEditHelper::GruppeVCentered()
{
    CenterInArea(QStringLiteral("Vert. im Bereich zentrieren"), false);
}

// Spreads the fields evenly between the outer edges of the selection. With widths 20, 30 and 10 in
// a span from 0 to 100, the gap is (100 - 60) / 2 = 20, so they start at 0, 40 and 90 and the last
// still ends at 100.
void TEditHelper::SameDistance(const QString &Text, bool Horizontal)
{
    TFeldBasis *akt = GetAktFeld();
    if (!akt || FSelBuffer.size() < 2)
        return;
    UndoRedo().AddUndoChanged(Text, FSelBuffer, true);
    // Positions are compared as whole numbers, so 10.2 and 10.4 count as equal and the insertion
    // rule decides their order.
    const auto key = [Horizontal](const TFeldBasis *F) {
        return RoundHalfEven(Horizontal ? F->AbsPosX() : F->AbsPosY());
    };
    // AktFeld first, then the others in selection order, each in front of an equal entry.
    std::vector<TFeldBasis *> sorted;
    for (TFeldBasis *feld : FSelBuffer) {
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), key(feld),
                                         [&](const TFeldBasis *E, int32_t K) { return key(E) < K; });
        sorted.insert(at, feld);
    }
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    float widths = 0;
    for (const TFeldBasis *feld : sorted) {
        low = std::min(low, Horizontal ? feld->AlignLeft() : feld->AlignTop());
        high = std::max(high, Horizontal ? feld->AlignRight() : feld->AlignBottom());
        widths += Horizontal ? feld->AlignWidth() : feld->AlignHeight();
    }
    // At least two fields are present, so the divisor is 1 or more. If the fields are together
    // wider than the span, the gap turns negative and they overlap by equal amounts.
    const float gap = (high - low - widths) / static_cast<float>(sorted.size() - 1);
    float pos = low;
    for (TFeldBasis *feld : sorted) {
        if (Horizontal) {
            feld->SetAlignLeft(pos);
            pos += feld->AlignWidth() + gap;
        } else {
            feld->SetAlignTop(pos);
            pos += feld->AlignHeight() + gap;
        }
    }
    LayoutModified = true;
}

void TEditHelper::GruppeHSame()
{
    SameDistance(QStringLiteral("Gleicher horz. Abstand"), true);
}

void TEditHelper::GruppeVSame()
{
    SameDistance(QStringLiteral("Gleicher vert. Abstand"), false);
}

// Runs Move on the reference field, or on those selected fields that share its area, and picks the
// undo text to match the size of the selection.
void TEditHelper::PosBereich(const QString &One, const QString &Many,
                             const std::function<void(TFeldBasis &)> &Move)
{
    TFeldBasis *akt = GetAktFeld();
    if (!akt)
        return;
    if (FSelBuffer.size() == 1) {
        UndoRedo().AddUndoChanged(One, akt, true);
        Move(*akt);
    } else {
        // Only the fields on AktFeld's card area move; the others stay as they are.
        std::vector<TFeldBasis *> moved;
        // The list is complete before the first Move, because a Move may change the area: once
        // PosNachBereich has moved the reference, comparing with its area would no longer find the
        // others.
        for (TFeldBasis *feld : FSelBuffer)
            if (feld->Bereich() == akt->Bereich())
                moved.push_back(feld);
        UndoRedo().AddUndoChanged(Many, moved, true);
        for (TFeldBasis *feld : moved)
            Move(*feld);
    }
    LayoutModified = true;
}

// Shift is passed unchanged to the field, which decides what it means; the other commands with
// this parameter do the same.
void TEditHelper::PosBereichLeft(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis &F) { F.MoveLeft(Shift); });
}

void TEditHelper::PosBereichHCenter(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis &F) { F.MoveHCenter(Shift); });
}

void TEditHelper::PosBereichRight(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis &F) { F.MoveRight(Shift); });
}

void TEditHelper::PosBereichTop(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis &F) { F.MoveTop(Shift); });
}

void TEditHelper::PosBereichVCenter(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis &F) { F.MoveVCenter(Shift); });
}

void TEditHelper::PosBereichBottom(bool Shift)
{
    PosBereich(QStringLiteral("- Position verändert"), QStringLiteral("- Positionen verändert"),
               [Shift](TFeldBasis &F) { F.MoveBottom(Shift); });
}

void TEditHelper::PosBereichHAuto()
{
    PosBereich(QStringLiteral("- Größe verändert"), QStringLiteral("- Größen verändert"),
               [](TFeldBasis &F) { F.SizeHAuto(); });
}

void TEditHelper::PosBereichVAuto()
{
    PosBereich(QStringLiteral("- Größe verändert"), QStringLiteral("- Größen verändert"),
               [](TFeldBasis &F) { F.SizeVAuto(); });
}

// Moves the fields to another card area. Both undo texts are the same, since Msg is already worded
// by the caller. Each field gets its new area before its change is ended.
void TEditHelper::PosNachBereich(TLayoutBereich *NachBereich, const QString &Msg)
{
    if (!NachBereich)
        return;
    PosBereich(QStringLiteral("- ") + Msg, QStringLiteral("- ") + Msg, [NachBereich](TFeldBasis &F) {
        F.SetBereich(NachBereich);
        F.EndChanging(false);
    });
}

// Unlike PosBereich this takes the whole selection, whatever area a field lies on. The reference
// field is needed only as a check and for the undo step of a single field.
void TEditHelper::BreiteWieSeite()
{
    TFeldBasis *akt = GetAktFeld();
    const TCZNLayout *layout = GetLayout();
    if (!akt || !layout)
        return;
    if (FSelBuffer.size() == 1)
        UndoRedo().AddUndoChanged(QStringLiteral("- Breite verändert"), akt, true);
    else
        UndoRedo().AddUndoChanged(QStringLiteral("- Breiten verändert"), FSelBuffer, true);
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        feld->SizePageWidth(layout->Breite());
    LayoutModified = true;
}

// Counterpart of BreiteWieSeite for the height, with the same conditions and the same order of
// undo step and change.
void TEditHelper::HoeheWieSeite()
{
    TFeldBasis *akt = GetAktFeld();
    const TCZNLayout *layout = GetLayout();
    if (!akt || !layout)
        return;
    if (FSelBuffer.size() == 1)
        UndoRedo().AddUndoChanged(QStringLiteral("- Höhe verändert"), akt, true);
    else
        UndoRedo().AddUndoChanged(QStringLiteral("- Höhen verändert"), FSelBuffer, true);
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        feld->SizePageHeight(layout->Hoehe());
    LayoutModified = true;
}
