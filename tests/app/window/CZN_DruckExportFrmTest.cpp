// The print-shop export of the real main window's card: picture sizes, pixels, names and the
// questions on the way.

#include "CZN_DruckExportFrm.h"

#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "EditState.h"
#include "FeldFlaeche.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPTextStuff.h"
#include "LayoutSeite.h"
#include "Layers.h"
#include "LetterCounters.h"
#include "MainLayoutFile.h"
#include "MainWindowTestFixture.h"
#include "MyGDIPOBJ.h"
#include "Optionen.h"
#include "PatternTypes.h"
#include "PrintRun.h"
#include "SelectDirDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("export-test"));

// Runs one step on each modal window as it shows, in order; notes their titles and texts.
// Answers the modal windows of an export in turn. Each step says whether it is meant for the
// export form or for a message over it: while the form exports it lets events through, and the
// form active again then must not take the step meant for the message that follows.
class ExportModalSteps
{
public:
    using Step = std::pair<bool, std::function<void(QWidget *)>>;
    // The first step for the form, the others for the messages that follow it.
    explicit ExportModalSteps(std::deque<std::function<void(QWidget *)>> Steps)
        : ExportModalSteps(FormThenMessages(std::move(Steps)))
    {
    }
    explicit ExportModalSteps(std::deque<Step> Steps) : FSteps(std::move(Steps))
    {
        // Execute blocks in a modal event loop, so the test can act only from inside it; this
        // timer keeps firing there. The lambda holds this, and the timer is a member, so the
        // connection ends with the object.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A window that was already answered may stay active for some ticks until its step has
            // run or it has closed. Comparing with FLast keeps it from using up a second step.
            if (!modal || !modal->isVisible() || modal == FLast || FSteps.empty())
                return;
            const bool form = modal->objectName() == QStringLiteral("FrmDruckExport");
            // The front step waits for the other kind of window; nothing is consumed and the next
            // tick looks again.
            if (form != FSteps.front().first)
                return;
            FLast = modal;
            Titles << modal->windowTitle();
            // A message carries its text as the accessible name of its "Info" child. The form gets
            // an empty entry, so Titles and Texts keep the same index for the same window.
            if (auto *info = modal->findChild<QWidget *>(QStringLiteral("Info")))
                Texts << info->accessibleName();
            else
                Texts << QString();
            // The step leaves the queue before it runs, because a click can open the next message
            // in a nested loop, and by then the step for that message must be at the front. With
            // the window as context, the call is dropped if the window is destroyed first.
            auto step = std::move(FSteps.front().second);
            FSteps.pop_front();
            // The step runs outside the timer, as a user's click would.
            QTimer::singleShot(0, modal, [step, modal] { step(modal); });
        });
        FTimer.start(5);
    }
    // True once the last step has been handed to a window.
    bool Done() const { return FSteps.empty(); }
    QStringList Titles;
    QStringList Texts;

private:
    static std::deque<Step> FormThenMessages(std::deque<std::function<void(QWidget *)>> Steps)
    {
        std::deque<Step> steps;
        // The list is still empty only for the first element, so three steps become form, message,
        // message.
        for (auto &step : Steps)
            steps.emplace_back(steps.empty(), std::move(step));
        return steps;
    }

    std::deque<Step> FSteps;
    // Guarded: the next message may be made at the address of the one just closed.
    QPointer<QWidget> FLast;
    QTimer FTimer;
};

void Click(QWidget *Form, const char *Name)
{
    // Name must be the object name of a button in Form, because the pointer found is used
    // directly.
    Form->findChild<QPushButton *>(QString::fromLatin1(Name))->click();
}

void ClickButton(QWidget *Modal, size_t Index)
{
    const std::vector<QPushButton *> buttons = ButtonsOf(Modal);
    // A failed ASSERT leaves only this helper, not the test, and the window then stays open.
    // Button 0 is the confirming one in the messages here; button 1 cancels the question about
    // overwriting.
    ASSERT_GT(buttons.size(), Index);
    buttons[Index]->click();
}

bool Near(QRgb P, int R, int G, int B, int Tolerance = 12)
{
    // Each channel may be off by the tolerance, as JPEG does not keep colours exactly. Alpha is
    // not compared.
    return std::abs(qRed(P) - R) <= Tolerance && std::abs(qGreen(P) - G) <= Tolerance &&
           std::abs(qBlue(P) - B) <= Tolerance;
}

class DruckExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The export works on globals, such as the layout, the export folder and the layout name.
        // Each case starts from a fresh main window and an empty folder of its own.
        ResetEditState();
        InstallFakePrinter(true);
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_NE(GetLayout()->VisiBlatt(), nullptr);
        ASSERT_TRUE(Folder.isValid());
        // The global is kept for TearDown and then pointed at the temporary folder. It ends with a
        // slash, as the export form's own target folder does.
        SavedExportPfad = ExportPfad;
        ExportPfad = Folder.path() + u'/';
        // With an empty name the export falls back to "Visitenkarte" as the file name.
        LayoutName.clear();
    }
    void TearDown() override
    {
        // The form was made with the main window, so it goes first. It also remembers format,
        // resolution and crop marks between exports, and releasing it lets the next case start
        // from JPEG at 300 dpi without marks.
        TFrmDruckExport::Release();
        CloseMainWindow(Window);
        ExportPfad = SavedExportPfad;
        LayoutName.clear();
        // Frees the firm, with its person, that the test of data-bound text leaves in the global.
        FreeFirmenInfo(AktFirma);
        DatenquelleDatei.clear();
        ResetEditState();
    }

    static TLayoutBereich *Front() { return GetLayout()->GetBereich(0, 0); }
    // With no bleed on the four sides the print rectangle is the bare card, 850 by 550 layout
    // units.
    static void NoBleed(TLayoutBasisSeite *Seite)
    {
        Seite->SetBeschnittL(0);
        Seite->SetBeschnittO(0);
        Seite->SetBeschnittR(0);
        Seite->SetBeschnittU(0);
    }
    // A filled area on Layer of the front card: left, top, width and height in layout units.
    static TFeldFlaeche *AddArea(TLayer *Layer, float X, float Y, float W, float H, ARGB Color)
    {
        return AddFilledArea(Front(), Layer, X, Y, W, H, Color);
    }
    QString File(const QString &Name) const { return QDir(Folder.path()).filePath(Name); }
    static QImage ReadBack(const QString &FileName)
    {
        // A file that is missing or cannot be decoded gives a null image, which the size checks of
        // the callers then report.
        QImageReader reader(FileName);
        return reader.read();
    }
    // Runs Execute with the given steps; answers whether it returned true and all steps ran.
    bool RunExport(ExportModalSteps &Steps)
    {
        // Blocks until the form closes, while the steps answer the windows from the timer. Only
        // Execute's own result is returned; steps left over are reported by the check that
        // follows.
        const bool result = TFrmDruckExport::Instance(Window.get()).Execute();
        EXPECT_TRUE(Steps.Done());
        return result;
    }

    std::unique_ptr<TFrmMain> Window;
    QTemporaryDir Folder;
    QString SavedExportPfad;
};

TEST_F(DruckExport, PictureSizesFollowPrintRectResolutionAndCropMarks)
{
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    struct Case
    {
        bool Bleed;
        int32_t Dpi;
        bool Marks;
        int Width;
        int Height;
    };
    // Layout units are tenths of a millimetre, 254 to the inch, and a size is rounded up to the
    // next whole pixel. 550 units at 600 dpi are 1299.2, so 1300. Crop marks add a margin of 50 on
    // each side: 950 units at 300 dpi are 1122.05, so 1123. A bleed of 30 on each side makes 910
    // units, 1074.8, so 1075.
    const Case cases[] = {
        {false, 300, false, 1004, 650}, {false, 600, false, 2008, 1300}, {false, 300, true, 1123, 768},
        {false, 600, true, 2245, 1536}, {true, 300, false, 1075, 721},
    };
    for (const Case &c : cases) {
        if (c.Bleed) {
            seite->SetBeschnittL(30);
            seite->SetBeschnittO(30);
            seite->SetBeschnittR(30);
            seite->SetBeschnittU(30);
        } else {
            NoBleed(seite);
        }
        const std::unique_ptr<TGPBitmap> bitmap =
            RenderCardFace(*Front(), seite->Layers(), c.Dpi, c.Marks, false);
        EXPECT_EQ(int(bitmap->GetWidth()), c.Width) << c.Dpi << " " << c.Marks << " " << c.Bleed;
        EXPECT_EQ(int(bitmap->GetHeight()), c.Height) << c.Dpi << " " << c.Marks << " " << c.Bleed;
        // The bitmap must carry its resolution as well, because the pixel count alone does not
        // give the printed size.
        EXPECT_FLOAT_EQ(bitmap->GetHorizontalResolution(), float(c.Dpi));
    }
    EXPECT_EQ(CardExportPixels(850, 300), 1004);
    // 254 units are exactly one inch. Rounding up must not turn a tiny floating-point excess into
    // a 301st pixel.
    EXPECT_EQ(CardExportPixels(254, 300), 300) << "whole pixels stay whole";
}

