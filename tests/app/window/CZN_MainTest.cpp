#include "CZN_Main.h"
#include "AccelShown.h"
#include "FormFont.h"
#include "MainWindowTestSupport.h"

#include "../../document/FieldListTestSupport.h"
#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "BackupFrm.h"
#include "InfoLabel.h"
#include "BackupSettings.h"
#include "BackupRun.h"
#include "FileTestSupport.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_Zentral.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "DocumentServices.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "ExtClipbrd.h"
#include "MetafileBytes.h"
#include "FeldGrafik.h"
#include "FuehrungslinienDlg.h"
#include "FakePrintDevice.h"
#include "FeldFlaeche.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "FelderBasis.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutFile.h"
#include "MainLayoutFile.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MyGDIPOBJ.h"
#include "Optionen.h"
#include "Preview.h"
#include "ServiceSteps.h"
#include "SpeedButtons.h"
#include "Stream.h"
#include "Zentral.h"
#include "ZipCompress.h"
#include "ZentralStartup.h"
#include "UserColors.h"
#include "ZoomThread.h"
#include "ZoomTrackBar.h"
#include "MenueImages.h"
#include "ControlColors.h"
#include "ZovPrinters.h"
#include "FeldFlaecheDlg.h"
#include "FieldDialog.h"
#include "Frame_DlgButtons.h"
#include "ImageButtons.h"
#include "KlonenDlg.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "FeldObjekt.h"
#include "FieldProps.h"
#include "Frame_LageGroesse.h"
#include "Filer.h"
#include "CZN_FeldText.h"
#include "TextInfo.h"
#include "EditorDialogs.h"
#include "FeldBild.h"
#include "GraphicFonts.h"
#include "GraphicsFontsVerwDlg.h"
#include "ModalTestSupport.h"
#include "ProgressLine.h"
#include "Progress.h"
#include "Status.h"
#include "MyExtCtrls.h"
#include "ScrollBar95.h"
#include "ZovScrollBox.h"
#include "BilderBasis.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

// Off while a test answers the area dialog itself.
bool AnswerAreaDialogs = true;

// The fake printer, or none: then the platform's printers count.
// The program's services below a home folder of its own, with one fake printer.
class MainWindowEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Wide enough for the object overview beside the columns, as the tests' window sizes
        // assume; a narrower screen docks it below the card view.
        FSession = std::make_unique<MainWindowSession>("main-window-test", QSize(1600, 1000));
        InstallFakePrinter(true);
        // A drawn or double-clicked field opens its dialog: it is confirmed when it may be,
        // else closed unchanged, as a user who only draws would do.
        FAreaDialogs = std::make_unique<QTimer>();
        QObject::connect(FAreaDialogs.get(), &QTimer::timeout, [] {
            auto *dialog = qobject_cast<TFieldDialog *>(QApplication::activeModalWidget());
            if (!AnswerAreaDialogs || !dialog || !dialog->isVisible())
                return;
            TFraDlgButtons *strip = dialog->FraDlgButtons;
            (strip->BtnUebernehmen->isEnabled() ? strip->BtnUebernehmen : strip->BtnVerwerfen)->Click();
        });
        FAreaDialogs->start(10);
    }
    void TearDown() override
    {
        FAreaDialogs.reset();
        FSession.reset();
    }

private:
    std::unique_ptr<MainWindowSession> FSession;
    std::unique_ptr<QTimer> FAreaDialogs;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

