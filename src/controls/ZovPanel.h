#pragma once

#include "MyGDIPAPI.h"

#include <QFrame>
#include <QGroupBox>
#include <QStringList>

#include <cstdint>
#include <functional>

class TMyCheckBox;

enum TBevelEdge : uint8_t { beLeft, beTop, beRight, beBottom };
struct TBevelEdges
{
    bool Left = true, Top = true, Right = true, Bottom = true;
    bool All() const { return Left && Top && Right && Bottom; }
    friend bool operator==(const TBevelEdges &, const TBevelEdges &) = default;
};
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

// Controls with an Enabled flag of their own that passes the state to their children while
// their own window stays enabled (so it still gets the mouse and shows hints).
class TOwnEnabled
{
public:
    virtual ~TOwnEnabled() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Value) = 0;
};

// Sets a control's state: our own panels pass it on themselves; other controls get their
// children set first, then themselves.
void SetControlEnabled(QWidget *Control, bool Value);
void EnableChildControls(QWidget *Control, bool Value);

class TCustomZovPanel : public QFrame, public TOwnEnabled
{
    Q_OBJECT

public:
    explicit TCustomZovPanel(QWidget *Parent = nullptr);

    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool Value) override;
    TBevelEdges BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges V);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor V);
    int ClientIndent() const { return FClientIndent; }
    void SetClientIndent(int V);
    bool Flat() const { return FFlat; }
    virtual void SetFlat(bool V);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool V);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut V);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut V);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int V);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int V);
    TColor Color() const { return FColor; }
    void SetColor(TColor V);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &V);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment V);
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool V);
    bool CtlThreeD() const { return FCtl3D; }
    void SetCtlThreeD(bool V);
    // The frame rectangle less bevels and border.
    QRect InnerRect() const { return GetInnerRect(); }
    // Where child controls are aligned: the inner rectangle less ClientIndent.
    QRect AdjustedClientRect() const;

    std::function<void()> OnChange;
    std::function<void()> OnPaint;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

protected:
    virtual void DoChange();
    virtual void PaintBorder(QPainter &Canvas);
    virtual void PaintContent(QPainter &Canvas);
    virtual QRect GetFrameRect() const;
    virtual QRect GetInnerRect() const;
    virtual void MouseEntered() {}
    virtual void MouseLeft() {}
    virtual void DrawCaption(QPainter &Canvas, const QRect &R, int Flags);
    void UpdateContentsMargins();

    void paintEvent(QPaintEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

    bool FEnabled = true;

private:
    TBevelEdges FBevelEdges;
    TColor FBorderColor;
    int FClientIndent = 0;
    bool FFlat = false;
    bool FTransparent = false;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TColor FColor;
    QString FCaption;
    TAlignment FAlignment = taCenter;
    bool FParentBackground = true;
    bool FCtl3D = true;
};

class TZovPanel : public TCustomZovPanel
{
    Q_OBJECT

public:
    using TCustomZovPanel::TCustomZovPanel;
};

// The ordinary group box, with the panels' own Enabled flag.
class TZovGroupBox : public QGroupBox, public TOwnEnabled
{
    Q_OBJECT

public:
    explicit TZovGroupBox(QWidget *Parent = nullptr);
    explicit TZovGroupBox(const QString &Caption, QWidget *Parent = nullptr);

    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool Value) override;

    std::function<void()> OnChange;

    // Where the caption stands on the frame's top line, 8 pixels in; empty without a caption.
    QRect CaptionRect() const;
    // The frame's top row: half the caption's height down.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    bool FEnabled = true;
};

// Framed panel whose caption is a check box that switches its contents on and off.
class TZovCheckPanel : public TCustomZovPanel
{
    Q_OBJECT

public:
    explicit TZovCheckPanel(QWidget *Parent = nullptr);

    bool Checked() const;
    void SetChecked(bool V);
    bool GroupBoxFrame() const { return FGroupBoxFrame; }
    void SetGroupBoxFrame(bool V);
    int Indent() const { return FIndent; }
    void SetIndent(int V);
    void SetEnabled(bool Value) override;
    TMyCheckBox *CheckBox() const { return FCheckBox; }
    void SetCaption(const QString &V);

    std::function<void()> OnChecked;

protected:
    QRect GetFrameRect() const override;
    void paintEvent(QPaintEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void CheckBoxClick();
    void AdjustCheckBoxSize();

    TMyCheckBox *FCheckBox;
    int FIndent = 8;
    bool FGroupBoxFrame = true;
    bool FClicked = false;
};

// Panel that takes files dropped on it, keeping those with an allowed extension.
class TDropFilesPanel : public TZovPanel
{
    Q_OBJECT

public:
    explicit TDropFilesPanel(QWidget *Parent = nullptr);

    const QStringList &DropedFiles() const { return FDropedFiles; }
    const QStringList &AllowedFileExt() const { return FAllowedFileExt; }
    // Empty lines go; each extension lower case with a leading ".".
    void SetAllowedFileExt(const QStringList &V);
    bool IsAllowedFile(const QString &Name) const;
    // Takes the dropped paths in drop order; fires OnDropFiles when any was allowed.
    void DropFiles(const QStringList &Paths);

    std::function<void()> OnDropFiles;

protected:
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    QStringList FDropedFiles;
    QStringList FAllowedFileExt;
};
