/*
 * Edits two lists for single characters, rotations and offsets, together with their on/off
 * switches and the maxima for random values. The target is either a TSchriftInfo or a
 * TFeldGrafikText; the accessors hide which, and each edit copies the list, changes the copy and
 * writes it back. The grids hold no values, only a column count and a selection, so after a list
 * changes size its grid must be told before the current value is shown. FChanging keeps values set
 * by the frame itself from being stored as user input, and OnChangeZeichen reports finished edits.
 */
#include "Frame_TanzendeZeichen.h"

#include "EditorGuards.h"
#include "FeldGrafikText.h"
#include "ImageButtons.h"
#include "LayoutView.h"
#include "NumInput.h"
#include "NumberFormat.h"
#include "RangeErrorMsg.h"
#include "SchriftInfo.h"
#include "SpeedButtons.h"
#include "StripGrid.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace {

// Each thread has its own generator, seeded from the clock at its first use there.
std::mt19937 &JitterGenerator()
{
    thread_local std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

// Beyond any maximum the inputs allow; keeps the draw's range representable.
constexpr double TanzMaxJitterSteps = 1.0e9;

TFloatInput *TanzInput(QWidget *Parent, QWidget *Frame, double Min, double Max, double Increment,
                       int Precision, const QRect &Geometry)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(Geometry);
    input->SetPrecision(static_cast<TPrecision>(Precision));
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Increment);
    input->SetShowScrollbar(false);
    ReportRangeErrors(input, Frame);
    return input;
}

QLabel *TanzLabel(const QString &Text, QWidget *Parent, const QRect &Geometry)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(Geometry);
    return label;
}

TImgSpeedBtn *TanzSpeedButton(QWidget *Parent, const QString &Face, const QString &Hint, int X, int Y)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->SetCaption(Face);
    button->setToolTip(Hint);
    button->setGeometry(X, Y, 28, 26);
    return button;
}

TImgButton *TanzButton(QWidget *Parent, const QString &Caption, const QRect &Geometry)
{
    auto *button = new TImgButton(Parent);
    button->SetCaption(Caption);
    button->setGeometry(Geometry);
    return button;
}

} // namespace

// Draws a value in steps of 0.1 from -Max up to, but not including, Max. For Max = 20 there are 20
// * 20 = 400 steps, the draw gives 0 to 399, and the result runs from -20.0 to 19.9. A maximum
// that is zero, negative, infinite or not a number gives 0.
float RandomJitter(float Max)
{
    if (!std::isfinite(Max) || Max <= 0)
        return 0;
    const double n = std::min(std::nearbyint(double(Max) * 20), TanzMaxJitterSteps);
    // A maximum too small for one step ends here: 0.02 * 20 = 0.4 rounds to 0, and the
    // distribution below needs an upper bound of at least 0.
    if (n < 1)
        return 0;
    std::uniform_int_distribution<int64_t> draw(0, static_cast<int64_t>(n) - 1);
    return static_cast<float>(double(draw(JitterGenerator())) / 10.0 - double(Max));
}

// Makes the following draws repeatable, for the calling thread only, since the generator is per
// thread.
void SeedRandomJitter(uint32_t Seed)
{
    JitterGenerator().seed(Seed);
}

TFraTanzendeZeichen::TFraTanzendeZeichen(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraTanzendeZeichen"));
    resize(400, 362);
    BuildRotate();
    BuildOffset();
    // Has to follow both build steps, because it touches the controls of both panels.
    UpdateButtons();
}

// The children are deleted after this body, in QWidget's destructor. Callbacks that repaint a
// grid, update buttons or read the lists would then reach into a frame whose members are gone, so
// they are cut first.
TFraTanzendeZeichen::~TFraTanzendeZeichen()
{
    DetachChildEvents(this);
    CPRotate->OnChange = nullptr;
    CPOffset->OnChange = nullptr;
    DGRotates->OnDrawCell = nullptr;
    DGOffsets->OnDrawCell = nullptr;
}

void TFraTanzendeZeichen::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    // The panels and their lists span the frame, so that a host narrower than the form shows
    // the panels' right edge.
    CPRotate->resize(width(), CPRotate->height());
    CPOffset->resize(width(), CPOffset->height());
    // The lists keep their left margin on the right as well: with x = 8 a frame 300 wide gives
    // lists of 284.
    DGRotates->resize(width() - 2 * DGRotates->x(), DGRotates->height());
    DGOffsets->resize(width() - 2 * DGOffsets->x(), DGOffsets->height());
}

