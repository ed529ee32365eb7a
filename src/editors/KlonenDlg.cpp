/*
 * Asks for the number of copies, their direction and the gap, and hands the answers over as plain
 * values. One dialog instance is reused, so the inputs carry their content from one opening to the
 * next. Execute runs the dialog and copies the inputs into Kopien, Horizontal and Abstand only
 * after OK. Closing with OK passes through done(), which commits the input being edited and then
 * checks both numbers; a number out of range keeps the dialog open.
 */
#include "KlonenDlg.h"

#include "Basics.h"
#include "EditorGuards.h"
#include "ExtDlgButtonKinds.h"
#include "FormFont.h"
#include "FormPlacement.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {

// Becomes null by itself when the main window destroys the dialog, so Instance() can tell that a
// new one is needed.
QPointer<TDlgKlonen> &KlonenDlgInstance()
{
    static QPointer<TDlgKlonen> instance;
    return instance;
}

// Sizes the label to its text at once, because the constructor places the neighbours by its right
// edge. The dialog's font must be set before, or that width would be measured in the wrong font.
QLabel *KlonenLabel(const QString &Text, QWidget *Parent, int X, int Y)
{
    auto *label = new QLabel(Text, Parent);
    label->move(X, Y);
    label->adjustSize();
    return label;
}

} // namespace

TDlgKlonen *TDlgKlonen::Instance()
{
    QPointer<TDlgKlonen> &instance = KlonenDlgInstance();
    if (!instance)
        instance = new TDlgKlonen(MainForm());
    return instance;
}

void TDlgKlonen::Done()
{
    delete KlonenDlgInstance().data();
}

TDlgKlonen::TDlgKlonen(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgKlonen"));
    setWindowTitle(QStringLiteral("Klonen ..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(TahomaFormFont(13));
    setFixedSize(351, 135);

    // Made before the inputs, since each of them is handed this button in the loop below.
    BtnCancel = new TImgButton(this);
    BtnCancel->SetKind(bkCancel);
    BtnCancel->setGeometry(179, 92, 115, 30);

    QFont inputFont(QStringLiteral("Arial"));
    inputFont.setPixelSize(13);
    IIKopien = new TIntInput(this);
    IIKopien->setGeometry(8, 16, 46, 24);
    IIKopien->setFont(inputFont);
    IIKopien->SetMin(1);
    IIKopien->SetMax(9);
    IIKopien->SetValue(1);
    FIAbstand = new TFloatInput(this);
    FIAbstand->setGeometry(198, 56, 55, 24);
    FIAbstand->setFont(inputFont);
    FIAbstand->SetPrecision(1);
    FIAbstand->SetMin(0.0);
    FIAbstand->SetMax(50.0);
    FIAbstand->SetIncrement(1.0);
    FIAbstand->SetValue(3.0);
    for (TCustomInput *input :
         {static_cast<TCustomInput *>(IIKopien), static_cast<TCustomInput *>(FIAbstand)}) {
        input->SetAutoRange(false);
        input->SetSoundOnError(sndNone);
        input->SetAcceptReturn(false);
        input->SetCancelButton(BtnCancel);
        input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                     const QString &) { RangeError(MinValue, MaxValue); };
    }
    IIKopien->SetWrap(false);
    FIAbstand->SetWrap(false);

    // The sentence keeps its order when the font runs wider than the one it was laid out for.
    QLabel *label1 = KlonenLabel(QStringLiteral("Kopien in"), this, 60, 20);
    RBHorizontal = new TMyRadioButton(this);
    RBHorizontal->setText(QStringLiteral("horizontaler Richtung"));
    RBVertikal = new TMyRadioButton(this);
    RBVertikal->setText(QStringLiteral("vertikaler Richtung"));
    // Each part of the sentence starts at its planned place or right after the part before it,
    // whichever is further right. If label1 ends at 130, the radio buttons start at 136; with a
    // width of 150, label2 then goes to 290 instead of 264.
    const int radioLeft = std::max(120, label1->geometry().right() + 6);
    const int radioWidth = std::max(RBHorizontal->sizeHint().width(), RBVertikal->sizeHint().width());
    RBHorizontal->setGeometry(radioLeft, 12, radioWidth, 18);
    RBHorizontal->setChecked(true);
    RBVertikal->setGeometry(radioLeft, 28, radioWidth, 18);
    QLabel *label2 =
        KlonenLabel(QStringLiteral("erstellen."), this, std::max(264, radioLeft + radioWidth + 4), 20);
    QLabel *label3 = KlonenLabel(QStringLiteral("Dabei einen Abstand von jeweils "), this, 8, 60);
    // Moved before label4 is made, because label4 takes its place from the right edge of this
    // input.
    FIAbstand->move(std::max(198, label3->geometry().right() + 2), 56);
    QLabel *label4 =
        KlonenLabel(QStringLiteral("mm einhalten."), this, FIAbstand->geometry().right() + 6, 60);
    const int right = std::max(label2->geometry().right(), label4->geometry().right()) + 8;
    // Replaces the fixed size set above when a line of the sentence got longer: a right end at 400
    // gives a width of 408.
    setFixedSize(std::max(351, right), 135);

    BtnOK = new TImgButton(this);
    BtnOK->SetKind(bkOK);
    BtnOK->setGeometry(58, 92, 115, 30);
    BtnOK->SetDefault(true);
    setTabOrder(IIKopien, RBHorizontal);
}

// Runs while the dialog is still whole; the inputs are destroyed later by the base class, and
// their range handlers capture this.
TDlgKlonen::~TDlgKlonen()
{
    DetachChildEvents(this);
}

// When cancelled, the three values stay as the last confirmed opening left them.
bool TDlgKlonen::Execute()
{
    if (QWidget *main = MainForm())
        move(main->frameGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    if (exec() != mrOk)
        return false;
    // Millimetres become tenths, so 2.5 gives 25. Rounding instead of cutting off keeps a product
    // such as 29.999 from losing a tenth.
    Abstand = RoundHalfEven(FIAbstand->Value() * 10.0);
    Kopien = IIKopien->Value();
    Horizontal = RBHorizontal->isChecked();
    return true;
}

void TDlgKlonen::done(int Result)
{
    if (Result == mrOk) {
        // A value outside its limits never leaves the dialog: the input reports it and keeps
        // the focus.
        if (!CommitActiveInput(QApplication::focusWidget()))
            return;
        // The commit above covers only the input with the focus, so both values are tested here.
        const bool kopienOk = IIKopien->Value() >= IIKopien->Min() && IIKopien->Value() <= IIKopien->Max();
        const bool abstandOk =
            FIAbstand->Value() >= FIAbstand->Min() && FIAbstand->Value() <= FIAbstand->Max();
        if (!kopienOk || !abstandOk) {
            // With both values wrong the number of copies comes first: 12 copies and a gap of 60
            // put the focus on IIKopien. Committing its edit brings up the message, and returning
            // without QDialog::done keeps exec() running.
            TCustomInput *input = kopienOk ? static_cast<TCustomInput *>(FIAbstand) : IIKopien;
            input->SetFocus();
            CommitActiveInput(input->Edit());
            return;
        }
    }
    QDialog::done(Result);
}

void TDlgKlonen::RangeError(const QString &MinValue, const QString &MaxValue)
{
    ShowMsgRangeError(this, MinValue, MaxValue, true);
}
