/*
 * Offers the library's textures in a combo box with swatches, next to a button that can add
 * picture files. Each entry carries its texture as a pointer in the item data, so a listed texture
 * must stay alive until Reload or the end of the box. User picks and added files reach OnChange
 * through Notify, while Reload and the setters change the selection silently. FItemIndex holds the
 * last choice, by which ComboPick tells a new pick from a repeated one.
 */
#include "GPMusterBox.h"

#include "Basics.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "FileStuff.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "TileFiles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

constexpr int BoxHeight = 33;
constexpr int MinBoxWidth = 162;
constexpr int ItemHeight = 19;
constexpr int SwatchWidth = 57;
// Leaves 3 pixels after the swatch: in a row starting at x = 10 the swatch covers 10 to 66 and the
// caption starts at 70.
constexpr int CaptionLeft = 60;
// The image button's own width until a form sets the box's button width.
constexpr int DefaultButtonWidth = 125;

class MusterItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The pointer travels as quintptr, the type LoadAndAddBitmap and Reload store; reading
        // another type here would not find it. An entry without data gives null and is painted
        // without a swatch.
        auto *texture = reinterpret_cast<TGPTexture *>(index.data(Qt::UserRole).value<quintptr>());
        PaintMusterItem(*painter, option.rect, texture, index.data(Qt::DisplayRole).toString(),
                        option.state.testFlag(QStyle::State_Selected), option.palette);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
    }
};

} // namespace

// Paints one entry for both the drop-down list and the closed box, so the two look alike. The
// background comes first, then the swatch, then the caption, shortened with an ellipsis when it is
// too wide.
void PaintMusterItem(QPainter &Painter, const QRect &R, TGPTexture *Texture, const QString &Caption,
                     bool Selected, const QPalette &Palette)
{
    Painter.fillRect(R, Selected ? Palette.highlight() : Palette.base());
    try {
        if (Texture) {
            TMyGraphics graphics(Painter.device(), false, true, &Painter);
            // Moves the origin to the row's corner, so the pattern starts at the same point in
            // each row instead of running on from the row above.
            graphics.TranslateTransform(static_cast<REAL>(R.left()), static_cast<REAL>(R.top()));
            Texture->Fill(&graphics, TGPRectF{0, 0, SwatchWidth, static_cast<REAL>(R.height())}, false);
        }
    } catch (...) {
        // Nothing leaves a paint handler; the entry stays without its caption.
        return;
    }
    const QRect text = R.adjusted(CaptionLeft, 0, 0, 0);
    // The painter belongs to the caller, so the changed pen is undone afterwards.
    Painter.save();
    Painter.setPen(Selected ? Palette.color(QPalette::HighlightedText) : Palette.color(QPalette::Text));
    // An ampersand shows as itself: no mnemonic flag is given.
    Painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     Painter.fontMetrics().elidedText(Caption, Qt::ElideRight, text.width()));
    Painter.restore();
}

// ---- TMusterComboBox ----

TMusterComboBox::TMusterComboBox(QWidget *Parent) : QComboBox(Parent)
{
    // setItemDelegate does not take ownership; the box frees the delegate as its parent.
    setItemDelegate(new MusterItemDelegate(this));
}

TGPTexture *TMusterComboBox::TextureAt(int Index) const
{
    if (Index < 0 || Index >= count())
        return nullptr;
    return reinterpret_cast<TGPTexture *>(itemData(Index).value<quintptr>());
}

void TMusterComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is to draw just the frame and the arrow; the entry itself is painted below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Without a selection the field stays empty.
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintMusterItem(painter, field, TextureAt(currentIndex()), currentText(), hasFocus(), palette());
}

// ---- TGPMusterBox ----

TGPMusterBox::TGPMusterBox(QWidget *AOwner) : QFrame(AOwner)
{
    setMinimumSize(MinBoxWidth, BoxHeight);
    setMaximumHeight(BoxHeight);
    // A widget not yet shown gets its resize event later, so resizeEvent does not run before the
    // children below exist.
    resize(241, BoxHeight);

    FComboBox = new TMusterComboBox(this);
    FComboBox->setGeometry(4, 4, 154, 25);
    // The activated signal comes from user picks only, not from setCurrentIndex, so selecting in
    // code does not end up in ComboPick.
    connect(FComboBox, qOverload<int>(&QComboBox::activated), this, [this](int index) { ComboPick(index); });

    FImgButton = new QPushButton(QStringLiteral("Hinzufügen ..."), this);
    FImgButton->setGeometry(83, 4, DefaultButtonWidth, 25);
    connect(FImgButton, &QPushButton::clicked, this, [this] { ButtonClick(); });

    FDoNotify = true;
    UpdateLayout();
}

TGPMusterBox::~TGPMusterBox() = default;

void TGPMusterBox::resizeEvent(QResizeEvent *Event)
{
    QFrame::resizeEvent(Event);
    UpdateLayout();
}

void TGPMusterBox::UpdateLayout()
{
    const int buttonWidth = FImgButton->width();
    // The button keeps its width at the right edge and the combo box takes the rest, with 4 pixels
    // at each side and between them. At width 241 with a button of 125, the button starts at 112
    // and the combo box is 104 wide, ending at 108.
    FImgButton->setGeometry(width() - buttonWidth - 4, 4, buttonWidth, 25);
    FComboBox->setGeometry(4, 4, width() - buttonWidth - 12, 25);
}

int32_t TGPMusterBox::BtnWidth() const
{
    return FImgButton->width();
}

