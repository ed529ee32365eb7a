#include "Frame_ObjLinie.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FrameLabel.h"
#include "GdiPStuff.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPainter>

#include <functional>

namespace {

TMyRadioButton *LinieFrameRadio(const QString &Text, QWidget *Parent, int X, int Y)
{
    auto *button = new TMyRadioButton(Parent);
    button->setText(Text);
    button->setGeometry(X, Y, 100, 20);
    return button;
}

constexpr int LinieMusterItemHeight = 18;
constexpr int LinieMusterKinds = mtSchraeg2 + 1;

} // namespace

TFraObjLinie::TFraObjLinie(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjLinie"));
    SetHelpContext(this, 25);
    resize(400, 372);

    GBLinie = new TZovGroupBox(QStringLiteral(" Linie / Hintergrund: "), this);
    GBLinie->setGeometry(0, 0, 400, 122);
    SetHelpContext(GBLinie, 148);
    FrameLabel(QStringLiteral("Dicke: "), GBLinie, 8, 26, 50);
    FIDicke = new TFloatInput(GBLinie);
    FIDicke->setGeometry(60, 22, 90, 24);
    FIDicke->SetPrecision(2);
    FIDicke->SetMin(0.0);
    FIDicke->SetMax(50.0);
    FIDicke->SetIncrement(1.0);
    ReportRangeErrors(FIDicke, this);
    FrameLabel(QStringLiteral("mm"), GBLinie, 154, 26, 30);
    CBFarbe = new TColorBlend(GBLinie);
    CBFarbe->SetBevelOuter(bvNone);
    CBFarbe->setGeometry(8, 62, 384, 54);
    RBHorizontal = LinieFrameRadio(QStringLiteral("Horizontal"), GBLinie, 192, 20);
    RBVertikal = LinieFrameRadio(QStringLiteral("Vertikal"), GBLinie, 192, 40);
    RBRahmen = LinieFrameRadio(QStringLiteral("Rahmen"), GBLinie, 296, 20);

    CBMuster = new TMyCheckBox(this);
    CBMuster->setText(QStringLiteral("Muster:"));
    CBMuster->setGeometry(4, 126, 120, 20);
    SetHelpContext(CBMuster, 147);

    PnMuster = new TZovPanel(this);
    PnMuster->SetBevelOuter(bvLowered);
    PnMuster->setGeometry(0, 148, 400, 224);
    SetHelpContext(PnMuster, 147);
    FrameLabel(QStringLiteral("Dicke in % der Liniendicke:"), PnMuster, 8, 8, 190);
    IIMusterDicke = MakePercentInput(PnMuster, 200, 4, 10, 100);
    CBMusterFarbe = new TColorBlend(PnMuster);
    CBMusterFarbe->SetBevelOuter(bvNone);
    CBMusterFarbe->setGeometry(8, 32, 384, 54);
    CBMusterType = new TMyListBox(PnMuster);
    CBMusterType->SetStyle(lbOwnerDrawFixed);
    CBMusterType->SetItemHeight(LinieMusterItemHeight);
    CBMusterType->setGeometry(8, 90, 180, LinieMusterKinds * LinieMusterItemHeight + 4);
    CBMusterType->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int kind = 0; kind < LinieMusterKinds; ++kind)
        CBMusterType->AddItem(QString(), TDataComboBox::ValuePtr(kind));
    CBMusterType->OnDrawItem = [this](QWidget *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected) {
        DrawMusterItem(Canvas, Index, Rect, Selected);
    };
    CBOhneHintergrund = new TMyCheckBox(PnMuster);
    CBOhneHintergrund->setText(QStringLiteral("Ohne Hintergrund"));
    CBOhneHintergrund->setGeometry(196, 92, 196, 20);
    PnMuster2 = new TZovPanel(PnMuster);
    PnMuster2->SetBevelOuter(bvNone);
    PnMuster2->setGeometry(196, 116, 200, 94);
    FrameLabel(QStringLiteral("Länge in % der Musterdicke:"), PnMuster2, 0, 0, 200);
    IIMusterLaenge = MakePercentInput(PnMuster2, 0, 18, 10, 400);
    FrameLabel(QStringLiteral("Abstand in % der Musterdicke:"), PnMuster2, 0, 46, 200);
    IIMusterAbstand = MakePercentInput(PnMuster2, 0, 64, 10, 400);

    FIDicke->OnChangeText = [this] {
        if (OnChangeInput)
            OnChangeInput(this);
    };
    FIDicke->OnChangeValue = [this] {
        if (!Editing())
            return;
        FFeld->SetDicke(static_cast<float>(FIDicke->Value() * 10.0));
        LinieChanged();
    };
    const struct
    {
        TIntInput *Input;
        void (TFeldLinie::*Set)(int32_t);
    } percents[] = {{IIMusterDicke, &TFeldLinie::SetMDicke},
                    {IIMusterLaenge, &TFeldLinie::SetMLaenge},
                    {IIMusterAbstand, &TFeldLinie::SetMAbstand}};
    for (const auto &p : percents)
        p.Input->OnChangeValue = [this, input = p.Input, set = std::function<void(TFeldLinie &, int32_t)>(p.Set)] {
            if (!Editing())
                return;
            set(*FFeld, input->Value());
            RefreshMusterList();
            MusterChanged();
        };

    CBFarbe->OnChange = [this] { CBFarbeChange(); };
    CBMusterFarbe->OnChange = [this] { CBMusterFarbeChange(); };
    for (TColorBlend *blend : {CBFarbe, CBMusterFarbe}) {
        blend->OnColorBox1Click = ColorButtonClick;
        blend->OnColorBox2Click = ColorButtonClick;
    }
    CBMuster->OnClick = [this] { CBMusterClick(); };
    CBMusterType->OnChanged = [this] { CBMusterTypeChange(); };
    CBOhneHintergrund->OnClick = [this] { CBOhneHintergrundClick(); };
    RBHorizontal->OnClick = [this] { LinienTypeClick(ltHLinie); };
    RBRahmen->OnClick = [this] { LinienTypeClick(ltRahmen); };
    RBVertikal->OnClick = [this] { LinienTypeClick(ltVLinie); };
}