TEST_F(DruckExport, FacesAreDrawnAsPrintedAndTheFlagsComeBack)
{
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    NoBleed(seite);
    // The card's own background is switched off, as it would otherwise cover the places that
    // should be transparent.
    Front()->SetKeineFuellung(true);
    AddArea(seite->Layers()->AktLayer(), 100, 100, 200, 100, 0xFFFF0000);
    TLayer *hidden = seite->Layers()->AddNewLayer();
    // This layer holds a blue area but is marked as not to be printed, so it must be missing from
    // the export.
    hidden->SetDruckbar(false);
    AddArea(hidden, 500, 100, 200, 100, 0xFF0000FF);
    seite->Layers()->ActivateLayer(seite->Layers()->Layer(0));

    // Printable and visible layer fields, empty elsewhere.
    const std::unique_ptr<TGPBitmap> png = RenderCardFace(*Front(), seite->Layers(), 300, false, true);
    // Takes layout units and looks up the pixel there: 200 across is 200 * 300 / 254 = 236. The
    // red area spans 100 to 300 across and 100 to 200 down, so (200, 150) is well inside it, clear
    // of its smoothed edges.
    const auto pixel = [](TGPBitmap &Bitmap, float X, float Y) {
        ARGB p = 0;
        Bitmap.GetPixel(int(X * 300 / 254), int(Y * 300 / 254), p);
        return p;
    };
    EXPECT_EQ(pixel(*png, 200, 150), 0xFFFF0000u);
    EXPECT_EQ(pixel(*png, 600, 150) >> 24, 0u) << "the layer that is not printed stays out";
    EXPECT_EQ(pixel(*png, 400, 400) >> 24, 0u) << "transparent where nothing is drawn";
    // The last argument chooses the background: true gives transparency, as for PNG, and false
    // gives white.
    const std::unique_ptr<TGPBitmap> jpg = RenderCardFace(*Front(), seite->Layers(), 300, false, false);
    EXPECT_EQ(pixel(*jpg, 400, 400), 0xFFFFFFFFu) << "opaque white for the other formats";
    // Rendering switches these globals for the time of drawing. Left on, they would make the
    // editor window paint as if it were printing.
    EXPECT_FALSE(Printing);
    EXPECT_FALSE(OutputMode);
    EXPECT_FALSE(SamplePictureMode);
    EXPECT_FALSE(PrintingActive());

    // With the bleed the print rectangle's corner is the picture's corner: the field's corner at
    // (100, 100) of the card moves to (130, 130) of the picture.
    seite->SetBeschnittL(30);
    seite->SetBeschnittO(30);
    const std::unique_ptr<TGPBitmap> bled = RenderCardFace(*Front(), seite->Layers(), 300, false, true);
    EXPECT_EQ(pixel(*bled, 140, 140), 0xFFFF0000u);
    // (120, 150) would lie inside the red area if the bleed did not shift the picture, since the
    // area starts at 100 on the card. The same holds for (150, 120) in the other direction.
    EXPECT_EQ(pixel(*bled, 120, 150) >> 24, 0u);
    EXPECT_EQ(pixel(*bled, 150, 120) >> 24, 0u);
}

TEST_F(DruckExport, CropMarksLieOnTheTrimLinesInTheMarginOnly)
{
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    seite->SetBeschnittL(30);
    seite->SetBeschnittO(30);
    seite->SetBeschnittR(30);
    seite->SetBeschnittU(30);
    Front()->SetKeineFuellung(true);
    const std::unique_ptr<TGPBitmap> bitmap = RenderCardFace(*Front(), seite->Layers(), 600, true, false);
    // Picture units: margin 50, bleed 30, card 850 by 550; the trim lines at 80 and 930 across,
    // 80 and 630 down; the print rectangle from 50 to 960 and 50 to 660.
    const auto darkest = [&](float X0, float Y0, float X1, float Y1) {
        // Returns the darkest value in a rectangle given in picture units, and 255 if all of it is
        // white. Reading red alone is enough because each pixel is also checked to be grey, its
        // channels at most 2 apart.
        int dark = 255;
        for (int x = int(X0 * 600 / 254); x <= int(X1 * 600 / 254); ++x)
            for (int y = int(Y0 * 600 / 254); y <= int(Y1 * 600 / 254); ++y) {
                ARGB p = 0;
                bitmap->GetPixel(x, y, p);
                const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
                EXPECT_TRUE(std::abs(r - g) <= 2 && std::abs(g - b) <= 2) << "grey only";
                dark = std::min(dark, r);
            }
        return dark;
    };
    // Each band reaches 2 units to either side of a trim line, so a thin mark is caught wherever
    // its pixels fall. The picture is 1010 by 710 units: 850 + 2 * 30 + 2 * 50 across and 550 + 2
    // * 30 + 2 * 50 down. So 970 to 1000 lies in the right margin and 670 to 700 in the lower one.
    const struct
    {
        const char *Where;
        float X0, Y0, X1, Y1;
        bool Mark;
    } probes[] = {
        {"left of the top trim line", 10, 78, 40, 82, true},
        {"right of the bottom trim line", 970, 628, 1000, 632, true},
        {"above the left trim line", 78, 10, 82, 40, true},
        {"below the right trim line", 928, 670, 932, 700, true},
        {"trim line inside the card", 300, 78, 600, 82, false},
        {"corner of the margin", 2, 2, 30, 30, false},
        {"inside the bleed", 78, 55, 82, 75, false},
    };
    for (const auto &p : probes) {
        const int dark = darkest(p.X0, p.Y0, p.X1, p.Y1);
        if (p.Mark) {
            // Below 200 the mark can be seen, above 60 it is still grey. The range leaves room for
            // a line that is smoothed across neighbouring pixels.
            EXPECT_LT(dark, 200) << p.Where;
            EXPECT_GT(dark, 60) << p.Where << ": grey, not black";
        } else {
            // Exactly white is asked for, so even the faint edge of a mark reaching into the bleed
            // or the card fails.
            EXPECT_EQ(dark, 255) << p.Where;
        }
    }
}

