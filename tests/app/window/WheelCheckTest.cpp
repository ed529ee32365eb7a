// The mouse wheel over every window and panel that scrolls: a notch over a control that has no
// focus changes no value of the window and nothing of the card (no undo step, the same field and
// person), while the user scrolls the panel with the pointer resting where its content moves.

#include "WheelCheck.h"
#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "CZN_Main.h"
#include "DataSourceWindowTest.h"
#include "EigenschaftenFra.h"
#include "Frame_ObjQRCode.h"
#include "Frame_Schatten.h"
#include "Frame_VCardInfos.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "LayoutWindow.h"
#include "MainWindowTestFixture.h"
#include "ProgramWindows.h"
#include "ZoomTrackBar.h"
#include "ZovScrollBox.h"

#include "../../support/RealMouse.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new NewcomerEnvironment("wheel-check-test"));

// The main window on a newcomer's screen with a data source of three persons, the second one
// current, so that the record box could move either way.
class WheelCheck : public DataSourceWindowTest
{
protected:
    void SetUp() override
    {
        DataSourceWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Window->resize(1440, 900);
        Window->show();
        QTest::qWait(50);
        Attach(WriteSource(QStringLiteral("Firma.bzt"),
                           {QStringLiteral("Bauer"), QStringLiteral("Adam"), QStringLiteral("Czerny")}));
        Act("AcDQNext")->trigger();
        ASSERT_EQ(Window->DQRecordBox()->currentIndex(), 1);
    }

    // What the wheel must leave of the card: its undo steps, the current field and person.
    static QString Card()
    {
        return QStringLiteral("undo %1, field %2, person %3")
            .arg(UndoRedo().UndoCount())
            .arg(quintptr(AktFeld))
            .arg(quintptr(AktPerson));
    }

    static void Expect(const wheelcheck::TWheelReport &Report)
    {
        for (const wheelcheck::TFinding &f : Report.Findings)
            ADD_FAILURE() << f.Control.toStdString() << ": " << f.Detail.toStdString();
        std::cout << "windows looked at: " << Report.Windows.size() << ", controls turned: " << Report.Turned
                  << ", findings: " << Report.Findings.size() << std::endl;
    }

    // Turns the wheel over the window a modal command opens, then lets it close.
    static std::function<void(QWidget *)> LookAtModal(wheelcheck::TWheelReport &Report)
    {
        return [&Report](QWidget *Modal) {
            QTest::qWait(20);
            Report.Look(Modal, QString::fromLatin1(Modal->metaObject()->className()));
        };
    }
};

TEST_F(WheelCheck, TheMainWindowItsLeftColumnAndEveryGroupOfItsPropertyPanel)
{
    wheelcheck::TWheelReport report(Card);
    report.Look(Window.get(), QStringLiteral("Hauptfenster"));
    FraEigenschaften()->Expand();
    for (TFeldType kind : DialogKinds) {
        AddShownField(*Window, kind);
        QTest::qWait(20);
        // A QR code holds a vCard, as the user chooses it: its group with the person list shows.
        if (auto *qr = FraEigenschaften()->findChild<TFraObjQRCode *>(); qr && kind == ft2DBarcode) {
            qr->CBInhalt->setCurrentIndex(qriVCard);
            emit qr->CBInhalt->activated(qriVCard);
        }
        OpenEveryPanelSection();
        if (kind == ft2DBarcode) {
            auto *vcard = FraEigenschaften()->findChild<TFraVCardInfos *>();
            ASSERT_NE(vcard, nullptr);
            EXPECT_TRUE(layoutcheck::Shown(vcard->findChild<QComboBox *>(QStringLiteral("CBDQAuswahl"))));
        }
        report.Look(Window.get(), QStringLiteral("Hauptfenster, %1").arg(int(kind)));
    }
    EXPECT_GT(report.Turned, 100);
    Expect(report);
}

// The person list of a QR code's vCard in the panel: a notch each way over it, never clicked,
// keeps the person of the card and the list's choice.
TEST_F(WheelCheck, TheVCardPersonListKeepsThePerson)
{
    AddShownField(*Window, ft2DBarcode);
    FraEigenschaften()->Expand();
    auto *qr = FraEigenschaften()->findChild<TFraObjQRCode *>();
    ASSERT_NE(qr, nullptr);
    qr->CBInhalt->setCurrentIndex(qriVCard);
    emit qr->CBInhalt->activated(qriVCard);
    OpenEveryPanelSection();
    auto *vcard = FraEigenschaften()->findChild<TFraVCardInfos *>();
    ASSERT_NE(vcard, nullptr);
    auto *persons = vcard->findChild<QComboBox *>(QStringLiteral("CBDQAuswahl"));
    ASSERT_TRUE(layoutcheck::Shown(persons));
    ASSERT_EQ(persons->currentIndex(), 1);
    FraEigenschaften()->SBEigenschaften->ensureWidgetVisible(persons);
    FraEigenschaften()->SBEigenschaften->setFocus();
    const std::string card = Card().toStdString();
    for (int notches : {-1, 1}) {
        wheelnotch::Notch(persons, notches);
        EXPECT_EQ(persons->currentIndex(), 1) << notches;
        EXPECT_EQ(Card().toStdString(), card) << notches;
    }
}

