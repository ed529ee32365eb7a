#include "ControlsStartup.h"

#include "ExtDlgControls.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyImgList.h"

#include <QPainter>

namespace {

class TImgDlgControls final : public TExtDlgControls
{
public:
    TExtDlgButtonMade CreateButton(QWidget *Parent, const TExtDlgButtonSpec &Spec) const override
    {
        auto *button = new TImgButton(Parent);
        button->SetDefaultSize(Spec.LargeImages ? dsImages22 : dsImages18);
        if (Spec.Kind != bkCustom)
            button->SetKind(Spec.Kind);
        else
            button->SetImages(Spec.DefaultImages, qobject_cast<TMyImageList *>(Spec.EnabledImages),
                              qobject_cast<TMyImageList *>(Spec.DisabledImages), Spec.EnabledIndex, Spec.DisabledIndex);
        if (!Spec.Caption.isEmpty())
            button->SetCaption(Spec.Caption);
        button->SetDefault(Spec.Default);
        button->SetCancel(Spec.Cancel);
        // The help button keeps its kind: it opens help and closes nothing.
        if (Spec.Kind != bkHelp && Spec.ModalResult != ImgButtonKindResult(Spec.Kind))
            button->SetModalResult(Spec.ModalResult);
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
    SetExtDlgControls(&DlgControls());
}

void DoneControls()
{
    SetExtDlgControls(nullptr);
    DoneImageButtons();
    DoneMyImgList();
}
