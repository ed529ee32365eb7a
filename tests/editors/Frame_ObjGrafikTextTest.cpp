// The graphic-text frame in the property panel: typed text stored at once and reported once,
// character height and line spacing, fonts chosen, made and listed anew.

#include "DockedPanelSupport.h"
#include "FieldSessionSupport.h"
#include "GraphicFontsEditorSupport.h"

#include "CZN_Eigenschaften.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EigenschaftenFra.h"
#include "FeldGrafikText.h"
#include "FieldProps.h"
#include "Frame_ObjGrafikText.h"
#include "Frame_TextFormatierung.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "PromptEditing.h"
#include "ScreenshotSupport.h"
#include "TextInfo.h"
#include "ZoomThreadRig.h"

#include <QTest>

#include <functional>

namespace {

const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

class Frame_ObjGrafikTextTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        GFTestInstall([] {
            GFTestSaveFont(QStringLiteral("Kreide"), {{0, 0xFF202020}, {1, 0xFF404040}});
            GFTestSaveFont(QStringLiteral("Rot"), {{0, 0xFFFF0000}});
        });
        RegisterFeldGrafikText();
        TFraEigenschaften *panel = nullptr;
        DockPanel(FHelper, FHost, panel, Model, 700);
        Frame = qobject_cast<TFraObjGrafikText *>(Model->Frame(QStringLiteral("FraObjGrafikText")));
        FPictures = std::make_unique<QTemporaryDir>();
    }
    void TearDown() override
    {
        FAnswerer.Stop = true;
        SetGFNameChooser({});
        UndockPanel(FHelper, FHost, Model);
        FieldFixture::TearDown();
        DoneFieldProps();
        RegisterFeldKind(ftGrafikText, TFeldKind{});
        GFTestInstall();
    }

    // A graphic text on the card in the font Kreide, selected and shown in the panel.
    TFeldGrafikText *ShowGrafikText(TGraphicFont *Font)
    {
        auto owned = std::make_unique<TFeldGrafikText>(GetLayout()->Visitenkarte(), nullptr, 100.0f, 100.0f);
        TFeldGrafikText *f = owned.get();
        f->SetWidth(400);
        f->SetHeight(200);
        f->SetIstNeu(false);
        f->EndChanging();
        f->SetText(QStringLiteral("AB"));
        f->SetGraphicFont(Font);
        f->SetFontSize(80);
        f->SetLineSpace(20);
        Layer()->AddFeld(std::move(owned), nullptr);
        EditHelper().AddSelBuffer(f, true);
        QApplication::processEvents();
        return f;
    }
    static TGraphicFont *Font(const char *Name)
    {
        return GraphicsFontsPool()->FindFont(QString::fromLatin1(Name));
    }

    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    std::unique_ptr<TCZNFieldPropsPanel> Model;
    TFraObjGrafikText *Frame = nullptr;
    std::unique_ptr<QTemporaryDir> FPictures;
    TGFMessageAnswerer FAnswerer;
};

TEST_F(Frame_ObjGrafikTextTest, ShowsTheFieldAndItsSectionInThePanel)
{
    ASSERT_NE(Frame, nullptr);
    TFeldGrafikText *f = ShowGrafikText(Font("Rot"));
    f->TextInfo()->SetAlignmentH(StringAlignmentFar);
    Model->ShowProps(f);
    EXPECT_EQ(Model->Section(QStringLiteral("FraObjGrafikText"))->Caption(),
              QStringLiteral("Text / Grafikschrift"));
    EXPECT_EQ(Frame->MmText->Text(), QStringLiteral("AB"));
    EXPECT_EQ(Frame->MmText->Prompt(), QStringLiteral("Geben Sie hier den Text ein."));
    EXPECT_EQ(Frame->CBSchrift->count(), 2);
    EXPECT_EQ(Frame->CBSchrift->Data(), Font("Rot"));
    EXPECT_EQ(Frame->FIFontSize->Edit()->text(), QStringLiteral("8,0"));
    EXPECT_EQ(Frame->FILineSpace->Edit()->text(), QStringLiteral("20,0"));
    EXPECT_EQ(Frame->MmText->Alignment(), Qt::AlignRight);
    EXPECT_TRUE(Frame->BtnBearbeiten->isEnabled());
    EXPECT_EQ(FUndo.UndoCount(), 0);
    Screenshot(Model->Section(QStringLiteral("FraObjGrafikText")), QStringLiteral("grafiktext-frame.png"));

    // Without a font there is nothing to edit.
    f->SetGraphicFont(nullptr);
    Model->ShowProps(f);
    EXPECT_FALSE(Frame->BtnBearbeiten->isEnabled());
    EXPECT_EQ(Frame->CBSchrift->currentIndex(), -1);
}

