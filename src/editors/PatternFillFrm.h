#pragma once

// The window under an element-fill box of the fill dialog's pages, in which the element's fill
// is edited in place. One instance for the whole run; it hides as soon as another window but its
// own colour dialog becomes active.

#include "ExpandBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class TExpandBox;
class TFraPatternFill;
class TPatternFill;
class TZovColorBox;

class TFrmPatternFill : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmPatternFill(QWidget *Parent = nullptr);
    ~TFrmPatternFill() override;

    // Shows the window under Control to edit PatternFill. MultiColor offers the colour list and
    // random colours, RandomColors random colours, a non-empty ExtColorText the extra colour.
    void ShowAt(TExpandBox *Control, TPatternFill *PatternFill, std::function<void(QObject *)> OnChangeProc,
                bool MultiColor, bool RandomColors, const QString &ExtColorText);
    // Hides the window and closes the box it was opened for.
    void FormDeactivate();
    // Hides the window and forgets the fill and the box, before their owner frees them.
    void Unbind();

    TExpandBox *Control() const { return FControl; }
    bool Changing() const;
    void SetChanging(bool Value);
    QCheckBox *CheckBox1() const;
    QCheckBox *CheckBox2() const;
    TZovColorBox *ExtColor() const;
    TFraPatternFill *Frame() const { return FraPatternFill1; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    // Escape hides the window, as a click outside it does, and leaves the window it was opened
    // from open.
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void FocusWindowChanged();
    // The window belongs to Owner's window while shown: a modal dialog does not block a window
    // of its own, which so takes the keys and clicks meant for it.
    void BelongTo(QWidget *Owner);

    TFraPatternFill *FraPatternFill1;
    QPointer<TExpandBox> FControl;
};

// The one window, made on first use; freed by DonePatternFillFrm or when the application ends.
TFrmPatternFill *FrmPatternFill();
// Nil while none exists.
TFrmPatternFill *FrmPatternFillIfAny();
void DonePatternFillFrm();
