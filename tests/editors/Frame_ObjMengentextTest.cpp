// The multi-column text frame in the property panel: the field's RTF follows every key and one
// step is recorded after the last; the tool bar shows and changes the selection; the editor fits
// the field's inner width, and the ruler scrolls with the box.

#include "FieldSessionSupport.h"

#include "CZN_Eigenschaften.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "DockedPanelSupport.h"
#include "EditorDialogs.h"
#include "EditServices.h"
#include "EigenschaftenFra.h"
#include "FeldMengenText.h"
#include "FieldProps.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjMengentext.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "RichEditFontDlg.h"
#include "RichParaFormat.h"
#include "ScreenshotSupport.h"
#include "ZoomThreadRig.h"
#include "ZovScrollBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <vector>

namespace {

// Two paragraphs, the first left-aligned and underlined in part, the second right-aligned.
const QByteArray TwoParagraphs = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                                 "\\pard\\f0\\fs20\\ul Ab\\ulnone cd\\par\\pard\\qr Rechts\\par}";

class Frame_ObjMengentextTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        RegisterFeldMengenText();
        TFraEigenschaften *panel = nullptr;
        DockPanel(FHelper, FHost, panel, Model, 800);
        Frame = qobject_cast<TFraObjMengentext *>(Model->Frame(QStringLiteral("FraObjMengentext")));
    }
    void TearDown() override
    {
        SetColorDialog({});
        UndockPanel(FHelper, FHost, Model);
        TDlgRichEditFont::FreeInstance();
        FieldFixture::TearDown();
        DoneFieldProps();
        RegisterFeldKind(ftMengenText, TFeldKind{});
        FreeRtfRenderEditor();
    }

    // A rich text on the card, Width tenths of a millimetre wide, selected and shown in the panel.
    TFeldMengenText *ShowMengenText(const QByteArray &Rtf, float Width = 400)
    {
        auto owned = std::make_unique<TFeldMengenText>(GetLayout()->Visitenkarte(), nullptr, 100.0f, 100.0f);
        TFeldMengenText *f = owned.get();
        f->SetWidth(Width);
        f->SetHeight(300);
        f->SetIstNeu(false);
        f->EndChanging();
        f->SetText(QString::fromLatin1(Rtf));
        Layer()->AddFeld(std::move(owned), nullptr);
        EditHelper().AddSelBuffer(f, true);
        QApplication::processEvents();
        return f;
    }
    void Select(int Start, int Length)
    {
        Frame->REText->SetSelStart(Start);
        Frame->REText->SetSelLength(Length);
    }
    // The pixels of a text width of Mm millimetres.
    int EditorPixels(double Mm) const
    {
        return static_cast<int>(std::ceil(Mm * Frame->REText->ScreenLogPixels() / 25.4));
    }
    bool WaitForReport()
    {
        const bool done = ProcessUntil([this] { return !Frame->ReportPending(); }, 5000);
        QApplication::processEvents();
        return done;
    }

    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    std::unique_ptr<TCZNFieldPropsPanel> Model;
    TFraObjMengentext *Frame = nullptr;
};

TEST_F(Frame_ObjMengentextTest, ShowsTheFieldsTextInItsSection)
{
    ASSERT_NE(Frame, nullptr);
    TFeldMengenText *f = ShowMengenText(TwoParagraphs);
    f->SetAlignmentV(StringAlignmentFar);
    Model->ShowProps(f);
    EXPECT_EQ(Model->Section(QStringLiteral("FraObjMengentext"))->Caption(), QStringLiteral("Text"));
    EXPECT_EQ(Frame->REText->toPlainText(), QStringLiteral("Abcd\nRechts"));
    EXPECT_EQ(Frame->CBVertAusrichtung->currentText(), QStringLiteral("Unten"));
    EXPECT_EQ(Frame->TBFett->toolTip(), QStringLiteral("Fett"));
    EXPECT_EQ(Frame->TBSchrift->toolTip(), QStringLiteral("Schrift/Zeichen"));
    // The client area is the field's inner width and two pixels more.
    EXPECT_EQ(Frame->REText->viewport()->width(), EditorPixels(40) + 2);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    Select(0, 2);
    Screenshot(Model->Section(QStringLiteral("FraObjMengentext")), QStringLiteral("mengentext-frame.png"));
}