TEST_F(DruckExport, DataBoundTextShowsTheCurrentPersonsValue)
{
    AktFirma = NewFirmenInfo();
    auto person = std::make_unique<TPersonInfo>();
    person->piNachname = QStringLiteral("Zimmermann");
    // The list takes over the person, so the unique_ptr must let go of it; TearDown frees it
    // together with the firm.
    AktFirma->fiPersonen.Add(person.release());
    AktPerson = AktFirma->fiPersonen.Items(0);
    DatenquellenVorschau = false;
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    TCZNFelder *felder = GetFelder();
    auto *text = static_cast<TFeldText *>(felder->Add(felder->CreateFeld(FeldTypeID(ftText))));
    text->SetBereich(Front());
    text->ChangeWinRect(50, 50, 600, 150);
    // The field now takes its text from the data source. The placeholder for the last name is what
    // it stores, and the person's value has to be put in when it is drawn.
    text->SetFeldQuelle(fqData);
    text->SetDQText(DatenPlatzhalter(bztPNachname));
    text->SetIstNeu(false);
    text->EndChanging();
    seite->Layers()->AktLayer()->AddFeld(text, nullptr);
    // The picture itself is not needed. Drawing makes the field resolve its text, and OutText is
    // read only after that.
    RenderCardFace(*Front(), seite->Layers(), 300, false, false);
    EXPECT_EQ(text->OutText(), QStringLiteral("Zimmermann"));
}

