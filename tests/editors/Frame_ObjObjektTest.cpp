/*
 * Drives the OLE object frame as it sits in the panel: a test puts an object field into the
 * document, selects it, clicks the frame's buttons and then checks the field's bytes, the section
 * caption and the undo steps. The fixture replaces the file chooser and the opener with callbacks
 * that answer from Chosen and record into ChooserCalls and Opened, so choosing and opening can be
 * checked without a dialog or another program. Saved and Reopen pass the document through memory
 * streams to compare it byte by byte. The clipboard is shared state and is cleared before and
 * after each test.
 */
#include "Frame_ObjObjekt.h"

#include "PanelKindsSupport.h"

#include "ScreenshotSupport.h"

#include "../fields/OleCompoundBytes.h"

#include "../foundation/ui/ExtDlgTestSupport.h"
#include "ImageButtons.h"
#include "LayoutFile.h"
#include "MyButtonControls.h"
#include "ObjektEditSession.h"
#include "OleObjectForms.h"
#include "Stream.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using panelkinds::PanelFixture;

// A "\1CompObj" stream: empty header, the user type, no clipboard format, the ProgID.
QByteArray CompObj(const QByteArray &UserType, const QByteArray &ProgId)
{
    QByteArray b(28, '\0');
    // Appends one text with its length in front. The length counts the closing zero byte:
    // "Testobjekt" has 10 characters, so 11 is written, then the 10 characters and the zero.
    auto text = [&b](const QByteArray &s) {
        // An empty text is a bare length of 0 without a closing zero byte.
        if (s.isEmpty()) {
            mfbytes::Put32(b, 0);
            return;
        }
        mfbytes::Put32(b, uint32_t(s.size() + 1));
        b += s;
        b += '\0';
    };
    text(UserType);
    mfbytes::Put32(b, 0);
    text(ProgId);
    return b;
}

QByteArray ObjectWith(const QByteArray &CompObjStream)
{
    // The stream name is split into two literals because a hex escape takes in every hex digit
    // that follows: written in one piece, "\x01C" would be read as the single character 0x1C.
    return olebytes::Container(olebytes::CompoundFile(
        {{QByteArray("\x01"
                     "CompObj"),
          CompObjStream},
         {QByteArray("CONTENTS"), QByteArray(64, 'x')}}));
}

// Adds to the panel fixture a clean clipboard, replaceable file and opener callbacks, and a
// temporary folder for the files a test embeds or copies.
class FraObjObjektTest : public PanelFixture
{
protected:
    // The base fixture is set up first. The callbacks capture this fixture, so TearDown has to
    // take them out again before it is destroyed.
    void SetUp() override
    {
        PanelFixture::SetUp();
        QApplication::clipboard()->clear();
        QApplication::processEvents();
        SetObjektFileChooser([this](QWidget *) {
            ++ChooserCalls;
            return Chosen;
        });
        // Returning true reports the file as opened although nothing is started; the path is kept
        // for the test to examine.
        SetObjektOpener([this](const QString &Path) {
            Opened << Path;
            return true;
        });
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        SetObjektFileChooser(nullptr);
        SetObjektOpener(nullptr);
        PanelFixture::TearDown();
    }
    // The clipboard takes ownership of Data, so callers create it with new and must not delete it.
    // Events are processed so that the frame has heard of the change before its buttons are
    // checked.
    static void PutOnClipboard(QMimeData *Data)
    {
        QApplication::clipboard()->setMimeData(Data);
        QApplication::processEvents();
    }
    QString PutFile(const QString &Name, const QByteArray &Data) const
    {
        const QString path = Dir.filePath(Name);
        QFile file(path);
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a path. The data is flushed when the file object goes out of scope on
        // return.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Data);
        return path;
    }
    // The OLE fields of the open document, in field-list order.
    static std::vector<TFeldObjekt *> OleFields()
    {
        std::vector<TFeldObjekt *> found;
        for (TFeldBasis *f : GetFelder()->List())
            if (auto *o = dynamic_cast<TFeldObjekt *>(f))
                found.push_back(o);
        return found;
    }
    static QByteArray Saved()
    {
        TMemoryStream stream;
        WriteLayoutStream(stream);
        return stream.Bytes();
    }
    // Replaces the open document with the one in Bytes. Field pointers taken before the call must
    // not be used afterwards; tests fetch the fields again through OleFields. A failed ASSERT
    // leaves only this helper, not the calling test.
    static void Reopen(const QByteArray &Bytes)
    {
        EditHelper().ClearSelBuffer();
        TMemoryStream stream;
        stream.WriteBuffer(Bytes);
        // Back to the start after writing, so that reading begins at the first byte.
        stream.SetPosition(0);
        ASSERT_EQ(ReadLayoutStream(stream), lrGelesen);
    }

