// The field dialogs of the text-bearing kinds in the running main window: a field drawn and
// discarded or closed leaves nothing, confirmed unchanged it is one new step, the dialog opens on
// the page last closed, and a page of the field menu's "&Eigenschaften" opens on that page.

#include "MainFieldDialogs.h"

#include "MainWindowTestFixture.h"
#include "MetafileBytes.h"

#include "../../editors/GraphicFontsEditorSupport.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "FeldGrafik.h"
#include "FeldInspektor.h"
#include "FieldDialog.h"
#include "FieldProps.h"
#include "FieldPropsPanel.h"
#include "FraLayer.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Hilfslinien.h"
#include "ImageButtons.h"
#include "ImageTable.h"
#include "Layers.h"
#include "LayoutFile.h"
#include "LayoutWindow.h"
#include "ModalTestSupport.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "Preview.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "Stream.h"
#include "ZentralImages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("main-field-dialogs-test"));

struct TKindCase
{
    const char *Action;
    TFeldType Kind;
    QString Caption;
};

const std::vector<TKindCase> &Kinds()
{
    static const std::vector<TKindCase> kinds{
        {"AcFelderText", ftText, QStringLiteral("Eigenschaften des Textes:")},
        {"AcFelderVarText", ftVarText, QStringLiteral("Eigenschaften des Variablen Textes:")},
        {"AcFelderGrafikText", ftGrafikText, QStringLiteral("Eigenschaften des Grafiktextes:")},
        {"AcFelderForm", ftForm, QStringLiteral("Eigenschaften der Form")},
        {"AcFelderShape", ftShape, QStringLiteral("Eigenschaften des Shapes:")},
        {"AcFelderQRCode", ft2DBarcode, QStringLiteral("Eigenschaften des QR-Codes:")},
    };
    return kinds;
}

// The text-bearing kinds and the other kinds the window draws through a dialog of their own.
const std::vector<TKindCase> &AllDialogKinds()
{
    static const std::vector<TKindCase> kinds = [] {
        std::vector<TKindCase> all = Kinds();
        all.push_back({"AcFelderFlaeche", ftFlaeche, QStringLiteral("Eigenschaften der Fläche")});
        all.push_back({"AcFelderLinie", ftLinie, QStringLiteral("Eigenschaften der Linie")});
        all.push_back({"AcFelderRahmen", ftDynRahmen, QStringLiteral("Eigenschaften des Rahmen-Objektes:")});
        all.push_back({"AcFelderBild", ftBild, QStringLiteral("Eigenschaften des Bildes:")});
        all.push_back({"AcFelderGrafik", ftGrafik, QStringLiteral("Eigenschaften des Grafik-Objektes:")});
        return all;
    }();
    return kinds;
}

class MainFieldDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        FWindow = OpenMainWindow();
        ASSERT_TRUE(FWindow->StartStagesDone());
        FWindow->activateWindow();
        if (AktGitter) {
            AktGitter->SetEinfangen(false);
            AktGitter->SetEinrasten(false);
        }
        // Graphic texts are drawn only while a picture font exists.
        if (!GraphicsFontsPool() || GraphicsFontsPool()->Count() == 0)
            GFTestInstall([] { GFTestSaveFont(QStringLiteral("Kreide"), {{0, 0xFF202020}}); });
        UndoRedo().Clear();
    }
    void TearDown() override
    {
        if (FWindow)
            CloseMainWindow(FWindow);
        ResetEditState();
    }

    // Draws a field of the kind with the mouse; Answer runs on the dialog that opens. A new
    // graphic starts with the file chooser, which takes a metafile of the test's own.
    void Draw(const TKindCase &Case, std::function<void(TFieldDialog *)> Answer)
    {
        Answered = false;
        if (Case.Kind == ftGrafik)
            AnswerGrafikChooser();
        modaltest::WhenModal<TFieldDialog>([this, Case, Answer = std::move(Answer)](TFieldDialog *d) {
            Answered = true;
            EXPECT_EQ(d->windowTitle(), Case.Caption);
            Answer(d);
        });
        FWindow->Action(QString::fromLatin1(Case.Action))->trigger();
        ASSERT_EQ(FWindow->NeuesFeld(), Case.Kind);
        FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 100, 100);
        FWindow->LWPreviewLayoutMouseMove({}, 300, 250);
        FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 300, 250);
        EXPECT_TRUE(Answered);
    }
    // The field menu's page list, as it is before the menu shows over the field at (X, Y).
    QMenu *PageMenuAt(int32_t X, int32_t Y)
    {
        FWindow->LWPreviewLayoutMouseDown(Qt::RightButton, {}, X, Y);
        FWindow->LWPreviewLayoutMouseUp(Qt::RightButton, {}, X, Y);
        QWidget *preview = FWindow->LayoutWindow()->Preview();
        emit preview->customContextMenuRequested(QPoint(10, 10));
        QMenu *pages = nullptr;
        for (QMenu *menu : FWindow->findChildren<QMenu *>())
            if (menu->title() == QStringLiteral("&Eigenschaften"))
                pages = menu;
        for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
        return pages;
    }
    // Chooses a metafile in the graphic's file chooser as a user would: by its name, then "open".
    void AnswerGrafikChooser()
    {
        QApplication::clipboard()->clear();
        ASSERT_TRUE(Files.isValid());
        const QString file = Files.filePath(QStringLiteral("Stern.wmf"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(mfbytes::SampleWmf());
        out.close();
        ChooserTitle.clear();
        modaltest::WhenModal<QFileDialog>([this, file](QFileDialog *d) {
            ChooserTitle = d->windowTitle();
            d->selectFile(file);
            static_cast<QDialog *>(d)->accept();
        });
    }
    int32_t FieldCount() const { return GetAktLayer() ? GetAktLayer()->Count() : 0; }
    QString LastStep() const
    {
        QStringList steps;
        UndoRedo().FillUndoSteps(steps);
        return steps.isEmpty() ? QString() : steps.front();
    }

    std::unique_ptr<TFrmMain> FWindow;
    bool Answered = false;
    QTemporaryDir Files;
    QString ChooserTitle;
};

// Every item that names a picture of the menu list shows one: an icon, and a row in the picture table.
void ExpectMenuPictures(QMenu &Menu, int &Shown)
{
    for (QAction *item : Menu.actions()) {
        if (QMenu *sub = item->menu()) {
            ExpectMenuPictures(*sub, Shown);
            continue;
        }
        const int32_t index = ActionImageIndex(item);
        if (item->isSeparator() || index < 0)
            continue;
        EXPECT_NE(FindImageRow(TImageListKind::ILMenue22, index), nullptr) << item->text().toStdString();
        EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
        ++Shown;
    }
}

// Closes every modal window or popup that stays unanswered for Patience milliseconds and fails
// the test with its title: a question nobody expected ends the step instead of hanging the run.
// The windows a step expects are answered within a few polls and never reach it.
class StrayWindowGuard
{
public:
    explicit StrayWindowGuard(qint64 Patience = 5000) : FPatience(Patience)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start(50);
    }
    ~StrayWindowGuard()
    {
        FTimer.stop();
        EXPECT_TRUE(Titles.isEmpty()) << Titles.join(u'|').toStdString();
    }
    QStringList Titles;

private:
    void Poll()
    {
        QWidget *window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) {
            FSeen = nullptr;
            return;
        }
        if (window != FSeen) {
            FSeen = window;
            FClosing = false;
            FSince.start();
            return;
        }
        if (FClosing) {
            // It refused to close: hidden, its event loop ends all the same.
            if (FSince.elapsed() > 500)
                window->hide();
            return;
        }
        if (FSince.elapsed() < FPatience)
            return;
        const QString title = window->windowTitle().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                               : window->windowTitle();
        Titles << title;
        ADD_FAILURE() << "unanswered window: " << title.toStdString();
        FClosing = true;
        FSince.start();
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }

    qint64 FPatience;
    QTimer FTimer;
    QPointer<QWidget> FSeen;
    QElapsedTimer FSince;
    bool FClosing = false;
};