// Exported letters keep their holes at both resolutions: four lines of digits, Umlauts and "ß"
// in a text field of each of the three fonts. The field's own character paths place each letter
// (the ink's corner ties them to the picture); the counters come from the font files as Qt
// draws them.
TEST_F(DruckExport, ExportedLettersKeepTheirCountersAt300And600Dpi)
{
    const auto &fonts = texttest::CounterFonts;
    const QString text = texttest::counterLines();
    // The letters that get a path of their own, in drawing order. The index into this string is
    // also the index into the paths, boxes and holes below.
    const QString drawn = texttest::drawnLetters(text);
    NoBleed(GetLayout()->Vorderseite());
    Front()->SetKeineFuellung(true);
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    TCZNFelder *felder = GetFelder();
    for (const texttest::CounterFont &font : fonts) {
        auto *feld = static_cast<TFeldText *>(felder->Add(felder->CreateFeld(FeldTypeID(ftText))));
        feld->SetBereich(Front());
        feld->ChangeWinRect(40, 40, 770, 400);
        const TGPFontInfo info(QString::fromLatin1(font.family), 12, 0xFF000000);
        feld->SetTextFont(&info);
        feld->SetUseParentFont(false);
        feld->SetText(text);
        feld->SetIstNeu(false);
        feld->EndChanging();
        seite->Layers()->AktLayer()->AddFeld(feld, nullptr);
        // The reference shapes come straight from the font file, large and without hinting, so
        // they do not depend on the field's drawing code.
        const QRawFont raw(QString::fromLatin1(font.file), 64, QFont::PreferNoHinting);
        ASSERT_TRUE(raw.isValid()) << font.file;
        for (const int dpi : {300, 600}) {
            SCOPED_TRACE(testing::Message() << font.family << " at " << dpi << " dpi");
            const std::unique_ptr<TGPBitmap> bitmap = RenderCardFace(*Front(), seite->Layers(), dpi, false, false);
            // Darker than middle grey counts as ink, so the smoothed edge of a letter falls on one
            // side or the other.
            const auto ink = [&](int X, int Y) {
                ARGB p = 0;
                bitmap->GetPixel(X, Y, p);
                return qGray(QRgb(p)) < 128;
            };
            const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
            // Both start beyond the last pixel, so the first ink pixel found always lowers them.
            int inkLeft = w, inkTop = h;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (ink(x, y)) {
                        inkLeft = std::min(inkLeft, x);
                        inkTop = std::min(inkTop, y);
                    }
            const TGPTextCharPaths *chars = feld->CharPaths();
            ASSERT_NE(chars, nullptr);
            // Boxes, holes and letters are matched by index alone. One path too many or too few
            // would compare letters with the holes of their neighbours, so the test stops here.
            ASSERT_EQ(chars->Count(), drawn.size());
            std::vector<QRectF> boxes;
            QRectF all;
            for (int i = 0; i < chars->Count(); ++i) {
                TPathData data;
                chars->Items(i)->CharPath()->GetPathData(data);
                boxes.push_back(texttest::exactBounds(data.Points.get(), data.Types.get(), data.Count));
                // A null rectangle means that no letter was added yet; the first box is taken as
                // it is, so the origin does not become part of the union.
                all = all.isNull() ? boxes.back() : all.united(boxes.back());
            }
            // Path coordinates are layout units: at 300 dpi one unit is 1.18 pixels, at 600 dpi
            // 2.36.
            const double scale = dpi / 254.0;
            // The ink's corner places the paths within a pixel or two; of the places around it the
            // one that fits best is taken. A filled hole is ink wherever it is looked at.
            const QPointF corner = QPointF(inkLeft, inkTop) - all.topLeft() * scale;
            std::vector<std::vector<QPoint>> holes;
            for (int i = 0; i < chars->Count(); ++i) {
                const QRectF &b = boxes[size_t(i)];
                const QRectF box(b.topLeft() * scale + corner, b.size() * scale);
                // The reference glyph is fitted to the letter's box in the picture, and the pixels
                // that fall into its counters are collected. Letters without a counter add
                // nothing.
                holes.push_back(texttest::counterPixels(texttest::referenceGlyph(raw, drawn.at(i)), box));
            }
            // Counts the hole pixels that are ink when all holes are moved by Shift. Checked tells
            // how many lay inside the picture, and Where, if given, names the first letter hit.
            // The count goes up before Where is looked at, so it is right with a null Where too.
            const auto filledAt = [&](QPoint Shift, int &Checked, std::string *Where) {
                int filled = 0;
                Checked = 0;
                for (size_t i = 0; i < holes.size(); ++i)
                    for (const QPoint &hole : holes[i]) {
                        const QPoint p = hole + Shift;
                        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
                            continue;
                        ++Checked;
                        if (ink(p.x(), p.y()) && filled++ == 0 && Where)
                            *Where = "'" + QString(drawn.at(qsizetype(i))).toStdString() + "' (letter " +
                                     std::to_string(i) + ")";
                    }
                return filled;
            };
            QPoint best;
            // -1 stands for no place tried yet. The loops try 25 places, up to 2 pixels each way,
            // and on a tie the earlier one stays.
            int fewest = -1, checked = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (const int f = filledAt({dx, dy}, checked, nullptr); fewest < 0 || f < fewest) {
                        fewest = f;
                        best = {dx, dy};
                    }
            std::string where;
            EXPECT_EQ(filledAt(best, checked, &where), 0) << where;
            // Without a lower bound the test would pass with no holes found at all. Twice the
            // resolution has four times the pixels, hence 400 and 1600.
            EXPECT_GT(checked, dpi == 300 ? 400 : 1600);
        }
        // The next font's field goes to the same place, so this one must be gone before the next
        // picture is drawn.
        felder->Delete(feld);
    }
}