void TFraTanzendeZeichen::BuildRotate()
{
    CPRotate = new TZovCheckPanel(this);
    CPRotate->SetCaption(QStringLiteral("Zeichen einzeln drehen:"));
    CPRotate->setGeometry(0, 0, 400, 164);
    DGRotates = new TStripGrid(CPRotate);
    DGRotates->setGeometry(8, 22, 384, 46);
    // Reads the list anew for each cell, so painting always shows what the target holds. A column
    // without a value is left unpainted.
    DGRotates->OnDrawCell = [this](QPainter &Canvas, int Col, int, const QRect &Rect, bool Selected) {
        const std::vector<float> values = Rotates();
        if (Col >= 0 && Col < int(values.size()))
            PaintValue(Canvas, DGRotates, Rect, Selected, values[size_t(Col)]);
    };
    DGRotates->OnSelectCell = [this](int) { ShowAktRotate(); };
    // Only the destination is passed on; DropRotate takes the grid's current column as the source.
    DGRotates->OnDrop = [this](int, int ToCol) { DropRotate(ToCol); };

    TanzLabel(QStringLiteral("Aktuell:"), CPRotate, QRect(8, 76, 56, 20));
    FIAktRotate = TanzInput(CPRotate, this, -25.0, 25.0, 1, 1, QRect(64, 72, 70, 26));
    // Replaces one entry and writes the whole list back. FChanging is tested because ShowAktRotate
    // sets this same input when the selection moves, which is no edit.
    FIAktRotate->OnChangeValue = [this] {
        const int col = DGRotates->Col();
        std::vector<float> values = Rotates();
        if (FChanging || col < 0 || col >= int(values.size()))
            return;
        values[size_t(col)] = static_cast<float>(FIAktRotate->Value());
        SetRotates(values);
        DGRotates->viewport()->update();
        DoChange();
    };
    FIAktRotate->OnChangeText = [this] { DoInput(); };
    BtnRotAdd = TanzSpeedButton(CPRotate, QStringLiteral("+"), QStringLiteral("Hinzufügen einer weiteren Farbe"), 146, 72);
    BtnRotAdd->OnClick = [this] { RotAdd(); };
    BtnRotInsert = TanzSpeedButton(CPRotate, QStringLiteral("\u2190"),
                                   QStringLiteral("Einfügen einer weiteren Farbe\nan die aktuell ausgewählte Stelle"),
                                   176, 72);
    BtnRotInsert->OnClick = [this] { RotInsert(); };
    BtnRotDelete = TanzSpeedButton(CPRotate, QStringLiteral("\u2212"), QStringLiteral("Entfernt die aktuelle Farbe"), 206, 72);
    BtnRotDelete->OnClick = [this] { RotDelete(); };
    TanzLabel(QStringLiteral("Max. zufällige Drehung"), CPRotate, QRect(8, 106, 150, 20));
    FIMaxRotate = TanzInput(CPRotate, this, 0, 25, 1, 0, QRect(158, 102, 56, 26));
    // Set before the callback is assigned, so this starting value is stored nowhere. Show replaces
    // it with the target's own maximum.
    FIMaxRotate->SetValue(20);
    // The maximum only bounds later random draws made here; values already in the list stay as
    // they are, even if they now lie beyond it.
    FIMaxRotate->OnChangeValue = [this] {
        if (FChanging)
            return;
        const float value = static_cast<float>(FIMaxRotate->Value());
        if (FInfo)
            FInfo->SetCharMaxRotate(value);
        else if (FFeld)
            FFeld->SetCharMaxRotate(value);
        DoChange();
    };
    FIMaxRotate->OnChangeText = [this] { DoInput(); };
    TanzLabel(QStringLiteral("Grad"), CPRotate, QRect(218, 106, 36, 20));
    BtnRotAnzahl =
        TanzButton(CPRotate, QStringLiteral("Werteanzahl = Zeichenanzahl"), QRect(176, 132, 216, 26));
    BtnRotAnzahl->OnClick = [this] { RotAnzahl(); };
    BtnRotZufall = TanzButton(CPRotate, QStringLiteral("Zufällige Drehung"), QRect(260, 102, 132, 26));
    BtnRotZufall->OnClick = [this] { RotZufall(); };

    CPRotate->OnChecked = [this] {
        if (FChanging)
            return;
        const bool on = CPRotate->Checked();
        if (FInfo)
            FInfo->SetCharRotate(on);
        else if (FFeld)
            FFeld->SetCharRotate(on);
        // SetInfos leaves at most one target set, so this runs only when the switch was stored in
        // the field just above. It comes before DoChange, so a listener finds the characters
        // already reset.
        if (FFeld)
            FFeld->ResetTextChars();
        DoChange();
    };
    // Separate from OnChecked: this stores nothing and only brings the grid and the buttons in
    // line with the panel's state.
    CPRotate->OnChange = [this] {
        DGRotates->viewport()->update();
        UpdateButtons();
    };
}

