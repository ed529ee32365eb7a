#include "EditTextRectFrm.h"

#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "EditState.h"
#include "EditorGuards.h"
#include "FormPlacement.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "ImageButtons.h"
#include "LayoutView.h"
#include "MenueImages.h"
#include "SpeedButtons.h"
#include "ZentralImages.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {

TImgSpeedBtn *TextRectSpeedButton(QWidget *Parent, const QString &Face, const QString &Hint, const QRect &Geometry)
{
    auto *button = new TImgSpeedBtn(Parent);
    button->SetCaption(Face);
    button->setToolTip(Hint);
    button->setGeometry(Geometry);
    return button;
}

} // namespace

TFrmEditTextRect::TFrmEditTextRect(QWidget *MainWindow)
    : QWidget(MainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmEditTextRect"));
    setWindowTitle(QStringLiteral("Ausgaberechteck für die Textausgabe bearbeiten:"));
    setFixedSize(444, 111);

    const QString standard = QStringLiteral("\nauf den Rand des Standard-Rechtecks.");
    const QString innerhalb = QStringLiteral("\ninnerhalb des Standard-Rechtecks.");
    const struct
    {
        TImgSpeedBtn *&Button;
        const char16_t *Face;
        QString Hint;
        void (TGPExtPolygons::*Operation)();
        QRect Geometry;
    } buttons[] = {
        {BtnMoveLeft, u"\u21E4", QStringLiteral("Verschiebt den linken Rand") + standard,
         &TGPExtPolygons::TextRectToLeft, QRect(8, 8, 30, 30)},
        {BtnMoveUp, u"\u2912", QStringLiteral("Verschiebt den oberen Rand") + standard, &TGPExtPolygons::TextRectToTop,
         QRect(40, 8, 30, 30)},
        {BtnMoveDown, u"\u2913", QStringLiteral("Verschiebt den unteren Rand") + standard,
         &TGPExtPolygons::TextRectToBottom, QRect(72, 8, 30, 30)},
        {BtnMoveRight, u"\u21E5", QStringLiteral("Verschiebt den rechten Rand") + standard,
         &TGPExtPolygons::TextRectToRight, QRect(104, 8, 30, 30)},
        {BtnCenter, u"\u25A3", QStringLiteral("Zentriert das Ausgaberechteck") + innerhalb,
         &TGPExtPolygons::TextRectCenter, QRect(144, 8, 30, 30)},
        {BtnHCenter, u"\u2194", QStringLiteral("Zentriert das Ausgaberechteck horizontal") + innerhalb,
         &TGPExtPolygons::TextRectCenterH, QRect(176, 8, 30, 30)},
        {BtnVCenter, u"\u2195", QStringLiteral("Zentriert das Ausgaberechteck vertikal") + innerhalb,
         &TGPExtPolygons::TextRectCenterV, QRect(208, 8, 30, 30)},
    };
    for (const auto &b : buttons) {
        b.Button = TextRectSpeedButton(this, QString::fromUtf16(b.Face), b.Hint, b.Geometry);
        b.Button->OnClick = [this, operation = b.Operation] { ShapeOperation(operation); };
    }
    BtnStandard = new TImgButton(this);
    BtnStandard->SetCaption(QStringLiteral("Standard-Rechteck"));
    BtnStandard->setToolTip(QStringLiteral("Setzt das Ausgaberechteck\nauf das Standard-Rechteck"));
    BtnStandard->setGeometry(8, 44, 150, 28);
    BtnStandard->OnClick = [this] { ShapeOperation(&TGPExtPolygons::TextRectStandard); };
    BtnFeldRand = new TImgButton(this);
    BtnFeldRand->SetCaption(QStringLiteral("Äußerer Objektrand"));
    BtnFeldRand->setToolTip(QStringLiteral("Setzt das Ausgaberechteck\nauf die Objektränder."));
    BtnFeldRand->setGeometry(164, 44, 150, 28);
    BtnFeldRand->OnClick = [this] { ShapeOperation(&TGPExtPolygons::TextRectOuter); };

    BtnUebernehmen = TextRectSpeedButton(this, QStringLiteral("\u2714"),
                                         QStringLiteral("Übernehmen und\nFenster schließen"), QRect(382, 4, 28, 28));
    BtnUebernehmen->OnClick = [this] { Uebernehmen(); };
    BtnVerwerfen = TextRectSpeedButton(this, QStringLiteral("\u2716"),
                                       QStringLiteral("Verwerfen und\nFenster schließen"), QRect(412, 4, 28, 28));
    BtnVerwerfen->OnClick = [this] { Verwerfen(); };
    BtnHilfe = TextRectSpeedButton(this, QStringLiteral("?"), QStringLiteral("Hilfe"), QRect(412, 36, 28, 28));
    // The confirm, discard and help images of the field dialogs' button strip.
    SetStockImage(*BtnUebernehmen, 9);
    SetStockImage(*BtnVerwerfen, 4);
    SetStockImage(*BtnHilfe, 2);
    BtnHilfe->setWhatsThis(QStringLiteral("116"));
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, 116);
    BtnHilfe->OnClick = [] { AppHelpContext(116); };

    LbHinweis = new QLabel(QStringLiteral("Die (roten) Ränder des Ausgaberechtecks können mit der Maus verschoben werden."),
                           this);
    // Two lines where the font is wider than the window allows for one.
    LbHinweis->setWordWrap(true);
    LbHinweis->setGeometry(8, 75, 428, 34);

    LbFormName = new QLabel(this);
    LbFormName->setGeometry(246, 8, 130, 30);
    LbFormName->setWordWrap(true);
    LbFormName->hide();
    BtnCopyTextRect = new QPushButton(QStringLiteral("Kopieren"), this);
    // Left of the "Hilfe" button above it.
    BtnCopyTextRect->setGeometry(320, 44, 88, 28);
    BtnCopyTextRect->hide();
    QObject::connect(BtnCopyTextRect, &QPushButton::clicked, this,
                     [this] { QGuiApplication::clipboard()->setText(TextRectLine()); });
}