TEST_F(DruckExport, FileNamesFollowTheKindOfCard)
{
    struct Case
    {
        const char *Sheet;
        bool Rueckseite;
        const char *Layout;
        const char *Label1;
        const char *Name1;
        const char *Name2;
    };
    // A one-sided card keeps the plain name, a two-sided one gets _VS and _RS, and a folded one
    // gets _Aussen and _Innen even with the back switched off. The first row has no layout name
    // and shows the fallback.
    const Case cases[] = {
        {"Standard", false, "", "Dateiname:", "Visitenkarte", ""},
        {"Standard", true, "Meier", "Datei (Vorders.):", "Meier_VS", "Meier_RS"},
        {"Standard-Klapp", false, "Faltkarte", "Datei (Aussen):", "Faltkarte_Aussen", "Faltkarte_Innen"},
    };
    for (const Case &c : cases) {
        TVisiBlatt *blatt = KartenPool().FindBlatt(
            QString::fromUtf8(c.Sheet), HerstellerListe().FindHersteller(QStringLiteral("@Standard")));
        ASSERT_NE(blatt, nullptr);
        GetLayout()->SetVisiBlatt(blatt);
        GetLayout()->SetVerwRueckseite(c.Rueckseite);
        GetLayout()->SetVisitenkarte(false);
        LayoutName = QString::fromUtf8(c.Layout);
        // The labels are read inside the step, while the form is open. Whether the second name is
        // visible could not be told after it has closed.
        QString label1, shown1;
        bool secondShown = false;
        ExportModalSteps steps({[&](QWidget *Form) {
            label1 = Form->findChild<QLabel *>(QStringLiteral("LblDatei1"))->text();
            shown1 = Form->findChild<QLabel *>(QStringLiteral("TxtDatei1"))->text();
            secondShown = Form->findChild<QLabel *>(QStringLiteral("TxtDatei2"))->isVisible();
            Click(Form, "BtnAbbrechen");
        }});
        EXPECT_FALSE(RunExport(steps));
        // Without an argument this gives the form already made by RunExport, which still holds its
        // names after closing.
        TFrmDruckExport &form = TFrmDruckExport::Instance();
        EXPECT_EQ(label1, QString::fromUtf8(c.Label1)) << c.Sheet;
        EXPECT_EQ(form.Dateiname1(), QString::fromUtf8(c.Name1));
        EXPECT_EQ(form.Dateiname2(), QString::fromUtf8(c.Name2));
        EXPECT_EQ(shown1, QString::fromUtf8(c.Name1) + QStringLiteral(".jpg"));
        // An empty Name2 starts with the terminating zero, so this asks whether the row expects a
        // second file.
        EXPECT_EQ(secondShown, *c.Name2 != 0) << c.Sheet;
        EXPECT_TRUE(QDir(Folder.path()).isEmpty()) << "cancelled: nothing written";
    }
}

TEST_F(DruckExport, TwoSidedExportWritesBothFacesAtTheChosenResolutionAndKeepsTheChoices)
{
    GetLayout()->SetVerwRueckseite(true);
    GetLayout()->SetVisitenkarte(false);
    NoBleed(GetLayout()->Vorderseite());
    NoBleed(GetLayout()->Rueckseite());
    LayoutName = QStringLiteral("Karte");
    AddArea(GetLayout()->Vorderseite()->Layers()->AktLayer(), 0, 0, 850, 150, 0xFF204080);
    ExportModalSteps steps({
        [](QWidget *Form) {
            Form->findChild<QRadioButton *>(QStringLiteral("RBPNG"))->setChecked(true);
            Form->findChild<QRadioButton *>(QStringLiteral("RB600"))->setChecked(true);
            Form->findChild<QCheckBox *>(QStringLiteral("CBSchnittmarken"))->setChecked(true);
            // The names on the form change with the format at once, before the export starts; its
            // default extension would be .jpg.
            EXPECT_EQ(Form->findChild<QLabel *>(QStringLiteral("TxtDatei2"))->text(),
                      QStringLiteral("Karte_RS.png"));
            // Pictures for looking at are saved only if ZV_SCREENS names a folder; no check
            // depends on them.
            if (const QString screens = qEnvironmentVariable("ZV_SCREENS"); !screens.isEmpty())
                Form->grab().save(QDir(screens).filePath(QStringLiteral("export-dialog.png")));
            Click(Form, "BtnExportieren");
        },
        [](QWidget *Message) { ClickButton(Message, 0); },
    });
    EXPECT_TRUE(RunExport(steps));
    ASSERT_EQ(steps.Titles.size(), 2);
    EXPECT_EQ(steps.Titles[1], QStringLiteral("Export ..."));
    EXPECT_TRUE(steps.Texts[1].contains(QStringLiteral("Das Exportieren der Dateien")));
    EXPECT_TRUE(steps.Texts[1].contains(QStringLiteral("\"Karte_VS.png\" und \"Karte_RS.png\"")));
    for (const char *name : {"Karte_VS.png", "Karte_RS.png"}) {
        const QImage image = ReadBack(File(QString::fromLatin1(name)));
        // The same size as in the table above for 600 dpi with crop marks and no bleed.
        EXPECT_EQ(image.size(), QSize(2245, 1536)) << name;
        // PNG stores whole pixels per metre: 600 / 0.0254 is 23622.05, so a small tolerance is
        // needed.
        EXPECT_NEAR(image.dotsPerMeterX(), 600 / 0.0254, 2) << name;
        EXPECT_NEAR(image.dotsPerMeterY(), 600 / 0.0254, 2) << name;
    }

    if (const QString screens = qEnvironmentVariable("ZV_SCREENS"); !screens.isEmpty())
        for (const char *name : {"Karte_VS.png", "Karte_RS.png"})
            ReadBack(File(QString::fromLatin1(name)))
                .scaledToWidth(800, Qt::SmoothTransformation)
                .save(QDir(screens).filePath(QStringLiteral("exported-") + QString::fromLatin1(name)));

    // The next export starts with the same folder, format, resolution and crop marks.
    TFrmDruckExport &form = TFrmDruckExport::Instance();
    EXPECT_EQ(form.DateiEndung(), QStringLiteral(".png"));
    EXPECT_EQ(form.DPI(), 600);
    EXPECT_TRUE(form.Schnittmarken());
    EXPECT_EQ(form.Zielverzeichnis(), ExportPfad);
}

