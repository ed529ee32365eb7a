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
    int32_t Min() const { return FUpDown->Min(); }
    void SetMin(int32_t V);
    int32_t Max() const { return FUpDown->Max(); }
    void SetMax(int32_t V);
    int32_t Increment() const { return FUpDown->Increment(); }
    void SetIncrement(int32_t V) { FUpDown->SetIncrement(V); }
    bool Thousands() const { return FUpDown->Thousands(); }
    void SetThousands(bool V);
    bool AutoRange() const { return FAutoRange; }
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
    TNumEdit *NumEdit() const { return FNumEdit; }
    TMyUpDown *UpDown() const { return FUpDown; }
    void CheckValue(bool OnlyMax);

    TUDClickEvent OnBtnClick;
    std::function<void()> OnChange;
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
    void EditKeyDown(int &Key);
    void ResizeControls();

    bool FAutoRange = false;
    TNumEdit *FNumEdit;
    TMyUpDown *FUpDown;
    bool FReadOnly = false;
    TSoundType FSoundOnError = sndNone;
    QPointer<QAbstractButton> FCancelButton;
    TBorderStyle FBorderStyle = bsSingle;
    bool FBtnClicked = false;
    int32_t FOldValue = 0;
};