TFraObjLinie::~TFraObjLinie()
{
    DetachChildEvents(this);
    for (TColorBlend *blend : {CBFarbe, CBMusterFarbe}) {
        blend->OnChange = nullptr;
        blend->OnColorBox1Click = nullptr;
        blend->OnColorBox2Click = nullptr;
    }
    CBMusterType->OnChanged = nullptr;
    CBMusterType->OnDrawItem = nullptr;
}

TIntInput *TFraObjLinie::MakePercentInput(QWidget *Parent, int X, int Y, int32_t Min, int32_t Max)
{
    auto *input = new TIntInput(Parent);
    input->setGeometry(X, Y, 80, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1);
    input->SetAutoRange(false);
    input->SetSoundOnError(sndNone);
    input->OnChangeText = [this] {
        if (OnChangeInput)
            OnChangeInput(this);
    };
    input->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                 const QString &) { ShowMsgRangeError(this, MinValue, MaxValue); };
    return input;
}

void TFraObjLinie::SetInfos(TFeldLinie *Feld)
{
    FFeld = Feld;
    if (!FFeld)
        return;
    TFlagScope updating(FUpdating);
    switch (FFeld->LinienType()) {
    case ltRahmen:
        RBRahmen->setChecked(true);
        break;
    case ltVLinie:
        RBVertikal->setChecked(true);
        break;
    default:
        RBHorizontal->setChecked(true);
        break;
    }
    FIDicke->SetValue(FFeld->Dicke() / 10.0);
    CBFarbe->SetColorInfo(FFeld->HFuellung());
    // The line's blend is always there to be edited.
    CBFarbe->SetEnabled(true);
    CBMuster->setChecked(FFeld->Muster());
    CBMusterType->setCurrentRow(FFeld->MusterType() < LinieMusterKinds ? FFeld->MusterType() : 0);
    CBOhneHintergrund->setChecked(!FFeld->Hintergrund());
    IIMusterDicke->SetValue(FFeld->MDicke());
    IIMusterLaenge->SetValue(FFeld->MLaenge());
    IIMusterAbstand->SetValue(FFeld->MAbstand());
    CBMusterFarbe->SetColorInfo(FFeld->MFuellung());
    PnMuster->SetEnabled(FFeld->Muster());
    CBMusterFarbe->SetEnabled(FFeld->Muster());
    PnMuster2->SetEnabled(FFeld->Muster() && FFeld->MusterType() != mtKeins);
    RefreshMusterList();
}