void TFraTanzendeZeichen::BuildOffset()
{
    CPOffset = new TZovCheckPanel(this);
    CPOffset->SetCaption(QStringLiteral("Zeichen einzeln verschieben:"));
    CPOffset->setGeometry(0, 170, 400, 192);
    DGOffsets = new TStripGrid(CPOffset);
    DGOffsets->SetRowCount(2);
    DGOffsets->setGeometry(8, 22, 384, 70);
    DGOffsets->OnDrawCell = [this](QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected) {
        const std::vector<TGPPointF> values = Offsets();
        if (Col >= 0 && Col < int(values.size()))
            PaintValue(Canvas, DGOffsets, Rect, Selected, Row == 0 ? values[size_t(Col)].X : values[size_t(Col)].Y);
    };
    DGOffsets->OnSelectCell = [this](int) {
        ShowAktOffset();
        DGOffsets->viewport()->update();
    };
    DGOffsets->OnDrop = [this](int, int ToCol) { DropOffset(ToCol); };

    TanzLabel(QStringLiteral("Aktuell:"), CPOffset, QRect(8, 100, 56, 20));
    FIAktOffsetX = TanzInput(CPOffset, this, -9.9, 9.9, 0.1, 1, QRect(64, 96, 62, 26));
    FIAktOffsetY = TanzInput(CPOffset, this, -9.9, 9.9, 0.1, 1, QRect(128, 96, 62, 26));
    // Both inputs share one handler that writes X and Y as a pair, so the input not being edited
    // must already show the selected column's value. ShowAktOffset sees to that.
    for (TFloatInput *input : {FIAktOffsetX, FIAktOffsetY}) {
        input->OnChangeValue = [this] {
            const int col = DGOffsets->Col();
            std::vector<TGPPointF> values = Offsets();
            if (FChanging || col < 0 || col >= int(values.size()))
                return;
            values[size_t(col)] = {static_cast<float>(FIAktOffsetX->Value()),
                                   static_cast<float>(FIAktOffsetY->Value())};
            SetOffsets(values);
            // A TSchriftInfo target has no preview to redraw, and a field may have none at the
            // moment.
            if (FFeld)
                if (ILayoutView *view = FFeld->Preview())
                    view->Invalidate();
            DGOffsets->viewport()->update();
            DoChange();
        };
        input->OnChangeText = [this] { DoInput(); };
    }
    BtnOffAdd = TanzSpeedButton(CPOffset, QStringLiteral("+"), QStringLiteral("Hinzufügen einer weiteren Farbe"), 200, 96);
    BtnOffAdd->OnClick = [this] { OffAdd(); };
    BtnOffInsert = TanzSpeedButton(CPOffset, QStringLiteral("\u2190"),
                                   QStringLiteral("Einfügen einer weiteren Farbe\nan die aktuell ausgewählte Stelle"),
                                   230, 96);
    BtnOffInsert->OnClick = [this] { OffInsert(); };
    BtnOffDelete = TanzSpeedButton(CPOffset, QStringLiteral("\u2212"), QStringLiteral("Entfernt die aktuelle Farbe"), 260, 96);
    BtnOffDelete->OnClick = [this] { OffDelete(); };
    TanzLabel(QStringLiteral("Max. zufälliger Versatz\n(horiz./vert.):"), CPOffset, QRect(8, 124, 142, 32));
    FIMaxOffsetX = TanzInput(CPOffset, this, 0.0, 9.9, 0.1, 1, QRect(150, 128, 54, 26));
    FIMaxOffsetY = TanzInput(CPOffset, this, 0.0, 9.9, 0.1, 1, QRect(206, 128, 54, 26));
    // The handler captures its own input and compares it with FIMaxOffsetX to tell which of the
    // two maxima to store.
    for (TFloatInput *input : {FIMaxOffsetX, FIMaxOffsetY}) {
        input->OnChangeValue = [this, input] {
            if (FChanging)
                return;
            const float value = static_cast<float>(input->Value());
            const bool x = input == FIMaxOffsetX;
            if (FInfo)
                x ? FInfo->SetCharMaxOffsetX(value) : FInfo->SetCharMaxOffsetY(value);
            else if (FFeld)
                x ? FFeld->SetCharMaxOffsetX(value) : FFeld->SetCharMaxOffsetY(value);
            DoChange();
        };
        input->OnChangeText = [this] { DoInput(); };
    }
    BtnOffAnzahl =
        TanzButton(CPOffset, QStringLiteral("Werteanzahl = Zeichenanzahl"), QRect(176, 162, 216, 26));
    BtnOffAnzahl->OnClick = [this] { OffAnzahl(); };
    BtnOffZufall = TanzButton(CPOffset, QStringLiteral("Zufälliger Versatz"), QRect(266, 128, 126, 26));
    BtnOffZufall->OnClick = [this] { OffZufall(); };

    CPOffset->OnChecked = [this] {
        if (FChanging)
            return;
        const bool on = CPOffset->Checked();
        if (FInfo)
            FInfo->SetCharOffset(on);
        else if (FFeld)
            FFeld->SetCharOffset(on);
        if (FFeld)
            FFeld->ResetTextChars();
        DoChange();
    };
    CPOffset->OnChange = [this] {
        DGOffsets->viewport()->update();
        UpdateButtons();
    };
}

