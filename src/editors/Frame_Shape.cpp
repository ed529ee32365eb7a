/*
 * Edits the adjustment values of a TGPExtPolygons through one common input and four separate ones.
 * SetInfos loads the values, then LayoutFor picks the page for the adjustment kind and moves the
 * inputs onto it, so the pages themselves own only labels. A user's edit runs from a control's
 * callback to a handler that writes to FPolygons and then calls OnChange. FUpdating mutes those
 * handlers while the frame fills or rearranges itself.
 */
#include "Frame_Shape.h"

#include "EditorGuards.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QStackedWidget>

#include <algorithm>
#include <vector>

namespace {

// Where a page puts its labels and inputs: two slots in the first row, two in the second.
constexpr int ShapeSlotLabelX[] = {8, 192, 8, 192};
constexpr int ShapeSlotY[] = {6, 6, 38, 38};
constexpr int ShapeLabelWidth = 96;

struct TShapePageSlot
{
    const char16_t *Label;
    // 0 to 3: the value shown there.
    int Value;
};

QLabel *ShapeLabel(const QString &Text, QWidget *Parent, int X, int Y, int Width)
{
    auto *label = new QLabel(Text, Parent);
    // The text starts 4 pixels below Y, so a page can pass the same row position for a label and
    // for the taller input beside it.
    label->setGeometry(X, Y + 4, Width, 20);
    return label;
}

} // namespace

TFraShape::TFraShape(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraShape"));
    resize(400, 170);

    PCGleich = new QStackedWidget(this);
    PCGleich->setGeometry(0, 0, 400, 32);
    TSSymetrisch = new QWidget;
    TSSymetrisch->setObjectName(QStringLiteral("TSSymetrisch"));
    LbSymetrisch = ShapeLabel(QStringLiteral("Symetrisch: "), TSSymetrisch, 0, 2, 70);
    TSGleich = new QWidget;
    TSGleich->setObjectName(QStringLiteral("TSGleich"));
    RBGleich = new TMyRadioButton(TSGleich);
    RBGleich->setText(QStringLiteral("Gleiche Werte:"));
    // As wide as its caption needs in the font shown; the common input keeps beside it.
    RBGleich->setGeometry(0, 6, std::max(100, RBGleich->sizeHint().width()), 22);
    // Qt's auto-exclusion covers only siblings of one parent, and the two options have different
    // parents: this one stands on TSGleich, the other on the frame. The click handlers therefore
    // keep exactly one of them checked.
    RBGleich->setAutoExclusive(false);
    RBGleich->OnClick = [this] { RBGleichClick(); };
    PCGleich->addWidget(TSSymetrisch);
    PCGleich->addWidget(TSGleich);
    FIGleich = MakeInput(TSGleich);
    FIGleich->OnChangeValue = [this] { GleichChangeValue(); };

    RBVerschieden = new TMyRadioButton(this);
    RBVerschieden->setText(QStringLiteral("Unterschiedliche Werte:"));
    RBVerschieden->setGeometry(0, 36, 200, 22);
    RBVerschieden->setAutoExclusive(false);
    RBVerschieden->OnClick = [this] { RBVerschiedenClick(); };

    GBVerschieden = new TZovGroupBox(QString(), this);
    GBVerschieden->setGeometry(0, 60, 400, 106);
    PCVerschieden = new QStackedWidget(GBVerschieden);
    PCVerschieden->setGeometry(4, 16, 392, 76);
    // Page is a reference to the frame's own pointer member, so the assignment in the loop below
    // fills TSOhne, TSLeftRight and the rest. The order of Slots decides the position on the page,
    // while Value names the entry of FIValues.
    const struct
    {
        QWidget *&Page;
        const char *Name;
        std::vector<TShapePageSlot> Slots;
    } pages[] = {
        {TSOhne, "TSOhne", {}},
        {TSLeftRight, "TSLeftRight", {{u"Links:", 3}, {u"Rechts:", 1}}},
        {TSTopBottom, "TSTopBottom", {{u"Oben:", 0}, {u"Unten:", 2}}},
        {TS_TL_BR, "TS_TL_BR", {{u"Oben/links:", 0}, {u"Unten/rechts:", 2}}},
        {TS_TR_BL, "TS_TR_BL", {{u"Oben/rechts:", 1}, {u"Unten/links:", 3}}},
        {TSCorners,
         "TSCorners",
         {{u"Oben/links:", 0}, {u"Oben/rechts:", 1}, {u"Unten/links:", 3}, {u"Unten/rechts:", 2}}},
        {TSSides, "TSSides", {{u"Oben:", 0}, {u"Links:", 3}, {u"Rechts:", 1}, {u"Unten:", 2}}},
    };
    for (const auto &page : pages) {
        page.Page = new QWidget;
        page.Page->setObjectName(QString::fromLatin1(page.Name));
        int slot = 0;
        for (const TShapePageSlot &s : page.Slots) {
            QLabel *label =
                ShapeLabel(QString::fromUtf16(s.Label), page.Page, ShapeSlotLabelX[slot], ShapeSlotY[slot], ShapeLabelWidth);
            // The input that stands beside this label while the page is shown.
            label->setProperty("ValueIndex", s.Value);
            label->setProperty("Slot", slot);
            ++slot;
        }
        PCVerschieden->addWidget(page.Page);
    }
    // Runs after the page loop, because TSOhne is null-or-unset until then. The four inputs wait
    // there hidden until LayoutFor moves them.
    for (int i = 0; i < 4; ++i) {
        FIValues[size_t(i)] = MakeInput(TSOhne);
        FIValues[size_t(i)]->hide();
        FIValues[size_t(i)]->OnChangeValue = [this, i] { ValueChangeValue(i); };
    }
}

