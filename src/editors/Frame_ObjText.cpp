/*
 * Edits the two texts of a text field, the fixed one in a memo and the one with data placeholders
 * in a rich edit, on one page each. SetInfos fills both pages with FUpdating set, which silences
 * the change handlers. Typing is written into the field at once, but its glyphs are reset and
 * OnTextChanged is reported only when the delayed report fires. Changing the page switches the
 * field's source and takes the shared PnSchrift panel along to the page shown.
 */
#include "Frame_ObjText.h"

#include "CZN_Daten.h"
#include "CZN_DatenMenus.h"
#include "CZN_DatenRichEdit.h"
#include "CZN_FeldText.h"
#include "DatenquelleBar.h"
#include "DelayedReport.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MyRichEdit.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "SpeedButtons.h"
#include "TextInfo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr int32_t HelpFixText = 161;
constexpr int32_t HelpDatenText = 146;

QPushButton *InsertButton(QWidget *Parent, const char *Name, const QString &Caption, const QString &Hint,
                          QMenu *Menu)
{
    auto *button = new QPushButton(Caption, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setToolTip(Hint);
    button->setFixedSize(126, 24);
    // The style draws the push button with its drop-down arrow; a click opens the menu.
    button->setMenu(Menu);
    return button;
}

} // namespace

// Both editors are created without a parent; CreatePages and CreateDataPage hand them to their
// pages, so both must run before the frame is used.
TFraObjText::TFraObjText(QWidget *Parent)
    : QWidget(Parent), MmFixText(new TPromptMemo), REText(new TMyRichEdit), FFontName(QStringLiteral("Arial"))
{
    setObjectName(QStringLiteral("FraObjText"));
    resize(400, 300);
    SetHelpContext(this, HelpFixText);
    CreatePages();
    CreateStyleButtons();
    CreateDataPage();
    FTimer1 = new TDelayedReport(
        this, [this] { TimerFired(); }, 500);
    PCTextQuelle->setCurrentIndex(0);
    // PnSchrift starts on the fixed page, above the memo; PageChanged moves it from there.
    static_cast<QVBoxLayout *>(TSFixText->layout())->insertWidget(0, PnSchrift);
}

TFraObjText::~TFraObjText()
{
    // The children outlive this class's part of the object, since the QWidget base deletes them.
    // Their callbacks captured this and must not fire into members already destroyed.
    DetachChildEvents(this);
    REText->OnChange = nullptr;
    REText->OnProtectChange = nullptr;
    TBDatenquelle2->OnRecordChanged = nullptr;
}

void TFraObjText::CreatePages()
{
    PCTextQuelle = new TMyPageControl(this);
    PCTextQuelle->setObjectName(QStringLiteral("PCTextQuelle"));
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(PCTextQuelle);
    auto *fix = new TMyTabSheet;
    fix->setObjectName(QStringLiteral("TSFixText"));
    SetHelpContext(fix, HelpFixText);
    auto *daten = new TMyTabSheet;
    daten->setObjectName(QStringLiteral("TSDatenquelle"));
    SetHelpContext(daten, HelpDatenText);
    // The order of the pages is relied on elsewhere: SetInfos, PageChanged and ActiveEditor take
    // index 1 for the data source and index 0 for the fixed text.
    PCTextQuelle->AddPage(fix, QStringLiteral("Festgelegter Text"));
    PCTextQuelle->AddPage(daten, QStringLiteral("Text aus Datenquelle"));
    TSFixText = fix;
    TSDatenquelle = daten;

    // Must stay a QVBoxLayout, as on the data page: the constructor and PageChanged cast the
    // page's layout to that type to insert PnSchrift at the top.
    auto *fixLayout = new QVBoxLayout(TSFixText);
    fixLayout->setContentsMargins(4, 4, 4, 4);
    MmFixText->setParent(TSFixText);
    MmFixText->setObjectName(QStringLiteral("MmFixText"));
    MmFixText->SetPrompt(QStringLiteral("Geben Sie hier den statischen Text ein."));
    MmFixText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmFixText->setFont(QFont(FFontName, 10));
    MmFixText->installEventFilter(this);
    fixLayout->addWidget(MmFixText, 1);
    connect(MmFixText, &QTextEdit::textChanged, this, [this] { MmFixTextChange(); });
    connect(PCTextQuelle, &QTabWidget::currentChanged, this, [this] {
        // Filling shows the field's page itself; only the user's choice is a change.
        if (!FUpdating)
            PageChanged();
    });
}

