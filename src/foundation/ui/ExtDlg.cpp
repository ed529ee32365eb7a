#include "ExtDlg.h"

#include "AccelText.h"
#include "ExtDlgForm.h"
#include "FormPlacement.h"
#include "LineBreaks.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace {

std::function<void(int32_t)> &Beeper()
{
    static std::function<void(int32_t)> beeper = [](int32_t) { QApplication::beep(); };
    return beeper;
}

QFont FontOf(const QWidget *Owner)
{
    return Owner ? Owner->font() : QApplication::font();
}

// The text with its placeholders filled. Where "&" marks a key, the texts put in (names, file
// names, messages) show their "&" as it stands.
QString FilledInfo(const QStringList &Info, const TFormatArgs &Args, bool AccelChars)
{
    if (!AccelChars)
        return FormatParams(Info.join(u'\n'), Args);
    TFormatArgs shown = Args;
    for (TFormatArg &arg : shown)
        if (arg.Kind() == TFormatArg::fkText)
            arg = TFormatArg(EscapeAccel(arg.Text()));
    return FormatParams(Info.join(u'\n'), shown);
}

} // namespace

void TExtDlgButton::Changed()
{
    FCollection->Update(this);
}

void TExtDlgButton::SetCaption(const QString &V)
{
    FCaption = V;
    Changed();
}

void TExtDlgButton::SetDefaultImages(bool V)
{
    FDefaultImages = V;
    Changed();
}

void TExtDlgButton::SetDisabledIndex(int32_t V)
{
    FDisabledIndex = V;
    Changed();
}

void TExtDlgButton::SetEnabledIndex(int32_t V)
{
    FEnabledIndex = V;
    Changed();
}

void TExtDlgButton::SetKind(TImgButtonKind V)
{
    FKind = V;
    Changed();
}

QString TExtDlgButton::DisplayName() const
{
    return FCaption.isEmpty() ? QStringLiteral("TExtDlgButton%1").arg(FIndex) : FCaption;
}

void TExtDlgButton::Assign(const TExtDlgButton &Source)
{
    FCaption = Source.FCaption;
    FDefaultImages = Source.FDefaultImages;
    FDisabledIndex = Source.FDisabledIndex;
    FEnabledIndex = Source.FEnabledIndex;
    FKind = Source.FKind;
    Changed();
}

QObject *TExtDlgButton::EnabledImages() const
{
    return FCollection->Dialog()->EnabledImages();
}

QObject *TExtDlgButton::DisabledImages() const
{
    QObject *disabled = FCollection->Dialog()->DisabledImages();
    return disabled ? disabled : EnabledImages();
}

TExtDlgButton &TExtDlgButtons::Add()
{
    FItems.push_back(std::make_unique<TExtDlgButton>(this, int32_t(FItems.size())));
    Update(FItems.back().get());
    return *FItems.back();
}

void TExtDlgButtons::Update(TExtDlgButton *)
{
    FDialog->ButtonsChanged();
}

TExtDialog::TExtDialog(QWidget *AOwner) : QObject(AOwner)
{
    FFont = FontOf(AOwner);
    FBtnFont = FFont;
}

TExtDialog::~TExtDialog()
{
    delete FDlgForm.data();
}

QWidget *TExtDialog::Owner() const
{
    return qobject_cast<QWidget *>(parent());
}

int32_t TExtDialog::ButtonCount() const
{
    int32_t count = FBtnSystem.Count() + FDlgButtons.Count();
    if (count == 0)
        count = 1;
    return count + (FHelpContext != 0 ? 1 : 0);
}

void TExtDialog::ButtonsChanged()
{
    if (FBtnDefault > ButtonCount())
        FBtnDefault = ButtonCount();
}

void TExtDialog::SetBtnSystem(TBtnSystemSet V)
{
    FBtnSystem = (V.Empty() && FDlgButtons.Count() == 0) ? TBtnSystemSet{mbOK} : V;
    ButtonsChanged();
}

void TExtDialog::SetBtnDefault(int32_t V)
{
    FBtnDefault = std::clamp(V, 1, std::max(1, ButtonCount()));
}

void TExtDialog::SetBtnFont(const QFont &V)
{
    FBtnFont = V;
    FBtnParentFont = false;
}

void TExtDialog::SetBtnParentFont(bool V)
{
    FBtnParentFont = V;
    if (V)
        FBtnFont = FontOf(Owner());
}

void TExtDialog::SetFont(const QFont &V)
{
    FFont = V;
    FParentFont = false;
}

void TExtDialog::SetParentFont(bool V)
{
    FParentFont = V;
    if (V)
        FFont = FontOf(Owner());
}

