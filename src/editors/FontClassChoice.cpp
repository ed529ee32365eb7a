#include "FontClassChoice.h"

#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "SymbolFonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

struct TFontClassLook
{
    const char16_t *Letter;
    const char *Family;
    QRgb Color;
    bool Italic;
};

// Our own pictures: a letter in the manner of the class on a coloured tile.
TFontClassLook FontClassLookOf(TFontClass Class)
{
    switch (Class) {
    case fcRoman:
        return {u"R", "Liberation Serif", 0xFFB03A2E, false};
    case fcSwiss:
        return {u"S", "Liberation Sans", 0xFF2E6DB0, false};
    case fcModern:
        return {u"M", "Liberation Mono", 0xFF2E8B57, false};
    case fcScript:
        return {u"S", "Liberation Serif", 0xFF7B3FA0, true};
    case fcDecorative:
        return {u"D", "Liberation Serif", 0xFFD2731E, true};
    case fcSymbol:
        return {u"\u03A9", "DejaVu Sans", 0xFF1E8C8C, false};
    default:
        return {u"?", "Liberation Sans", 0xFF808080, false};
    }
}

} // namespace

QPixmap FontClassIcon(TFontClass Class)
{
    static std::array<QPixmap, fcSymbol + 1> icons;
    const int index = Class <= fcSymbol ? Class : fcDontCare;
    QPixmap &icon = icons[index];
    if (icon.isNull()) {
        const TFontClassLook look = FontClassLookOf(static_cast<TFontClass>(index));
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(look.Color));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        QFont font(QString::fromLatin1(look.Family));
        font.setPixelSize(12);
        font.setBold(true);
        font.setItalic(look.Italic);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf16(look.Letter));
        p.end();
        icon = QPixmap::fromImage(image);
    }
    return icon;
}

std::vector<TFontClassEntry> FontNamesWith(TFontClasses Classes, const QString &Current)
{
    std::vector<TFontClassEntry> names;
    FillFontNamesByClass(names, Classes, Current);
    if (Current.isEmpty())
        return names;
    for (const TFontClassEntry &entry : names)
        if (entry.Name == Current)
            return names;
    auto at = names.begin();
    while (at != names.end() && at->Name.compare(Current, Qt::CaseInsensitive) < 0)
        ++at;
    names.insert(at, TFontClassEntry{Current, GetFontClassOf(Current)});
    return names;
}

TFontClassGroup::TFontClassGroup(QWidget *Parent, int Columns)
    : TZovGroupBox(QStringLiteral("Schriftklassen in Aufklappliste \"Schriftart\":"), Parent)
{
    setObjectName(QStringLiteral("GBFontFamilies"));
    const struct
    {
        TMyCheckBox *&Box;
        TFontClass Class;
        const char *Name;
        const char16_t *Caption;
    } boxes[] = {
        {CBSwiss, fcSwiss, "CBSwiss", u"ohne Serifen (Sans-serif / Swiss)"},
        {CBRoman, fcRoman, "CBRoman", u"mit Serifen (Serif / Roman)"},
        {CBModern, fcModern, "CBModern", u"dicktengleich (Monospace / Modern)"},
        {CBScript, fcScript, "CBScript", u"schreibschriftartig (Cursive / Script)"},
        {CBDecorative, fcDecorative, "CBDecorative", u"ungewöhnlich (Fantasy / Decorative)"},
        {CBSymbol, fcSymbol, "CBSymbol", u"Symbolschriftarten"},
        {CBDontCare, fcDontCare, "CBDontCare", u"Ohne Angabe"},
    };
    const int perColumn = Columns > 1 ? 4 : 7;
    const int columnWidth = Columns > 1 ? 236 : 316;
    int i = 0;
    for (const auto &b : boxes) {
        const int x = 8 + (i / perColumn) * columnWidth;
        const int y = 20 + (i % perColumn) * 21;
        auto *icon = new QLabel(this);
        icon->setPixmap(FontClassIcon(b.Class));
        icon->setGeometry(x, y + 2, 16, 16);
        b.Box = new TMyCheckBox(this);
        b.Box->setObjectName(QString::fromLatin1(b.Name));
        b.Box->setText(QString::fromUtf16(b.Caption));
        b.Box->setGeometry(x + 20, y, columnWidth - 24, 20);
        TMyCheckBox *box = b.Box;
        const TFontClass cls = b.Class;
        b.Box->OnClick = [this, box, cls] {
            if (!FShowing && OnClassClick)
                OnClassClick(cls, box->Checked());
        };
        FBoxes[b.Class] = b.Box;
        ++i;
    }
    BtnAllFamilies = new TImgButton(this);
    BtnAllFamilies->setObjectName(QStringLiteral("BtnAllFamilies"));
    BtnAllFamilies->SetCaption(QStringLiteral("Alle Schriftklassen anzeigen"));
    if (Columns > 1)
        BtnAllFamilies->setGeometry(8 + columnWidth + 20, 20 + 3 * 21, columnWidth - 30, 28);
    else
        BtnAllFamilies->setGeometry(28, 20 + 7 * 21 + 2, 210, 28);
    BtnAllFamilies->OnClick = [this] {
        if (OnAllClick)
            OnAllClick();
    };
}