// A selection of a given size.
class CountingEditHelper : public TEditHelper
{
public:
    void AddSelBuffer(TFeldBasis *Feld, bool DoClear) override
    {
        if (DoClear)
            Added.clear();
        Added.push_back(Feld);
    }
    std::vector<TFeldBasis *> Added;
    int32_t SelCount() const override
    {
        if (Throw)
            throw std::runtime_error("Auswahl kaputt");
        return Count;
    }
    int32_t Count = 0;
    bool Throw = false;
};

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        SetEditHelper(&FEditHelper);
    }
    void TearDown() override
    {
        // Renderings still due must not repaint the window that goes now.
        if (ZoomThread)
            ZoomThread->Clear();
        FWindow.reset();
        SetEditHelper(nullptr);
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
        ResetEditState();
    }

    // Creates the window and lets both start-up stages run.
    TFrmMain &Start(bool ChooseSheet = true)
    {
        ModalAnswerer answerer(ChooseSheet);
        FWindow = std::make_unique<TFrmMain>();
        for (int i = 0; i < 400 && !FWindow->StartStagesDone(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(FWindow->StartStagesDone());
        FTitles = answerer.Titles;
        FSheetDialogs = answerer.SheetDialogs;
        return *FWindow;
    }
    QAction *Act(const char *Name) const
    {
        QAction *action = FWindow->Action(QString::fromUtf8(Name));
        EXPECT_NE(action, nullptr) << Name;
        return action;
    }
    // Selects the tab of a view through the tab bar, as a click would.
    void ShowView(int32_t View)
    {
        const int32_t tab = FWindow->TabOfView(View);
        ASSERT_GE(tab, 0);
        FWindow->Tabs()->setCurrentIndex(tab);
    }
    // A filled area on the front card, made current with a selection of Selected fields.
    TFeldBasis *AddCurrentField(TFeldType Kind, int32_t Selected)
    {
        TCZNFelder *felder = GetFelder();
        // A group without members is enough to be current; the test kind stands in for it.
        TFeldBasis *feld = Kind == ftGruppe ? felder->Add(std::make_unique<TTestFeld>(Kind))
                                            : felder->Add(felder->CreateFeld(FeldTypeID(Kind)));
        feld->SetBereich(GetLayout()->GetBereich(0));
        feld->ChangeWinRect(120, 80, 300, 150);
        feld->SetSelected(true);
        AktFeld = feld;
        FEditHelper.Count = Selected;
        FWindow->CheckItems();
        return feld;
    }
    QString Info(int Index) const
    {
        return FWindow->findChild<QLabel *>(QStringLiteral("TxtFeldInfo%1").arg(Index))->text();
    }

    CountingEditHelper FEditHelper;
    std::unique_ptr<TFrmMain> FWindow;
    QStringList FTitles;
    int32_t FSheetDialogs = 0;
};

TEST_F(MainWindow, AFreshStartGreetsAsksForASheetAndShowsTheCard)
{
    TFrmMain &w = Start();
    EXPECT_EQ(FSheetDialogs, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(FullTitle(), QStringLiteral("Zovan`s Visitenkarten 4.04"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zovan`s Visitenkarten 4.04 - Standard: <Ohne Namen>"));
    // No back side: the card and the whole sheet.
    ASSERT_EQ(w.Tabs()->count(), 2);
    EXPECT_EQ(w.Tabs()->tabText(0), QStringLiteral("Visitenkarte"));
    EXPECT_EQ(w.Tabs()->tabText(1), QStringLiteral("Komplettes Blatt"));
    EXPECT_EQ(w.Tabs()->currentIndex(), 0);
    EXPECT_EQ(w.ViewIndex(), 0);
    EXPECT_EQ(AktEditBereich, GetLayout()->GetBereich(0));
    EXPECT_EQ(AktGitter, GetLayout()->Vorderseite()->Gitter());
    EXPECT_EQ(w.LayoutWindow()->Zoom(), 100);
    EXPECT_FALSE(LayoutModified);
    // A layout on a sheet can be saved and gets new objects.
    EXPECT_TRUE(Act("AcDateiSpeichern")->isEnabled());
    EXPECT_TRUE(Act("AcFelderText")->isEnabled());
    EXPECT_TRUE(Act("AcLayoutBereich")->isEnabled());
    EXPECT_EQ(Act("AcLayoutBereich")->text(), QStringLiteral("&Aktuelle Visitenkarte"));
    // The old-version hint came once; the printer was found, so no warning.
    EXPECT_TRUE(FTitles.contains(QStringLiteral("Wichtiger Hinweis!")));
    EXPECT_FALSE(FTitles.contains(QStringLiteral("Kein Drucker gefunden!")));
    EXPECT_TRUE(w.PrinterFound());
    EXPECT_EQ(Act("AcDateiDrucken")->property("hint").toString(), QStringLiteral("Laser"));
    // The only printer is the current one: the print menu holds its separator and the set-up.
    const QList<QAction *> printMenu =
        w.findChild<QToolButton *>(QStringLiteral("BtnDrucken"))->menu()->actions();
    ASSERT_EQ(printMenu.size(), 2);
    EXPECT_TRUE(printMenu[0]->isSeparator());
    EXPECT_EQ(printMenu[1], Act("AcDruckerEinrichten"));
}

// The welcome window's "... neuen (leeren) Layout": the view tabs are shown and the sheet view
// is one click away.
TEST_F(MainWindow, ANewEmptyLayoutFromTheWelcomeWindowShowsItsViewTabs)
{
    TFrmMain &w = Start();
    ASSERT_EQ(w.Tabs()->count(), 2);
    EXPECT_TRUE(w.Tabs()->isVisible());
    EXPECT_GT(w.Tabs()->height(), 10);
    // Wide enough for both tabs side by side.
    w.resize(1400, 900);
    QApplication::processEvents();
    const QRect sheetTab = w.Tabs()->tabRect(1);
    ASSERT_TRUE(w.Tabs()->rect().contains(sheetTab.center()));
    QTest::mouseClick(w.Tabs(), Qt::LeftButton, {}, sheetTab.center());
    EXPECT_EQ(w.ViewIndex(), 2);
}

// The collapsed property panel names itself turned by 90 degrees, clockwise on the screen: the
// name runs from the top down. Its dark pixels are compared with the name drawn both ways.
TEST_F(MainWindow, TheCollapsedPropertyPanelNameRunsFromTheTopDown)
{
    TFrmMain &w = Start();
    auto *strip = w.findChild<QWidget *>(QStringLiteral("PnEigenschaften"));
    ASSERT_NE(strip, nullptr);
    strip->resize(20, 400);
    ASSERT_LE(strip->width(), 30);
    const QImage shown = strip->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area(0, 24, shown.width(), shown.height() - 24);
    const auto drawn = [&](bool Clockwise) {
        QImage image(shown.size(), QImage::Format_RGB32);
        image.fill(strip->palette().color(QPalette::Window));
        QPainter canvas(&image);
        canvas.setRenderHint(QPainter::TextAntialiasing);
        canvas.setFont(TahomaFormFont(12));
        canvas.setPen(Qt::black);
        if (Clockwise) {
            canvas.translate(area.right() + 1, area.top());
            canvas.rotate(90);
        } else {
            canvas.translate(area.left(), area.bottom() + 1);
            canvas.rotate(-90);
        }
        canvas.drawText(QRect(0, 0, area.height(), area.width()), Qt::AlignHCenter | Qt::AlignTop,
                        QStringLiteral("Objekt-Eigenschaften"));
        return image;
    };
    // The fewest differing pixels with the drawing moved by up to two pixels either way.
    const auto mismatches = [&](const QImage &Expected) {
        int best = INT_MAX;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                int count = 0;
                for (int y = area.top() + 2; y <= area.bottom() - 2; ++y)
                    for (int x = 2; x < area.right() - 2; ++x)
                        if (std::abs(qGray(shown.pixel(x, y)) - qGray(Expected.pixel(x + dx, y + dy))) > 40)
                            ++count;
                best = std::min(best, count);
            }
        return best;
    };
    QImage blank(shown.size(), QImage::Format_RGB32);
    blank.fill(strip->palette().color(QPalette::Window));
    ASSERT_GT(mismatches(blank), 0);
    EXPECT_LT(mismatches(drawn(true)), mismatches(drawn(false)));
}

TEST_F(MainWindow, ActionsCarryTheirCaptionsShortcutsAndHints)
{
    TFrmMain &w = Start();
    struct Row
    {
        const char *Name;
        const char *Caption;
        const char *Hint;
        QKeySequence Shortcut;
    };
    const Row rows[] = {
        {"AcDateiNeu", "&Neu ...", "Neu", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"AcDateiOeffnen", "&Öffnen ...", "Öffnen", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"AcEditRedo", "Wiederherstellen", "", QKeySequence(QStringLiteral("Shift+Ctrl+Z"))},
        {"AcEditClipPaste", "Aus Zwischenablage einfügen", "Fügt die Felder aus der Zwischenablage",
         QKeySequence(QStringLiteral("Ctrl+Alt+V"))},
        {"AcEditDelete", "&Löschen", "Löschen", QKeySequence(QStringLiteral("Ctrl+L"))},
        {"AcAnordnen1Hinten", "E&ins nach hinten", "", QKeySequence(QStringLiteral("Ctrl+PgDown"))},
        {"AcAnzeigeZoomOpt",
         "Zoom: Optimal",
         "Stellt den Zomm so, dass das aktuelle\r\nEtikett möglichst groß angezeigt wird.",
         {}},
        {"AcGruppeHCenter", "&Zentriert, horizontal", "&Horizontal zentriert", {}},
        {"AcFelderQRCode", "Neuer QR-Code", "Neuer QR-Code", {}},
        {"AcFelderVarText", "Neuer Text mit Variablen", "Neuer Text\r\nmit Variablen", {}},
        {"AcGitterEinfangen",
         "Gitterlinien: Objekte einfangen ",
         "Objekte deren Einrastpunkt in die Nähe einer Gitterlinie kommen\r\nwerden von dieser dann "
         "eingefangen. ",
         {}},
        {"AcFeldTextZuVarText",
         "Ändern zu \"Variabler Text\"",
         "Ändert das Text-Objekt zu einem\r\nObjekt \"Variabler Text\"",
         {}},
    };
    for (const Row &row : rows) {
        QAction *action = w.Action(QString::fromUtf8(row.Name));
        ASSERT_NE(action, nullptr) << row.Name;
        EXPECT_EQ(action->text(), QString::fromUtf8(row.Caption)) << row.Name;
        EXPECT_EQ(action->property("hint").toString(), QString::fromUtf8(row.Hint)) << row.Name;
        EXPECT_EQ(action->shortcut(), row.Shortcut) << row.Name;
    }
}

TEST_F(MainWindow, EachViewKeepsItsOwnZoomAndTheHiddenCardViewGetsTheComputedSize)
{
    TFrmMain &w = Start();
    w.SetZoom(200);
    EXPECT_EQ(w.LayoutWindow()->Zoom(), 200);
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("TxtZoom"))->text(), QStringLiteral("200%"));
    ShowView(2);
    EXPECT_EQ(w.ViewIndex(), 2);
    EXPECT_EQ(AktEditBereich, nullptr);
    EXPECT_TRUE(WholeSheetShown);
    EXPECT_EQ(w.ViewMemory(0).Zoom, 200);
    // The new layout reset the sheet view to 100 % and the A4 sheet's size.
    EXPECT_EQ(w.LayoutWindow()->Zoom(), 100);
    EXPECT_EQ(w.LayoutWindow()->Preview()->UserWidth(), 210);
    EXPECT_EQ(w.LayoutWindow()->Preview()->UserHeight(), 297);
    w.SetZoom(150);
    ShowView(0);
    EXPECT_EQ(w.LayoutWindow()->Zoom(), 200);
    EXPECT_EQ(w.ViewMemory(2).Zoom, 150);
    ShowView(2);
    EXPECT_EQ(w.LayoutWindow()->Zoom(), 150);

    // Recomputed while the sheet is shown: the 85 x 55 mm card keeps at least 210 x 140 mm and
    // gets 3 mm on each; the shown sheet view keeps its zoom.
    w.UpdateLayoutView(false);
    EXPECT_FLOAT_EQ(w.ViewMemory(0).UserWidth, 213);
    EXPECT_FLOAT_EQ(w.ViewMemory(0).UserHeight, 143);
    EXPECT_EQ(w.ViewMemory(0).Zoom, 200);
    EXPECT_EQ(w.LayoutWindow()->Zoom(), 150);
    ShowView(0);
    EXPECT_EQ(w.LayoutWindow()->Preview()->UserWidth(), 213);
    EXPECT_EQ(w.LayoutWindow()->Preview()->UserHeight(), 143);
    EXPECT_EQ(w.LayoutWindow()->Zoom(), 200);
}

TEST_F(MainWindow, TheSheetViewShowsCutGuidesAndTheCardViewGridAndGuides)
{
    Start();
    const char *cardOnly[] = {"AcAnzeigeAnschnitte", "AcAnzeigeMarkI", "AcGitterAnzeigen",
                              "AcFLinienAnzeigen"};
    const char *sheetOnly[] = {"AcAnzeigeMarkB", "AcAnzeigeSMarkenI", "AcAnzeigeSMarkenA",
                               "AcAnzeigeSchnittL"};
    for (const char *name : cardOnly)
        EXPECT_TRUE(Act(name)->isVisible()) << name;
    for (const char *name : sheetOnly)
        EXPECT_FALSE(Act(name)->isVisible()) << name;
    // Not a folded card: no fold line anywhere.
    EXPECT_FALSE(Act("AcAnzeigeFalzLinie")->isVisible());
    EXPECT_TRUE(Act("AcGitterAnzeigen")->isChecked());
    EXPECT_TRUE(Act("AcGitterEinrasten")->isEnabled());
    ShowView(2);
    for (const char *name : cardOnly)
        EXPECT_FALSE(Act(name)->isVisible()) << name;
    for (const char *name : sheetOnly)
        EXPECT_TRUE(Act(name)->isVisible()) << name;
    EXPECT_FALSE(Act("AcFLinienEinfangen")->isEnabled());
    EXPECT_FALSE(Act("AcFelderText")->isEnabled());
    // One cut guide at a time.
    Act("AcAnzeigeSMarkenA")->trigger();
    Act("AcAnzeigeSchnittL")->trigger();
    EXPECT_FALSE(Act("AcAnzeigeSMarkenA")->isChecked());
    EXPECT_TRUE(Act("AcAnzeigeSchnittL")->isChecked());
    EXPECT_TRUE(Optionen().MarkSchnittL);
    EXPECT_FALSE(Optionen().MarkSchnittA);
}

TEST_F(MainWindow, ActionStatesFollowOneManyAndGroup)
{
    TFrmMain &w = Start();
    const char *oneActions[] = {"AcEditCut",     "AcEditCopy",     "AcEditDelete",     "AcEditDuplicate",
                                "AcEditClone",   "AcEditClipCopy", "AcPosBereichLeft", "AcPosBereichVAuto",
                                "AcAnzeigeFeld", "AcAnordnenVorne"};
    const char *manyActions[] = {"AcGruppeHLeft", "AcGruppeVSame", "ACGruppeBreite", "AcGruppeHoehe"};
    w.CheckItems();
    for (const char *name : oneActions)
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
    EXPECT_FALSE(Act("AcEditPaste")->isEnabled());
    EXPECT_FALSE(Act("AcGruppeGruppiert")->isEnabled());

    AddCurrentField(ftFlaeche, 1);
    for (const char *name : oneActions)
        EXPECT_TRUE(Act(name)->isEnabled()) << name;
    for (const char *name : manyActions)
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
    EXPECT_TRUE(Act("AcFelderEigenschaft")->isEnabled());
    EXPECT_FALSE(Act("AcGruppeGruppiert")->isEnabled());
    // No back side: the side moves stay off.
    EXPECT_FALSE(Act("AcPosBereichRS")->isEnabled());

    FEditHelper.Count = 2;
    w.CheckItems();
    for (const char *name : manyActions)
        EXPECT_TRUE(Act(name)->isEnabled()) << name;
    EXPECT_TRUE(Act("AcGruppeGruppiert")->isEnabled());
    EXPECT_FALSE(Act("AcGruppeGruppiert")->isChecked());
    EXPECT_FALSE(Act("AcEditTextPath")->isEnabled());
    EXPECT_FALSE(Act("AcEditTextRect")->isEnabled());

    AddCurrentField(ftGruppe, 1);
    EXPECT_TRUE(Act("AcGruppeGruppiert")->isEnabled());
    EXPECT_TRUE(Act("AcGruppeGruppiert")->isChecked());
    EXPECT_FALSE(Act("AcFelderEigenschaft")->isEnabled());

    // The whole sheet shown: no field counts as current, the group can still be undone.
    ShowView(2);
    EXPECT_FALSE(Act("AcEditCut")->isEnabled());
    EXPECT_FALSE(Act("AcFelderEigenschaft")->isEnabled());
    EXPECT_TRUE(Act("AcGruppeGruppiert")->isEnabled());
}

TEST_F(MainWindow, TheCurrentObjectBoxDescribesOneFieldOrCountsTheSelection)
{
    TFrmMain &w = Start();
    auto *box = w.findChild<QStackedWidget *>(QStringLiteral("PCFeldInfo"));
    w.ShowFeldInfos();
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_TRUE(Info(0).isEmpty());
    EXPECT_TRUE(Info(3).isEmpty());

    TFeldBasis *feld = AddCurrentField(ftFlaeche, 1);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(Info(0), FeldTypName(ftFlaeche));
    EXPECT_EQ(Info(1), QStringLiteral("Vorderseite"));
    const auto mm = [](float Value) { return QLocale().toString(Value / 10.0, 'f', 1); };
    EXPECT_EQ(Info(2), mm(feld->RotBounds().X) + QStringLiteral(" / ") + mm(feld->RotBounds().Y));
    EXPECT_EQ(Info(3), QStringLiteral("30,0 × 15,0"));

    TCZNFelder *felder = GetFelder();
    TFeldBasis *second = felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche)));
    second->SetSelected(true);
    FEditHelper.Count = 2;
    w.ShowFeldInfos();
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("TxtSelCount"))->text(),
              QStringLiteral("2 Felder ausgewählt:"));
    // The list under the count is the edit helper's; a real selection fills it (below).
}

TEST_F(MainWindow, PositionsAndSizesAreGermanOnASystemWithoutAGermanLocale)
{
    const QLocale old;
    QLocale::setDefault(QLocale::c());
    TFrmMain &w = Start();
    for (const auto &[x, y, textX, textY] : {std::tuple{427, 315, "42,7", "31,5"}, std::tuple{1000, 5, "100,0", "0,5"}}) {
        w.LWPreviewLayoutMouseMove({}, x, y);
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("TxtPosX"))->text(), QString::fromLatin1(textX));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("TxtPosY"))->text(), QString::fromLatin1(textY));
    }
    AddCurrentField(ftFlaeche, 1);
    w.ShowFeldInfos();
    EXPECT_EQ(Info(3), QStringLiteral("30,0 × 15,0"));
    EXPECT_TRUE(Info(2).contains(u',')) << Info(2).toStdString();
    EXPECT_FALSE(Info(2).contains(u'.')) << Info(2).toStdString();
    QLocale::setDefault(old);
}

TEST_F(MainWindow, AFieldMovedToTheBackTakesTheViewAlong)
{
    TFrmMain &w = Start();
    TCZNLayout *layout = GetLayout();
    layout->SetVerwRueckseite(true);
    layout->SetVisitenkarte(false);
    w.RebuildTabs();
    ASSERT_EQ(w.Tabs()->count(), 4);
    EXPECT_EQ(w.Tabs()->tabText(1), QStringLiteral("Visitenkarte (Rückseite)"));
    EXPECT_EQ(w.Tabs()->tabText(3), QStringLiteral("Rückseite"));
    TFeldBasis *feld = AddCurrentField(ftFlaeche, 1);
    EXPECT_FALSE(Act("AcPosBereichVS")->isEnabled());
    ASSERT_TRUE(Act("AcPosBereichRS")->isEnabled());
    Act("AcPosBereichRS")->trigger();
    TLayoutBereich *back = layout->GetBereich(1, 0);
    EXPECT_EQ(feld->Bereich(), back);
    EXPECT_EQ(AktEditBereich, back);
    EXPECT_EQ(w.ViewIndex(), 1);
    EXPECT_EQ(w.Tabs()->currentIndex(), 1);
    EXPECT_EQ(AktGitter, layout->Rueckseite()->Gitter());
    EXPECT_EQ(Info(1), QStringLiteral("Rückseite"));
    EXPECT_TRUE(Act("AcPosBereichVS")->isEnabled());
    EXPECT_FALSE(Act("AcPosBereichRS")->isEnabled());
    EXPECT_TRUE(LayoutModified);

    // Choosing a field of the other side shows that side; a second choice of the current field
    // without clearing takes it out of the selection.
    ShowView(0);
    AktFeld = nullptr;
    w.ChangeFeld(feld, true, true, false);
    EXPECT_EQ(w.ViewIndex(), 1);
    EXPECT_EQ(AktFeld, feld);
    ASSERT_EQ(FEditHelper.Added.size(), 1u);
    w.ChangeFeld(feld, false, true, false);
    EXPECT_FALSE(feld->Selected());
}

// The card-side tabs as drawn: 30 pixels high for their 22-pixel pictures, the active one
// shaded from white at the top to the panel colour, its picture and caption centred together.
TEST_F(MainWindow, TheCardSideTabsShadeTheActiveTabAndCentreTheirPictures)
{
    TFrmMain &w = Start();
    GetLayout()->SetVerwRueckseite(true);
    GetLayout()->SetVisitenkarte(false);
    w.RebuildTabs();
    w.resize(1400, 900);
    QTest::qWait(50);
    TZovTabControl *tabs = w.Tabs();
    ASSERT_EQ(tabs->count(), 4);
    ASSERT_EQ(tabs->height(), 30);
    ASSERT_EQ(tabs->TabRoomEnd(), tabs->width()) << "all four tabs side by side";
    const int window = tabs->palette().color(QPalette::Window).lightness();
    // Front, back, front again: the shading follows the tab the user chose.
    for (int view : {0, 1, 0}) {
        SCOPED_TRACE(view);
        ShowView(view);
        QCoreApplication::processEvents();
        const int active = tabs->currentIndex();
        const QImage img = tabs->grab().toImage();
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            EXPECT_EQ(r.height(), 30) << i;
            // The first column inside the tab's edge holds neither picture nor caption.
            const int x = r.left() + 2;
            const int top = QColor(img.pixel(x, 1)).lightness();
            if (i != active) {
                EXPECT_LT(top, 253) << "no shading on tab " << i;
                continue;
            }
            EXPECT_GE(top, 253) << "white at the top";
            const int middle = QColor(img.pixel(x, 15)).lightness();
            const int bottom = QColor(img.pixel(x, 27)).lightness();
            EXPECT_NEAR(bottom, window, 4) << "the panel colour at the bottom";
            EXPECT_GT(top, middle);
            EXPECT_GT(middle, bottom);
            // Picture and caption: the columns that differ from the shading, as far from
            // the left edge as from the right.
            int first = -1, last = -1;
            for (int c = r.left() + 3; c <= r.right() - 3; ++c)
                for (int y = 4; y <= 26; ++y) {
                    const QColor shade(img.pixel(x, y));
                    const QColor p(img.pixel(c, y));
                    if (qAbs(p.red() - shade.red()) + qAbs(p.green() - shade.green()) + qAbs(p.blue() - shade.blue()) > 90) {
                        if (first < 0)
                            first = c;
                        last = c;
                    }
                }
            ASSERT_GE(first, 0) << "picture and caption are drawn";
            EXPECT_GT(last - first, 22) << "a caption beside the 22-pixel picture";
            EXPECT_NEAR(first - r.left(), r.right() - last, 6);
        }
    }
}

TEST_F(MainWindow, BeforeASheetIsChosenSavingAndNewObjectsAreOff)
{
    TFrmMain &w = Start(false);
    EXPECT_EQ(FSheetDialogs, 1);
    EXPECT_EQ(w.Tabs()->count(), 0);
    // Without a layout the caption is the title alone, as after a restore.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zovan`s Visitenkarten 4.04"));
    for (const char *name : {"AcDateiSpeichern", "AcDateiSpeichernUnter", "AcDateiDrucken", "AcFelderText",
                             "AcFelderBild", "AcFelderPfeil", "AcLayoutBereich"})
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
    EXPECT_TRUE(Act("AcLayoutBlatt")->isEnabled());
    // A click on the empty sheet asks for one.
    ModalAnswerer answerer(true);
    w.LayoutWindow()->OnClick();
    EXPECT_EQ(answerer.SheetDialogs, 1);
    EXPECT_EQ(w.Tabs()->count(), 2);
    EXPECT_TRUE(Act("AcDateiSpeichern")->isEnabled());
    EXPECT_TRUE(Act("AcFelderText")->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zovan`s Visitenkarten 4.04 - Standard: <Ohne Namen>"));
}

TEST_F(MainWindow, AnExceptionInAHandlerIsReportedAndTheWindowGoesOn)
{
    TFrmMain &w = Start();
    FEditHelper.Throw = true;
    ModalAnswerer answerer(true);
    ShowView(2);
    EXPECT_EQ(answerer.Titles, QStringList{QStringLiteral("Schwerer Programm-Fehler")});
    FEditHelper.Throw = false;
    EXPECT_TRUE(w.isVisible());
    ShowView(0);
    EXPECT_EQ(w.ViewIndex(), 0);
    EXPECT_EQ(answerer.Titles.size(), 1);
}

TEST_F(MainWindow, DraftStoredInTheOptionsStillStartsInThePreview)
{
    OpenOptionsFile(OptionsFileName());
    DraftView = true;
    Optionen().MarkInnere = false;
    WriteNewFunc(2);
    WriteOptions();
    CloseOptionsFile();
    Start();
    EXPECT_FALSE(DraftView);
    EXPECT_TRUE(Act("AcAnzeigeVorschau")->isChecked());
    EXPECT_FALSE(Act("AcAnzeigeEntwurf")->isChecked());
    EXPECT_TRUE(Act("AcAnzeigeMarkI")->isChecked());
    EXPECT_TRUE(Optionen().MarkInnere);
    // The hint was switched off in the options.
    EXPECT_FALSE(FTitles.contains(QStringLiteral("Wichtiger Hinweis!")));
    Act("AcAnzeigeEntwurf")->trigger();
    EXPECT_TRUE(DraftView);
    EXPECT_FALSE(Act("AcAnzeigeVorschau")->isChecked());
}

TEST(MainWindowCommandLine, TheFirstArgumentThatIsNoSwitchNamesTheLayout)
{
    const auto L = [](std::initializer_list<const char *> Items) {
        QStringList list;
        for (const char *item : Items)
            list << QString::fromUtf8(item);
        return list;
    };
    EXPECT_EQ(TFrmMain::LayoutArgument(L({"Karte"})), QStringLiteral("Karte"));
    EXPECT_EQ(TFrmMain::LayoutArgument(L({"-a", "-b", "/daten/Karte.bzr", "Zweite"})),
              QStringLiteral("/daten/Karte.bzr"));
    EXPECT_TRUE(TFrmMain::LayoutArgument(L({"-a", "-b"})).isEmpty());
    EXPECT_FALSE(TFrmMain::HasDesignSwitch(L({"Karte", "-x"})));
    EXPECT_TRUE(TFrmMain::HasDesignSwitch(L({"Karte", "-CZN-Design"})));
    // The design switch is a switch: it never names a file.
    EXPECT_TRUE(TFrmMain::LayoutArgument(L({"-czn-design"})).isEmpty());
}

TEST_F(MainWindow, WithoutAPrinterTheWarningFollowsItsOption)
{
    InstallFakePrinter(false);
    Start();
    if (FWindow->PrinterFound()) {
        InstallFakePrinter(true);
        GTEST_SKIP() << "this computer has a printer";
    }
    EXPECT_TRUE(FTitles.contains(QStringLiteral("Kein Drucker gefunden!")));
    // Its box starts ticked: the warning is off from now on.
    EXPECT_FALSE(Optionen().WarnKeinDrucker);
    EXPECT_FALSE(Act("AcAnzeigeMarkB")->isEnabled());
    EXPECT_FALSE(Act("AcDateiDrucken")->isEnabled());
    FWindow.reset();
    CloseOptionsFile();
    Start();
    EXPECT_FALSE(FTitles.contains(QStringLiteral("Kein Drucker gefunden!")));
    InstallFakePrinter(true);
}

TEST_F(MainWindow, WithoutASheetTheLayoutWindowAsksForOneInGreyText)
{
    TFrmMain &w = Start(false);
    const QImage image = w.LayoutWindow()->Preview()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const auto greyIn = [&image](int32_t Top, int32_t Bottom) {
        int32_t grey = 0;
        for (int32_t y = std::max(Top, 0); y <= std::min(Bottom, image.height() - 1); ++y)
            for (int32_t x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - 0x80) < 24 && std::abs(c.green() - 0x80) < 24 &&
                    std::abs(c.blue() - 0x80) < 24)
                    ++grey;
            }
        return grey;
    };
    // One line across the middle of the sheet, nothing near its top.
    const int32_t middle = image.height() / 2;
    EXPECT_GT(greyIn(middle - 15, middle + 15), 100);
    EXPECT_EQ(greyIn(0, middle - 40), 0);
    EXPECT_EQ(greyIn(middle + 40, image.height() - 1), 0);
}

TEST_F(MainWindow, NewObjectModesTickTheirActionAndGraphicTextNeedsAFont)
{
    Start();
    Act("AcFelderLinie")->trigger();
    EXPECT_EQ(FWindow->NeuesFeld(), ftLinie);
    EXPECT_TRUE(Act("AcFelderLinie")->isChecked());
    EXPECT_FALSE(Act("AcFelderPfeil")->isChecked());
    ModalAnswerer answerer(true);
    Act("AcFelderGrafikText")->trigger();
    EXPECT_EQ(answerer.Titles, QStringList{QStringLiteral("Keine Grafik-Schriften gefunden!")});
    EXPECT_EQ(FWindow->NeuesFeld(), ftLinie);
    EXPECT_FALSE(Act("AcFelderGrafikText")->isChecked());
    Act("AcFelderPfeil")->trigger();
    EXPECT_EQ(FWindow->NeuesFeld(), ftKeins);
    EXPECT_FALSE(Act("AcFelderLinie")->isChecked());
    EXPECT_TRUE(Act("AcFelderPfeil")->isChecked());
}

TEST_F(MainWindow, AnUnchangedLayoutClosesWithoutQuestion)
{
    TFrmMain &w = Start();
    ModalAnswerer answerer(true);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(answerer.Titles.isEmpty());
}

TEST_F(MainWindow, TheBackupRowsAreOnAndADueBackupIsMadeOnClosing)
{
    TFrmMain &w = Start();
    QMenu *backup = nullptr;
    for (QMenu *menu : w.findChildren<QMenu *>())
        if (menu->title() == QStringLiteral("&Datensicherung"))
            backup = menu;
    ASSERT_NE(backup, nullptr);
    QStringList rows;
    for (QAction *row : backup->actions()) {
        EXPECT_TRUE(row->isEnabled());
        rows << row->text();
    }
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("Automatische Sicherung ..."), QStringLiteral("Daten sichern ..."),
                           QStringLiteral("Daten wiederherstellen ...")}));
    QTemporaryDir folder;
    struct TReset
    {
        ~TReset() { ResetBackupSettings(); }
    } reset;
    BackupSettings().AutoBackupMoment = aaEnde;
    BackupSettings().LastAutoBackup = 0;
    BackupSettings().AutoBackupFolder = folder.path() + u'/';
    ModalAnswerer answerer(true);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(answerer.Titles,
              QStringList({QStringLiteral("Automatische Datensicherung"), QStringLiteral("Information")}));
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("/Backup_1.CZN")));
    EXPECT_GT(BackupSettings().LastAutoBackup, 0);
}

// A sheet made in "Neues Blatt" lives in the catalogue the program reads at start; a backup takes
// that catalogue and a restore puts it back where the next start reads it, twice in a row.
TEST_F(MainWindow, ABackupKeepsTheOwnSheetsAndARestorePutsThemBack)
{
    Start();
    struct TReset
    {
        ~TReset() { ResetBackupSettings(); }
    } reset;
    // Where the program keeps the user's data, apart from its options, as on a real desktop.
    const QString catalogue = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Q+S Zovan/Visitenkarten-Layout.qpx4");
    ASSERT_EQ(VisiLayoutsDatei, catalogue);
    QTemporaryDir target;
    const QString file = target.filePath(QStringLiteral("Sicherung.CZN"));
    for (const char16_t *name : {u"Mein Blatt", u"Zweites Blatt"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        auto sheet = std::make_unique<TVisiBlatt>(DefaultBlatt());
        sheet->SetIntNummer(-1);
        sheet->SetBezeichnung(QString::fromUtf16(name));
        sheet->SetHersteller(EigenerHersteller());
        KartenPool().AddVisiBlatt(std::move(sheet));
        SaveVisiLayouts(VisiLayoutsDatei);
        const QByteArray saved = FileBytes(catalogue);
        ASSERT_TRUE(saved.contains(QString::fromUtf16(name).toLatin1()));

        ASSERT_TRUE(TDlgDatensicherung::DoBackup(file, file, colMax, true));
        TQarvCompress zip;
        zip.SetCompressedFile(file);
        EXPECT_GE(zip.FindFile(QStringLiteral("Visitenkarten-Layout.qpx4"), true), 0) << "the catalogue is backed up";

        ASSERT_TRUE(QFile::remove(catalogue));
        BackupSettings().RestoreDataFolder = Optionen().RootPath;
        BackupSettings().RestoreSubDirs = 1;
        TBackupUi silent;
        TBackupRun run(silent);
        EXPECT_TRUE(run.RestoreBackup(file, true, false, nullptr));
        EXPECT_EQ(FileBytes(catalogue), saved) << "the catalogue is back where the program reads it";
        EXPECT_FALSE(QFileInfo::exists(Optionen().RootPath + QStringLiteral("Q+S Zovan")));
        EXPECT_FALSE(QFileInfo::exists(Optionen().RootPath + QStringLiteral("Gemeinsame Dateien")));
    }
}

// What the status window shows while it stands over the layout: its text, the bar's positions
// and the paints of a bar that has moved.
class StatusWatch : public QObject
{
public:
    explicit StatusWatch(TFrmStatusWindow &Status) : FStatus(Status)
    {
        QObject::connect(Status.ProgressBar(), &QProgressBar::valueChanged, this, [this](int Value) {
            if (FStatus.isVisible())
                Values.push_back(Value);
        });
        Status.ProgressBar()->installEventFilter(this);
    }
    void Clear()
    {
        Values.clear();
        Messages.clear();
        Paints = 0;
        PaintedBeforeMoving = false;
    }
    std::vector<int> Values;
    QStringList Messages;
    int32_t Paints = 0;
    // The window stood painted before the work stepped its bar.
    bool PaintedBeforeMoving = false;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint && FStatus.isVisible() && Values.empty())
            PaintedBeforeMoving = true;
        if (Event->type() == QEvent::Paint && FStatus.isVisible() && FStatus.ProgressBar()->value() > 0) {
            ++Paints;
            if (!Messages.contains(FStatus.Message()))
                Messages << FStatus.Message();
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TFrmStatusWindow &FStatus;
};

TEST_F(MainWindow, ALayoutOfManyFieldsSavesAndOpensUnderAPaintedGrowingStatusBar)
{
    // The line the readers step is the control library's, from the program's start-up.
    ASSERT_NE(dynamic_cast<TProgressLine *>(&ProgressLine()), nullptr);
    TFrmMain *w = &Start();
    // As the program makes it: over the main window, known to the document.
    TFrmStatusWindow status(w);
    SetFrmStatus(&status);
    struct TReset
    {
        ~TReset()
        {
            SetFrmStatus(nullptr);
            LayoutFileDialog = nullptr;
        }
    } reset;
    TCZNFelder *felder = GetFelder();
    for (int i = 0; i < 300; ++i) {
        auto *area = static_cast<TFeldFlaeche *>(felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche))));
        area->SetBereich(GetLayout()->GetBereich(0));
        area->ChangeWinRect(float(10 + (i % 20) * 40), float(10 + (i / 20) * 30), 30, 20);
        area->InnerFill()->SetDoFill(true);
        area->InnerFill()->SetBGColor(0xFF000000u | uint32_t(i) * 40993u);
        area->SetIstNeu(false);
        area->EndChanging();
        GetAktLayer()->AddFeld(area, nullptr);
    }
    LayoutModified = true;
    const QString saved = QDir(LayoutsFolder()).filePath(QStringLiteral("Viele.bzr"));
    LayoutFileDialog = [&](QWidget *, const TLayoutFileDialog &) { return saved; };

    StatusWatch watch(status);
    Act("AcDateiSpeichern")->trigger();
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(watch.Messages, QStringList{QStringLiteral("\"Viele\" wird gespeichert ...")});
    EXPECT_TRUE(watch.PaintedBeforeMoving);
    EXPECT_GT(watch.Paints, 0);
    EXPECT_TRUE(std::is_sorted(watch.Values.begin(), watch.Values.end()));
    EXPECT_GE(watch.Values.size(), 20u);

    // Opened twice: the bar runs through the file's bytes each time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        watch.Clear();
        Act("AcDateiOeffnen")->trigger();
        EXPECT_EQ(GetFelder()->Count(), 300);
        EXPECT_FALSE(status.isVisible());
        EXPECT_EQ(watch.Messages, QStringList{QStringLiteral("\"Viele\" wird geladen ...")});
        EXPECT_TRUE(watch.PaintedBeforeMoving);
        EXPECT_GT(watch.Paints, 0);
        // Growing percentages of the file read, up to all of it.
        EXPECT_TRUE(std::is_sorted(watch.Values.begin(), watch.Values.end()));
        EXPECT_GE(std::set<int>(watch.Values.begin(), watch.Values.end()).size(), 20u);
        EXPECT_EQ(watch.Values.empty() ? 0 : watch.Values.back(), 100);
    }
    // Idle again: painting steps nothing on a window that is gone.
    EXPECT_EQ(MainProgressLine().RelPos(), 0);
}

TEST_F(MainWindow, TheOpenButtonOffersTheRecentFilesOnlyWhenThereAreSome)
{
    TFrmMain &w = Start();
    auto *button = w.findChild<QToolButton *>(QStringLiteral("BtnOeffnen"));
    History().clear();
    w.UpdateHistoryMenu();
    EXPECT_EQ(button->menu(), nullptr);
    History() = QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")};
    w.UpdateHistoryMenu();
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction *> items = button->menu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 Eins"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2 Zwei"));
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_FALSE(items[2]->isVisible());
    History().clear();
}

// A layout named with "&" keeps it in its recent-file entry: the entry's key stays its number.
TEST_F(MainWindow, ARecentFileNamedWithAnAmpersandShowsAsItStands)
{
    TFrmMain &w = Start();
    auto *button = w.findChild<QToolButton *>(QStringLiteral("BtnOeffnen"));
    const QString name = QStringLiteral("Visitenkarte Weiß & Söhne Ü2");
    History() = QStringList{QStringLiteral("Eins"), name};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.UpdateHistoryMenu();
        ASSERT_NE(button->menu(), nullptr);
        const QAction *item = button->menu()->actions().at(1);
        EXPECT_EQ(AccelShown(item->text()), QStringLiteral("2 ") + name);
        EXPECT_EQ(QKeySequence::mnemonic(item->text()), QKeySequence(Qt::ALT | Qt::Key_2));
    }
    History().clear();
}

} // namespace

TEST_F(MainWindow, TheCardAreaCommandEditsTheCurrentCard)
{
    Start();
    LayoutModified = false;
    ModalAnswerer answerer(true);
    Act("AcLayoutBereich")->trigger();
    ASSERT_NE(AktEditBereich, nullptr);
    EXPECT_TRUE(answerer.Titles.contains(QStringLiteral("Eigenschaften: ") + AktEditBereich->Name()));
    EXPECT_TRUE(LayoutModified);
}

namespace {

// Where the walk-through keeps its screenshots (ZV_WALKTHROUGH_DIR), when asked to.
void Snap(QWidget &Window, const char *Name)
{
    const QString dir = qEnvironmentVariable("ZV_WALKTHROUGH_DIR");
    if (!dir.isEmpty())
        Window.grab().save(QDir(dir).filePath(QString::fromUtf8(Name) + QStringLiteral(".png")));
}

// The layout window's picture and the pixel of a layout point in it.
struct TLayoutShot
{
    explicit TLayoutShot(TLayoutWindow *Window) : Window(Window), Image(Window->Preview()->grab().toImage())
    {
    }
    QRgb At(float X, float Y) const
    {
        const TPreview *p = Window->Preview();
        const TPoint q = p->SheetPosToWinPos({static_cast<int32_t>(X + 10 * Window->OriginX()),
                                              static_cast<int32_t>(Y + 10 * Window->OriginY())});
        return Image.pixel(p->SheetRect().Left - p->OffsetH() + q.X, p->SheetRect().Top - p->OffsetV() + q.Y);
    }
    int32_t Count(QRgb Colour) const
    {
        int32_t n = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                n += (Image.pixel(x, y) & 0xFFFFFF) == (Colour & 0xFFFFFF);
        return n;
    }
    TLayoutWindow *Window;
    QImage Image;
};

bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

bool IsGrey(QRgb c, int Level)
{
    return std::abs(qRed(c) - Level) <= 6 && std::abs(qGreen(c) - Level) <= 6 &&
           std::abs(qBlue(c) - Level) <= 6;
}

} // namespace

// What a user does first: a fresh home greets, asks for a sheet and shows the card; a red area
// drawn on it is saved, the program quits and starts again, and the welcome window's last
// file opens it with the area in place, in the card view, the sheet view and zoomed.
TEST_F(MainWindow, WalkThroughSavesQuitsAndReopensTheLastLayout)
{
    QDir().mkpath(qEnvironmentVariable("ZV_WALKTHROUGH_DIR"));
    TFrmMain *w = &Start();
    ASSERT_EQ(FSheetDialogs, 1);
    Snap(*w, "01-new-layout");
    Optionen().Anschnitte = false;
    Optionen().MarkInnere = false;
    if (Act("AcGitterAnzeigen")->isChecked())
        Act("AcGitterAnzeigen")->trigger();
    {
        const TLayoutShot shot(w->LayoutWindow());
        const TLayoutBereich *card = GetLayout()->GetBereich(0);
        // The white face runs 3 mm beyond the card; grey work space lies beyond it.
        EXPECT_TRUE(IsGrey(shot.At(-20, 200), 255));
        EXPECT_TRUE(IsGrey(shot.At(card->Breite() + 20, 200), 255));
        EXPECT_TRUE(IsGrey(shot.At(card->Breite() + 45, 200), 240));
    }

    TCZNFelder *felder = GetFelder();
    auto *area = static_cast<TFeldFlaeche *>(felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche))));
    area->SetBereich(GetLayout()->GetBereich(0));
    area->ChangeWinRect(100, 100, 300, 200);
    area->InnerFill()->SetDoFill(true);
    area->InnerFill()->SetBGColor(0xFFFF0000);
    area->SetIstNeu(false);
    area->EndChanging();
    GetAktLayer()->AddFeld(area, nullptr);
    LayoutModified = true;
    w->RepaintLayout();
    Snap(*w, "02-area-drawn");
    EXPECT_TRUE(Near(TLayoutShot(w->LayoutWindow()).At(250, 200), 255, 0, 0));

    const QString saved = QDir(LayoutsFolder()).filePath(QStringLiteral("Probe.bzr"));
    LayoutFileDialog = [&](QWidget *, const TLayoutFileDialog &) { return saved; };
    Act("AcDateiSpeichern")->trigger();
    LayoutFileDialog = nullptr;
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(LayoutModified);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zovan`s Visitenkarten 4.04 - Standard: Probe"));

    // Quit and start again: the welcome window offers the last layout and opens it.
    EXPECT_TRUE(w->close());
    FWindow.reset();
    CloseOptionsFile();
    w = &Start();
    EXPECT_EQ(FSheetDialogs, 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zovan`s Visitenkarten 4.04 - Standard: Probe"));
    Snap(*w, "03-reopened");
    EXPECT_TRUE(Near(TLayoutShot(w->LayoutWindow()).At(250, 200), 255, 0, 0));

    // The grid shows on the card where nothing else is drawn.
    const auto marked = [w] {
        const TLayoutShot shot(w->LayoutWindow());
        int32_t n = 0;
        for (float x = 450; x < 800; x += 1)
            n += !IsGrey(shot.At(x, 450), 255);
        return n;
    };
    EXPECT_FALSE(Act("AcGitterAnzeigen")->isChecked());
    EXPECT_EQ(marked(), 0);
    Act("AcGitterAnzeigen")->trigger();
    EXPECT_TRUE(AktGitter->Sichtbar());
    Snap(*w, "04-grid");
    EXPECT_GT(marked(), 3);

    // The sheet view shows the area on every card of the sheet.
    const int32_t onOneCard = TLayoutShot(w->LayoutWindow()).Count(0xFFFF0000);
    ShowView(2);
    Snap(*w, "05-sheet");
    const TLayoutShot sheet(w->LayoutWindow());
    EXPECT_GT(sheet.Count(0xFFFF0000), 0);
    EXPECT_GT(sheet.Count(0xFFFF0000), onOneCard / 20);

    ShowView(0);
    w->SetZoom(200);
    Snap(*w, "06-zoom-200");
    EXPECT_EQ(w->LayoutWindow()->Zoom(), 200);
    EXPECT_GT(TLayoutShot(w->LayoutWindow()).Count(0xFFFF0000), onOneCard * 2);
}

namespace {

// The steps the editing records, by kind and text.
class TRecordingUndo : public TUndoRedo
{
public:
    void AddUndoNew(const QString &Text, TFeldBasis *, bool) override
    {
        Steps << QStringLiteral("new ") + Text;
    }
    void AddUndoNew(const QString &Text, const std::vector<TFeldBasis *> &, bool) override
    {
        Steps << QStringLiteral("new ") + Text;
    }
    void AddUndoChanged(const QString &Text, TFeldBasis *, bool) override
    {
        Steps << QStringLiteral("changed ") + Text;
    }
    void AddUndoChanged(const QString &Text, const std::vector<TFeldBasis *> &, bool) override
    {
        Steps << QStringLiteral("changed ") + Text;
    }
    void AddUndoDeleted(const QString &Text, TFeldBasis *, bool) override
    {
        Steps << QStringLiteral("deleted ") + Text;
    }
    void AddUndoDeleted(const QString &Text, const std::vector<TFeldBasis *> &, bool) override
    {
        Steps << QStringLiteral("deleted ") + Text;
    }
    QStringList Steps;
};

} // namespace

// The window with its own edit helper, a chosen sheet and a recording undo history.
class MainWindowEditing : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        SetEditHelper(nullptr);
        Start();
        // In place of the window's own history.
        SetUndoRedo(&FUndo);
        FWindow->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        if (AktGitter) {
            AktGitter->SetEinfangen(false);
            AktGitter->SetEinrasten(false);
        }
    }
    void TearDown() override
    {
        AnswerAreaDialogs = true;
        FWindow.reset();
        SetUndoRedo(nullptr);
        MainWindow::TearDown();
    }
    // A filled area on the front card at (X, Y), W x H, on top of the active layer.
    TFeldBasis *Area(float X, float Y, float W, float H) { return AddWindowArea(GetAktLayer(), X, Y, W, H); }
    void Press(int32_t X, int32_t Y, Qt::KeyboardModifiers M = {}, Qt::MouseButton B = Qt::LeftButton)
    {
        FWindow->LWPreviewLayoutMouseDown(B, M, X, Y);
    }
    void Move(int32_t X, int32_t Y, Qt::KeyboardModifiers M = {})
    {
        FWindow->LWPreviewLayoutMouseMove(M, X, Y);
    }
    void Release(int32_t X, int32_t Y, Qt::KeyboardModifiers M = {}, Qt::MouseButton B = Qt::LeftButton)
    {
        FWindow->LWPreviewLayoutMouseUp(B, M, X, Y);
    }
    void Click(int32_t X, int32_t Y, Qt::KeyboardModifiers M = {})
    {
        Press(X, Y, M);
        Release(X, Y, M);
    }
    // One key pressed and released while the modifiers stay held (QTest would release them too).
    void Key(int Key, Qt::KeyboardModifiers M)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FWindow.get();
        QKeyEvent press(QEvent::KeyPress, Key, M);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Key, M);
        QApplication::sendEvent(target, &release);
    }
    void KeyUp(int Key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FWindow.get();
        QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    TRecordingUndo FUndo;
};

TEST_F(MainWindowEditing, ADragWithinFiveUnitsMovesNothingSixMoves)
{
    const struct
    {
        int32_t dx, dy;
        bool Moves;
    } cases[] = {{5, 0, false}, {0, -5, false}, {5, 5, false}, {6, 0, true}, {0, 6, true}, {-6, 2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        TFeldBasis *feld = Area(100, 100, 300, 200);
        Click(250, 200);
        ASSERT_EQ(AktFeld, feld);
        FUndo.Steps.clear();
        Press(250, 200);
        Move(250 + c.dx, 200 + c.dy);
        Release(250 + c.dx, 200 + c.dy);
        EXPECT_FLOAT_EQ(feld->WinRect().X, c.Moves ? 100.0f + c.dx : 100.0f);
        EXPECT_FLOAT_EQ(feld->WinRect().Y, c.Moves ? 100.0f + c.dy : 100.0f);
        EXPECT_EQ(FUndo.Steps, c.Moves ? QStringList{QStringLiteral("changed verschoben")} : QStringList{});
        EXPECT_FALSE(MoveUndoDone);
        GetFelder()->ClearList();
        AktFeld = nullptr;
    }
}

TEST_F(MainWindowEditing, CtrlDragTakesTheFirstAxisToReachElevenUnits)
{
    const struct
    {
        int32_t x1, y1, x2, y2;
        float dx, dy;
    } cases[] = {
        {10, 10, 11, 3, 11, 0},   // nothing until 11, then horizontal only
        {4, 11, 30, 20, 0, 20},   // vertical first: the horizontal part never counts
        {12, 12, 12, 12, 12, 0},  // both at once: horizontal
        {-11, 0, -20, 5, -20, 0}, // to the left
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << ", " << c.y1);
        TFeldBasis *feld = Area(100, 100, 300, 200);
        Click(250, 200);
        Press(250, 200, Qt::ControlModifier);
        Move(250 + c.x1, 200 + c.y1, Qt::ControlModifier);
        Move(250 + c.x2, 200 + c.y2, Qt::ControlModifier);
        Release(250 + c.x2, 200 + c.y2, Qt::ControlModifier);
        EXPECT_FLOAT_EQ(feld->WinRect().X, 100 + c.dx);
        EXPECT_FLOAT_EQ(feld->WinRect().Y, 100 + c.dy);
        GetFelder()->ClearList();
        AktFeld = nullptr;
    }
}

TEST_F(MainWindowEditing, ArrowKeyRunsMoveAndSizeWithOneStepEach)
{
    TFeldBasis *feld = Area(100, 100, 300, 200);
    Click(250, 200);
    ASSERT_EQ(EditHelper().SelCount(), 1);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right, Qt::ControlModifier);
    KeyUp(Qt::Key_Control);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 130);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("changed verschoben")});
    EXPECT_FALSE(MoveUndoDone);

    FUndo.Steps.clear();
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    // While the run lasts the field shows its focus outline; letting Shift go ends it.
    EXPECT_EQ(EditOverlay().Entries().size(), 1u);
    KeyUp(Qt::Key_Shift);
    EXPECT_TRUE(EditOverlay().Entries().empty());
    EXPECT_FLOAT_EQ(feld->WinRect().Width, 330);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 130);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("changed Größe verändert")});

    // Shift is asked first: Shift+Ctrl+Left sizes and does not move.
    FUndo.Steps.clear();
    Key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    KeyUp(Qt::Key_Shift);
    KeyUp(Qt::Key_Control);
    EXPECT_FLOAT_EQ(feld->WinRect().Width, 320);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 130);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("changed Größe verändert")});
}

TEST_F(MainWindowEditing, ArrowKeyReachesTheRasterLineEvenWithCatchingOn)
{
    ASSERT_NE(AktGitter, nullptr);
    AktGitter->SetSichtbar(true);
    AktGitter->SetEinrasten(true);
    AktGitter->SetEinfangen(true);
    TFeldBasis *feld = Area(123, 100, 300, 200);
    Click(250, 200);
    const float before = feld->GetSnapPosX();
    Key(Qt::Key_Right, Qt::ControlModifier);
    KeyUp(Qt::Key_Control);
    const float after = feld->GetSnapPosX();
    EXPECT_GT(after, before);
    EXPECT_LE(after - before, 50.0f);
    EXPECT_FLOAT_EQ(FloatMod(after - AktGitter->RVersatzX(), 50), 0);
    EXPECT_TRUE(AktGitter->Einfangen());
}

// Dragged pixel by pixel with the mouse, first right and back left in one drag, then a second
// drag of the same field to the left: after every step the field stands where the pointer has
// taken it, or on a line within reach of the pointer; it never runs a line ahead.
TEST_F(MainWindowEditing, AFieldDraggedPixelByPixelStaysWithThePointer)
{
    ASSERT_NE(AktGitter, nullptr);
    ASSERT_NE(AktEditSeite, nullptr);
    TLayoutWindow *lw = FWindow->LayoutWindow();
    TPreview *view = lw->Preview();
    TFuehrungslinien *linien = AktEditSeite->FLinien();
    // Steps of about 0.3 mm, as a user sees the card in a large window.
    FWindow->resize(1400, 900);
    FWindow->SetZoom(100);
    const auto unitX = [&](int32_t Px) { return view->MouseXToMM(Px) - lw->OriginX() * 10; };
    const auto unitY = [&](int32_t Px) { return view->MouseYToMM(Px) - lw->OriginY() * 10; };
    const auto pixel = [](float Unit, const auto &ToUnit) {
        int32_t px = 0;
        while (ToUnit(px) < Unit)
            ++px;
        return px;
    };
    const auto send = [&](QEvent::Type Type, int32_t X, int32_t Y) {
        const QPointF at(X, Y);
        const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(Type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    enum TMode { Raster, Catch, GuideLine, RasterBesideLines };
    const struct
    {
        TMode Mode;
        float Start; // snap x counted from the card area's grid origin
        float Reach; // how far the field may stand off the pointer
    } cases[] = {{Raster, 119, 25}, {Catch, 47, 20}, {GuideLine, 330, 20}, {RasterBesideLines, 119, 25}};
    float top = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        AktGitter->SetSichtbar(true);
        AktGitter->SetEinrasten(c.Mode == Raster || c.Mode == RasterBesideLines);
        AktGitter->SetEinfangen(c.Mode == Catch);
        linien->SetSichtbar(c.Mode == GuideLine || c.Mode == RasterBesideLines);
        TFeldBasis *feld = Area(200, top, 150, 100);
        const float origin = feld->Bereich()->GetGitterRect().X;
        PlaceWindowField(feld, origin + c.Start, top, 150, 100);
        // A vertical guide line that catches the snap point; beside the raster it lies out of reach.
        const float lineX = c.Mode == GuideLine ? 410 : 800;
        linien->SetObjRastPunkt(true);
        TFuehrungslinie *linie = nullptr;
        if (c.Mode == GuideLine || c.Mode == RasterBesideLines) {
            const float shift = AktEditBereich ? AktEditBereich->OffsetX() : 0;
            linie = linien->CreateNewLine(AktEditSeite->SeitenID(), origin + lineX + shift, top, 90);
            ASSERT_NE(linie, nullptr);
        }
        const int32_t y = pixel(top + 50, unitY);
        int32_t px = pixel(feld->WinRect().X + 40, unitX);
        Click(unitX(px), unitY(y));
        ASSERT_EQ(AktFeld, feld);
        int held = 0;
        const auto drag = [&](std::initializer_list<int32_t> Legs) {
            const int32_t pressed = px;
            const float start = feld->GetSnapPosX() - origin;
            send(QEvent::MouseButtonPress, px, y);
            float last = start;
            for (int32_t leg : Legs)
                for (int32_t i = 0; i < std::abs(leg); ++i) {
                    px += leg > 0 ? 1 : -1;
                    send(QEvent::MouseMove, px, y);
                    const float pointer = start + static_cast<float>(unitX(px) - unitX(pressed));
                    const float at = feld->GetSnapPosX() - origin;
                    if (std::abs(pointer - start) <= 5)
                        continue; // not a drag yet
                    const bool onLine = at == pointer || at == lineX || FloatMod(at, 50) == 0;
                    if (std::abs(at - pointer) > c.Reach || !onLine) {
                        ADD_FAILURE() << "pointer at " << pointer << ", field at " << at;
                        send(QEvent::MouseButtonRelease, px, y);
                        return;
                    }
                    held += c.Mode == GuideLine && at == lineX && last == lineX && at != pointer;
                    last = at;
                }
            send(QEvent::MouseButtonRelease, px, y);
        };
        drag({40, -25});
        // Grabbed again away from the guide line, which a press on it would take instead.
        px = pixel(feld->WinRect().X + 100, unitX);
        drag({-40});
        if (c.Mode == GuideLine)
            EXPECT_GE(held, 3); // the line held the field while the pointer passed it
        if (linie)
            linien->DelLinie(linie);
        linien->SetSichtbar(false);
        top += 130;
    }
}

// The fixture's handlers take layout units, so one move can be as large as a quick hand makes
// it. With the 5 mm raster the field lands on the line nearest the pointer in either direction;
// each drag starts where the last one left the field.
TEST_F(MainWindowEditing, AQuickRasterDragLandsOnTheLineNearestThePointer)
{
    ASSERT_NE(AktGitter, nullptr);
    AktGitter->SetSichtbar(true);
    AktGitter->SetEinrasten(true);
    TFeldBasis *feld = Area(200, 100, 150, 100);
    const float origin = feld->Bereich()->GetGitterRect().X;
    PlaceWindowField(feld, origin + 300, 100, 150, 100);
    const struct
    {
        std::vector<int32_t> Moves;
        float End; // counted from the raster origin
    } drags[] = {
        {{70, 1, 1, 1}, 350}, // the pointer ends at 37.3 mm
        {{-71}, 300},         {{-120}, 200}, {{120}, 300}, {{26, 98}, 400},
    };
    for (const auto &d : drags) {
        SCOPED_TRACE(testing::Message()
                     << "from " << feld->GetSnapPosX() - origin << " first by " << d.Moves[0]);
        int32_t x = static_cast<int32_t>(std::lround(feld->WinRect().X)) + 40;
        if (AktFeld != feld)
            Click(x, 150);
        ASSERT_EQ(AktFeld, feld);
        Press(x, 150);
        for (int32_t move : d.Moves)
            Move(x += move, 150);
        Release(x, 150);
        EXPECT_FLOAT_EQ(feld->GetSnapPosX() - origin, d.End);
    }
}

// Dragged right through a vertical guide line in steps of 0.1 mm and back left in a second drag,
// with the raster on: in either guide-line mode the field never moves against the drag. It stands
// on the raster, or on the line while the pointer has the same point of the field within the
// catch distance of it; every point the line catches is caught and let go again.
TEST_F(MainWindowEditing, AFieldDraggedThroughAGuideLineWithTheRasterNeverMovesBack)
{
    ASSERT_NE(AktGitter, nullptr);
    ASSERT_NE(AktEditSeite, nullptr);
    TFuehrungslinien *linien = AktEditSeite->FLinien();
    AktGitter->SetSichtbar(true);
    AktGitter->SetEinrasten(true);
    linien->SetSichtbar(true);
    const float lineX = 333; // off the raster
    const float width = 150;
    float top = 100;
    for (const bool snapPoint : {false, true}) {
        SCOPED_TRACE(snapPoint ? "snap point" : "nine points");
        linien->SetObjRastPunkt(snapPoint);
        TFeldBasis *feld = Area(200, top, width, 100);
        const float origin = feld->Bereich()->GetGitterRect().X;
        PlaceWindowField(feld, origin + 100, top, width, 100);
        const float shift = AktEditBereich ? AktEditBereich->OffsetX() : 0;
        TFuehrungslinie *linie =
            linien->CreateNewLine(AktEditSeite->SeitenID(), origin + lineX + shift, top, 90);
        ASSERT_NE(linie, nullptr);
        // What a vertical line catches: left edge, centre and right edge; or the snap point alone.
        const std::vector<float> points =
            snapPoint ? std::vector<float>{0} : std::vector<float>{0, width / 2, width};
        const int32_t y = static_cast<int32_t>(top) + 50;
        const auto drag = [&](int32_t Distance) {
            SCOPED_TRACE(testing::Message() << "drag by " << Distance);
            // Grabbed 40 units into the field, away from the line, which a press on it would take.
            int32_t px = static_cast<int32_t>(std::lround(feld->WinRect().X)) + 40;
            if (AktFeld != feld)
                Click(px, y);
            ASSERT_EQ(AktFeld, feld);
            const int32_t pressed = px;
            const int32_t dir = Distance > 0 ? 1 : -1;
            const float start = feld->GetSnapPosX() - origin;
            std::set<float> caught;
            float last = start;
            Press(px, y);
            for (int32_t i = 0; i < std::abs(Distance); ++i) {
                Move(px += dir, y);
                const float pointer = start + static_cast<float>(px - pressed);
                const float at = feld->GetSnapPosX() - origin;
                if (std::abs(pointer - start) <= 5)
                    continue; // not a drag yet
                bool held = false;
                for (float p : points)
                    if (std::abs(at + p - lineX) < 0.01f && std::abs(pointer + p - lineX) <= 20.01f) {
                        held = true;
                        caught.insert(p);
                    }
                // On the raster: the line nearest the pointer or, let go by the line off the
                // raster, the next line beyond the pointer.
                const float ahead = (at - pointer) * static_cast<float>(dir);
                const bool onRaster = FloatMod(at, 50) == 0 && ahead >= -25 && ahead < 50;
                if ((at - last) * static_cast<float>(dir) < 0 || (!held && !onRaster)) {
                    ADD_FAILURE() << "pointer at " << pointer << ", field from " << last << " to " << at;
                    break;
                }
                last = at;
            }
            Release(px, y);
            EXPECT_EQ(caught.size(), points.size());
            EXPECT_FLOAT_EQ(feld->GetSnapPosX() - origin, start + static_cast<float>(Distance));
        };
        drag(400);
        drag(-400);
        linien->DelLinie(linie);
        top += 130;
    }
    linien->SetSichtbar(false);
}

// A vertical guide line made in the guide-line dialog catches the field on every drag, not only
// on the first: right through the line, back left and right again, with the raster on.
TEST_F(MainWindowEditing, AGuideLineMadeInTheDialogCatchesTheFieldOnEveryDrag)
{
    ASSERT_NE(AktGitter, nullptr);
    ASSERT_NE(AktEditSeite, nullptr);
    TFuehrungslinien *linien = AktEditSeite->FLinien();
    AktGitter->SetSichtbar(true);
    AktGitter->SetEinrasten(true);
    const float lineX = 483; // off the raster
    const float width = 250;
    const float top = 100;
    TFeldBasis *feld = Area(200, top, width, 100);
    const float origin = feld->Bereich()->GetGitterRect().X;
    PlaceWindowField(feld, origin + 100, top, width, 100);
    const float shift = AktEditBereich ? AktEditBereich->OffsetX() : 0;
    WhenShown([&](QWidget *Modal) {
        auto *d = qobject_cast<TDlgFuehrungslinien *>(Modal);
        ASSERT_NE(d, nullptr);
        d->BtnLinieNeu->click();
        d->BtnVertikal->click();
        d->FIDrehPosX->SetValue((origin + lineX + shift) / 10.0);
        d->FIDrehPosX->OnChangeValue();
        d->BtnLineYes->click();
        d->BtnUebernehmen->click();
    });
    FWindow->RunAction(QStringLiteral("AcFLinienBearbeiten"));
    ASSERT_EQ(linien->Count(), 1);
    ASSERT_TRUE(linien->Sichtbar());
    ASSERT_TRUE(linien->Linie(0)->IstVertikal());
    const int32_t y = static_cast<int32_t>(top) + 50;
    for (const int32_t distance : {400, -400, 400}) {
        SCOPED_TRACE(testing::Message() << "drag by " << distance);
        int32_t px = static_cast<int32_t>(std::lround(feld->WinRect().X)) + 40;
        if (AktFeld != feld)
            Click(px, y);
        ASSERT_EQ(AktFeld, feld);
        const int32_t dir = distance > 0 ? 1 : -1;
        std::set<float> caught;
        Press(px, y);
        for (int32_t i = 0; i < std::abs(distance); ++i) {
            Move(px += dir, y);
            const float at = feld->GetSnapPosX() - origin;
            for (const float p : {0.0f, width / 2, width})
                if (std::abs(at + p - lineX) < 0.01f)
                    caught.insert(p);
        }
        Release(px, y);
        // Right edge, centre and left edge, one after the other.
        EXPECT_EQ(caught.size(), 3u);
    }
    linien->SetSichtbar(false);
}

// Shift bypasses the grid also while guide lines are shown, in either guide-line mode; a line out
// of reach catches nothing. 11.8 mm left by 1.3 mm is 10.5 mm, and back.
TEST_F(MainWindowEditing, ShiftDragsPastTheRasterAlsoWithGuideLinesShown)
{
    ASSERT_NE(AktGitter, nullptr);
    ASSERT_NE(AktEditSeite, nullptr);
    TFuehrungslinien *linien = AktEditSeite->FLinien();
    AktGitter->SetSichtbar(true);
    AktGitter->SetEinrasten(true);
    TFeldBasis *feld = Area(200, 100, 150, 100);
    const float origin = feld->Bereich()->GetGitterRect().X;
    PlaceWindowField(feld, origin + 118, 100, 150, 100);
    const float shift = AktEditBereich ? AktEditBereich->OffsetX() : 0;
    TFuehrungslinie *linie = linien->CreateNewLine(AktEditSeite->SeitenID(), origin + 800 + shift, 100, 90);
    ASSERT_NE(linie, nullptr);
    enum TLines { Hidden, NinePoints, SnapPoint };
    for (const TLines lines : {Hidden, NinePoints, SnapPoint}) {
        SCOPED_TRACE(testing::Message() << "guide lines " << lines);
        linien->SetSichtbar(lines != Hidden);
        linien->SetObjRastPunkt(lines == SnapPoint);
        for (const int32_t by : {-13, 13}) {
            const int32_t x = static_cast<int32_t>(std::lround(feld->WinRect().X)) + 40;
            if (AktFeld != feld)
                Click(x, 150);
            ASSERT_EQ(AktFeld, feld);
            Press(x, 150);
            Move(x + by, 150, Qt::ShiftModifier);
            Release(x + by, 150, Qt::ShiftModifier);
            EXPECT_NEAR(feld->GetSnapPosX() - origin, by < 0 ? 105 : 118, 1e-3) << "by " << by;
        }
    }
    linien->DelLinie(linie);
    linien->SetSichtbar(false);
}

TEST_F(MainWindowEditing, ClicksOnStackedFieldsCycleFromTheCurrentDownward)
{
    TFeldBasis *a = Area(100, 100, 300, 200);
    TFeldBasis *b = Area(150, 150, 300, 200);
    TFeldBasis *c = Area(200, 200, 300, 200);
    std::vector<TFeldBasis *> seen;
    for (int i = 0; i < 4; ++i) {
        Click(300, 250);
        seen.push_back(AktFeld);
        EXPECT_EQ(EditHelper().SelCount(), 1);
    }
    EXPECT_EQ(seen, (std::vector<TFeldBasis *>{c, b, a, c}));
}

TEST_F(MainWindowEditing, ShiftClickAddsAndRemovesAndASecondClickShowsRotationMarks)
{
    TFeldBasis *a = Area(100, 100, 200, 100);
    TFeldBasis *b = Area(500, 100, 200, 100);
    Click(200, 150);
    ASSERT_EQ(AktFeld, a);
    EXPECT_FALSE(a->ShowRotMarks());
    Click(200, 150);
    EXPECT_TRUE(a->ShowRotMarks());
    Click(200, 150);
    EXPECT_FALSE(a->ShowRotMarks());

    Click(600, 150, Qt::ShiftModifier);
    EXPECT_EQ(EditHelper().SelCount(), 2);
    EXPECT_TRUE(b->Selected());
    EXPECT_EQ(AktFeld, a);
    Click(600, 150, Qt::ShiftModifier);
    EXPECT_EQ(EditHelper().SelCount(), 1);
    EXPECT_FALSE(b->Selected());

    // A click on empty card space clears the selection; a rubber band around both selects both.
    Click(800, 450);
    EXPECT_EQ(EditHelper().SelCount(), 0);
    Press(50, 50);
    Move(750, 250);
    Release(750, 250);
    EXPECT_EQ(EditHelper().SelCount(), 2);
}

// A rubber band after a double click whose dialog took the release: it selects, and its dotted
// line goes with the release and stays gone while the pointer moves on.
TEST_F(MainWindowEditing, TheRubberBandLeavesNoLineAfterADoubleClicksDialog)
{
    // The band must lie wholly on the page: a drag beyond its edge scrolls it.
    FWindow->resize(1600, 1000);
    QTest::qWait(20);
    ASSERT_GT(FWindow->LayoutWindow()->Preview()->width(), 760);
    ASSERT_GT(FWindow->LayoutWindow()->Preview()->height(), 490);
    // Far inside the band, so that its marks stay off the band's line.
    TFeldBasis *a = Area(300, 200, 100, 50);
    Click(350, 225);
    ASSERT_EQ(AktFeld, a);
    FWindow->LWPreviewLayoutDblClick();
    TPreview *page = FWindow->LayoutWindow()->Preview();
    const auto dark = [](const QImage &Image, const QPoint &P) { return qGray(Image.pixel(P)) < 96; };
    const QImage before = page->grab().toImage();
    Press(50, 50);
    Move(400, 300);
    Move(750, 480);
    const QImage during = page->grab().toImage();
    std::vector<QPoint> line;
    for (int y = 0; y < during.height(); ++y)
        for (int x = 0; x < during.width(); ++x)
            if (dark(during, {x, y}) && !dark(before, {x, y}))
                line.emplace_back(x, y);
    ASSERT_GT(line.size(), 20u) << "the rubber band shows while dragged";
    Release(750, 480);
    EXPECT_EQ(EditHelper().SelCount(), 1);
    EXPECT_TRUE(a->Selected());
    Move(300, 200);
    const QImage after = page->grab().toImage();
    // The selected field's marks may cross where the band ran: compare with the same selection
    // made by a click.
    Click(700, 600);
    ASSERT_FALSE(a->Selected());
    Click(350, 225);
    ASSERT_TRUE(a->Selected());
    ASSERT_FALSE(a->ShowRotMarks());
    Move(300, 200);
    const QImage clicked = page->grab().toImage();
    const auto left = std::count_if(line.begin(), line.end(),
                                    [&](const QPoint &P) { return dark(after, P) && !dark(clicked, P); });
    EXPECT_EQ(left, 0);
}

TEST_F(MainWindowEditing, DrawingANewAreaRecordsItAndALostReleaseLeavesNothing)
{
    ASSERT_TRUE(Act("AcFelderFlaeche")->isEnabled());
    Act("AcFelderFlaeche")->trigger();
    ASSERT_EQ(FWindow->NeuesFeld(), ftFlaeche);
    Press(100, 100);
    Move(300, 250);
    Release(300, 250);
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    TFeldBasis *drawn = GetAktLayer()->Last();
    EXPECT_FALSE(drawn->IstNeu());
    EXPECT_GT(drawn->WinRect().Width, 150);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("new neu")});
    EXPECT_EQ(FWindow->NeuesFeld(), ftKeins);

    // The release never comes: the field drawn so far goes, and nothing is recorded.
    FUndo.Steps.clear();
    Act("AcFelderFlaeche")->trigger();
    Press(500, 100);
    Move(700, 250);
    EXPECT_EQ(GetFelder()->Count(), 2);
    FWindow->GestureLost();
    EXPECT_EQ(GetFelder()->Count(), 1);
    EXPECT_EQ(GetAktLayer()->Count(), 1);
    EXPECT_TRUE(FUndo.Steps.isEmpty());
    EXPECT_EQ(FWindow->NeuesFeld(), ftKeins);
    EXPECT_FALSE(SizeUndoDone);
}

TEST_F(MainWindowEditing, ADrawnAreaDiscardedInItsDialogLeavesNothing)
{
    AnswerAreaDialogs = false;
    bool shown = false;
    WhenShown([&shown](QWidget *Modal) {
        auto *dialog = qobject_cast<TDlgFeldFlaeche *>(Modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->FraDlgButtons->BtnVerwerfen->Click();
    });
    Act("AcFelderFlaeche")->trigger();
    Press(100, 100);
    Move(300, 250);
    Release(300, 250);
    EXPECT_TRUE(shown);
    EXPECT_EQ(GetAktLayer()->Count(), 0);
    EXPECT_EQ(GetFelder()->Count(), 0);
    EXPECT_EQ(AktFeld, nullptr);
    EXPECT_TRUE(FUndo.Steps.isEmpty());
}

TEST_F(MainWindowEditing, KlonenPlacesTheCopiesInARowAndNamesTheCountWhenFewerFit)
{
    TFeldBasis *feld = Area(100, 100, 100, 50);
    Click(150, 125);
    ASSERT_EQ(AktFeld, feld);
    ASSERT_TRUE(Act("AcEditClone")->isEnabled());
    WhenShown([](QWidget *Modal) {
        auto *dialog = qobject_cast<TDlgKlonen *>(Modal);
        ASSERT_NE(dialog, nullptr);
        dialog->IIKopien->SetValue(3);
        dialog->FIAbstand->SetValue(2.0);
        dialog->RBHorizontal->setChecked(true);
        dialog->BtnOK->click();
    });
    Act("AcEditClone")->trigger();
    ASSERT_EQ(GetAktLayer()->Count(), 4);
    const auto &felder = GetAktLayer()->FelderList();
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(felder[i]->WinRect().X, feld->WinRect().X + 120.0f * static_cast<float>(i), 0.5f) << i;
        EXPECT_NEAR(felder[i]->WinRect().Y, feld->WinRect().Y, 0.5f) << i;
    }
    EXPECT_EQ(FUndo.Steps.size(), 1);

    // Nine more of a field that fits only a few more times: the note names the count made.
    Click(150, 125);
    ASSERT_EQ(AktFeld, feld);
    QString title;
    WhenShown([&title](QWidget *Modal) {
        auto *dialog = qobject_cast<TDlgKlonen *>(Modal);
        ASSERT_NE(dialog, nullptr);
        dialog->IIKopien->SetValue(9);
        WhenShown([&title](QWidget *Message) {
            title = Message->windowTitle();
            const auto buttons = Message->findChildren<QPushButton *>();
            ASSERT_FALSE(buttons.isEmpty());
            buttons.front()->click();
        });
        dialog->BtnOK->click();
    });
    Act("AcEditClone")->trigger();
    EXPECT_EQ(title, QStringLiteral("Hinweis zum Klonen:"));
    const int32_t made = GetAktLayer()->Count() - 4;
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 9);
    const TGPRectF card = GetLayout()->GetBereich(0)->BereichRect();
    EXPECT_LT(GetAktLayer()->Last()->WinRect().X + 100, card.X + card.Width);
}

// Duplicating and cloning add fields: closing right after asks whether to save them.
TEST_F(MainWindowEditing, DuplicateAndCloneMarkTheLayoutChangedSoClosingAsks)
{
    Area(100, 100, 100, 50);
    for (const char *command : {"AcEditDuplicate", "AcEditClone"}) {
        SCOPED_TRACE(command);
        Click(150, 125);
        ASSERT_NE(AktFeld, nullptr);
        LayoutModified = false;
        const int32_t before = GetAktLayer()->Count();
        if (QByteArray(command) == "AcEditClone")
            WhenShown([](QWidget *Modal) {
                auto *dialog = qobject_cast<TDlgKlonen *>(Modal);
                ASSERT_NE(dialog, nullptr);
                dialog->IIKopien->SetValue(1);
                dialog->RBHorizontal->setChecked(true);
                dialog->BtnOK->click();
            });
        Act(command)->trigger();
        ASSERT_EQ(GetAktLayer()->Count(), before + 1);
        EXPECT_TRUE(LayoutModified);

        QString title;
        WhenShown([&title](QWidget *Message) {
            title = Message->windowTitle();
            for (QPushButton *b : ButtonsOf(Message))
                if (b->text().remove(u'&') == QStringLiteral("Abbrechen")) {
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no Abbrechen";
            ButtonsOf(Message).back()->click();
        });
        EXPECT_FALSE(FWindow->close());
        EXPECT_EQ(title, QStringLiteral("Änderungen speichern?"));
        EXPECT_EQ(GetAktLayer()->Count(), before + 1);
    }
}

TEST_F(MainWindowEditing, ALostReleaseEndsTheDragSoTheNextOneRecordsItsOwnStep)
{
    TFeldBasis *feld = Area(100, 100, 300, 200);
    Click(250, 200);
    Press(250, 200);
    Move(270, 200);
    EXPECT_TRUE(MoveUndoDone);
    FWindow->GestureLost();
    EXPECT_FALSE(MoveUndoDone);
    Press(270, 200);
    Move(290, 200);
    Release(290, 200);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 140);
    EXPECT_EQ(FUndo.Steps,
              (QStringList{QStringLiteral("changed verschoben"), QStringLiteral("changed verschoben")}));
}

TEST_F(MainWindowEditing, CopyPasteLandsNineteenUnitsAwayDuplicateTwenty)
{
    TFeldBasis *feld = Area(100, 100, 300, 200);
    Click(250, 200);
    Act("AcEditCopy")->trigger();
    ASSERT_TRUE(Act("AcEditPaste")->isEnabled());
    Act("AcEditPaste")->trigger();
    ASSERT_EQ(GetAktLayer()->Count(), 2);
    TFeldBasis *pasted = GetAktLayer()->Last();
    EXPECT_EQ(AktFeld, pasted);
    EXPECT_FLOAT_EQ(pasted->WinRect().X, feld->WinRect().X + 19);
    EXPECT_FLOAT_EQ(pasted->WinRect().Y, feld->WinRect().Y + 19);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("new einfügen")});

    FUndo.Steps.clear();
    Act("AcEditDuplicate")->trigger();
    ASSERT_EQ(GetAktLayer()->Count(), 3);
    EXPECT_FLOAT_EQ(GetAktLayer()->Last()->WinRect().X, pasted->WinRect().X + 20);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("new duplizieren")});

    // A new document leaves nothing to paste.
    FWindow->LayoutFile().ClearDocument();
    FWindow->CheckItems();
    EXPECT_EQ(EditHelper().CopyCount(), 0);
    EXPECT_FALSE(Act("AcEditPaste")->isEnabled());
}

namespace {

// The centre of one of a field's handles as the last paint placed it.
TGPPointF MarkCentre(const TFeldBasis *Feld, TMarkPos Mark)
{
    const TRect &r = Feld->Marks()[Mark];
    return {(r.Left + r.Right) / 2.0f, (r.Top + r.Bottom) / 2.0f};
}

} // namespace

// A handle dragged with the mouse: while the button is held the field shows its dotted blue
// focus outline at the size it has taken, over white its own blue; once the button is let go the
// outline is gone. The second drag shows it again, and no outline of the first stays behind.
TEST_F(MainWindowEditing, SizingShowsTheFocusOutlineUntilTheButtonIsLetGo)
{
    FWindow->resize(1600, 1000);
    QTest::qWait(20);
    TLayoutWindow *lw = FWindow->LayoutWindow();
    TPreview *page = lw->Preview();
    TFeldBasis *a = Area(300, 200, 200, 100);
    // Unfilled: white shows through the field, so blue comes only from its outline.
    static_cast<TFeldFlaeche *>(a)->InnerFill()->SetDoFill(false);
    a->EndChanging();
    QTest::mouseClick(page, Qt::LeftButton, {}, PixelOf(lw, 400, 250));
    ASSERT_EQ(AktFeld, a);
    const auto blue = [](const QImage &Image, int X, int Y) {
        const QRgb c = Image.pixel(X, Y);
        return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
    };
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        page->repaint();
        const TGPPointF grip = MarkCentre(a, mpBottomRight);
        const QPoint from = PixelOf(lw, grip.X, grip.Y);
        QTest::mousePress(page, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(page, from + QPoint(10 * i, 6 * i));
        page->repaint();
        const QImage during = page->grab().toImage();
        const TGPRectF r = a->WinRect();
        const QRect outline(PixelOf(lw, r.X, r.Y), PixelOf(lw, r.X + r.Width, r.Y + r.Height));
        QTest::mouseRelease(page, Qt::LeftButton, {}, from + QPoint(40, 24));
        page->repaint();
        const QImage after = page->grab().toImage();
        int32_t onEdge = 0;
        int32_t left = 0;
        for (int y = outline.top() - 2; y <= outline.bottom() + 2; ++y)
            for (int x = outline.left() - 2; x <= outline.right() + 2; ++x) {
                const bool edge = std::abs(x - outline.left()) <= 2 || std::abs(x - outline.right()) <= 2 ||
                                  std::abs(y - outline.top()) <= 2 || std::abs(y - outline.bottom()) <= 2;
                if (edge && blue(during, x, y))
                    ++onEdge;
                if (blue(after, x, y))
                    ++left;
            }
        // Dotted: about every other pixel of the four edges.
        EXPECT_GT(onEdge, (outline.width() + outline.height()) / 2) << "the outline shows while sizing";
        EXPECT_EQ(left, 0) << "no outline after the button is let go";
        EXPECT_TRUE(EditOverlay().Entries().empty());
    }
    EXPECT_GT(a->WinRect().Width, 200);
}

// The card view has an origin; zoomed in and scrolled, the band still starts at the pressed pixel
// and ends at the pointer.
TEST_F(MainWindowEditing, TheRubberBandRunsFromThePressToThePointerInAZoomedScrolledCard)
{
    FWindow->resize(1600, 1000);
    FWindow->SetZoom(300);
    QTest::qWait(20);
    TLayoutWindow *lw = FWindow->LayoutWindow();
    TPreview *page = lw->Preview();
    ASSERT_NE(lw->OriginX(), 0);
    ASSERT_NE(lw->OriginY(), 0);
    lw->HorzScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    lw->VertScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_GT(page->OffsetH(), 0);
    ASSERT_GT(page->OffsetV(), 0);
    const QPoint from(page->width() / 4, page->height() / 4);
    const QPoint to = from + QPoint(page->width() / 3, page->height() / 3);
    const auto dark = [](const QImage &Image, int X, int Y) { return qGray(Image.pixel(X, Y)) < 96; };
    const QImage before = page->grab().toImage();
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    QTest::mouseMove(page, (from + to) / 2);
    QTest::mouseMove(page, to);
    const QImage during = page->grab().toImage();
    QTest::mouseRelease(page, Qt::LeftButton, {}, to);
    QRect band;
    for (int y = 0; y < during.height(); ++y)
        for (int x = 0; x < during.width(); ++x)
            if (dark(during, x, y) && !dark(before, x, y))
                band |= QRect(x, y, 1, 1);
    ASSERT_FALSE(band.isEmpty()) << "the band shows";
    // Pixels and page units round apart by a pixel at most at either end.
    EXPECT_NEAR(band.left(), from.x(), 2);
    EXPECT_NEAR(band.top(), from.y(), 2);
    EXPECT_NEAR(band.right(), to.x(), 2);
    EXPECT_NEAR(band.bottom(), to.y(), 2);
}

// The card view's handles are painted on the sheet and found in window units: both must stand on
// the field as it is drawn. The painted handles hug the field's corners (14 pixels each, outside
// the field), and a press on the painted top-left handle sizes the field from that corner, again
// on the handle as it stands after the first drag.
TEST_F(MainWindowEditing, TheHandlesArePaintedWhereTheyAreGrabbed)
{
    FWindow->resize(1600, 1000);
    FWindow->SetZoom(200);
    QTest::qWait(20);
    TLayoutWindow *lw = FWindow->LayoutWindow();
    TPreview *page = lw->Preview();
    page->repaint();
    const QImage empty = page->grab().toImage();
    TFeldBasis *a = Area(300, 200, 200, 100);
    // The pixels that change between two pictures, searched near the field.
    const QRect zone = QRect(PixelOf(lw, 300, 200), PixelOf(lw, 500, 300)).adjusted(-80, -80, 80, 80);
    const auto changed = [&](const QImage &From, const QImage &To, const QRect &Skip) {
        QRect r;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (From.pixel(x, y) != To.pixel(x, y) && !Skip.contains(x, y))
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        // A click on the empty card leaves nothing selected.
        QTest::mouseClick(page, Qt::LeftButton, {}, PixelOf(lw, 800, 520));
        ASSERT_EQ(AktFeld, nullptr);
        page->repaint();
        const QImage drawn = page->grab().toImage();
        const QRect field = changed(empty, drawn, {});
        ASSERT_FALSE(field.isEmpty());
        QTest::mouseClick(page, Qt::LeftButton, {}, field.center());
        ASSERT_EQ(AktFeld, a);
        page->repaint();
        const QImage marked = page->grab().toImage();
        // The outline on the field's edges is left out; what lies beyond are the handles. A pixel
        // of smoothing and one of rounding either way.
        const QRect handles = changed(drawn, marked, field.adjusted(-2, -2, 2, 2));
        EXPECT_NEAR(handles.left(), field.left() - 14, 2);
        EXPECT_NEAR(handles.top(), field.top() - 14, 2);
        EXPECT_NEAR(handles.right(), field.right() + 14, 2);
        EXPECT_NEAR(handles.bottom(), field.bottom() + 14, 2);
        const TGPRectF before = a->WinRect();
        const QPoint grip = handles.topLeft() + QPoint(7, 7);
        QTest::mousePress(page, Qt::LeftButton, {}, grip);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(page, grip - QPoint(5 * i, 5 * i));
        QTest::mouseRelease(page, Qt::LeftButton, {}, grip - QPoint(20, 20));
        const TGPRectF after = a->WinRect();
        EXPECT_GT(after.Width, before.Width) << "sized, not moved";
        EXPECT_GT(after.Height, before.Height) << "sized, not moved";
        EXPECT_NEAR(after.X + after.Width, before.X + before.Width, 1) << "the right edge stays";
        EXPECT_NEAR(after.Y + after.Height, before.Y + before.Height, 1) << "the bottom edge stays";
    }
}

// What a newcomer does with the mouse and keys, with real mouse and key events: draw an area and
// a text field, move, size and turn them, snap to the grid. Screenshots go to ZV_WALKTHROUGH_DIR.
TEST_F(MainWindowEditing, WalkThroughDrawsMovesSizesTurnsAndSnaps)
{
    QDir().mkpath(qEnvironmentVariable("ZV_WALKTHROUGH_DIR"));
    TFrmMain *w = FWindow.get();
    TLayoutWindow *lw = w->LayoutWindow();
    QWidget *page = lw->Preview();
    w->resize(1200, 860);
    w->SetZoom(200);
    QTest::qWait(50);
    const auto drag = [&](float X1, float Y1, float X2, float Y2, Qt::KeyboardModifiers M = {}) {
        QTest::mousePress(page, Qt::LeftButton, M, PixelOf(lw, X1, Y1));
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(page, PixelOf(lw, X1 + (X2 - X1) * i / 8, Y1 + (Y2 - Y1) * i / 8));
        QTest::mouseRelease(page, Qt::LeftButton, M, PixelOf(lw, X2, Y2));
        QTest::qWait(30);
    };
    const auto click = [&](float X, float Y) {
        QTest::mouseClick(page, Qt::LeftButton, {}, PixelOf(lw, X, Y));
        QTest::qWait(30);
    };

    Act("AcFelderFlaeche")->trigger();
    drag(80, 80, 380, 280);
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    TFeldBasis *area = GetAktLayer()->Last();
    Snap(*w, "edit-01-area-drawn");
    EXPECT_EQ(FUndo.Steps.size(), 1);

    if (Act("AcFelderText")->isEnabled()) {
        Act("AcFelderText")->trigger();
        drag(450, 80, 750, 200);
        Snap(*w, "edit-02-text-drawn");
        EXPECT_EQ(GetAktLayer()->Count(), 2);
    }

    // Select the area and move it with the mouse, then with Ctrl+arrows.
    click(200, 200);
    ASSERT_EQ(AktFeld, area);
    const float x0 = area->WinRect().X;
    drag(200, 200, 300, 260);
    EXPECT_GT(area->WinRect().X, x0 + 50);
    Snap(*w, "edit-03-area-moved");
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Down, Qt::ControlModifier);
    KeyUp(Qt::Key_Control);
    QTest::qWait(30);
    Snap(*w, "edit-04-area-moved-by-keys");

    // Size at the bottom-right handle, then with Shift+arrows.
    QTest::qWait(30);
    const float wide = area->WinRect().Width;
    const TGPPointF corner = MarkCentre(area, mpBottomRight);
    drag(corner.X, corner.Y, corner.X + 120, corner.Y + 60);
    EXPECT_GT(area->WinRect().Width, wide + 60);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    KeyUp(Qt::Key_Shift);
    QTest::qWait(30);
    Snap(*w, "edit-05-area-sized");

    // A second click shows the rotation marks; dragging one turns the area.
    const TGPRectF r = area->WinRect();
    click(r.X + r.Width / 2, r.Y + r.Height / 2);
    EXPECT_TRUE(area->ShowRotMarks());
    QTest::qWait(30);
    Snap(*w, "edit-06-rotation-marks");
    const TGPPointF top = MarkCentre(area, mpTopRight);
    drag(top.X, top.Y, top.X + 60, top.Y + 160);
    EXPECT_TRUE(area->Rotated());
    Snap(*w, "edit-07-area-turned");

    // Raster snapping: a drag lands the snap position on a raster line.
    ASSERT_NE(AktGitter, nullptr);
    if (!Act("AcGitterAnzeigen")->isChecked())
        Act("AcGitterAnzeigen")->trigger();
    AktGitter->SetEinrasten(true);
    w->UpdateGridActions();
    TFeldBasis *text = GetAktLayer()->Count() > 1 ? GetAktLayer()->Last() : area;
    const TGPRectF t = text->WinRect();
    click(t.X + 20, t.Y + 20);
    drag(t.X + 20, t.Y + 20, t.X + 97, t.Y + 143);
    EXPECT_FLOAT_EQ(FloatMod(text->GetSnapPosX() - text->Bereich()->GetGitterRect().X, AktGitter->RasterX()),
                    0);
    Snap(*w, "edit-08-snapped-to-raster");
}

namespace {

QByteArray SavedLayout()
{
    TMemoryStream stream;
    WriteLayoutStream(stream);
    return stream.Bytes();
}

// Equal bytes, or where they first differ.
testing::AssertionResult SameBytes(const QByteArray &A, const QByteArray &B)
{
    if (A == B)
        return testing::AssertionSuccess();
    qsizetype i = 0;
    while (i < A.size() && i < B.size() && A[i] == B[i])
        ++i;
    return testing::AssertionFailure()
           << "sizes " << A.size() << " and " << B.size() << ", first difference at " << i << ": "
           << A.mid(std::max<qsizetype>(0, i - 8), 40).toHex(' ').data() << " / "
           << B.mid(std::max<qsizetype>(0, i - 8), 40).toHex(' ').data();
}

} // namespace

// The window with its own edit helper and undo history.
class MainWindowHistory : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        SetEditHelper(nullptr);
        Start();
        if (AktGitter) {
            AktGitter->SetEinfangen(false);
            AktGitter->SetEinrasten(false);
        }
    }
    void TearDown() override
    {
        FWindow.reset();
        MainWindow::TearDown();
    }
    TFrmMain &W() { return *FWindow; }
    // Only this field selected, as a click on it in the object list would.
    void Only(TFeldBasis *Feld) { W().ChangeFeld(Feld, true, false, false); }
    void Also(TFeldBasis *Feld)
    {
        if (!Feld->Selected())
            W().ChangeFeld(Feld, false, false, false);
    }
    void Drag(float X1, float Y1, float X2, float Y2)
    {
        const auto x = [](float v) { return static_cast<int32_t>(std::lround(v)); };
        W().LWPreviewLayoutMouseDown(Qt::LeftButton, {}, x(X1), x(Y1));
        W().LWPreviewLayoutMouseMove({}, x((X1 + X2) / 2), x((Y1 + Y2) / 2));
        W().LWPreviewLayoutMouseMove({}, x(X2), x(Y2));
        W().LWPreviewLayoutMouseUp(Qt::LeftButton, {}, x(X2), x(Y2));
    }
    // A handle's centre for the marks shown now.
    TGPPointF Handle(TFeldBasis *Feld, TMarkPos Mark)
    {
        Feld->UpdateMarks(1.0f);
        const TRect &r = Feld->Marks()[Mark];
        return {(r.Left + r.Right) / 2.0f, (r.Top + r.Bottom) / 2.0f};
    }
    void ArrowRun(int Key, Qt::KeyboardModifier Modifier, int Times)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FWindow.get();
        for (int i = 0; i < Times; ++i) {
            QKeyEvent press(QEvent::KeyPress, Key, Modifier);
            QApplication::sendEvent(target, &press);
        }
        QKeyEvent up(QEvent::KeyRelease, Modifier == Qt::ShiftModifier ? Qt::Key_Shift : Qt::Key_Control,
                     Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }
};

// Random runs of every editing command: undoing all of them gives the saved bytes of the start,
// redoing all of them the bytes of the end.
TEST_F(MainWindowHistory, UndoingEverythingRestoresTheStartAndRedoingEverythingTheEnd)
{
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    ASSERT_NE(card, nullptr);
    for (uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const auto pick = [&](int32_t Low, int32_t High) {
            return std::uniform_int_distribution<int32_t>(Low, High)(random);
        };
        const auto anyField = [&]() -> TFeldBasis * {
            TLayer *layer = GetAktLayer();
            return layer->Count() == 0 ? nullptr : layer->GetFeld(pick(0, layer->Count() - 1));
        };
        const QByteArray start = SavedLayout();
        const int32_t stepsBefore = UndoRedo().UndoCount();
        const float w = card->Breite();
        const float h = card->Hoehe();
        for (int op = 0; op < 40; ++op) {
            TFeldBasis *f = anyField();
            const int kind = f ? pick(0, 11) : 0;
            switch (kind) {
            case 0: {
                // Every third new field is a graphic, which takes the clipboard's metafile.
                if (pick(0, 2) == 0) {
                    TMemoryStream data;
                    const QByteArray wmf = mfbytes::SampleWmf();
                    data.WriteBuffer(wmf.constData(), wmf.size());
                    ExtClipboard()->SetMemoryStream(CF_METAFILEPICT, data);
                    W().RunAction(QStringLiteral("AcFelderGrafik"));
                } else {
                    W().RunAction(QStringLiteral("AcFelderFlaeche"));
                }
                const float x = static_cast<float>(pick(0, static_cast<int32_t>(w) - 200));
                const float y = static_cast<float>(pick(0, static_cast<int32_t>(h) - 150));
                Drag(x, y, x + static_cast<float>(pick(60, 200)), y + static_cast<float>(pick(60, 150)));
                break;
            }
            case 1: {
                Only(f);
                const TGPRectF r = f->WinRect();
                const float cx = r.X + r.Width / 2, cy = r.Y + r.Height / 2;
                if (f->Rotated() || !f->IsHit(static_cast<int32_t>(cx), static_cast<int32_t>(cy)))
                    break;
                Drag(cx, cy, cx + static_cast<float>(pick(-80, 80)),
                     cy + static_cast<float>(pick(-80, 80)) + 7);
                break;
            }
            case 2: {
                Only(f);
                if (f->Rotated())
                    break;
                const TGPPointF p = Handle(f, mpBottomRight);
                Drag(p.X, p.Y, p.X + static_cast<float>(pick(-30, 80)),
                     p.Y + static_cast<float>(pick(10, 60)));
                break;
            }
            case 3: {
                Only(f);
                if (!f->CanRotate())
                    break;
                f->SetShowRotMarks(true);
                const TGPPointF p = Handle(f, mpTopRight);
                Drag(p.X, p.Y, p.X + static_cast<float>(pick(20, 120)),
                     p.Y + static_cast<float>(pick(20, 120)));
                f->SetShowRotMarks(false);
                break;
            }
            case 4:
                Only(f);
                ArrowRun(Qt::Key_Right, Qt::ControlModifier, pick(1, 3));
                break;
            case 5:
                Only(f);
                ArrowRun(Qt::Key_Down, Qt::ShiftModifier, pick(1, 3));
                break;
            case 6:
                Only(f);
                W().RunAction(pick(0, 1) ? QStringLiteral("AcEditCut") : QStringLiteral("AcEditCopy"));
                W().RunAction(QStringLiteral("AcEditPaste"));
                break;
            case 7:
                Only(f);
                Also(anyField());
                W().RunAction(QStringLiteral("AcEditDuplicate"));
                break;
            case 8:
                Only(f);
                Also(anyField());
                W().RunAction(QStringLiteral("AcEditDelete"));
                break;
            case 9:
                Only(f);
                Also(anyField());
                Also(anyField());
                if (EditHelper().SelCount() >= 2 || f->FeldType() == ftGruppe)
                    W().RunAction(QStringLiteral("AcGruppeGruppiert"));
                break;
            case 10: {
                Only(f);
                Also(anyField());
                const char *align[] = {"AcGruppeHLeft", "AcGruppeVCenter", "AcGruppeHSame", "ACGruppeBreite"};
                W().RunAction(QString::fromUtf8(align[pick(0, 3)]));
                break;
            }
            default:
                Only(f);
                W().RunAction(QStringLiteral("AcPosBereichRight"));
                break;
            }
        }
        const QByteArray end = SavedLayout();
        const int32_t steps = UndoRedo().UndoCount() - stepsBefore;
        ASSERT_GT(steps, 10);
        ASSERT_LT(UndoRedo().UndoCount(), 100);
        for (int32_t i = 0; i < steps; ++i)
            ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditUndo"))) << i;
        EXPECT_TRUE(SameBytes(SavedLayout(), start));
        for (int32_t i = 0; i < steps; ++i)
            ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditRedo"))) << i;
        EXPECT_TRUE(SameBytes(SavedLayout(), end));
        EditHelper().ClearSelBuffer();
        AktFeld = nullptr;
        GetFelder()->ClearList();
        UndoRedo().Clear();
    }
    QApplication::clipboard()->clear();
}

// A layout file cut anywhere, opened over a named layout with unsaved changes: the message comes,
// and the open layout stays as it was, with its name, its changes and its undo history.
TEST_F(MainWindowHistory, AFileCutAnywhereLeavesTheOpenLayoutAsItWas)
{
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    const auto draw = [&](float X, float Y) {
        W().RunAction(QStringLiteral("AcFelderFlaeche"));
        Drag(X, Y, X + 150, Y + 90);
    };
    UserColors() = {0xFF102030, 0xFF405060};
    draw(100, 100);
    draw(300, 150);
    QString message;
    ASSERT_TRUE(SaveLayoutFile(LayoutsFolder() + QStringLiteral("Heil"), false, message)) << message.toStdString();
    QFile saved(LayoutsFolder() + QStringLiteral("Heil.bzr"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray whole = saved.readAll();
    ASSERT_GT(whole.size(), 300);

    // The open layout: named, other colours, one more field, not saved.
    LayoutName = QStringLiteral("Offen");
    LayoutFileBase = LayoutsFolder() + QStringLiteral("Offen");
    UserColors() = {0xFFAABBCC};
    draw(500, 120);
    ASSERT_TRUE(LayoutModified);
    const int32_t steps = UndoRedo().UndoCount();
    ASSERT_GT(steps, 0);
    const QByteArray before = SavedLayout();
    const int32_t fields = GetFelder()->Count();

    const QString cut = LayoutsFolder() + QStringLiteral("Kaputt.bzr");
    for (int32_t i = 1; i <= 20; ++i) {
        const qsizetype at = whole.size() * i / 21;
        SCOPED_TRACE(testing::Message() << "cut at " << at);
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole.left(at));
        file.close();
        QString title;
        WhenShown([&title](QWidget *Modal) {
            title = Modal->windowTitle();
            ButtonsOf(Modal).front()->click();
        });
        EXPECT_FALSE(W().LayoutFile().OpenLayoutFile(cut));
        EXPECT_TRUE(title == QStringLiteral("Fehler in Layout-Datei!") ||
                    title == QStringLiteral("Falsche Layout-Version"))
            << title.toStdString();
        EXPECT_EQ(LayoutName, QStringLiteral("Offen"));
        EXPECT_EQ(LayoutFileBase, LayoutsFolder() + QStringLiteral("Offen"));
        EXPECT_TRUE(LayoutModified);
        EXPECT_EQ(GetFelder()->Count(), fields);
        EXPECT_EQ(UndoRedo().UndoCount(), steps);
        ASSERT_TRUE(SameBytes(SavedLayout(), before));
    }
    // The history still undoes the field drawn last, and redoes it.
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditUndo")));
    EXPECT_EQ(GetFelder()->Count(), fields - 1);
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditRedo")));
    EXPECT_TRUE(SameBytes(SavedLayout(), before));
    // The complete file still opens.
    LayoutModified = false;
    ASSERT_TRUE(W().LayoutFile().OpenLayoutFile(LayoutsFolder() + QStringLiteral("Heil.bzr")));
    EXPECT_EQ(LayoutName, QStringLiteral("Heil"));
    EXPECT_EQ(GetFelder()->Count(), 2);
    EXPECT_EQ(UndoRedo().UndoCount(), 0);
}

// The real window driven by mouse and key events: an area and a text field drawn, moved with
// the mouse and Ctrl+arrows, sized at a handle and with Shift+arrows, turned and grouped; every
// step undone and redone; saved and opened again with the same records.
// A picture pasted from the clipboard and grouped with a text, saved; the program started again,
// the file opened from the recent-file menu and "Zoom: 300%" chosen, twice: the picture is
// rendered anew at three times its scale without a click on the group.
TEST_F(MainWindowHistory, AGroupedPictureIsRenderedAnewAfterAReopenAndAZoom)
{
    TFrmMain *w = &W();
    QImage picture(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 10 + y / 10) % 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0));
    ExtClipboard()->SetImage(picture);
    QTest::qWait(20);
    ASSERT_TRUE(Act("AcEditPasteBild")->isEnabled());
    Act("AcEditPasteBild")->trigger();
    ExtClipboard()->Clear();
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    TFeldBasis *bild = GetAktLayer()->Last();
    ASSERT_EQ(bild->FeldType(), ftBild);
    Act("AcFelderText")->trigger();
    Drag(650, 100, 850, 200);
    ASSERT_EQ(GetAktLayer()->Count(), 2);
    auto *text = dynamic_cast<TFeldTextBasis *>(GetAktLayer()->Last());
    ASSERT_NE(text, nullptr);
    text->SetText(QStringLiteral("Hallo Welt"));
    text->EndChanging();
    Only(text);
    Also(bild);
    Act("AcGruppeGruppiert")->trigger();
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    const QString saved = QDir(LayoutsFolder()).filePath(QStringLiteral("Gruppiert.bzr"));
    LayoutFileDialog = [&](QWidget *, const TLayoutFileDialog &) { return saved; };
    Act("AcDateiSpeichern")->trigger();
    LayoutFileDialog = nullptr;
    ASSERT_TRUE(QFile::exists(saved));

    const QStringList recent = History();
    ZoomThread->Clear();
    FWindow.reset();
    Start();
    w = &W();
    History() = recent;
    w->UpdateHistoryMenu();
    w->resize(1200, 860);
    QWidget *page = w->LayoutWindow()->Preview();
    auto *button = w->findChild<QToolButton *>(QStringLiteral("BtnOeffnen"));
    ASSERT_NE(button, nullptr);
    QAction *zoom300 = nullptr;
    for (QAction *item : w->findChildren<QAction *>())
        if (item->text() == QStringLiteral("Zoom: &300%"))
            zoom300 = item;
    ASSERT_NE(zoom300, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(button->menu(), nullptr);
        QAction *entry = button->menu()->actions().value(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(AccelShown(entry->text()), QStringLiteral("1 Gruppiert"));
        entry->trigger();
        TFeldBasis *member = nullptr;
        for (TFeldBasis *f : GetFelder()->List())
            if (f->FeldType() == ftBild)
                member = f;
        ASSERT_NE(member, nullptr);
        ASSERT_NE(member->Gruppe(), nullptr);
        ASSERT_FALSE(member->Gruppe()->Selected());
        QTest::qWait(100);
        ASSERT_NE(member->ShowBitmap(), nullptr);
        const int before = int(member->ShowBitmap()->GetWidth());
        zoom300->trigger();
        const auto rendered = [&] {
            return member->ShowBitmap() && int(member->ShowBitmap()->GetWidth()) > 2 * before &&
                   !ZoomThread->Busy();
        };
        for (int i = 0; i < 1000 && !rendered(); ++i)
            QTest::qWait(10);
        ASSERT_NE(member->ShowBitmap(), nullptr);
        EXPECT_NEAR(double(member->ShowBitmap()->GetWidth()) / before, 3.0, 0.1);
        EXPECT_FALSE(member->Gruppe()->Selected());
    }
    History().clear();
    QFile::remove(saved);
}

TEST_F(MainWindowHistory, RealEventsEditUndoRedoSaveAndReopen)
{
    TFrmMain *w = &W();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    TLayoutWindow *lw = w->LayoutWindow();
    QWidget *page = lw->Preview();
    w->resize(1200, 860);
    w->SetZoom(200);
    QTest::qWait(50);
    const auto drag = [&](float X1, float Y1, float X2, float Y2) {
        QTest::mousePress(page, Qt::LeftButton, {}, PixelOf(lw, X1, Y1));
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(page, PixelOf(lw, X1 + (X2 - X1) * i / 6, Y1 + (Y2 - Y1) * i / 6));
        QTest::mouseRelease(page, Qt::LeftButton, {}, PixelOf(lw, X2, Y2));
        QTest::qWait(20);
    };
    const auto click = [&](float X, float Y, Qt::KeyboardModifiers M = {}) {
        QTest::mouseClick(page, Qt::LeftButton, M, PixelOf(lw, X, Y));
        QTest::qWait(20);
    };
    const QByteArray start = SavedLayout();

    Act("AcFelderFlaeche")->trigger();
    drag(80, 80, 380, 280);
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    TFeldBasis *area = GetAktLayer()->Last();
    // The area's dialog held the focus; the window takes it back as the desktop gives it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(Act("AcFelderText")->isEnabled());
    Act("AcFelderText")->trigger();
    drag(450, 80, 750, 200);
    ASSERT_EQ(GetAktLayer()->Count(), 2);
    TFeldBasis *text = GetAktLayer()->Last();
    // So did the text's dialog.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    click(200, 200);
    ASSERT_EQ(AktFeld, area);
    drag(200, 200, 260, 240);
    ArrowRun(Qt::Key_Right, Qt::ControlModifier, 2);
    QTest::qWait(30);
    const TGPPointF corner = MarkCentre(area, mpBottomRight);
    drag(corner.X, corner.Y, corner.X + 80, corner.Y + 40);
    ArrowRun(Qt::Key_Right, Qt::ShiftModifier, 2);
    const TGPRectF r = area->WinRect();
    click(r.X + r.Width / 2, r.Y + r.Height / 2);
    ASSERT_TRUE(area->ShowRotMarks());
    QTest::qWait(30);
    const TGPPointF turn = MarkCentre(area, mpTopRight);
    drag(turn.X, turn.Y, turn.X + 60, turn.Y + 120);
    EXPECT_TRUE(area->Rotated());

    const TGPRectF t = text->WinRect();
    click(t.X + t.Width / 2, t.Y + t.Height / 2, Qt::ShiftModifier);
    ASSERT_EQ(EditHelper().SelCount(), 2);
    Act("AcGruppeGruppiert")->trigger();
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    EXPECT_EQ(GetAktLayer()->Last()->FeldType(), ftGruppe);
    QTest::qWait(30);
    Snap(*w, "edit-09-grouped");
    const QByteArray end = SavedLayout();

    int32_t undone = 0;
    while (Act("AcEditUndo")->isEnabled() && undone < 100) {
        Act("AcEditUndo")->trigger();
        ++undone;
    }
    // Two new fields, a drag, a Ctrl+arrow run, a handle drag, a Shift+arrow run, a turn, a group.
    EXPECT_EQ(undone, 8);
    EXPECT_TRUE(SameBytes(SavedLayout(), start));
    EXPECT_EQ(GetAktLayer()->Count(), 0);
    QTest::qWait(30);
    Snap(*w, "edit-10-all-undone");
    for (int32_t i = 0; i < undone; ++i) {
        Act("AcEditRedo")->trigger();
        if (i == 3) {
            QTest::qWait(30);
            Snap(*w, "edit-11-four-steps-redone");
        }
    }
    QTest::qWait(30);
    Snap(*w, "edit-12-all-redone");
    EXPECT_FALSE(Act("AcEditRedo")->isEnabled());
    EXPECT_TRUE(SameBytes(SavedLayout(), end));

    const QString saved = QDir(LayoutsFolder()).filePath(QStringLiteral("Bearbeitet.bzr"));
    LayoutFileDialog = [&](QWidget *, const TLayoutFileDialog &) { return saved; };
    Act("AcDateiSpeichern")->trigger();
    LayoutFileDialog = nullptr;
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(w->LayoutFile().OpenLayoutFile(saved));
    EXPECT_EQ(GetAktLayer()->Count(), 1);
    EXPECT_TRUE(SameBytes(SavedLayout(), end));
}

TEST_F(MainWindowEditing, APictureDroppedOnEmptyCardSpaceBecomesAPictureField)
{
    QTemporaryDir dir;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = dir.filePath(QStringLiteral("Logo.png"));
    ASSERT_TRUE(picture.save(file));
    FWindow->LWPreviewDropFiles({file, dir.filePath(QStringLiteral("notiz.txt"))}, 100, 80);
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    TFeldBasis *feld = GetAktLayer()->Last();
    EXPECT_EQ(feld->FeldType(), ftBild);
    EXPECT_FLOAT_EQ(feld->Width(), 500);
    EXPECT_FLOAT_EQ(feld->Height(), 500);
    EXPECT_EQ(AktFeld, feld);
    EXPECT_EQ(FWindow->HitAreaShown(), haBRight);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("new hinzugefügt")});
    // Files of other kinds are no pictures: nothing happens.
    FWindow->LWPreviewDropFiles({dir.filePath(QStringLiteral("notiz.txt"))}, 700, 80);
    EXPECT_EQ(GetAktLayer()->Count(), 1);
}

TEST_F(MainWindowEditing, MetafilesBecomeGraphicFieldsAndReplaceAGraphicOnlyAfterYes)
{
    QTemporaryDir dir;
    const auto write = [&](const char *Name, const QByteArray &Bytes) {
        const QString file = dir.filePath(QString::fromUtf8(Name));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return file;
    };
    const QString wmf = write("Stern.wmf", mfbytes::SampleWmf());
    const QString emf = write("Mond.emf", mfbytes::SampleEmf());
    FWindow->LWPreviewDropFiles({wmf, emf}, 100, 80);
    ASSERT_EQ(GetAktLayer()->Count(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(GetAktLayer()->GetFeld(i)->FeldType(), ftGrafik);
        EXPECT_FLOAT_EQ(GetAktLayer()->GetFeld(i)->Width(), 500);
    }
    EXPECT_EQ(FUndo.Steps,
              (QStringList{QStringLiteral("new hinzugefügt"), QStringLiteral("new hinzugefügt")}));
    auto *grafik = dynamic_cast<TFeldGrafik *>(AktFeld);
    ASSERT_NE(grafik, nullptr);
    const QByteArray before = grafik->Grafik();
    const TGPRectF r = grafik->WinRect();
    const int32_t x = static_cast<int32_t>(r.X + r.Width / 2), y = static_cast<int32_t>(r.Y + r.Height / 2);
    const QString other = before == mfbytes::SampleWmf() ? emf : wmf;

    // "Grafik ersetzen?" answered No keeps the graphic and records nothing; Yes replaces it in one step.
    for (const bool yes : {false, true}) {
        FUndo.Steps.clear();
        QString asked;
        WhenShown([&](QWidget *Modal) {
            asked = Modal->windowTitle();
            ButtonsOf(Modal).at(yes ? 0 : 1)->click();
        });
        FWindow->LWPreviewDropFiles({other}, x, y);
        EXPECT_EQ(asked, QStringLiteral("Grafik ersetzen?"));
        EXPECT_EQ(GetAktLayer()->Count(), 2);
        EXPECT_EQ(grafik->Grafik(),
                  yes ? (other == emf ? mfbytes::SampleEmf() : mfbytes::SampleWmf()) : before);
        EXPECT_EQ(FUndo.Steps, yes ? QStringList{QStringLiteral("changed Grafik ersetzt")} : QStringList{});
    }
}

TEST_F(MainWindowEditing, ANewGraphicTakesTheClipboardsMetafile)
{
    TMemoryStream data;
    const QByteArray wmf = mfbytes::SampleWmf();
    data.WriteBuffer(wmf.constData(), wmf.size());
    ExtClipboard()->SetMemoryStream(CF_METAFILEPICT, data);
    ASSERT_TRUE(Act("AcFelderGrafik")->isEnabled());
    Act("AcFelderGrafik")->trigger();
    Press(100, 100);
    Move(300, 250);
    Release(300, 250);
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    auto *grafik = dynamic_cast<TFeldGrafik *>(GetAktLayer()->Last());
    ASSERT_NE(grafik, nullptr);
    EXPECT_EQ(grafik->Grafik(), wmf);
    EXPECT_EQ(grafik->Datei(), QStringLiteral("(Aus Zwischenablage)"));
    QApplication::clipboard()->clear();
}

TEST_F(MainWindowEditing, TheDeleteKeyDeletesTheSelectionInOneStep)
{
    Area(100, 100, 200, 100);
    Area(400, 100, 200, 100);
    Click(200, 150);
    Click(500, 150, Qt::ShiftModifier);
    ASSERT_EQ(EditHelper().SelCount(), 2);
    Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(GetAktLayer()->Count(), 0);
    EXPECT_EQ(EditHelper().SelCount(), 0);
    EXPECT_EQ(AktFeld, nullptr);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("deleted löschen")});
}

TEST_F(MainWindowEditing, LosingTheWindowMidDragEndsTheDrag)
{
    TFeldBasis *feld = Area(100, 100, 300, 200);
    Click(250, 200);
    Press(250, 200);
    Move(280, 200);
    ASSERT_TRUE(MoveUndoDone);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(FWindow.get(), &deactivate);
    EXPECT_FALSE(MoveUndoDone);
    // The moves that follow belong to no drag.
    Move(330, 200);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 130);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("changed verschoben")});
    // Text paths and text rectangles wait for their tool windows.
    EXPECT_FALSE(Act("AcEditTextPath")->isEnabled());
    EXPECT_FALSE(Act("AcEditTextRect")->isEnabled());
}

// The box lists the selection's kinds as the edit helper counts them: one "name: count" line per
// kind, in the order of the kinds (a text before areas, though "Fläche" sorts first by name).
TEST_F(MainWindowEditing, TheCurrentObjectBoxCountsTheSelectionPerKindInKindOrder)
{
    Area(100, 100, 200, 100);
    TFeldBasis *second = Area(500, 100, 200, 100);
    TCZNFelder *felder = GetFelder();
    TFeldBasis *text = felder->Add(felder->CreateFeld(FeldTypeID(ftText)));
    text->SetBereich(GetLayout()->GetBereich(0));
    text->ChangeWinRect(100, 300, 200, 100);
    text->SetIstNeu(false);
    text->EndChanging();
    GetAktLayer()->AddFeld(text, nullptr);
    const auto box = [this] {
        QStringList lines;
        auto *list = FWindow->findChild<QListWidget *>(QStringLiteral("LBSelection"));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return FWindow->findChild<QLabel *>(QStringLiteral("TxtSelCount"))->text() + u'|' + lines.join(u'|');
    };

    Press(50, 50);
    Move(750, 450);
    Release(750, 450);
    ASSERT_EQ(EditHelper().SelCount(), 3);
    EXPECT_EQ(box(), QStringLiteral("3 Felder ausgewählt:|Text: 1|Fläche: 2"));
    // One area taken out again: the lines follow.
    Click(600, 150, Qt::ShiftModifier);
    ASSERT_FALSE(second->Selected());
    EXPECT_EQ(box(), QStringLiteral("2 Felder ausgewählt:|Text: 1|Fläche: 1"));
}

// The zoom slider: a tick every fifty percent with a label every hundred, a short thumb over the
// marks below it, no raised edge of its own and a small narrow face.
TEST_F(MainWindow, TheZoomBarTicksEveryFiftyUnderAShortThumbWithoutABevel)
{
    TFrmMain &w = Start();
    TZoomTrackBar *zoom = w.ZoomBar();
    EXPECT_EQ(zoom->Min(), 100);
    EXPECT_EQ(zoom->Max(), 400);
    EXPECT_EQ(zoom->Frequency(), 50);
    EXPECT_EQ(zoom->PageSize(), 50);
    EXPECT_EQ(zoom->ThumbLength(), 15);
    EXPECT_EQ(zoom->TickMarks(), tmBottomRight);
    EXPECT_EQ(zoom->TrackBar()->height(), 15 + 7);
    EXPECT_EQ(zoom->BevelOuter(), bvNone);
    EXPECT_EQ(zoom->font().pointSize(), 8);
    EXPECT_LT(zoom->font().stretch(), int(QFont::Unstretched));
    EXPECT_EQ(zoom->Labels(), (QStringList{QStringLiteral("100"), QString(), QStringLiteral("200"), QString(),
                                           QStringLiteral("300"), QString(), QStringLiteral("400")}));
    // Labels stand under the hundreds only; the ticks between them carry none.
    EXPECT_TRUE(zoom->LabelRect(0).isValid());
    EXPECT_FALSE(zoom->LabelRect(1).isValid());
    EXPECT_NEAR(zoom->LabelRect(2).center().x(), zoom->TickPos(200), 2);
    // No highlight along the top edge and no shadow along the bottom, as a raised bevel draws.
    const QImage shot = zoom->grab().toImage();
    int light = 0, dark = 0;
    for (int x = 2; x < shot.width() - 2; ++x) {
        light += shot.pixelColor(x, 0) == QtColor(clBtnHighlight);
        dark += shot.pixelColor(x, shot.height() - 1) == QtColor(clBtnShadow);
    }
    EXPECT_LT(light, shot.width() / 2);
    EXPECT_LT(dark, shot.width() / 2);
}

TEST_F(MainWindowEditing, TheWheelOverThePageZoomsByFiftyAndScrollsWithCtrlOrShift)
{
    TLayoutWindow *lw = FWindow->LayoutWindow();
    QWidget *page = lw->Preview();
    FWindow->SetZoom(200);
    const QPointF at(page->width() / 2.0, page->height() / 2.0);
    const auto wheel = [&](int Delta, Qt::KeyboardModifiers M) {
        QWheelEvent event(at, page->mapToGlobal(at), {}, {0, Delta}, Qt::NoButton, M, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(page, &event);
    };
    wheel(120, {});
    EXPECT_EQ(lw->Zoom(), 250);
    wheel(-120, {});
    wheel(-120, {});
    EXPECT_EQ(lw->Zoom(), 150);
    const int32_t scroll = lw->VertScrollBar()->Position();
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(lw->Zoom(), 150);
    EXPECT_GE(lw->VertScrollBar()->Position(), scroll);
}

TEST_F(MainWindowHistory, DeleteTakesTheActiveGuideLineFirstThenTheSelection)
{
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    ASSERT_NE(AktEditSeite, nullptr);
    TFuehrungslinien *linien = AktEditSeite->FLinien();
    ASSERT_NE(linien, nullptr);
    TCZNFelder *felder = GetFelder();
    TFeldBasis *feld = felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche)));
    feld->SetBereich(GetLayout()->GetBereich(0));
    feld->ChangeWinRect(100, 100, 200, 100);
    feld->SetIstNeu(false);
    feld->EndChanging();
    GetAktLayer()->AddFeld(feld, nullptr);
    Only(feld);
    const TFuehrungslinie *linie = linien->CreateNewLine(AktEditSeite->SeitenID(), 400, 200, 90);
    ASSERT_NE(linie, nullptr);
    const int32_t id = linie->ID();
    const int32_t steps = UndoRedo().UndoCount();
    const auto deleteKey = [&] {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &W();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    };
    deleteKey();
    EXPECT_EQ(linien->Count(), 0);
    EXPECT_EQ(GetAktLayer()->Count(), 1);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 1);
    deleteKey();
    EXPECT_EQ(GetAktLayer()->Count(), 0);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 2);
    W().RunAction(QStringLiteral("AcEditUndo"));
    W().RunAction(QStringLiteral("AcEditUndo"));
    ASSERT_EQ(linien->Count(), 1);
    EXPECT_EQ(linien->Linie(0)->ID(), id);
    EXPECT_EQ(GetAktLayer()->Count(), 1);
}

TEST_F(MainWindowHistory, UndoingAThreeFieldDeleteRestoresTheirOrderAndSelection)
{
    TCZNFelder *felder = GetFelder();
    std::vector<TFeldBasis *> made;
    for (int i = 0; i < 4; ++i) {
        TFeldBasis *feld = felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche)));
        feld->SetBereich(GetLayout()->GetBereich(0));
        feld->ChangeWinRect(100.0f + 120 * i, 100, 100, 100);
        feld->SetIstNeu(false);
        feld->EndChanging();
        GetAktLayer()->AddFeld(feld, nullptr);
        made.push_back(feld);
    }
    std::vector<int32_t> ids;
    for (TFeldBasis *feld : GetAktLayer()->FelderList())
        ids.push_back(feld->ID());
    // Selected against their z order.
    Only(made[3]);
    Also(made[0]);
    Also(made[2]);
    W().RunAction(QStringLiteral("AcEditDelete"));
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditUndo")));
    std::vector<int32_t> after;
    for (TFeldBasis *feld : GetAktLayer()->FelderList())
        after.push_back(feld->ID());
    EXPECT_EQ(after, ids);
    EXPECT_EQ(EditHelper().SelCount(), 3);
    for (TFeldBasis *feld : GetAktLayer()->FelderList())
        EXPECT_EQ(feld->Selected(), feld->ID() != ids[1]) << feld->ID();
}

TEST_F(MainWindowEditing, APictureOnTheClipboardBecomesAPictureFieldAtTheCardMargins)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ExtClipboard()->SetImage(picture);
    QTest::qWait(20);
    ASSERT_TRUE(FWindow->RunAction(QStringLiteral("AcEditPasteBild")));
    ASSERT_EQ(GetAktLayer()->Count(), 1);
    TFeldBasis *feld = GetAktLayer()->Last();
    EXPECT_EQ(feld->FeldType(), ftBild);
    EXPECT_FLOAT_EQ(feld->Width(), 500);
    EXPECT_EQ(AktFeld, feld);
    EXPECT_EQ(FUndo.Steps, QStringList{QStringLiteral("new neu (aus Zwischenablage)")});
    ExtClipboard()->Clear();
}

// Notes the progress steps of a command while it is the installed progress line.
class CountingSteps : public IProgressLine
{
public:
    CountingSteps() : FBefore(&ProgressLine()) { SetProgressLine(this); }
    ~CountingSteps() override { SetProgressLine(FBefore); }
    CountingSteps(const CountingSteps &) = delete;
    CountingSteps &operator=(const CountingSteps &) = delete;
    void InitLine(int32_t MaxValue) override
    {
        Max = MaxValue;
        Steps = 0;
        Status = StatusText();
    }
    void OneStep() override { ++Steps; }
    void PaintLine(int32_t) override {}
    int32_t Max = 0;
    // Counted from the line's start; loading a picture may step it too.
    int32_t Steps = 0;
    // The status text while the files are placed.
    QString Status;

private:
    IProgressLine *FBefore;
};

TEST_F(MainWindowEditing, SeveralPictureFilesOnTheClipboardArePastedAfterTheQuestion)
{
    QTemporaryDir dir;
    QList<QUrl> urls;
    for (const char *name : {"Rot.png", "Gruen.png", "Blau.png"}) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString file = dir.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(picture.save(file));
        urls << QUrl::fromLocalFile(file);
    }
    // Answered "Abbrechen" first: nothing is placed; then "Ja": one field per file.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        auto *data = new QMimeData;
        data->setUrls(urls);
        QApplication::clipboard()->setMimeData(data);
        QTest::qWait(20);
        FUndo.Steps.clear();
        ShowStatusText(QString());
        QString asked;
        WhenShown([&](QWidget *Modal) {
            asked =
                Modal->windowTitle() + u'|' +
                Modal->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName().section(u'\n', 0, 0);
            ButtonsOf(Modal).at(yes ? 0 : 1)->click();
        });
        CountingSteps steps;
        ASSERT_TRUE(FWindow->RunAction(QStringLiteral("AcEditPasteBild")));
        EXPECT_EQ(asked,
                  QStringLiteral("Mehrere Bilder in Zwischenablage:|In der Zwischenablage befinden sich 3 "
                                 "Bilder."));
        EXPECT_EQ(GetAktLayer()->Count(), yes ? 3 : 0);
        EXPECT_EQ(steps.Max, yes ? 3 : 0);
        EXPECT_GE(steps.Steps, steps.Max);
        EXPECT_EQ(steps.Status, yes ? QStringLiteral("3 Bilder aus Zwischenablage einfügen ...") : QString());
        if (!yes)
            continue;
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(GetAktLayer()->GetFeld(i)->FeldType(), ftBild);
            EXPECT_FLOAT_EQ(GetAktLayer()->GetFeld(i)->Width(), 500);
        }
        EXPECT_EQ(AktFeld, GetAktLayer()->Last());
        EXPECT_EQ(FUndo.Steps, QStringList(3, QStringLiteral("new neu (aus Zwischenablage)")));
    }
    ExtClipboard()->Clear();
}

TEST_F(MainWindowEditing, DroppedPicturesStepTheProgressLinePerFile)
{
    QTemporaryDir dir;
    QStringList files;
    for (const char *name : {"Eins.png", "Zwei.png", "Drei.png"}) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        files << dir.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(picture.save(files.back()));
    }
    WhenShown([](QWidget *Modal) { ButtonsOf(Modal).at(0)->click(); });
    CountingSteps steps;
    FWindow->LWPreviewDropFiles(files, 100, 80);
    EXPECT_EQ(GetAktLayer()->Count(), 3);
    EXPECT_EQ(steps.Max, 3);
    EXPECT_GE(steps.Steps, 3);
    EXPECT_EQ(steps.Status, QStringLiteral("3 Bildfelder erzeugen ..."));
}

TEST_F(MainWindowEditing, AFieldWithEqualSidesKeepsItsProportionsAtACorner)
{
    const struct
    {
        bool Gleichseitig;
        float dw, dh;
    } cases[] = {{false, 60, 20}, {true, 60, 60}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Gleichseitig);
        TFeldBasis *feld = Area(100, 100, 200, 200);
        feld->SetGleichseitig(c.Gleichseitig);
        Click(200, 200);
        feld->UpdateMarks(1.0f);
        const TRect &m = feld->Marks()[mpBottomRight];
        const int32_t x = (m.Left + m.Right) / 2;
        const int32_t y = (m.Top + m.Bottom) / 2;
        Press(x, y);
        Move(x + 60, y + 20);
        Release(x + 60, y + 20);
        EXPECT_FLOAT_EQ(feld->WinRect().Width, 200 + c.dw);
        EXPECT_FLOAT_EQ(feld->WinRect().Height, 200 + c.dh);
        EXPECT_EQ(FUndo.Steps.back(), QStringLiteral("changed Größe verändert"));
        EditHelper().ClearSelBuffer();
        GetFelder()->ClearList();
        AktFeld = nullptr;
    }
}

TEST_F(MainWindowEditing, CtrlTabStepsThroughTheLayerAndWraps)
{
    TFeldBasis *a = Area(100, 100, 100, 100);
    TFeldBasis *b = Area(300, 100, 100, 100);
    TFeldBasis *c = Area(500, 100, 100, 100);
    Click(150, 150);
    ASSERT_EQ(AktFeld, a);
    std::vector<TFeldBasis *> seen;
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Tab, Qt::ControlModifier);
        seen.push_back(AktFeld);
    }
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    seen.push_back(AktFeld);
    EXPECT_EQ(seen, (std::vector<TFeldBasis *>{b, c, a, c}));
    EXPECT_EQ(EditHelper().SelCount(), 1);
}

TEST_F(MainWindowEditing, ADoubleClickOnStackedFieldsOpensTheOneCurrentBeforeIt)
{
    TFeldBasis *below = Area(100, 100, 300, 200);
    TFeldBasis *above = Area(150, 150, 300, 200);
    Click(300, 250);
    ASSERT_EQ(AktFeld, above);
    // The first click of a double click already moves the selection down.
    Click(300, 250);
    ASSERT_EQ(AktFeld, below);
    FWindow->LWPreviewLayoutDblClick();
    Release(300, 250);
    EXPECT_EQ(AktFeld, above);
    EXPECT_EQ(EditHelper().SelCount(), 1);
    EXPECT_TRUE(above->Selected());
    EXPECT_FALSE(below->Selected());
}

TEST_F(MainWindowEditing, ThePropertyPanelDocksCollapsedAndShowsTheSelectionOnceExpanded)
{
    // A window with room for the open panel beside the card view (in a narrower one it gives way).
    FWindow->resize(1440, 900);
    auto *strip = FWindow->findChild<QWidget *>(QStringLiteral("PnEigenschaften"));
    TFraEigenschaften *panel = FraEigenschaften();
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), strip);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(strip->width(), TFraEigenschaften::CollapsedWidth);

    // Collapsed, a selection fills nothing.
    TFeldBasis *feld = Area(100, 100, 300, 150);
    Click(200, 150);
    ASSERT_EQ(AktFeld, feld);
    EXPECT_EQ(panel->HeaderText(), QStringLiteral("(Kein Objekt ausgewählt)"));

    strip->findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_GE(strip->width(), TFraEigenschaften::ExpandedWidth);
    EXPECT_EQ(panel->HeaderText(), QStringLiteral("Fläche (") + feld->GetFeldName() + u')');
    EXPECT_EQ(panel->SectionBox()->findChildren<TFraEigenschaft *>(Qt::FindDirectChildrenOnly).size(), 4);

    Click(800, 450);
    EXPECT_EQ(panel->HeaderText(), QStringLiteral("(Kein Objekt ausgewählt)"));
    EXPECT_TRUE(panel->SectionBox()->findChildren<TFraEigenschaft *>(Qt::FindDirectChildrenOnly).isEmpty());

    panel->BtnClose->Click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(strip->width(), TFraEigenschaften::CollapsedWidth);
}

// Whichever way the last selected field leaves the selection, the open panel lets go of it, and
// shows it again when it comes back.
TEST_F(MainWindowEditing, ThePropertyPanelLetsGoOfTheLastFieldTakenOutOfTheSelection)
{
    TFraEigenschaften *panel = FraEigenschaften();
    ASSERT_NE(panel, nullptr);
    FWindow->findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
    TFeldBasis *feld = Area(100, 100, 300, 150);
    const QString shown = QStringLiteral("Fläche (") + feld->GetFeldName() + u')';
    const auto sections = [panel] {
        return panel->SectionBox()->findChildren<TFraEigenschaft *>(Qt::FindDirectChildrenOnly).size();
    };
    const struct
    {
        const char *Way;
        std::function<void()> Toggle;
    } ways[] = {
        {"shift-click on the card", [this] { Click(200, 150, Qt::ShiftModifier); }},
        {"toggle from the overview", [this, feld] { FWindow->ChangeFeld(feld, false, true, false); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Way);
        Click(200, 150);
        ASSERT_EQ(EditHelper().SelCount(), 1);
        ASSERT_EQ(panel->HeaderText(), shown);
        for (int round = 0; round < 2; ++round) {
            way.Toggle();
            EXPECT_EQ(EditHelper().SelCount(), 0);
            EXPECT_EQ(panel->HeaderText(), QStringLiteral("(Kein Objekt ausgewählt)"));
            EXPECT_EQ(sections(), 0);
            way.Toggle();
            EXPECT_EQ(EditHelper().SelCount(), 1);
            EXPECT_EQ(panel->HeaderText(), shown);
            EXPECT_EQ(sections(), 4);
        }
    }
}

namespace {

// The IDs of a layer's fields, bottom first.
std::vector<int32_t> Order(const TLayer &Layer)
{
    std::vector<int32_t> ids;
    for (const TFeldBasis *feld : Layer.FelderList())
        ids.push_back(feld->ID());
    return ids;
}

// A finished area filled with Color on Bereich, on top of Layer.
TFeldBasis *FilledArea(TLayoutBereich *Bereich, TLayer *Layer, float X, float Y, ARGB Color, float W = 200,
                       float H = 120)
{
    TCZNFelder *felder = GetFelder();
    auto *area = static_cast<TFeldFlaeche *>(felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche))));
    area->SetBereich(Bereich);
    area->ChangeWinRect(X, Y, W, H);
    area->InnerFill()->SetDoFill(true);
    area->InnerFill()->SetBGColor(Color);
    area->SetIstNeu(false);
    area->EndChanging();
    Layer->AddFeld(area, nullptr);
    return area;
}

// Whether the page's layers, as the print run paints them, put anything on the sheet.
bool PagePaintsSomething(TLayoutSeite *Seite)
{
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        TMyGraphics graphics(&image, false, false);
        Seite->Layers()->Paint(graphics, Seite);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

} // namespace

// Each arrange command on one field, on several and on a group: the layer's order afterwards,
// one step that undo takes back and redo brings again, and no step when nothing would move. Of
// several selected fields only the current one (the one picked last) moves.
TEST_F(MainWindowHistory, ArrangeCommandsReorderTheLayerInOneUndoableStepEach)
{
    TLayer *layer = GetAktLayer();
    ASSERT_NE(layer, nullptr);
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    std::vector<TFeldBasis *> f;
    for (int i = 0; i < 4; ++i)
        f.push_back(FilledArea(card, layer, 60.0f + 150.0f * static_cast<float>(i), 60, 0xFF336699));
    const std::vector<int32_t> start = Order(*layer);
    const auto ids = [&](std::vector<int> Indexes) {
        std::vector<int32_t> result;
        for (int i : Indexes)
            result.push_back(start[static_cast<size_t>(i)]);
        return result;
    };
    struct TCase
    {
        const char *Action;
        std::vector<int> Selected;
        std::vector<int> After;
    };
    const TCase cases[] = {
        {"AcAnordnenVorne", {0}, {1, 2, 3, 0}},         {"AcAnordnenHinten", {3}, {3, 0, 1, 2}},
        {"AcAnordnen1Vorne", {1}, {0, 2, 1, 3}},        {"AcAnordnen1Hinten", {2}, {0, 2, 1, 3}},
        {"AcAnordnenVorne", {1, 2}, {0, 1, 3, 2}},      {"AcAnordnenHinten", {1, 3}, {3, 0, 1, 2}},
        {"AcAnordnen1Vorne", {0, 1}, {0, 2, 1, 3}},     {"AcAnordnen1Hinten", {2, 3}, {0, 1, 3, 2}},
        {"AcAnordnenVorne", {0, 3}, {0, 1, 2, 3}},      {"AcAnordnenHinten", {2, 0}, {0, 1, 2, 3}},
        {"AcAnordnenVorne", {3}, {0, 1, 2, 3}},         {"AcAnordnenHinten", {0}, {0, 1, 2, 3}},
        {"AcAnordnen1Vorne", {3}, {0, 1, 2, 3}},        {"AcAnordnen1Hinten", {0}, {0, 1, 2, 3}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Action << " on " << c.Selected.front());
        Only(f[static_cast<size_t>(c.Selected.front())]);
        for (size_t i = 1; i < c.Selected.size(); ++i)
            Also(f[static_cast<size_t>(c.Selected[i])]);
        ASSERT_TRUE(Act(c.Action)->isEnabled());
        const int32_t steps = UndoRedo().UndoCount();
        Act(c.Action)->trigger();
        EXPECT_EQ(Order(*layer), ids(c.After));
        if (c.After == std::vector<int>{0, 1, 2, 3}) {
            EXPECT_EQ(UndoRedo().UndoCount(), steps);
            continue;
        }
        ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);
        ASSERT_TRUE(Act("AcEditUndo")->isEnabled());
        Act("AcEditUndo")->trigger();
        EXPECT_EQ(Order(*layer), start);
        ASSERT_TRUE(Act("AcEditRedo")->isEnabled());
        Act("AcEditRedo")->trigger();
        EXPECT_EQ(Order(*layer), ids(c.After));
        Act("AcEditUndo")->trigger();
        EXPECT_EQ(Order(*layer), start);
    }

    // The keys of the menu items, on the window.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    Only(f[0]);
    QTest::keyClick(&W(), Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(Order(*layer), ids({1, 2, 3, 0}));
    QTest::keyClick(&W(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Order(*layer), ids({1, 2, 0, 3}));
    Act("AcEditUndo")->trigger();
    Act("AcEditUndo")->trigger();
    EXPECT_EQ(Order(*layer), start);

    // A group is one field of the layer.
    Only(f[0]);
    Also(f[1]);
    Act("AcGruppeGruppiert")->trigger();
    ASSERT_EQ(layer->Count(), 3);
    TFeldBasis *group = AktFeld;
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->FeldType(), ftGruppe);
    const int32_t at = layer->IndexOf(group);
    const bool top = at == layer->Count() - 1;
    const char *arrange = top ? "AcAnordnenHinten" : "AcAnordnenVorne";
    ASSERT_TRUE(Act(arrange)->isEnabled());
    Act(arrange)->trigger();
    EXPECT_EQ(top ? layer->First() : layer->Last(), group);
    Act("AcEditUndo")->trigger();
    EXPECT_EQ(layer->IndexOf(group), at);

    // Nothing current: the four are off.
    EditHelper().ClearSelBuffer();
    AktFeld = nullptr;
    W().CheckItems();
    for (const char *name : {"AcAnordnenVorne", "AcAnordnenHinten", "AcAnordnen1Vorne", "AcAnordnen1Hinten"})
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
}

// Right after a layout is opened the status line counts the fields of the active layer, as a
// click on its header does; opened a second time, alike.
TEST_F(MainWindowHistory, AnOpenedLayoutsStatusLineCountsTheActiveLayersFields)
{
    TLayer *layer = GetAktLayer();
    ASSERT_NE(layer, nullptr);
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    for (int i = 0; i < 5; ++i)
        FilledArea(card, layer, 60.0f + 150.0f * static_cast<float>(i), 60, 0xFF336699);
    const QString saved = QDir(LayoutsFolder()).filePath(QStringLiteral("Fuenf.bzr"));
    LayoutFileDialog = [&](QWidget *, const TLayoutFileDialog &) { return saved; };
    Act("AcDateiSpeichern")->trigger();
    LayoutFileDialog = nullptr;
    ASSERT_TRUE(QFile::exists(saved));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ShowStatusText(QString());
        ASSERT_TRUE(W().LayoutFile().OpenLayoutFile(saved));
        ASSERT_EQ(GetAktLayer()->Count(), 5);
        EXPECT_EQ(StatusText().toStdString(),
                  (QStringLiteral("Layer ~") + GetAktLayer()->Name() + QStringLiteral("~ mit 5 Objekten ausgewählt."))
                      .toStdString());
    }
}

// "Zur Rückseite verschieben" takes the field into the back page's current layer: the back view
// shows it selected, a click there hits it, only the back sheet paints it, and one undo puts it
// back where it was.
TEST_F(MainWindowHistory, AFieldMovedToTheBackLivesInTheBackPagesLayerAndComesBackInOneStep)
{
    TCZNLayout *layout = GetLayout();
    layout->SetVerwRueckseite(true);
    layout->SetVisitenkarte(false);
    W().RebuildTabs();
    ASSERT_EQ(W().ViewIndex(), 0);
    TLayers *frontLayers = layout->Vorderseite()->Layers();
    TLayers *backLayers = layout->Rueckseite()->Layers();
    ASSERT_NE(backLayers->AktLayer(), nullptr);
    TLayer *front = GetAktLayer();
    ASSERT_EQ(front->Owner(), frontLayers);
    TFeldBasis *stays = FilledArea(layout->GetBereich(0, 0), front, 400, 300, 0xFF00AA00);
    TFeldBasis *feld = FilledArea(layout->GetBereich(0, 0), front, 100, 100, 0xFFCC0000);
    Only(feld);
    const QByteArray start = SavedLayout();
    const int32_t steps = UndoRedo().UndoCount();
    ASSERT_TRUE(Act("AcPosBereichRS")->isEnabled());
    Act("AcPosBereichRS")->trigger();

    EXPECT_EQ(feld->Bereich(), layout->GetBereich(1, 0));
    EXPECT_EQ(feld->Layer(), backLayers->AktLayer());
    EXPECT_GE(backLayers->AktLayer()->IndexOf(feld), 0);
    EXPECT_EQ(front->IndexOf(feld), -1);
    EXPECT_EQ(front->Last(), stays);
    EXPECT_EQ(W().ViewIndex(), 1);
    EXPECT_EQ(GetAktLayers(), backLayers);
    EXPECT_EQ(AktFeld, feld);
    EXPECT_TRUE(feld->Selected());
    EXPECT_EQ(EditHelper().SelCount(), 1);
    EXPECT_TRUE(Act("AcPosBereichVS")->isEnabled());
    EXPECT_FALSE(Act("AcPosBereichRS")->isEnabled());
    ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);
    EXPECT_TRUE(Act("AcEditUndo")->isEnabled());

    // The back card view shows it where it stands; the front card view no longer does.
    {
        const TGPRectF r = feld->WinRect();
        TLayoutWindow *lw = W().LayoutWindow();
        const auto shownAtField = [&] {
            QTest::qWait(20);
            const QImage shown = lw->Preview()->grab().toImage();
            return shown.pixel(PixelOf(lw, r.X + r.Width / 2, r.Y + r.Height / 2));
        };
        const QRgb back = shownAtField();
        EXPECT_TRUE(Near(back, 0xCC, 0x00, 0x00)) << std::hex << back;
        ShowView(0);
        const QRgb front = shownAtField();
        EXPECT_FALSE(Near(front, 0xCC, 0x00, 0x00)) << std::hex << front;
        ShowView(1);
        ASSERT_EQ(W().ViewIndex(), 1);
    }

    // Only the back sheet paints it.
    front->DelFeld(stays);
    EXPECT_FALSE(PagePaintsSomething(layout->Vorderseite()));
    EXPECT_TRUE(PagePaintsSomething(layout->Rueckseite()));
    front->AddFeld(stays, feld);
    ASSERT_EQ(front->Last(), stays);

    // A click in the back view hits it.
    EditHelper().ClearSelBuffer();
    feld->SetSelected(false);
    AktFeld = nullptr;
    const TGPRectF r = feld->WinRect();
    const auto at = [](float V) { return static_cast<int32_t>(std::lround(V)); };
    W().LWPreviewLayoutMouseDown(Qt::LeftButton, {}, at(r.X + r.Width / 2), at(r.Y + r.Height / 2));
    W().LWPreviewLayoutMouseUp(Qt::LeftButton, {}, at(r.X + r.Width / 2), at(r.Y + r.Height / 2));
    EXPECT_EQ(AktFeld, feld);

    Act("AcEditUndo")->trigger();
    EXPECT_EQ(feld->Bereich(), layout->GetBereich(0, 0));
    EXPECT_EQ(feld->Layer(), front);
    EXPECT_EQ(backLayers->AktLayer()->IndexOf(feld), -1);
    EXPECT_EQ(W().ViewIndex(), 0);
    EXPECT_TRUE(SameBytes(SavedLayout(), start));
    Act("AcEditRedo")->trigger();
    EXPECT_EQ(feld->Layer(), backLayers->AktLayer());
    EXPECT_EQ(W().ViewIndex(), 1);

    // And to the front again with the other command.
    ASSERT_TRUE(Act("AcPosBereichVS")->isEnabled());
    Act("AcPosBereichVS")->trigger();
    EXPECT_EQ(feld->Layer(), frontLayers->AktLayer());
    EXPECT_EQ(W().ViewIndex(), 0);
}

// One field of every kind the field list can copy, cut and pasted through the copy buffer and
// then copied and pasted through the clipboard: each comes back with its record unchanged (but
// for its new number and the paste's offset), an OLE object with its bytes.
TEST_F(MainWindowHistory, EveryCopyableKindSurvivesCutPasteAndTheClipboard)
{
    TLayer *layer = GetAktLayer();
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    TCZNFelder *felder = GetFelder();
    // "BDOC", aspect 1, 6 bytes of data.
    const QByteArray ole = QByteArray::fromHex("42444f4301000000060000 00d0cf11e0a1b1");
    int32_t kinds = 0;
    for (int32_t k = ftText; k < FeldTypeCount; ++k) {
        const auto kind = static_cast<TFeldType>(k);
        if (!RegisteredFeldKind(kind))
            continue;
        std::unique_ptr<TFeldBasis> made = felder->CreateFeld(FeldTypeID(kind));
        if (!made || made->FeldType() != kind || !felder->CopyFeld(made.get(), 0, 0))
            continue;
        SCOPED_TRACE(FeldTypName(kind).toStdString());
        ++kinds;
        TFeldBasis *feld = felder->Add(std::move(made));
        feld->SetBereich(card);
        feld->ChangeWinRect(100, 100, 200, 120);
        if (auto *objekt = dynamic_cast<TFeldObjekt *>(feld))
            ASSERT_TRUE(objekt->SetObject(ole));
        feld->SetIstNeu(false);
        feld->EndChanging();
        layer->AddFeld(feld, nullptr);
        const int32_t id = feld->ID();
        const QByteArray record = FieldRecordBytes(*feld);
        // The pasted field's record with the original's number, moved back by the offset.
        const auto recordOf = [&](TFeldBasis *Pasted, float Offset) {
            std::unique_ptr<TFeldBasis> clone = felder->CloneFeld(Pasted);
            clone->SetID(id);
            clone->TFeldBasis::SetPosX(clone->PosX() - Offset);
            clone->TFeldBasis::SetPosY(clone->PosY() - Offset);
            return FieldRecordBytes(*clone);
        };
        const auto objectOf = [](TFeldBasis *Pasted) {
            auto *objekt = dynamic_cast<TFeldObjekt *>(Pasted);
            return objekt ? objekt->Object() : QByteArray();
        };

        Only(feld);
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditCut")));
        EXPECT_EQ(felder->Find(id), nullptr);
        ASSERT_TRUE(Act("AcEditPaste")->isEnabled());
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditPaste")));
        TFeldBasis *pasted = AktFeld;
        ASSERT_NE(pasted, nullptr);
        ASSERT_EQ(pasted->FeldType(), kind);
        EXPECT_TRUE(SameBytes(recordOf(pasted, 20), record));
        if (kind == ftObjekt)
            EXPECT_EQ(objectOf(pasted), ole);

        Only(pasted);
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditClipCopy")));
        ASSERT_TRUE(Act("AcEditClipPaste")->isEnabled());
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditClipPaste")));
        TFeldBasis *fromClipboard = AktFeld;
        ASSERT_NE(fromClipboard, nullptr);
        EXPECT_EQ(fromClipboard, EditHelper().GetAktFeld());
        ASSERT_NE(fromClipboard, pasted);
        ASSERT_EQ(fromClipboard->FeldType(), kind);
        EXPECT_TRUE(SameBytes(recordOf(fromClipboard, 20), record));
        if (kind == ftObjekt)
            EXPECT_EQ(objectOf(fromClipboard), ole);
        EditHelper().ClearSelBuffer();
        AktFeld = nullptr;
        felder->ClearList();
    }
    EXPECT_GE(kinds, 10);
}

// Fields copied with their pictures make clipboard data of any size, and the paste must take
// what the copy wrote: a picture of 4000 x 3000 pixels in 16 fields is more than 512 MB. The
// data may run on past the envelope, so one field and the bytes after it make a block that large.
TEST_F(MainWindowHistory, AFieldBlockLargerThanHalfAGigabyteIsPastedFromTheClipboard)
{
    TLayer *layer = GetAktLayer();
    TFeldBasis *area = AddWindowArea(layer, 100, 100, 300, 200);
    Only(area);
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditClipCopy")));
    const QString mime = ClipboardFormatMimeType(RegisterClipboardFormat(QStringLiteral("QZS: QWN-Field")));
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(mime));
    QByteArray block = copied->data(mime);
    block.resize(qsizetype(513) << 20, '\0');
    auto large = std::make_unique<QMimeData>();
    large->setData(mime, block);
    block.clear();
    QGuiApplication::clipboard()->setMimeData(large.release());
    // A second paste of the same block adds another copy.
    for (int32_t count : {2, 3}) {
        SCOPED_TRACE(count);
        const int32_t steps = UndoRedo().UndoCount();
        ASSERT_TRUE(Act("AcEditClipPaste")->isEnabled());
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditClipPaste")));
        ASSERT_EQ(layer->Count(), count);
        TFeldBasis *pasted = layer->Last();
        EXPECT_EQ(AktFeld, pasted);
        // Pasted fields keep the places they were copied from.
        EXPECT_FLOAT_EQ(pasted->PosX(), area->PosX());
        EXPECT_FLOAT_EQ(pasted->PosY(), area->PosY());
        EXPECT_EQ(UndoRedo().UndoCount(), steps + 1);
    }
    QGuiApplication::clipboard()->clear();
}

namespace {

// The field menu as it is about to show over the field at the centre of Feld.
QMenu *FieldMenuOver(TFrmMain &W, TFeldBasis *Feld)
{
    const TGPRectF r = Feld->WinRect();
    const auto x = static_cast<int32_t>(std::lround(r.X + r.Width / 2));
    const auto y = static_cast<int32_t>(std::lround(r.Y + r.Height / 2));
    W.LWPreviewLayoutMouseDown(Qt::RightButton, {}, x, y);
    W.LWPreviewLayoutMouseUp(Qt::RightButton, {}, x, y);
    emit W.LayoutWindow()->Preview()->customContextMenuRequested(QPoint(10, 10));
    auto *menu = W.findChild<QMenu *>(QStringLiteral("PMFeld"));
    for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
        popup->close();
    return menu;
}

QAction *MenuItem(QMenu *Menu, const QString &Text)
{
    for (QAction *item : Menu->actions())
        if (item->text() == Text)
            return item;
    return nullptr;
}

TFeldText *TextField(TLayoutBereich *Card, TLayer *Layer, const QString &Text)
{
    TCZNFelder *felder = GetFelder();
    auto *feld = static_cast<TFeldText *>(felder->Add(felder->CreateFeld(FeldTypeID(ftText))));
    feld->SetBereich(Card);
    feld->SetText(Text);
    feld->ChangeWinRect(100, 100, 400, 120);
    feld->SetIstNeu(false);
    feld->EndChanging();
    Layer->AddFeld(feld, nullptr);
    return feld;
}

} // namespace

// The four alignment items of the field menu set the text's alignment and tick it, one step
// " - Text-Ausrichtung" each that undo takes back; the alignment it has already records none.
TEST_F(MainWindowHistory, TheFieldMenusAlignmentItemsAlignTheTextAndTickIt)
{
    TFeldText *text = TextField(GetLayout()->GetBereich(0), GetAktLayer(), QStringLiteral("Hallo Welt"));
    TTextInfo *info = text->TextInfo();
    ASSERT_TRUE(info->NeueAusricht());
    struct TCase
    {
        const char *Item;
        TBTJustification After;
    };
    const TCase cases[] = {{"Text linksbündig", btjustLeft},
                           {"Text rechtbündig", btjustRight},
                           {"Blocksatz", btjustFull},
                           {"Text zentriert", btjustCenter},
                           {"Text zentriert", btjustCenter}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Item);
        QMenu *menu = FieldMenuOver(W(), text);
        ASSERT_NE(menu, nullptr);
        QAction *item = MenuItem(menu, QString::fromUtf8(c.Item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible());
        const TBTJustification before = info->AktJustification();
        const int32_t steps = UndoRedo().UndoCount();
        item->trigger();
        EXPECT_EQ(info->AktJustification(), c.After);
        if (before == c.After) {
            EXPECT_EQ(UndoRedo().UndoCount(), steps);
            continue;
        }
        ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);
        EXPECT_TRUE(UndoRedo().GetUndoText().endsWith(QStringLiteral(" - Text-Ausrichtung")));
        EXPECT_TRUE(MenuItem(FieldMenuOver(W(), text), QString::fromUtf8(c.Item))->isChecked());
        Act("AcEditUndo")->trigger();
        EXPECT_EQ(info->AktJustification(), before);
        Act("AcEditRedo")->trigger();
        EXPECT_EQ(info->AktJustification(), c.After);
    }
    // The old model has no block alignment; its ticks follow the horizontal alignment.
    info->SetNeueAusricht(false);
    QMenu *menu = FieldMenuOver(W(), text);
    EXPECT_FALSE(MenuItem(menu, QStringLiteral("Blocksatz"))->isVisible());
    MenuItem(menu, QStringLiteral("Text rechtbündig"))->trigger();
    EXPECT_EQ(info->AlignmentH(), StringAlignmentFar);
    EXPECT_TRUE(MenuItem(FieldMenuOver(W(), text), QStringLiteral("Text rechtbündig"))->isChecked());
    // Other kinds see none of the four.
    TFeldBasis *area = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 600, 400, 0xFF336699);
    menu = FieldMenuOver(W(), area);
    for (const char *name : {"Text linksbündig", "Text zentriert", "Text rechtbündig", "Blocksatz"})
        EXPECT_FALSE(MenuItem(menu, QString::fromUtf8(name))->isVisible()) << name;
    EXPECT_FALSE(Act("AcFeldTextZuVarText")->isVisible());
}

// "Ändern zu \"Variabler Text\"": a variable text with the text's ID, text, place and layer
// position, one step that undo turns back into the very same text field.
TEST_F(MainWindowHistory, ATextChangedToAVariableTextKeepsItsPlaceAndUndoTurnsItBack)
{
    TLayer *layer = GetAktLayer();
    TFeldBasis *below = FilledArea(GetLayout()->GetBereich(0), layer, 600, 400, 0xFF336699);
    TFeldText *text = TextField(GetLayout()->GetBereich(0), layer, QStringLiteral("Hallo Welt"));
    TFeldBasis *above = FilledArea(GetLayout()->GetBereich(0), layer, 700, 450, 0xFF993366);
    const int32_t id = text->ID();
    const TGPRectF rect = text->WinRect();
    const QByteArray record = FieldRecordBytes(*text);
    const QByteArray start = SavedLayout();

    QMenu *menu = FieldMenuOver(W(), text);
    ASSERT_NE(menu, nullptr);
    QAction *change = Act("AcFeldTextZuVarText");
    ASSERT_TRUE(change->isVisible());
    ASSERT_TRUE(change->isEnabled());
    const int32_t steps = UndoRedo().UndoCount();
    change->trigger();
    TFeldBasis *neu = GetFelder()->Find(id);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->FeldType(), ftVarText);
    EXPECT_EQ(neu->GetText(0, false), QStringLiteral("Hallo Welt"));
    EXPECT_EQ(neu->WinRect().X, rect.X);
    EXPECT_EQ(neu->WinRect().Y, rect.Y);
    EXPECT_EQ(neu->WinRect().Width, rect.Width);
    EXPECT_EQ(neu->WinRect().Height, rect.Height);
    ASSERT_EQ(layer->Count(), 3);
    EXPECT_EQ(layer->GetFeld(0), below);
    EXPECT_EQ(layer->GetFeld(1), neu);
    EXPECT_EQ(layer->GetFeld(2), above);
    EXPECT_EQ(AktFeld, neu);
    EXPECT_TRUE(neu->Selected());
    ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);
    EXPECT_TRUE(Act("AcEditUndo")->isEnabled());
    EXPECT_TRUE(LayoutModified);

    Act("AcEditUndo")->trigger();
    TFeldBasis *back = GetFelder()->Find(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->FeldType(), ftText);
    EXPECT_EQ(layer->GetFeld(1), back);
    EXPECT_TRUE(SameBytes(FieldRecordBytes(*back), record));
    EXPECT_TRUE(SameBytes(SavedLayout(), start));
    Act("AcEditRedo")->trigger();
    ASSERT_NE(GetFelder()->Find(id), nullptr);
    EXPECT_EQ(GetFelder()->Find(id)->FeldType(), ftVarText);

    // A text that shows a data-source field is not offered the change.
    TFeldText *daten = TextField(GetLayout()->GetBereich(0), layer, QStringLiteral("Name"));
    daten->SetFeldQuelle(fqData);
    FieldMenuOver(W(), daten);
    EXPECT_FALSE(change->isVisible());
}

// Fields put on the clipboard before the window starts (by the other running copy) enable
// "Aus Zwischenablage einfügen" from the start.
TEST_F(MainWindow, FieldsAlreadyOnTheClipboardEnableItsPasteAtStart)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, 2048);
        writer.WriteBoolean(false);
    }
    ExtClipboard()->SetMemoryStream(RegisterClipboardFormat(QStringLiteral("QZS: CZN-Field")), stream);
    QApplication::processEvents();
    Start();
    EXPECT_TRUE(Act("AcEditClipPaste")->isEnabled());
    QApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_FALSE(Act("AcEditClipPaste")->isEnabled());
}

// The alignment, size and card-position commands, each on a small selection: what it does to the
// fields, one step, and undo back to the start's bytes.
TEST_F(MainWindowHistory, AlignSizeAndPositionCommandsChangeTheFieldsInOneUndoableStep)
{
    TLayer *layer = GetAktLayer();
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    TFeldBasis *a = FilledArea(card, layer, 60, 40, 0xFF336699);
    TFeldBasis *b = FilledArea(card, layer, 300, 160, 0xFF993366, 150, 80);
    TFeldBasis *c = FilledArea(card, layer, 520, 90, 0xFF669933, 180, 100);
    const auto x = [](TFeldBasis *F) { return F->RotBounds().X; };
    const auto y = [](TFeldBasis *F) { return F->RotBounds().Y; };
    const auto w = [](TFeldBasis *F) { return F->RotBounds().Width; };
    const auto h = [](TFeldBasis *F) { return F->RotBounds().Height; };
    const auto near = [](float A, float B) { return std::abs(A - B) < 0.6f; };
    struct TCase
    {
        const char *Action;
        bool Many;
        std::function<bool()> Done;
    };
    const std::vector<TCase> cases{
        {"AcGruppeHLeft", true, [&] { return near(x(a), x(b)) && near(x(b), x(c)); }},
        {"AcGruppeHRight", true, [&] { return near(x(a) + w(a), x(b) + w(b)); }},
        {"AcGruppeHCenter", true, [&] { return near(x(a) + w(a) / 2, x(b) + w(b) / 2); }},
        {"AcGruppeVTop", true, [&] { return near(y(a), y(b)) && near(y(b), y(c)); }},
        {"AcGruppeVBottom", true, [&] { return near(y(a) + h(a), y(b) + h(b)); }},
        {"AcGruppeVCenter", true, [&] { return near(y(a) + h(a) / 2, y(b) + h(b) / 2); }},
        {"ACGruppeBreite", true, [&] { return near(w(a), w(b)) && near(w(b), w(c)); }},
        {"AcGruppeHoehe", true, [&] { return near(h(a), h(b)) && near(h(b), h(c)); }},
        {"AcGruppeHSame", true, [&] { return true; }},
        {"AcGruppeVSame", true, [&] { return true; }},
        {"AcGruppeHCentered", true, [&] { return true; }},
        {"AcGruppeVCentered", true, [&] { return true; }},
        {"AcPosBereichLeft", false, [&] { return x(b) < 300; }},
        {"AcPosBereichRight", false, [&] { return x(b) > 300; }},
        {"AcPosBereichHCenter", false, [&] { return !near(x(b), 300); }},
        {"AcPosBereichTop", false, [&] { return y(b) < 160; }},
        {"AcPosBereichBottom", false, [&] { return y(b) > 160; }},
        {"AcPosBereichVCenter", false, [&] { return !near(y(b), 160); }},
        {"AcPosBereichHAuto", false, [&] { return b->AutoWidth(); }},
        {"AcPosBereichVAuto", false, [&] { return b->AutoHeight(); }},
    };
    const QByteArray start = SavedLayout();
    for (const TCase &t : cases) {
        SCOPED_TRACE(t.Action);
        Only(t.Many ? a : b);
        if (t.Many) {
            Also(b);
            Also(c);
        }
        const int32_t steps = UndoRedo().UndoCount();
        ASSERT_TRUE(W().RunAction(QString::fromUtf8(t.Action)));
        EXPECT_TRUE(t.Done());
        EXPECT_FALSE(SavedLayout() == start);
        ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcEditUndo")));
        EXPECT_TRUE(SameBytes(SavedLayout(), start));
    }
}

namespace {

// The picture the layout window paints now, once due paints have run.
QImage LayoutPicture(TFrmMain &W)
{
    QTest::qWait(20);
    return W.LayoutWindow()->Preview()->grab().toImage();
}

// Counts the paints a widget gets.
class CommandPaintCounter : public QObject
{
public:
    int32_t Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// The row of any of the window's menus with that caption.
QAction *MenuRow(TFrmMain &W, const QString &Caption)
{
    for (QMenu *menu : W.findChildren<QMenu *>())
        for (QAction *row : menu->actions())
            if (row->text() == Caption)
                return row;
    return nullptr;
}

} // namespace

// The switches of "&Anzeige": each flips the option the view paints from and its tick; those the
// view shows change its picture, and the second run brings back the first picture. The ruler
// switch takes the rulers away from the layout window.
TEST_F(MainWindowHistory, ViewSwitchesFlipWhatTheViewPaintsAndTheirTick)
{
    TOptionen &o = Optionen();
    FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 100, 100, 0xFF336699);
    struct TCase
    {
        const char *Action;
        int32_t View;
        bool *Flag;
        bool Painted;
    };
    const TCase cases[] = {
        {"AcAnzeigeMarkI", 0, &o.MarkInnere, true},       {"AcAnzeigeAnschnitte", 0, &o.Anschnitte, false},
        {"AcAnzeigeMarkB", 2, &o.MarkDruBereich, false},
        {"AcAnzeigeSMarkenI", 2, &o.MarkSchnittM, true},  {"AcAnzeigeSMarkenA", 2, &o.MarkSchnittA, true},
        {"AcAnzeigeSchnittL", 2, &o.MarkSchnittL, true},  {"AcAnzeigeLineal", 0, &o.Lineal, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Action);
        ShowView(c.View);
        const bool before = *c.Flag;
        const QImage first = LayoutPicture(W());
        ASSERT_TRUE(Act(c.Action)->isEnabled());
        Act(c.Action)->trigger();
        EXPECT_EQ(*c.Flag, !before);
        EXPECT_EQ(Act(c.Action)->isChecked(), !before);
        if (c.Painted) {
            EXPECT_NE(LayoutPicture(W()), first);
        }
        Act(c.Action)->trigger();
        EXPECT_EQ(*c.Flag, before);
        EXPECT_EQ(Act(c.Action)->isChecked(), before);
        if (c.Painted) {
            EXPECT_EQ(LayoutPicture(W()), first);
        }
    }
    // The cut guides are one choice of three.
    ShowView(2);
    o.MarkSchnittM = o.MarkSchnittA = o.MarkSchnittL = false;
    Act("AcAnzeigeSMarkenI")->trigger();
    Act("AcAnzeigeSMarkenA")->trigger();
    EXPECT_FALSE(o.MarkSchnittM);
    EXPECT_TRUE(o.MarkSchnittA);
    EXPECT_FALSE(Act("AcAnzeigeSMarkenI")->isChecked());
    Act("AcAnzeigeSMarkenA")->trigger();

    // Without rulers the page takes their room.
    ShowView(0);
    TLayoutWindow *lw = W().LayoutWindow();
    ASSERT_TRUE(lw->ShowRuler());
    const QRect withRulers = lw->Preview()->geometry();
    Act("AcAnzeigeLineal")->trigger();
    EXPECT_FALSE(o.Lineal);
    EXPECT_FALSE(lw->ShowRuler());
    EXPECT_LT(lw->Preview()->geometry().left(), withRulers.left());
    Act("AcAnzeigeLineal")->trigger();
    EXPECT_TRUE(lw->ShowRuler());
    EXPECT_EQ(lw->Preview()->geometry(), withRulers);

    // Draft and preview paint differently and tick each other off.
    const QImage preview = LayoutPicture(W());
    Act("AcAnzeigeEntwurf")->trigger();
    EXPECT_TRUE(DraftView);
    Act("AcAnzeigeVorschau")->trigger();
    EXPECT_FALSE(DraftView);
    EXPECT_TRUE(Act("AcAnzeigeVorschau")->isChecked());
    EXPECT_FALSE(Act("AcAnzeigeEntwurf")->isChecked());
    EXPECT_EQ(LayoutPicture(W()), preview);
}

namespace {

// Whether a pixel is the fold line's navy, or close to it where it is smoothed.
bool IsFoldNavy(QRgb c)
{
    return qBlue(c) >= 0x60 && qBlue(c) > qRed(c) + 0x40 && qBlue(c) > qGreen(c) + 0x40;
}

} // namespace

// "Falzlinie" is offered only in the card view of a folded card. It flips its option and tick and
// draws, or takes away, the dashed navy line down the middle of the card's print rectangle; the
// document and its history stay as they were.
TEST_F(MainWindowHistory, TheFoldLineIsOfferedForFoldedCardsAndDrawnDownTheMiddle)
{
    TOptionen &o = Optionen();
    TCZNLayout *layout = GetLayout();
    QAction *fold = Act("AcAnzeigeFalzLinie");
    ShowView(2);
    ShowView(0);
    ASSERT_FALSE(layout->Klappkarte());
    EXPECT_FALSE(fold->isVisible());

    // The sheet goes back afterwards, also when the test stops early.
    struct TSheetBack
    {
        TCZNLayout *Layout;
        TVisiBlatt *Sheet;
        ~TSheetBack()
        {
            Layout->SetVisiBlatt(Sheet);
            Layout->SetVisitenkarte(false);
        }
    } sheetBack{layout, layout->VisiBlatt()};
    auto folded = std::make_unique<TVisiBlatt>(layout->VisiBlatt());
    folded->SetKlappkarte(true);
    layout->SetVisiBlatt(KartenPool().AddVisiBlatt(std::move(folded)));
    layout->SetVisitenkarte(false);
    W().RebuildTabs();
    ShowView(2);
    EXPECT_FALSE(fold->isVisible());
    ShowView(0);
    ASSERT_TRUE(layout->Klappkarte());
    EXPECT_TRUE(fold->isVisible());
    // The side commands show a folded card's outside and inside once the view follows the sheet.
    EXPECT_EQ(ActionImageIndex(Act("AcPosBereichVS")), MenueImg::Vorderseite);
    W().UpdateLayoutView(false);
    EXPECT_EQ(ActionImageIndex(Act("AcPosBereichVS")), MenueImg::KlappkarteAussen);
    EXPECT_EQ(ActionImageIndex(Act("AcPosBereichRS")), MenueImg::KlappkarteInnen);
    for (const char *name : {"AcPosBereichVS", "AcPosBereichRS"})
        EXPECT_FALSE(Act(name)->icon().pixmap(22, 22).isNull()) << name;
    ASSERT_TRUE(fold->isEnabled());
    if (o.MarkTrenner)
        fold->trigger();
    ASSERT_FALSE(o.MarkTrenner);
    EXPECT_FALSE(fold->isChecked());

    const QByteArray document = SavedLayout();
    const int32_t steps = UndoRedo().UndoCount();
    const QImage without = LayoutPicture(W());
    fold->trigger();
    EXPECT_TRUE(o.MarkTrenner);
    EXPECT_TRUE(fold->isChecked());
    const QImage with = LayoutPicture(W());
    ASSERT_EQ(with.size(), without.size());

    // Where the line must stand: the middle of the print rectangle, top to bottom.
    auto *card = dynamic_cast<TCZNBereich *>(AktEditBereich);
    ASSERT_NE(card, nullptr);
    const TGPRectF print = card->GetPrintRect();
    TLayoutWindow *lw = W().LayoutWindow();
    const QPoint top = PixelOf(lw, print.X + print.Width / 2, print.Y);
    const QPoint bottom = PixelOf(lw, print.X + print.Width / 2, print.Y + print.Height);
    ASSERT_GE(bottom.y() - top.y(), 30);
    int32_t navy = 0;
    for (int y = top.y() + 2; y < bottom.y() - 2 && y < with.height(); ++y)
        for (int x = top.x() - 3; x <= top.x() + 3; ++x)
            if (IsFoldNavy(with.pixel(x, y))) {
                ++navy;
                break;
            }
    // Dashed: at least a third of the rows show it, and not every one.
    const int32_t rows = bottom.y() - top.y() - 4;
    EXPECT_GT(navy, rows / 3);
    EXPECT_LT(navy, rows);
    // Nothing else changed, and without the switch the middle shows no navy.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ASSERT_LE(std::abs(x - top.x()), 3) << x << "," << y;
    for (int y = top.y() + 2; y < bottom.y() - 2 && y < without.height(); ++y)
        for (int x = top.x() - 3; x <= top.x() + 3; ++x)
            ASSERT_FALSE(IsFoldNavy(without.pixel(x, y))) << x << "," << y;

    fold->trigger();
    EXPECT_FALSE(o.MarkTrenner);
    EXPECT_FALSE(fold->isChecked());
    EXPECT_EQ(LayoutPicture(W()), without);
    EXPECT_TRUE(SameBytes(SavedLayout(), document));
    EXPECT_EQ(UndoRedo().UndoCount(), steps);
}

// The grid and guide-line switches change the current page's grid and guide lines, which the
// layout keeps; catching and snapping are offered only while their lines show.
TEST_F(MainWindowHistory, GridAndGuideSwitchesChangeThePagesGridAndGuideLines)
{
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    TGitter *gitter = seite->Gitter();
    ASSERT_EQ(AktGitter, gitter);
    gitter->SetSichtbar(false);
    W().UpdateGridActions();
    EXPECT_FALSE(Act("AcGitterEinfangen")->isEnabled());
    EXPECT_FALSE(Act("AcGitterEinrasten")->isEnabled());
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcGitterAnzeigen")));
    EXPECT_TRUE(gitter->Sichtbar());
    EXPECT_TRUE(Act("AcGitterAnzeigen")->isChecked());
    struct TGridCase
    {
        const char *Action;
        std::function<bool()> State;
    };
    const TGridCase grid[] = {{"AcGitterEinfangen", [gitter] { return gitter->Einfangen(); }},
                              {"AcGitterEinrasten", [gitter] { return gitter->Einrasten(); }}};
    for (const TGridCase &c : grid) {
        SCOPED_TRACE(c.Action);
        const bool before = c.State();
        ASSERT_TRUE(W().RunAction(QString::fromUtf8(c.Action)));
        EXPECT_EQ(c.State(), !before);
        EXPECT_EQ(Act(c.Action)->isChecked(), !before);
        ASSERT_TRUE(W().RunAction(QString::fromUtf8(c.Action)));
        EXPECT_EQ(c.State(), before);
    }
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcGitterAnzeigen")));
    EXPECT_FALSE(gitter->Sichtbar());
    EXPECT_FALSE(Act("AcGitterEinfangen")->isEnabled());

    // Guide lines: the switch is offered once the page has a line.
    TFuehrungslinien *linien = seite->FLinien();
    linien->SetSichtbar(false);
    linien->SetEinfangen(false);
    W().UpdateGuideActions();
    EXPECT_FALSE(Act("AcFLinienAnzeigen")->isEnabled());
    linien->CreateNewLine(seite->SeitenID(), 200, 200, 90);
    W().UpdateGuideActions();
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcFLinienAnzeigen")));
    EXPECT_TRUE(linien->Sichtbar());
    EXPECT_TRUE(Act("AcFLinienAnzeigen")->isChecked());
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcFLinienEinfangen")));
    EXPECT_TRUE(linien->Einfangen());
    EXPECT_TRUE(Act("AcFLinienEinfangen")->isChecked());
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcFLinienEinfangen")));
    EXPECT_FALSE(linien->Einfangen());
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcFLinienAnzeigen")));
    EXPECT_FALSE(linien->Sichtbar());
    EXPECT_FALSE(Act("AcFLinienEinfangen")->isEnabled());
}

// "1/10 mm Schritte" and "1/100 mm Schritte" set how far Ctrl+arrow moves the selection; one
// switches the other off, and neither on gives whole millimetres.
TEST_F(MainWindowHistory, StepSwitchesSetHowFarCtrlArrowMovesTheField)
{
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    TFeldBasis *feld = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 100, 100, 0xFF336699);
    Only(feld);
    struct TCase
    {
        const char *Action;
        float Step;
        bool Zehntel;
        bool Hundertstel;
    };
    const TCase cases[] = {{"AcWZZehntel", 1.0f, true, false},
                           {"AcWZHundertstel", 0.1f, false, true},
                           {"AcWZHundertstel", 10.0f, false, false},
                           {"AcWZZehntel", 1.0f, true, false},
                           {"AcWZZehntel", 10.0f, false, false}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Action << " to " << c.Step);
        ASSERT_TRUE(W().RunAction(QString::fromUtf8(c.Action)));
        EXPECT_NEAR(Optionen().MoveSizeStep, static_cast<double>(c.Step), 1e-6);
        EXPECT_EQ(Act("AcWZZehntel")->isChecked(), c.Zehntel);
        EXPECT_EQ(Act("AcWZHundertstel")->isChecked(), c.Hundertstel);
        const float x = feld->WinRect().X;
        ArrowRun(Qt::Key_Right, Qt::ControlModifier, 1);
        EXPECT_NEAR(feld->WinRect().X - x, c.Step, 0.001f);
    }
    Optionen().MoveSizeStep = 10.0;
}

// "&Aktualisieren" repaints the layout window; "&Beenden" closes the window of an unchanged layout
// without a question.
TEST_F(MainWindowHistory, RefreshRepaintsTheLayoutAndQuitClosesTheWindow)
{
    W().show();
    QWidget *page = W().LayoutWindow()->Preview();
    CommandPaintCounter counter;
    page->installEventFilter(&counter);
    QTest::qWait(30);
    counter.Paints = 0;
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcAnzeigeAktualisieren")));
    QTest::qWait(30);
    EXPECT_GT(counter.Paints, 0);
    page->removeEventFilter(&counter);

    LayoutModified = false;
    ModalAnswerer answerer(true);
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcDateiBeenden")));
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(answerer.Titles.isEmpty());
}

// The zoom rows and "Zoom: Optimal" set the layout window's zoom; "zum aktuellen Objekt verschieben"
// scrolls the current field into the middle of the zoomed view.
TEST_F(MainWindowHistory, ZoomRowsZoomAndTheCurrentObjectCommandScrollsToTheField)
{
    TLayoutWindow *lw = W().LayoutWindow();
    const struct
    {
        const char *Row;
        int32_t Zoom;
    } rows[] = {{"Zoom: &200%", 200}, {"Zoom: &300%", 300}, {"Zoom: &400%", 400},
                {"Zoom: 1&50%", 150}, {"&Normal (100% Zoom)", 100}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Row);
        QAction *item = MenuRow(W(), QString::fromUtf8(row.Row));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(lw->Zoom(), row.Zoom);
        EXPECT_EQ(W().findChild<QLabel *>(QStringLiteral("TxtZoom"))->text(), QString::number(row.Zoom) + u'%');
    }
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcAnzeigeZoomOpt")));
    EXPECT_EQ(lw->Zoom(), std::clamp(lw->OptimalZoom(card->Breite() / 10.0, card->Hoehe() / 10.0), 100, 400));

    TFeldBasis *feld = FilledArea(card, GetAktLayer(), 40, 40, 0xFF336699, 40, 30);
    Only(feld);
    W().SetZoom(400);
    lw->HorzScrollBar()->SetPosition(lw->HorzScrollBar()->maximum());
    lw->VertScrollBar()->SetPosition(lw->VertScrollBar()->maximum());
    const auto shown = [&] {
        const TGPRectF view = lw->VisibleRect();
        const TGPRectF &r = feld->WinRect();
        const float cx = r.X + r.Width / 2, cy = r.Y + r.Height / 2;
        return cx > view.X && cx < view.X + view.Width && cy > view.Y && cy < view.Y + view.Height;
    };
    ASSERT_FALSE(shown());
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcAnzeigeFeld")));
    EXPECT_TRUE(shown());
}

namespace {

// The part of the card the layout window's page shows, as a mouse at its edges reports it.
TGPRectF ShownPart(const TLayoutWindow *Window)
{
    const TPreview *p = Window->Preview();
    const float left = static_cast<float>(p->MouseXToMM(0) - 10 * Window->OriginX());
    const float top = static_cast<float>(p->MouseYToMM(0) - 10 * Window->OriginY());
    return {left, top, static_cast<float>(p->MouseXToMM(p->width()) - 10 * Window->OriginX()) - left,
            static_cast<float>(p->MouseYToMM(p->height()) - 10 * Window->OriginY()) - top};
}

// Along each axis the field lies wholly in view, its centre under the view's middle (within two
// pixels) or, where the page ends first, the bar at that end. Centred counts the axes that were
// centred.
::testing::AssertionResult InTheMiddle(const TLayoutWindow *Window, const TFeldBasis *Feld, int32_t &Centred)
{
    const TGPRectF r = Feld->WinRect();
    const TGPRectF view = ShownPart(Window);
    const TGPPointF middle{view.X + view.Width / 2, view.Y + view.Height / 2};
    const struct
    {
        const char *Axis;
        float Low, High, Middle, ViewLow, ViewHigh, Scale;
        const TScrollBar95 *Bar;
    } axes[] = {
        {"horizontal", r.X, r.X + r.Width, middle.X, view.X, view.X + view.Width,
         static_cast<float>(Window->Preview()->ScaleX()), Window->HorzScrollBar()},
        {"vertical", r.Y, r.Y + r.Height, middle.Y, view.Y, view.Y + view.Height,
         static_cast<float>(Window->Preview()->ScaleY()), Window->VertScrollBar()},
    };
    for (const auto &a : axes) {
        // Two pixels in layout units at this zoom.
        const float tolerance = 2.0f * 10 / (a.Scale * Window->Zoom() / 100.0f);
        const float centre = (a.Low + a.High) / 2;
        const bool inView = a.Low >= a.ViewLow && a.High <= a.ViewHigh;
        if (inView && std::fabs(centre - a.Middle) <= tolerance) {
            ++Centred;
            continue;
        }
        const bool atEnd =
            centre < a.Middle ? a.Bar->Position() == a.Bar->Min() : a.Bar->Position() == a.Bar->maximum();
        if (!atEnd || !inView)
            return ::testing::AssertionFailure()
                   << a.Axis << ": field " << a.Low << ".." << a.High << ", view " << a.ViewLow << ".."
                   << a.ViewHigh << " with its middle at " << a.Middle << ", bar at " << a.Bar->Position()
                   << " of " << a.Bar->Min() << ".." << a.Bar->maximum();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// "zum aktuellen Objekt verschieben" and a zoom above 100 % with the current field in view both
// put the field's window rectangle in the middle of the view, wherever the field lies on the
// card and wherever the view stood, at every zoom row, with the property panel shut and open.
TEST_F(MainWindowHistory, TheCurrentObjectCommandAndAZoomInPutTheFieldInTheMiddleOfTheView)
{
    W().resize(1280, 820);
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    TLayoutWindow *lw = W().LayoutWindow();
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    const float cw = card->Breite(), ch = card->Hoehe();
    const struct
    {
        const char *Place;
        float X, Y;
    } places[] = {{"top left", 0.05f, 0.08f}, {"middle", 0.45f, 0.45f}, {"bottom right", 0.8f, 0.78f}};
    const struct
    {
        const char *Row;
        int32_t Zoom;
    } rows[] = {{"Zoom: 1&50%", 150}, {"Zoom: &400%", 400}, {"Zoom: 1&50%", 150},
                {"Zoom: &200%", 200}, {"Zoom: &300%", 300}, {"Zoom: &400%", 400}};
    std::vector<TFeldBasis *> felder;
    for (const auto &place : places)
        felder.push_back(
            FilledArea(card, GetAktLayer(), place.X * cw, place.Y * ch, 0xFF336699, 0.12f * cw, 0.12f * ch));
    for (const bool panel : {false, true}) {
        if (panel) {
            W().findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
            QTest::qWait(50);
        }
        for (size_t i = 0; i < felder.size(); ++i) {
            SCOPED_TRACE(std::string(places[i].Place) + (panel ? ", panel open" : ""));
            TFeldBasis *feld = felder[i];
            // From 300 % on the page reaches far enough past this field for the view to have it
            // in its middle on both axes; elsewhere the page's end may come first.
            const auto roomy = [&](int32_t Zoom) { return !panel && i == 2 && Zoom >= 300; };
            // The command, from a view scrolled to the far corner.
            for (const auto &row : rows) {
                SCOPED_TRACE(row.Row);
                EditHelper().ClearSelBuffer();
                MenuRow(W(), QString::fromUtf8(row.Row))->trigger();
                ASSERT_EQ(lw->Zoom(), row.Zoom);
                lw->HorzScrollBar()->SetPosition(lw->HorzScrollBar()->maximum());
                lw->VertScrollBar()->SetPosition(lw->VertScrollBar()->maximum());
                Only(feld);
                ASSERT_TRUE(W().RunAction(QStringLiteral("AcAnzeigeFeld")));
                int32_t centred = 0;
                EXPECT_TRUE(InTheMiddle(lw, feld, centred)) << "zum aktuellen Objekt verschieben";
                if (roomy(row.Zoom))
                    EXPECT_EQ(centred, 2);
            }
            // Zooming in from 100 % and on from zoom to zoom with the field selected.
            MenuRow(W(), QStringLiteral("&Normal (100% Zoom)"))->trigger();
            for (const auto &row : rows) {
                SCOPED_TRACE(row.Row);
                MenuRow(W(), QString::fromUtf8(row.Row))->trigger();
                ASSERT_EQ(lw->Zoom(), row.Zoom);
                int32_t centred = 0;
                EXPECT_TRUE(InTheMiddle(lw, feld, centred)) << "zoomed";
                if (roomy(row.Zoom))
                    EXPECT_EQ(centred, 2);
            }
        }
    }
}

// "Grafik-Schriften ..." of "Verwaltung" opens the management of the graphic fonts, listing them.
TEST_F(MainWindowHistory, GraphicFontsCommandOpensTheirManagement)
{
    bool shown = false;
    modaltest::WhenModal<TDlgGraphicsFontVerw>([&shown](TDlgGraphicsFontVerw *Dialog) {
        shown = true;
        const int32_t fonts = GraphicsFontsPool() ? GraphicsFontsPool()->Count() : 0;
        EXPECT_EQ(Dialog->LBSchriften->count(), fonts);
        Dialog->reject();
    });
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcVerwGraphicFonts")));
    EXPECT_TRUE(shown);
}

// The field menu's "&Bild-Eigenschaften", shown for picture fields only, hands the field's picture
// to the picture dialog: a change there is one step that undo takes back; a cancel records none.
TEST_F(MainWindowHistory, PicturePropertiesOfTheFieldMenuChangeThePictureInOneStep)
{
    TCZNFelder *felder = GetFelder();
    auto *made = static_cast<TFeldBild *>(felder->Add(felder->CreateFeld(FeldTypeID(ftBild))));
    made->SetBereich(GetLayout()->GetBereich(0));
    made->ChangeWinRect(100, 100, 300, 200);
    made->SetIstNeu(false);
    made->EndChanging();
    GetAktLayer()->AddFeld(made, nullptr);
    const int32_t id = made->ID();
    const auto bild = [&] { return dynamic_cast<TFeldBild *>(GetFelder()->Find(id)); };
    const QByteArray start = SavedLayout();
    struct TReset
    {
        ~TReset() { SetPictureDialog(nullptr); }
    } reset;
    // The picture dialog changes the picture only when it is confirmed.
    bool confirm = true;
    int32_t asked = 0;
    SetPictureDialog([&](TBildBasis &Bild, bool Feld, bool) {
        ++asked;
        EXPECT_TRUE(Feld);
        EXPECT_EQ(&Bild, bild()->BildInfo());
        if (confirm)
            Bild.SetRahmen(!Bild.Rahmen());
        return confirm;
    });
    QAction *item = MenuItem(FieldMenuOver(W(), bild()), QStringLiteral("&Bild-Eigenschaften"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    const int32_t steps = UndoRedo().UndoCount();
    item->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(bild()->BildInfo()->Rahmen());
    ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);
    EXPECT_TRUE(Act("AcEditUndo")->isEnabled());
    EXPECT_FALSE(SavedLayout() == start);
    Act("AcEditUndo")->trigger();
    ASSERT_NE(bild(), nullptr);
    EXPECT_FALSE(bild()->BildInfo()->Rahmen());
    EXPECT_TRUE(SameBytes(SavedLayout(), start));

    confirm = false;
    FieldMenuOver(W(), bild());
    item->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(UndoRedo().UndoCount(), steps);
    EXPECT_TRUE(SameBytes(SavedLayout(), start));

    TFeldBasis *area = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 600, 400, 0xFF336699);
    EXPECT_FALSE(MenuItem(FieldMenuOver(W(), area), QStringLiteral("&Bild-Eigenschaften"))->isVisible());
}

// "&Bild-Eigenschaften" repaints the field with the settings taken: a picture twice as wide as
// high in a square field shows white bands above and below at "Optimale Größe" and fills the field
// at "Komplett ausfüllend", there and back, on the card as the layout window shows it.
TEST_F(MainWindowHistory, PicturePropertiesRepaintTheFieldWithTheNewFormat)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rot.png"));
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(qRgb(0xCC, 0, 0));
    ASSERT_TRUE(red.save(file));
    TCZNFelder *felder = GetFelder();
    auto *bild = static_cast<TFeldBild *>(felder->Add(felder->CreateFeld(FeldTypeID(ftBild))));
    bild->SetBereich(GetLayout()->GetBereich(0));
    bild->ChangeWinRect(100, 100, 400, 400);
    ASSERT_TRUE(bild->LoadFromFile(file));
    bild->BildInfo()->SetPicSize(ppMaxSize);
    bild->SetIstNeu(false);
    bild->EndChanging();
    GetAktLayer()->AddFeld(bild, nullptr);
    struct TReset
    {
        ~TReset() { SetPictureDialog(nullptr); }
    } reset;
    TPicSize chosen = ppFullSize;
    SetPictureDialog([&chosen](TBildBasis &Bild, bool, bool) {
        Bild.SetPicSize(chosen);
        return true;
    });
    TLayoutWindow *lw = W().LayoutWindow();
    // In the upper band, and in the middle where the picture always is.
    const auto shown = [&](float Y) {
        QTest::qWait(20);
        const QImage image = lw->Preview()->grab().toImage();
        return image.pixel(PixelOf(lw, 300, Y));
    };
    ASSERT_TRUE(Near(shown(300), 0xCC, 0, 0));
    ASSERT_TRUE(Near(shown(150), 0xFF, 0xFF, 0xFF)) << std::hex << shown(150);
    QAction *item = MenuItem(FieldMenuOver(W(), bild), QStringLiteral("&Bild-Eigenschaften"));
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(AktFeld, bild);
    ASSERT_TRUE(Near(shown(150), 0xFF, 0xFF, 0xFF));
    for (const TPicSize size : {ppFullSize, ppMaxSize, ppFullSize}) {
        SCOPED_TRACE(int(size));
        chosen = size;
        item->trigger();
        ASSERT_EQ(bild->BildInfo()->PicSize(), size);
        const QRgb band = shown(150);
        if (size == ppFullSize)
            EXPECT_TRUE(Near(band, 0xCC, 0, 0)) << std::hex << band;
        else
            EXPECT_TRUE(Near(band, 0xFF, 0xFF, 0xFF)) << std::hex << band;
        EXPECT_TRUE(Near(shown(300), 0xCC, 0, 0));
    }
}

// "&Eigenschaften" opens the current field's dialog and leaves the drawing mode; the sheet command
// opens the sheet dialog; "Neu" starts an empty layout on a chosen sheet; "Speichern unter" writes
// the file the save dialog names and "Öffnen" reads it back.
TEST_F(MainWindowHistory, PropertiesSheetNewSaveAsAndOpenCommands)
{
    TFeldBasis *feld = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 100, 100, 0xFF336699);
    Only(feld);
    W().RunAction(QStringLiteral("AcFelderLinie"));
    AnswerAreaDialogs = false;
    QString title;
    modaltest::WhenModal<TFieldDialog>([&title](TFieldDialog *Dialog) {
        title = Dialog->windowTitle();
        Dialog->FraDlgButtons->BtnVerwerfen->Click();
    });
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcFelderEigenschaft")));
    AnswerAreaDialogs = true;
    EXPECT_EQ(title, QStringLiteral("Eigenschaften der Fläche"));
    EXPECT_EQ(W().NeuesFeld(), ftKeins);

    {
        ModalAnswerer answerer(true);
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcLayoutBlatt")));
        EXPECT_EQ(answerer.SheetDialogs, 1);
    }

    const QString saved = QDir(LayoutsFolder()).filePath(QStringLiteral("Unter.bzr"));
    QFile::remove(saved);
    int32_t fileDialogs = 0;
    LayoutFileDialog = [&](QWidget *, const TLayoutFileDialog &Dialog) {
        ++fileDialogs;
        EXPECT_EQ(Dialog.Save, fileDialogs == 1);
        return saved;
    };
    struct TReset
    {
        ~TReset() { LayoutFileDialog = nullptr; }
    } reset;
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcDateiSpeichernUnter")));
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(LayoutModified);
    const QByteArray withField = SavedLayout();

    {
        ModalAnswerer answerer(true);
        ASSERT_TRUE(W().RunAction(QStringLiteral("AcDateiNeu")));
        EXPECT_EQ(answerer.SheetDialogs, 1);
    }
    EXPECT_EQ(GetFelder()->Count(), 0);
    EXPECT_TRUE(LayoutName.isEmpty());

    LayoutModified = false;
    ASSERT_TRUE(W().RunAction(QStringLiteral("AcDateiOeffnen")));
    EXPECT_EQ(fileDialogs, 2);
    EXPECT_EQ(GetFelder()->Count(), 1);
    EXPECT_TRUE(SameBytes(SavedLayout(), withField));
    QFile::remove(saved);
}

// The menu rows that open a window of their own: "&Extras", "Verwaltung", the export and "Inf&o".
TEST_F(MainWindowHistory, ExtrasRowsOpenTheirWindows)
{
    const struct
    {
        const char *Row;
        const char *Title;
    } rows[] = {
        {"Automatische Sicherung ...", "Einstellungen für die automatiche Datensicherung:"},
        {"Daten wiederherstellen ...", "Daten wiederherstellen ..."},
        {"&Standard-Verzeichnis verschieben ...", "Verzeichnis auswählen ..."},
        {"Export für Druckerei ...", "Export für Druckerei:"},
        // Without the content server the download says that no connection could be made.
        {"Download: Füllmuster ...", "Keine Verbindung!"},
        {"Inf&o", "Zovan`s Visitenkarten 4.04"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Row);
        QAction *item = MenuRow(W(), QString::fromUtf8(row.Row));
        ASSERT_NE(item, nullptr);
        QString title;
        modaltest::WhenModal<QDialog>([&title](QDialog *Dialog) {
            title = Dialog->windowTitle();
            Dialog->reject();
        });
        item->trigger();
        EXPECT_EQ(title, QString::fromUtf8(row.Title));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// "Daten sichern ..." opens its dialog with the chooser of the target over it. The target chosen
// there, "Sicherung starten" writes an archive that holds every file of the user's data with its
// bytes; "Information" says so and the dialog closes.
TEST_F(MainWindowHistory, DatenSichernArchivesEveryDataFileInTheChosenTarget)
{
    ASSERT_TRUE(QDir().mkpath(LayoutsFolder()));
    QFile layoutFile(QDir(LayoutsFolder()).filePath(QStringLiteral("Kunde.bzr")));
    ASSERT_TRUE(layoutFile.open(QIODevice::WriteOnly));
    layoutFile.write(QByteArray("Layout\0\1\2\xFF", 10));
    layoutFile.close();

    QTemporaryDir target;
    const QString file = target.filePath(QStringLiteral("Sicherung.CZN"));
    QStringList titles;
    QString chooser;
    QString shownTarget;
    bool started = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            chooser = files->windowTitle();
            files->selectFile(file);
            static_cast<QDialog *>(files)->accept();
            return;
        }
        if (auto *dialog = qobject_cast<TDlgDatensicherung *>(modal)) {
            if (started || !dialog->BtnSichern->isEnabled())
                return;
            started = true;
            titles << dialog->windowTitle();
            shownTarget = dialog->TxtZiel->Caption();
            // From a slot of its own: this one must return before the backup's message waits.
            QTimer::singleShot(0, dialog, [dialog] { dialog->BtnSichern->click(); });
            return;
        }
        titles << modal->windowTitle();
        PressFirstButtonOrClose(modal);
    });
    answerer.start(5);
    QAction *row = MenuRow(W(), QStringLiteral("Daten sichern ..."));
    ASSERT_NE(row, nullptr);
    row->trigger();
    answerer.stop();

    EXPECT_EQ(chooser, QStringLiteral("Zieldatei der Datensicherung festlegen"));
    EXPECT_EQ(shownTarget, file);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Daten sichern ..."), QStringLiteral("Information")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(QFileInfo(file).isFile());
    // The options file is among them only once the backup has written it.
    QStringList wanted;
    ListBackupFiles(wanted);
    ASSERT_TRUE(wanted.contains(layoutFile.fileName()));
    EXPECT_TRUE(wanted.contains(OptionsFileName()));

    // Every listed file comes back from the archive with its bytes, and the archive's own note.
    QTemporaryDir back;
    TQarvCompress zip;
    zip.SetCompressedFile(file);
    zip.SetExtractDirectory(back.path());
    zip.SubDirs = 0;
    zip.Extract(-1, -1);
    EXPECT_TRUE(QFileInfo(back.filePath(QStringLiteral("Backup.txt"))).isFile());
    QStringList names;
    for (const QString &original : wanted) {
        SCOPED_TRACE(original.toStdString());
        const QString name = QFileInfo(original).fileName();
        ASSERT_FALSE(names.contains(name));
        names << name;
        QFile in(original);
        QFile out(back.filePath(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_TRUE(in.readAll() == out.readAll());
    }
    const QStringList extracted = QDir(back.path()).entryList(QDir::Files);
    EXPECT_EQ(extracted.size(), names.size() + 1) << extracted.join(u'|').toStdString();
}

// Every button of the left column and of the tool bar stands for one of the window's commands, so
// what the command's test checks holds for the button; a click on a button runs its command.
TEST_F(MainWindowHistory, EveryButtonOfTheLeftColumnAndTheToolBarRunsItsCommand)
{
    int32_t buttons = 0;
    for (QToolButton *button : W().findChildren<QToolButton *>()) {
        QAction *action = button->defaultAction();
        if (!action || button->objectName() == QStringLiteral("BtnAusklappen"))
            continue;
        ++buttons;
        if (action->objectName().isEmpty())
            continue;
        EXPECT_EQ(W().Action(action->objectName()), action) << action->objectName().toStdString();
    }
    EXPECT_GE(buttons, 60);

    TFeldBasis *feld = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 300, 160, 0xFF336699, 150, 80);
    Only(feld);
    QToolButton *left = nullptr;
    for (QToolButton *button : W().findChildren<QToolButton *>())
        if (button->defaultAction() == Act("AcPosBereichLeft") && !qobject_cast<QToolBar *>(button->parentWidget()))
            left = button;
    ASSERT_NE(left, nullptr);
    W().show();
    const int32_t steps = UndoRedo().UndoCount();
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_LT(feld->RotBounds().X, 300);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 1);
}

namespace {

// What the "Lage + Größe" group shows: horizontal and vertical position, width and height (mm).
std::array<double, 4> ShownLage(const TFraLageGroesse &Lage)
{
    return {Lage.FIPosX->Value(), Lage.FIPosY->Value(), Lage.FIWidth->Value(), Lage.FIHeight->Value()};
}

bool SameRect(const TGPRectF &A, const TGPRectF &B)
{
    return A.X == B.X && A.Y == B.Y && A.Width == B.Width && A.Height == B.Height;
}

} // namespace

// The property panel open, one field selected, each arrow key pressed twice on the window: after
// every press the "Lage + Größe" group shows the field's new position or size, as after a drag;
// plain arrows change neither the field nor the panel. Undo and redo of a run take the panel along.
TEST_F(MainWindowHistory, ThePropertyPanelFollowsEveryArrowKeyStepAndItsUndo)
{
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    W().findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
    TFeldBasis *feld = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 300, 160, 0xFF336699, 200, 120);
    Only(feld);
    auto *lage = FraEigenschaften()->findChild<TFraLageGroesse *>();
    ASSERT_NE(lage, nullptr);
    ASSERT_EQ(lage->Feld(), feld);
    W().LayoutWindow()->Preview()->setFocus();
    const auto send = [](QEvent::Type Type, int Key, Qt::KeyboardModifiers M) {
        QWidget *target = QApplication::focusWidget();
        QKeyEvent event(Type, Key, M);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    };
    const struct
    {
        const char *Keys;
        int Key;
        Qt::KeyboardModifiers Held;
        std::array<double, 4> Step; // per press, in mm
    } cases[] = {
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, {1, 0, 0, 0}},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, {0, -1, 0, 0}},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, {0, 0, 1, 0}},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, {0, 0, 0, 1}},
        {"Right", Qt::Key_Right, Qt::NoModifier, {0, 0, 0, 0}},
        {"Left", Qt::Key_Left, Qt::NoModifier, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Keys);
        const std::array<double, 4> start = ShownLage(*lage);
        const TGPRectF rect = feld->WinRect();
        const int32_t steps = UndoRedo().UndoCount();
        const auto after = [&](int Presses) {
            std::array<double, 4> v = start;
            for (size_t i = 0; i < v.size(); ++i)
                v[i] += Presses * c.Step[i];
            return v;
        };
        const auto expectShown = [&](const std::array<double, 4> &Want) {
            const std::array<double, 4> shown = ShownLage(*lage);
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_NEAR(shown[i], Want[i], 1e-6) << "value " << i;
        };
        for (int press = 1; press <= 2; ++press) {
            send(QEvent::KeyPress, c.Key, c.Held);
            send(QEvent::KeyRelease, c.Key, c.Held);
            expectShown(after(press));
        }
        if (c.Held & Qt::ShiftModifier)
            send(QEvent::KeyRelease, Qt::Key_Shift, {});
        if (c.Held & Qt::ControlModifier)
            send(QEvent::KeyRelease, Qt::Key_Control, {});
        if (c.Held == Qt::NoModifier) {
            EXPECT_TRUE(SameRect(feld->WinRect(), rect));
            EXPECT_EQ(UndoRedo().UndoCount(), steps);
            continue;
        }
        EXPECT_FALSE(SameRect(feld->WinRect(), rect));
        ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);
        Act("AcEditUndo")->trigger();
        EXPECT_TRUE(SameRect(feld->WinRect(), rect));
        expectShown(start);
        Act("AcEditRedo")->trigger();
        expectShown(after(2));
    }
}

