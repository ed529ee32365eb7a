#pragma once

// The docked property panel: a header that names the shown field and a scroll box with one
// collapsible section per property group of the field's kind. What is shown is decided by the
// panel model (FieldPropsPanel.h); these frames display it. Main thread only.

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QLabel;
class QVBoxLayout;
class TCustomSpeedBtn;
class TFeldBasis;
class TInfoLabel;
class TMyImageList;
class TZovPanel;
class TZovScrollBox;
struct TFieldPropGroup;

// One section: a caption with an open/close button above a client panel that holds one property
// frame at 4, 4. Closed it is 22 px high, open the frame's height + 34.
class TFraEigenschaft : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClosedHeight = 22;

    explicit TFraEigenschaft(QWidget *Parent = nullptr);

    // Takes the entry's caption and opens or closes after its open state.
    void SetFieldProp(TFieldPropGroup *FieldProp);
    TFieldPropGroup *FieldProp() const { return FFieldProp; }
    // The property frame becomes a child of the client panel; the section follows its height.
    void SetPropFrame(QWidget *Frame);
    QWidget *PropFrame() const { return FPropFrame; }

    void FrameOpen();
    void FrameClose();
    bool IsOpen() const { return height() > ClosedHeight; }
    // Opens a closed section, closes an open one.
    void BtnOpenCloseClick();
    // Disabling closes an open section and remembers it; enabling opens it again.
    void SetEnabled(bool Value);
    bool Enabled() const { return FEnabled; }

    int FrameHeight() const { return FFrameHeight; }
    void SetFrameHeight(int Value);
    QString Caption() const;
    void ChangeCaption(const QString &Value);
    // The shape of a property frame's caption event, so that a frame can retitle its section.
    void DoFrameChangeCaption(QObject *Sender, const QString &Value);

    TZovPanel *PnCaption = nullptr;
    QLabel *TxtCaption = nullptr;
    TCustomSpeedBtn *BtnOpenClose = nullptr;
    TZovPanel *PnClient = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void SetCaptionActive(bool Active);
    void ApplyHeight(int Height);

    TFieldPropGroup *FFieldProp = nullptr;
    QPointer<QWidget> FPropFrame;
    int FFrameHeight = 8;
    bool FWasOpen = false;
    bool FEnabled = true;
};

// The panel. One instance for the program, made by the first DockTo; invisible until expanded.
class TFraEigenschaften : public QWidget
{
    Q_OBJECT

public:
    // Width of the expanded host, without a vertical scroll bar; of the collapsed host.
    static constexpr int ExpandedWidth = 412;
    static constexpr int CollapsedWidth = 20;
    // The narrowest the expanded host gets where its row has no more room (a large font on a
    // small screen); the sections then scroll sideways.
    static constexpr int LeastWidth = 140;
    // The header's image for several selected fields.
    static constexpr int32_t GroupedImage = 82;

    // Makes the panel on the first call (owned by Panel) and docks it into Panel.
    static TFraEigenschaften *DockTo(QWidget *Panel);

    // Shows the panel and has the model show the current selection.
    void Expand();
    void Collapse();
    bool Changing() const { return FChanging; }
    bool Shown() const { return !isHidden(); }

    // Header: the kind's name and the field's name in brackets.
    void SetFeld(TFeldBasis *Feld);
    void UpdateName();
    // Header for several fields (Grouped) or none.
    void Clear(bool Grouped);
    TFeldBasis *Feld() const { return FFeld; }
    bool Grouped() const { return FGrouped; }
    QString HeaderText() const;
    // The image the header draws: the field's 22-px type image, GroupedImage, or -1 for none.
    int32_t ShownImageIndex() const;
    // The 22-px menu images; nullptr draws no image.
    void SetImages(TMyImageList *Images);
    TMyImageList *Images() const;
    // The panel joins no clipboard-viewer chain here; kept for the model's call.
    void UnsetClipboadViewer() {}

    // The sections' column inside the scroll box.
    void AddSection(TFraEigenschaft *Section);
    void RemoveSection(TFraEigenschaft *Section);
    QWidget *SectionBox() const { return FSectionBox; }

    TZovPanel *PnCaption = nullptr;
    QWidget *PBFeldTyp = nullptr;
    QLabel *LbEigenschaften = nullptr;
    TInfoLabel *TxtFeldtyp = nullptr;
    TCustomSpeedBtn *BtnClose = nullptr;
    TZovScrollBox *SBEigenschaften = nullptr;

    // As wide as the host wants to be; its height as laid out.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    explicit TFraEigenschaften(QWidget *Panel);
    void PBFeldTypPaint();
    void PlaceCaptionControls();
    void SBEigenschaftenResize();
    void SetHostWidth();
    void SetDockWidth(int Width);

    TFeldBasis *FFeld = nullptr;
    bool FGrouped = false;
    bool FChanging = false;
    QPointer<QWidget> FDockPanel;
    int FHostWidth = ExpandedWidth;
    QPointer<TMyImageList> FImages;
    QWidget *FSectionBox = nullptr;
    QVBoxLayout *FSectionLayout = nullptr;
};

// The panel; nullptr before the first DockTo and after its host is gone.
TFraEigenschaften *FraEigenschaften();