void TFontClassGroup::ShowClasses(TFontClasses Classes, bool KeepDontCare)
{
    FShowing = true;
    for (int c = fcDontCare; c <= fcSymbol; ++c)
        if (!(KeepDontCare && c == fcDontCare))
            FBoxes[c]->SetChecked(Classes.Contains(static_cast<TFontClass>(c)));
    FShowing = false;
}

TFontNameBox::TFontNameBox(QWidget *Parent) : TDataComboBox(Parent)
{
    setObjectName(QStringLiteral("CBFontname"));
    setEditable(false);
    SetItemHeight(24);
    setMaxVisibleItems(12);
    OnDrawItem = [this](QWidget *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected) {
        DrawFontItem(Canvas, Index, Rect, Selected);
    };
}

void TFontNameBox::Fill(const std::vector<TFontClassEntry> &Entries)
{
    clear();
    for (const TFontClassEntry &entry : Entries)
        AddValue(entry.Name, entry.Class);
}

TFontClass TFontNameBox::ItemClass(int Index) const
{
    const int32_t value = Values(Index);
    return value >= fcDontCare && value <= fcSymbol ? static_cast<TFontClass>(value) : fcDontCare;
}

int TFontNameBox::IndexOfName(const QString &Name) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == Name)
            return i;
    return -1;
}

QStringList TFontNameBox::Names() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << itemText(i);
    return names;
}

namespace {

// The sample is written at 5 points and the bracket at 4, in layout units taken as pixels.
constexpr int SamplePixels = 18;  // 5 × 254 / 72
constexpr int BracketPixels = 14; // 4 × 254 / 72

QFont ArialOf(int Pixels)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(Pixels);
    return arial;
}

} // namespace

int FontRowFace(const std::array<bool, 4> &Offered, const TFontRowRules &Rules)
{
    const int order[4] = {0, Rules.ItalicBeforeBold ? 2 : 1, Rules.ItalicBeforeBold ? 1 : 2, 3};
    for (const int face : order)
        if (Offered[size_t(face)])
            return face;
    return -1;
}

TFontRowLook FontRowLook(const QString &Name, TFontClass Class, const TFontRowRules &Rules)
{
    TFontRowLook look{ArialOf(SamplePixels), false};
    if (Class == fcSymbol)
        return look;
    std::array<bool, 4> has{}; // regular, bold, italic, bold italic
    for (const QString &style : QFontDatabase::styles(Name)) {
        const bool bold = QFontDatabase::weight(Name, style) >= QFont::DemiBold;
        const bool italic = QFontDatabase::italic(Name, style);
        has[size_t((bold ? 1 : 0) + (italic ? 2 : 0))] = true;
    }
    const int i = FontRowFace(has, Rules);
    if (i < 0)
        return look;
    QFont face(Name);
    face.setPixelSize(SamplePixels);
    face.setBold(i == 1 || i == 3);
    face.setItalic(i >= 2);
    return {face, true};
}

int BracketNameLeft(TFontClass Class, const QRect &Text, const QRectF &SampleBox, const TFontRowRules &Rules)
{
    const double top = SampleBox.top() - Text.top();
    if (Class != fcScript && Class != fcDecorative && !(top < Rules.BracketTop))
        return -1;
    const int left = top > 0 ? int(std::ceil(SampleBox.right())) + 4 : Text.left();
    return Text.right() - left >= 30 ? left : -1;
}

void TFontNameBox::DrawFontItem(QPainter &Canvas, int Index, const QRect &Rect, bool Selected) const
{
    if (Index < 0 || Index >= count())
        return;
    const QPalette &pal = palette();
    Canvas.fillRect(Rect, Selected ? pal.highlight() : pal.base());
    const TFontClass cls = ItemClass(Index);
    Canvas.drawPixmap(Rect.left() + 2, Rect.top() + (Rect.height() - 16) / 2, FontClassIcon(cls));
    const QString name = itemText(Index);
    const QRect text = Rect.adjusted(22, 0, -2, 0);
    Canvas.setPen(Selected ? pal.highlightedText().color() : pal.text().color());
    const TFontRowLook look = FontRowLook(name, cls, FRowRules);
    Canvas.setFont(look.Sample);
    const QFontMetricsF metrics(look.Sample);
    const QString shown = QFontMetrics(look.Sample).elidedText(name, Qt::ElideRight, text.width());
    const double baseline = text.top() + (text.height() - metrics.height()) / 2 + metrics.ascent();
    Canvas.drawText(QPointF(text.left(), baseline), shown);
    // The ink of the sample as drawn: tall faces reach above the row.
    const QRectF box = metrics.tightBoundingRect(shown).translated(text.left(), baseline);
    const int left = BracketNameLeft(cls, text, box, FRowRules);
    if (left < 0)
        return;
    const QFont arial = ArialOf(BracketPixels);
    Canvas.setFont(arial);
    const QRect rest(left, text.top(), text.right() - left, text.height());
    Canvas.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(arial).elidedText(QStringLiteral("(") + name + QStringLiteral(")"), Qt::ElideRight,
                                                   rest.width()));
}