    QTemporaryDir Dir;
    // The answer of the file chooser. It starts empty, which stands for a cancelled choice.
    QString Chosen;
    int ChooserCalls = 0;
    // The paths handed to the opener, in the order of the calls.
    QStringList Opened;

    TFraObjObjekt *Frame() const { return FrameOf<TFraObjObjekt>("FraObjObjekt"); }
    TFraEigenschaft *SectionOf() const { return Model->Section(QStringLiteral("FraObjObjekt")); }
};

TEST_F(FraObjObjektTest, TheCaptionNamesTheStoredObjectsClass)
{
    struct Case
    {
        const char *Name;
        QByteArray Object;
        QString Shown;
    };
    // The ProgID is preferred, and the user type is shown only if there is none. A container whose
    // content cannot be read still counts as an object but gets no name. In the last case the cut
    // at 40 bytes falls inside the user type: 28 bytes of header and 4 of length leave only 8 of
    // its 11 bytes.
    const Case cases[] = {
        {"no object", QByteArray(), QString()},
        {"ProgID", ObjectWith(CompObj("Testobjekt", "Test.Objekt.1")), QStringLiteral("Test.Objekt.1")},
        {"user type only", ObjectWith(CompObj("Nur ein Typ", QByteArray())), QStringLiteral("Nur ein Typ")},
        {"damaged file", olebytes::Container(QByteArray(700, '\x5A')), QString()},
        {"stream cut short", ObjectWith(CompObj("Testobjekt", "Test.Objekt.1").left(40)), QString()},
    };
    // Each case adds a field of its own, 50 further right than the one before, so the five stand
    // at 100 to 300.
    float x = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFeldObjekt *f = Ole(c.Object, x, 100);
        x += 50;
        // Only the presence of bytes counts here, so the damaged objects are objects too and can
        // be removed.
        ASSERT_EQ(f->HasObject(), !c.Object.isEmpty());
        Select(f);
        TFraObjObjekt *frame = Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(SectionOf()->Caption(), QStringLiteral("Informationen zum Objekt (OLE): ") + c.Shown);
        EXPECT_EQ(frame->BtnEntfernen->isEnabled(), f->HasObject());
        if (c.Shown == QStringLiteral("Test.Objekt.1")) {
            QApplication::processEvents();
            Screenshot(SectionOf(), QStringLiteral("panel-ole.png"));
        }
        // Objects of other classes are drawn from their stored picture only, and the frame says so.
        for (const TImgButton *b : {frame->BtnBearbeiten, frame->BtnNeu, frame->BtnEinfuegen})
            EXPECT_TRUE(b->isVisibleTo(frame));
        // None of these objects has a class that can be edited, and the empty clipboard leaves
        // nothing to paste. A new object can be chosen in every case, also over an existing one.
        EXPECT_FALSE(frame->BtnBearbeiten->isEnabled());
        EXPECT_TRUE(frame->BtnNeu->isEnabled());
        EXPECT_FALSE(frame->BtnEinfuegen->isEnabled());
        // isVisibleTo asks whether the label would show if the frame did, so the answer does not
        // depend on the window being on screen.
        EXPECT_EQ(frame->LbNurBild->isVisibleTo(frame), f->HasObject());
        // Each button shows its stock picture of the 22-pixel set beside its caption.
        const std::pair<const TImgButton *, int32_t> pictures[] = {{frame->BtnBearbeiten, 15},
                                                                   {frame->BtnNeu, 14},
                                                                   {frame->BtnEinfuegen, 41},
                                                                   {frame->BtnEntfernen, 13}};
        for (const auto &[button, index] : pictures) {
            EXPECT_TRUE(button->DefaultImages()) << button->text().toStdString();
            EXPECT_EQ(button->DefaultSize(), dsImages22) << button->text().toStdString();
            EXPECT_EQ(button->EnabledIndex(), index) << button->text().toStdString();
        }
    }
    // Selecting and showing the five fields must not record any step.
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FraObjObjektTest, RemovingIsOneStepAndUndoBringsTheBytesBack)
{
    const QByteArray object = ObjectWith(CompObj("Testobjekt", "Test.Objekt.1"));
    TFeldObjekt *f = Ole(object);
    Select(f);
    TFraObjObjekt *frame = Frame();
    // Reset here so that only the click below can set it again.
    LayoutModified = false;
    frame->BtnEntfernen->click();
    EXPECT_FALSE(f->HasObject());
    EXPECT_FALSE(frame->BtnEntfernen->isEnabled());
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral("(Objekt geändert)")))
        << FUndo.GetUndoText().toStdString();
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(SectionOf()->Caption(), QStringLiteral("Informationen zum Objekt (OLE): "));

    // Despite its name this call carries out the undo and returns the field concerned; the next
    // check finds the old bytes in that same field.
    EXPECT_EQ(FUndo.GetUndoFieldChanged(), f);
    EXPECT_EQ(f->Object(), object);
}