void TFraObjText::CreateDataPage()
{
    auto *layout = new QVBoxLayout(TSDatenquelle);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    PMFirma = new QMenu(this);
    PMFirma->setObjectName(QStringLiteral("PMFirma"));
    PMPerson = new QMenu(this);
    PMPerson->setObjectName(QStringLiteral("PMPerson"));
    PMPrivat = new QMenu(this);
    PMPrivat->setObjectName(QStringLiteral("PMPrivat"));
    // One handler serves all three menus; the Tag alone tells InsertPlatzhalter which entry was
    // clicked.
    const TDatenMenuClick insert = [this](int Tag) { InsertPlatzhalter(Tag); };
    FillFirmaMenu(PMFirma, insert);
    FillPersonMenu(PMPerson, insert);
    FillPrivatMenu(PMPrivat, insert);

    TBDatenquelle1 = new QWidget(TSDatenquelle);
    TBDatenquelle1->setObjectName(QStringLiteral("TBDatenquelle1"));
    auto *inserts = new QHBoxLayout(TBDatenquelle1);
    inserts->setContentsMargins(0, 0, 0, 0);
    inserts->setSpacing(2);
    BtnFirma = InsertButton(TBDatenquelle1, "BtnFirma", QStringLiteral("Firmen-Daten     "),
                            QStringLiteral("Firmen-Daten:\nDatenfeld einfügen"), PMFirma);
    BtnPerson = InsertButton(TBDatenquelle1, "BtnPerson", QStringLiteral("Personen-Daten       "),
                             QStringLiteral("Personen-Daten:\nDatenfeld einfügen"), PMPerson);
    BtnPrivat = InsertButton(TBDatenquelle1, "BtnPrivat", QStringLiteral("Privat-Daten"),
                             QStringLiteral("Private Personen-Daten:\nDatenfeld einfügen"), PMPrivat);
    for (QPushButton *button : {BtnFirma, BtnPerson, BtnPrivat})
        inserts->addWidget(button);
    inserts->addStretch(1);
    layout->addWidget(TBDatenquelle1);

    // Shown behind the editor, which carries the same words while no data source is attached.
    LbKeineDatenquelle = new QLabel(QStringLiteral("Es muss zunächst eine Seriendruck-\nDatenquelle ausgewählt werden\n"
                                                   "und mind. 1 Datensatz vorhanden sein!"),
                                    TSDatenquelle);
    LbKeineDatenquelle->setObjectName(QStringLiteral("LbKeineDatenquelle"));
    LbKeineDatenquelle->hide();

    REText->setParent(TSDatenquelle);
    REText->setObjectName(QStringLiteral("REText"));
    REText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REText->installEventFilter(this);
    REText->OnChange = [this](TCustomRichEdit2 *) { RETextChange(); };
    // Lets ProtectedChangeAllowed decide on an edit that touches protected text, such as the
    // placeholders marked by ProtectDatenPlatzhalter.
    REText->OnProtectChange = [this](TCustomRichEdit2 *, int32_t Start, int32_t End, bool &Allow) {
        Allow = ProtectedChangeAllowed(Start, End);
    };
    layout->addWidget(REText, 1);

    TBDatenquelle2 = new TDatenquelleBar(true, TSDatenquelle);
    TBDatenquelle2->setObjectName(QStringLiteral("TBDatenquelle2"));
    TBDatenquelle2->OnRecordChanged = [this] { RecordChanged(); };
    layout->addWidget(TBDatenquelle2);
}

