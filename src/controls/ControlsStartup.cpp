#include "ControlsStartup.h"

#include "ExtDlgControls.h"
#include "FormPlacement.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyHintWindow.h"
#include "MyImgList.h"
#include "PanelWheel.h"
#include "Progress.h"
#include "RadioTabStops.h"
#include "ResourceBitmaps.h"

#include <QPainter>

namespace {

class TImgDlgControls final : public TExtDlgControls
{
public:
    TExtDlgButtonMade CreateButton(QWidget *Parent, const TExtDlgButtonParams &Params) const override
    {
        auto *button = new TImgButton(Parent);
        button->SetDefaultSize(Params.LargeImages ? dsImages22 : dsImages18);
        if (Params.Kind != bkCustom)
            button->SetKind(Params.Kind);
        else
            button->SetImages(Params.DefaultImages, qobject_cast<TMyImageList *>(Params.EnabledImages),
                              qobject_cast<TMyImageList *>(Params.DisabledImages), Params.EnabledIndex,
                              Params.DisabledIndex);
        if (!Params.Caption.isEmpty())
            button->SetCaption(Params.Caption);
        button->SetDefault(Params.Default);
        button->SetCancel(Params.Cancel);
        // The help button keeps its kind: it opens help and closes nothing.
        if (Params.Kind != bkHelp && Params.ModalResult != ImgButtonKindResult(Params.Kind))
            button->SetModalResult(Params.ModalResult);
        return {button, button->GetImageWidth(), button->GetImageHeight(), button->Spacing()};
    }

    QCheckBox *CreateCheckBox(QWidget *Parent) const override { return new TMyCheckBox(Parent); }

    bool DrawSymbol(QPainter &Painter, const QRect &Box, int32_t Index) const override
    {
        const TMyImageList *symbols = ExtDlgSymbols();
        if (!symbols || Index < 0 || Index >= symbols->Count())
            return false;
        symbols->Draw(Painter, Box, true, Index);
        return true;
    }
};

TImgDlgControls &DlgControls()
{
    static TImgDlgControls controls;
    return controls;
}

} // namespace

void InitControls()
{
    InitMyImgList();
    InitImageButtons();
    InitResourceBitmaps();
    SetExtDlgControls(&DlgControls());
    // A dialog that scrolls its contents on a small screen scrolls them by the wheel as the
    // other scrolled panels do.
    SetFormScrollBoxHook(&GuardPanelWheel);
    // Long operations step one line for the whole run, shown on the status window's bar.
    InitProgressLine();
    InstallRadioTabStops();
}

void DoneControls()
{
    RemoveRadioTabStops();
    DoneProgressLine();
    FreeHintWindow();
    SetFormScrollBoxHook(nullptr);
    SetExtDlgControls(nullptr);
    DoneResourceBitmaps();
    DoneImageButtons();
    DoneMyImgList();
}