TFrmEditTextRect::~TFrmEditTextRect()
{
    DetachChildEvents(this);
}

void TFrmEditTextRect::ShowForm(TGPExtPolygons *Polygons, ILayoutView *Preview)
{
    if (!Polygons)
        return;
    FPolygons = Polygons;
    FPreview = Preview;
    FOldTextRect = Polygons->TextRect();
    FOldStandard = Polygons->StandardTR();
    FEditing = true;
    LbFormName->setText(ClipFormCaption(Polygons->ClipForm()));
    LbFormName->setVisible(FDesignMode);
    BtnCopyTextRect->setVisible(FDesignMode);
    show();
    raise();
}

QString TFrmEditTextRect::TextRectLine() const
{
    if (!FPolygons)
        return {};
    const TGPRectF r = FPolygons->GetTextRect(TGPRectF{0, 0, 1, 1});
    return QString::asprintf("%.3f, %.3f, %.3f, %.3f", double(r.X), double(r.Y), double(r.Width),
                             double(r.Height));
}

void TFrmEditTextRect::ShapeOperation(void (TGPExtPolygons::*Operation)())
{
    if (!FEditing || !FPolygons)
        return;
    (FPolygons->*Operation)();
    if (FPreview)
        FPreview->Invalidate();
}

void TFrmEditTextRect::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // Beside the property panel's place in the main window, and whole on the screen.
    if (QWidget *owner = parentWidget())
        MoveOnScreen(this, ClientToScreen(owner, QPoint(412, 0)));
}

void TFrmEditTextRect::closeEvent(QCloseEvent *Event)
{
    if (FEditing)
        Verwerfen();
    Event->accept();
}

void TFrmEditTextRect::Uebernehmen()
{
    if (!FEditing)
        return;
    LayoutModified = true;
    FEditing = false;
    if (OnUebernommen)
        OnUebernommen();
    EndEdit();
}

void TFrmEditTextRect::Verwerfen()
{
    if (!FEditing)
        return;
    FPolygons->SetTextRect(FOldTextRect);
    FPolygons->SetStandardTR(FOldStandard);
    FEditing = false;
    EndEdit();
}

void TFrmEditTextRect::EndEdit()
{
    hide();
    if (FPreview)
        FPreview->Invalidate();
    if (OnHidden)
        OnHidden();
}
