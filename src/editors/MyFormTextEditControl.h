#pragma once

// The window in which the user edits one formatted text (paragraphs of text parts and data
// placeholders): keys and mouse become calls on the text's caret, the laid-out text is painted
// from an off-screen picture at one and a half times its true size. The text shown is a working
// copy that writes every change back into the text it was given.

#include "MyFormTextCaret.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QScrollBar;
class TDelayedReport;
class TMyFormTextEdit;

// One scroll bar of the editor. The range is the picture's extent in its direction; what can be
// scrolled is the range less the visible page, and the position stays within that.
class TMFTEScrollBar
{
public:
    TMFTEScrollBar(TMyFormTextEdit *Control, Qt::Orientation Kind);

    Qt::Orientation Kind() const { return FKind; }
    int32_t Range() const { return FRange; }
    // Set by hand: the editor no longer counts its ranges as automatic.
    void SetRange(int32_t Value);
    int32_t Position() const { return FPosition; }
    // Clamped to 0 .. CalcRange.
    void SetPosition(int32_t Value);
    int32_t CalcRange() const { return FCalcRange; }
    int32_t Increment() const { return FIncrement; }
    int32_t PageIncrement() const { return FPageIncrement; }
    bool Tracking() const { return FTracking; }
    void SetTracking(bool Value) { FTracking = Value; }

    // The picture's extent, without touching the automatic state.
    void DoSetRange(int32_t Value);
    // Takes the visible page (pixels) and hands range, page and position to the window's bar.
    void Update(int32_t Page);
    // The window's bar moved (thumb, arrows, wheel): the position follows.
    void BarMoved(int32_t Value) { FPosition = Value; }

private:
    QScrollBar *Bar() const;

    TMyFormTextEdit *FControl;
    Qt::Orientation FKind;
    int32_t FIncrement = 8;
    int32_t FPageIncrement = 80;
    int32_t FPosition = 0;
    int32_t FRange = 0;
    int32_t FCalcRange = 0;
    bool FTracking = true;
};

class TMyFormTextEdit : public QAbstractScrollArea, public IMyFormCaretWindow
{
    Q_OBJECT

public:
    // The picture is capped at this many pixels a side, whatever size the field claims.
    static constexpr int32_t MaxBmpSide = 16384;

    explicit TMyFormTextEdit(QWidget *Parent = nullptr);
    ~TMyFormTextEdit() override;

    // Sizes of the text area in tenths of a millimetre; a size not finite or not above 0 is unset
    // and follows the window's client size.
    float EditWidth() const { return FEditWidth; }
    void SetEditWidth(float Value);
    float EditHeight() const { return FEditHeight; }
    void SetEditHeight(float Value);
    void SetEditSize(float Width, float Height);
    int32_t BmpWidth() const { return FBmpWidth; }
    int32_t BmpHeight() const { return FBmpHeight; }

    // Edits a copy of Text that writes every change back into Text.
    void SetFormText(TMyFormText *Text);
    TMyFormText *FormText() const { return FFormText.get(); }
    TMyFormCaretPos *CaretPos() const { return FCaretPos.get(); }

    QString SelText() const;
    void SetSelText(const QString &Value);
    // Writing to these formats the selection (with undo).
    TMyFormTextAttributes *RangeTextAttributes() const;
    TMyFormParaAttributes *RangeParaAttributes() const;

    bool NoSource() const { return FNoSource; }
    void SetNoSource(bool Value);
    const QString &NoSourceText() const { return FNoSourceText; }
    void SetNoSourceText(const QString &Value);
    // The message shown without a data source: NoSourceText or the built-in one.
    QString ShownNoSourceText() const;

    QString AktFontname() const;
    void ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText);
    void ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName);
    QString FirstLineText() const;
    void InsertChar(QChar Ch, const QString &FontName);
    void InsertFunction(const QString &FuncText);
    void InsertText(const QString &Text);
    void InsertVariable(const QString &VarName);
    bool IsEmpty() const;
    // Lays the text out again and repaints.
    void Update();

    // Brings layout and picture up to date now, as the next paint would (and scrolls the caret
    // into view when the picture was redrawn).
    void PrepareView();
    const QImage &Picture() const { return FBmpBuffer; }
    // The client rectangle: the viewport inset by 2 pixels.
    QRect ClientRect() const;
    // The window caret while shown (viewport coordinates); empty when hidden.
    QRect CaretRect() const { return FCaretShown ? FCaretRect : QRect(); }

    TMFTEScrollBar &HorzScrollBar() { return FHorzScrollBar; }
    TMFTEScrollBar &VertScrollBar() { return FVertScrollBar; }
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }
    // Sets both positions (each clamped) and moves the bars.
    void ScrollTo(int32_t X, int32_t Y);
    void UpdateScrollBars();

    QMenu *PopupMenu() const { return FPopupMenu; }
    // Enables the menu entries as they apply now (done before the menu opens).
    void UpdateMenu();
    QAction *FMIUndo = nullptr;
    QAction *FMICut = nullptr;
    QAction *FMICopy = nullptr;
    QAction *FMIPaste = nullptr;
    QAction *FMIDelete = nullptr;
    QAction *FMISelectAll = nullptr;

    // IMyFormCaretWindow
    bool Focused() const override;
    void ShowCaret(int32_t X, int32_t Y, int32_t Width, int32_t Height) override;

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnSelChange;
    std::function<void(QObject *Sender, TMyFormTextVariable *VarPart)> OnVarSelected;
    std::function<void(QObject *Sender, TMyFormTextFunction *FuncPart)> OnFuncSelected;
    std::function<void(QObject *Sender, const QString &FuncText, bool &IsFuncText)> OnFuncTextOK;

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    void CreateCaret();
    void RecalcSizes();
    void DropPicture();
    void Invalidate();
    void MarkLayout();
    // Answers false when the edit height grew and the layout has to run again.
    bool LayoutText();
    void DrawPicture();
    void PaintNoSource(QPainter &Painter);
    void UpdateCaret(bool UpdatePos, bool Extend, bool NoScroll);
    bool ScrollInView();
    QPoint CaretOffset() const;
    void HideCaret();
    // Content changed by a key: layout mark, repaint, the field current, the delayed report armed.
    void TypedChange();
    bool HandleKey(QKeyEvent *Event);
    bool HandleCtrlKey(QKeyEvent *Event);
    void DoUndo();
    void DeleteAtCaret();
    void CutSelection();
    void CopySelection();
    void PasteClipboard();
    void SelectAll();
    void BuildMenu();

    TMFTEScrollBar FHorzScrollBar;
    TMFTEScrollBar FVertScrollBar;
    bool FAutoScroll = true;
    int32_t FAutoRangeCount = 0;
    bool FUpdatingScrollBars = false;
    QMenu *FPopupMenu = nullptr;
    float FEditHeight = 0;
    float FEditWidth = 0;
    int32_t FBmpHeight = 0;
    int32_t FBmpWidth = 0;
    std::unique_ptr<TMyFormText> FFormText;
    std::unique_ptr<TMyFormCaretPos> FCaretPos;
    QImage FBmpBuffer;
    bool FInvalide = true;
    bool FRepaint = true;
    bool FNoSource = false;
    QString FNoSourceText;
    // Takes over from the caret's change timer, so hosts flush typing like any other report.
    TDelayedReport *FChangeReport = nullptr;
    QRect FCaretRect;
    bool FCaretShown = false;
    bool FCaretBlinkOn = true;
    QTimer FBlinkTimer;
};
