#pragma once

#include "Basics.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgFormat.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <bit>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QTimer;
class QWidget;
class TExtDlgForm;

enum TBtnSize : uint8_t { bsNeededSize, bsDefaultSize, bsSameSize };
enum TBevelSize : uint8_t { bsNone, bsTextOnly, bsAll };
enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : uint8_t { bsLowered, bsRaised };
enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TBtnSystem : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll };

class TBtnSystemSet
{
public:
    constexpr TBtnSystemSet() = default;
    constexpr TBtnSystemSet(std::initializer_list<TBtnSystem> Buttons)
    {
        for (TBtnSystem b : Buttons)
            FBits = uint8_t(FBits | (1u << b));
    }
    constexpr bool Contains(TBtnSystem B) const { return FBits & (1u << B); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr int Count() const { return std::popcount(unsigned(FBits)); }
    friend constexpr bool operator==(TBtnSystemSet, TBtnSystemSet) = default;

private:
    uint8_t FBits = 0;
};

using TExtDlgSymbolIndex = int32_t;

class TExtDlgButtons;

class TExtDlgButton
{
public:
    explicit TExtDlgButton(TExtDlgButtons *Collection, int32_t Index) : FCollection(Collection), FIndex(Index) {}

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &V);
    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool V);
    int32_t DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int32_t V);
    int32_t EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(int32_t V);
    TImgButtonKind Kind() const { return FKind; }
    void SetKind(TImgButtonKind V);

    QString DisplayName() const;
    void Assign(const TExtDlgButton &Source);
    // Image lists of the control library that the dialog hands its buttons.
    QObject *EnabledImages() const;
    QObject *DisabledImages() const;

private:
    void Changed();

    TExtDlgButtons *FCollection;
    int32_t FIndex;
    QString FCaption;
    bool FDefaultImages = true;
    int32_t FDisabledIndex = -1;
    int32_t FEnabledIndex = -1;
    TImgButtonKind FKind = bkCustom;
};

class TExtDialog;

class TExtDlgButtons
{
public:
    explicit TExtDlgButtons(TExtDialog *Dialog) : FDialog(Dialog) {}

    int32_t Count() const { return int32_t(FItems.size()); }
    TExtDlgButton &Items(int32_t Index) { return *FItems.at(size_t(Index)); }
    const TExtDlgButton &Items(int32_t Index) const { return *FItems.at(size_t(Index)); }
    TExtDlgButton &Add();
    TExtDialog *Dialog() const { return FDialog; }
    void Update(TExtDlgButton *Item);

private:
    TExtDialog *FDialog;
    std::vector<std::unique_ptr<TExtDlgButton>> FItems;
};

// The message and question dialog of every prompt. A component of the form it is made for;
// its window exists only while Execute runs.
class TExtDialog : public QObject
{
    Q_OBJECT

public:
    explicit TExtDialog(QWidget *AOwner = nullptr);
    ~TExtDialog() override;