TEST_F(FraObjObjektTest, EachFitSwitchReportsAndFillingReportsNothing)
{
    TFeldObjekt *f = Ole(ObjectWith(CompObj("Testobjekt", "Test.Objekt.1")));
    // Set before SetInfos, so that the checked button below shows the field's value being taken
    // over.
    f->SetStretch(true);
    TFraObjObjekt frame;
    int reports = 0;
    // This frame stands outside the panel, so its reports reach only this counter.
    frame.OnObjektChanged = [&](QObject *) { ++reports; };
    frame.SetInfos(f);
    EXPECT_TRUE(frame.RBAusfuellend->isChecked());
    // Filling checks a button from code, which must not be taken for a choice by the user.
    EXPECT_EQ(reports, 0);
    frame.RBSeitenverhaeltnis->click();
    EXPECT_FALSE(f->Stretch());
    EXPECT_EQ(reports, 1);
    frame.RBAusfuellend->click();
    EXPECT_TRUE(f->Stretch());
    EXPECT_EQ(reports, 2);

    // In the panel each switch is a step of its own.
    Select(f);
    // The count below is 2 and not 4 because the two clicks on the separate frame recorded no
    // steps.
    Frame()->RBSeitenverhaeltnis->click();
    Frame()->RBAusfuellend->click();
    EXPECT_EQ(FUndo.UndoCount(), 2);
}

TEST_F(FraObjObjektTest, AMetafileOnTheClipboardBecomesAnObjectThatSurvivesSaveAndReopenTwice)
{
    TFeldObjekt *f = Ole();
    Select(f);
    TFraObjObjekt *frame = Frame();
    EXPECT_FALSE(frame->BtnEinfuegen->isEnabled());
    // Text is no metafile; a copied text file neither; a copied metafile file is.
    auto *text = new QMimeData;
    text->setText(QStringLiteral("Hallo"));
    PutOnClipboard(text);
    EXPECT_FALSE(frame->BtnEinfuegen->isEnabled());
    auto *files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(PutFile(QStringLiteral("notiz.txt"), "x"))});
    PutOnClipboard(files);
    EXPECT_FALSE(frame->BtnEinfuegen->isEnabled());
    // The button follows the clipboard: a file that was copied counts when it is a metafile, here
    // rot.wmf, while notiz.txt left the button disabled.
    const QByteArray wmf = olebytes::RedWmf();
    auto *wmfFile = new QMimeData;
    wmfFile->setUrls({QUrl::fromLocalFile(PutFile(QStringLiteral("rot.wmf"), wmf))});
    PutOnClipboard(wmfFile);
    EXPECT_TRUE(frame->BtnEinfuegen->isEnabled());

    const QByteArray emf = olebytes::RedEmf();
    auto *picture = new QMimeData;
    picture->setData(QStringLiteral("image/x-emf"), emf);
    PutOnClipboard(picture);
    // An ASSERT, because click() on a disabled button does nothing and the checks after it would
    // mislead.
    ASSERT_TRUE(frame->BtnEinfuegen->isEnabled());
    frame->BtnEinfuegen->click();
    ASSERT_TRUE(f->HasObject());
    // The object holds more than the picture; OleObjectContent takes the metafile out again, and
    // it has to match the clipboard data exactly.
    EXPECT_EQ(OleObjectContent(f->Object()).Data, emf);
    EXPECT_EQ(SectionOf()->Caption(), QStringLiteral("Informationen zum Objekt (OLE): Bild (Erweiterte Metadatei)"));
    // Unlike objects of other classes, a pasted metafile can be edited, so the note about the
    // picture is hidden.
    EXPECT_TRUE(frame->BtnBearbeiten->isEnabled());
    EXPECT_TRUE(frame->BtnEntfernen->isEnabled());
    EXPECT_FALSE(frame->LbNurBild->isVisibleTo(frame));
    EXPECT_EQ(FUndo.UndoCount(), 1);
    // Pasting does not open the object, whereas embedding a file does.
    EXPECT_TRUE(Opened.isEmpty());
    // A copy carries it like any object.
    EXPECT_EQ(TFeldObjekt::CreateCopy(f, 5, 5)->Object(), f->Object());
    const QByteArray object = f->Object();

    // Two rounds of saving and reading show that nothing is added or lost on the way: the second
    // stream has to equal the first, and so does the one saved after it.
    const QByteArray first = Saved();
    ASSERT_TRUE(first.endsWith(object)) << "the object follows the value stream";
    Reopen(first);
    // The field is looked up anew because f belonged to the document that was replaced.
    ASSERT_EQ(OleFields().size(), 1u);
    EXPECT_EQ(OleFields()[0]->Object(), object);
    const QByteArray second = Saved();
    EXPECT_EQ(second, first);
    Reopen(second);
    ASSERT_EQ(OleFields().size(), 1u);
    EXPECT_EQ(OleFields()[0]->Object(), object);
    EXPECT_EQ(Saved(), first);

    // The reopened object shows the frame as it was pasted.
    Select(OleFields()[0]);
    EXPECT_EQ(SectionOf()->Caption(), QStringLiteral("Informationen zum Objekt (OLE): Bild (Erweiterte Metadatei)"));
    EXPECT_TRUE(Frame()->BtnBearbeiten->isEnabled());
}