TEST_F(Frame_ObjMengentextTest, TheFieldFollowsEveryKeyAndOneStepComesAfterTheLast)
{
    TFeldMengenText *f = ShowMengenText(EmptyMengenText());
    const auto *report = Frame->findChild<TDelayedReport *>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Interval(), 500);
    Frame->REText->setFocus();
    QString typed;
    for (const QChar ch : QStringLiteral("abc")) {
        QTest::keyClick(Frame->REText, ch.toLatin1());
        typed += ch;
        EXPECT_EQ(f->MengenText(), Frame->REText->FormatedText());
        EXPECT_TRUE(f->Text().contains(typed)) << typed.toStdString();
        EXPECT_EQ(FUndo.UndoCount(), 0);
    }
    EXPECT_TRUE(Frame->ReportPending());
    ASSERT_TRUE(WaitForReport());
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral("(Text geändert)")));

    // Another field shown within the time records the step on the first.
    QTest::keyClick(Frame->REText, 'd');
    TFeldMengenText *g = ShowMengenText(EmptyMengenText());
    Model->ShowProps(g);
    EXPECT_EQ(FUndo.UndoCount(), 2);
    EXPECT_TRUE(f->Text().contains(QStringLiteral("abcd")));
    EXPECT_FALSE(Frame->ReportPending());
}