TEST_F(DruckExport, OneSidedJpegAt300DpiIsWhiteOutsideTheFields)
{
    NoBleed(GetLayout()->Vorderseite());
    Front()->SetKeineFuellung(true);
    AddArea(GetLayout()->Vorderseite()->Layers()->AktLayer(), 100, 100, 200, 100, 0xFF00A000);
    // The form is left as it opens, so this also pins its defaults: JPEG, 300 dpi, no crop marks,
    // one face.
    ExportModalSteps steps({[](QWidget *Form) { Click(Form, "BtnExportieren"); },
                            [](QWidget *Message) { ClickButton(Message, 0); }});
    EXPECT_TRUE(RunExport(steps));
    ASSERT_EQ(steps.Texts.size(), 2);
    // The line break right after "Datei" tells the wording for one file from "Dateien" for two.
    // Either kind of break is accepted.
    EXPECT_TRUE(steps.Texts[1].contains(QStringLiteral("Das Exportieren der Datei\n")) ||
                steps.Texts[1].contains(QStringLiteral("Das Exportieren der Datei\r")))
        << steps.Texts[1].toStdString();
    const QImage image = ReadBack(File(QStringLiteral("Visitenkarte.jpg")));
    EXPECT_EQ(image.size(), QSize(1004, 650));
    EXPECT_NEAR(image.dotsPerMeterX(), 300 / 0.0254, 2);
    // (200, 150) in layout units is pixel (236, 177) at 300 dpi, in the middle of the green area.
    // Pixel (600, 500) is about (508, 423) in units, outside it.
    EXPECT_TRUE(Near(image.pixel(236, 177), 0, 0xA0, 0));
    EXPECT_TRUE(Near(image.pixel(600, 500), 255, 255, 255));
    EXPECT_EQ(qAlpha(image.pixel(600, 500)), 255);
}

TEST_F(DruckExport, ExistingFilesAreOverwrittenOnlyAfterYes)
{
    GetLayout()->SetVerwRueckseite(true);
    GetLayout()->SetVisitenkarte(false);
    LayoutName = QStringLiteral("Karte");
    struct Case
    {
        bool TwoFaces;
        bool First;
        bool Second;
        const char *Asked;
    };
    // The question names just the files that exist already, in the singular or plural form, and a
    // one-sided export has only the plain name to ask about.
    const Case cases[] = {
        {true, true, false, "Eine Datei mit Namen\n\"Karte_VS.jpg\""},
        {true, true, true, "Dateien mit den Namen\n\"Karte_VS.jpg\"\nund\n\"Karte_RS.jpg\""},
        {true, false, true, "Eine Datei mit Namen\n\"Karte_RS.jpg\""},
        {false, true, false, "Eine Datei mit Namen\n\"Karte.jpg\""},
    };
    for (const Case &c : cases) {
        GetLayout()->SetVerwRueckseite(c.TwoFaces);
        // This removes the folder itself as well, so it is made again before files are put into
        // it.
        QDir(Folder.path()).removeRecursively();
        QDir().mkpath(Folder.path());
        const QString first = File(c.TwoFaces ? QStringLiteral("Karte_VS.jpg") : QStringLiteral("Karte.jpg"));
        const QString second = File(QStringLiteral("Karte_RS.jpg"));
        for (const auto &[exists, name] : {std::pair{c.First, first}, std::pair{c.Second, second}})
            if (exists) {
                QFile f(name);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                // Three bytes that no JPEG starts with; reading them back later would show that
                // the file was not replaced.
                f.write("alt");
            }
        bool formStayed = false;
        // Five windows in turn: form, question, form again, question again, end message. The form
        // can take a second step because the question has become the last window answered in
        // between.
        ExportModalSteps run({
            {true, [](QWidget *Form) { Click(Form, "BtnExportieren"); }},
            // Cancel: the form stays open and is asked again.
            {false, [](QWidget *Question) { ClickButton(Question, 1); }},
            {true,
             [&](QWidget *Form) {
                 formStayed = Form->objectName() == QStringLiteral("FrmDruckExport");
                 Click(Form, "BtnExportieren");
             }},
            {false, [](QWidget *Question) { ClickButton(Question, 0); }},
            {false, [](QWidget *Message) { ClickButton(Message, 0); }},
        });
        EXPECT_TRUE(RunExport(run));
        EXPECT_TRUE(formStayed);
        ASSERT_EQ(run.Titles.size(), 5);
        // Cancelling changes no file, so the second question must read the same as the first.
        EXPECT_EQ(run.Texts[1], run.Texts[3]);
        EXPECT_EQ(run.Titles[1], QStringLiteral("Bestätigung ..."));
        QString asked = run.Texts[1];
        // The pair must be replaced before the single character; the other way round each "\r\n"
        // would become two line breaks.
        asked.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        EXPECT_TRUE(asked.startsWith(QString::fromUtf8(c.Asked))) << asked.toStdString();
        QFile written(first);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_NE(written.read(3), QByteArray("alt")) << "overwritten after Yes";
    }
}