// No button under Root shows one of the signs that stood in for pictures before there were any.
void ExpectNoStandInSigns(const QWidget &Root)
{
    const QStringList signs{QStringLiteral("A…"), QStringLiteral("Ω"), QStringLiteral("☺"),
                            QStringLiteral("✔"), QStringLiteral("✖"), QStringLiteral("?")};
    for (const TCustomSpeedBtn *button : Root.findChildren<TCustomSpeedBtn *>()) {
        EXPECT_FALSE(signs.contains(button->Caption().trimmed()))
            << button->objectName().toStdString() << ' ' << button->toolTip().toStdString();
    }
    for (const QAbstractButton *button : Root.findChildren<QAbstractButton *>()) {
        // A tool button that shows only its picture keeps its text for no one to see.
        const auto *tool = qobject_cast<const QToolButton *>(button);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            continue;
        EXPECT_FALSE(signs.contains(button->text().trimmed()))
            << button->objectName().toStdString() << ' ' << button->toolTip().toStdString();
    }
}

// Every page tab of a field dialog and every item of its page menu shows its picture, and the
// button strip's buttons their stock pictures.
void ExpectDialogPictures(TFieldDialog *D)
{
    ASSERT_NE(D->PageControl1->Tabs()->Images(), nullptr);
    ASSERT_GT(D->PageControl1->count(), 0);
    for (int i = 0; i < D->PageControl1->count(); ++i) {
        const int32_t index = D->PageImageIndex(i);
        EXPECT_NE(FindImageRow(TImageListKind::ILMenue22, index), nullptr) << i;
        EXPECT_FALSE(ImageIsBlank(D->PageControl1->Tabs()->Images()->CreateImage(index))) << i;
    }
    for (QAction *item : D->PMTabSheets->actions()) {
        if (!item->isSeparator()) {
            EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();
        }
    }
    ExpectNoStandInSigns(*D);
    TFraDlgButtons *strip = D->FraDlgButtons;
    for (TImgSpeedBtn *button : {strip->BtnVorschau, strip->BtnZuweisen, strip->BtnReset,
                                 strip->BtnUebernehmen, strip->BtnVerwerfen, strip->BtnHilfe}) {
        EXPECT_TRUE(button->DefaultImages()) << button->toolTip().toStdString();
        EXPECT_NE(FindImageRow(TImageListKind::StdImages22, button->EnabledIndex()), nullptr)
            << button->toolTip().toStdString();
        EXPECT_FALSE(ImageIsBlank(DMStdImages()->StdImages22->CreateImage(button->EnabledIndex())))
            << button->toolTip().toStdString();
    }
}

// A field of that kind on the front card, current and selected, as a double click leaves it.
TFeldBasis *AddCurrentField(TFrmMain &Window, TFeldType Kind)
{
    TCZNFelder *felder = GetFelder();
    TFeldBasis *feld = felder->Add(felder->CreateFeld(FeldTypeID(Kind)));
    feld->SetBereich(GetLayout()->GetBereich(0));
    feld->ChangeWinRect(120, 120, 260, 200);
    feld->SetIstNeu(false);
    feld->EndChanging();
    GetAktLayer()->AddFeld(feld, nullptr);
    Window.ChangeFeld(feld, true, true, false);
    Window.CheckItems();
    return feld;
}

