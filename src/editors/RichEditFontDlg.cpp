/*
 * Edits face, style, size and effects of text whose attributes may be mixed, with a live preview.
 * One dialog object is reused: Run refills the font list, LoadAttributes turns the attributes into
 * control states, and after mrYes WriteBack turns these back. A mixed attribute appears as an
 * empty field or a greyed box, and WriteBack skips those. The preview's attributes live in the
 * shared render editor, where the UpdatePreview methods set them and PaintPreview draws with them.
 * FSelecting is raised while code changes lists and fields, so that their handlers do not answer
 * as if the user had acted.
 */
#include "RichEditFontDlg.h"

#include "ColorDlg.h"
#include "ExtDlgButtonKinds.h"
#include "FontStuff.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

constexpr int RfFontRowHeight = 22;
// The names are written at 5 points of the drawing layer, 5 x 254 / 72 pixels.
constexpr int RfFontRowPixels = 18;
const QString RfPreviewLine = QStringLiteral("ABCD abcd ÄÖÜ äöüß 01234567890");

// Returns a reference to the owning pointer itself, so that Instance can fill it and FreeInstance
// can empty it.
std::unique_ptr<TDlgRichEditFont> &RichEditFontInstance()
{
    static std::unique_ptr<TDlgRichEditFont> instance;
    return instance;
}

// The preview's state: the default attributes of the render editor.
TTextAttributes2 &RfPreview()
{
    return GetRtfRenderEditor()->DefAttributes();
}

// A list widget can have a current row that is not selected. Such a row counts as no choice here,
// so callers get -1 for it just as for an empty list.
int RfSelectedRow(const QListWidget *List)
{
    const QListWidgetItem *item = List->currentItem();
    return item && item->isSelected() ? List->currentRow() : -1;
}

// Gives the first row whose whole text matches without regard to case: "arial" finds "Arial",
// "Ari" finds nothing.
int RfRowOf(const QListWidget *List, const QString &Text)
{
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->text().compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QLabel *RfDlgLabel(const QString &Text, QWidget *Parent, int X, int Y)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, 140, 18);
    return label;
}

TMyCheckBox *RfEffectBox(const QString &Caption, QWidget *Parent, const QRect &Bounds)
{
    auto *box = new TMyCheckBox(Parent);
    box->setText(Caption);
    box->setGeometry(Bounds);
    return box;
}

// Style with Item set or cleared.
TREFontStyles RfWithStyle(const TREFontStyles &Styles, TREFontStyle Item, bool On)
{
    TREFontStyles result;
    // The result is rebuilt from this list, so a style missing from it would be lost. Bold and
    // underline with Item rfsBold and On false gives underline alone.
    for (const TREFontStyle s : {rfsBold, rfsItalic, rfsUnderline, rfsStrikeOut, rfsDotted, rfsSubScript,
                                 rfsSuperScript})
        if (s == Item ? On : Styles.Contains(s))
            result.Include(s);
    return result;
}

} // namespace

// The font list's rows, each name written in its own face.
class TFontRowDelegate : public QStyledItemDelegate
{
public:
    explicit TFontRowDelegate(TDlgRichEditFont *Dialog) : QStyledItemDelegate(Dialog), FDialog(Dialog) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        FDialog->DrawFontRow(*Painter, Option.rect, Index.data().toString(),
                             Option.state.testFlag(QStyle::State_Selected));
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // Every row gets the same height, which fits the uniform item sizes set on the list: Qt
        // then measures one row for all.
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), RfFontRowHeight};
    }

private:
    // The dialog is also the delegate's parent and deletes it, so this pointer needs no ownership.
    TDlgRichEditFont *FDialog;
};

