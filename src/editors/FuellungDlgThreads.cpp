// The "Fäden" page of the fill dialog: random threads from a colour list.

#include "FuellungDlg.h"

#include "ColorListGrid.h"
#include "ColorStuff.h"
#include "ControlColors.h"
#include "EditorDialogs.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternThreads.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

QLabel *ThreadsLabel(const QString &Text, QWidget *Parent, int X, int Y, int W = 110)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, W, 22);
    return label;
}

TIntInput *ThreadsInput(QWidget *Parent, int X, int Y, int32_t Min, int32_t Max, int32_t Step = 1)
{
    auto *input = new TIntInput(Parent);
    input->setGeometry(X, Y, 56, 24);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Step);
    return input;
}

} // namespace

TPatternThreads *TDlgFuellung::PatternThreads() const
{
    return dynamic_cast<TPatternThreads *>(WorkingPattern(ptThreads));
}

void TDlgFuellung::BuildThreadsPage()
{
    QWidget *page = FPatternPages[ptThreads];

    ThreadsLabel(QStringLiteral("Mustergröße:"), page, 6, 6);
    IIThreadsGroesse = ThreadsInput(page, 116, 6, 64, 1024);
    ThreadsLabel(QStringLiteral("Px"), page, 176, 6, 20);
    ThreadsLabel(QStringLiteral("max. Fadenlänge:"), page, 6, 34);
    IIThreadsLaenge = ThreadsInput(page, 116, 34, 50, 1000);
    ThreadsLabel(QStringLiteral("Px"), page, 176, 34, 20);
    ThreadsLabel(QStringLiteral("Anzahl Fäden:"), page, 6, 62);
    IIThreadsAnzahl = ThreadsInput(page, 116, 62, 50, 10000, 10);

    RBThreadsGerade = new QRadioButton(QStringLiteral("Gerade Fäden"), page);
    RBThreadsGerade->setGeometry(206, 6, 130, 22);
    // Narrower inputs than the page's leave the thickness its unit before the bent threads.
    PnThreadsGerade = new QWidget(page);
    PnThreadsGerade->setGeometry(206, 28, 156, 140);
    ThreadsLabel(QStringLiteral("Drehung:"), PnThreadsGerade, 12, 0, 76);
    IIThreadsDrehung = ThreadsInput(PnThreadsGerade, 88, 0, 0, 360);
    IIThreadsDrehung->resize(50, 24);
    ThreadsLabel(QStringLiteral("Abweichung:"), PnThreadsGerade, 12, 28, 76);
    IIThreadsAbweichung = ThreadsInput(PnThreadsGerade, 88, 28, 0, 45);
    IIThreadsAbweichung->resize(50, 24);
    ThreadsLabel(QStringLiteral("Fadendicke:"), PnThreadsGerade, 12, 56, 76);
    IIThreadsDicke = ThreadsInput(PnThreadsGerade, 88, 56, 1, 10);
    IIThreadsDicke->resize(50, 24);
    ThreadsLabel(QStringLiteral("Px"), PnThreadsGerade, 140, 56, 16);
    CBThreadsQuer = new QCheckBox(QStringLiteral("Querfäden"), PnThreadsGerade);
    CBThreadsQuer->setGeometry(12, 86, 130, 22);
    CBThreadsZufall = new QCheckBox(QStringLiteral("Spreizung"), PnThreadsGerade);
    CBThreadsZufall->setGeometry(12, 110, 130, 22);

    RBThreadsGebogen = new QRadioButton(QStringLiteral("Gebogene Fäden"), page);
    RBThreadsGebogen->setGeometry(362, 6, 140, 22);
    PnThreadsGebogen = new QWidget(page);
    PnThreadsGebogen->setGeometry(362, 28, 146, 30);
    ThreadsLabel(QStringLiteral("Rundung:"), PnThreadsGebogen, 12, 0, 70);
    IIThreadsRundung = ThreadsInput(PnThreadsGebogen, 82, 0, 0, 360);

    BtnThreadsUpdate = new QPushButton(QStringLiteral("Muster neu erzeugen"), page);
    BtnThreadsUpdate->setGeometry(6, 94, 188, 24);

    auto *colors = new TZovGroupBox(QStringLiteral("Fädenfarbe(n):"), page);
    colors->setGeometry(6, 168, 502, 90);
    DGThreadsColors = new TColorListGrid(colors);
    DGThreadsColors->setGeometry(8, 20, 300, 62);
    ThreadsLabel(QStringLiteral("Aktuell ausgewählte Farbe:"), colors, 316, 18, 180);
    CBThreadsCurrentColor = new TZovColorBox(colors);
    CBThreadsCurrentColor->setGeometry(316, 40, 110, 24);
    BtnThreadsColorAppend = new QPushButton(QStringLiteral("+"), colors);
    BtnThreadsColorAppend->setGeometry(432, 40, 28, 24);
    BtnThreadsColorAppend->setToolTip(QStringLiteral("Hinzufügen einer weiteren Farbe"));
    BtnThreadsColorDelete = new QPushButton(QStringLiteral("−"), colors);
    BtnThreadsColorDelete->setGeometry(464, 40, 28, 24);
    BtnThreadsColorDelete->setToolTip(QStringLiteral("Entfernt die aktuelle Farbe"));

    const auto bindInput = [this](TIntInput *Input, void (TPatternThreads::*Store)(int32_t)) {
        Input->OnChangeValue = [this, Input, Store] {
            if (TPatternThreads *threads = PatternThreads()) {
                (threads->*Store)(Input->Value());
                UpdateThreadsZufall();
                UpdateThreads();
            }
        };
    };
    bindInput(IIThreadsGroesse, &TPatternThreads::SetPatternSize);
    bindInput(IIThreadsLaenge, &TPatternThreads::SetLaenge);
    bindInput(IIThreadsAnzahl, &TPatternThreads::SetAnzahl);
    bindInput(IIThreadsAbweichung, &TPatternThreads::SetAbweichung);
    bindInput(IIThreadsDicke, &TPatternThreads::SetDicke);
    bindInput(IIThreadsRundung, &TPatternThreads::SetRundung);
    IIThreadsDrehung->OnChangeValue = [this] {
        if (TPatternThreads *threads = PatternThreads()) {
            threads->SetDrehung(IIThreadsDrehung->Value());
            UpdateThreads();
        }
    };
    connect(RBThreadsGerade, &QRadioButton::clicked, this, [this] {
        if (TPatternThreads *threads = PatternThreads()) {
            threads->SetBezier(false);
            ShowThreadsKind(false);
            UpdateThreads();
        }
    });
    connect(RBThreadsGebogen, &QRadioButton::clicked, this, [this] {
        if (TPatternThreads *threads = PatternThreads()) {
            threads->SetBezier(true);
            ShowThreadsKind(true);
            UpdateThreads();
        }
    });
    connect(CBThreadsQuer, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternThreads *threads = PatternThreads()) {
            threads->SetQuer(Checked);
            UpdateThreads();
        }
    });
    connect(CBThreadsZufall, &QCheckBox::clicked, this, [this](bool Checked) {
        if (TPatternThreads *threads = PatternThreads()) {
            threads->SetZufall(Checked);
            UpdateThreads();
        }
    });
    connect(BtnThreadsUpdate, &QPushButton::clicked, this, [this] { UpdateThreads(); });

    DGThreadsColors->OnDrawCell = [this](QPainter &Canvas, int Col, int Row, const QRect &Rect,
                                         bool Selected) {
        DGThreadsColorsDrawCell(Canvas, Col, Row, Rect, Selected);
    };
    DGThreadsColors->OnSelectCell = [this](int) { ShowThreadsCurrentColor(); };
    DGThreadsColors->OnColumnMoved = [this](int FromIndex, int ToIndex) {
        if (TPatternThreads *threads = PatternThreads()) {
            threads->MoveFarbe(FromIndex, ToIndex);
            UpdateThreads();
        }
    };
    DGThreadsColors->OnDblClick = [this] { CBThreadsCurrentColor->BtnClick(); };
    CBThreadsCurrentColor->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Changed = ExecuteColorDialog(Color);
    };
    CBThreadsCurrentColor->OnChanged = [this] { CBThreadsCurrentColorChanged(); };
    connect(BtnThreadsColorAppend, &QPushButton::clicked, this, [this] { BtnThreadsColorAppendClick(); });
    connect(BtnThreadsColorDelete, &QPushButton::clicked, this, [this] { BtnThreadsColorDeleteClick(); });
}