TEST_F(MainFieldDialogs, EveryMenuToolBarTabPanelHeaderAndOverviewRowShowsItsPicture)
{
    StrayWindowGuard stray;
    int shown = 0;
    for (QAction *top : FWindow->menuBar()->actions())
        if (QMenu *menu = top->menu())
            ExpectMenuPictures(*menu, shown);
    EXPECT_GE(shown, 80);
    const QList<QToolBar *> bars = FWindow->findChildren<QToolBar *>();
    ASSERT_FALSE(bars.isEmpty());
    for (QToolBar *bar : bars)
        for (QAction *item : bar->actions()) {
            if (item->isSeparator())
                continue;
            QWidget *shown = bar->widgetForAction(item);
            auto *widget = qobject_cast<QToolButton *>(shown);
            if (shown && !widget)
                continue; // a box or label of its own, no command button
            const QIcon icon = widget ? widget->icon() : item->icon();
            EXPECT_FALSE(icon.isNull()) << item->text().toStdString();
        }
    // Every command button of the window, on the tool bar or in the left column's groups.
    int buttons = 0;
    for (QToolButton *button : FWindow->findChildren<QToolButton *>()) {
        QAction *command = button->defaultAction();
        if (!command || command->isSeparator())
            continue;
        ++buttons;
        EXPECT_FALSE(button->icon().isNull()) << command->objectName().toStdString();
        EXPECT_NE(FindImageRow(TImageListKind::ILMenue22, ActionImageIndex(command)), nullptr)
            << command->objectName().toStdString();
    }
    EXPECT_GE(buttons, 40);
    // The view tabs: each card face and sheet shows its picture.
    TZovTabControl *views = FWindow->Tabs();
    ASSERT_NE(views, nullptr);
    ASSERT_NE(views->Images(), nullptr);
    ASSERT_TRUE(views->OnGetImageIndex);
    ASSERT_GE(views->count(), 2);
    for (int i = 0; i < views->count(); ++i) {
        const int image = views->OnGetImageIndex(i);
        EXPECT_NE(FindImageRow(TImageListKind::ILMenue22, image), nullptr) << views->tabText(i).toStdString();
        EXPECT_FALSE(ImageIsBlank(views->Images()->CreateImage(image))) << views->tabText(i).toStdString();
    }
    std::vector<TFeldType> kinds;
    for (const TKindCase &c : AllDialogKinds()) {
        SCOPED_TRACE(c.Action);
        Draw(c, [](TFieldDialog *d) {
            ExpectDialogPictures(d);
            d->FraDlgButtons->BtnUebernehmen->Click();
            if (d->isVisible())
                d->reject();
        });
        kinds.push_back(c.Kind);
    }
    // The object field has no tool of its own: its dialog opens on one made in place, and is
    // discarded as its own tests close it ("Übernehmen" stays greyed while nothing changed).
    {
        SCOPED_TRACE("ftObjekt");
        AddCurrentField(*FWindow, ftObjekt);
        bool opened = false;
        modaltest::WhenModal<TFieldDialog>([&opened](TFieldDialog *d) {
            opened = true;
            ExpectDialogPictures(d);
            d->FraDlgButtons->BtnVerwerfen->Click();
            if (d->isVisible())
                d->reject();
        });
        FWindow->DoEigenschaften(-1);
        EXPECT_TRUE(opened);
        kinds.push_back(ftObjekt);
    }
    EXPECT_EQ(kinds.size(), 12u);
    // The panel header shows each field's kind picture, and its own for several fields.
    TFraEigenschaften *panel = FraEigenschaften();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Images(), nullptr);
    ASSERT_GE(FieldCount(), int(kinds.size()));
    for (int32_t i = 0; i < FieldCount(); ++i) {
        panel->SetFeld(GetAktLayer()->Felder(i));
        EXPECT_NE(FindImageRow(TImageListKind::ILMenue22, panel->ShownImageIndex()), nullptr) << i;
        EXPECT_FALSE(ImageIsBlank(panel->Images()->CreateImage(panel->ShownImageIndex()))) << i;
    }
    // The property panel's frames of every kind, and the window around them.
    auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(props, nullptr);
    panel->Expand();
    for (int32_t i = 0; i < FieldCount(); ++i) {
        SCOPED_TRACE(int(GetAktLayer()->Felder(i)->FeldType()));
        props->ShowProps(GetAktLayer()->Felder(i));
        for (TFraEigenschaft *section : panel->findChildren<TFraEigenschaft *>())
            section->FrameOpen();
        ExpectNoStandInSigns(*panel);
    }
    panel->Collapse();
    ExpectNoStandInSigns(*FWindow);
    panel->Clear(true);
    EXPECT_FALSE(ImageIsBlank(panel->Images()->CreateImage(panel->ShownImageIndex())));
    panel->Clear(false);
    auto *overview = FWindow->findChild<TFeldInspektorWindow *>();
    ASSERT_NE(overview, nullptr);
    for (int i = 0; i < overview->PageControl1->count(); ++i)
        EXPECT_FALSE(overview->PageControl1->tabIcon(i).isNull()) << i;
    for (QToolButton *button :
         {overview->BtnLayerNew, overview->BtnLayerEdit, overview->BtnLayerDup, overview->BtnLayerUp,
          overview->BtnLayerDown, overview->BtnLayerDel, overview->BtnLayerTop, overview->BtnLayerBottom})
        EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
    auto *tree = overview->findChild<QTreeWidget *>();
    ASSERT_NE(tree, nullptr);
    EXPECT_GE(tree->topLevelItemCount(), int(Kinds().size()));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *kind = tree->topLevelItem(i);
        EXPECT_FALSE(kind->icon(0).isNull()) << kind->text(0).toStdString();
        for (int j = 0; j < kind->childCount(); ++j)
            EXPECT_FALSE(kind->child(j)->icon(0).isNull()) << kind->child(j)->text(0).toStdString();
    }
    // Each row of a layer panel shows its field kind's small picture.
    const TMyImageList *small = ZentralImageList(TImageListKind::ILImages16);
    ASSERT_NE(small, nullptr);
    int rows = 0;
    for (TFraLayerPanel *layer : overview->findChildren<TFraLayerPanel *>()) {
        EXPECT_FALSE(layer->BtnSichtbar->icon().isNull());
        EXPECT_FALSE(layer->BtnDruckbar->icon().isNull());
        const TFeldLines &lines = layer->TFraLayer::LBFelder();
        ASSERT_EQ(layer->LBFelder->count(), lines.Count());
        for (int32_t i = 0; i < lines.Count(); ++i, ++rows) {
            const TFeldBasis *feld = lines.Feld(i);
            ASSERT_NE(feld, nullptr);
            const int32_t index = feld->TypImg16Idx();
            EXPECT_NE(FindImageRow(TImageListKind::ILImages16, index), nullptr) << int(feld->FeldType());
            const QIcon icon = layer->LBFelder->item(i)->icon();
            ASSERT_FALSE(icon.isNull()) << int(feld->FeldType());
            const QImage shown =
                icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage expected = small->CreateImage(index).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(shown.size(), expected.size());
            // The field's own kind, not merely some picture: the row's pixels are the kind's.
            EXPECT_TRUE(shown == expected) << int(feld->FeldType());
        }
    }
    EXPECT_GE(rows, int(kinds.size()));
}