// Creates the controls without loading any values; Run does that before each showing. The two
// image buttons supply the modal results, of which Run accepts only mrYes.
TDlgRichEditFont::TDlgRichEditFont(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgRichEditFont"));
    setWindowTitle(QStringLiteral("Schrift / Zeichen"));
    setFixedSize(433, 389);
    CreateLists();
    CreateEffects();

    RfDlgLabel(QStringLiteral(" Vorschau: "), this, 8, 268);
    PBVorschau = new TDlgPaintBox(this);
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->setGeometry(8, 286, 417, 73);
    PBVorschau->OnPaint = [this](QPainter &Canvas) { PaintPreview(Canvas); };

    BtnUebernehmen = new TImgButton(this);
    BtnUebernehmen->setObjectName(QStringLiteral("BtnUebernehmen"));
    BtnUebernehmen->SetCaption(QStringLiteral("Übernehmen"));
    BtnUebernehmen->SetDefault(true);
    BtnUebernehmen->SetModalResult(mrYes);
    BtnUebernehmen->setGeometry(209, 362, 104, 26);
    BtnVerwerfen = new TImgButton(this);
    BtnVerwerfen->setObjectName(QStringLiteral("BtnVerwerfen"));
    BtnVerwerfen->SetCaption(QStringLiteral("Verwerfen"));
    BtnVerwerfen->SetCancel(true);
    BtnVerwerfen->SetModalResult(mrNo);
    BtnVerwerfen->setGeometry(321, 362, 104, 26);

    // The preview's sample stands in the middle of its box.
    TMyRichEdit &render = *GetRtfRenderEditor();
    QTextCursor all(render.document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

TDlgRichEditFont::~TDlgRichEditFont() = default;

// Pairs a field with a list for face, style and size. A change on one side updates the other
// through the handlers, which FSelecting keeps from calling each other in a circle.
void TDlgRichEditFont::CreateLists()
{
    RfDlgLabel(QStringLiteral("Schriftart:"), this, 8, 6);
    EdtArt = new QLineEdit(this);
    EdtArt->setObjectName(QStringLiteral("EdtArt"));
    EdtArt->setGeometry(8, 24, 208, 22);
    connect(EdtArt, &QLineEdit::textChanged, this, [this] { EdtArtChange(); });
    LBArt = new QListWidget(this);
    LBArt->setObjectName(QStringLiteral("LBArt"));
    LBArt->setGeometry(8, 48, 208, 146);
    LBArt->setUniformItemSizes(true);
    // QListWidget does not take ownership of a delegate, so the dialog is given as its parent.
    LBArt->setItemDelegate(new TFontRowDelegate(this));
    connect(LBArt, &QListWidget::currentRowChanged, this, [this] {
        if (!FSelecting)
            LBArtClick();
    });

    RfDlgLabel(QStringLiteral("Schriftschnitt:"), this, 224, 6);
    EdtSchnitt = new QLineEdit(this);
    EdtSchnitt->setObjectName(QStringLiteral("EdtSchnitt"));
    EdtSchnitt->setReadOnly(true);
    EdtSchnitt->setGeometry(224, 24, 120, 22);
    LBSchnitt = new QListWidget(this);
    LBSchnitt->setObjectName(QStringLiteral("LBSchnitt"));
    LBSchnitt->setGeometry(224, 48, 120, 146);
    connect(LBSchnitt, &QListWidget::currentRowChanged, this, [this] {
        if (!FSelecting)
            LBSchnittClick();
    });

    RfDlgLabel(QStringLiteral("Schriftgrad:"), this, 352, 6);
    IIGrad = new TIntInput(this);
    IIGrad->setObjectName(QStringLiteral("IIGrad"));
    IIGrad->setGeometry(352, 24, 73, 22);
    IIGrad->SetMin(4);
    IIGrad->SetMax(72);
    // A blank size is a legal state: it stands for mixed sizes, and WriteBack then leaves the size
    // alone.
    IIGrad->SetBlankAllowed(true);
    IIGrad->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue, const QString &) {
        ShowMsgRangeError(this, MinValue, MaxValue);
    };
    IIGrad->OnChangeText = [this] {
        if (!FSelecting)
            IIGradChange();
    };
    LBGrad = new QListWidget(this);
    LBGrad->setObjectName(QStringLiteral("LBGrad"));
    LBGrad->setGeometry(352, 48, 73, 146);
    // The entries are plain decimal numbers so that RfRowOf can match them with the typed text. A
    // size such as 13 is still allowed and simply marks no row.
    LBGrad->addItems({QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                      QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                      QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
                      QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48")});
    connect(LBGrad, &QListWidget::currentRowChanged, this, [this] {
        if (!FSelecting)
            LBGradClick();
    });
}

// The handlers hang on clicked, which setCheckState does not emit, so loading a box or clearing
// its partner does not run EffectClick again.
void TDlgRichEditFont::CreateEffects()
{
    auto *group = new TZovGroupBox(QStringLiteral(" Effekte: "), this);
    group->setGeometry(8, 200, 417, 64);
    CBUnderline = RfEffectBox(QStringLiteral("Normal Unterstrichen"), group, {10, 18, 170, 20});
    CBDotted = RfEffectBox(QStringLiteral("Punktiert unterstrichen"), group, {190, 18, 200, 20});
    CBSuperScript = RfEffectBox(QStringLiteral("Hochgestellt"), group, {10, 40, 120, 20});
    CBSubScript = RfEffectBox(QStringLiteral("Tiefgestellt"), group, {140, 40, 120, 20});
    CBStrikeOut = RfEffectBox(QStringLiteral("Durchgestrichen"), group, {270, 40, 140, 20});
    for (TMyCheckBox *box : {CBUnderline, CBDotted, CBSuperScript, CBSubScript, CBStrikeOut})
        connect(box, &QCheckBox::clicked, this, [this, box] { EffectClick(box); });
}

// Creates the dialog on first use and again after FreeInstance; in between, all callers share the
// same object and its controls.
TDlgRichEditFont *TDlgRichEditFont::Instance()
{
    std::unique_ptr<TDlgRichEditFont> &instance = RichEditFontInstance();
    if (!instance)
        instance = std::make_unique<TDlgRichEditFont>();
    return instance.get();
}

// Pointers from Instance are invalid afterwards. The static pointer outlives main, so this call is
// the way to delete the widget while the application object still exists.
void TDlgRichEditFont::FreeInstance()
{
    RichEditFontInstance().reset();
}

bool TDlgRichEditFont::Execute(TTextAttributes2 &TextAttributes, const QString &Text, const QStringList &Fonts)
{
    return Instance()->Run(TextAttributes, Text, Fonts);
}

// The dialog keeps its controls from the last run, so the font list is refilled before
// LoadAttributes looks up the face in it. TextAttributes is written only after mrYes.
bool TDlgRichEditFont::Run(TTextAttributes2 &TextAttributes, const QString &Text, const QStringList &Fonts)
{
    FText = Text;
    QStringList fonts = Fonts;
    // Sorts a copy without regard to case; the caller's list keeps its order, and names equal but
    // for case keep theirs.
    std::stable_sort(fonts.begin(), fonts.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    {
        // Clearing the list can change its current row, which would run LBArtClick in the middle
        // of the refill.
        const QSignalBlocker block(LBArt);
        LBArt->clear();
        LBArt->addItems(fonts);
    }
    LoadAttributes(TextAttributes);
    // Centres on the active window. For a window at 100, 100 of 800 x 600 the centre is 499, 399;
    // less the dialog's own 216, 194 this puts it at 283, 205.
    if (QWidget *main = QApplication::activeWindow(); main && main != this)
        move(main->geometry().center() - rect().center());
    if (exec() != mrYes)
        return false;
    WriteBack(TextAttributes);
    return true;
}

// Selects a row, or none for a negative Row, without running the list's click handler. A caller
// that wants the handler's effect calls it afterwards.
void TDlgRichEditFont::Select(QListWidget *List, int Row)
{
    // The former value is restored instead of false, because LoadAttributes calls this inside its
    // own guarded stretch and would otherwise lose the guard.
    const bool selecting = FSelecting;
    FSelecting = true;
    if (Row < 0) {
        List->clearSelection();
        List->setCurrentRow(-1);
    } else {
        List->setCurrentRow(Row);
    }
    FSelecting = selecting;
}

// Shows an attribute only where the whole text agrees on it. Face comes before style because
// LBArtClick refills the style list, and the effect boxes must be loaded before the final preview
// updates, which read them.
void TDlgRichEditFont::LoadAttributes(TTextAttributes2 &Attributes)
{
    const TConsistentAttributes2 uniform = Attributes.ConsistentAttributes();
    const TREFontStyles styles = Attributes.Style();
    {
        const bool selecting = FSelecting;
        FSelecting = true;
        EdtArt->setText(uniform.Contains(isFace) ? Attributes.Name() : QString());
        FSelecting = selecting;
    }
    // A name that is not in the list stays in the field with no row selected, and
    // UpdatePreviewFont then disables BtnUebernehmen.
    Select(LBArt, uniform.Contains(isFace) ? RfRowOf(LBArt, Attributes.Name()) : -1);
    if (RfSelectedRow(LBArt) >= 0)
        LBArtClick();
    // One row stands for bold and italic together, so if either is mixed no row can be right. The
    // list then offers Arial's styles with none selected.
    if (uniform.Contains(isBold) && uniform.Contains(isItalic)) {
        SelectStyle(styles.Contains(rfsBold), styles.Contains(rfsItalic));
    } else {
        FillStyles(QStringLiteral("Arial"));
        EdtSchnitt->clear();
    }
    LBSchnittClick();

    // Here the flag is simply set and cleared, which relies on LoadAttributes being entered with
    // FSelecting false.
    FSelecting = true;
    if (uniform.Contains(isSize) && Attributes.Size() > 0) {
        IIGrad->SetText(QString::number(Attributes.Size()));
        Select(LBGrad, RfRowOf(LBGrad, QString::number(Attributes.Size())));
    } else {
        IIGrad->SetText(QString());
        Select(LBGrad, -1);
    }
    FSelecting = false;

    // Normal and dotted underline share one uniformity flag, so mixed underlining greys both
    // boxes.
    const bool underline = uniform.Contains(isUnderline);
    LoadEffect(CBUnderline, underline, styles.Contains(rfsUnderline));
    LoadEffect(CBDotted, underline, styles.Contains(rfsDotted));
    LoadEffect(CBSuperScript, uniform.Contains(isSuperScript), styles.Contains(rfsSuperScript));
    LoadEffect(CBSubScript, uniform.Contains(isSubScript), styles.Contains(rfsSubScript));
    LoadEffect(CBStrikeOut, uniform.Contains(isStrikeOut), styles.Contains(rfsStrikeOut));
    UpdatePreviewStyles();
    UpdatePreviewSize();
    UpdatePreviewFont();
}

// Greyed means that the text is mixed in this effect. WriteBack skips a greyed box, so each
// character keeps its own setting until the user clicks it.
void TDlgRichEditFont::LoadEffect(TMyCheckBox *Box, bool Uniform, bool On)
{
    const QSignalBlocker block(Box);
    Box->setTristate(!Uniform);
    Box->setCheckState(!Uniform ? Qt::PartiallyChecked : (On ? Qt::Checked : Qt::Unchecked));
}

int TDlgRichEditFont::SelectedStyleCode() const
{
    const int row = RfSelectedRow(LBSchnitt);
    return row < 0 ? -1 : LBSchnitt->item(row)->data(Qt::UserRole).toInt();
}

// Each row carries its face code, in which bit 2 means bold and bit 1 italic: 0 is neither, 3 is
// both. Refilling drops the selection, so callers that want to keep the style must read the code
// first.
void TDlgRichEditFont::FillStyles(const QString &FontName)
{
    const bool selecting = FSelecting;
    FSelecting = true;
    LBSchnitt->clear();
    for (const TFontFaceEntry &face : FontFaceList(FontName)) {
        auto *item = new QListWidgetItem(face.Name, LBSchnitt);
        item->setData(Qt::UserRole, face.Code);
    }
    FSelecting = selecting;
}

void TDlgRichEditFont::SelectStyle(bool Bold, bool Italic)
{
    const auto rowOfCode = [this](int Code) {
        for (int i = 0; i < LBSchnitt->count(); ++i)
            if (LBSchnitt->item(i)->data(Qt::UserRole).toInt() == Code)
                return i;
        return -1;
    };
    // Starts with the upright face and moves to the italic one if it exists. Bold italic without a
    // face of code 3 falls back to code 2; if that is missing too, no row is selected.
    int row = rowOfCode(Bold ? 2 : 0);
    if (Italic)
        if (const int full = rowOfCode(Bold ? 3 : 1); full >= 0)
            row = full;
    Select(LBSchnitt, row);
}

void TDlgRichEditFont::LBArtClick()
{
    const int row = RfSelectedRow(LBArt);
    if (row < 0)
        return;
    // Read before FillStyles empties the list, so that the chosen style carries over to the new
    // font.
    const int code = SelectedStyleCode();
    const QString name = LBArt->item(row)->text();
    {
        const bool selecting = FSelecting;
        FSelecting = true;
        EdtArt->setText(name);
        FSelecting = selecting;
    }
    FillStyles(name);
    // Without a face chosen before, none is chosen now: a new name alone keeps each character's
    // bold and italic.
    if (code >= 0)
        SelectStyle(code & 2, code & 1);
    else
        Select(LBSchnitt, -1);
    LBSchnittClick();
    UpdatePreviewFont();
}

// The text field does more than display: WriteBack takes an empty EdtSchnitt as a sign that bold
// and italic are to stay as they are.
void TDlgRichEditFont::LBSchnittClick()
{
    const int row = RfSelectedRow(LBSchnitt);
    EdtSchnitt->setText(row < 0 ? QString() : LBSchnitt->item(row)->text());
    UpdatePreviewStyles();
}

// Compares the typed text with the list in three steps: a whole name selects its row, the
// beginning of a name only scrolls to the first such row, and anything else removes the selection.
void TDlgRichEditFont::EdtArtChange()
{
    if (FSelecting)
        return;
    const QString text = EdtArt->text();
    if (const int row = RfRowOf(LBArt, text); row >= 0) {
        Select(LBArt, row);
    } else if (!text.isEmpty()) {
        for (int i = 0; i < LBArt->count(); ++i)
            if (LBArt->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                // Only a look ahead: the choice stays as it was.
                LBArt->scrollToItem(LBArt->item(i), QAbstractItemView::PositionAtTop);
                return;
            }
        Select(LBArt, -1);
    }
    UpdatePreviewFont();
}

void TDlgRichEditFont::LBGradClick()
{
    const int row = RfSelectedRow(LBGrad);
    if (row < 0)
        return;
    // Without the guard, setting the text would run IIGradChange, which would select in this same
    // list again. Clearing the flag outright is fine because the list's handler gets here only
    // when it is false.
    FSelecting = true;
    IIGrad->SetText(LBGrad->item(row)->text());
    FSelecting = false;
    UpdatePreviewSize();
}

void TDlgRichEditFont::IIGradChange()
{
    // Typing 12 marks the row "12"; typing 13 finds no row and clears the mark.
    Select(LBGrad, RfRowOf(LBGrad, IIGrad->Text().trimmed()));
    UpdatePreviewSize();
}

void TDlgRichEditFont::EffectClick(TMyCheckBox *Box)
{
    // A greyed box, once clicked, only toggles between ticked and clear.
    Box->setTristate(false);
    // Underline and dotted underline exclude each other, as do superscript and subscript;
    // strikeout has no partner. Only ticking a box clears its partner. A greyed partner becomes
    // plainly clear, so WriteBack then removes that effect from the whole text.
    const auto partner = [this](TMyCheckBox *B) -> TMyCheckBox * {
        if (B == CBUnderline)
            return CBDotted;
        if (B == CBDotted)
            return CBUnderline;
        if (B == CBSuperScript)
            return CBSubScript;
        if (B == CBSubScript)
            return CBSuperScript;
        return nullptr;
    };
    if (TMyCheckBox *other = partner(Box); other && Box->isChecked()) {
        const QSignalBlocker block(other);
        other->setTristate(false);
        other->setCheckState(Qt::Unchecked);
    }
    UpdatePreviewStyles();
}

void TDlgRichEditFont::UpdatePreviewFont()
{
    const QString typed = EdtArt->text().trimmed();
    const int row = RfSelectedRow(LBArt);
    // An empty name is acceptable, since it means the face stays unchanged. With text in the
    // field, a row must be selected in the list.
    BtnUebernehmen->setEnabled(typed.isEmpty() || row >= 0);
    if (!typed.isEmpty() && row < 0)
        return;
    QString name = row >= 0 ? LBArt->item(row)->text() : typed;
    if (name.isEmpty())
        name = QStringLiteral("Times New Roman");
    RfPreview().SetName(name);
    PBVorschau->update();
}

void TDlgRichEditFont::UpdatePreviewSize()
{
    const bool empty = IIGrad->Text().trimmed().isEmpty();
    // An empty field or a value of 0 or less is previewed at size 10; WriteBack changes no size in
    // these cases.
    const int32_t size = empty ? 10 : IIGrad->Value();
    RfPreview().SetSize(size > 0 ? size : 10);
    PBVorschau->update();
}

void TDlgRichEditFont::UpdatePreviewStyles()
{
    TREFontStyles styles;
    const int code = SelectedStyleCode();
    // The test for code >= 0 is needed because -1, no face selected, has all bits set and would
    // otherwise read as bold and italic.
    if (code >= 0 && (code & 2))
        styles.Include(rfsBold);
    if (code >= 0 && (code & 1))
        styles.Include(rfsItalic);
    const std::pair<TMyCheckBox *, TREFontStyle> boxes[] = {{CBUnderline, rfsUnderline},
                                                            {CBDotted, rfsDotted},
                                                            {CBSuperScript, rfsSuperScript},
                                                            {CBSubScript, rfsSubScript},
                                                            {CBStrikeOut, rfsStrikeOut}};
    for (const auto &[box, style] : boxes)
        if (box->checkState() == Qt::Checked)
            styles.Include(style);
    RfPreview().SetStyle(styles);
    PBVorschau->update();
}

// Name and size go straight into Attributes, but the styles do not: FNewStyles holds the resulting
// set and FChangedStyles tells which of its members were decided here. A style missing from
// FChangedStyles was mixed and is to keep its value.
void TDlgRichEditFont::WriteBack(TTextAttributes2 &Attributes)
{
    FNewStyles = Attributes.Style();
    FChangedStyles = {};
    if (const QString name = EdtArt->text().trimmed(); !name.isEmpty())
        Attributes.SetName(name);
    if (!EdtSchnitt->text().isEmpty()) {
        // Clamps -1 to 0, since the bit tests below would read -1 as bold and italic. With code 1,
        // bold is removed and italic set, and both count as changed.
        const int code = std::max(SelectedStyleCode(), 0);
        FNewStyles = RfWithStyle(RfWithStyle(FNewStyles, rfsBold, code & 2), rfsItalic, code & 1);
        FChangedStyles.Include(rfsBold).Include(rfsItalic);
    }
    if (!IIGrad->Text().trimmed().isEmpty() && IIGrad->Value() > 0)
        Attributes.SetSize(IIGrad->Value());
    const std::pair<TMyCheckBox *, TREFontStyle> boxes[] = {{CBUnderline, rfsUnderline},
                                                            {CBDotted, rfsDotted},
                                                            {CBSuperScript, rfsSuperScript},
                                                            {CBSubScript, rfsSubScript},
                                                            {CBStrikeOut, rfsStrikeOut}};
    for (const auto &[box, style] : boxes) {
        if (box->checkState() == Qt::PartiallyChecked)
            continue;
        FNewStyles = RfWithStyle(FNewStyles, style, box->checkState() == Qt::Checked);
        FChangedStyles.Include(style);
    }
}

void TDlgRichEditFont::PaintPreview(QPainter &Canvas)
{
    const QRect box = PBVorschau->rect();
    Canvas.fillRect(box, Qt::white);
    Canvas.setPen(Qt::black);
    Canvas.drawRect(box.adjusted(0, 0, -1, -1));
    TMyRichEdit &render = *GetRtfRenderEditor();
    // Without a text to show, the sample is the preview font's name above a fixed line of letters
    // and digits.
    QString sample = FText.isEmpty() ? RfPreview().Name() + QChar(u'\n') + RfPreviewLine : FText;
    // Pairs go first: the other way round, "\r\n" would become two line breaks. "a\r\nb\rc" ends
    // as three lines.
    sample.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    sample.replace(QChar(u'\r'), QChar(u'\n'));
    // The sample carries no format of its own, so the default attributes make its look.
    QTextCursor all(render.document());
    all.select(QTextCursor::Document);
    all.insertText(sample, QTextCharFormat());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The replaced text may have brought new paragraphs, so the centring is applied again to the
    // whole document at each painting.
    all.mergeBlockFormat(centred);
    DrawRtfText(Canvas, render.FormatedText(), box.adjusted(3, 3, -3, -3), 0, 1);
}

// Finds the face in which a font's name can be written, or -1 if it should appear in Arial. The
// answer is cached by name because rows are painted again and again and the lookup queries the
// font database.
int TDlgRichEditFont::RowFaceCode(const QString &Name)
{
    if (const auto it = FRowFaces.constFind(Name); it != FRowFaces.constEnd())
        return it.value();
    int code = -1;
    const std::vector<TFontFaceEntry> faces = FontFaceList(Name);
    // Tries upright, bold, italic and bold italic in this order, and the first hit stays. A font
    // with only codes 1 and 3 gives 1.
    for (const int wanted : {0, 2, 1, 3})
        if (code < 0 && std::any_of(faces.begin(), faces.end(),
                                    [wanted](const TFontFaceEntry &f) { return f.Code == wanted; }))
            code = wanted;
    // Symbol fonts and fonts without Latin letters would show pictures instead of their name.
    const bool installed = QFontDatabase::families().contains(Name, Qt::CaseInsensitive);
    if (GetFontClassOf(Name) == fcSymbol ||
        (installed && !QFontDatabase::writingSystems(Name).contains(QFontDatabase::Latin)))
        code = -1;
    FRowFaces.insert(Name, code);
    return code;
}

void TDlgRichEditFont::DrawFontRow(QPainter &Canvas, const QRect &Rect, const QString &Name, bool Selected)
{
    const QPalette &pal = LBArt->palette();
    Canvas.fillRect(Rect, Selected ? pal.highlight() : pal.base());
    Canvas.setPen(Selected ? pal.highlightedText().color() : pal.text().color());
    // For -1 the name is written in plain Arial; the tests for code >= 0 below keep that value
    // from switching on bold and italic.
    const int code = RowFaceCode(Name);
    QFont face(code < 0 ? QStringLiteral("Arial") : Name);
    face.setBold(code >= 0 && (code & 2));
    face.setItalic(code >= 0 && (code & 1));
    face.setPixelSize(RfFontRowPixels);
    Canvas.setFont(face);
    const QRect text = Rect.adjusted(2, 0, -2, 0);
    // A name too long for the row, less 2 pixels on either side, is shortened with an ellipsis at
    // its end.
    Canvas.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QFontMetrics(face).elidedText(Name, Qt::ElideRight, text.width()));
}