// A size typed in the panel after a move with the keys or the mouse is a step of its own: its undo
// leaves the move.
TEST_F(MainWindowHistory, UndoingASizeTypedAfterAMoveKeepsTheMove)
{
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    W().findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
    const struct
    {
        const char *Way;
        std::function<void()> Move;
    } ways[] = {
        {"Ctrl+Right twice", [this] { ArrowRun(Qt::Key_Right, Qt::ControlModifier, 2); }},
        {"drag", [this] { Drag(400, 220, 420, 220); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Way);
        TFeldBasis *feld = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 300, 160, 0xFF336699, 200, 120);
        Only(feld);
        auto *lage = FraEigenschaften()->findChild<TFraLageGroesse *>();
        ASSERT_NE(lage, nullptr);
        W().LayoutWindow()->Preview()->setFocus();
        way.Move();
        ASSERT_FLOAT_EQ(feld->WinRect().X, 320);
        lage->FIWidth->Edit()->setFocus();
        lage->FIWidth->Edit()->selectAll();
        QTest::keyClicks(lage->FIWidth->Edit(), QStringLiteral("30"));
        QTest::keyClick(lage->FIWidth->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_FLOAT_EQ(feld->WinRect().Width, 300);
        Act("AcEditUndo")->trigger();
        EXPECT_FLOAT_EQ(feld->WinRect().Width, 200);
        EXPECT_FLOAT_EQ(feld->WinRect().X, 320);
        EXPECT_NEAR(lage->FIWidth->Value(), 20.0, 1e-6);
        Act("AcEditUndo")->trigger();
        EXPECT_FLOAT_EQ(feld->WinRect().X, 300);
        EXPECT_NEAR(lage->FIPosX->Value(), 30.0, 1e-6);
    }
}

#include "RealMouse.h"

namespace {

// The main window on the X server, for the mouse of the window system.
class MainWindowXcbTest : public MainWindowHistory
{
protected:
    // Wholly on the screen and active, so that the X server's keys reach it.
    bool ShowForKeys()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        W().setGeometry(screen.x() + 10, screen.y() + 10, std::min(1400, screen.width() - 20), 800);
        W().show();
        W().activateWindow();
        return QTest::qWaitForWindowActive(&W());
    }
};

} // namespace