void TExtDialog::AddButton(const QString &ACaption, bool ADefaultImages, int32_t ADisabledIndex, int32_t AEnabledIndex)
{
    TExtDlgButton &item = FDlgButtons.Add();
    item.SetCaption(ACaption);
    item.SetDefaultImages(ADefaultImages);
    item.SetDisabledIndex(ADisabledIndex);
    item.SetEnabledIndex(AEnabledIndex);
}

void TExtDialog::BringToFront()
{
    if (FDlgForm) {
        FDlgForm->raise();
        FDlgForm->activateWindow();
    }
}

QWidget *TExtDialog::DlgForm() const
{
    return FDlgForm.data();
}

int32_t TExtDialog::Execute()
{
    return Show(FInfo.join(u'\n'), {});
}

int32_t TExtDialog::ExecuteParams(const TFormatArgs &Args)
{
    return Show(FilledInfo(FInfo, Args, FShowAccelChar), {});
}

int32_t TExtDialog::ExecuteParams(const TFormatArgs &Args, int32_t X, int32_t Y, int32_t OffsetY)
{
    TShowRequest request;
    request.AtPoint = X >= 0;
    request.X = X;
    request.Y = Y;
    request.OffsetY = OffsetY;
    return Show(FilledInfo(FInfo, Args, FShowAccelChar), request);
}

int32_t TExtDialog::ShowBalloon(QWidget *Control, int32_t Offset)
{
    return ShowBalloon(Control, Offset, {});
}

int32_t TExtDialog::ShowBalloon(QWidget *Control, int32_t Offset, const TFormatArgs &Args)
{
    TShowRequest request;
    request.Balloon = Control != nullptr;
    request.Control = Control;
    request.Offset = Offset;
    return Show(FilledInfo(FInfo, Args, FShowAccelChar), request);
}

void TExtDialog::Beep() const
{
    if (!FModulSound && !FSound)
        return;
    if (Beeper())
        Beeper()(ExtDlgBeepType(FDialogType));
}

int32_t TExtDialog::Show(const QString &Text, const TShowRequest &Request)
{
    // Timer, window and text go whatever happens, also when showing throws.
    struct TCleanup
    {
        TExtDialog &D;
        ~TCleanup()
        {
            delete D.FTimer.data();
            delete D.FDlgForm.data();
            D.FText.clear();
            D.FShowBalloon = false;
        }
    } cleanup{*this};

    FText = WithLineFeeds(Text);
    QWidget *owner = Owner();
    auto *form = new TExtDlgForm(*this, owner ? owner->window() : nullptr, Request.Balloon);
    FDlgForm = form;
    if (FAutoClose > 0) {
        FTimer = new QTimer(form);
        FTimer->setSingleShot(true);
        FTimer->setInterval(FAutoClose * 1000);
        connect(FTimer, &QTimer::timeout, form, [form] { form->done(mrCancel); });
        FTimer->start();
    }
    int32_t top = 0;
    if (Request.Balloon) {
        QFont bold = FFont;
        bold.setBold(true);
        top = QFontMetrics(bold).height() + 15;
    }
    form->Build(top);
    if (Request.Balloon)
        form->PlaceBalloon(Request.Control, Request.Offset);
    else if (Request.AtPoint)
        form->PlaceAtPoint(Request.X, Request.Y, Request.OffsetY);
    else if (FPosition == poParentCenter && !owner)
        PlaceForm(form, poAppCenter);
    else
        PlaceForm(form, FPosition);
    Beep();
    const int32_t result = form->exec();
    if (FCheckBox)
        FCheckBoxChecked = FCheckBox->isChecked();
    return result;
}

int32_t ExtDlgBeepType(TMsgDlgType Type)
{
    switch (Type) {
    case mtWarning: return 0x30;
    case mtError: return 0x10;
    case mtInformation: return 0x40;
    case mtConfirmation: return 0x20;
    case mtCustom: break;
    }
    return -1;
}

void SetExtDlgBeeper(std::function<void(int32_t)> Beeper_)
{
    Beeper() = std::move(Beeper_);
}

int32_t ExtDlgTypeSymbol(TMsgDlgType Type)
{
    switch (Type) {
    case mtWarning: return 25;
    case mtError: return 8;
    case mtInformation: return 19;
    case mtConfirmation: return 45;
    case mtCustom: break;
    }
    return -1;
}

int32_t ExecuteMessage(QWidget *Parent, const QString &Title, TMsgDlgType Type, TBtnSystemSet Buttons,
                       const QStringList &Lines, const TFormatArgs &Args)
{
    TExtDialog dialog(Parent);
    dialog.SetTitle(Title);
    dialog.SetDialogType(Type);
    dialog.SetBtnSystem(Buttons);
    dialog.SetInfo(Lines);
    return dialog.ExecuteParams(Args);
}
