/*
 * Tests the frame in which a text field gets its fixed text or its data text with placeholders,
 * together with the font and text info frames it works with. Fill hands the same field to all
 * three and clears the counters, after which keys, menus and buttons act on the frame. The text
 * reaches the field at once, while typing is reported later through Timer1. The data page depends
 * on a data source, so Attach has to come before the filling wherever placeholders are to be
 * edited. Stored records, glyph resets and report counts show what an action did.
 */
#include "DatenquelleTestSupport.h"
#include "FieldSessionSupport.h"
#include "SessionTestMain.h"

#include "CZN_FeldText.h"
#include "DataComboBox.h"
#include "DatenquelleBar.h"
#include "DelayedReport.h"
#include "ExtDlgForm.h"
#include "FieldProps.h"
#include "FontInfo.h"
#include "Frame_ObjText.h"
#include "ImageTable.h"
#include "Frame_Schrift.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "MyRichEdit.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "RichEditRtf.h"
#include "SchriftenDlg.h"
#include "SonderzeichenDlg.h"
#include "ZentralImages.h"
#include "SpeedButtons.h"
#include "TextInfo.h"

#include "ScreenshotSupport.h"
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Area and text fields are the kinds these tests need, so just these two are registered.
void RegisterObjTextKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
}

// Takes a copy of the common start-up steps and swaps the one that registers the field kinds. The
// step keeps its place, so the order of the start-up remains the same.
const auto ObjTextSteps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterObjTextKinds;
    return steps;
}();

// A text field that counts how often its glyphs are dropped.
class TCountingText : public TFeldText
{
public:
    using TFeldText::TFeldText;
    void ResetTextChars() override
    {
        // Counts first and then does the real work, so the field behaves like any other text
        // field.
        ++Resets;
        TFeldText::ResetTextChars();
    }
    int Resets = 0;
};

const QString Vorname = DatenPlatzhalter(bztPVorname);

