// The variable-text frame in the property panel: data items, the size box, the format buttons,
// the record bar and the undo steps of typing.

#include "DockedPanelSupport.h"
#include "FieldSessionSupport.h"
#include "ScreenshotSupport.h"
#include "SessionTestMain.h"

#include "CZN_Daten.h"
#include "CZN_Eigenschaften.h"
#include "ControlsStartup.h"
#include "CZN_FeldVarText.h"
#include "DataComboBox.h"
#include "DatenquelleBar.h"
#include "EigenschaftenFra.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FieldProps.h"
#include "Frame_ObjVarText.h"
#include "ImageButtons.h"
#include "MyFormText.h"
#include "MyFormTextAttributes.h"
#include "MyFormTextEditControl.h"
#include "MyFormTextRange.h"
#include "MyImgList.h"
#include "TriStateToolButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Takes the place of docsession::RegisterFieldKinds in the step list, so only these two
// registrations run at that point. A test that adds another kind of field needs its registration
// here.
void RegisterVarTextKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldVarText();
}

void StartFormText()
{
    InitMyFormText();
}

// Copies the shared session steps and changes the copy in three ways: the field registration is
// swapped by comparing function pointers, the form text pair goes in as the third step, and the
// controls pair goes last. Inserting at begin() + 2 needs at least two steps in the shared list.
const auto VarTextSteps = [] {
    std::vector<docsession::TStep> steps(docsession::Steps.begin(), docsession::Steps.end());
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterVarTextKinds;
    steps.insert(steps.begin() + 2, docsession::TStep{StartFormText, DoneMyFormText});
    // The program's stock pictures and image buttons, which its message dialogs show.
    steps.push_back(docsession::TStep{InitControls, DoneControls});
    return steps;
}();

// Flattens a text into one comparable string: variables stand in angle brackets, plain parts as
// they are, with a bar between parts. A variable Vorname followed by " Meier" gives "<Vorname>|
// Meier". Empty plain parts are left out, and a paragraph break looks like any other boundary
// between parts.
QString PartNames(const TMyFormText *Text)
{
    QStringList names;
    for (int32_t p = 0; p < Text->ParaCount(); ++p)
        for (int32_t i = 0; i < Text->GetPara(p)->PartsCount(); ++i) {
            const TMyFormTextPart *part = Text->GetPara(p)->GetPart(i);
            if (const auto *var = dynamic_cast<const TMyFormTextVariable *>(part))
                names << u'<' + var->VarName() + u'>';
            else if (!part->Text().isEmpty())
                names << part->Text();
        }
    return names.join(u'|');
}

class VarTextFrameTest : public fieldsession::FieldFixture
{
public:
    void SetUp() override
    {
        // The base fixture comes first, then the company and its persons, and the panel last, so
        // that its frames find a data source when they are first filled. Adler, the first person,
        // is the current one.
        FieldFixture::SetUp();
        AktFirma = NewFirmenInfo();
        AktFirma->fiName = QStringLiteral("Zovan GmbH");
        for (const char *name : {"Adler", "Berger", "Corte"}) {
            auto person = std::make_unique<TPersonInfo>();
            person->piNachname = QString::fromLatin1(name);
            person->piVorname = QStringLiteral("Eva");
            AktFirma->fiPersonen.Add(person.release());
        }
        AktPerson = AktFirma->fiPersonen.Items(0);
        // A global that the edit mode button switches on; resetting it here keeps one test from
        // changing the start of the next.
        DatenquellenVorschau = false;
        DockPanel(FHelper, FHost, Panel, Model, 900);
        Frame = qobject_cast<TFraObjVarText *>(Model->Frame(QStringLiteral("FraObjVarText")));
        // A failed assertion here makes GoogleTest skip the test body but still run TearDown, so
        // the tests can use Frame without checking it.
        ASSERT_NE(Frame, nullptr);
    }

    void TearDown() override
    {
        // Undoes SetUp from the top: the panel goes while the fields it may still show exist, and
        // the company goes last.
        UndockPanel(FHelper, FHost, Model);
        FieldFixture::TearDown();
        DoneFieldProps();
        FreeFirmenInfo(AktFirma);
    }

