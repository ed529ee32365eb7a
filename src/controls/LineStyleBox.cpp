#include "LineStyleBox.h"

#include "DataComboBox.h"
#include "LineStyle.h"
#include "MyGDIPOBJ.h"
#include "NumberFormat.h"
#include "SpeedButtons.h"
#include "UpDownFields.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QPainter>

namespace {

constexpr int NoLineEntries = 1;
constexpr int DashStyleCount = 17;

int Brightness(ARGB Color)
{
    return (77 * GpColorRed(Color) + 151 * GpColorGreen(Color) + 28 * GpColorBlue(Color)) / 256;
}

} // namespace

TLineStyleBox::TLineStyleBox(QWidget *Parent)
    : TCustomZovPanel(Parent), FUpDownFloat(new TUpDownFloat(this)), FComboBox(new TDataComboBox(this)),
      FColorBtn(new TImgSpeedBtn(this))
{
    SetBevelOuter(bvNone);
    setFixedHeight(25);
    resize(150, 25);
    FUpDownFloat->setGeometry(0, 0, 13, 25);
    FUpDownFloat->SetMin(0.1);
    FUpDownFloat->SetMax(5);
    FUpDownFloat->SetIncrement(0.1);
    // The spinner shows millimetres, the stored width is in tenths: both start at one millimetre.
    FUpDownFloat->SetPosition(1);
    FUpDownFloat->OnChangeValue = [this] { WidthChanged(); };

    FComboBox->move(13, 1);
    FComboBox->SetItemHeight(18);
    FComboBox->AddValue(QStringLiteral("X"), -1);
    for (int i = 0; i < DashStyleCount; ++i)
        FComboBox->AddValue(QStringLiteral("X"), i);
    FComboBox->SetItemIndex(0);
    FComboBox->OnDrawItem = [this](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect,
                                   bool Selected) { DrawItem(Control, Canvas, Index, Rect, Selected); };
    FComboBox->OnChange = [this] { StyleChosen(); };

    FColorBtn->resize(25, 25);
    FColorBtn->SetKind(bkColor);
    FColorBtn->SetDefaultImages(true);
    FColorBtn->SetDefaultSize(dsImages22);
    // 25 pixels hold the stock image only.
    FColorBtn->SetCaption(QString());
    FColorBtn->OnClick = [this] { ColorClicked(); };
    resizeEvent(nullptr);
}

void TLineStyleBox::resizeEvent(QResizeEvent *Event)
{
    if (Event)
        TCustomZovPanel::resizeEvent(Event);
    // One row less than the box, so that the list's lower border stays inside it.
    FComboBox->setGeometry(13, 1, std::max(width() - 13 - 25, 0), 24);
    FColorBtn->move(width() - 25, 0);
}

void TLineStyleBox::UpdateControls()
{
    FComboBox->SetItemIndex(FUsed ? int(FStyle) + NoLineEntries : 0);
    FUpDownFloat->setEnabled(FUsed);
    FColorBtn->setEnabled(FUsed);
}

void TLineStyleBox::GetInfos(TLineStyle &LineStyle) const
{
    LineStyle.SetColor(FColor);
    LineStyle.SetStyle(FStyle);
    LineStyle.SetUsed(FUsed);
    LineStyle.SetWidth(FWidth);
}

void TLineStyleBox::SetInfos(const TLineStyle &LineStyle)
{
    FUsed = LineStyle.Used();
    SetInfos(LineStyle.Color(), LineStyle.Width(), LineStyle.Style());
}

void TLineStyleBox::SetInfos(ARGB Color, float Width, TExtDashStyle Style)
{
    FColor = Color;
    FWidth = Width;
    FStyle = Style;
    FUpDownFloat->SetPosition(Width / 10.0);
    UpdateControls();
    update();
    FComboBox->update();
}

void TLineStyleBox::SetLineColor(ARGB V)
{
    if (V == FColor)
        return;
    FColor = V;
    UpdateControls();
    FComboBox->update();
}

void TLineStyleBox::SetLineWidth(float V)
{
    if (V == FWidth)
        return;
    FUpDownFloat->SetPosition(V / 10.0);
    FWidth = V;
    UpdateControls();
    FComboBox->update();
}

void TLineStyleBox::SetLineStyle(TExtDashStyle V)
{
    if (V == FStyle)
        return;
    FStyle = V;
    UpdateControls();
}

void TLineStyleBox::SetLineUsed(bool V)
{
    if (V == FUsed)
        return;
    FUsed = V;
    UpdateControls();
}

void TLineStyleBox::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

void TLineStyleBox::StyleChosen()
{
    const int index = FComboBox->ItemIndex();
    FUsed = index > 0;
    FUpDownFloat->setEnabled(FUsed);
    FColorBtn->setEnabled(FUsed);
    if (FUsed)
        FStyle = static_cast<TExtDashStyle>(FComboBox->Values(index));
    FComboBox->update();
    Changed();
}

void TLineStyleBox::WidthChanged()
{
    const auto w = static_cast<float>(FUpDownFloat->Position() * 10);
    if (w == FWidth)
        return;
    FWidth = w;
    FComboBox->update();
    Changed();
}

void TLineStyleBox::ColorClicked()
{
    if (!OnBtnClick)
        return;
    TColor color = GpColorToTColor(FColor);
    uint8_t alpha = GpColorAlpha(FColor);
    bool changed = false;
    OnBtnClick(this, color, alpha, changed);
    if (!changed)
        return;
    FColor = GpColorFromAlphaTColor(alpha, color);
    FComboBox->update();
    Changed();
}

void TLineStyleBox::DrawItem(QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool Selected)
{
    TGPGraphics g(Canvas.device(), &Canvas);
    const TGPRectF r{float(Rect.x()), float(Rect.y()), float(Rect.width()), float(Rect.height())};
    const float m = (Rect.top() + Rect.bottom() + 1) / 2.0f;
    if (Index == 0) {
        Canvas.fillRect(Rect, Qt::white);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(10);
        Canvas.setFont(f);
        Canvas.setPen(Qt::black);
        Canvas.drawText(Rect, Qt::AlignCenter, QStringLiteral("(Keine)"));
        return;
    }
    const auto style = static_cast<TExtDashStyle>(FComboBox->Values(Index));
    // The closed box paints on itself, the dropped list on its view.
    const bool closed = Canvas.device() == Control;
    if (!closed) {
        const QPalette &pal = Control->palette();
        const QColor back = Selected ? pal.color(QPalette::Highlight) : QColor(Qt::white);
        const QColor line = Selected ? pal.color(QPalette::HighlightedText) : QColor(Qt::black);
        Canvas.fillRect(Rect, back);
        TGPExtPen pen(line.rgba(), Selected ? 2.0f : 3.0f);
        pen.SetExtDashStyle(style);
        g.DrawLine(&pen, r.X + 2, m, r.X + r.Width - 2, m);
        return;
    }
    Canvas.fillRect(Rect, Brightness(FColor) <= 192 ? Qt::white : Qt::black);
    TGPExtPen pen(FColor, 3.0f);
    pen.SetExtDashStyle(style);
    g.DrawLine(&pen, r.X + 2, m, r.X + r.Width - 2, m);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    Canvas.setFont(f);
    Canvas.setPen(QColor(0x80, 0x80, 0x80));
    Canvas.drawText(Rect, Qt::AlignCenter,
                    QStringLiteral("%1 mm").arg(GermanFixed(FWidth / 10.0, 1)));
}