// The property panel open and empty, the view at 300 %, a field clicked with the real mouse: the
// panel fills, its scroll bar appears, the layout window narrows, and the view keeps the field in
// its middle; a Shift-click where the field now shows lands on it.
TEST_F(MainWindowXcbTest, AFieldClickedAt300PercentWhileThePanelFillsStaysInView)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "clicks on an X server reach only the xcb platform's windows";
    realkeys::TMouse mouse;
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(mouse.IsOpen());
    ASSERT_TRUE(keyboard.IsOpen());
    // Wholly on the screen: a click beyond its edge reaches no window.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    W().setGeometry(screen.x() + 10, screen.y() + 10, std::min(1580, screen.width() - 20), 640);
    W().show();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::qWait(200);
    TLayoutWindow *lw = W().LayoutWindow();
    TLayoutBereich *card = GetLayout()->GetBereich(0);
    // A picture field: its two open sections fill the panel past its height.
    TCZNFelder *felder = GetFelder();
    TFeldBasis *feld = felder->Add(felder->CreateFeld(FeldTypeID(ftBild)));
    feld->SetBereich(card);
    feld->ChangeWinRect(0.78f * card->Breite(), 0.5f * card->Hoehe(), 0.15f * card->Breite(),
                        0.2f * card->Hoehe());
    feld->SetIstNeu(false);
    feld->EndChanging();
    GetAktLayer()->AddFeld(feld, nullptr);
    const auto centreOf = [&] {
        const TGPRectF r = feld->WinRect();
        return lw->Preview()->mapToGlobal(PixelOf(lw, r.X + r.Width / 2, r.Y + r.Height / 2));
    };

    auto *open = W().findChild<QToolButton *>(QStringLiteral("BtnAusklappen"));
    ASSERT_NE(open, nullptr);
    mouse.Click(open->mapToGlobal(open->rect().center()));
    QTest::qWait(300);
    TFraEigenschaften *panel = FraEigenschaften();
    ASSERT_FALSE(panel->isHidden());
    ASSERT_EQ(panel->HeaderText(), QStringLiteral("(Kein Objekt ausgewählt)"));
    MenuRow(W(), QStringLiteral("Zoom: &300%"))->trigger();
    ASSERT_EQ(lw->Zoom(), 300);
    // The field in view near the view's top left corner, well off its middle.
    const TGPRectF r = feld->WinRect();
    const QPoint corner = PixelOf(lw, r.X, r.Y);
    lw->HorzScrollBar()->SetPosition(lw->HorzScrollBar()->Position() + corner.x() - 30);
    lw->VertScrollBar()->SetPosition(lw->VertScrollBar()->Position() + corner.y() - 30);
    QTest::qWait(100);
    ASSERT_TRUE(lw->Preview()->rect().contains(lw->Preview()->mapFromGlobal(centreOf())));
    const int32_t before = lw->width();

    mouse.Click(centreOf());
    QTest::qWait(800);
    ASSERT_EQ(AktFeld, feld);
    EXPECT_EQ(panel->HeaderText(), QStringLiteral("Bild (") + feld->GetFeldName() + u')');
    EXPECT_TRUE(panel->SBEigenschaften->verticalScrollBar()->isVisible());
    EXPECT_LT(lw->width(), before);
    int32_t centred = 0;
    EXPECT_TRUE(InTheMiddle(lw, feld, centred));
    // On a narrow screen the page's right end can come first across; down it is centred.
    EXPECT_GE(centred, 1);

    keyboard.Key(XK_Shift_L, true);
    mouse.Click(centreOf());
    keyboard.Key(XK_Shift_L, false);
    QTest::qWait(300);
    EXPECT_FALSE(feld->Selected());
    EXPECT_EQ(EditHelper().SelCount(), 0);
}