TEST_F(MainFieldDialogs, ADrawnFieldDiscardedOrClosedLeavesNothing)
{
    for (const TKindCase &c : Kinds()) {
        SCOPED_TRACE(c.Action);
        const int32_t fields = FieldCount();
        Draw(c, [](TFieldDialog *d) {
            EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
            d->FraDlgButtons->BtnVerwerfen->Click();
        });
        EXPECT_EQ(FieldCount(), fields);
        EXPECT_EQ(GetFelder()->Count(), fields);
        EXPECT_EQ(AktFeld, nullptr);
        Draw(c, [](TFieldDialog *d) { d->close(); });
        EXPECT_EQ(FieldCount(), fields);
        EXPECT_EQ(UndoRedo().UndoCount(), 0);
    }
}

TEST_F(MainFieldDialogs, ConfirmedUnchangedIsOneNewStepAndThePagesAreRemembered)
{
    for (const TKindCase &c : Kinds()) {
        SCOPED_TRACE(c.Action);
        UndoRedo().Clear();
        GetFelder()->ClearList();
        AktFeld = nullptr;
        EditHelper().ClearSelBuffer();
        Draw(c, [](TFieldDialog *d) {
            d->PageControl1->setCurrentIndex(d->PageControl1->count() - 2);
            QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
        });
        ASSERT_EQ(FieldCount(), 1);
        TFeldBasis *feld = GetAktLayer()->Last();
        EXPECT_EQ(feld->FeldType(), c.Kind);
        EXPECT_FALSE(feld->IstNeu());
        EXPECT_EQ(UndoRedo().UndoCount(), 1);
        EXPECT_TRUE(LastStep().endsWith(QStringLiteral("neu"))) << LastStep().toStdString();

        // The next opening shows the page of the last close.
        int32_t page = -1;
        int32_t count = 0;
        modaltest::WhenModal<TFieldDialog>([&page, &count](TFieldDialog *d) {
            page = d->PageControl1->currentIndex();
            count = d->PageControl1->count();
            d->FraDlgButtons->BtnVerwerfen->Click();
        });
        FWindow->DoEigenschaften(-1);
        EXPECT_EQ(page, count - 2);

        // A page of the field menu opens the dialog on that page.
        const TGPRectF rect = feld->WinRect();
        QMenu *pages = PageMenuAt(static_cast<int32_t>(rect.X + rect.Width / 2),
                                  static_cast<int32_t>(rect.Y + rect.Height / 2));
        ASSERT_NE(pages, nullptr);
        const QList<QAction *> items = pages->actions();
        ASSERT_GE(items.size(), 4);
        EXPECT_EQ(items[0]->data().toInt(), -1);
        QAction *item = items[2];
        const int32_t wanted = item->data().toInt();
        modaltest::WhenModal<TFieldDialog>([&page, item](TFieldDialog *d) {
            page = d->PageControl1->currentIndex();
            EXPECT_EQ(d->PageControl1->tabText(page), item->text());
            d->FraDlgButtons->BtnVerwerfen->Click();
        });
        item->trigger();
        EXPECT_EQ(page, wanted);
        EXPECT_EQ(FieldCount(), 1);
        EXPECT_EQ(UndoRedo().UndoCount(), 1);
    }
}

} // namespace

