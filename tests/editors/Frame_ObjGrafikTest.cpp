#include "Frame_ObjGrafik.h"

#include "ObjFrameTestSupport.h"

#include "EditState.h"
#include "ExtDlgForm.h"
#include "FieldProps.h"
#include "ImageButtons.h"
#include "MetafileBytes.h"
#include "MyButtonControls.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using objframes::ObjPanelFixture;

QString WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile file(FileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    return FileName;
}

// Answers the first message window with its first button; counts what it answered.
// Shown: the message's text as the user reads it.
void AnswerMessage(int &Answered, QString *Shown = nullptr)
{
    fieldsession::WhenModal<TExtDlgForm>(
        [&Answered, Shown](TExtDlgForm *Form) {
            ++Answered;
            if (const QWidget *info = Form->findChild<QWidget *>(QStringLiteral("Info")); info && Shown)
                *Shown = info->accessibleName();
            if (!Form->Buttons().empty())
                Form->Buttons().front()->click();
            else
                Form->reject();
        },
        400);
}

class ObjGrafikPanelTest : public ObjPanelFixture
{
protected:
    void SetUp() override
    {
        ObjPanelFixture::SetUp();
        FOldGrafikPfad = GrafikPfad;
        GrafikPfad = Dir.filePath(QStringLiteral("Grafiken")) + u'/';
        QDir().mkpath(GrafikPfad);
        SetGrafikFileChooser([this](QWidget *, const QString &Folder, const QString &File) {
            ChooserCalls << (Folder + u'|' + File);
            return Chosen;
        });
        QApplication::clipboard()->clear();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        SetGrafikFileChooser(nullptr);
        GrafikPfad = FOldGrafikPfad;
        ObjPanelFixture::TearDown();
    }

    TFraObjGrafik *ShowGrafik(TFeldGrafik *&Feld)
    {
        Feld = Add<TFeldGrafik>(300, 300);
        return ShowInPanel<TFraObjGrafik>(Feld, QStringLiteral("FraObjGrafik"));
    }
    static void PutOnClipboard(const QString &FileName)
    {
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(FileName)});
        QApplication::clipboard()->setMimeData(data);
        QApplication::processEvents();
    }

    QTemporaryDir Dir;
    QString Chosen;
    QStringList ChooserCalls;
    QString FOldGrafikPfad;
};

TEST_F(ObjGrafikPanelTest, AMetafileFromTheGraphicsFolderKeepsTheBareNameAndOneFromElsewhereItsFolder)
{
    const QByteArray wmf = mfbytes::SampleWmf();
    const QString inFolder = WriteBytes(GrafikPfad + QStringLiteral("stern.wmf"), wmf);
    const QString elsewhere = WriteBytes(Dir.filePath(QStringLiteral("Andere/herz.wmf")), wmf);
    TFeldGrafik *f = nullptr;
    TFraObjGrafik *frame = ShowGrafik(f);
    ASSERT_NE(frame, nullptr);

    Chosen = inFolder;
    frame->BtnLaden->Click();
    EXPECT_EQ(f->Pfad(), QString());
    EXPECT_EQ(f->Datei(), QStringLiteral("stern.wmf"));
    EXPECT_EQ(f->Grafik(), wmf);
    // Without a name the chooser starts in the graphics folder with no name.
    ASSERT_EQ(ChooserCalls.size(), 1);
    EXPECT_EQ(ChooserCalls[0], GrafikPfad + u'|');

    Chosen = elsewhere;
    frame->BtnLaden->Click();
    EXPECT_EQ(f->Pfad(), Dir.filePath(QStringLiteral("Andere")) + u'/');
    EXPECT_EQ(f->Datei(), QStringLiteral("herz.wmf"));
    // With a name: the field's own folder, the name preselected.
    ASSERT_EQ(ChooserCalls.size(), 2);
    EXPECT_EQ(ChooserCalls[1], GrafikPfad + u'|' + inFolder);

    frame->BtnLaden->Click();
    EXPECT_EQ(ChooserCalls[2], f->Pfad() + u'|' + elsewhere);
    EXPECT_EQ(UndoSteps(), (QStringList{QStringLiteral("Grafik (Grafik geändert)"),
                                        QStringLiteral("Grafik (Grafik geändert)")}));
}