// Clearing the other pointer keeps at most one target active. The accessors ask FInfo first, so a
// stale one would hide a field set later. Neither target is owned; it must stay alive until it is
// replaced here.
void TFraTanzendeZeichen::SetInfos(TSchriftInfo *Info)
{
    FFeld = nullptr;
    FInfo = Info;
    Show();
}

void TFraTanzendeZeichen::SetInfos(TFeldGrafikText *Feld)
{
    FInfo = nullptr;
    FFeld = Feld;
    Show();
}

// Loads everything from the target and selects the first column of both lists. ShowAktRotate and
// ShowAktOffset open the same flag scope inside this one, so the flag has to survive the end of an
// inner scope for the later SetValue calls to stay silent. Without a target the switches are off,
// the lists empty and the maxima 0.
void TFraTanzendeZeichen::Show()
{
    TFlagScope changing(FChanging);
    const bool rotate = FInfo ? FInfo->CharRotate() : FFeld && FFeld->CharRotate();
    const bool offset = FInfo ? FInfo->CharOffset() : FFeld && FFeld->CharOffset();
    CPRotate->SetChecked(rotate);
    DGRotates->SetColCount(int(Rotates().size()));
    DGRotates->SetCol(0);
    ShowAktRotate();
    FIMaxRotate->SetValue(MaxRotate());
    CPOffset->SetChecked(offset);
    DGOffsets->SetColCount(int(Offsets().size()));
    DGOffsets->SetCol(0);
    ShowAktOffset();
    FIMaxOffsetX->SetValue(MaxOffsetX());
    FIMaxOffsetY->SetValue(MaxOffsetY());
    // Leaves room for the horizontal scroll bar inside the fixed grid heights. With a bar of 16
    // pixels the single row gets 40 - 16 = 24 and each of the two offset rows (64 - 16) / 2 = 24,
    // so both grids have equally high cells.
    DGRotates->SetRowHeight(40 - DGRotates->ScrollBarSize());
    DGOffsets->SetRowHeight((64 - DGOffsets->ScrollBarSize()) / 2);
    UpdateButtons();
}

// Returns a copy; a change to it takes effect only through SetRotates. Without a target the list
// is empty, which the callers' range checks turn into doing nothing.
std::vector<float> TFraTanzendeZeichen::Rotates() const
{
    if (FInfo)
        return FInfo->CharRotates();
    if (FFeld)
        return FFeld->CharRotates();
    return {};
}

