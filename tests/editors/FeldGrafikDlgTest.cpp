/*
 * Runs the dialog of graphic fields in modal sessions and checks the field, the undo list and the
 * repaint requests afterwards. Run registers an action for the moment the dialog is modal and then
 * calls Execute; the action works the frames' buttons and closes the dialog by applying or
 * discarding. The sessions read a sample metafile from a temporary directory, and a stub answers
 * in place of the file chooser. Graphic path, chooser and clipboard are shared by the whole
 * process, so SetUp prepares them before each test and TearDown resets them.
 */
#include "FeldGrafikDlg.h"

#include "ObjFrameTestSupport.h"

#include "EditState.h"
#include "FieldProps.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjGrafik.h"
#include "Frame_RahmenFuellung.h"
#include "ImageButtons.h"
#include "LayoutView.h"
#include "MetafileBytes.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using objframes::ObjFieldFixture;

// A layout view with fixed zoom and visible area that counts the repaint requests, so a test can
// tell whether a session asked for one.
class CountingGrafikView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return {0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

class FeldGrafikDlgTest : public ObjFieldFixture
{
protected:
    void SetUp() override
    {
        ObjFieldFixture::SetUp();
        // Kept before the global path is overwritten, so that TearDown can put it back.
        FOldGrafikPfad = GrafikPfad;
        // QTemporaryDir gives its path without a closing separator, so one is added.
        GrafikPfad = Dir.path() + u'/';
        Wmf = mfbytes::SampleWmf();
        QFile file(Dir.filePath(QStringLiteral("stern.wmf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Wmf);
        // Closing writes out the buffered bytes before a test loads the file.
        file.close();
        // The stub reads Chosen at the moment of the call, so a test sets it before the session
        // that asks for a file.
        SetGrafikFileChooser([this](QWidget *, const QString &, const QString &) {
            ++ChooserCalls;
            return Chosen;
        });
        QApplication::clipboard()->clear();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        TDlgFeldGrafik::Done();
        QApplication::clipboard()->clear();
        // The stub captures this fixture, which does not outlive its test, so it must not stay
        // installed.
        SetGrafikFileChooser(nullptr);
        GrafikPfad = FOldGrafikPfad;
        ObjFieldFixture::TearDown();
    }

    bool Run(TFeldGrafik *Feld, int32_t PageIndex, std::function<void(TDlgFeldGrafik *)> Action)
    {
        // Has to come before Execute, which does not return until the session is over.
        fieldsession::WhenModal<TDlgFeldGrafik>([Action = std::move(Action)](TDlgFeldGrafik *d) {
            Action(d);
            // A failing ASSERT leaves only the action, and some actions may not close the dialog.
            // Rejecting it here keeps Execute from waiting forever.
            if (d->isVisible())
                d->reject();
        });
        return TDlgFeldGrafik::Execute(Feld, &View, PageIndex);
    }
    TFeldGrafik *WithGraphic()
    {
        auto *f = Add<TFeldGrafik>(300, 300);
        f->LoadFromFile(Dir.filePath(QStringLiteral("stern.wmf")));
        // An ASSERT cannot be used in a function that returns a value, so a failed load is only
        // reported and the field is still handed back.
        EXPECT_TRUE(f->HasGraphic());
        return f;
    }

    QTemporaryDir Dir;
    QByteArray Wmf;
    QString Chosen;
    int ChooserCalls = 0;
    QString FOldGrafikPfad;
    CountingGrafikView View;
};

TEST_F(FeldGrafikDlgTest, PagesCaptionAndHiddenDistanceRow)
{
    TFeldGrafik *f = WithGraphic();
    Run(f, -1, [](TDlgFeldGrafik *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Grafik-Objektes:"));
        ASSERT_EQ(d->PageControl1->count(), 5);
        const QStringList captions{QStringLiteral("Eigenschaften der Grafik"), QStringLiteral("Rahmen + Füllung"),
                                   QStringLiteral("Objektschatten"), QStringLiteral("Lage + Größe der Grafik"),
                                   QStringLiteral("Einrastpunkt")};
        for (int i = 0; i < captions.size(); ++i)
            EXPECT_EQ(d->PageControl1->tabText(i), captions[i]);
        EXPECT_EQ(d->FraRahmenFuellung->Feld(), d->OrgFeld());
        EXPECT_TRUE(d->FraLageGroesse->PnAbstand->isHidden());
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    // The field already holds a graphic, so opening the dialog must not ask for a file.
    EXPECT_EQ(ChooserCalls, 0);
}

// A field without a graphic starts with the chooser unless the clipboard holds a metafile.
TEST_F(FeldGrafikDlgTest, ANewFieldOpensTheChooserAtOnceUnlessTheClipboardHoldsAMetafile)
{
    TFeldGrafik *f = Add<TFeldGrafik>(300, 300);
    f->SetIstNeu(true);
    Chosen = Dir.filePath(QStringLiteral("stern.wmf"));
    EXPECT_TRUE(Run(f, -1, [f, this](TDlgFeldGrafik *d) {
        // The count is already 1 when the action starts, so the chooser was called by the opening
        // and not by a button.
        EXPECT_EQ(ChooserCalls, 1);
        EXPECT_EQ(f->Grafik(), Wmf);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    // A field marked as new gives a "neu" step; an existing one gives "geändert", as the apply
    // test below shows.
    EXPECT_EQ(UndoSteps(), QStringList{QStringLiteral("Grafik neu")});

    TFeldGrafik *g = Add<TFeldGrafik>(300, 300);
    g->SetIstNeu(true);
    auto *data = new QMimeData;
    // A file address of a metafile is enough to count as one on the clipboard.
    data->setUrls({QUrl::fromLocalFile(Dir.filePath(QStringLiteral("stern.wmf")))});
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    QApplication::processEvents();
    Run(g, -1, [](TDlgFeldGrafik *d) {
        EXPECT_TRUE(d->FraObjGrafik->BtnClipboard->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    // Still the one call of the first session; the second field added none.
    EXPECT_EQ(ChooserCalls, 1);
    EXPECT_FALSE(g->HasGraphic());
}

TEST_F(FeldGrafikDlgTest, DiscardLeavesTheFieldByteIdenticalAndApplyRecordsOneStep)
{
    TFeldGrafik *f = WithGraphic();
    const QByteArray before = FieldRecordBytes(*f);
    const QString other = Dir.filePath(QStringLiteral("Neu/kreis.emf"));
    // QFile does not create directories, so the folder has to exist before the file is opened for
    // writing.
    QDir().mkpath(Dir.filePath(QStringLiteral("Neu")));
    {
        // The inner block closes the file at its end, before the dialog loads it.
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mfbytes::SampleEmf());
    }
    Chosen = other;
    EXPECT_FALSE(Run(f, 0, [f](TDlgFeldGrafik *d) {
        d->FraObjGrafik->BtnLaden->Click();
        d->FraObjGrafik->RBAusfuellend->click();
        // The field itself changes while the dialog is open, so discarding has to undo real
        // changes.
        EXPECT_EQ(f->Datei(), QStringLiteral("kreis.emf"));
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 0, [](TDlgFeldGrafik *d) {
        d->FraObjGrafik->RBAusfuellend->click();
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_TRUE(f->Stretch());
    EXPECT_EQ(UndoSteps(), QStringList{QStringLiteral("Grafik geändert")});
    // The count runs over both sessions, hence a lower bound and no exact number.
    EXPECT_GT(View.Invalidated, 0);
}

TEST_F(FeldGrafikDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldGrafik *f = WithGraphic();
    Run(f, 0, [](TDlgFeldGrafik *d) {
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-graphic.png"));
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

} // namespace

ZV_OBJ_FRAME_TEST_MAIN()
