/*
 * Asks the user for a substitute when a graphic font is not found. InstallGraphicFontDlg registers
 * Execute as the resolver, which then receives the missing font's name and the affected text and
 * answers with the chosen font. Prepare lists the pool's fonts, each entry carrying its font as an
 * untyped pointer in the user role. The delegate, the closed box and Chosen all read that pointer
 * back, so the three must agree on role and type.
 */
#include "GraphicFontDlg.h"

#include "FeldGrafikText.h"
#include "FormatLabel.h"
#include "GraphicFonts.h"
#include "TextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int ItemHeight = 32;

// An invalid index or an entry without data yields nullptr, which the callers take as a sign to
// draw the standard way.
TGraphicFont *FontOf(const QModelIndex &Index)
{
    return static_cast<TGraphicFont *>(Index.data(Qt::UserRole).value<void *>());
}

// Each entry shows its font's first picture and name.
class TFontItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        TGraphicFont *font = FontOf(Index);
        if (!font) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        font->DrawListItem(*Painter, Option.rect, Option.state.testFlag(QStyle::State_Selected));
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        size.setHeight(ItemHeight);
        return size;
    }
};

// The closed box shows the chosen entry drawn by its font, too.
class TFontComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // A delegate paints the entries of the popup list, not the closed box, so the box has to draw
    // its current entry itself.
    void paintEvent(QPaintEvent *Event) override
    {
        TGraphicFont *font = currentIndex() >= 0 ? FontOf(model()->index(currentIndex(), 0)) : nullptr;
        if (!font) {
            QComboBox::paintEvent(Event);
            return;
        }
        QPainter painter(this);
        // One pixel is left free on each side, and keyboard focus takes the place of the selected
        // state.
        font->DrawListItem(painter, rect().adjusted(1, 1, -1, -1), hasFocus());
    }
};

} // namespace

TDlgGraphicFont::TDlgGraphicFont(QWidget *Parent)
    : QDialog(Parent), FFLSchrift(new TFormatLabel(this)), FLText(new QLabel(this)),
      FTBText(new TTextBox(this)), FLAuswahl(new QLabel(this)), FCBSchrift(new TFontComboBox(this)),
      FBtnOK(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Grafikschrift nicht gefunden!"));
    FFLSchrift->setObjectName(QStringLiteral("FLSchrift"));
    FFLSchrift->setWordWrap(true);
    FFLSchrift->SetFormat(
        QStringLiteral("Die Grafikschrift \"%s\" konnte auf diesem Rechner nicht gefunden werden!"));
    FLText->setText(
        QStringLiteral("Diese Grafikschrift wird bei dem Grafiktext\nmit dem folgendem Text verwendet:"));
    FTBText->setObjectName(QStringLiteral("TBText"));
    FTBText->setMinimumHeight(60);
    FLAuswahl->setText(
        QStringLiteral("Wählen Sie die Grafikschrift aus, die alternativ\nverwendet werden soll:"));
    FCBSchrift->setObjectName(QStringLiteral("CBSchrift"));
    FCBSchrift->setItemDelegate(new TFontItemDelegate(FCBSchrift));
    // Four pixels more than a list entry, so 36 in all.
    FCBSchrift->setMinimumHeight(ItemHeight + 4);
    FBtnOK->setObjectName(QStringLiteral("BtnOK"));
    FBtnOK->setText(QStringLiteral("OK"));
    FBtnOK->setDefault(true);
    connect(FBtnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FFLSchrift);
    layout->addWidget(FLText);
    layout->addWidget(FTBText);
    layout->addWidget(FLAuswahl);
    layout->addWidget(FCBSchrift);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FBtnOK);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

void TDlgGraphicFont::Prepare(const QString &FontName, const QString &Text)
{
    FFLSchrift->Values({FontName});
    FTBText->SetText(Text);
    // Emptying the list first keeps a repeated call from adding the fonts twice.
    FCBSchrift->clear();
    if (TGraphicsFontsPool *pool = GraphicsFontsPool()) {
        std::vector<std::pair<QString, TGraphicFont *>> fonts;
        pool->FillStrings(fonts);
        // The entries hold bare pointers and own nothing, so the fonts must outlive the dialog.
        for (const auto &[name, font] : fonts)
            FCBSchrift->addItem(name, QVariant::fromValue(static_cast<void *>(font)));
    }
    // The first font is preselected. Without a pool or fonts the index is -1, and Chosen answers
    // nullptr.
    FCBSchrift->setCurrentIndex(FCBSchrift->count() > 0 ? 0 : -1);
}

TGraphicFont *TDlgGraphicFont::Chosen() const
{
    const int index = FCBSchrift->currentIndex();
    return index >= 0 ? static_cast<TGraphicFont *>(FCBSchrift->itemData(index).value<void *>()) : nullptr;
}

TGraphicFont *TDlgGraphicFont::Execute(const QString &FontName, const QString &Text)
{
    QApplication::beep();
    TDlgGraphicFont dialog(QApplication::activeWindow());
    dialog.Prepare(FontName, Text);
    // The result is not looked at: closing the dialog with Escape answers with the current
    // selection just as OK does.
    dialog.exec();
    return dialog.Chosen();
}

void InstallGraphicFontDlg()
{
    SetGraphicFontResolver(&TDlgGraphicFont::Execute);
}

void UninstallGraphicFontDlg()
{
    // Clears the resolver, whichever one is set at the time.
    SetGraphicFontResolver(nullptr);
}