namespace {

// The records of every field in the list, in list order (the layout file also keeps the
// panel's open sections, which are no document change).
QByteArray SavedLayout()
{
    QByteArray bytes;
    for (const TFeldBasis *feld : GetFelder()->List())
        bytes += FieldRecordBytes(*feld);
    if (const TLayer *layer = GetAktLayer())
        for (const TFeldBasis *feld : layer->FelderList())
            bytes += QByteArray::number(feld->ID()) + ' ';
    return bytes;
}

// The tool bar's button of an action.
QToolButton *ToolButtonOf(TFrmMain &W, QAction *Action)
{
    for (QToolButton *button : W.findChildren<QToolButton *>())
        if (button->defaultAction() == Action && qobject_cast<QToolBar *>(button->parentWidget()))
            return button;
    return nullptr;
}

// Notes and closes every modal window that shows while it lives, so that a question nobody
// expects fails the test instead of waiting for an answer.
class UnaskedWindows
{
public:
    UnaskedWindows()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            Titles << modal->windowTitle();
            modal->close();
        });
        FTimer.start(20);
    }
    QStringList Titles;

private:
    QTimer FTimer;
};

// Types Text into the frame's horizontal offset and commits it with Return.
void TypeOffset(TFraLageGroesse *Lage, const QString &Text)
{
    Lage->FIPosX->Edit()->setFocus();
    QApplication::processEvents();
    Lage->FIPosX->Edit()->selectAll();
    QTest::keyClicks(Lage->FIPosX->Edit(), Text);
    QTest::keyClick(Lage->FIPosX->Edit(), Qt::Key_Return);
}

} // namespace