void TFraObjText::SetInfos(TFeldText *Feld, TFraSchrift *FraSchrift, TFraTextInfos *FraTextInfos)
{
    // The pointers are stored even when Feld is null; the change handlers then find no field and
    // write nothing.
    FFeld = Feld;
    FFraSchrift = FraSchrift;
    FFraTextInfos = FraTextInfos;
    if (!FFeld)
        return;
    TFlagScope updating(FUpdating);
    PCTextQuelle->setCurrentIndex(FFeld->FeldQuelle() == fqData ? 1 : 0);
    // Called directly because the signal handler skips it while FUpdating is set, and because Qt
    // sends no currentChanged when the index stays the same.
    PageChanged();
    ShowFixText();
    ShowDatenText();
    const bool attached = AktFirma != nullptr;
    TBDatenquelle1->setEnabled(attached);
    TSDatenquelle->setEnabled(attached);
    TBDatenquelle2->Fill();
    UpdateStyleButtons();
    UpdateMemoFont();
}

void TFraObjText::UpdateSeriendruck()
{
    TBDatenquelle2->SelectCurrent();
}

void TFraObjText::SetMemoAlignment(TAlignment Alignment)
{
    MmFixText->SetAlignment(MemoAlignment(Alignment));
}

void TFraObjText::ShowFixText()
{
    // setPlainText fires textChanged, so without FUpdating, which SetInfos holds, the field's own
    // text would be written back as if it had been typed.
    MmFixText->setPlainText(FieldTextToMemo(FFeld->Text()));
    SetMemoAlignment(FFeld->TextInfo()->AktHorzAlignment());
}