// Owns the three frames as members, while the field belongs to whatever Place puts it into. The
// data source is made on demand, because some tests need the state without one.
class ObjTextTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        // Place takes over the field and gives back a plain pointer, so Feld must not be deleted
        // here.
        Feld = Place(std::make_unique<TCountingText>(Card(), nullptr, 100, 100), 300, 150);
        Feld->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        // With its own font in use, the field does not depend on the font of the area it lies in.
        Feld->SetUseParentFont(false);
        Frame.OnTextChanged = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Reports;
        };
        Frame.OnSerChanged = [this](QObject *) { ++SerReports; };
        Frame.OnHelpContext = [this](QObject *, int32_t Context) { Help = Context; };
        Frame.show();
        // Key presses and focus need an active window, and the events must be processed before the
        // first test action.
        Frame.activateWindow();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // A delayed report still waiting would otherwise come in while the fixture is being taken
        // down.
        Frame.Timer1()->Cancel();
        Quelle.reset();
        FieldFixture::TearDown();
    }

    void Attach()
    {
        // Three persons, so that a test can step from the first to the second and still jump to
        // the third.
        Quelle =
            std::make_unique<TTestDatenquelle>(std::initializer_list<std::pair<const char *, const char *>>{
                {"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}});
    }

    void Fill()
    {
        Frame.SetInfos(Feld, &Schrift, &Infos);
        // The buttons of the text frame work through the font frame, so it must show the same
        // field. A test that left this out would change a font nobody sees.
        Schrift.SetInfos(Feld->DefinedFontInfo(), Feld->ParentFontInfo(), Feld->UseParentFont(), Feld->Text(),
                         QString());
        Infos.SetInfos(Feld->TextInfo(), {trKreisfoermig, trGeschwungen, trFormFuellung});
        // Zeroed last, so that whatever the filling itself causes is not counted. Tests about the
        // filling therefore call SetInfos directly.
        Feld->Resets = 0;
        Reports = 0;
    }

    // A data field showing "Hallo »Vorname« Welt".
    void FillDaten()
    {
        // The source must exist before Fill, or the editor would show a message in place of the
        // data text.
        Attach();
        Feld->SetFeldQuelle(fqData);
        Feld->SetDQText(QStringLiteral("Hallo ") + Vorname + QStringLiteral(" Welt"));
        Fill();
        Frame.REText->setFocus();
    }

    // Without an Anchor the caret is only moved. With one, the text between Anchor and Pos is
    // selected, and Anchor may be the larger: SetCaret(6, 15) selects the same nine characters as
    // SetCaret(15, 6), with the caret in front.
    void SetCaret(int Pos, int Anchor = -1)
    {
        QTextCursor c = Frame.REText->textCursor();
        c.setPosition(Anchor < 0 ? Pos : Anchor);
        c.setPosition(Pos, QTextCursor::KeepAnchor);
        Frame.REText->setTextCursor(c);
    }

    QTextCharFormat FormatAt(int Pos) const
    {
        QTextCursor c(Frame.REText->document());
        // A cursor reports the format of the character before it. To learn about the character at
        // Pos, it has to stand one further on.
        c.setPosition(Pos + 1);
        return c.charFormat();
    }

    QString Shown() const { return Frame.REText->toPlainText(); }

    TCountingText *Feld = nullptr;
    TFraSchrift Schrift;
    TFraTextInfos Infos;
    TFraObjText Frame;
    std::unique_ptr<TTestDatenquelle> Quelle;
    // Reports counts changes of the text, SerReports changes of the current data record or of its
    // preview.
    int Reports = 0;
    int SerReports = 0;
    int32_t Help = 0;
};

// The style buttons show their pictures from the menu list, not the letters that stand in for them;
// the hidden underline and strike-out buttons have theirs too, and the reset to the area font shows
// the picture of the standard formatting.
TEST_F(ObjTextTest, StyleButtonsShowTheirPictures)
{
    Fill();
    const std::pair<TImgSpeedBtn *, int> buttons[] = {
        {Frame.BtnFSSchrift, 166},        {Frame.BtnFSNormal, 168},        {Frame.BtnFSFett, 157},
        {Frame.BtnFSKursiv, 158},         {Frame.BtnFSSonderzeichen, 162}, {Frame.BtnFSSymbole, 163},
        {Frame.BtnFSBereichSchrift, 270}, {Frame.BtnTrennstelle, 169},     {Frame.BtnFSUnterstrichen, 159},
        {Frame.BtnFSDurchgestrichen, 167}};
    for (const auto &[button, index] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->EnabledIndex(), index);
        EXPECT_EQ(button->EnabledImages(), ZentralImageList(TImageListKind::ILMenue22));
        // The number alone proves little: without a row in the image table the button would have
        // no picture to show.
        EXPECT_NE(FindImageRow(TImageListKind::ILMenue22, index), nullptr);
    }
}

TEST_F(ObjTextTest, EachMenuInsertsItsPlaceholderUnderlinedAndProtected)
{
    Attach();
    Feld->SetFeldQuelle(fqData);
    Fill();
    const struct
    {
        QMenu *Menu;
        QPushButton *Button;
        int Tag;
    } menus[] = {{Frame.PMFirma, Frame.BtnFirma, bztFName},
                 {Frame.PMPerson, Frame.BtnPerson, bztPNachname},
                 {Frame.PMPrivat, Frame.BtnPrivat, bztPPrivStrasse}};
    // Grows by one placeholder per menu, so each pass also proves that the next one goes in behind
    // the last and leaves the earlier ones alone.
    QString expected;
    for (const auto &m : menus) {
        EXPECT_EQ(m.Button->menu(), m.Menu);
        ASSERT_FALSE(m.Menu->actions().isEmpty());
        QAction *first = m.Menu->actions().constFirst();
        EXPECT_EQ(first->data().toInt(), m.Tag);
        const int start = static_cast<int>(expected.size());
        first->trigger();
        const QString placeholder = DatenPlatzhalter(m.Tag);
        expected += placeholder;
        EXPECT_EQ(Shown(), expected);
        for (int i = start; i < start + placeholder.size(); ++i) {
            EXPECT_TRUE(FormatAt(i).fontUnderline()) << i;
            // Underlining is what the user sees; rpProtected is what keeps the characters from
            // being edited singly. Each character of the placeholder must carry both.
            EXPECT_TRUE(FormatAt(i).boolProperty(rpProtected)) << i;
        }
        EXPECT_EQ(Frame.REText->textCursor().position(), expected.size());
    }
    EXPECT_EQ(Feld->DQText(), expected);
    // First and last type both belong to the range, hence the plus one.
    EXPECT_EQ(Frame.PMFirma->actions().size(), LastFirmenTyp - FirstFirmenTyp + 1);
    EXPECT_EQ(Frame.PMPerson->actions().size(), LastPersonTyp - FirstPersonTyp + 1);
    EXPECT_EQ(Frame.PMPrivat->actions().size(), LastPrivatTyp - FirstPrivatTyp + 1);
}

// A placeholder counts as one piece. Delete and Backspace remove it whole even from inside, typing
// inside does nothing, and a selection that covers just a part of it is refused. In the last case
// the whole placeholder is selected backwards and replaced by x.
TEST_F(ObjTextTest, PlaceholdersGoOnlyWhole)
{
    const QString text = QStringLiteral("Hallo ") + Vorname + QStringLiteral(" Welt");
    // The placeholder begins behind the six characters of "Hallo ".
    const int start = 6;
    const int end = start + static_cast<int>(Vorname.size());
    const QString without = QStringLiteral("Hallo  Welt");
    struct TCase
    {
        const char *Name;
        // -1 means no selection; otherwise the selection runs from here to Caret.
        int Anchor;
        int Caret;
        std::function<void(QWidget *)> Keys;
        QString Expected;
    };
    const auto key = [](Qt::Key K) { return [K](QWidget *W) { QTest::keyClick(W, K); }; };
    const auto type = [](const char *T) {
        return [T](QWidget *W) { QTest::keyClicks(W, QString::fromUtf8(T)); };
    };
    const TCase cases[] = {
        {"Delete in front", -1, start, key(Qt::Key_Delete), without},
        {"Backspace behind", -1, end, key(Qt::Key_Backspace), without},
        {"Backspace inside", -1, start + 3, key(Qt::Key_Backspace), without},
        {"typing inside", -1, start + 3, type("x"), text},
        {"typing over half", start, start + 3, type("x"), text},
        {"Delete over half", start + 3, end, key(Qt::Key_Delete), text},
        {"whole selection deleted", start, end, key(Qt::Key_Delete), without},
        {"whole selection typed over", end, start, type("x"), QStringLiteral("Hallo x Welt")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FillDaten();
        ASSERT_EQ(Shown(), text);
        SetCaret(c.Caret, c.Anchor);
        c.Keys(Frame.REText);
        EXPECT_EQ(Shown(), c.Expected);
        // The field is checked as well, because a refused key must not slip into the stored text
        // either.
        EXPECT_EQ(Feld->DQText(), MemoTextToField(Shown()));
        Frame.Timer1()->Cancel();
        // The source is dropped before the next FillDaten. Otherwise Attach would build the new
        // one first and destroy the old one only afterwards.
        Quelle.reset();
    }
}

TEST_F(ObjTextTest, TextTypedRightBeforeAPlaceholderIsPlain)
{
    FillDaten();
    SetCaret(6);
    // The caret stands directly before the protected text, whose format must not pass to the new
    // characters. The two letters take positions 6 and 7 and push the placeholder to 8.
    QTest::keyClicks(Frame.REText, QStringLiteral("ab"));
    EXPECT_EQ(Shown(), QStringLiteral("Hallo ab") + Vorname + QStringLiteral(" Welt"));
    for (int pos : {6, 7}) {
        EXPECT_FALSE(FormatAt(pos).boolProperty(rpProtected)) << pos;
        EXPECT_FALSE(FormatAt(pos).fontUnderline()) << pos;
    }
    EXPECT_TRUE(FormatAt(8).boolProperty(rpProtected));
    // Right behind a placeholder too.
    SetCaret(8 + static_cast<int>(Vorname.size()));
    QTest::keyClicks(Frame.REText, QStringLiteral("c"));
    // The character at this position is the c just typed, the first one behind the placeholder.
    EXPECT_FALSE(FormatAt(8 + static_cast<int>(Vorname.size())).boolProperty(rpProtected));
    EXPECT_EQ(Feld->DQText(), QStringLiteral("Hallo ab") + Vorname + QStringLiteral("c Welt"));
}

TEST_F(ObjTextTest, UndoProtectsThePlaceholdersAgain)
{
    FillDaten();
    SetCaret(6);
    QTest::keyClick(Frame.REText, Qt::Key_Delete);
    ASSERT_EQ(Shown(), QStringLiteral("Hallo  Welt"));
    // Undo brings back the text, but the placeholder must also be protected again, or it could be
    // taken apart after an undo.
    QTest::keyClick(Frame.REText, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), QStringLiteral("Hallo ") + Vorname + QStringLiteral(" Welt"));
    EXPECT_TRUE(FormatAt(8).boolProperty(rpProtected));
    EXPECT_TRUE(FormatAt(8).fontUnderline());
}

TEST_F(ObjTextTest, TypingStoresAtOnceAndReportsOnce)
{
    FillDaten();
    SetCaret(static_cast<int>(Shown().size()));
    QTest::keyClicks(Frame.REText, QStringLiteral("!"));
    QTest::keyClick(Frame.REText, Qt::Key_Return);
    QTest::keyClicks(Frame.REText, QStringLiteral("Zeile"));
    // The field has both typed pieces before the timer has run, and the Return key is stored as a
    // carriage return and a line feed.
    EXPECT_EQ(Feld->DQText(), QStringLiteral("Hallo ") + Vorname + QStringLiteral(" Welt!\r\nZeile"));
    // Several keys lead to one report after a pause of 500 ms. Flush makes the waiting report come
    // at once, so the test need not wait.
    EXPECT_EQ(Reports, 0);
    EXPECT_TRUE(Frame.Timer1()->Pending());
    EXPECT_EQ(Frame.Timer1()->Interval(), 500);
    Frame.Timer1()->Flush();
    EXPECT_EQ(Reports, 1);
    EXPECT_GE(Feld->Resets, 1);

    Frame.PCTextQuelle->setCurrentIndex(0);
    // Turning the page reports by itself, so the count starts anew for the typing in the fixed
    // text.
    Reports = 0;
    Frame.MmFixText->setFocus();
    QTest::keyClicks(Frame.MmFixText, QStringLiteral("Fest"));
    EXPECT_EQ(Feld->Text(), QStringLiteral("Fest"));
    Frame.Timer1()->Flush();
    EXPECT_EQ(Reports, 1);
}

TEST_F(ObjTextTest, PagesSetTheSourceAndTheHelpTopic)
{
    Attach();
    Fill();
    EXPECT_EQ(Frame.PCTextQuelle->currentIndex(), 0);
    // There is one font panel for both pages. It moves to the page being shown, so its parent
    // tells whether the move was made.
    EXPECT_EQ(Frame.PnSchrift->parentWidget(), Frame.TSFixText);
    EXPECT_EQ(Reports, 0);
    Frame.PCTextQuelle->setCurrentIndex(1);
    EXPECT_EQ(Feld->FeldQuelle(), fqData);
    EXPECT_EQ(Frame.PnSchrift->parentWidget(), Frame.TSDatenquelle);
    EXPECT_EQ(Help, 146);
    // The other source means another text, so the old glyphs have to go, once and with one report.
    EXPECT_EQ(Feld->Resets, 1);
    EXPECT_EQ(Reports, 1);
    Frame.PCTextQuelle->setCurrentIndex(0);
    EXPECT_EQ(Feld->FeldQuelle(), fqText);
    EXPECT_EQ(Help, 161);
    EXPECT_EQ(Reports, 2);
}

TEST_F(ObjTextTest, ShowingAFieldReportsAndChangesNothing)
{
    Attach();
    Feld->SetFeldQuelle(fqData);
    Feld->SetText(QStringLiteral("Fest"));
    Feld->SetDQText(Vorname);
    const QByteArray before = FieldRecordBytes(*Feld);
    // Called directly and not through Fill, which would zero the very counters that are checked at
    // the end.
    Frame.SetInfos(Feld, &Schrift, &Infos);
    EXPECT_EQ(Frame.PCTextQuelle->currentIndex(), 1);
    EXPECT_EQ(Frame.MmFixText->Text(), QStringLiteral("Fest"));
    EXPECT_EQ(Shown(), Vorname);
    EXPECT_EQ(FieldRecordBytes(*Feld), before);
    EXPECT_FALSE(Frame.Timer1()->Pending());
    EXPECT_EQ(Reports, 0);
    EXPECT_EQ(SerReports, 0);
}

TEST_F(ObjTextTest, WithoutDataSourceTheDataPageIsOffAndSaysWhy)
{
    Feld->SetFeldQuelle(fqData);
    Feld->SetDQText(Vorname);
    const QByteArray before = FieldRecordBytes(*Feld);
    Fill();
    EXPECT_EQ(Frame.PCTextQuelle->currentIndex(), 1);
    EXPECT_FALSE(Frame.TSDatenquelle->isEnabled());
    EXPECT_FALSE(Frame.TBDatenquelle1->isEnabled());
    EXPECT_TRUE(Shown().contains(QStringLiteral("Es muss zunächst eine Seriendruck-Datenquelle ausgewählt")));
    // The capital E begins the message, so the format is taken from its first letter.
    const QTextCharFormat message = FormatAt(static_cast<int>(Shown().indexOf(u'E')));
    EXPECT_EQ(message.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(message.fontWeight(), QFont::Bold);
    EXPECT_TRUE(message.fontItalic());
    // The message stands in the editor in place of the data text. It must never be stored, or the
    // user's placeholders would be overwritten by it.
    EXPECT_EQ(Feld->DQText(), Vorname);
    EXPECT_EQ(FieldRecordBytes(*Feld), before);
    EXPECT_EQ(Frame.TBDatenquelle2->CBDQAuswahl->count(), 0);
    // The first showing after a data source came shows the data text at once.
    Attach();
    Fill();
    EXPECT_TRUE(Frame.TSDatenquelle->isEnabled());
    EXPECT_EQ(Shown(), Vorname);
    EXPECT_NE(FormatAt(0).foreground().color(), QColor(Qt::red));
}

TEST_F(ObjTextTest, RecordStepsReportButChangeNoValue)
{
    Attach();
    Feld->SetFeldQuelle(fqData);
    Feld->SetDQText(Vorname);
    Fill();
    const QByteArray before = FieldRecordBytes(*Feld);
    // Moves from the first person to the second. Field and frames must be drawn anew, therefore
    // both reports come, but the field's own values stay the same.
    Frame.TBDatenquelle2->TBDQNext->click();
    EXPECT_EQ(AktPerson, TTestDatenquelle::Person(1));
    EXPECT_EQ(Reports, 1);
    EXPECT_EQ(SerReports, 1);
    Frame.TBDatenquelle2->TBDQEditMode->click();
    EXPECT_TRUE(DatenquellenVorschau);
    EXPECT_EQ(SerReports, 2);
    EXPECT_EQ(FieldRecordBytes(*Feld), before);
    // The main window stepped on.
    AktPerson = TTestDatenquelle::Person(2);
    Frame.UpdateSeriendruck();
    // The frame follows the step to the third person without a report of its own. Reporting it
    // back would make the main window and the frame answer each other.
    EXPECT_EQ(Frame.TBDatenquelle2->CBDQAuswahl->currentIndex(), 2);
    EXPECT_EQ(SerReports, 2);
}

TEST_F(ObjTextTest, CtrlMinusTypesTheConditionalHyphenInBothEditors)
{
    FillDaten();
    SetCaret(static_cast<int>(Shown().size()));
    QTest::keyClick(Frame.REText, Qt::Key_Minus, Qt::ControlModifier);
    // The conditional hyphen is kept in the text as the character U+00A6.
    EXPECT_TRUE(Feld->DQText().endsWith(QStringLiteral("Welt\u00A6")));
    // Not inside a placeholder.
    SetCaret(9);
    // Position 9 lies within the placeholder that begins at 6, so the key must have no effect
    // there.
    QTest::keyClick(Frame.REText, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(Shown().contains(Vorname));
    Frame.PCTextQuelle->setCurrentIndex(0);
    Frame.MmFixText->setFocus();
    QTest::keyClicks(Frame.MmFixText, QStringLiteral("ab"));
    QTest::keyClick(Frame.MmFixText, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Feld->Text(), QStringLiteral("ab\u00A6"));
    Frame.BtnTrennstelle->Click();
    // The button does the same as the key and works on the editor of the page shown, so a second
    // mark follows the first.
    EXPECT_EQ(Feld->Text(), QStringLiteral("ab\u00A6\u00A6"));
}

TEST_F(ObjTextTest, StyleButtonsResetTheGlyphsAndReportOnce)
{
    // The area gets a font of another family than the field, so that the last case can be
    // recognised by the name.
    const TGPFontInfo area(QStringLiteral("Liberation Serif"), 12.0f, 0xFF000000);
    Card()->SetFontInfo(&area);
    Fill();
    struct TCase
    {
        const char *Name;
        std::function<void()> Click;
        bool UseParent;
    };
    // The area font comes last, because it switches the field to the parent font. The three cases
    // before it work on the field's own font.
    const TCase cases[] = {
        {"Fett", [this] { QTest::mouseClick(Frame.BtnFSFett, Qt::LeftButton); }, false},
        {"Kursiv", [this] { QTest::mouseClick(Frame.BtnFSKursiv, Qt::LeftButton); }, false},
        {"Normal", [this] { Frame.BtnFSNormal->Click(); }, false},
        {"Bereichsschrift", [this] { Frame.BtnFSBereichSchrift->Click(); }, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Feld->Resets = 0;
        Reports = 0;
        c.Click();
        // One click may change several things in the font, yet the glyphs are dropped once and one
        // report goes out.
        EXPECT_EQ(Feld->Resets, 1);
        EXPECT_EQ(Reports, 1);
        EXPECT_EQ(Feld->UseParentFont(), c.UseParent);
        EXPECT_EQ(Schrift.RBFontParent->isChecked(), c.UseParent);
    }
    EXPECT_EQ(Feld->TextFont()->Name(), QStringLiteral("Liberation Serif"));
}

TEST_F(ObjTextTest, FamilyWithoutBoldDisablesFettAndNormalKeepsBold)
{
    TFontInfo *own = Feld->DefinedFontInfo();
    own->SetName(QStringLiteral("DejaVu Math TeX Gyre"));
    own->SetStyle({fsBold, fsItalic});
    // HasBold depends on the fonts installed. Where the family does have a bold face there is
    // nothing to test, so the test is skipped and does not fail.
    if (own->HasBold())
        GTEST_SKIP() << "the family has a bold face here";
    Fill();
    EXPECT_FALSE(Frame.BtnFSFett->isEnabled());
    EXPECT_TRUE(Frame.BtnFSFett->Down());
    Frame.BtnFSNormal->Click();
    // The button for bold is disabled here, so the user could not switch bold on again. "Normal"
    // therefore takes away the italic and leaves the bold.
    EXPECT_TRUE(own->Bold());
    EXPECT_FALSE(own->Italic());
}

TEST_F(ObjTextTest, CancelledFontDialogLeavesTheRecordAsItWas)
{
    Feld->SetText(QStringLiteral("Vorschau\nZeile"));
    Fill();
    const QByteArray before = FieldRecordBytes(*Feld);
    QString title;
    QString preview;
    modaltest::WhenModal<TDlgSchriften>([&](TDlgSchriften *d) {
        title = d->windowTitle();
        d->BtnCancel->click();
    });
    Frame.BtnFSSchrift->Click();
    EXPECT_EQ(title, QStringLiteral("Objektschrift auswählen:"));
    // Whatever the dialog shows while it is open, cancelling must leave the stored font and text
    // byte for byte as before.
    EXPECT_EQ(FieldRecordBytes(*Feld), before);
    EXPECT_EQ(Reports, 0);
    EXPECT_EQ(Feld->Resets, 0);
}

TEST_F(ObjTextTest, CancelledSpecialCharacterReportsNothing)
{
    Feld->SetText(QStringLiteral("abc"));
    Fill();
    const QByteArray before = FieldRecordBytes(*Feld);
    // The dialog is closed without a choice, so nothing may be inserted and no delayed report may
    // be left waiting.
    modaltest::WhenModal<TDlgSonderzeichen>([](TDlgSonderzeichen *d) { d->reject(); });
    Frame.BtnFSSonderzeichen->Click();
    EXPECT_EQ(FieldRecordBytes(*Feld), before);
    EXPECT_EQ(Reports, 0);
    EXPECT_FALSE(Frame.Timer1()->Pending());
}

// Clicks the button captioned Caption of the question that shows next; notes its title.
void ObjTextAnswerQuestion(const QString &Caption, QString &Title, int Tries = 6000)
{
    // Looks again every 5 ms and arms itself anew until the question is up, for about 30 seconds
    // at most (6000 tries). Title is held by reference and must outlive the wait, so the caller's
    // variable has to stay in scope.
    QTimer::singleShot(5, [Caption, &Title, Tries] {
        // Another dialog, or one without a button of that caption, is not the question being
        // waited for, and the polling goes on. The "&" that marks a shortcut key is removed before
        // the captions are compared.
        if (auto *form = qobject_cast<TExtDlgForm *>(QApplication::activeModalWidget())) {
            for (QPushButton *button : form->Buttons())
                if (button->text().remove(u'&') == Caption) {
                    Title = form->windowTitle();
                    button->click();
                    return;
                }
        }
        if (Tries > 0)
            ObjTextAnswerQuestion(Caption, Title, Tries - 1);
    });
}

// A symbol for a text written in Arial: the user is asked first. On "Ja" the field takes Wingdings
// as its own font and the editor writes in it; on "Nein" it keeps Arial. The symbol goes in either
// way, with one report.
TEST_F(ObjTextTest, ASymbolForAnArialTextAsksAndOnYesTheFieldWritesInWingdings)
{
    const struct
    {
        const char *Answer;
        const char *Font;
    } cases[] = {{"Ja", "Wingdings"}, {"Nein", "Arial"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        Feld->DefinedFontInfo()->SetName(QStringLiteral("Arial"));
        Feld->SetUseParentFont(false);
        Feld->SetText(QStringLiteral("ab"));
        Fill();
        Frame.MmFixText->setFocus();
        QString offered;
        QString asked;
        modaltest::WhenModal<TDlgSonderzeichen>([&](TDlgSonderzeichen *d) {
            offered = d->Fontname();
            d->CharListBox1->SetSelChar(0x4A);
            // The question opens while the insert button is being clicked, so its answer has to be
            // arranged first.
            ObjTextAnswerQuestion(QString::fromLatin1(c.Answer), asked);
            d->BtnInsert->click();
        });
        Frame.BtnFSSymbole->Click();
        EXPECT_EQ(offered, QStringLiteral("Wingdings"));
        EXPECT_FALSE(asked.isEmpty());
        // The two letters and the symbol: the symbol is added and replaces nothing, whatever the
        // answer was.
        EXPECT_EQ(Feld->Text().size(), 3);
        EXPECT_TRUE(Feld->Text().contains(QChar(0x4A))) << Feld->Text().toStdString();
        EXPECT_FALSE(Feld->UseParentFont());
        EXPECT_EQ(Feld->TextFont()->Name(), QString::fromLatin1(c.Font));
        // The editor writes in a symbol font only where one is installed under that name.
        if (Feld->TextFont()->FontClass() == fcSymbol)
            EXPECT_EQ(Frame.MmFixText->font().family(), QString::fromLatin1(c.Font));
        else
            EXPECT_EQ(Frame.MmFixText->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(Reports, 1);
        // A report still waiting would be counted in the next case.
        Frame.Timer1()->Cancel();
    }
}

TEST_F(ObjTextTest, ScreenshotsOfBothPages)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "no screenshot folder";
    FillDaten();
    // Adds a second placeholder from the menu, so the picture shows more than the prepared one.
    Frame.PMPerson->actions().at(1)->trigger();
    Frame.resize(400, 300);
    QApplication::processEvents();
    Screenshot(&Frame, QStringLiteral("objtext_daten.png"));
    Feld->SetText(QStringLiteral("Fester Text\nzweite Zeile"));
    Feld->SetFeldQuelle(fqText);
    Fill();
    QApplication::processEvents();
    Screenshot(&Frame, QStringLiteral("objtext_fest.png"));
    // Without its source the data page shows the message, which is the third state worth a
    // picture.
    Quelle.reset();
    Feld->SetFeldQuelle(fqData);
    Fill();
    QApplication::processEvents();
    Screenshot(&Frame, QStringLiteral("objtext_ohne_quelle.png"));
}

} // namespace

// Has its own main function because the changed start-up steps have to be passed to the runner.
int main(int argc, char **argv)
{
    return sessionmain::RunTests(argc, argv, ObjTextSteps);
}
