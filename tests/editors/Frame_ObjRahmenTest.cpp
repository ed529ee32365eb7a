/*
 * Drives a TFraObjRahmen over a TFeldRahmen and checks that what the user does in the frame
 * arrives in the field, and that merely showing a field leaves it untouched. The fixture builds a
 * field and a frame for each test and counts the frame's change reports in Changes. A test usually
 * prepares the field, calls Show to hand it over and turn to a page, then clicks, types or drags
 * and reads the result back from the field. Where nothing may change, the field's written record
 * is compared before and after. Answers to modal dialogs have to be armed before the click that
 * opens them.
 */
#include "Frame_ObjRahmen.h"

#include "CaptionFit.h"
#include "ColorStuff.h"
#include "ControlColors.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "FarbenMusterDlg.h"
#include "FieldSessionSupport.h"
#include "Filer.h"
#include "FormFont.h"
#include "GPMusterBox.h"
#include "GPTextureStuff.h"
#include "MetafileBytes.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "RowListGrid.h"
#include "ScreenshotSupport.h"
#include "Stream.h"
#include "ZovPanel.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

using fieldsession::FieldFixture;
using fieldsession::WhenModal;

// Writes the whole field into memory, so that two of its states compare byte for byte. A test
// thereby notices a change in whatever value _Write stores, without having to name it.
QByteArray RecordOf(const TFeldRahmen &Feld)
{
    TMemoryStream stream;
    {
        // The writer lives in a block of its own, so it is gone before the bytes are read and
        // cannot be holding anything back.
        TWriter writer(stream);
        Feld._Write(writer);
    }
    return stream.Bytes();
}

// As the user types Text and leaves the input.
void TypeInto(TCustomInput *Input, const QString &Text)
{
    Input->Edit()->setText(Text);
    // Setting the text by program is not the same as a user leaving the input, so the handler is
    // called by hand. An input without a handler is simply filled.
    if (Input->OnChangeValue)
        Input->OnChangeValue();
}