// A field also has its text characters reset, after the new list is stored. Without a target the
// values are dropped silently, so the methods that add values test for a target first.
void TFraTanzendeZeichen::SetRotates(const std::vector<float> &Values)
{
    if (FInfo) {
        FInfo->SetCharRotates(Values);
    } else if (FFeld) {
        FFeld->SetCharRotates(Values);
        FFeld->ResetTextChars();
    }
}

std::vector<TGPPointF> TFraTanzendeZeichen::Offsets() const
{
    if (FInfo)
        return FInfo->CharOffsets();
    if (FFeld)
        return FFeld->CharOffsets();
    return {};
}

void TFraTanzendeZeichen::SetOffsets(const std::vector<TGPPointF> &Values)
{
    if (FInfo) {
        FInfo->SetCharOffsets(Values);
    } else if (FFeld) {
        FFeld->SetCharOffsets(Values);
        FFeld->ResetTextChars();
    }
}

float TFraTanzendeZeichen::MaxRotate() const
{
    return FInfo ? FInfo->CharMaxRotate() : FFeld ? FFeld->CharMaxRotate() : 0;
}

float TFraTanzendeZeichen::MaxOffsetX() const
{
    return FInfo ? FInfo->CharMaxOffsetX() : FFeld ? FFeld->CharMaxOffsetX() : 0;
}

float TFraTanzendeZeichen::MaxOffsetY() const
{
    return FInfo ? FInfo->CharMaxOffsetY() : FFeld ? FFeld->CharMaxOffsetY() : 0;
}

// The fixed order matters for seeded runs, where the same draw must land on the same axis. An axis
// whose maximum is 0 uses up no draw, so with MaxOffsetX() at 0 the next draw goes to Y.
TGPPointF TFraTanzendeZeichen::RandomOffset() const
{
    // X first, then Y: two draws in this order.
    const float x = RandomJitter(MaxOffsetX());
    const float y = RandomJitter(MaxOffsetY());
    return {x, y};
}

// Without a callback four characters are assumed. A negative answer becomes 0, because the result
// is used as a list size.
int TFraTanzendeZeichen::CharCount()
{
    return std::max(0, OnGetCharCount ? OnGetCharCount(this) : 4);
}

// Brings the input in line with the selected column, or empties it if that column has no value. It
// must run after both the list and the grid's column are up to date, since it reads the two.
void TFraTanzendeZeichen::ShowAktRotate()
{
    TFlagScope changing(FChanging);
    const std::vector<float> values = Rotates();
    const int col = DGRotates->Col();
    if (col >= 0 && col < int(values.size()))
        FIAktRotate->SetValue(values[size_t(col)]);
    else
        FIAktRotate->SetText(QString());
    UpdateButtons();
}

void TFraTanzendeZeichen::ShowAktOffset()
{
    // Keeps a half-filled pair from being stored. Going from a column with {1, 2} to one with {3,
    // 4}, the inputs show 3 and 2 for a moment, and the shared handler would write that into the
    // new column.
    TFlagScope changing(FChanging);
    const std::vector<TGPPointF> values = Offsets();
    const int col = DGOffsets->Col();
    if (col >= 0 && col < int(values.size())) {
        FIAktOffsetX->SetValue(values[size_t(col)].X);
        FIAktOffsetY->SetValue(values[size_t(col)].Y);
    } else {
        FIAktOffsetX->SetText(QString());
        FIAktOffsetY->SetText(QString());
    }
    UpdateButtons();
}

void TFraTanzendeZeichen::UpdateButtons()
{
    // A stored record may hold an empty list: no current value then, and nothing to delete.
    const int rotates = int(Rotates().size());
    const bool rotOn = CPRotate->Enabled();
    // Deleting is offered from two values upwards. RotDelete itself checks only the column, so
    // this button state is what keeps the last value from being deleted.
    BtnRotDelete->setEnabled(rotOn && rotates > 1);
    FIAktRotate->setEnabled(rotOn && DGRotates->Col() >= 0 && DGRotates->Col() < rotates);
    const int offsets = int(Offsets().size());
    const bool offOn = CPOffset->Enabled();
    BtnOffDelete->setEnabled(offOn && offsets > 1);
    const bool offAkt = offOn && DGOffsets->Col() >= 0 && DGOffsets->Col() < offsets;
    FIAktOffsetX->setEnabled(offAkt);
    FIAktOffsetY->setEnabled(offAkt);
}