TEST_F(ObjGrafikPanelTest, FittingChoiceIsStoredAsOneStep)
{
    TFeldGrafik *f = nullptr;
    TFraObjGrafik *frame = ShowGrafik(f);
    ASSERT_TRUE(frame->RBSeitenverhaeltnis->isChecked());
    frame->RBAusfuellend->click();
    EXPECT_TRUE(f->Stretch());
    EXPECT_EQ(UndoSteps(), QStringList{QStringLiteral("Grafik (Grafik geändert)")});
    frame->RBSeitenverhaeltnis->click();
    EXPECT_FALSE(f->Stretch());
    EXPECT_EQ(UndoSteps().size(), 2);
}

TEST_F(ObjGrafikPanelTest, AFileThatIsNoMetafileLeavesTheFieldAsItWasWithAMessage)
{
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString fake = Dir.filePath(QStringLiteral("bild.wmf"));
    ASSERT_TRUE(png.save(fake, "PNG"));
    const QString good = WriteBytes(GrafikPfad + QStringLiteral("gut.wmf"), mfbytes::SampleWmf());
    TFeldGrafik *f = nullptr;
    TFraObjGrafik *frame = ShowGrafik(f);
    Chosen = good;
    frame->BtnLaden->Click();
    ASSERT_EQ(FUndo.UndoCount(), 1);
    const QByteArray before = FieldRecordBytes(*f);

    // The message names the file as it stands, also a name with "&".
    for (const QString &bad :
         {fake, Dir.filePath(QStringLiteral("fehlt.wmf")), Dir.filePath(QStringLiteral("A&B.wmf"))}) {
        SCOPED_TRACE(bad.toStdString());
        Chosen = bad;
        int answered = 0;
        QString shown;
        AnswerMessage(answered, &shown);
        frame->BtnLaden->Click();
        EXPECT_EQ(answered, 1);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Die Grafik \"") + bad + QStringLiteral("\" kann nicht")))
            << shown.toStdString();
        EXPECT_EQ(FieldRecordBytes(*f), before);
        EXPECT_EQ(FUndo.UndoCount(), 1);
    }
    // A chooser given up changes nothing and says nothing.
    Chosen.clear();
    frame->BtnLaden->Click();
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

TEST_F(ObjGrafikPanelTest, ADroppedMetafileOnTheClipboardEnablesTheButtonWhichLoadsIt)
{
    const QByteArray emf = mfbytes::SampleEmf();
    const QString file = WriteBytes(Dir.filePath(QStringLiteral("Ablage/kreis.emf")), emf);
    TFeldGrafik *f = nullptr;
    TFraObjGrafik *frame = ShowGrafik(f);
    EXPECT_FALSE(frame->BtnClipboard->isEnabled());

    PutOnClipboard(Dir.filePath(QStringLiteral("Ablage/notiz.txt")));
    EXPECT_FALSE(frame->BtnClipboard->isEnabled());
    PutOnClipboard(file);
    EXPECT_TRUE(frame->BtnClipboard->isEnabled());
    QTest::mouseClick(frame->BtnClipboard, Qt::LeftButton);
    EXPECT_EQ(f->Datei(), QStringLiteral("kreis.emf"));
    EXPECT_EQ(f->Grafik(), emf);
    EXPECT_EQ(UndoSteps(), QStringList{QStringLiteral("Grafik (Grafik geändert)")});

    QApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_FALSE(frame->BtnClipboard->isEnabled());
}

TEST_F(ObjGrafikPanelTest, AClipboardFileThatIsNoMetafileLoadsNothingAndRecordsNothing)
{
    const QString fake = WriteBytes(Dir.filePath(QStringLiteral("kaputt.wmf")), QByteArray("kein Bild"));
    TFeldGrafik *f = nullptr;
    TFraObjGrafik *frame = ShowGrafik(f);
    const QByteArray before = FieldRecordBytes(*f);
    PutOnClipboard(fake);
    ASSERT_TRUE(frame->BtnClipboard->isEnabled());
    int answered = 0;
    AnswerMessage(answered);
    frame->BtnClipboard->Click();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(ObjGrafikPanelTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldGrafik *f = nullptr;
    TFraObjGrafik *frame = ShowGrafik(f);
    Chosen = WriteBytes(GrafikPfad + QStringLiteral("stern.wmf"), mfbytes::SampleWmf());
    frame->BtnLaden->Click();
    Screenshot(FHost.get(), QStringLiteral("panel-graphic.png"));
}

} // namespace

ZV_OBJ_FRAME_TEST_MAIN()