// Compares channel by channel with the limit included, and ignores alpha. With the default of 40 a
// red of 215 still passes for 255, while 214 does not.
bool Near(QRgb Pixel, QRgb Expected, int Tolerance = 40)
{
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

// The captions of Root that some other widget hides in part, or that their label cuts: each
// caption's text, from where its label draws it, must lie free of every neighbour shown.
QStringList HiddenCaptions(QWidget *Root)
{
    QStringList hidden;
    for (QLabel *label : Root->findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would show once Root does, so labels the frame has
        // hidden drop out. Wrapped labels are left out because the measuring below assumes a
        // single line.
        if (!label->isVisibleTo(Root) || label->text().isEmpty() || label->wordWrap())
            continue;
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        const QRect room = label->contentsRect();
        // The line stands in the middle of the label's height.
        const int line = label->fontMetrics().height();
        // The rectangle is in the coordinates of the label's parent, the same ones the siblings'
        // geometry() uses. In a room 21 pixels high a line of 15 starts (21 - 15) / 2 = 3 pixels
        // down.
        QRect text(label->pos() + room.topLeft() + QPoint(0, (room.height() - line) / 2),
                   QSize(advance, line));
        // Right-aligned text ends at the right edge of the room, so a caption that is too long
        // reaches out to the left and may meet a neighbour there.
        if (label->alignment() & Qt::AlignRight)
            text.moveRight(label->x() + room.right());
        // One pixel of excess is tolerated: in a room of 50 an advance of 51 passes and 52 is
        // reported as cut.
        if (advance > room.width() + 1)
            hidden << QStringLiteral("%1 cut: %2 of %3").arg(label->text()).arg(room.width()).arg(advance);
        // Siblings are compared because they share the label's coordinates. The children may
        // include objects that are no widgets, such as layouts, which the cast sorts out.
        for (QObject *object : label->parentWidget()->children()) {
            auto *other = qobject_cast<QWidget *>(object);
            if (other && other != label && other->isVisibleTo(Root) && other->geometry().intersects(text))
                hidden << QStringLiteral("%1 under %2")
                              .arg(label->text(), QString::fromLatin1(other->metaObject()->className()));
        }
    }
    return hidden;
}

class FraObjRahmenTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the new field is built on Card().
        FieldFixture::SetUp();
        Feld = std::make_unique<TFeldRahmen>(Card(), nullptr, 100, 100);
        Frame = std::make_unique<TFraObjRahmen>();
        Frame->OnRahmenChanged = [this](QObject *) { ++Changes; };
        Frame->show();
    }
    void TearDown() override
    {
        // The frame goes first because SetInfos gave it a plain pointer to the field. The field in
        // turn goes before the base fixture whose card it was built on.
        Frame.reset();
        Feld.reset();
        // The colour dialog hooks are set through free functions and outlive the fixture, so they
        // are cleared here. Otherwise the answer of one test would still be in place for the next.
        SetColorDialog(nullptr);
        SetColorAlphaDialog(nullptr);
        FieldFixture::TearDown();
    }

    // Shows Feld and turns to Page. SetInfos chooses a page by the field's kind, so the wanted
    // page is set after it. Turning the page sets the field's kind as a user's choice would, which
    // means that Show(2) may alter the field. Take a record for comparison after this call, not
    // before.
    void Show(int Page)
    {
        Frame->SetInfos(Feld.get(), nullptr);
        Frame->PCRahmen->setCurrentIndex(Page);
        QApplication::processEvents();
        // Zeroed last, so that a report caused by turning the page does not count for the test.
        Changes = 0;
    }
    // Three lines of thicknesses 1, 2 and 3 (tenths of a mm) to tell them apart.
    void ThreeLines()
    {
        // A new field already has lines of its own, so they are removed before the three known
        // ones go in.
        Feld->LinienInfos().clear();
        for (int32_t i = 1; i <= 3; ++i) {
            TRLinienInfo line = NewLinienInfo();
            line.rliDicke = i;
            Feld->LinienInfos().push_back(line);
        }
    }
    // Reduces the lines to their thicknesses in list order, so that one comparison shows whether a
    // line was inserted, moved or lost.
    std::vector<int32_t> Thicknesses() const
    {
        std::vector<int32_t> result;
        for (const TRLinienInfo &line : Feld->LinienInfos())
            result.push_back(line.rliDicke);
        return result;
    }
    // Puts the bytes into the fixture's temporary folder and returns the full path. The file is
    // closed when the function returns, so the caller can hand the path on at once.
    QString WriteFile(const QString &Name, const QByteArray &Bytes)
    {
        const QString path = FDir.filePath(Name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return path;
    }

    // The field names a texture the library held when it was set and has let go of since, as
    // a layout made on another machine does.
    void LackingTexture(TFeldRahmen &F)
    {
        QImage tile(8, 8, QImage::Format_ARGB32);
        tile.fill(qRgb(200, 120, 40));
        const QString file = FDir.filePath(QStringLiteral("Fremd.png"));
        ASSERT_TRUE(tile.save(file));
        TGPTexture *texture = TextureLibrary()->AddItem(file);
        ASSERT_NE(texture, nullptr);
        // The name has to be taken while the library still holds the texture. After Delete the
        // pointer is no longer valid, but the name remains in the field.
        F.SetBilderRahmenName(texture->Name());
        TextureLibrary()->Delete(texture);
    }

    // Owned here; the frame gets only the bare pointer, so a test that replaces the field must
    // call SetInfos again before it uses the frame.
    std::unique_ptr<TFeldRahmen> Feld;
    std::unique_ptr<TFraObjRahmen> Frame;
    // Reports of OnRahmenChanged since the count was last set to zero.
    int Changes = 0;
    QTemporaryDir FDir;
};