void TDlgFuellung::ShowThreads()
{
    TPatternThreads *threads = PatternThreads();
    if (!threads)
        return;
    IIThreadsGroesse->SetValue(threads->PatternSize());
    IIThreadsLaenge->SetValue(threads->Laenge());
    IIThreadsAnzahl->SetValue(threads->Anzahl());
    IIThreadsDrehung->SetValue(static_cast<int32_t>(std::lround(threads->Drehung())));
    IIThreadsAbweichung->SetValue(threads->Abweichung());
    IIThreadsDicke->SetValue(threads->Dicke());
    IIThreadsRundung->SetValue(threads->Rundung());
    CBThreadsQuer->setChecked(threads->Quer());
    CBThreadsZufall->setChecked(threads->Zufall());
    RBThreadsGebogen->setChecked(threads->Bezier());
    RBThreadsGerade->setChecked(!threads->Bezier());
    ShowThreadsKind(threads->Bezier());
    DGThreadsColors->SetColCount(threads->FarbenAnzahl());
    // A list that came in empty has no current colour until one is added.
    DGThreadsColors->SetCol(threads->FarbenAnzahl() > 0 ? 0 : -1);
    ShowThreadsCurrentColor();
    UpdateThreadsZufall();
    UpdateThreadsGrid();
    UpdateThreadsDeleteButton();
}