    // Puts a finished field on the layer: its size and text are set and its changing state is
    // ended before AddFeld, so the undo count is still 0 when a test begins. The layer takes
    // ownership; the returned pointer is only borrowed.
    TFeldVarText *Add(const QString &Text)
    {
        auto owned = std::make_unique<TFeldVarText>(Card(), nullptr, 100, 100);
        TFeldVarText *feld = owned.get();
        feld->SetWidth(400);
        feld->SetHeight(200);
        feld->VarText()->SetText(Text, btjustLeft);
        feld->SetIstNeu(false);
        feld->EndChanging();
        Layer()->AddFeld(std::move(owned), nullptr);
        return feld;
    }

    void Select(TFeldBasis *Feld)
    {
        // Emptying the buffer first leaves Feld as the sole selection, and selecting the same
        // field again still counts as a new selection. The frame is filled by the time
        // processEvents returns, so tests set up their data source before this call.
        EditHelper().ClearSelBuffer();
        EditHelper().AddSelBuffer(Feld, true);
        FHost->activateWindow();
        QApplication::processEvents();
    }

    TMyFormTextEdit *Edit() const { return Frame->TextEdit; }

    void Key(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QTest::keyClick(Edit(), K, Mods);
        QApplication::processEvents();
    }

    void FocusEditor()
    {
        Edit()->setFocus();
        QApplication::processEvents();
        Edit()->PrepareView();
    }

    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    // Panel and Frame are plain pointers set in SetUp; the fixture never deletes them itself.
    TFraEigenschaften *Panel = nullptr;
    std::unique_ptr<TCZNFieldPropsPanel> Model;
    TFraObjVarText *Frame = nullptr;
};

TEST_F(VarTextFrameTest, ShownFieldFillsEditorAndAlignment)
{
    auto *feld = Add(QStringLiteral("Hallo \u00BBVorname\u00AB"));
    // Set before the selection, so the box has to take "Unten" from the field and not from a
    // default.
    feld->SetAlignmentV(StringAlignmentFar);
    Select(feld);
    EXPECT_EQ(Frame->Feld(), feld);
    EXPECT_EQ(PartNames(Edit()->FormText()), PartNames(feld->VarText()));
    EXPECT_EQ(Frame->CBVertAusrichtung->currentText(), QStringLiteral("Unten"));
    // F1 in the frame shows its own topic.
    EXPECT_EQ(HelpContextOf(Frame), 18);
    EXPECT_FALSE(Edit()->NoSource());
    EXPECT_TRUE(Frame->TBDatenquelle1->isEnabled());
    // Filling the editor and the box from the field must not count as an edit.
    EXPECT_EQ(FUndo.UndoCount(), 0);

    // Index 1 is the centred entry. Changing the index from code reaches the field just as a
    // choice by hand would, and it records exactly one step.
    Frame->CBVertAusrichtung->setCurrentIndex(1);
    EXPECT_EQ(feld->AlignmentV(), StringAlignmentCenter);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
    Screenshot(FHost.get(), QStringLiteral("vartext_panel.png"));
}

TEST_F(VarTextFrameTest, WithoutDataSourceTheEditorShowsItsMessage)
{
    auto *feld = Add(QStringLiteral("abc"));
    // The company goes before the selection because the frame looks for its data source when it is
    // filled.
    FreeFirmenInfo(AktFirma);
    Select(feld);
    EXPECT_TRUE(Edit()->NoSource());
    EXPECT_FALSE(Edit()->isEnabled());
    EXPECT_FALSE(Frame->TBDatenquelle1->isEnabled());
}

// The places where Picture stands drawn 1:1 in Face: every opaque pixel of the picture within a
// few steps of the face's pixel there.
int VarTextPicturePlaces(const QImage &Face, const QImage &Picture)
{
    // Both images are brought to the same format with plain, not premultiplied, colours, so that
    // the channel values can be compared directly.
    const QImage face = Face.convertToFormat(QImage::Format_ARGB32);
    const QImage picture = Picture.convertToFormat(QImage::Format_ARGB32);
    // Only fully opaque pixels are compared, since translucent ones take on the colour of whatever
    // lies behind them.
    std::vector<QPoint> opaque;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                opaque.emplace_back(x, y);
    // With no opaque pixels all_of would be true at each position, and with a handful chance
    // matches are likely. The result -1 fails a check for 1 as well as a check for 0, so an empty
    // picture can't pass unnoticed.
    if (opaque.size() < 20)
        return -1;
    const auto near = [](QRgb A, QRgb B) {
        return std::abs(qRed(A) - qRed(B)) <= 8 && std::abs(qGreen(A) - qGreen(B)) <= 8 &&
               std::abs(qBlue(A) - qBlue(B)) <= 8;
    };
    int places = 0;
    // The bounds include the position flush with the right and bottom edges: a picture 22 wide in
    // a face 30 wide is tried at left 0 to 8. A picture larger than the face is tried nowhere and
    // gives 0.
    for (int top = 0; top + picture.height() <= face.height(); ++top)
        for (int left = 0; left + picture.width() <= face.width(); ++left)
            places += std::all_of(opaque.begin(), opaque.end(), [&](QPoint P) {
                return near(face.pixel(left + P.x(), top + P.y()), picture.pixel(P));
            });
    return places;
}

