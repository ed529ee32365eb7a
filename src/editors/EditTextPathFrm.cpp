#include "EditTextPathFrm.h"

#include "DataComboBox.h"
#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "EditState.h"
#include "EditorGuards.h"
#include "FormPlacement.h"
#include "LayoutView.h"
#include "MenueImages.h"
#include "MyButtonControls.h"
#include "SpeedButtons.h"
#include "TextInfo.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <iterator>

namespace {

constexpr TTextPfadTyp TextPathKinds[] = {tptKurve, tptBezier3, tptBezier4, tptBezier5, tptBezier7};

bool IsTextPathKind(TTextPfadTyp Kind)
{
    return std::find(std::begin(TextPathKinds), std::end(TextPathKinds), Kind) != std::end(TextPathKinds);
}

TImgSpeedBtn *TextPathButton(QWidget *Parent, const QString &Face, const QString &Hint, const QRect &Geometry)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->SetCaption(Face);
    button->setToolTip(Hint);
    button->setGeometry(Geometry);
    return button;
}

} // namespace

TFrmEditTextPath::TFrmEditTextPath(QWidget *MainWindow)
    : QWidget(MainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmEditTextPath"));
    setWindowTitle(QStringLiteral("Verlauf des geschwungenen Textes bearbeiten:"));
    setFixedSize(444, 111);

    LbVerlauf = new QLabel(QStringLiteral("Der Verlauf des Textes wird bestimmt durch:"), this);
    LbVerlauf->setGeometry(8, 6, 300, 18);
    CBTextPfadTyp = new TDataComboBox(this);
    CBTextPfadTyp->setEditable(false);
    CBTextPfadTyp->setGeometry(8, 24, 300, 24);
    for (const TTextPfadTypName &name : TextPfadTypNames())
        if (IsTextPathKind(name.Value))
            CBTextPfadTyp->AddValue(name.Text, name.Value);
    CBTextPfadTyp->OnChange = [this] { CBTextPfadTypChange(); };

    CBRotateChars = new TMyCheckBox(this);
    CBRotateChars->setText(QStringLiteral("Zeichen werden entsprechend dem Pfadverlauf gedreht"));
    CBRotateChars->setGeometry(8, 52, 372, 22);
    CBRotateChars->OnClick = [this] { CBRotateCharsClick(); };

    PnAnkerpunkte = new TZovPanel(this);
    PnAnkerpunkte->SetBevelOuter(bvNone);
    PnAnkerpunkte->SetBevelInner(bvNone);
    PnAnkerpunkte->setGeometry(314, 20, 64, 32);
    BtnPointAdd = TextPathButton(PnAnkerpunkte, QStringLiteral("+"),
                                 QStringLiteral("Fügt einen neuen Kontrollpunkt ein.\n(<Umschalttaste> + Mausklick)"),
                                 QRect(0, 0, 30, 30));
    BtnPointAdd->SetGroupIndex(1);
    BtnPointAdd->SetAllowAllUp(true);
    BtnPointDel = TextPathButton(PnAnkerpunkte, QStringLiteral("\u2212"),
                                 QStringLiteral("Löscht den angeklickten Kontrollpunkt\n(<Strg-/Ctrl-Taste> + Mausklick)"),
                                 QRect(32, 0, 30, 30));
    BtnPointDel->SetGroupIndex(2);
    BtnPointDel->SetAllowAllUp(true);
    BtnPointAdd->OnClick = [this] {
        if (BtnPointAdd->Down())
            BtnPointDel->SetDown(false);
        if (OnUpdateCursor)
            OnUpdateCursor();
    };
    BtnPointDel->OnClick = [this] {
        if (BtnPointDel->Down())
            BtnPointAdd->SetDown(false);
        if (OnUpdateCursor)
            OnUpdateCursor();
    };

    LbHinweis = new QLabel(QStringLiteral("Mit der Maus können die Anker- und Kontrollpunkte verschoben werden."), this);
    // Two lines where the font is wider than the window allows for one.
    LbHinweis->setWordWrap(true);
    LbHinweis->setGeometry(8, 75, 428, 34);

    BtnUebernehmen = TextPathButton(this, QStringLiteral("\u2714"),
                                    QStringLiteral("Übernehmen und\nFenster schließen"), QRect(382, 4, 28, 28));
    BtnUebernehmen->OnClick = [this] { Uebernehmen(); };
    BtnVerwerfen = TextPathButton(this, QStringLiteral("\u2716"), QStringLiteral("Verwerfen und\nFenster schließen"),
                                  QRect(412, 4, 28, 28));
    BtnVerwerfen->OnClick = [this] { Verwerfen(); };
    BtnHilfe = TextPathButton(this, QStringLiteral("?"), QStringLiteral("Hilfe"), QRect(412, 36, 28, 28));
    // The confirm, discard and help images of the field dialogs' button strip.
    SetStockImage(*BtnUebernehmen, 9);
    SetStockImage(*BtnVerwerfen, 4);
    SetStockImage(*BtnHilfe, 2);
    SetListImage(*BtnPointAdd, TImageListKind::ILMenue22, MenueImg::PunktNeu);
    SetListImage(*BtnPointDel, TImageListKind::ILMenue22, MenueImg::PunktLoeschen);
    BtnHilfe->setWhatsThis(QStringLiteral("121"));
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, 121);
    BtnHilfe->OnClick = [] { AppHelpContext(121); };
}