// The property panel open and the arrow keys pressed on the X server, each twice: "Horiz.
// Position" and "Breite" follow every press; undo brings back the values before the run.
TEST_F(MainWindowXcbTest, ThePropertyPanelFollowsArrowKeysOfTheKeyboard)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "keys of an X server reach only the xcb platform's windows";
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    ASSERT_TRUE(ShowForKeys());
    W().findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
    TFeldBasis *feld = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 300, 160, 0xFF336699, 200, 120);
    Only(feld);
    auto *lage = FraEigenschaften()->findChild<TFraLageGroesse *>();
    ASSERT_NE(lage, nullptr);
    W().LayoutWindow()->Preview()->setFocus();
    QTest::qWait(100);
    const struct
    {
        KeySym Modifier;
        TFloatInput *Shown;
        double Start;
    } runs[] = {{XK_Control_L, lage->FIPosX, 30}, {XK_Shift_L, lage->FIWidth, 20}};
    for (const auto &run : runs) {
        SCOPED_TRACE(run.Modifier == XK_Shift_L ? "Shift" : "Ctrl");
        ASSERT_NEAR(run.Shown->Value(), run.Start, 1e-6);
        keyboard.Key(run.Modifier, true);
        for (int press = 1; press <= 2; ++press) {
            keyboard.Click(XK_Right);
            QTest::qWait(100);
            EXPECT_NEAR(run.Shown->Value(), run.Start + press, 1e-6) << press;
        }
        keyboard.Key(run.Modifier, false);
        QTest::qWait(100);
        Act("AcEditUndo")->trigger();
        EXPECT_NEAR(run.Shown->Value(), run.Start, 1e-6);
        Act("AcEditRedo")->trigger();
        EXPECT_NEAR(run.Shown->Value(), run.Start + 2, 1e-6);
    }
}