// Runs through the four kinds that have a page and a field with empty lists. Filling the inputs
// changes them by program, and none of these changes may come back as if the user had made it.
TEST_F(FraObjRahmenTest, ShowingAFieldOfEveryKindWritesNothingAndReportsNothing)
{
    const QByteArray emf = mfbytes::SampleEmf();
    struct Case
    {
        const char *Name;
        std::function<void(TFeldRahmen &)> Prepare;
        int Page;
    };
    const Case cases[] = {
        {"lines", [](TFeldRahmen &f) { f.SetRahmenType(rtLinien); }, 0},
        {"picture with a texture the library lacks",
         [this](TFeldRahmen &f) {
             f.SetRahmenType(rtBild);
             f.SetBilderRahmenFuellung(fueMuster);
             LackingTexture(f);
         },
         1},
        {"symbols from graphics",
         [&emf](TFeldRahmen &f) {
             // The symbol kind gets graphics in both directions with different sizes, given in
             // tenths of a millimetre: 120 by 80 is 12.0 by 8.0 mm. A mix-up of directions or of
             // width and height would thus alter the record.
             f.SetRahmenType(rtSymbol);
             f.SetSymbolArt(rsaEMFImage);
             f.CreateMetaInfoH(emf, 120, 80);
             f.CreateMetaInfoV(emf, 60, 90);
         },
         2},
        {"pattern lines", [](TFeldRahmen &f) { f.SetRahmenType(rtMuster); }, 3},
        {"no lines and no pattern lines",
         [](TFeldRahmen &f) {
             f.LinienInfos().clear();
             f.MusterInfos().clear();
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Feld = std::make_unique<TFeldRahmen>(Card(), nullptr, 100, 100);
        c.Prepare(*Feld);
        // Taken after the preparation and before SetInfos, so a difference can come only from
        // showing the field.
        const QByteArray before = RecordOf(*Feld);
        Changes = 0;
        Frame->SetInfos(Feld.get(), nullptr);
        EXPECT_EQ(RecordOf(*Feld), before);
        EXPECT_EQ(Changes, 0);
        EXPECT_EQ(Frame->PCRahmen->currentIndex(), c.Page);
    }
}

TEST_F(FraObjRahmenTest, ATextureNameTheLibraryLacksStaysStored)
{
    Feld->SetRahmenType(rtBild);
    Feld->SetBilderRahmenFuellung(fueMuster);
    LackingTexture(*Feld);
    const QString name = Feld->BilderRahmenName();
    ASSERT_FALSE(name.isEmpty());
    Frame->SetInfos(Feld.get(), nullptr);
    EXPECT_EQ(Feld->BilderRahmenName(), name);
    // The box can only show its first entry, as it has none of that name. This fallback must not
    // be written to the field, or opening a layout would lose the name of its texture.
    EXPECT_EQ(Frame->MBBRaMuster->ItemIndex(), 0);
    EXPECT_TRUE(Frame->MBBRaMuster->isEnabled());
    EXPECT_FALSE(Frame->CBBRaFarbe->Enabled());
}

TEST_F(FraObjRahmenTest, AFrameOfTheFifthKindKeepsThePageAndPickingAPageSetsTheKind)
{
    // Show has to come before the kind is set, because turning to page 2 would overwrite rtSchmuck
    // with the kind of that page.
    Show(2);
    Feld->SetRahmenType(rtSchmuck);
    const QByteArray before = RecordOf(*Feld);
    Frame->SetInfos(Feld.get(), nullptr);
    // rtSchmuck has no page among the four, so the page shown before stays and the kind is not
    // drawn towards it.
    EXPECT_EQ(Frame->PCRahmen->currentIndex(), 2);
    EXPECT_EQ(RecordOf(*Feld), before);
    EXPECT_EQ(Changes, 0);
    int32_t context = 0;
    Frame->OnHelpContext = [&context](QObject *, int32_t Context) { context = Context; };
    // From here the page turn counts as the user's choice: it sets the kind, passes on the help
    // topic of the page and reports once.
    Frame->PCRahmen->setCurrentIndex(3);
    EXPECT_EQ(Feld->RahmenType(), rtMuster);
    EXPECT_EQ(context, 180);
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraObjRahmenTest, TheRemoveButtonNeedsTwoLinesAndRemovingTheLastMakesThePreviousCurrent)
{
    // The default lines are cut down to one, the smallest number at which removing is refused.
    Feld->LinienInfos().resize(1, NewLinienInfo());
    Show(0);
    EXPECT_FALSE(Frame->BtnLREntfernen->isEnabled());
    Frame->BtnLRHinzufuegen->click();
    ASSERT_EQ(Feld->LinienInfos().size(), 2u);
    EXPECT_TRUE(Frame->BtnLREntfernen->isEnabled());
    EXPECT_EQ(Frame->LinienIndex(), 1);
    // Row 0 of the grid is its heading, so the row is the line's index plus one: index 1 stands in
    // row 2.
    EXPECT_EQ(Frame->DGLinien->Row(), 2);
    Frame->BtnLREntfernen->click();
    EXPECT_EQ(Feld->LinienInfos().size(), 1u);
    EXPECT_EQ(Frame->LinienIndex(), 0);
    EXPECT_EQ(Frame->DGLinien->Row(), 1);
    EXPECT_FALSE(Frame->BtnLREntfernen->isEnabled());
    // One report for adding and one for removing; the change of the current line that goes with
    // them adds none.
    EXPECT_EQ(Changes, 2);
}

TEST_F(FraObjRahmenTest, InsertingOnTheThirdOfThreeMakesTheNewLineThirdAndCurrent)
{
    ThreeLines();
    Show(0);
    // CellRect takes the column first. Row 3 below the heading is the third line, index 2, with a
    // stored thickness of 3 shown as 0.3 mm.
    QTest::mouseClick(Frame->DGLinien->viewport(), Qt::LeftButton, {},
                      Frame->DGLinien->CellRect(1, 3).center());
    EXPECT_EQ(Frame->LinienIndex(), 2);
    EXPECT_DOUBLE_EQ(Frame->FILiDicke->Value(), 0.3);
    Frame->BtnLREinfuegen->click();
    // The new line goes in front of the current one: 1, 2, 3 becomes 1, 2, new, 3. A new line is
    // 0.2 mm thick, hence the second 2.
    EXPECT_EQ(Thicknesses(), (std::vector<int32_t>{1, 2, 2, 3}));
    EXPECT_EQ(Feld->LinienInfos()[2], NewLinienInfo());
    EXPECT_EQ(Frame->LinienIndex(), 2);
    EXPECT_EQ(Frame->DGLinien->Row(), 3);
    // Four lines and the heading.
    EXPECT_EQ(Frame->DGLinien->RowCount(), 5);
}

TEST_F(FraObjRahmenTest, DraggingRowOneBelowRowThreeMovesTheLineInTheList)
{
    ThreeLines();
    Show(0);
    QWidget *viewport = Frame->DGLinien->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, Frame->DGLinien->CellRect(0, 1).center());
    QTest::mouseMove(viewport, Frame->DGLinien->CellRect(0, 2).center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, Frame->DGLinien->CellRect(0, 3).center());
    EXPECT_EQ(Thicknesses(), (std::vector<int32_t>{2, 3, 1}));
    // The moved line stays current, so the input shows its 0.1 mm and not the thickness of
    // whichever line took its old place.
    EXPECT_EQ(Frame->LinienIndex(), 2);
    EXPECT_EQ(Frame->DGLinien->Row(), 3);
    EXPECT_DOUBLE_EQ(Frame->FILiDicke->Value(), 0.1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraObjRahmenTest, APartlyOpaqueLineShowsItsOpacityInTheColourCell)
{
    // A white line lies on grey; only the opacity text is black.
    for (const auto &[alpha, text] : {std::pair{uint8_t(128), true}, std::pair{uint8_t(255), false}}) {
        SCOPED_TRACE(int(alpha));
        Feld->LinienInfos().assign(1, NewLinienInfo());
        Feld->LinienInfos()[0].rliFarbe = clWhite;
        Feld->LinienInfos()[0].rliAlpha = alpha;
        Show(0);
        Frame->DGLinien->SetRow(1);
        const QImage image = Frame->DGLinien->viewport()->grab().toImage();
        // The margin of 3 pixels keeps the dark borders of the cell out of the count.
        const QRect cell = Frame->DGLinien->CellRect(2, 1).adjusted(3, 3, -3, -3);
        int dark = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 60;
        EXPECT_EQ(dark > 0, text) << dark;
    }
}

// The frame shows its captions in its own font, Tahoma 13 pixels, whichever host holds it: the
// property panel and the field dialog, whose font differs. Each caption of every page stands
// whole beside its input, also after the program has fitted the captions as it shows them.
TEST_F(FraObjRahmenTest, EveryCaptionOfEveryPageIsShownWholeInTheFramesOwnFont)
{
    // A host font of another family and size, so that a frame which took over its host's font
    // would fail the two checks below.
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPixelSize(15);
    for (const QFont &hostFont : {TahomaFormFont(13), wide}) {
        SCOPED_TRACE(hostFont.toString().toStdString());
        QWidget host;
        host.setFont(hostFont);
        // Changing the parent hides the frame, therefore the host is shown afterwards and brings
        // the frame up with it.
        Frame->setParent(&host);
        host.show();
        EXPECT_EQ(Frame->font().pixelSize(), 13);
        EXPECT_EQ(Frame->font().families().value(0), QStringLiteral("Tahoma"));
        for (int page = 0; page < Frame->PCRahmen->count(); ++page) {
            Show(page);
            // Only the widgets of the page turned to are visible, so the fitting has to be
            // repeated page by page.
            for (QWidget *w : Frame->findChildren<QWidget *>())
                if (w->isVisible())
                    FitCaption(w);
            const QStringList hidden = HiddenCaptions(Frame->PCRahmen->widget(page));
            EXPECT_TRUE(hidden.isEmpty()) << page << ": " << hidden.join(u'\n').toStdString();
        }
        // The host is a local and deletes its children when it goes out of scope. The frame
        // belongs to the fixture's unique_ptr, so it must be detached first or it would be deleted
        // twice.
        Frame->setParent(nullptr);
    }
}

// Lengths are typed in millimetres with a decimal comma and stored in tenths: 12,5 becomes 125.
// The reduction is stored as what remains: typing 20 stores 100 - 20 = 80.
TEST_F(FraObjRahmenTest, InputsStoreTenthsOfAMillimetreAndTheReduction)
{
    Feld->SetSVarGroesse(rsvKleiner);
    Show(0);
    struct Case
    {
        const char *Name;
        int Page;
        TCustomInput *Input;
        QString Text;
        // Reads the field at the time of the call, that is after the typing, and not when the
        // table is built.
        std::function<int32_t()> Stored;
        int32_t Expected;
    };
    const Case cases[] = {
        {"line thickness", 0, Frame->FILiDicke, QStringLiteral("0,5"),
         [this] { return Feld->LinienInfos()[0].rliDicke; }, 5},
        {"corner size", 0, Frame->FILiGroesse, QStringLiteral("12,5"),
         [this] { return Feld->LinienInfos()[0].rliDelta; }, 125},
        {"band width", 1, Frame->FIBRaBreite, QStringLiteral("2,5"),
         [this] { return Feld->BilderRahmenBreite(); }, 25},
        {"reduction", 2, Frame->IISRMinGroesse, QStringLiteral("20"), [this] { return Feld->SMinGroesse(); },
         80},
        {"symbol gap", 2, Frame->FISRMinAbstand, QStringLiteral("1,2"),
         [this] { return Feld->SMinAbstand(); }, 12},
        {"pattern line distance", 3, Frame->FIMuAbstand, QStringLiteral("7,5"),
         [this] { return Feld->MusterInfos()[0].rmiAbstand; }, 75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Frame->PCRahmen->setCurrentIndex(c.Page);
        // Zeroed after turning the page, since that can report a change of kind itself.
        Changes = 0;
        TypeInto(c.Input, c.Text);
        EXPECT_EQ(c.Stored(), c.Expected);
        EXPECT_EQ(Changes, 1);
    }
    // A stored 50 % shows as 50.
    Feld->SetSMinGroesse(50);
    Frame->SetInfos(Feld.get(), nullptr);
    EXPECT_EQ(Frame->IISRMinGroesse->Value(), 50);
}

TEST_F(FraObjRahmenTest, AFirstHorizontalGraphicIsTenByTenMillimetres)
{
    Feld->SetSymbolArt(rsaEMFImage);
    Show(2);
    ASSERT_EQ(Feld->SMetaInfoH(), nullptr);
    Frame->GrafikGewaehlt(true, WriteFile(QStringLiteral("a.emf"), mfbytes::SampleEmf()));
    ASSERT_NE(Feld->SMetaInfoH(), nullptr);
    // Without an earlier graphic there is no size to carry over, so both sides start at 100
    // tenths, and the inputs show the same 10.0 mm.
    EXPECT_EQ(Feld->SMetaInfoH()->Width(), 100);
    EXPECT_EQ(Feld->SMetaInfoH()->Height(), 100);
    EXPECT_DOUBLE_EQ(Frame->FISRBreiteH->Value(), 10.0);
    EXPECT_DOUBLE_EQ(Frame->FISRHoeheH->Value(), 10.0);
    EXPECT_TRUE(Frame->PnSRGrafikH->Enabled());
    EXPECT_EQ(Changes, 1);
    // A second graphic keeps the sizes.
    TypeInto(Frame->FISRBreiteH, QStringLiteral("14,0"));
    // The second file has other content, so the test can tell that the graphic was replaced while
    // the typed width of 14,0 stayed at 140.
    Frame->GrafikGewaehlt(true, WriteFile(QStringLiteral("b.emf"), mfbytes::SampleEmf(2)));
    EXPECT_EQ(Feld->SMetaInfoH()->Width(), 140);
    EXPECT_EQ(Feld->SMetaInfoH()->EMF(), mfbytes::SampleEmf(2));
}

// Unchecking the box removes the vertical graphic from the field. Checking it again has to bring
// back the same bytes with the sizes still standing in the inputs, although the field itself no
// longer holds them.
TEST_F(FraObjRahmenTest, TheVerticalGraphicIsFreedAndRestoredWithTheShownSizes)
{
    Feld->SetSymbolArt(rsaEMFImage);
    Show(2);
    // None ever chosen: checking only enables the button.
    EXPECT_FALSE(Frame->BtnSRGrafikV->isEnabled());
    Frame->CBSRVertikal->click();
    EXPECT_TRUE(Frame->BtnSRGrafikV->isEnabled());
    EXPECT_EQ(Feld->SMetaInfoV(), nullptr);
    EXPECT_FALSE(Frame->PnSRGrafikV->Enabled());

    Frame->GrafikGewaehlt(false, WriteFile(QStringLiteral("v.emf"), mfbytes::SampleEmf()));
    ASSERT_NE(Feld->SMetaInfoV(), nullptr);
    // Typed sizes that differ from the starting ones: 12,0 is stored as 120 and 6,5 as 65. A
    // restore that fell back to the defaults would be noticed.
    TypeInto(Frame->FISRBreiteV, QStringLiteral("12,0"));
    TypeInto(Frame->FISRHoeheV, QStringLiteral("6,5"));
    Frame->CBSRVertikal->click();
    EXPECT_EQ(Feld->SMetaInfoV(), nullptr);
    EXPECT_FALSE(Frame->BtnSRGrafikV->isEnabled());
    Frame->CBSRVertikal->click();
    ASSERT_NE(Feld->SMetaInfoV(), nullptr);
    EXPECT_EQ(Feld->SMetaInfoV()->Width(), 120);
    EXPECT_EQ(Feld->SMetaInfoV()->Height(), 65);
    EXPECT_EQ(Feld->SMetaInfoV()->EMF(), mfbytes::SampleEmf());
    EXPECT_TRUE(Frame->PnSRGrafikV->Enabled());
}

// Both graphic buttons open their file dialog in the shared frame-symbol folder, each time they
// are pressed, also where the shared folder was made without it.
TEST_F(FraObjRahmenTest, TheGraphicButtonsOpenInTheFrameSymbolFolder)
{
    QDir(FrameSymbolFolder()).removeRecursively();
    Feld->SetSymbolArt(rsaEMFImage);
    Show(2);
    // The vertical button is disabled until its box is checked, and the loop below needs it
    // enabled.
    Frame->CBSRVertikal->click();
    // The horizontal button comes twice, so that a second press is checked too and not just the
    // first.
    for (QPushButton *button : {Frame->BtnSRGrafikH, Frame->BtnSRGrafikH, Frame->BtnSRGrafikV}) {
        ASSERT_TRUE(button->isEnabled());
        QString title, folder;
        // Armed before click(), which does not return until the dialog is closed. The handler
        // notes title and folder and then rejects, so the null check at the end also covers a
        // cancelled choice.
        WhenModal<QFileDialog>([&](QFileDialog *d) {
            title = d->windowTitle();
            folder = d->directory().absolutePath();
            d->reject();
        });
        button->click();
        EXPECT_EQ(title, QStringLiteral("Grafik für Symbol-Rahmen auswählen ..."));
        EXPECT_EQ(folder, QDir(FrameSymbolFolder()).absolutePath());
    }
    EXPECT_EQ(Feld->SMetaInfoH(), nullptr);
}

// The message names the file as it stands, also a name with "&".
TEST_F(FraObjRahmenTest, AnUnreadableGraphicFileChangesNothing)
{
    Feld->SetSymbolArt(rsaEMFImage);
    Show(2);
    const QByteArray before = RecordOf(*Feld);
    for (const QString &name : {QStringLiteral("kaputt.emf"), QStringLiteral("A&B.emf")}) {
        SCOPED_TRACE(name.toStdString());
        bool told = false;
        QString shown;
        WhenModal<QDialog>([&told, &shown](QDialog *d) {
            // Kept apart from the text, so that a message which never came can be told from one
            // with other words.
            told = true;
            if (const QWidget *info = d->findChild<QWidget *>(QStringLiteral("Info")))
                shown = info->accessibleName();
            d->reject();
        });
        const QString file = WriteFile(name, QByteArray("keine Grafik"));
        Frame->GrafikGewaehlt(true, file);
        EXPECT_TRUE(told);
        EXPECT_EQ(shown, QStringLiteral("Die Datei \"") + file +
                             QStringLiteral("\" konnte nicht als Grafik geladen werden."));
        EXPECT_EQ(RecordOf(*Feld), before);
        // The frame must not keep the unreadable bytes either, since the graphic it holds is what
        // it would put into the field later.
        EXPECT_TRUE(Frame->GrafikH().isEmpty());
        EXPECT_EQ(Changes, 0);
    }
}

TEST_F(FraObjRahmenTest, AColouredPatternLinePaintsItsColourBands)
{
    struct Case
    {
        const char *Name;
        TColors Colors;
        // The colours of one oscillation from left to right. It runs forth and back without
        // repeating the ends: three colours give 2 * 3 - 2 = 4 bands, two give 2.
        std::vector<TColor> Bands;
    };
    // In a TColor red is the lowest byte and blue the third, so 0x0000FF is red and 0x00FFFF is
    // yellow.
    const TColor red = 0x0000FF, yellow = 0x00FFFF, green = 0x008000;
    const Case cases[] = {
        {"three oscillating", {red, yellow, green}, {red, yellow, green, yellow}},
        {"two oscillating", {red, green}, {red, green}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TRMusterInfo m = NewMusterInfo();
        m.rmiColored = true;
        m.rmiOszilated = true;
        m.rmiColors = c.Colors;
        Feld->MusterInfos().assign(1, m);
        Show(3);
        Frame->DGMuster->SetRow(1);
        const QImage image = Frame->DGMuster->viewport()->grab().toImage();
        // The cell less 2 + 2 pixels holds bands of equal width, centred.
        const QRect inner = Frame->DGMuster->CellRect(2, 1).adjusted(4, 4, -4, -4);
        const int n = static_cast<int>(c.Bands.size());
        // Bands are at most 40 pixels wide and shrink until all fit. With 4 bands in 110 pixels s
        // ends at 27, they take 108, and the margin on the left is (110 - 108) / 2 = 1.
        int s = 40;
        while (n * s > inner.width())
            --s;
        const int left = inner.left() + (inner.width() - n * s) / 2;
        const int y = inner.center().y();
        for (int k = 0; k < n; ++k) {
            const TColor expected = c.Bands[static_cast<size_t>(k)];
            const QRgb rgb = qRgb(expected & 0xFF, (expected >> 8) & 0xFF, (expected >> 16) & 0xFF);
            // Sampled one pixel inside the left edge of the band, where a wrong width or start
            // would already show the neighbour's colour.
            EXPECT_TRUE(Near(image.pixel(left + k * s + 1, y), rgb))
                << "band " << k << " " << std::hex << image.pixel(left + k * s + 1, y);
        }
        // Nothing beyond the last band but white.
        EXPECT_TRUE(Near(image.pixel(left + n * s + 1, y), qRgb(255, 255, 255), 8) ||
                    left + n * s + 1 > inner.right());
    }
}

TEST_F(FraObjRahmenTest, AConfirmedGradientMakesTheLineColouredAndAPlainColourUndoesIt)
{
    Show(3);
    Feld->MusterInfos()[0].rmiColored = false;
    // Accepts the gradient dialog without touching it, which is enough to make the line coloured.
    WhenModal<TDlgFarbenMuster>([](TDlgFarbenMuster *d) { d->BtnUebernehmen->click(); });
    Frame->BtnMRFarbe->click();
    EXPECT_TRUE(Feld->MusterInfos()[0].rmiColored);
    EXPECT_EQ(Changes, 1);
    const TColors colours = Feld->MusterInfos()[0].rmiColors;
    // Stands in for the colour dialog: it writes the chosen colour and returns true for a
    // confirmed choice.
    SetColorDialog([](TColor &Color) {
        Color = 0x00C08040;
        return true;
    });
    Frame->CBMuFarbe->BtnClick();
    EXPECT_FALSE(Feld->MusterInfos()[0].rmiColored);
    EXPECT_EQ(Feld->MusterInfos()[0].rmiFarbe, 0x00C08040u);
    // The plain colour only clears the flag. The gradient's colours stay stored, so they are still
    // there if the line is made coloured again.
    EXPECT_EQ(Feld->MusterInfos()[0].rmiColors, colours);
    // A discarded gradient dialog leaves the line plain.
    WhenModal<TDlgFarbenMuster>([](TDlgFarbenMuster *d) { d->BtnVerwerfen->click(); });
    Frame->BtnMRFarbe->click();
    EXPECT_FALSE(Feld->MusterInfos()[0].rmiColored);
}

TEST_F(FraObjRahmenTest, EmptyListsShowNothingAndAddingStartsThem)
{
    Feld->LinienInfos().clear();
    Feld->MusterInfos().clear();
    Show(0);
    EXPECT_FALSE(Frame->FILiDicke->isEnabled());
    EXPECT_TRUE(Frame->FILiDicke->Text().isEmpty());
    EXPECT_FALSE(Frame->BtnLREinfuegen->isEnabled());
    EXPECT_FALSE(Frame->BtnLREntfernen->isEnabled());
    // The buttons of the pattern page are checked while page 0 is up, so their state must be set
    // by SetInfos and not just when their page is opened.
    EXPECT_FALSE(Frame->BtnMREinfuegen->isEnabled());
    EXPECT_FALSE(Frame->BtnMRFarbe->isEnabled());
    Frame->BtnLRHinzufuegen->click();
    ASSERT_EQ(Feld->LinienInfos().size(), 1u);
    EXPECT_EQ(Feld->LinienInfos()[0], NewLinienInfo());
    EXPECT_TRUE(Frame->FILiDicke->isEnabled());
    // The input becomes usable and shows the 2 tenths of a new line, which proves that the first
    // entry was made current.
    EXPECT_DOUBLE_EQ(Frame->FILiDicke->Value(), 0.2);
    Frame->PCRahmen->setCurrentIndex(3);
    Frame->BtnMRHinzufuegen->click();
    ASSERT_EQ(Feld->MusterInfos().size(), 1u);
    EXPECT_EQ(Feld->MusterInfos()[0], NewMusterInfo());
}

TEST_F(FraObjRahmenTest, ScreenshotsOfTheFourPages)
{
    TRMusterInfo coloured = NewMusterInfo();
    coloured.rmiColored = true;
    Feld->MusterInfos().push_back(coloured);
    // Together with the coloured pattern line and the graphic, these settings give every page
    // something special to draw. The indices rely on a new field having at least three lines.
    Feld->LinienInfos()[1].rliAlpha = 128;
    Feld->LinienInfos()[2].rliTyp = rltKonkavRund1;
    Feld->SetSymbolArt(rsaEMFImage);
    Feld->CreateMetaInfoH(mfbytes::SampleEmf(), 100, 100);
    const char *names[] = {"objrahmen-linien.png", "objrahmen-bild.png", "objrahmen-symbol.png",
                           "objrahmen-muster.png"};
    for (int page = 0; page < 4; ++page) {
        Show(page);
        Screenshot(Frame.get(), names[page]);
    }
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