TFrmEditTextPath::~TFrmEditTextPath()
{
    qApp->removeEventFilter(this);
    DetachChildEvents(this);
}

void TFrmEditTextPath::ShowForm(TTextInfo *TextInfo, ILayoutView *Preview)
{
    if (!TextInfo)
        return;
    FOrgTextInfo = TextInfo;
    FPreview = Preview;
    FOldTextInfo = std::make_unique<TTextInfo>(TextInfo);
    {
        TFlagScope updating(FUpdating);
        BtnPointAdd->SetDown(false);
        BtnPointDel->SetDown(false);
        RepaintKinds();
        CBTextPfadTyp->SetValue(TextInfo->TextPfadTyp());
        CBRotateChars->SetChecked(TextInfo->RotateChars());
        PnAnkerpunkte->SetEnabled(TextInfo->TextPfadTyp() == tptKurve);
    }
    // The keys of the main window count too: Shift or Ctrl with a click there adds or deletes.
    qApp->installEventFilter(this);
    show();
    raise();
}

bool TFrmEditTextPath::AddPointDown() const
{
    return BtnPointAdd->Down();
}

bool TFrmEditTextPath::DelPointDown() const
{
    return BtnPointDel->Down();
}

void TFrmEditTextPath::PointDone(bool Added)
{
    if (Added)
        BtnPointAdd->SetDown(false);
    else
        BtnPointDel->SetDown(false);
    RepaintKinds();
}

void TFrmEditTextPath::RepaintKinds()
{
    const int points = FOrgTextInfo ? static_cast<int>(FOrgTextInfo->CurvePts().size()) : 0;
    int index = 0;
    for (const TTextPfadTypName &name : TextPfadTypNames()) {
        if (!IsTextPathKind(name.Value))
            continue;
        QString text = name.Text;
        CBTextPfadTyp->setItemText(index++, text.replace(QStringLiteral("%d"), QString::number(points)));
    }
}

void TFrmEditTextPath::CBTextPfadTypChange()
{
    if (FUpdating || !FOrgTextInfo)
        return;
    const auto kind = static_cast<TTextPfadTyp>(CBTextPfadTyp->Value());
    if (!IsTextPathKind(kind))
        return;
    FOrgTextInfo->SetTextPfadTyp(kind);
    PnAnkerpunkte->SetEnabled(kind == tptKurve);
    Repaint();
}

void TFrmEditTextPath::CBRotateCharsClick()
{
    if (FUpdating || !FOrgTextInfo)
        return;
    FOrgTextInfo->SetRotateChars(CBRotateChars->Checked());
    Repaint();
}

void TFrmEditTextPath::Repaint()
{
    if (FPreview)
        FPreview->Invalidate();
}

void TFrmEditTextPath::SetPointButtons(bool Add, bool Del)
{
    if (BtnPointAdd->Down() == Add && BtnPointDel->Down() == Del)
        return;
    BtnPointAdd->SetDown(Add);
    BtnPointDel->SetDown(Del);
    if (OnUpdateCursor)
        OnUpdateCursor();
}

void TFrmEditTextPath::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // A modifier's own press may come without its flag set.
    if (Key == Qt::Key_Shift)
        Shift |= Qt::ShiftModifier;
    else if (Key == Qt::Key_Control)
        Shift |= Qt::ControlModifier;
    if (Shift.testFlag(Qt::ShiftModifier))
        SetPointButtons(true, false);
    else if (Shift.testFlag(Qt::ControlModifier))
        SetPointButtons(false, true);
}

void TFrmEditTextPath::KeyUp(int Key)
{
    if (Key == Qt::Key_Shift)
        SetPointButtons(false, BtnPointDel->Down());
    else if (Key == Qt::Key_Control)
        SetPointButtons(BtnPointAdd->Down(), false);
}

bool TFrmEditTextPath::eventFilter(QObject *Watched, QEvent *Event)
{
    if (isVisible() && Editing() && (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease)) {
        // A key passed on to the parents arrives here once per widget; the buttons only
        // take states, so a second look changes nothing.
        auto *key = static_cast<QKeyEvent *>(Event);
        if (Watched->isWidgetType()) {
            if (Event->type() == QEvent::KeyPress)
                KeyDown(key->key(), key->modifiers());
            else
                KeyUp(key->key());
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFrmEditTextPath::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // Beside the property panel's place in the main window, and whole on the screen.
    if (QWidget *owner = parentWidget())
        MoveOnScreen(this, ClientToScreen(owner, QPoint(412, 0)));
}

void TFrmEditTextPath::closeEvent(QCloseEvent *Event)
{
    // A close the window manager still offers keeps nothing of the edit.
    if (Editing())
        Verwerfen();
    Event->accept();
}

void TFrmEditTextPath::Uebernehmen()
{
    if (!Editing())
        return;
    LayoutModified = true;
    FOldTextInfo.reset();
    if (OnUebernommen)
        OnUebernommen();
    EndEdit();
}

void TFrmEditTextPath::Verwerfen()
{
    if (!Editing())
        return;
    FOrgTextInfo->Assign(FOldTextInfo.get());
    FOldTextInfo.reset();
    EndEdit();
}

void TFrmEditTextPath::EndEdit()
{
    qApp->removeEventFilter(this);
    BtnPointAdd->SetDown(false);
    BtnPointDel->SetDown(false);
    hide();
    if (OnHidden)
        OnHidden();
}