TEST_F(Frame_ObjGrafikTextTest, TenQuickKeysAreEachStoredAndReportedOnceAfterTheLast)
{
    TFeldGrafikText *f = ShowGrafikText(Font("Kreide"));
    Frame->MmText->setFocus();
    Frame->MmText->selectAll();
    const QString typed = QStringLiteral("Hallo Welt");
    QString stored;
    for (QChar ch : typed) {
        QTest::keyClick(Frame->MmText, ch.toLatin1());
        stored += ch;
        EXPECT_EQ(f->Text(), stored);
        EXPECT_EQ(FUndo.UndoCount(), 0);
    }
    EXPECT_TRUE(Frame->ReportPending());
    ASSERT_TRUE(ProcessUntil([this] { return !Frame->ReportPending(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Grafiktext (Grafiktext geändert)"));
}

// A second line typed into the memo turns off the two directions that take one line only, and
// taking the line break away again turns them back on; the text keeps its lines as CR LF.
TEST_F(Frame_ObjGrafikTextTest, TwoTypedLinesTurnOffTheOneLineDirections)
{
    TFeldGrafikText *f = ShowGrafikText(Font("Kreide"));
    auto *format = qobject_cast<TFraTextFormatierung *>(Model->Frame(QStringLiteral("FraTextFormatierung")));
    ASSERT_NE(format, nullptr);
    ASSERT_TRUE(format->RBRichtSenkrecht->isEnabled());
    Frame->MmText->setFocus();
    QTest::keyClick(Frame->MmText, Qt::Key_End, Qt::ControlModifier);
    const struct
    {
        std::function<void()> Type;
        QString Text;
        bool OneLine;
    } steps[] = {
        {[this] {
             QTest::keyClick(Frame->MmText, Qt::Key_Return);
             QTest::keyClicks(Frame->MmText, QStringLiteral("CD"));
         },
         QStringLiteral("AB\r\nCD"), false},
        {[this] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(Frame->MmText, Qt::Key_Backspace);
         },
         QStringLiteral("AB"), true},
        {[this] { QTest::keyClick(Frame->MmText, Qt::Key_Return); }, QStringLiteral("AB\r\n"), false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Text.toStdString());
        step.Type();
        ASSERT_TRUE(ProcessUntil([this] { return !Frame->ReportPending(); }, 5000));
        EXPECT_EQ(f->Text(), step.Text);
        EXPECT_EQ(format->RBRichtSenkrecht->isEnabled(), step.OneLine);
        EXPECT_EQ(format->RBRichtGeschwungen->isEnabled(), step.OneLine);
    }
}

// Showing a field sets the one-line directions after its stored text, whatever was typed
// before: one line, two lines, one line again, also after typing into a two-line text.
TEST_F(Frame_ObjGrafikTextTest, ShownFieldsSetTheOneLineDirectionsByTheirLines)
{
    TFeldGrafikText *oneLine = ShowGrafikText(Font("Kreide"));
    TFeldGrafikText *twoLines = ShowGrafikText(Font("Kreide"));
    twoLines->SetText(QStringLiteral("AB\r\nCD"));
    auto *format = qobject_cast<TFraTextFormatierung *>(Model->Frame(QStringLiteral("FraTextFormatierung")));
    ASSERT_NE(format, nullptr);
    const struct
    {
        TFeldGrafikText *Feld;
        bool OneLine;
    } shown[] = {{oneLine, true}, {twoLines, false}, {oneLine, true}, {twoLines, false}};
    for (const auto &step : shown) {
        SCOPED_TRACE(step.Feld->Text().toStdString());
        Model->ShowProps(step.Feld);
        EXPECT_EQ(format->RBRichtSenkrecht->isEnabled(), step.OneLine);
        EXPECT_EQ(format->RBRichtGeschwungen->isEnabled(), step.OneLine);
    }
    // Typed into the two-line text shown last, then the one-line text shown.
    Frame->MmText->setFocus();
    QTest::keyClick(Frame->MmText, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Frame->MmText, QStringLiteral("E"));
    ASSERT_TRUE(ProcessUntil([this] { return !Frame->ReportPending(); }, 5000));
    EXPECT_FALSE(format->RBRichtSenkrecht->isEnabled());
    Model->ShowProps(oneLine);
    EXPECT_TRUE(format->RBRichtSenkrecht->isEnabled());
    EXPECT_TRUE(format->RBRichtGeschwungen->isEnabled());
}

TEST_F(Frame_ObjGrafikTextTest, HeightAndSpacingAreStoredAsTheFieldKeepsThem)
{
    const struct
    {
        bool Height;
        const char *Typed;
        float Stored;
    } cases[] = {{true, "12,5", 125.0f}, {true, "5", 50.0f}, {false, "33,3", 33.3f}};
    TFeldGrafikText *f = ShowGrafikText(Font("Kreide"));
    // Typing needs the window active on a real display.
    FHost->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(FHost.get()));
    int steps = 0;
    for (const auto &c : cases) {
        TFloatInput *input = c.Height ? Frame->FIFontSize : Frame->FILineSpace;
        input->Edit()->setFocus();
        QApplication::processEvents();
        input->Edit()->selectAll();
        QTest::keyClicks(input->Edit(), QString::fromLatin1(c.Typed));
        QTest::keyClick(input->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FLOAT_EQ(c.Height ? f->FontSize() : f->LineSpace(), c.Stored) << c.Typed;
        EXPECT_EQ(FUndo.UndoCount(), ++steps) << c.Typed;
    }
}

TEST_F(Frame_ObjGrafikTextTest, NewFontCancelledChangesNothingConfirmedGoesIntoPoolAndField)
{
    TFeldGrafikText *f = ShowGrafikText(Font("Kreide"));
    SetGFNameChooser([](QWidget *, const QString &Folder) { return Folder + QStringLiteral("Neu.qtn"); });
    modaltest::WhenModal<TDlgGraphicFonts>([](TDlgGraphicFonts *e) { e->BtnVerwerfen->click(); });
    Frame->BtnNeu->click();
    EXPECT_EQ(Frame->CBSchrift->count(), 2);
    EXPECT_EQ(f->GraphicFont(), Font("Kreide"));
    EXPECT_EQ(GraphicsFontsPool()->Count(), 2);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    const QString png =
        GFTestWrite(FPictures->path() + QStringLiteral("/n.png"), GFTestPng(20, 40, 0xFF0080FF));
    modaltest::WhenModal<TDlgGraphicFonts>([&png](TDlgGraphicFonts *e) {
        EXPECT_TRUE(e->Frame(0)->LoadImage(png));
        e->BtnUebernehmen->click();
    });
    Frame->BtnNeu->click();
    TGraphicFont *neu = Font("Neu");
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(f->GraphicFont(), neu);
    EXPECT_EQ(f->FontName(), QStringLiteral("Neu"));
    EXPECT_EQ(Frame->CBSchrift->count(), 3);
    EXPECT_EQ(Frame->CBSchrift->Data(), neu);
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Grafiktext (Grafiktext geändert)"));
}

TEST_F(Frame_ObjGrafikTextTest, FontAddedElsewhereIsListedAtTheNextFill)
{
    TFeldGrafikText *f = ShowGrafikText(Font("Kreide"));
    EXPECT_EQ(Frame->CBSchrift->count(), 2);
    auto added = std::make_unique<TGraphicFont>();
    added->SetFilename(QStringLiteral("Dazu"));
    TGraphicFont *dazu = AddSavedFontToPool(std::move(added));
    Model->ShowProps(f);
    EXPECT_EQ(Frame->CBSchrift->count(), 3);
    // Chosen in the list, it becomes the field's font with one step.
    Frame->CBSchrift->setCurrentIndex(Frame->CBSchrift->findText(QStringLiteral("Dazu")));
    if (Frame->CBSchrift->OnChange)
        Frame->CBSchrift->OnChange();
    EXPECT_EQ(f->GraphicFont(), dazu);
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