TEST_F(WheelCheck, EveryFieldDialogOnEveryPage)
{
    wheelcheck::TWheelReport report(Card);
    ModalWatcher watcher(LookAtModal(report));
    OpenEveryFieldDialog(*Window);
    EXPECT_GE(watcher.Seen, 11);
    Expect(report);
}

TEST_F(WheelCheck, TheFillDialogAndEveryOtherWindow)
{
    wheelcheck::TWheelReport report(Card);
    {
        ModalWatcher watcher(LookAtModal(report));
        TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
        TDlgFuellung::Execute(fill, nullptr);
        EXPECT_EQ(watcher.Seen, 1);
    }
    ModalWatcher watcher(LookAtModal(report));
    for (const auto &[name, make] : OtherForms(Window.get())) {
        std::unique_ptr<QWidget> form = make();
        form->show();
        QTest::qWait(20);
        report.Look(form.get(), QString::fromLatin1(name));
        form->hide();
    }
    Expect(report);
}

// The real wheel of the X server over the main window.
class WheelCheckXcbTest : public WheelCheck
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "the wheel of an X server reaches only the xcb platform's windows";
        WheelCheck::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Mouse.IsOpen());
        // Low enough that the panel's open groups need its scroll bar.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        Window->setGeometry(screen.x() + 10, screen.y() + 10, std::min(1440, screen.width() - 20), 640);
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        QTest::qWait(200);
    }
    // Rests the pointer on the middle of Control and turns the wheel by Notches.
    void TurnOver(QWidget *Control, int Notches)
    {
        Mouse.MoveTo(Control->mapToGlobal(Control->rect().center()));
        QTest::qWait(100);
        Mouse.Wheel(Notches);
        QTest::qWait(300);
    }

    realkeys::TMouse Mouse;
};

// A field without shadow, every group of the panel open: notches over the shadow kind's box that
// was never clicked leave "Kein Schatten" and make no undo step; they scroll the panel, and the
// next notches land on whatever moved under the pointer, with the same result.
TEST_F(WheelCheckXcbTest, NotchesOverTheShadowKindScrollThePanelAndKeepNoShadow)
{
    AddShownField(*Window, ftFlaeche);
    FraEigenschaften()->Expand();
    QTest::qWait(100);
    for (TFraEigenschaft *section : FraEigenschaften()->findChildren<TFraEigenschaft *>())
        section->FrameOpen();
    QTest::qWait(300);
    auto *shadow = FraEigenschaften()->findChild<TFraSchatten *>();
    ASSERT_NE(shadow, nullptr);
    QComboBox *kind = shadow->CBSchattenArt;
    ASSERT_EQ(kind->currentIndex(), 0);
    QScrollBar *bar = FraEigenschaften()->SBEigenschaften->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    FraEigenschaften()->SBEigenschaften->ensureWidgetVisible(kind);
    QTest::qWait(100);
    const int at = bar->value();
    const std::string card = Card().toStdString();

    TurnOver(kind, -1);
    EXPECT_EQ(kind->currentIndex(), 0);
    EXPECT_FALSE(kind->hasFocus());
    EXPECT_EQ(Card().toStdString(), card);
    EXPECT_NE(bar->value(), at);
    const int scrolled = bar->value();
    for (int i = 0; i < 3; ++i) {
        Mouse.Wheel(-1);
        QTest::qWait(200);
    }
    const int further = bar->value();
    EXPECT_TRUE(further > scrolled || further == bar->maximum()) << further;
    Mouse.Wheel(3);
    QTest::qWait(300);
    EXPECT_EQ(kind->currentIndex(), 0);
    EXPECT_EQ(Card().toStdString(), card);
    EXPECT_LT(bar->value(), further);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(!focus || !FraEigenschaften()->SBEigenschaften->widget()->isAncestorOf(focus))
        << layoutcheck::PathOf(focus).toStdString();
}

// Notches over the left column's record box that was never clicked keep the current person.
TEST_F(WheelCheckXcbTest, NotchesOverTheRecordBoxKeepThePerson)
{
    QComboBox *box = Window->DQRecordBox();
    ASSERT_TRUE(box->isEnabled());
    TPersonInfo *person = AktPerson;
    TurnOver(box, -1);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(AktPerson, person);
    EXPECT_FALSE(box->hasFocus());
    TurnOver(box, 1);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(AktPerson, person);
    EXPECT_FALSE(box->hasFocus());
}

// The zoom bar in the left column keeps its wheel: a notch towards the user zooms in by its page,
// without the bar having had the focus, and back.
TEST_F(WheelCheckXcbTest, TheZoomBarInTheLeftColumnKeepsItsWheel)
{
    TZoomTrackBar *zoom = Window->ZoomBar();
    TLayoutWindow *lw = Window->LayoutWindow();
    const int32_t before = lw->Zoom();
    ASSERT_LT(before, 400);
    TurnOver(zoom->TrackBar(), -1);
    EXPECT_EQ(zoom->Position(), before + 50);
    EXPECT_EQ(lw->Zoom(), before + 50);
    TurnOver(zoom->TrackBar(), 1);
    EXPECT_EQ(lw->Zoom(), before);
}

} // namespace