// The arrow keys pressed on the X server with one field selected: three Ctrl+Right move it three
// steps of 1 mm (10 units) and make one undo step when Ctrl goes up; three Shift+Right widen it the
// same way with one step; the next Shift+Right starts a step of its own; Shift+Ctrl+Left sizes and
// does not move. With a dialog open over the window, and with nothing selected, the keys are not
// taken.
TEST_F(MainWindowXcbTest, ArrowKeysMoveAndSizeTheSelectionInRunsOfOneStep)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "keys of an X server reach only the xcb platform's windows";
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    ASSERT_TRUE(ShowForKeys());
    TFeldBasis *feld = FilledArea(GetLayout()->GetBereich(0), GetAktLayer(), 300, 160, 0xFF336699, 200, 120);
    Only(feld);
    W().LayoutWindow()->Preview()->setFocus();
    QTest::qWait(100);
    ASSERT_EQ(EditHelper().SelCount(), 1);
    const int32_t steps = UndoRedo().UndoCount();
    const auto run = [&](KeySym Modifier, KeySym Arrow, int32_t Times) {
        keyboard.Key(Modifier, true);
        for (int32_t i = 0; i < Times; ++i)
            keyboard.Click(Arrow);
        keyboard.Key(Modifier, false);
        QTest::qWait(150);
    };

    run(XK_Control_L, XK_Right, 3);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 330);
    EXPECT_FLOAT_EQ(feld->WinRect().Width, 200);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 1);

    run(XK_Shift_L, XK_Right, 3);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 330);
    EXPECT_FLOAT_EQ(feld->WinRect().Width, 230);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 2);
    run(XK_Shift_L, XK_Down, 1);
    EXPECT_FLOAT_EQ(feld->WinRect().Height, 130);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 3);

    keyboard.Key(XK_Shift_L, true);
    run(XK_Control_L, XK_Left, 1);
    keyboard.Key(XK_Shift_L, false);
    QTest::qWait(150);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 330);
    EXPECT_FLOAT_EQ(feld->WinRect().Width, 220);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 4);

    // A dialog over the window: its keys are its own.
    QDialog dialog(&W());
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    run(XK_Control_L, XK_Left, 2);
    run(XK_Shift_L, XK_Up, 2);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 330);
    EXPECT_FLOAT_EQ(feld->WinRect().Height, 130);
    dialog.close();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));

    // Nothing selected: nothing moves and no step is made.
    W().ChangeFeld(feld, false, false, false);
    QTest::qWait(100);
    ASSERT_EQ(EditHelper().SelCount(), 0);
    run(XK_Control_L, XK_Left, 2);
    EXPECT_FLOAT_EQ(feld->WinRect().X, 330);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 4);
}