void TFraObjLinie::DrawMusterItem(QPainter &Canvas, int Index, const QRect &Rect, bool Selected)
{
    Canvas.fillRect(Rect, Qt::white);
    // A one-pixel outline, black round the chosen kind, inside it the kind as the field draws it.
    Canvas.setPen(Selected ? Qt::black : Qt::white);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(Rect.adjusted(0, 0, -1, -1));
    if (!FFeld || Index < 0 || Index >= LinieMusterKinds)
        return;
    const QRect inner = Rect.adjusted(1, 1, -1, -1);
    if (inner.isEmpty())
        return;
    Canvas.save();
    Canvas.setClipRect(inner);
    {
        TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
        const TGPRectF r{float(inner.x()), float(inner.y()), float(inner.width()), float(inner.height())};
        FFeld->PaintHorzLine(graphics, r, r, static_cast<TMusterType>(Index), false, false);
    }
    Canvas.restore();
}

void TFraObjLinie::RefreshMusterList()
{
    CBMusterType->viewport()->update();
}

void TFraObjLinie::LinieChanged()
{
    if (OnLinieChanged)
        OnLinieChanged(this);
}

void TFraObjLinie::MusterChanged()
{
    if (OnMusterChanged)
        OnMusterChanged(this);
}

void TFraObjLinie::CBFarbeChange()
{
    // The blends report while they are filled; a hidden frame is being filled.
    if (!Editing() || !isVisible())
        return;
    TColorInfo info;
    CBFarbe->GetColorInfo(info);
    FFeld->SetHFuellung(info);
    if (CBMuster->isChecked())
        RefreshMusterList();
    LinieChanged();
}

void TFraObjLinie::CBMusterClick()
{
    if (!Editing())
        return;
    const bool muster = CBMuster->isChecked();
    PnMuster->SetEnabled(muster);
    CBMusterFarbe->SetEnabled(muster);
    PnMuster2->SetEnabled(muster && CBMusterType->currentRow() > 0);
    FFeld->SetMuster(muster);
    if (muster)
        RefreshMusterList();
    MusterChanged();
}

void TFraObjLinie::CBMusterFarbeChange()
{
    if (!Editing() || !isVisible())
        return;
    TColorInfo info;
    CBMusterFarbe->GetColorInfo(info);
    FFeld->SetMFuellung(info);
    RefreshMusterList();
    MusterChanged();
}

void TFraObjLinie::CBMusterTypeChange()
{
    if (!Editing())
        return;
    const int index = CBMusterType->currentRow();
    if (index < 0 || index >= LinieMusterKinds)
        return;
    PnMuster2->SetEnabled(index > 0);
    FFeld->SetMusterType(static_cast<TMusterType>(index));
    MusterChanged();
}

void TFraObjLinie::CBOhneHintergrundClick()
{
    if (!Editing())
        return;
    FFeld->SetHintergrund(!CBOhneHintergrund->isChecked());
    RefreshMusterList();
    MusterChanged();
}

void TFraObjLinie::LinienTypeClick(TLinienType Type)
{
    if (!Editing())
        return;
    FFeld->SetLinienType(Type);
    LinieChanged();
}