// The question shows its own symbol 3 instead of the confirmation's, and its buttons the stock
// pictures "Ersetzen" 69, "Neu" 14 and "Abbrechen" 1 at 22 pixels.
void ExpectVarErsetzenPictures(QDialog *Dialog)
{
    // A failed ASSERT leaves only this helper, not the calling handler, so the dialog still gets
    // its answer afterwards.
    const TMyImageList *symbols = ExtDlgSymbols();
    ASSERT_NE(symbols, nullptr);
    ASSERT_NE(DMStdImages(), nullptr);
    const QImage face = Dialog->grab().toImage();
    EXPECT_EQ(VarTextPicturePlaces(face, symbols->CreateImage(3)), 1);
    EXPECT_EQ(VarTextPicturePlaces(face, symbols->CreateImage(ExtDlgTypeSymbol(mtConfirmation))), 0);
    const int32_t pictures[] = {69, 14, 1};
    for (int i = 1; i <= 3; ++i) {
        auto *shown = Dialog->findChild<TImgButton *>(QStringLiteral("Button%1").arg(i));
        ASSERT_NE(shown, nullptr) << i;
        const QImage stock = DMStdImages()->StdImages22->CreateImage(pictures[i - 1]);
        EXPECT_EQ(VarTextPicturePlaces(shown->grab().toImage(), stock), 1) << i;
    }
}

TEST_F(VarTextFrameTest, ADataItemOnAVariableAsksWhetherToReplace)
{
    const QString vorname = GetDatenTypName(bztPVorname);
    const QString nachname = GetDatenTypName(bztPNachname);
    struct Case
    {
        int Button;
        QString Parts;
    };
    // Button 1 replaces the variable at the caret, button 2 puts the new one in front of it, and
    // button 3 leaves the text as it was.
    const Case cases[] = {
        {1, u'<' + nachname + QStringLiteral(">| Meier")},
        {2, u'<' + nachname + QStringLiteral(">|<") + vorname + QStringLiteral(">| Meier")},
        {3, u'<' + vorname + QStringLiteral(">| Meier")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Button);
        auto *feld = Add(QStringLiteral("\u00BB") + vorname + QStringLiteral("\u00AB Meier"));
        Select(feld);
        FocusEditor();
        // Home puts the caret at the variable that starts the text. VarPart must see it there, as
        // otherwise there would be nothing to ask about.
        Key(Qt::Key_Home);
        ASSERT_NE(Frame->VarPart(), nullptr);
        QString asked;
        // Must be set up before the menu item is triggered, because trigger() does not return
        // until the modal question is closed. The captured references stay valid, as this all
        // happens within one round of the loop.
        fieldsession::WhenModal<QDialog>([&asked, &c](QDialog *Dialog) {
            asked = Dialog->windowTitle();
            if (c.Button == 1)
                ExpectVarErsetzenPictures(Dialog);
            // Answered in any case: a question left open would hold the test in its loop.
            auto *button = Dialog->findChild<QAbstractButton *>(QStringLiteral("Button%1").arg(c.Button));
            EXPECT_NE(button, nullptr);
            if (button)
                button->click();
            if (Dialog->isVisible())
                Dialog->reject();
        });
        QAction *item = nullptr;
        // The menu text may carry an ampersand for its shortcut key. text() returns a copy, so
        // removing it leaves the menu itself unchanged.
        for (QAction *action : Frame->PMPerson->actions())
            if (action->text().remove(u'&') == nachname)
                item = action;
        ASSERT_NE(item, nullptr);
        item->trigger();
        QApplication::processEvents();
        EXPECT_EQ(asked, QStringLiteral("Variable ersetzen?"));
        EXPECT_EQ(PartNames(feld->VarText()), c.Parts);
        // The host window is active again only later; its focus widget is what counts.
        EXPECT_EQ(Edit()->window()->focusWidget(), Edit());
    }
}