// Does not test FChanging, unlike DoInput; callers must have ruled out changes made by the frame
// itself.
void TFraTanzendeZeichen::DoChange()
{
    if (OnChangeZeichen)
        OnChangeZeichen(this);
}

// Reports text while it is being typed, before it counts as a value; nothing is stored here.
void TFraTanzendeZeichen::DoInput()
{
    if (!FChanging && OnChangeInput)
        OnChangeInput(this);
}

// Appends a random value and selects it: with three values the new one gets column 3 of now four.
// The list is stored before the grid grows, because painting a cell reads the stored list.
void TFraTanzendeZeichen::RotAdd()
{
    if (!FInfo && !FFeld)
        return;
    std::vector<float> values = Rotates();
    values.push_back(RandomJitter(MaxRotate()));
    SetRotates(values);
    DGRotates->SetColCount(int(values.size()));
    DGRotates->SetCol(int(values.size()) - 1);
    ShowAktRotate();
    DoChange();
}

void TFraTanzendeZeichen::RotInsert()
{
    if (!FInfo && !FFeld)
        return;
    std::vector<float> values = Rotates();
    // Also copes with an empty list and with no selection: a column of -1 becomes 0, and the upper
    // limit is the end of the list, where inserting is still valid. Otherwise the new value takes
    // the selected place, so at column 2 the old value moves to column 3.
    const int at = std::clamp(DGRotates->Col(), 0, int(values.size()));
    values.insert(values.begin() + at, RandomJitter(MaxRotate()));
    SetRotates(values);
    DGRotates->SetColCount(int(values.size()));
    DGRotates->SetCol(at);
    ShowAktRotate();
    DoChange();
}

// Needs no test for a target, since the list is empty without one and the column check then
// returns.
void TFraTanzendeZeichen::RotDelete()
{
    std::vector<float> values = Rotates();
    const int col = DGRotates->Col();
    if (col < 0 || col >= int(values.size()))
        return;
    values.erase(values.begin() + col);
    SetRotates(values);
    // The selection stays inside the shorter list.
    DGRotates->SetColCount(int(values.size()));
    DGRotates->SetCol(col);
    ShowAktRotate();
    DoChange();
}

// Matches the number of values to CharCount(). With four characters, two values gain two random
// ones, while six values lose their last two; those in front stay unchanged. If the number already
// fits, nothing is stored or reported.
void TFraTanzendeZeichen::RotAnzahl()
{
    if (!FInfo && !FFeld)
        return;
    const int n = CharCount();
    std::vector<float> values = Rotates();
    if (n == int(values.size()))
        return;
    while (int(values.size()) < n)
        values.push_back(RandomJitter(MaxRotate()));
    // Has an effect only when shortening, as the loop above has already filled a shorter list up
    // to n.
    values.resize(size_t(n));
    SetRotates(values);
    DGRotates->SetColCount(n);
    // Applies the selection again under the new column count; ShowAktRotate then reads back
    // whichever column results.
    DGRotates->SetCol(DGRotates->Col());
    ShowAktRotate();
    DoChange();
}

// Draws each value anew but keeps their number and the selection. The column count does not
// change, so the grid is asked to repaint explicitly.
void TFraTanzendeZeichen::RotZufall()
{
    if (!FInfo && !FFeld)
        return;
    std::vector<float> values = Rotates();
    for (float &value : values)
        value = RandomJitter(MaxRotate());
    SetRotates(values);
    ShowAktRotate();
    DGRotates->viewport()->update();
    DoChange();
}

void TFraTanzendeZeichen::OffAdd()
{
    if (!FInfo && !FFeld)
        return;
    std::vector<TGPPointF> values = Offsets();
    values.push_back(RandomOffset());
    SetOffsets(values);
    DGOffsets->SetColCount(int(values.size()));
    DGOffsets->SetCol(int(values.size()) - 1);
    ShowAktOffset();
    DoChange();
}

// Works like RotInsert, with clamping for an empty list, but draws a pair bounded by the two
// offset maxima.
void TFraTanzendeZeichen::OffInsert()
{
    if (!FInfo && !FFeld)
        return;
    std::vector<TGPPointF> values = Offsets();
    const int at = std::clamp(DGOffsets->Col(), 0, int(values.size()));
    values.insert(values.begin() + at, RandomOffset());
    SetOffsets(values);
    DGOffsets->SetColCount(int(values.size()));
    DGOffsets->SetCol(at);
    ShowAktOffset();
    DoChange();
}