// A field of each kind drawn through its dialog, then changed once in its dialog and once in the
// property panel: every step enables the tool bar's "Rückgängig" at once and names itself there;
// the button undoes all of it back to the start's bytes and redo brings back the end's.
TEST_F(MainFieldDialogs, EveryStepOfDialogsAndPanelIsUndoneThroughTheToolBar)
{
    QAction *undo = FWindow->Action(QStringLiteral("AcEditUndo"));
    QAction *redo = FWindow->Action(QStringLiteral("AcEditRedo"));
    QToolButton *undoButton = ToolButtonOf(*FWindow, undo);
    ASSERT_NE(undoButton, nullptr);
    GetFelder()->ClearList();
    UndoRedo().Clear();
    EXPECT_FALSE(undoButton->isEnabled());
    const QByteArray start = SavedLayout();
    int32_t steps = 0;
    const auto stepDone = [&](const char *What) {
        ++steps;
        EXPECT_EQ(UndoRedo().UndoCount(), steps) << What;
        EXPECT_TRUE(undo->isEnabled()) << What;
        EXPECT_TRUE(undoButton->isEnabled()) << What;
        EXPECT_EQ(undo->toolTip(), UndoRedo().GetUndoText()) << What;
    };
    TFraEigenschaften *panel = FraEigenschaften();
    ASSERT_NE(panel, nullptr);
    auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(props, nullptr);
    for (const TKindCase &c : AllDialogKinds()) {
        SCOPED_TRACE(c.Action);
        Draw(c, [](TFieldDialog *d) { QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton); });
        ASSERT_NE(AktFeld, nullptr);
        TFeldBasis *feld = AktFeld;
        stepDone("neu");
        if (auto *grafik = dynamic_cast<TFeldGrafik *>(feld)) {
            EXPECT_EQ(ChooserTitle, QStringLiteral("Grafik aus Datei laden ..."));
            EXPECT_EQ(grafik->Grafik(), mfbytes::SampleWmf());
        }

        // Once in the dialog.
        modaltest::WhenModal<TFieldDialog>([](TFieldDialog *d) {
            auto *lage = d->findChild<TFraLageGroesse *>();
            ASSERT_NE(lage, nullptr);
            for (int i = 0; i < d->PageControl1->count(); ++i)
                if (d->PageControl1->widget(i)->isAncestorOf(lage))
                    d->PageControl1->setCurrentIndex(i);
            TypeOffset(lage, QStringLiteral("4"));
            QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
        });
        FWindow->DoEigenschaften(-1);
        stepDone("geändert");

        // Once in the panel.
        panel->Expand();
        FWindow->ChangeFeld(feld, true, false, false);
        props->ShowProps(feld);
        TFraEigenschaft *section = props->Section(QStringLiteral("FraLageGroesse"));
        ASSERT_NE(section, nullptr);
        section->FrameOpen();
        auto *lage = qobject_cast<TFraLageGroesse *>(props->Frame(QStringLiteral("FraLageGroesse")));
        ASSERT_NE(lage, nullptr);
        TypeOffset(lage, QStringLiteral("7"));
        stepDone("Lage geändert");
        panel->Collapse();
        FWindow->activateWindow();
    }
    const QByteArray end = SavedLayout();
    QToolButton *redoButton = ToolButtonOf(*FWindow, redo);
    ASSERT_NE(redoButton, nullptr);
    EXPECT_FALSE(redoButton->isEnabled());
    // Undo and redo only put back what was recorded: they ask nothing and open no chooser.
    UnaskedWindows unasked;
    for (int32_t i = steps; i > 0; --i) {
        ASSERT_TRUE(undoButton->isEnabled()) << i;
        QTest::mouseClick(undoButton, Qt::LeftButton);
        EXPECT_EQ(UndoRedo().UndoCount(), i - 1);
        EXPECT_EQ(undoButton->isEnabled(), i > 1) << i;
        EXPECT_TRUE(redoButton->isEnabled()) << i;
    }
    EXPECT_TRUE(SavedLayout() == start);
    for (int32_t i = 0; i < steps; ++i) {
        ASSERT_TRUE(redoButton->isEnabled()) << i;
        QTest::mouseClick(redoButton, Qt::LeftButton);
        EXPECT_EQ(UndoRedo().RedoCount(), steps - i - 1);
        EXPECT_TRUE(undoButton->isEnabled()) << i;
    }
    EXPECT_FALSE(redoButton->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(SavedLayout() == end);
    EXPECT_TRUE(unasked.Titles.isEmpty()) << unasked.Titles.join(u'|').toStdString();
}

// Ctrl+Z while a number field of the property panel still holds a typed value: the value is
// committed as a step and undone at once, so the field is as before and redo brings it back.
TEST_F(MainFieldDialogs, CtrlZInAPanelNumberFieldUndoesWhatWasTypedThere)
{
    const TKindCase &form = Kinds()[3];
    ASSERT_EQ(form.Kind, ftForm);
    Draw(form, [](TFieldDialog *d) { QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton); });
    ASSERT_NE(AktFeld, nullptr);
    TFeldBasis *feld = AktFeld;
    UndoRedo().Clear();
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    FraEigenschaften()->Expand();
    auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(props, nullptr);
    props->ShowProps(feld);
    props->Section(QStringLiteral("FraLageGroesse"))->FrameOpen();
    auto *lage = qobject_cast<TFraLageGroesse *>(props->Frame(QStringLiteral("FraLageGroesse")));
    ASSERT_NE(lage, nullptr);
    const float before = feld->PosX();
    lage->FIPosX->Edit()->setFocus();
    QApplication::processEvents();
    lage->FIPosX->Edit()->selectAll();
    QTest::keyClicks(lage->FIPosX->Edit(), QStringLiteral("9"));
    QTest::keyClick(lage->FIPosX->Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(feld->PosX(), before);
    EXPECT_EQ(UndoRedo().UndoCount(), 0);
    ASSERT_EQ(UndoRedo().RedoCount(), 1);
    FWindow->Action(QStringLiteral("AcEditRedo"))->trigger();
    EXPECT_NE(feld->PosX(), before);
    FraEigenschaften()->Collapse();
}