TEST_F(VarTextFrameTest, SizeBoxTakesTypedSizesUpTo48AndNothingNotAbove0)
{
    struct Case
    {
        const char *Typed;
        float Size;
    };
    // 100 is cut to the upper limit of 48, and a comma is taken as the decimal sign. 0 and abc are
    // refused and leave the 12 set before, while 1a4 loses its letter and counts as 14.
    const Case cases[] = {{"100", 48.0f}, {"9,5", 9.5f}, {"0", 12.0f}, {"abc", 12.0f}, {"1a4", 14.0f}};
    auto *feld = Add(QStringLiteral("Text"));
    Select(feld);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Typed);
        FocusEditor();
        Key(Qt::Key_A, Qt::ControlModifier);
        // Each round starts from 12 again; without this, the refused 0 would find the 9,5 of the
        // round before and the expected 12 would not hold.
        Edit()->RangeTextAttributes()->SetFontSize(12.0f);
        QLineEdit *line = Frame->CBSize->lineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QString::fromLatin1(c.Typed));
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FLOAT_EQ(feld->VarText()->GetPara(0)->GetPart(0)->AktFontSize(), c.Size);
        EXPECT_TRUE(Edit()->hasFocus());
        // The box shows one decimal with a comma, also for whole sizes: 48 reads "48,0".
        // QString::number writes a point whatever the locale, hence the replacement.
        EXPECT_EQ(Frame->CBSize->currentText(), QString::number(c.Size, 'f', 1).replace(u'.', u','));
    }
}

TEST_F(VarTextFrameTest, MixedBoldShowsUndecidedAndAClickMakesAllBold)
{
    auto *feld = Add(QStringLiteral("fett normal"));
    Select(feld);
    FocusEditor();
    Key(Qt::Key_Home);
    // Four steps to the right with Shift select just "fett", so the first click leaves the text
    // half bold and half normal.
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    Frame->TBFett->click();
    EXPECT_EQ(Frame->TBFett->State(), bsTrue);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Frame->TBFett->State(), bsIndefinite);
    EXPECT_TRUE(Frame->TBFett->Indeterminate());
    // From the undecided state a click goes to bold for the whole selection instead of clearing
    // it.
    Frame->TBFett->click();
    EXPECT_EQ(Frame->TBFett->State(), bsTrue);
    const TMyFormTextParagraph *para = feld->VarText()->GetPara(0);
    for (int32_t i = 0; i < para->PartsCount(); ++i)
        EXPECT_TRUE(para->GetPart(i)->AktBold()) << i;
    Screenshot(Frame, QStringLiteral("vartext_frame_bold.png"));
}

TEST_F(VarTextFrameTest, EachBurstOfTypingRecordsOneStep)
{
    auto *feld = Add(QStringLiteral("Tag"));
    Select(feld);
    FocusEditor();
    Key(Qt::Key_End);
    // The step is recorded only when the change interval has run out after typing. The 300 ms on
    // top give the timer room on a slow machine.
    const int wait = Edit()->CaretPos()->ChangeInterval() + 300;
    QTest::keyClicks(Edit(), QStringLiteral("abc"));
    // The typed text is in the field at once; only the undo step waits. AsString closes the
    // paragraph with a line break, even for a single line.
    EXPECT_EQ(feld->VarText()->AsString(), QStringLiteral("Tagabc\r\n"));
    EXPECT_EQ(FUndo.UndoCount(), 0);
    QTest::qWait(wait);
    EXPECT_EQ(FUndo.UndoCount(), 1);
    QTest::keyClicks(Edit(), QStringLiteral("de"));
    QTest::qWait(wait);
    ASSERT_EQ(FUndo.UndoCount(), 2);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral("(Angezeigte Infos geändert)")));
}

TEST_F(VarTextFrameTest, SwitchingFieldsWhileTypingRecordsTheStepOnTheFirst)
{
    auto *first = Add(QStringLiteral("eins"));
    auto *second = Add(QStringLiteral("zwei"));
    Select(first);
    FocusEditor();
    Key(Qt::Key_End);
    QTest::keyClicks(Edit(), QStringLiteral("xy"));
    // No waiting here: the change interval is still running, so the step checked next can come
    // only from the change of selection.
    Select(second);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(first->VarText()->AsString(), QStringLiteral("einsxy\r\n"));
    EXPECT_EQ(Frame->Feld(), second);
    // Waits until the interval of the typing would have run out, to show that the step already
    // recorded is not recorded again and that nothing lands on the second field.
    QTest::qWait(Edit()->CaretPos()->ChangeInterval() + 200);
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(second->VarText()->AsString(), QStringLiteral("zwei\r\n"));
}