void TDlgFuellung::ShowThreadsKind(bool Bezier)
{
    PnThreadsGerade->setEnabled(!Bezier);
    PnThreadsGebogen->setEnabled(Bezier);
}

void TDlgFuellung::UpdateThreadsZufall()
{
    if (TPatternThreads *threads = PatternThreads())
        CBThreadsZufall->setEnabled(threads->Dicke() >= 2 && threads->Abweichung() >= 1);
}

void TDlgFuellung::UpdateThreads()
{
    if (TPatternThreads *threads = PatternThreads())
        threads->CreateTexture();
    InvalidatePreview();
}

void TDlgFuellung::UpdateThreadsGrid()
{
    DGThreadsColors->UpdateRowHeights();
    DGThreadsColors->viewport()->update();
}

void TDlgFuellung::UpdateThreadsDeleteButton()
{
    const TPatternThreads *threads = PatternThreads();
    BtnThreadsColorDelete->setEnabled(threads && threads->FarbenAnzahl() > 1);
}

void TDlgFuellung::ShowThreadsCurrentColor()
{
    const TPatternThreads *threads = PatternThreads();
    const int col = DGThreadsColors->Col();
    const bool current = threads && col >= 0 && col < threads->FarbenAnzahl();
    CBThreadsCurrentColor->SetEnabled(current);
    CBThreadsCurrentColor->SetGPColor(current ? threads->GetFarbe(col) : 0);
}

void TDlgFuellung::DGThreadsColorsDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect,
                                           bool Selected)
{
    const QPalette &colors = DGThreadsColors->palette();
    if (Row == TColorListGrid::HeaderRow) {
        Canvas.fillRect(Rect, colors.button());
        Canvas.setPen(colors.light().color());
        Canvas.drawLine(Rect.topLeft(), Rect.topRight());
        Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
        Canvas.setPen(colors.dark().color());
        Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
        Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
        Canvas.setPen(colors.buttonText().color());
        Canvas.drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("%1.").arg(Col + 1));
        return;
    }
    const TPatternThreads *threads = PatternThreads();
    if (!threads)
        return;
    Canvas.save();
    Canvas.setBrush(Qt::NoBrush);
    Canvas.setPen(QPen(Selected ? colors.highlight().color() : colors.base().color(), 2));
    Canvas.drawRect(Rect.adjusted(1, 1, -1, -1));
    Canvas.setPen(QPen(Qt::white, 2));
    Canvas.drawRect(Rect.adjusted(3, 3, -3, -3));
    Canvas.fillRect(Rect.adjusted(4, 4, -4, -4), QColor::fromRgba(threads->GetFarbe(Col)));
    Canvas.restore();
}

void TDlgFuellung::BtnThreadsColorAppendClick()
{
    TPatternThreads *threads = PatternThreads();
    TColor color = clBlack;
    if (!threads || !ExecuteColorDialog(color))
        return;
    threads->AddFarbe(GpColorFromTColor(color));
    DGThreadsColors->SetColCount(threads->FarbenAnzahl());
    DGThreadsColors->SetCol(threads->FarbenAnzahl() - 1);
    ShowThreadsCurrentColor();
    UpdateThreadsDeleteButton();
    UpdateThreadsGrid();
    UpdateThreads();
}

void TDlgFuellung::BtnThreadsColorDeleteClick()
{
    TPatternThreads *threads = PatternThreads();
    const int col = DGThreadsColors->Col();
    if (!threads || threads->FarbenAnzahl() <= 1 || col < 0 || col >= threads->FarbenAnzahl())
        return;
    threads->DeleteFarbe(col);
    DGThreadsColors->SetColCount(threads->FarbenAnzahl());
    ShowThreadsCurrentColor();
    UpdateThreadsDeleteButton();
    UpdateThreadsGrid();
    UpdateThreads();
}

void TDlgFuellung::CBThreadsCurrentColorChanged()
{
    TPatternThreads *threads = PatternThreads();
    const int col = DGThreadsColors->Col();
    if (!threads || col < 0 || col >= threads->FarbenAnzahl())
        return;
    threads->SetFarbe(col, GpColorFromTColor(CBThreadsCurrentColor->InnerColor()));
    DGThreadsColors->viewport()->update();
    UpdateThreads();
}