    const QStringList &Info() const { return FInfo; }
    void SetInfo(const QStringList &V) { FInfo = V; }
    void SetInfo(const QString &Text) { FInfo = Text.split(u'\n'); }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &V) { FTitle = V; }
    TMsgDlgType DialogType() const { return FDialogType; }
    void SetDialogType(TMsgDlgType V) { FDialogType = V; }
    TBtnSystemSet BtnSystem() const { return FBtnSystem; }
    void SetBtnSystem(TBtnSystemSet V);
    TExtDlgButtons &DlgButtons() { return FDlgButtons; }
    const TExtDlgButtons &DlgButtons() const { return FDlgButtons; }
    int32_t BtnDefault() const { return FBtnDefault; }
    void SetBtnDefault(int32_t V);
    TBtnSize BtnSize() const { return FBtnSize; }
    void SetBtnSize(TBtnSize V) { FBtnSize = V; }
    int32_t BtnMinWidth() const { return FBtnMinWidth; }
    void SetBtnMinWidth(int32_t V) { FBtnMinWidth = V; }
    const QFont &BtnFont() const { return FBtnFont; }
    void SetBtnFont(const QFont &V);
    bool BtnParentFont() const { return FBtnParentFont; }
    void SetBtnParentFont(bool V);
    const QFont &Font() const { return FFont; }
    void SetFont(const QFont &V);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool V);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment V) { FAlignment = V; }
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool V) { FShowAccelChar = V; }
    TBevelSize Bevel() const { return FBevel; }
    void SetBevel(TBevelSize V) { FBevel = V; }
    TBevelShape BevelShape() const { return FBevelShape; }
    void SetBevelShape(TBevelShape V) { FBevelShape = V; }
    TBevelStyle BevelStyle() const { return FBevelStyle; }
    void SetBevelStyle(TBevelStyle V) { FBevelStyle = V; }
    const QIcon &Icon() const { return FIcon; }
    void SetIcon(const QIcon &V) { FIcon = V; }
    bool NewStyle() const { return FNewStyle; }
    void SetNewStyle(bool V) { FNewStyle = V; }
    const QImage &Symbol() const { return FSymbol; }
    void SetSymbol(const QImage &V) { FSymbol = V; }
    TExtDlgSymbolIndex SymbolIndex() const { return FSymbolIndex; }
    void SetSymbolIndex(TExtDlgSymbolIndex V) { FSymbolIndex = V; }
    QObject *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(QObject *V) { FEnabledImages = V; }
    QObject *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(QObject *V) { FDisabledImages = V; }
    const QString &CheckBoxCaption() const { return FCheckBoxCaption; }
    void SetCheckBoxCaption(const QString &V) { FCheckBoxCaption = V; }
    bool CheckBoxChecked() const { return FCheckBoxChecked; }
    void SetCheckBoxChecked(bool V) { FCheckBoxChecked = V; }
    bool Sound() const { return FSound; }
    void SetSound(bool V) { FSound = V; }
    bool ModulSound() const { return FModulSound; }
    void SetModulSound(bool V) { FModulSound = V; }
    TDlgPos Position() const { return FPosition; }
    void SetPosition(TDlgPos V) { FPosition = V; }
    int32_t AutoClose() const { return FAutoClose; }
    void SetAutoClose(int32_t Seconds) { FAutoClose = Seconds; }
    int32_t HelpContext() const { return FHelpContext; }
    void SetHelpContext(int32_t V) { FHelpContext = V; }
    bool IsVisible() const { return FDlgForm != nullptr; }
    QWidget *Owner() const;

    int32_t Execute();
    int32_t ExecuteParams(const TFormatArgs &Args);
    int32_t ExecuteParams(const TFormatArgs &Args, int32_t X, int32_t Y, int32_t OffsetY);
    int32_t ShowBalloon(QWidget *Control, int32_t Offset);
    int32_t ShowBalloon(QWidget *Control, int32_t Offset, const TFormatArgs &Args);
    void AddButton(const QString &ACaption, bool ADefaultImages, int32_t ADisabledIndex, int32_t AEnabledIndex);
    void BringToFront();

    // The window while it is shown (nullptr otherwise), for callers that watch it.
    QWidget *DlgForm() const;
    int32_t ButtonCount() const;
    void ButtonsChanged();

private:
    friend class TExtDlgForm;
    struct TShowRequest
    {
        bool Balloon = false;
        QWidget *Control = nullptr;
        int32_t Offset = 0;
        bool AtPoint = false;
        int32_t X = 0, Y = 0, OffsetY = 0;
    };
    int32_t Show(const QString &Text, const TShowRequest &Request);
    void Beep() const;

    QStringList FInfo;
    QString FTitle;
    TMsgDlgType FDialogType = mtCustom;
    TBtnSystemSet FBtnSystem{mbOK};
    TExtDlgButtons FDlgButtons{this};
    int32_t FBtnDefault = 1;
    TBtnSize FBtnSize = bsSameSize;
    int32_t FBtnMinWidth = 0;
    QFont FBtnFont;
    bool FBtnParentFont = true;
    QFont FFont;
    bool FParentFont = true;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FShowAccelChar = true;
    TBevelSize FBevel = bsNone;
    TBevelShape FBevelShape = bsBox;
    TBevelStyle FBevelStyle = bsLowered;
    QIcon FIcon;
    bool FNewStyle = false;
    QImage FSymbol;
    TExtDlgSymbolIndex FSymbolIndex = -1;
    QPointer<QObject> FEnabledImages;
    QPointer<QObject> FDisabledImages;
    QString FCheckBoxCaption;
    bool FCheckBoxChecked = false;
    bool FSound = true;
    bool FModulSound = true;
    TDlgPos FPosition = poScreenCenter;
    int32_t FAutoClose = 0;
    int32_t FHelpContext = 0;

    QString FText;
    QRect FInfoRect;
    QPointer<QWidget> FDlgForm;
    QPointer<QCheckBox> FCheckBox;
    QPointer<QTimer> FTimer;
    bool FShowBalloon = false;
    QPoint FStemPos;
    bool FPopAbove = false;
};

// The beep type of a dialog type (the platform's message-box sound numbers; -1 the simple beep).
int32_t ExtDlgBeepType(TMsgDlgType Type);
// Plays a beep of that type; the desktop's bell unless a test or the program puts another in.
void SetExtDlgBeeper(std::function<void(int32_t)> Beeper);
// The built-in symbol shown for a dialog type (-1 for mtCustom).
int32_t ExtDlgTypeSymbol(TMsgDlgType Type);

bool ExtInputQuery(const QString &Caption, const QString &Prompt, QString &Value,
                   int32_t MaxLength = 255, int32_t MinWidth = 300);
bool ExtInputQuery(const QString &Caption, const QString &Prompt, QString &Value,
                   int32_t MaxLength, int32_t MinWidth, bool YesNo);

// A one-off message: Lines with their "%s" filled from Args; answers the button's result.
int32_t ExecuteMessage(QWidget *Parent, const QString &Title, TMsgDlgType Type, TBtnSystemSet Buttons,
                       const QStringList &Lines, const TFormatArgs &Args = {});
