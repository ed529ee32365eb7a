/*
 * A composite input widget that joins a numeric edit and an up-down behind one interface. Value,
 * text, leading zeros and selection are read from and written to the edit, while limits, step,
 * wrap and arrow keys live in the up-down; the class keeps no copy of them, so its getters cannot
 * go stale. Its own fields hold only the behaviour of the pair, such as the read-only flags, the
 * border and the sound on an error. Callers react through the public callbacks, and the mouse and
 * paint overrides let the pair act as one field.
 */
#pragma once

#include "BorderStyle.h"
#include "MyUpDown.h"
#include "NumEdit.h"
#include "PartMouseEvents.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

// Whole-number field of a numeric edit and an up-down, with the edit's range check.
class TNumUpDown : public QWidget
{
    Q_OBJECT

public:
    explicit TNumUpDown(QWidget *Parent = nullptr);
    ~TNumUpDown() override;

    int32_t Value() const { return FNumEdit->Value(); }
    void SetValue(int32_t V);
    QString Text() const { return FNumEdit->text(); }
    void SetText(const QString &S);
    // The limits come from the up-down although the value comes from the edit, so code that
    // compares the two reads from both children.
    int32_t Min() const { return FUpDown->Min(); }
    void SetMin(int32_t V);
    int32_t Max() const { return FUpDown->Max(); }
    void SetMax(int32_t V);
    int32_t Increment() const { return FUpDown->Increment(); }
    void SetIncrement(int32_t V) { FUpDown->SetIncrement(V); }
    bool Thousands() const { return FUpDown->Thousands(); }
    void SetThousands(bool V);
    bool ArrowKeys() const { return FUpDown->ArrowKeys(); }
    void SetArrowKeys(bool V) { FUpDown->SetArrowKeys(V); }
    bool Wrap() const { return FUpDown->Wrap(); }
    void SetWrap(bool V) { FUpDown->SetWrap(V); }
    bool LeadingZeros() const { return FNumEdit->LeadingZeros(); }
    void SetLeadingZeros(bool V) { FNumEdit->SetLeadingZeros(V); }
    bool AutoSelect() const { return FNumEdit->AutoSelect(); }
    void SetAutoSelect(bool V) { FNumEdit->SetAutoSelect(V); }
    bool WantTabs() const { return FNumEdit->WantTabs(); }
    void SetWantTabs(bool V) { FNumEdit->SetWantTabs(V); }
    // Return released in the edit runs the check of leaving it.
    bool AcceptReturn() const { return FAcceptReturn; }
    void SetAcceptReturn(bool V) { FAcceptReturn = V; }
    // The edit is read-only; the buttons still work.
    bool NoEditing() const { return FNoEditing; }
    void SetNoEditing(bool V);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool V);
    int SelStart() const { return FNumEdit->cursorPosition(); }
    void SetSelStart(int V) { FNumEdit->setCursorPosition(V); }
    void SelectAll() { FNumEdit->selectAll(); }
    // The focus goes to the edit, not to this outer widget, so that typing works at once.
    void SetFocus() { FNumEdit->setFocus(); }
    bool AutoRange() const { return FAutoRange; }
    // Only stores the flag: the value already in the edit is not checked again at this moment.
    void SetAutoRange(bool V) { FAutoRange = V; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool V);
    TSoundType SoundOnError() const { return FSoundOnError; }
    void SetSoundOnError(TSoundType V) { FSoundOnError = V; }
    QAbstractButton *CancelButton() const { return FCancelButton; }
    void SetCancelButton(QAbstractButton *V) { FCancelButton = V; }
    // A single border is drawn by the control around its edit and buttons.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle V);
    // Changes made through this pointer or UpDown() bypass the setters of this class and the flags
    // it keeps.
    TNumEdit *NumEdit() const { return FNumEdit; }
    TMyUpDown *UpDown() const { return FUpDown; }
    void CheckValue(bool OnlyMax);

    // The callbacks may be left unset. Calling an empty std::function throws, so each call needs a
    // test first.
    TUDClickEvent OnBtnClick;
    std::function<void()> OnChange;
    TUDChangingEvent OnChanging;
    TMyUDChangingEventEx OnChangingEx;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // Escape is the field's own and never reaches OnKeyDown.
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    // Key is a reference, as in OnKeyDown and OnKeyUp, so a handler can write another key back to
    // the caller.
    std::function<void(QChar &Key)> OnKeyPress;
    std::function<void(int &Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
    // NewValue and Accept are references too: they carry the handler's answer back.
    std::function<void(QObject *Sender, int32_t &NewValue, bool &Accept)> OnRangeError;
    // For the whole field, its edit and buttons included, in the field's coordinates.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void EditEnter();
    void EditExit();
    void EditKeyDown(int &Key, Qt::KeyboardModifiers Shift);
    void EditKeyUp(int &Key, Qt::KeyboardModifiers Shift);
    void LeaveCheck();
    void ResizeControls();

    bool FAcceptReturn = false;
    bool FAutoRange = false;
    // This pointer and FUpDown have no initialiser, and the inline getters use them unchecked, so
    // the constructor must set both before anything else reads them.
    TNumEdit *FNumEdit;
    TMyUpDown *FUpDown;
    bool FReadOnly = false;
    // Kept apart from FReadOnly, so that each getter returns what its own setter was given.
    bool FNoEditing = false;
    bool FShowButtons = true;
    TSoundType FSoundOnError = sndNone;
    // Not owned. The QPointer turns null when the button is destroyed, so CancelButton() can
    // return null.
    QPointer<QAbstractButton> FCancelButton;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FBtnClicked = false;
    int32_t FOldValue = 0;
};