// Only widths follow the frame, except for the group box, which also takes the height. At the
// form's 400 by 170 the box gets 170 - 60 - 4 = 106 pixels and the page stack in it 400 - 2 * 4 =
// 392.
void TFraShape::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    PCGleich->resize(width(), PCGleich->height());
    // As far down as the frame's form leaves it: 4 pixels above the frame's bottom.
    GBVerschieden->resize(width(), height() - GBVerschieden->y() - 4);
    PCVerschieden->resize(GBVerschieden->width() - 2 * PCVerschieden->x(), PCVerschieden->height());
}

TFraShape::~TFraShape()
{
    // The child widgets are deleted later, by QWidget's destructor, when this frame's own members
    // are already gone; their callbacks capture this.
    DetachChildEvents(this);
}

// Callers assign OnChangeValue only after this returns, so setting the range and step reaches no
// handler.
TFloatInput *TFraShape::MakeInput(QWidget *Parent)
{
    auto *input = new TFloatInput(Parent);
    input->resize(80, 24);
    input->SetPrecision(1);
    input->SetMin(0.0);
    input->SetMax(100.0);
    input->SetIncrement(5.0);
    ReportRangeErrors(input, this);
    return input;
}

// Keeps the bare pointer without owning it, so the object must outlive its use here or be replaced
// by another call. With null the controls keep what they show, and the handlers ignore input
// because they test FPolygons.
void TFraShape::SetInfos(TGPExtPolygons *Polygons)
{
    TFlagScope updating(FUpdating);
    FPolygons = Polygons;
    if (!FPolygons)
        return;
    FIGleich->SetValue(FPolygons->AltValue());
    FIValues[0]->SetValue(FPolygons->AltValue1());
    FIValues[1]->SetValue(FPolygons->AltValue2());
    FIValues[2]->SetValue(FPolygons->AltValue3());
    FIValues[3]->SetValue(FPolygons->AltValue4());
    UpdateProperties();
}

void TFraShape::UpdateProperties()
{
    if (FPolygons)
        LayoutFor(FPolygons->GetAlterValues());
}

