// The owner-drawn distribution items of the Christmas-star, confetti and squares pages.

#include "FuellungDlgPageTools.h"

#include "BlendFill.h"
#include "Colors.h"
#include "DataComboBox.h"
#include "GdiDC.h"
#include "GdiPBlendFill.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;

// Only these spreads make sense for scattering: the even one, the plain blends and the blend
// to the outside.
std::vector<int32_t> DistributionValues()
{
    std::vector<int32_t> values{bfColor1};
    for (int32_t kind = bfVert; kind <= bfDiagBR; ++kind)
        values.push_back(kind);
    values.push_back(bfToOuter);
    return values;
}

void DrawDistributionItem(QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect)
{
    auto *box = static_cast<TDataComboBox *>(Control);
    Canvas.fillRect(Rect, Canvas.brush().style() == Qt::NoBrush ? Control->palette().base() : Canvas.brush());
    const QRect inner = Rect.adjusted(2, 1, -2, -1);
    if (inner.isEmpty())
        return;
    const int32_t kind = box->Values(Index);
    if (kind <= bfColor1) {
        Canvas.fillRect(inner, QColor(Qt::gray));
        return;
    }
    QImage image(inner.size(), QImage::Format_RGB32);
    {
        GdiDC dc(image);
        const TRect all{0, 0, inner.width() - 1, inner.height() - 1};
        PaintBlendFillRect(dc, all, all, Black, White, static_cast<TBlendFillType>(kind), 250, 2);
    }
    Canvas.drawImage(inner.topLeft(), image);
}

} // namespace

void FillDistributionItems(TDataComboBox *Box, int ItemHeight)
{
    Box->clear();
    for (const int32_t value : DistributionValues())
        Box->AddValue(QStringLiteral("X"), value);
    Box->SetItemHeight(ItemHeight);
    Box->OnDrawItem = [](QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool) {
        DrawDistributionItem(Control, Canvas, Index, Rect);
    };
}

void FillBrightnessItems(TDataComboBox *Box)
{
    QStringList classes;
    FillBrightnessClasses(classes);
    Box->clear();
    for (int32_t value = 0; value < classes.size(); ++value)
        Box->AddValue(classes[value], value);
}