TEST_F(FraObjObjektTest, ALayoutWithAnObjectOfAnotherClassSavesBackByteIdentical)
{
    const QByteArray object = ObjectWith(CompObj("Testobjekt", "Test.Objekt.1"));
    Ole(object);
    // An empty field next to a filled one shows that each gets its own content back: the first its
    // object, the second none.
    Ole(QByteArray(), 500, 100);
    const QByteArray stored = Saved();
    Reopen(stored);
    ASSERT_EQ(OleFields().size(), 2u);
    EXPECT_EQ(OleFields()[0]->Object(), object);
    EXPECT_FALSE(OleFields()[1]->HasObject());
    EXPECT_EQ(Saved(), stored);
}

TEST_F(FraObjObjektTest, EmbeddingAFileKeepsItsDataAndOpensIt)
{
    TFeldObjekt *f = Ole();
    Select(f);
    TFraObjObjekt *frame = Frame();
    // Cancelling the choice changes nothing and opens nothing.
    frame->BtnNeu->click();
    // The chooser was asked, but Chosen is still empty, so the click ends without an object, a
    // step or an opened file.
    EXPECT_EQ(ChooserCalls, 1);
    EXPECT_FALSE(f->HasObject());
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_TRUE(Opened.isEmpty());

    const QByteArray data("Tabelle;1;2\n");
    // The name contains a space, and it has to come through unchanged both in the object and in
    // the opened copy.
    Chosen = PutFile(QStringLiteral("Preise 2024.csv"), data);
    frame->BtnNeu->click();
    ASSERT_TRUE(f->HasObject());
    const TOleContent content = OleObjectContent(f->Object());
    EXPECT_EQ(content.Form, ofPackage);
    EXPECT_EQ(content.FileName, QStringLiteral("Preise 2024.csv"));
    EXPECT_EQ(content.Data, data);
    EXPECT_EQ(SectionOf()->Caption(), QStringLiteral("Informationen zum Objekt (OLE): Package"));
    EXPECT_EQ(FUndo.UndoCount(), 1);
    // The new object is opened at once, from a copy of its own.
    ASSERT_EQ(Opened.size(), 1);
    // The user's own file is not the one opened: the path differs while the file name and the
    // bytes are the same.
    EXPECT_NE(Opened[0], Chosen);
    EXPECT_EQ(QFileInfo(Opened[0]).fileName(), QStringLiteral("Preise 2024.csv"));
    QFile copy(Opened[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), data);
    // The mask keeps three permission bits, and all of them must be clear: the owner cannot
    // execute the copy, and neither the group nor others can read it.
    EXPECT_EQ(copy.permissions() & (QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(FraObjObjektTest, EditingTakesEachSaveBackIntoTheObject)
{
    Chosen = PutFile(QStringLiteral("Brief.txt"), "erster Stand");
    TFeldObjekt *f = Ole();
    Select(f);
    Frame()->BtnNeu->click();
    ASSERT_EQ(Opened.size(), 1);
    // Emptied so that Opened[0] below is the path from the edit button and not the one from
    // embedding.
    Opened.clear();
    // Opened again with the edit button: a new private copy.
    Frame()->BtnBearbeiten->click();
    ASSERT_EQ(Opened.size(), 1);
    const QString path = Opened[0];
    LayoutModified = false;
    // The step for embedding is already counted, so the saves are measured from here.
    const int steps = FUndo.UndoCount();

    // Saved twice: in place, then by replacing the file as many applications do.
    for (const QByteArray &saved : {QByteArray("zweiter Stand"), QByteArray("dritter Stand, ersetzt")}) {
        SCOPED_TRACE(saved.constData());
        if (saved.startsWith("zweiter")) {
            // Truncating and writing changes the content while the file itself stays the same.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(saved);
        } else {
            // QSaveFile writes to a temporary file and puts it in place of the old one on commit.
            // The path then names a different file, so a watch tied to the old one would miss this
            // and later saves.
            QSaveFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(saved);
            ASSERT_TRUE(file.commit());
        }
        // The save is noticed through the event loop, so the test keeps it running until the
        // object holds the new data, for at most 10 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return OleObjectContent(f->Object()).Data == saved; }, 10000));
        EXPECT_EQ(OleObjectContent(f->Object()).FileName, QStringLiteral("Brief.txt"));
    }
    // Each save taken back is a step of its own, although the field's record stays the same.
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(FUndo.UndoCount(), steps + 2);
    // Undo brings the object of the first save back.
    EXPECT_EQ(FUndo.GetUndoFieldChanged(), f);
    // The last step went from the second saved text to the third, so undoing it gives the second
    // and not the text first embedded.
    EXPECT_EQ(OleObjectContent(f->Object()).Data, QByteArray("zweiter Stand"));

    // Another field shown: its folder goes and later saves reach nothing.
    const QString folder = QFileInfo(path).absolutePath();
    // Selecting another field ends the edit session, which removes its folder. The first field
    // stays in the document and keeps the data it had.
    Select(Ole(QByteArray(), 500, 100));
    EXPECT_EQ(Frame()->EditSession(), nullptr);
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(OleObjectContent(f->Object()).Data, QByteArray("zweiter Stand"));
}

TEST_F(FraObjObjektTest, ProgramsAreNeverOpened)
{
    // A desktop entry starts a program when opened, so it may be embedded but must not reach the
    // opener.
    Chosen = PutFile(QStringLiteral("start.desktop"), "[Desktop Entry]\nType=Application\nExec=xterm\n");
    TFeldObjekt *f = Ole();
    Select(f);
    QString shown;
    // Registered before the click because the message appears during it: shown is checked right
    // afterwards without any waiting. Clicking the first button closes the message so that the
    // click can return.
    WhenShown([&](QWidget *form) {
        if (auto *info = form->findChild<QWidget *>(QStringLiteral("Info")))
            shown = info->accessibleName();
        ButtonsOf(form).front()->click();
    });
    Frame()->BtnNeu->click();
    EXPECT_TRUE(f->HasObject()) << "embedded, but not opened";
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("ist ein Programm"))) << shown.toStdString();
}

// The desktop's opener knows no program for the file's type: the message names the object as it
// stands, also a name with "&".
TEST_F(FraObjObjektTest, AnObjectWithoutAProgramIsNamedAsItStands)
{
    // Removes the fixture's recording callback, so that the session goes through the desktop's own
    // opener.
    SetObjektOpener(nullptr);
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    {
        QFile opener(QDir(bin.path()).filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 3\n");
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front, so its xdg-open is found before one installed on the system. The
    // old value is kept because the environment belongs to the whole process.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    for (const QString &name : {QStringLiteral("Plan.wmf"), QStringLiteral("A&B.wmf")}) {
        SCOPED_TRACE(name.toStdString());
        TObjektEditSession session(name, QByteArray("Daten"));
        QString shown;
        WhenShown([&](QWidget *form) {
            if (auto *info = form->findChild<QWidget *>(QStringLiteral("Info")))
                shown = info->accessibleName();
            ButtonsOf(form).front()->click();
        });
        // Open succeeds because the opener could be started; its failure is known only once it has
        // ended. The loop below therefore waits up to 1000 times 5 ms, about 5 seconds, for the
        // message.
        EXPECT_TRUE(session.Open());
        for (int i = 0; i < 1000 && shown.isEmpty(); ++i)
            QTest::qWait(5);
        // Qt can read a single "&" in a text as a shortcut mark, so "A&B.wmf" checks that the name
        // is neither shortened nor doubled there.
        EXPECT_EQ(shown,
                  QStringLiteral("Das Objekt \"") + name +
                      QStringLiteral("\" kann nicht geöffnet werden:\nFür seinen Dateityp ist auf diesem "
                                     "System kein Programm eingerichtet."));
    }
    qputenv("PATH", path);
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