void TFraShape::LayoutFor(TGPExtAlterValues Kind)
{
    TFlagScope updating(FUpdating);
    // A shape without adjustment values leaves the previous layout standing.
    if (Kind == eavNone)
        return;
    // This kind offers no choice between common and separate values, so the common input is
    // enabled whatever Symetrisch() says.
    if (Kind == eavSymetric) {
        PCGleich->setCurrentWidget(TSSymetrisch);
        RBVerschieden->hide();
        GBVerschieden->hide();
        FIGleich->setParent(TSSymetrisch);
        FIGleich->move(72, 4);
        FIGleich->show();
        FIGleich->setEnabled(true);
        return;
    }
    // Without a shape the frame lays itself out as if one common value applied.
    const bool symetrisch = !FPolygons || FPolygons->Symetrisch();
    RBGleich->setChecked(symetrisch);
    RBVerschieden->setChecked(!symetrisch);
    GBVerschieden->SetEnabled(!symetrisch);
    PCGleich->setCurrentWidget(TSGleich);
    RBVerschieden->show();
    GBVerschieden->show();
    FIGleich->setParent(TSGleich);
    // Beside the option's caption, wherever the font ends it.
    FIGleich->move(std::max(104, RBGleich->x() + RBGleich->sizeHint().width() + 4), 4);
    FIGleich->show();
    FIGleich->setEnabled(RBGleich->isChecked());

    QWidget *page = TSOhne;
    switch (Kind) {
    case eavLeftRight:
        page = TSLeftRight;
        break;
    case eavTopBottom:
        page = TSTopBottom;
        break;
    case eavTL_BR:
        page = TS_TL_BR;
        break;
    case eavTR_BL:
        page = TS_TR_BL;
        break;
    case eavSides:
        page = TSSides;
        break;
    case eavCorners:
        page = TSCorners;
        break;
    default:
        break;
    }
    PCVerschieden->setCurrentWidget(page);
    // All four go back to the empty page first, so that an input the new kind does not use is not
    // left on the page it served before.
    for (TFloatInput *input : FIValues) {
        input->hide();
        input->setParent(TSOhne);
    }
    // For eavLeftRight the label "Links:" has slot 0 and value 3, so FIValues[3] moves to x = 8 +
    // 96 = 104, y = 6; "Rechts:" puts FIValues[1] at x = 192 + 96 = 288. TSOhne has no labels, so
    // there all inputs stay hidden.
    for (QLabel *label : page->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const int value = label->property("ValueIndex").toInt();
        const int slot = label->property("Slot").toInt();
        if (value < 0 || value > 3 || slot < 0 || slot > 3)
            continue;
        TFloatInput *input = FIValues[size_t(value)];
        input->setParent(page);
        input->move(ShapeSlotLabelX[slot] + ShapeLabelWidth, ShapeSlotY[slot]);
        // A moved input takes the state of the group it now stands in.
        SetControlEnabled(input, !symetrisch);
        // Needed after setParent, which hides a widget when its parent changes.
        input->show();
    }
}

void TFraShape::DoChange()
{
    if (OnChange)
        OnChange(this);
}

// Updates both options and both input areas by hand, then stores the mode before OnChange runs, so
// a listener reads the new state. The separate values are only disabled and keep their numbers.
void TFraShape::RBGleichClick()
{
    if (FUpdating || !FPolygons)
        return;
    RBGleich->setChecked(true);
    RBVerschieden->setChecked(false);
    GBVerschieden->SetEnabled(false);
    FIGleich->setEnabled(true);
    FPolygons->SetSymetrisch(true);
    DoChange();
}

void TFraShape::RBVerschiedenClick()
{
    if (FUpdating || !FPolygons)
        return;
    RBVerschieden->setChecked(true);
    RBGleich->setChecked(false);
    FIGleich->setEnabled(false);
    GBVerschieden->SetEnabled(true);
    FPolygons->SetSymetrisch(false);
    DoChange();
}

void TFraShape::GleichChangeValue()
{
    if (FUpdating || !FPolygons)
        return;
    FPolygons->SetAltValue(static_cast<float>(FIGleich->Value()));
    DoChange();
}

// Index is the position in FIValues, one less than the number in the setter's name: index 2 goes
// to SetAltValue3. The default branch serves index 3.
void TFraShape::ValueChangeValue(int Index)
{
    if (FUpdating || !FPolygons)
        return;
    const auto v = static_cast<float>(FIValues[size_t(Index)]->Value());
    switch (Index) {
    case 0:
        FPolygons->SetAltValue1(v);
        break;
    case 1:
        FPolygons->SetAltValue2(v);
        break;
    case 2:
        FPolygons->SetAltValue3(v);
        break;
    default:
        FPolygons->SetAltValue4(v);
        break;
    }
    DoChange();
}