// A layout named with "&": the question before overwriting and the end message name its file as
// it stands, in two exports.
TEST_F(DruckExport, ANameWithAnAmpersandShowsAsItStandsInTheQuestionAndTheEndMessage)
{
    GetLayout()->SetVerwRueckseite(false);
    GetLayout()->SetVisitenkarte(false);
    // Qt can read an "&" in a label or button text as the mark of a shortcut letter and leave it
    // out of what is shown. The Umlauts also go through the file name and both messages.
    LayoutName = QStringLiteral("Visitenkarte Weiß & Söhne Ü2");
    const QString quoted = QStringLiteral("\"Visitenkarte Weiß & Söhne Ü2.jpg\"");
    // The form is kept between exports, so the second round runs on one that has already shown
    // this name.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QFile old(File(QStringLiteral("Visitenkarte Weiß & Söhne Ü2.jpg")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
        // Closing writes the bytes out, so that the file is complete when the export finds it and
        // asks.
        old.close();
        ExportModalSteps run({
            {true, [](QWidget *Form) { Click(Form, "BtnExportieren"); }},
            {false, [](QWidget *Question) { ClickButton(Question, 0); }},
            {false, [](QWidget *Message) { ClickButton(Message, 0); }},
        });
        EXPECT_TRUE(RunExport(run));
        ASSERT_EQ(run.Texts.size(), 3);
        // Entry 0 belongs to the form and is empty; 1 is the question and 2 the end message.
        for (int i : {1, 2})
            EXPECT_TRUE(run.Texts[i].contains(quoted)) << run.Texts[i].toStdString();
    }
}

TEST_F(DruckExport, MissingFolderIsReportedWithoutTheEndMessage)
{
    QString chosen = File(QStringLiteral("fehlt/tiefer"));
    // Takes the place of the folder dialog and answers at once, so no further modal window needs a
    // step. It refers to a local, so it must be cleared before the test returns.
    TDlgSelectDirectory::ExecuteHook = [&](const QString &, const QString &, bool, QString &NewPath) {
        NewPath = chosen;
        return true;
    };
    ExportModalSteps steps({[](QWidget *Form) {
        Click(Form, "BtnVerzeichnis");
        Click(Form, "BtnExportieren");
    }});
    // The error leaves Execute and reaches the caller, which is why RunExport is not used here: it
    // would not get to its check of the steps.
    EXPECT_THROW(TFrmDruckExport::Instance(Window.get()).Execute(), EFCreateError);
    TDlgSelectDirectory::ExecuteHook = nullptr;
    EXPECT_EQ(steps.Titles.size(), 1) << "no \"Export ...\" message";
    // The chosen folder is kept although the export failed, with the closing slash added.
    EXPECT_EQ(TFrmDruckExport::Instance().Zielverzeichnis(), chosen + u'/');
    // The drawing flags must be back even when the export ends with an exception.
    EXPECT_FALSE(Printing);
    EXPECT_FALSE(OutputMode);
}

TEST_F(DruckExport, UnwritablePictureRaisesAWriteErrorNamingTheFile)
{
    const std::unique_ptr<TGPBitmap> bitmap =
        RenderCardFace(*Front(), GetLayout()->Vorderseite()->Layers(), 300, false, false);
    const QString target = File(QStringLiteral("nicht/da.png"));
    try {
        // The folder "nicht" does not exist, so the picture cannot be created there.
        SaveCardFace(*bitmap, target);
        FAIL() << "no error";
    } catch (const EFCreateError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("da.png"))) << e.Message().toStdString();
    }
    // A face already written stays whole when the next write fails.
    const QString good = File(QStringLiteral("gut.png"));
    SaveCardFace(*bitmap, good);
    // The lambda closes the file when it returns, before the next write is tried.
    const QByteArray before = [&] {
        QFile f(good);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_THROW(SaveCardFace(*bitmap, target), EFCreateError);
    QFile after(good);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The bleed was not switched off in this test, so the picture has the size given in the table
    // for 30 units on each side. A new layout therefore starts with that bleed.
    EXPECT_EQ(ReadBack(good).size(), QSize(1075, 721));
}

} // namespace