void TFraTanzendeZeichen::OffDelete()
{
    std::vector<TGPPointF> values = Offsets();
    const int col = DGOffsets->Col();
    if (col < 0 || col >= int(values.size()))
        return;
    values.erase(values.begin() + col);
    SetOffsets(values);
    DGOffsets->SetColCount(int(values.size()));
    // After the last of four offsets is deleted, this passes 3 to a grid of three columns.
    // ShowAktOffset reads the resulting column back and checks it against the list.
    DGOffsets->SetCol(col);
    ShowAktOffset();
    DoChange();
}

void TFraTanzendeZeichen::OffAnzahl()
{
    if (!FInfo && !FFeld)
        return;
    const int n = CharCount();
    std::vector<TGPPointF> values = Offsets();
    if (n == int(values.size()))
        return;
    // Each added entry takes its X and Y from RandomOffset, so the maxima now in force apply to
    // it, while existing entries keep their values.
    while (int(values.size()) < n)
        values.push_back(RandomOffset());
    values.resize(size_t(n));
    SetOffsets(values);
    DGOffsets->SetColCount(n);
    DGOffsets->SetCol(DGOffsets->Col());
    ShowAktOffset();
    DoChange();
}

void TFraTanzendeZeichen::OffZufall()
{
    if (!FInfo && !FFeld)
        return;
    std::vector<TGPPointF> values = Offsets();
    for (TGPPointF &value : values)
        value = RandomOffset();
    SetOffsets(values);
    ShowAktOffset();
    DGOffsets->viewport()->update();
    DoChange();
}

// Moves the selected value to ToCol and keeps it selected. The grid's current column must
// therefore still be the one the drag began at. Dropping a value on its own place changes and
// reports nothing.
void TFraTanzendeZeichen::DropRotate(int ToCol)
{
    std::vector<float> values = Rotates();
    const int from = DGRotates->Col();
    const int n = int(values.size());
    if (from < 0 || from >= n || ToCol < 0 || ToCol >= n || from == ToCol)
        return;
    const float moving = values[size_t(from)];
    // Removing first makes the value end up exactly at ToCol in both directions: in a, b, c, d,
    // moving column 0 to 2 gives b, c, a, d, and column 3 to 1 gives a, d, b, c. ToCol is at most
    // n - 1, the length after the removal, so the insertion point is valid.
    values.erase(values.begin() + from);
    values.insert(values.begin() + ToCol, moving);
    SetRotates(values);
    DGRotates->SetCol(ToCol);
    ShowAktRotate();
    DGRotates->viewport()->update();
    DoChange();
}

// The offset counterpart of DropRotate: X and Y of a column move together as one entry, whichever
// of the two rows was dragged.
void TFraTanzendeZeichen::DropOffset(int ToCol)
{
    std::vector<TGPPointF> values = Offsets();
    const int from = DGOffsets->Col();
    const int n = int(values.size());
    if (from < 0 || from >= n || ToCol < 0 || ToCol >= n || from == ToCol)
        return;
    const TGPPointF moving = values[size_t(from)];
    values.erase(values.begin() + from);
    values.insert(values.begin() + ToCol, moving);
    SetOffsets(values);
    DGOffsets->SetCol(ToCol);
    ShowAktOffset();
    DGOffsets->viewport()->update();
    DoChange();
}

void TFraTanzendeZeichen::PaintValue(QPainter &Canvas, TStripGrid *Grid, const QRect &Rect, bool Selected,
                                     float Value)
{
    const bool enabled = Grid->isEnabled();
    QColor back = palette().color(QPalette::Base);
    QColor text = palette().color(QPalette::Text);
    // Disabled outranks selected, so a switched-off list shows no highlight.
    if (!enabled) {
        back = palette().color(QPalette::Window);
        text = Qt::gray;
    } else if (Selected) {
        back = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    }
    // The background goes first, as it would cover the lines and the text. Only the right and
    // bottom edges are drawn, so neighbouring cells share a single line instead of showing a
    // double one.
    Canvas.fillRect(Rect, back);
    Canvas.setPen(palette().color(QPalette::Mid));
    Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
    Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
    Canvas.setPen(text);
    Canvas.drawText(Rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                    GermanFixed(double(Value), 1));
}