// The record bar, its edit button included, works only while the company has persons to step
// through; the data items need the company alone. The field is shown anew after each change of
// the data source, so the frame is filled a second time each way.
TEST_F(VarTextFrameTest, ACompanyWithoutPersonsKeepsTheWholeRecordBarOff)
{
    auto *feld = Add(QStringLiteral("Tag"));
    std::unique_ptr<TFirmenInfo> withPersons = std::move(AktFirma);
    std::unique_ptr<TFirmenInfo> without = NewFirmenInfo();
    TDatenquelleBar *bar = Frame->TBDatenquelle2;
    for (const bool persons : {true, false, true, false}) {
        SCOPED_TRACE(persons);
        // The conditional names one of the two variables itself, so the move empties that one. The
        // end of each round moves the company back to where it came from, ready for its next turn.
        AktFirma = std::move(persons ? withPersons : without);
        AktPerson = persons ? AktFirma->fiPersonen.Items(0) : nullptr;
        Select(feld);
        EXPECT_TRUE(Frame->TBDatenquelle1->isEnabled());
        EXPECT_EQ(bar->TBDQEdit->isEnabled(), persons);
        EXPECT_EQ(bar->TBDQEditMode->isEnabled(), persons);
        EXPECT_EQ(bar->CBDQAuswahl->isEnabled(), persons);
        (persons ? withPersons : without) = std::move(AktFirma);
    }
    // The company with persons returns to the global, where TearDown frees it; the other one has
    // no other owner and is freed here.
    AktFirma = std::move(withPersons);
    FreeFirmenInfo(without);
}

// The record bar follows the selected person; a step changes no field and records no step.
TEST_F(VarTextFrameTest, RecordButtonsFollowThePersonAndStepsRecordNothing)
{
    auto *feld = Add(QStringLiteral("Tag"));
    Select(feld);
    TDatenquelleBar *bar = Frame->TBDatenquelle2;
    struct Case
    {
        QToolButton *Button;
        int Index;
        bool FirstPrev, NextLast;
    };
    // The cases build on each other, starting from person 0: Last goes to 2, Prev from there to 1,
    // First back to 0. At either end the two buttons that lead further out are off; in the middle
    // all four are on.
    for (const Case &c : {Case{bar->TBDQLast, 2, true, false}, Case{bar->TBDQPrev, 1, true, true},
                          Case{bar->TBDQFirst, 0, false, true}}) {
        c.Button->click();
        QApplication::processEvents();
        EXPECT_EQ(AktPerson, AktFirma->fiPersonen.Items(c.Index)) << c.Index;
        EXPECT_EQ(bar->TBDQFirst->isEnabled(), c.FirstPrev) << c.Index;
        EXPECT_EQ(bar->TBDQPrev->isEnabled(), c.FirstPrev) << c.Index;
        EXPECT_EQ(bar->TBDQNext->isEnabled(), c.NextLast) << c.Index;
        EXPECT_EQ(bar->TBDQLast->isEnabled(), c.NextLast) << c.Index;
    }
    int serChanged = 0;
    // Hooked in only now, so the count leaves out the three steps above: Next brings it to 1 and
    // the edit mode button to 2.
    Model->OnSerTextChanged = [&serChanged](QObject *) { ++serChanged; };
    bar->TBDQNext->click();
    QApplication::processEvents();
    EXPECT_EQ(AktPerson, AktFirma->fiPersonen.Items(1));
    EXPECT_EQ(serChanged, 1);
    bar->TBDQEditMode->click();
    EXPECT_TRUE(DatenquellenVorschau);
    EXPECT_EQ(serChanged, 2);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(feld->VarText()->AsString(), QStringLiteral("Tag\r\n"));

    // The main window stepped: the list follows.
    AktPerson = AktFirma->fiPersonen.Items(2);
    // Setting AktPerson alone tells the bar nothing; this call makes it read the current person
    // again and switch its buttons to match.
    Model->UpdateSeriendruck();
    EXPECT_EQ(bar->CBDQAuswahl->currentIndex(), 2);
    EXPECT_FALSE(bar->TBDQNext->isEnabled());
}

} // namespace

int main(int argc, char **argv)
{
    return sessionmain::RunTests(argc, argv, VarTextSteps);
}