void TGPMusterBox::SetBtnWidth(int32_t Value)
{
    if (Value == FImgButton->width())
        return;
    FImgButton->resize(Value, FImgButton->height());
    // The button has grown or shrunk at its old place, so both controls are laid out again.
    UpdateLayout();
}

void TGPMusterBox::Notify()
{
    if (FDoNotify && OnChange)
        OnChange(this);
}

void TGPMusterBox::ComboPick(int Index)
{
    // The signal also fires when the current entry is picked again; that is no change and is not
    // reported.
    if (Index == FItemIndex)
        return;
    FItemIndex = Index;
    Notify();
}

void TGPMusterBox::ButtonClick()
{
    // The box adds a file itself only when FAutoLoad is set and a folder is known. OnBtnClick
    // follows in either case, also after a cancelled dialog; only a failed addition returns before
    // it.
    if (FAutoLoad && !FPath.isEmpty()) {
        QString fileName;
        if (ChooseFile(fileName)) {
            try {
                AddChosenFile(fileName);
            } catch (const Exception &e) {
                TExtDialog message(this);
                message.SetDialogType(mtError);
                message.SetInfo(e.Message());
                message.Execute();
                return;
            }
        }
    }
    if (OnBtnClick)
        OnBtnClick(this);
}

bool TGPMusterBox::ChooseFile(QString &FileName)
{
    QFileDialog dialog(this, QStringLiteral("Musterdatei hinzufügen:"));
    // Our own dialog, so that its buttons carry our captions.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({
        QStringLiteral("Alle Dateien (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff)"),
        QStringLiteral("Bitmaps (*.bmp)"),
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("JPEG Bilddateien (*.jpg *.jpeg)"),
        QStringLiteral("GIF Bilddateien (*.gif)"),
        QStringLiteral("TIFF Bilddateien (*.tif *.tiff)"),
    });
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Hinzufügen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Abbrechen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}

void TGPMusterBox::AddChosenFile(const QString &FileName)
{
    const QString target = IncludeTrailing(FPath, u'/');
    const QFileInfo chosen(FileName);
    QString name = chosen.fileName();
    // absolutePath has no slash at its end, so one is added to match target: "/a/Muster" becomes
    // "/a/Muster/". A file already in that folder is loaded where it is instead of being copied
    // onto itself. The paths are compared as text.
    if (chosen.absolutePath() + u'/' != target) {
        QDir().mkpath(target);
        CopyFileToUniqueName(FileName, target, name);
    }
    LoadAndAddBitmap(target + name);
}

void TGPMusterBox::LoadAndAddBitmap(const QString &FileName)
{
    // An error raised here leaves the list and the selection as they were and is shown by
    // ButtonClick.
    TGPTexture *texture = TextureLibrary()->AddItem(FileName);
    // Sorted place, before entries of the same caption.
    int index = 0;
    // Relies on the entries already being in this order: "Birke" added to "Ahorn", "Eiche",
    // "Kiefer" stops at index 1.
    while (index < FComboBox->count() && CompareTileNames(FComboBox->itemText(index), texture->Name()) < 0)
        ++index;
    FComboBox->insertItem(index, texture->Name(), QVariant::fromValue(reinterpret_cast<quintptr>(texture)));
    // Stored along with the selection, so a later pick of this entry counts as unchanged. Notify
    // is called directly, as setCurrentIndex does not trigger ComboPick.
    FItemIndex = index;
    FComboBox->setCurrentIndex(index);
    Notify();
}

void TGPMusterBox::Reload()
{
    TStringItems<TGPTexture> items;
    TextureLibrary()->FillItems(items);
    FComboBox->clear();
    for (const auto &item : items)
        FComboBox->addItem(item.Text, QVariant::fromValue(reinterpret_cast<quintptr>(item.Object)));
    // With an empty library nothing is selected, and Texture() answers NoTexture().
    if (FComboBox->count() > 0)
        FComboBox->setCurrentIndex(0);
}

void TGPMusterBox::SelectIndex(int Index)
{
    // Keeps the remembered index and the shown entry in step without calling Notify.
    FItemIndex = Index;
    FComboBox->setCurrentIndex(Index);
}

void TGPMusterBox::SetItemIndex(int32_t Value)
{
    // Negative values are ignored, so this setter cannot be used to clear the selection.
    if (Value < 0 || Value == FComboBox->currentIndex())
        return;
    SelectIndex(Value);
}

QString TGPMusterBox::Text() const
{
    const int index = FComboBox->currentIndex();
    return index < 0 ? QString() : FComboBox->itemText(index);
}

void TGPMusterBox::SetText(const QString &Value)
{
    // MatchFixedString compares whole captions without regard to case. An unknown caption leaves
    // the selection alone.
    const int index = FComboBox->findText(Value, Qt::MatchFixedString);
    if (index >= 0)
        SelectIndex(index);
}

TGPTexture *TGPMusterBox::Texture() const
{
    TGPTexture *texture = FComboBox->TextureAt(FComboBox->currentIndex());
    // Callers get the shared not-found texture instead of null when nothing is selected.
    return texture ? texture : NoTexture();
}

void TGPMusterBox::SetTexture(TGPTexture *Value)
{
    for (int i = 0; i < FComboBox->count(); ++i) {
        // Compares pointers, not content: an equal picture held in another object is not found,
        // and the selection then stays as it is.
        if (FComboBox->TextureAt(i) == Value) {
            SelectIndex(i);
            return;
        }
    }
}
