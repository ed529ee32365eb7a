/*
 * Connects the document model to replaceable editor and window services, and implements the line
 * list of a layer panel. Each service is reached through a file-wide pointer that starts at a
 * do-nothing default and returns to it when nullptr is set. The object overview has no default and
 * may be null. Setters only swap the pointer: they free nothing, and a reference fetched earlier
 * still means the previous object.
 */
#include "EditServices.h"

#include <algorithm>
#include <utility>

namespace {

// Until the main window installs its helper nothing is selected: fields that tests or the
// history free directly are never held here.
class TDefaultEditHelper : public TEditHelper
{
public:
    using TEditHelper::ChangePos;
    using TEditHelper::ChangeSize;
    void AddSelBuffer(TFeldBasis *, bool) override {}
    void ClearSelBuffer() override {}
    QString AnzahlObjekte() const override { return {}; }
    void UpdateStatus() override {}
    void ClipboardCopy(const QString &) override {}
    void AddUndoPaste() override {}
    // An override hides the base's other overloads of that name; the using declarations above keep
    // the float forms callable.
    void ChangePos(int32_t, int32_t) override {}
    void ChangeSize(int32_t, int32_t) override {}
};

TDefaultEditHelper DefaultEditHelper;
TUndoRedo DefaultUndoRedo;
TFrmStatus DefaultFrmStatus;
TMainWindowHooks DefaultMainWindowHooks;

TEditHelper *AktEditHelper = &DefaultEditHelper;
TUndoRedo *AktUndoRedo = &DefaultUndoRedo;
TFrmStatus *AktFrmStatus = &DefaultFrmStatus;
TMainWindowHooks *AktMainWindowHooks = &DefaultMainWindowHooks;
TFrmFeldInspektor *AktFrmFeldInspektor = nullptr;
std::function<std::unique_ptr<TFraLayer>()> FraLayerMaker;
int32_t AktScreenCursor = 0;

} // namespace

void TFeldLines::Insert(int32_t Index, TFeldBasis *Feld, bool Selected)
{
    // With three lines, -1 and 7 both become 3, the end; 3 itself is already a valid position.
    if (Index < 0 || Index > Count())
        Index = Count();
    FLines.insert(FLines.begin() + Index, TFeldLine{Feld, Selected});
}

void TFeldLines::Delete(int32_t Index)
{
    // An index outside the list is ignored, so the -1 of a failed IndexOf can be passed on
    // unchecked.
    if (Index >= 0 && Index < Count())
        FLines.erase(FLines.begin() + Index);
}

int32_t TFeldLines::IndexOf(const TFeldBasis *Feld) const
{
    // Compares addresses only; if a field has several lines, the first one is found.
    const auto It = std::find_if(FLines.begin(), FLines.end(),
                                 [Feld](const TFeldLine &Line) { return Line.Feld == Feld; });
    return It == FLines.end() ? -1 : static_cast<int32_t>(It - FLines.begin());
}

TEditHelper &EditHelper()
{
    return *AktEditHelper;
}

void SetEditHelper(TEditHelper *Value)
{
    AktEditHelper = Value ? Value : &DefaultEditHelper;
}

bool EditHelperInstalled()
{
    return AktEditHelper != &DefaultEditHelper;
}

TUndoRedo &UndoRedo()
{
    return *AktUndoRedo;
}

void SetUndoRedo(TUndoRedo *Value)
{
    AktUndoRedo = Value ? Value : &DefaultUndoRedo;
}

TFrmStatus &FrmStatus()
{
    return *AktFrmStatus;
}

void SetFrmStatus(TFrmStatus *Value)
{
    AktFrmStatus = Value ? Value : &DefaultFrmStatus;
}

TMainWindowHooks &MainWindowHooks()
{
    return *AktMainWindowHooks;
}

void SetMainWindowHooks(TMainWindowHooks *Value)
{
    AktMainWindowHooks = Value ? Value : &DefaultMainWindowHooks;
}

TFrmFeldInspektor *FrmFeldInspektor()
{
    return AktFrmFeldInspektor;
}

void SetFrmFeldInspektor(TFrmFeldInspektor *Value)
{
    AktFrmFeldInspektor = Value;
}

std::unique_ptr<TFraLayer> CreateFraLayer()
{
    // A maker that returns null falls through to the plain panel, so the result is never null.
    if (FraLayerMaker)
        if (auto Frame = FraLayerMaker())
            return Frame;
    return std::make_unique<TFraLayer>();
}

void SetFraLayerMaker(std::function<std::unique_ptr<TFraLayer>()> Maker)
{
    FraLayerMaker = std::move(Maker);
}

void SetStatusText(const QString &Text)
{
    MainWindowHooks().SetStatusText(Text);
}

int32_t GetScreenCursor()
{
    return AktScreenCursor;
}

void SetScreenCursor(int32_t Cursor)
{
    // Stored before the hooks are called, so a hook that asks GetScreenCursor gets the new number.
    // Hooks installed later are not told the current cursor until the next call.
    AktScreenCursor = Cursor;
    MainWindowHooks().ShowScreenCursor(Cursor);
}