// The window sees the keys before its controls: after a value was typed into a number field of
// the property panel and the selected field is clicked again, Ctrl+C and Ctrl+V copy and paste
// the field, and the clipboard and the number field stay as they were.
TEST_F(MainFieldDialogs, CtrlCAndCtrlVAfterAClickOnTheSelectedFieldCopyAndPasteTheField)
{
    const TKindCase &form = Kinds()[3];
    ASSERT_EQ(form.Kind, ftForm);
    Draw(form, [](TFieldDialog *d) { QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton); });
    ASSERT_NE(AktFeld, nullptr);
    TFeldBasis *feld = AktFeld;
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    FraEigenschaften()->Expand();
    auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(props, nullptr);
    props->ShowProps(feld);
    props->Section(QStringLiteral("FraLageGroesse"))->FrameOpen();
    auto *lage = qobject_cast<TFraLageGroesse *>(props->Frame(QStringLiteral("FraLageGroesse")));
    ASSERT_NE(lage, nullptr);
    QLineEdit *number = lage->FIPosX->Edit();
    number->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(number->hasFocus());

    const TGPRectF r = feld->WinRect();
    const auto x = static_cast<int32_t>(r.X + r.Width / 2);
    const auto y = static_cast<int32_t>(r.Y + r.Height / 2);
    FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, x, y);
    FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, x, y);
    ASSERT_EQ(AktFeld, feld);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const float posX = feld->PosX();
    QApplication::clipboard()->setText(QStringLiteral("Zwischenablage"));
    const int32_t before = GetAktLayer()->Count();

    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(EditHelper().CopyCount(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Zwischenablage"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_V,
                    Qt::ControlModifier);
    EXPECT_EQ(GetAktLayer()->Count(), before + 1);
    EXPECT_FLOAT_EQ(feld->PosX(), posX);
    FraEigenschaften()->Collapse();
}

// Pictures to look at, e.g. at twice the size: ZV_SCREENSHOT_DIR=/tmp/shots QT_SCALE_FACTOR=2.
TEST_F(MainFieldDialogs, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    StrayWindowGuard stray;
    FWindow->resize(1400, 900);
    FWindow->show();
    const TFeldType kinds[] = {ftText,    ftVarText, ftGrafikText, ftDynRahmen, ftBild,      ftGrafik,
                               ftFlaeche, ftForm,    ftShape,      ftLinie,     ft2DBarcode, ftObjekt};
    std::vector<TFeldBasis *> fields;
    for (const TFeldType kind : kinds)
        fields.push_back(AddCurrentField(*FWindow, kind));
    // Side by side on the card, four to a row.
    for (size_t i = 0; i < fields.size(); ++i)
        PlaceWindowField(fields[i], float(10 + (i % 4) * 200), float(10 + (i / 4) * 150), 180, 130);
    FWindow->RepaintLayout();
    QTest::qWait(50);
    Screenshot(FWindow.get(), QStringLiteral("main-window.png"));
    TFraEigenschaften *panel = FraEigenschaften();
    ASSERT_NE(panel, nullptr);
    panel->Expand();
    auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(props, nullptr);
    for (const size_t which : {size_t(0), size_t(3), size_t(8)}) {
        FWindow->ChangeFeld(fields[which], true, false, false);
        props->ShowProps(fields[which]);
        for (TFraEigenschaft *section : panel->findChildren<TFraEigenschaft *>())
            section->FrameOpen();
        QTest::qWait(50);
        Screenshot(panel, QStringLiteral("panel-%1.png").arg(int(kinds[which])));
    }
    panel->Collapse();
    for (const size_t which : {size_t(0), size_t(4)}) {
        FWindow->ChangeFeld(fields[which], true, true, false);
        modaltest::WhenModal<TFieldDialog>([which](TFieldDialog *d) {
            QTest::qWait(50);
            Screenshot(d, QStringLiteral("dialog-%1.png").arg(int(which)));
            d->FraDlgButtons->BtnVerwerfen->Click();
        });
        FWindow->DoEigenschaften(-1);
    }
    auto *overview = FWindow->findChild<TFeldInspektorWindow *>();
    ASSERT_NE(overview, nullptr);
    for (int i = 0; i < overview->PageControl1->count(); ++i) {
        overview->PageControl1->setCurrentIndex(i);
        QTest::qWait(30);
        Screenshot(overview, QStringLiteral("overview-%1.png").arg(i));
    }
}