TEST_F(Frame_ObjMengentextTest, WhiteTextTurnsTheBackgroundDarkGrey)
{
    ShowMengenText(TwoParagraphs);
    SetColorDialog([](TColor &Color) {
        Color = 0x00FFFFFF;
        return true;
    });
    Select(0, 4);
    EXPECT_EQ(Frame->REText->palette().color(QPalette::Base), QColor(Qt::white));
    Frame->TBFarbe->click();
    EXPECT_EQ(Frame->REText->SelAttributes().Color(), 0x00FFFFFFu);
    EXPECT_EQ(Frame->REText->palette().color(QPalette::Base), QColor(85, 85, 85));
    Select(5, 3);
    EXPECT_EQ(Frame->REText->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(Frame_ObjMengentextTest, MixedAlignmentShowsNoButtonDown)
{
    ShowMengenText(TwoParagraphs);
    const std::vector<QToolButton *> buttons = {Frame->TBLinks, Frame->TBZentriert, Frame->TBRechts, Frame->TBBlock};
    const auto down = [&buttons] {
        std::vector<bool> states;
        for (QToolButton *b : buttons)
            states.push_back(b->isChecked());
        return states;
    };
    const struct
    {
        int Start;
        int Length;
        std::vector<bool> Down;
    } cases[] = {{0, 2, {true, false, false, false}},
                 {6, 2, {false, false, true, false}},
                 {0, 9, {false, false, false, false}}};
    for (const auto &c : cases) {
        Select(c.Start, c.Length);
        EXPECT_EQ(down(), c.Down) << c.Start << "+" << c.Length;
    }
    // Centring the mixed selection puts both paragraphs in the middle.
    Frame->TBZentriert->click();
    EXPECT_EQ(down(), (std::vector<bool>{false, true, false, false}));
    Select(6, 1);
    EXPECT_EQ(Frame->REText->Paragraph().Alignment(), paaCenter);
}

TEST_F(Frame_ObjMengentextTest, ChangingTheFieldInThePanelRefitsTheTextWidth)
{
    TFeldMengenText *f = ShowMengenText(TwoParagraphs, 400);
    const int before = Frame->REText->width();
    auto *lage = qobject_cast<TFraLageGroesse *>(Model->Frame(QStringLiteral("FraLageGroesse")));
    ASSERT_NE(lage, nullptr);
    lage->OnAbstandChanged(lage, 50.0f);
    QApplication::processEvents();
    const int narrower = Frame->REText->width();
    EXPECT_LT(narrower, before);

    f->SetWidth(900);
    Model->UpdateLageGroesse();
    lage->OnGroesseChanged(lage);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(f->Width(), 900.0f);
    EXPECT_GT(Frame->REText->width(), before);
}

TEST_F(Frame_ObjMengentextTest, AFarCaretScrollsTheBoxAndTheRulerTogether)
{
    ShowMengenText(EmptyMengenText(), 2500);
    Frame->REText->insertPlainText(QString(60, QChar(u'x')) + QStringLiteral(" Ende"));
    QScrollBar *horz = Frame->SBMengenText->horizontalScrollBar();
    ASSERT_GT(horz->maximum(), 0);
    Select(0, 0);
    horz->setValue(0);
    const int end = Frame->REText->document()->characterCount() - 1;
    Select(end, 0);
    QApplication::processEvents();
    EXPECT_GT(horz->value(), 0);
    const int largest = Frame->RPFText->TextWidth() - Frame->RPFText->width();
    EXPECT_EQ(Frame->RPFText->Offset(), std::min(horz->value(), largest));
    // The caret now lies in the visible part of the box.
    const int caret = Frame->REText->viewport()->mapTo(Frame->REText, Frame->REText->CaretPos()).x();
    EXPECT_GE(caret, horz->value());
    EXPECT_LE(caret, horz->value() + Frame->SBMengenText->viewport()->width());
}

// The visible strip ends half an inch before the box's edge less the editor's border: a caret
// just inside the box's half inch but within the border's pixels scrolls the box.
TEST_F(Frame_ObjMengentextTest, ACaretWithinTheEditorsBorderOfTheStripsEndScrolls)
{
    ShowMengenText(EmptyMengenText(), 2500);
    Frame->REText->insertPlainText(QString(90, QChar(u'x')));
    QScrollBar *horz = Frame->SBMengenText->horizontalScrollBar();
    ASSERT_GT(horz->maximum(), 0);
    const int border = 2 * Frame->REText->frameWidth();
    ASSERT_GT(border, 0);
    const int stripEnd = Frame->SBMengenText->viewport()->width() - Frame->REText->ScreenLogPixels() / 2;
    const auto caretX = [this] {
        return Frame->REText->viewport()->mapTo(Frame->REText, Frame->REText->CaretPos()).x();
    };
    int checked = 0;
    for (int pos = 40; pos < 90 && checked < 3; ++pos) {
        Select(pos, 0);
        // The caret one pixel inside the box's strip, and so past the strip the text shows in.
        const int value = caretX() - stripEnd + 1;
        if (value < 1 || value >= horz->maximum())
            continue;
        Select(0, 0);
        horz->setValue(value);
        Select(pos, 0);
        QApplication::processEvents();
        EXPECT_NE(horz->value(), value) << pos;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

TEST_F(Frame_ObjMengentextTest, FettOnAMixedUnderlineKeepsEachUnderline)
{
    TFeldMengenText *f = ShowMengenText(TwoParagraphs);
    Select(0, 4);
    EXPECT_FALSE(Frame->TBUnterstr->isChecked());
    EXPECT_FALSE(Frame->TBFett->isChecked());
    Frame->TBFett->click();
    std::vector<TREFontStyles> styles;
    for (int i = 0; i < 4; ++i) {
        Select(i, 1);
        styles.push_back(Frame->REText->SelAttributes().Style());
    }
    EXPECT_EQ(styles, (std::vector<TREFontStyles>{
                          {rfsBold, rfsUnderline}, {rfsBold, rfsUnderline}, {rfsBold}, {rfsBold}}));
    EXPECT_EQ(f->MengenText(), Frame->REText->FormatedText());
    ASSERT_TRUE(WaitForReport());
    EXPECT_EQ(FUndo.UndoCount(), 1);
    Select(0, 4);
    EXPECT_TRUE(Frame->TBFett->isChecked());
}

TEST_F(Frame_ObjMengentextTest, SizeBoxTakesWholeNumbersAboveZeroOnly)
{
    ShowMengenText(TwoParagraphs);
    FHost->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(FHost.get()));
    const struct
    {
        const char *Typed;
        int32_t Size;
        const char *Shown;
    } cases[] = {{"14", 14, "14"}, {"0", 14, "14"}, {"x9", 9, "9"}, {"", 8, "8"}};
    for (const auto &c : cases) {
        Select(0, 4);
        QLineEdit *edit = Frame->CBSize->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.Typed));
        QTest::keyClick(edit, Qt::Key_Return);
        Select(0, 4);
        EXPECT_EQ(Frame->REText->SelAttributes().Size(), c.Size) << c.Typed;
        EXPECT_EQ(Frame->CBSize->currentText(), QString::fromLatin1(c.Shown)) << c.Typed;
    }
}

TEST_F(Frame_ObjMengentextTest, FontDialogAndAlignmentReportAtOnce)
{
    TFeldMengenText *f = ShowMengenText(TwoParagraphs);
    Select(0, 4);
    modaltest::WhenModal<TDlgRichEditFont>([](TDlgRichEditFont *d) {
        // The text's Arial is not installed here: the dialog takes a face only from its list.
        const QList<QListWidgetItem *> faces = d->LBArt->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly);
        if (!faces.isEmpty())
            d->LBArt->setCurrentItem(faces.first());
        d->CBStrikeOut->click();
        EXPECT_TRUE(d->BtnUebernehmen->isEnabled());
        if (d->BtnUebernehmen->isEnabled())
            d->BtnUebernehmen->click();
        else
            d->reject();
    });
    Frame->TBSchrift->click();
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_FALSE(Frame->ReportPending());
    Select(0, 4);
    EXPECT_TRUE(Frame->REText->SelAttributes().Style().Contains(rfsStrikeOut));
    EXPECT_EQ(f->MengenText(), Frame->REText->FormatedText());

    Frame->CBVertAusrichtung->setCurrentIndex(1);
    emit Frame->CBVertAusrichtung->activated(1);
    EXPECT_EQ(f->AlignmentV(), StringAlignmentCenter);
    EXPECT_EQ(FUndo.UndoCount(), 2);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
