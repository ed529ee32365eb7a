#include "ExtDlgForm.h"

#include "ExtDlgControls.h"
#include "FormPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// The text area: painted over the text's whole height, also where it passes the rectangle.
class TExtDlgInfo : public QWidget
{
public:
    TExtDlgInfo(QWidget *Parent, const QString &Text, int Flags) : QWidget(Parent), FText(Text), FFlags(Flags)
    {
        setObjectName(QStringLiteral("Info"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QString shown = Text;
        if (Flags & Qt::TextShowMnemonic)
            shown = StripAccel(Text);
        setAccessibleName(shown);
    }

    static QString StripAccel(const QString &Text)
    {
        QString out;
        for (qsizetype i = 0; i < Text.size(); ++i) {
            if (Text[i] == u'&' && i + 1 < Text.size())
                ++i;
            out += Text[i];
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), FFlags, FText);
    }

private:
    QString FText;
    int FFlags;
};

QScreen *ScreenFor(const QWidget *Widget)
{
    QScreen *screen = Widget ? Widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

QRect WorkAreaOfMainForm()
{
    QScreen *screen = ScreenFor(MainForm());
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

TImgButtonKind KindOf(TBtnSystem B)
{
    static constexpr TImgButtonKind kinds[] = {bkYes, bkNo, bkOK, bkCancel, bkAbort, bkRetry, bkIgnore, bkAll};
    return kinds[B];
}

QString DefaultTitle(TMsgDlgType Type)
{
    switch (Type) {
    case mtWarning: return QStringLiteral("Warnung!");
    case mtError: return QStringLiteral("Fehler!");
    case mtInformation: return QStringLiteral("Hinweis:");
    case mtConfirmation: return QStringLiteral("Bestätigung:");
    case mtCustom: break;
    }
    return QStringLiteral("Information:");
}

} // namespace

TExtDlgForm::TExtDlgForm(TExtDialog &Dialog, QWidget *Parent, bool Balloon)
    : QDialog(Parent, Balloon ? Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                              : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      FDialog(Dialog), FBalloon(Balloon)
{
    setObjectName(QStringLiteral("ExtDlgForm"));
    setWindowTitle(Dialog.Title().isEmpty() ? DefaultTitle(Dialog.DialogType()) : Dialog.Title());
    setFont(Dialog.Font());
    setModal(true);
    ::SetHelpContext(this, Dialog.HelpContext());
}

bool TExtDlgForm::HasBox() const
{
    const TExtDialog &d = FDialog;
    return (d.NewStyle() && (!d.Symbol().isNull() || d.SymbolIndex() >= 0)) || !d.Icon().isNull() ||
           d.DialogType() != mtCustom;
}

QSize TExtDlgForm::BoxSize() const
{
    const TExtDialog &d = FDialog;
    if (d.NewStyle() && !d.Symbol().isNull())
        return d.Symbol().size();
    if ((d.NewStyle() && d.SymbolIndex() >= 0) || d.DialogType() != mtCustom)
        return {32, 32};
    const QList<QSize> sizes = d.Icon().availableSizes();
    return sizes.isEmpty() ? QSize(32, 32) : sizes.first();
}

int TExtDlgForm::TextFlags() const
{
    int flags = Qt::TextWordWrap | int(FDialog.Alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    if (FDialog.ShowAccelChar())
        flags |= Qt::TextShowMnemonic;
    return flags;
}

std::vector<TExtDlgForm::TBtnPlan> TExtDlgForm::PlanButtons() const
{
    std::vector<TBtnPlan> plan;
    for (TBtnSystem b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll})
        if (FDialog.BtnSystem().Contains(b))
            plan.push_back({KindOf(b), ImgButtonKindCaption(KindOf(b)), ImgButtonKindResult(KindOf(b)), nullptr});
    const TExtDlgButtons &custom = FDialog.DlgButtons();
    for (int32_t i = 0; i < custom.Count(); ++i) {
        const TExtDlgButton &item = custom.Items(i);
        const QString caption = item.Caption().isEmpty() ? ImgButtonKindCaption(item.Kind()) : item.Caption();
        const int32_t result = item.Kind() == bkCustom ? i + 1 : ImgButtonKindResult(item.Kind());
        plan.push_back({item.Kind(), caption, result, &item});
    }
    if (plan.empty())
        plan.push_back({bkOK, ImgButtonKindCaption(bkOK), mrOk, nullptr});
    if (FDialog.HelpContext() != 0)
        plan.push_back({bkHelp, ImgButtonKindCaption(bkHelp), mrNone, nullptr});
    return plan;
}

const QString &TExtDlgForm::Text() const
{
    return FDialog.FText;
}

void TExtDlgForm::Build(int32_t T)
{
    TExtDialog &d = FDialog;
    const QFontMetrics fm(d.Font());

    // Symbol box
    const bool hasBox = HasBox();
    const QSize boxSize = hasBox ? BoxSize() : QSize();
    FBox = hasBox ? QRect(QPoint(10, 0), boxSize) : QRect();

    // Text rectangle, kept with exclusive right and bottom edges as the measuring gives them
    const QScreen *screen = ScreenFor(parentWidget());
    const int halfScreen = (screen ? screen->geometry().width() : 800) / 2;
    const QRect measured = fm.boundingRect(QRect(0, 0, halfScreen, 1 << 20), TextFlags(), d.FText);
    const int textHeight = measured.height();
    TRect r{0, 0, measured.width(), textHeight};
    r.Bottom += T;

    QCheckBox *checkBox = nullptr;
    if (!d.CheckBoxCaption().isEmpty()) {
        checkBox = ExtDlgControls().CreateCheckBox(this);
        checkBox->setObjectName(QStringLiteral("CheckBox"));
        checkBox->setFont(d.Font());
        checkBox->setText(d.CheckBoxCaption());
        checkBox->setChecked(d.CheckBoxChecked());
        checkBox->setAutoFillBackground(true);
        QPalette pal = checkBox->palette();
        pal.setColor(QPalette::Window, Qt::yellow);
        pal.setColor(QPalette::Button, Qt::yellow);
        checkBox->setPalette(pal);
        const int width = std::max(fm.horizontalAdvance(TExtDlgInfo::StripAccel(d.CheckBoxCaption())) + 19,
                                   checkBox->sizeHint().width());
        checkBox->resize(width, std::max(17, checkBox->sizeHint().height()));
        r.Right = std::max(r.Right, checkBox->width());
        r.Bottom += checkBox->height() + 8;
        d.FCheckBox = checkBox;
    }

    int contentHeight = r.Height() + 10;
    if (hasBox)
        contentHeight = std::max(contentHeight, FBox.height() + 16);

    int buttonTop = 0;
    if (hasBox && r.Height() < FBox.height()) {
        FBox.moveTop(T + 8);
        const int shift = (FBox.top() + FBox.height() / 2) - (r.Top + r.Height() / 2);
        r.Top += shift;
        r.Bottom += shift;
        buttonTop = FBox.top() + FBox.height() + 8;
    } else {
        r.Top = T + 10;
        // The top moved down while the bottom stays; with a check box below the text that would
        // put the box over the last line, so the bottom follows by the same 10 pixels.
        if (checkBox) {
            r.Bottom += 10;
            contentHeight += 10;
        }
        if (hasBox)
            FBox.moveTop(r.Top + (r.Height() - FBox.height()) / 2);
        buttonTop = r.Bottom + 12;
    }

    const int left = hasBox ? FBox.left() + FBox.width() + 10 : 10;
    r.Right += left - r.Left;
    r.Left = left;
    if (checkBox)
        checkBox->move(r.Left + (r.Width() - checkBox->width()) / 2, r.Bottom - checkBox->height() - 4);

    // Buttons
    const QFontMetrics bfm(d.BtnFont());
    const std::vector<TBtnPlan> plan = PlanButtons();
    const bool hasCancelKind = std::any_of(plan.begin(), plan.end(), [](const TBtnPlan &p) { return p.Kind == bkCancel; });
    const int32_t defaultNumber = std::clamp(d.BtnDefault(), 1, int32_t(plan.size()));
    int height = 29;
    int widest = 0;
    int x = 15;
    std::vector<int> widths;
    for (size_t i = 0; i < plan.size(); ++i) {
        const TBtnPlan &p = plan[i];
        TExtDlgButtonParams params;
        params.Kind = p.Kind;
        params.Caption = p.Caption;
        params.ModalResult = p.Result;
        params.LargeImages = d.NewStyle();
        params.Default = int32_t(i) + 1 == defaultNumber;
        params.Cancel = FCancelButton == nullptr && (p.Kind == bkCancel || (p.Kind == bkNo && !hasCancelKind));
        if (p.Item) {
            params.DefaultImages = p.Item->DefaultImages();
            params.EnabledIndex = p.Item->EnabledIndex();
            params.DisabledIndex = p.Item->DisabledIndex();
            params.EnabledImages = p.Item->EnabledImages();
            params.DisabledImages = p.Item->DisabledImages();
        }
        const TExtDlgButtonMade made = ExtDlgControls().CreateButton(this, params);
        QPushButton *button = made.Button;
        button->setFont(d.BtnFont());
        button->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        if (params.Cancel)
            FCancelButton = button;
        if (params.Default)
            button->setFocus();
        FButtons.push_back(button);

        height = std::max({made.ImageHeight, height});
        const int base = made.ImageWidth > 0 ? made.ImageWidth + 8 : 4;
        int width = 0;
        if (d.BtnSize() == bsDefaultSize) {
            width = std::max(75, d.BtnMinWidth());
        } else {
            width = bfm.horizontalAdvance(TExtDlgInfo::StripAccel(p.Caption)) + base + made.Spacing + 8;
            if (d.BtnSize() == bsSameSize)
                width = std::max({width, widest, d.BtnMinWidth()});
        }
        widest = std::max(widest, width);
        widths.push_back(width);
        button->setGeometry(x, buttonTop + 6, width, height);
        x += width + 6;
    }
    if (d.BtnSize() == bsSameSize)
        std::fill(widths.begin(), widths.end(), std::max(widest, d.BtnMinWidth()));
    int rowWidth = 15 + 15 + int(widths.size() - 1) * 6;
    for (int w : widths)
        rowWidth += w;

    r.Right = std::max(r.Right, rowWidth - 10);
    const int clientWidth = std::max(r.Right + 10, rowWidth);
    const int clientHeight = std::max(55, contentHeight + 41);
    const int rowLeft = rowWidth < r.Right ? (clientWidth - rowWidth) / 2 : 0;
    x = 15 + rowLeft;
    for (size_t i = 0; i < FButtons.size(); ++i) {
        FButtons[i]->setGeometry(x, buttonTop + 6, widths[i], height);
        x += widths[i] + 6;
    }

    if (d.Bevel() != bsNone) {
        if (hasBox && d.Bevel() == bsAll)
            FBevelRect = QRect(QPoint(5, 5), QPoint(clientWidth - 5 - 1, buttonTop - 1));
        else
            FBevelRect = QRect(QPoint(r.Left - 5, r.Top - 5), QPoint(r.Right + 5 - 1, buttonTop - 1));
    }

    d.FInfoRect = QRect(r.Left, r.Top, r.Width(), r.Height());
    auto *info = new TExtDlgInfo(this, d.FText, TextFlags());
    info->setFont(d.Font());
    info->setGeometry(r.Left, r.Top, std::max(r.Width(), 1), std::max(textHeight, 1));
    info->lower();

    setFixedSize(clientWidth, clientHeight + (FBalloon ? 10 : 0));
    if (FBalloon) {
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->move(child->x(), child->y() + 10);
        FBox.translate(0, 10);
        FBevelRect.translate(0, 10);
    }
}

void TExtDlgForm::PlaceAtPoint(int32_t X, int32_t Y, int32_t OffsetY)
{
    const QRect work = WorkAreaOfMainForm();
    const int left = X + width() > work.right() + 1 ? X - width() - 4 : X + 4;
    const int top = Y + height() + 4 > work.bottom() + 1 ? Y - OffsetY - height() - 4 : Y + 4;
    move(left, top);
}

void TExtDlgForm::PlaceBalloon(QWidget *Control, int32_t Offset)
{
    const QRect work = WorkAreaOfMainForm();
    const QRect c(Control->mapToGlobal(QPoint(0, 0)), Control->size());
    int stemX = Offset > 0 ? c.left() + Offset : Offset < 0 ? c.right() + 1 + Offset : c.center().x();
    int stemY = c.bottom() + 1 + 4;
    int top = stemY;
    FDialog.FPopAbove = top + height() > work.bottom() + 1;
    if (FDialog.FPopAbove) {
        stemY -= c.height() + 8;
        top = stemY - height();
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->move(child->x(), child->y() - 11);
        FBox.translate(0, -11);
        FBevelRect.translate(0, -11);
    }
    int left = c.center().x() - width() / 2;
    if (left + width() > work.right() + 1)
        left = std::min(c.right() + 1, work.right() + 1) - width();
    left = std::max(left, work.left());
    move(left, top);
    FDialog.FStemPos = QPoint(stemX - left, stemY - top);
    FDialog.FShowBalloon = true;
}

void TExtDlgForm::PaintBalloon(QPainter &P)
{
    const bool above = FDialog.FPopAbove;
    const QRect body = above ? QRect(0, 0, width(), height() - 10) : QRect(0, 10, width(), height() - 10);
    const int sx = std::clamp(FDialog.FStemPos.x(), 1, width() - 2);
    const int baseY = above ? body.bottom() : body.top();
    const int tipY = above ? height() - 1 : 0;
    QPolygonF stem;
    if (sx - body.left() < body.width() * 4 / 10)
        stem << QPointF(sx, tipY) << QPointF(sx, baseY) << QPointF(sx + 10, baseY);
    else if (body.right() - sx < body.width() * 4 / 10)
        stem << QPointF(sx, tipY) << QPointF(sx, baseY) << QPointF(sx - 10, baseY);
    else
        stem << QPointF(sx, tipY) << QPointF(sx - 5, baseY) << QPointF(sx + 5, baseY);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(body).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QPainterPath stemPath;
    stemPath.addPolygon(stem);
    stemPath.closeSubpath();
    shape = shape.united(stemPath);
    QLinearGradient gradient(0, body.top(), 0, body.bottom());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(227, 228, 239));
    P.setRenderHint(QPainter::Antialiasing);
    P.fillPath(shape, gradient);
    P.setPen(QColor(118, 118, 118));
    P.drawPath(shape);
    QFont bold = font();
    bold.setBold(true);
    P.setFont(bold);
    P.setPen(QColor(87, 87, 87));
    P.drawText(body.adjusted(8, 4, -8, 0), Qt::AlignLeft | Qt::AlignTop, windowTitle());
}

void TExtDlgForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (FBalloon)
        PaintBalloon(p);
    TExtDialog &d = FDialog;
    if (FBevelRect.isValid()) {
        const QColor dark = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const QColor topLeft = d.BevelStyle() == bsLowered ? dark : light;
        const QColor bottomRight = d.BevelStyle() == bsLowered ? light : dark;
        const QRect b = FBevelRect;
        auto line = [&p](const QColor &c, QPoint a, QPoint z) { p.setPen(c); p.drawLine(a, z); };
        const bool box = d.BevelShape() == bsBox || d.BevelShape() == bsFrame;
        if (box || d.BevelShape() == bsTopLine)
            line(topLeft, b.topLeft(), b.topRight());
        if (box || d.BevelShape() == bsLeftLine)
            line(topLeft, b.topLeft(), b.bottomLeft());
        if (box || d.BevelShape() == bsBottomLine)
            line(bottomRight, b.bottomLeft(), b.bottomRight());
        if (box || d.BevelShape() == bsRightLine)
            line(bottomRight, b.topRight(), b.bottomRight());
    }
    if (!FBox.isValid())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (d.NewStyle() && !d.Symbol().isNull()) {
        p.drawImage(FBox, d.Symbol());
        return;
    }
    if (d.NewStyle() && d.SymbolIndex() >= 0 && ExtDlgControls().DrawSymbol(p, FBox, d.SymbolIndex()))
        return;
    if (d.DialogType() != mtCustom) {
        ExtDlgControls().DrawSymbol(p, FBox, ExtDlgTypeSymbol(d.DialogType()));
        return;
    }
    if (!d.Icon().isNull())
        d.Icon().paint(&p, FBox);
}

void TExtDlgForm::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        // Escape presses the cancel button; without one it does nothing.
        if (FCancelButton && FCancelButton->isEnabled())
            FCancelButton->click();
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TExtDlgForm::reject()
{
    // Closing the window by other means answers as cancelled.
    done(mrCancel);
}