void TFraObjText::ShowDatenText()
{
    // setPlainText keeps the current character format, so the red, bold and italic look of the
    // notice below would otherwise carry over to the next field's text.
    REText->setCurrentCharFormat(QTextCharFormat());
    QTextBlockFormat paragraph;
    QTextCharFormat look;
    if (AktFirma) {
        REText->setPlainText(FieldTextToMemo(FFeld->DQText()));
        paragraph.setAlignment(MemoAlignment(FFeld->TextInfo()->AktHorzAlignment()));
    } else {
        // This notice is no field text. Put in while FUpdating is set, it does not reach SetDQText
        // through RETextChange.
        REText->setPlainText(QStringLiteral("\n\nEs muss zunächst eine Seriendruck-Datenquelle ausgewählt\n"
                                            "und mind. 1 Datensatz vorhanden sein!"));
        paragraph.setAlignment(Qt::AlignHCenter);
        look.setForeground(QColor(Qt::red));
        look.setFontWeight(QFont::Bold);
        look.setFontItalic(true);
    }
    QTextCursor all(REText->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(paragraph);
    // With a data source attached, look is empty and merging it changes nothing.
    all.mergeCharFormat(look);
    QTextOption option = REText->document()->defaultTextOption();
    option.setAlignment(paragraph.alignment());
    REText->document()->setDefaultTextOption(option);
    // Protection comes after the text and its formats are in place, because setPlainText replaces
    // the whole content.
    ProtectDatenPlatzhalter(*REText);
    QTextCursor end(REText->document());
    end.movePosition(QTextCursor::End);
    REText->setTextCursor(end);
    ClearTypingStyle();
    // The format merges above count as undo steps; without this the user could undo the filling
    // itself.
    REText->document()->clearUndoRedoStacks();
}

void TFraObjText::PageChanged()
{
    if (!FFeld)
        return;
    const bool daten = PCTextQuelle->currentIndex() == 1;
    FFeld->SetFeldQuelle(daten ? fqData : fqText);
    auto *page = static_cast<QVBoxLayout *>((daten ? TSDatenquelle : TSFixText)->layout());
    // A layout's parentWidget is the page it lies on, so the panel is moved only when it sits on
    // the other page.
    if (PnSchrift->parentWidget() != page->parentWidget()) {
        PnSchrift->setParent(page->parentWidget());
        page->insertWidget(0, PnSchrift);
        // Qt hides a widget when its parent is changed, so it has to be shown again.
        PnSchrift->show();
    }
    // While filling, the direction frame may still show the previous field, whose settings may be
    // gone; the host fills it with this field next.
    if (FFraTextInfos && !FUpdating)
        FFraTextInfos->FormChanged({});
    FFeld->ResetTextChars();
    FHelpContext = daten ? HelpDatenText : HelpFixText;
    SetHelpContext(this, FHelpContext);
    if (OnHelpContext)
        OnHelpContext(this, FHelpContext);
    NotifyTextChanged();
}

void TFraObjText::MmFixTextChange()
{
    if (FUpdating || !FFeld)
        return;
    // Each keystroke cancels the pending report and starts the delay anew. Three characters typed
    // quickly call SetText and OnInputChanged three times, but TimerFired once, after the last.
    FTimer1->Cancel();
    FFeld->SetText(MemoTextToField(MmFixText->Text()));
    FTimer1->Restart();
    if (OnInputChanged)
        OnInputChanged(this);
}

void TFraObjText::RETextChange()
{
    if (FUpdating || !FFeld)
        return;
    FTimer1->Cancel();
    FFeld->SetDQText(MemoTextToField(REText->toPlainText()));
    FTimer1->Restart();
    if (OnInputChanged)
        OnInputChanged(this);
}

void TFraObjText::TimerFired()
{
    // The field may have been set to null between the keystroke and the end of the delay.
    if (!FFeld)
        return;
    FFeld->ResetTextChars();
    NotifyTextChanged();
}

void TFraObjText::NotifyTextChanged()
{
    if (!FUpdating && OnTextChanged)
        OnTextChanged(this);
}

void TFraObjText::RecordChanged()
{
    // Filling the bar in SetInfos is not a change of record by the user.
    if (FUpdating)
        return;
    // The field's values stay; its glyphs were laid out for the person before.
    if (FFeld)
        FFeld->ResetTextChars();
    if (OnTextChanged)
        OnTextChanged(this);
    if (OnSerChanged)
        OnSerChanged(this);
}

QWidget *TFraObjText::ActiveEditor() const
{
    // The two editors have different classes, so one branch is cast to give the conditional a
    // common type.
    return PCTextQuelle->currentIndex() == 1 ? static_cast<QWidget *>(REText) : MmFixText;
}

QString TFraObjText::ActiveSelectedText() const
{
    const auto *editor = static_cast<const QTextEdit *>(ActiveEditor());
    QString text = editor->textCursor().selectedText();
    // QTextCursor returns paragraph breaks as U+2029 rather than as line feeds: two selected
    // paragraphs AB and CD arrive as one string with that character between them.
    text.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
    return text;
}

QString TFraObjText::ActiveFirstLine() const
{
    const auto *editor = static_cast<const QTextEdit *>(ActiveEditor());
    return editor->toPlainText().section(QChar(u'\n'), 0, 0);
}

void TFraObjText::ReplaceSelection(const QString &Text)
{
    // The memo replaces its selection without further checks, whereas the rich edit first asks
    // EditAllowed and leaves the text as it is when refused. With nothing selected, start and end
    // are equal and Text goes in at the caret.
    if (ActiveEditor() == MmFixText) {
        MmFixText->insertPlainText(Text);
        return;
    }
    const QTextCursor c = REText->textCursor();
    if (EditAllowed(c.selectionStart(), c.selectionEnd()))
        ReplaceRange(c.selectionStart(), c.selectionEnd(), Text, false);
}

void TFraObjText::InsertTrennstelle()
{
    ReplaceSelection(QString(QChar(TrennstelleChar)));
}

bool TFraObjText::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress && (Watched == MmFixText || Watched == REText)) {
        auto *key = static_cast<QKeyEvent *>(Event);
        // Ctrl with minus inserts the TrennstelleChar. The key's text is compared as well, for a
        // minus that arrives under another key code. Returning true keeps the editor from handling
        // the key itself.
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Minus || key->text() == QStringLiteral("-"))) {
            if (Watched == MmFixText)
                MmFixText->insertPlainText(QString(QChar(TrennstelleChar)));
            else
                InsertTrennstelle();
            return true;
        }
        // Other keys in the rich edit go to RETextKeyPress first; those it does not consume take
        // the normal way.
        if (Watched == REText && RETextKeyPress(key))
            return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
