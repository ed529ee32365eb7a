#include "ExtDlg.h"
#include "ExtDlgTestSupport.h"
#include "InkLines.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList CaptionsOf(QWidget *Form)
{
    QStringList captions;
    for (QPushButton *b : ButtonsOf(Form))
        captions << b->text();
    return captions;
}

class ExtDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { SetExtDlgBeeper([this](int32_t Type) { FBeeps.push_back(Type); }); }
    void TearDown() override { SetExtDlgBeeper(nullptr); }

    std::vector<int32_t> FBeeps;
};

TEST_F(ExtDlgTest, DefaultButtonIsClampedToTheButtonsThere)
{
    struct Case { TBtnSystemSet Buttons; int32_t Asked; int32_t Expected; };
    const Case cases[] = {
        {{mbYes, mbNo, mbCancel}, 5, 3},
        {{mbYes, mbNo, mbCancel}, 0, 1},
        {{mbYes, mbNo, mbCancel}, 2, 2},
        {{mbOK}, 2, 1},
    };
    for (const Case &c : cases) {
        TExtDialog dialog;
        dialog.SetBtnSystem(c.Buttons);
        dialog.SetBtnDefault(c.Asked);
        EXPECT_EQ(dialog.BtnDefault(), c.Expected) << c.Asked;
        bool checked = false;
        WhenShown([&](QWidget *form) {
            const auto buttons = ButtonsOf(form);
            ASSERT_EQ(int(buttons.size()), c.Buttons.Count());
            for (size_t i = 0; i < buttons.size(); ++i)
                EXPECT_EQ(buttons[i]->isDefault(), int32_t(i) + 1 == c.Expected) << i;
            EXPECT_EQ(form->focusWidget(), buttons[size_t(c.Expected - 1)]);
            checked = true;
            buttons[0]->click();
        });
        dialog.Execute();
        EXPECT_TRUE(checked);
    }
}

TEST_F(ExtDlgTest, FewerStandardButtonsLowerTheDefault)
{
    TExtDialog dialog;
    dialog.SetBtnSystem({mbYes, mbNo, mbCancel});
    dialog.SetBtnDefault(3);
    dialog.SetBtnSystem({mbYes, mbNo});
    EXPECT_EQ(dialog.BtnDefault(), 2);
    dialog.SetBtnSystem({});
    EXPECT_TRUE(dialog.BtnSystem().Contains(mbOK)) << "no buttons at all still give OK";
    EXPECT_EQ(dialog.BtnDefault(), 1);
}

TEST_F(ExtDlgTest, EscapeAndEnterAnswerAsTheButtonsSay)
{
    struct Case { TBtnSystemSet Buttons; QStringList Captions; int Key; int32_t Expected; };
    const Case cases[] = {
        {{mbYes, mbNo, mbCancel}, {"Ja", "Nein", "Abbrechen"}, Qt::Key_Escape, mrCancel},
        {{mbYes, mbNo}, {"Ja", "Nein"}, Qt::Key_Escape, mrNo},
        {{mbOK, mbCancel}, {"OK", "Abbrechen"}, Qt::Key_Escape, mrCancel},
        {{mbYes, mbNo, mbCancel}, {"Ja", "Nein", "Abbrechen"}, Qt::Key_Return, mrYes},
        {{mbAbort, mbRetry, mbIgnore}, {"Abbrechen", "Wiederholen", "Ignorieren"}, Qt::Key_Return, mrAbort},
    };
    for (const Case &c : cases) {
        TExtDialog dialog;
        dialog.SetBtnSystem(c.Buttons);
        WhenShown([&](QWidget *form) {
            EXPECT_EQ(CaptionsOf(form), c.Captions);
            QTest::keyClick(form, Qt::Key(c.Key));
        });
        EXPECT_EQ(dialog.Execute(), c.Expected) << c.Captions.join(',').toStdString();
    }
}

TEST_F(ExtDlgTest, EscapeWithoutCancelButtonKeepsTheDialogOpen)
{
    TExtDialog dialog;
    dialog.SetBtnSystem({mbOK});
    WhenShown([&](QWidget *form) {
        QTest::keyClick(form, Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        ButtonsOf(form)[0]->click();
    });
    EXPECT_EQ(dialog.Execute(), mrOk);
}

TEST_F(ExtDlgTest, SameSizeButtonsTakeTheWidestWidth)
{
    struct Case { TBtnSize Size; int32_t MinWidth; bool Equal; };
    const Case cases[] = {{bsSameSize, 0, true}, {bsNeededSize, 0, false}, {bsDefaultSize, 0, true}, {bsSameSize, 200, true}};
    for (const Case &c : cases) {
        TExtDialog dialog;
        dialog.SetBtnSystem({mbOK, mbCancel});
        dialog.SetBtnSize(c.Size);
        dialog.SetBtnMinWidth(c.MinWidth);
        dialog.SetInfo(QStringLiteral("Weiter?"));
        WhenShown([&](QWidget *form) {
            const auto b = ButtonsOf(form);
            ASSERT_EQ(b.size(), 2u);
            EXPECT_EQ(b[0]->text(), "OK");
            EXPECT_EQ(b[0]->width() == b[1]->width(), c.Equal) << int(c.Size);
            EXPECT_GE(b[0]->width(), c.MinWidth);
            EXPECT_GE(b[1]->width(), b[1]->fontMetrics().horizontalAdvance(b[1]->text()));
            EXPECT_EQ(b[0]->height(), 29);
            EXPECT_EQ(b[1]->x(), b[0]->x() + b[0]->width() + 6) << "buttons stand 6 apart";
            if (c.Size == bsDefaultSize) {
                EXPECT_EQ(b[0]->width(), 75);
            }
            b[0]->click();
        });
        dialog.Execute();
    }
}

TEST_F(ExtDlgTest, TextStartsBesideTheSymbolOrAtTheEdge)
{
    struct Case { TMsgDlgType Type; int Left; QString Title; };
    const Case cases[] = {{mtCustom, 10, "Information:"}, {mtWarning, 52, "Warnung!"}, {mtError, 52, "Fehler!"},
                          {mtInformation, 52, "Hinweis:"}, {mtConfirmation, 52, "Bestätigung:"}};
    for (const Case &c : cases) {
        TExtDialog dialog;
        dialog.SetDialogType(c.Type);
        dialog.SetInfo(QStringLiteral("Eine Zeile"));
        WhenShown([&](QWidget *form) {
            auto *info = form->findChild<QWidget *>(QStringLiteral("Info"));
            ASSERT_TRUE(info);
            EXPECT_EQ(info->x(), c.Left) << int(c.Type);
            EXPECT_EQ(form->windowTitle(), c.Title);
            ButtonsOf(form)[0]->click();
        });
        dialog.Execute();
    }
}

TEST_F(ExtDlgTest, ExecuteParamsShowsTheArguments)
{
    TExtDialog dialog;
    dialog.SetInfo(QStringList{QStringLiteral("Datei %s"), QStringLiteral("hat %d Seiten & mehr")});
    QString shown;
    WhenShown([&](QWidget *form) {
        shown = form->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
        ButtonsOf(form)[0]->click();
    });
    dialog.ExecuteParams({QStringLiteral("karte.bzr"), 3});
    EXPECT_EQ(shown, QStringLiteral("Datei karte.bzr\nhat 3 Seiten  mehr"));
    EXPECT_FALSE(dialog.IsVisible());
}

// A value put into the text shows its "&" as it stands, whichever way the dialog shows and
// whether or not the text's own "&" marks a key; the text's own "&" keeps its rule.
TEST_F(ExtDlgTest, AnAmpersandOfAValueShowsAsItStands)
{
    QLineEdit control;
    control.setGeometry(100, 100, 120, 24);
    control.show();
    const struct
    {
        const char *Way;
        std::function<void(TExtDialog &, const TFormatArgs &)> Show;
    } ways[] = {
        {"window", [](TExtDialog &D, const TFormatArgs &Args) { D.ExecuteParams(Args); }},
        {"at a point", [](TExtDialog &D, const TFormatArgs &Args) { D.ExecuteParams(Args, 50, 50, 0); }},
        {"balloon", [&control](TExtDialog &D, const TFormatArgs &Args) { D.ShowBalloon(&control, 0, Args); }},
    };
    const QString name = QStringLiteral("Visitenkarte Weiß & Söhne Ü2");
    for (const auto &way : ways)
        for (const bool accel : {true, false}) {
            SCOPED_TRACE(testing::Message() << way.Way << (accel ? ", & marks keys" : ", & as it is"));
            TExtDialog dialog;
            dialog.SetShowAccelChar(accel);
            dialog.SetInfo(QStringLiteral("Änderungen in \"%s\" & mehr (%d)"));
            QString shown;
            WhenShown([&](QWidget *form) {
                shown = form->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
                ButtonsOf(form)[0]->click();
            });
            way.Show(dialog, {name, 2});
            EXPECT_EQ(shown, QStringLiteral("Änderungen in \"") + name +
                                 (accel ? QStringLiteral("\"  mehr (2)") : QStringLiteral("\" & mehr (2)")));
        }
}

TEST_F(ExtDlgTest, CarriageReturnsInsideALineBreakIt)
{
    // Lines and arguments may carry their own breaks (CR or CR LF), as the printer warning does.
    TExtDialog dialog;
    dialog.SetInfo(QStringList{QStringLiteral("Drucker %s"), QStringLiteral("%s")});
    for (int round = 0; round < 2; ++round) {
        int lines = 0;
        WhenShown([&](QWidget *form) {
            lines = InkLineCount(form->findChild<QWidget *>(QStringLiteral("Info")));
            ButtonsOf(form)[0]->click();
        });
        dialog.ExecuteParams({QStringLiteral("A\rB"), QStringLiteral("Empfohlen!\r(Einige\r\nFunktionen)")});
        EXPECT_EQ(lines, 5);
    }
}

TEST_F(ExtDlgTest, AutoCloseAnswersCancel)
{
    TExtDialog dialog;
    dialog.SetBtnSystem({mbYes, mbNo});
    dialog.SetAutoClose(1);
    bool visibleWhileShown = false;
    WhenShown([&](QWidget *) { visibleWhileShown = dialog.IsVisible(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dialog.Execute(), mrCancel);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(visibleWhileShown);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(dialog.DlgForm(), nullptr);
}

TEST_F(ExtDlgTest, CheckBoxStateComesBack)
{
    TExtDialog dialog;
    dialog.SetCheckBoxCaption(QStringLiteral("Nicht mehr fragen"));
    dialog.SetInfo(QStringList{QStringLiteral("Erste Zeile"), QStringLiteral("Zweite Zeile"), QStringLiteral("Dritte")});
    WhenShown([&](QWidget *form) {
        auto *box = form->findChild<QCheckBox *>(QStringLiteral("CheckBox"));
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(box->text(), "Nicht mehr fragen");
        const auto b = ButtonsOf(form);
        EXPECT_LT(box->geometry().bottom(), b[0]->y()) << "the box stands above the buttons";
        const QWidget *info = form->findChild<QWidget *>(QStringLiteral("Info"));
        EXPECT_GE(box->y(), info->y() + info->height()) << "the box leaves the text's last line free";
        box->click();
        b[0]->click();
    });
    dialog.Execute();
    EXPECT_TRUE(dialog.CheckBoxChecked());
}

TEST_F(ExtDlgTest, CustomButtonsAnswerTheirPositionOrKind)
{
    TExtDialog dialog;
    dialog.SetBtnSystem({mbCancel});
    dialog.AddButton(QStringLiteral("Eins"), true, -1, -1);
    dialog.AddButton(QStringLiteral("Zwei"), true, -1, -1);
    TExtDlgButton &retry = dialog.DlgButtons().Add();
    retry.SetKind(bkRetry);
    EXPECT_EQ(retry.DisplayName(), "TExtDlgButton2");
    struct Case { int Index; int32_t Expected; };
    for (const Case &c : {Case{1, 1}, Case{2, 2}, Case{3, mrRetry}, Case{0, mrCancel}}) {
        WhenShown([&](QWidget *form) {
            const auto b = ButtonsOf(form);
            ASSERT_EQ(b.size(), 4u);
            EXPECT_EQ(CaptionsOf(form), (QStringList{"Abbrechen", "Eins", "Zwei", "Wiederholen"}));
            b[size_t(c.Index)]->click();
        });
        EXPECT_EQ(dialog.Execute(), c.Expected);
    }
}

TEST_F(ExtDlgTest, BeepFollowsTheDialogType)
{
    struct Case { TMsgDlgType Type; bool Sound; bool ModulSound; std::vector<int32_t> Beeps; };
    const Case cases[] = {
        {mtWarning, true, true, {0x30}}, {mtError, true, true, {0x10}}, {mtInformation, true, false, {0x40}},
        {mtConfirmation, false, true, {0x20}}, {mtCustom, true, true, {-1}}, {mtError, false, false, {}},
    };
    for (const Case &c : cases) {
        FBeeps.clear();
        TExtDialog dialog;
        dialog.SetDialogType(c.Type);
        dialog.SetSound(c.Sound);
        dialog.SetModulSound(c.ModulSound);
        WhenShown([&](QWidget *form) { ButtonsOf(form)[0]->click(); });
        dialog.Execute();
        EXPECT_EQ(FBeeps, c.Beeps) << int(c.Type);
    }
}

TEST_F(ExtDlgTest, HelpButtonKeepsTheDialogOpen)
{
    TExtDialog dialog;
    dialog.SetHelpContext(100);
    WhenShown([&](QWidget *form) {
        const auto b = ButtonsOf(form);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[1]->text(), "Hilfe");
        b[1]->click();
        EXPECT_TRUE(form->isVisible());
        b[0]->click();
    });
    EXPECT_EQ(dialog.Execute(), mrOk);
}

TEST_F(ExtDlgTest, InputBoxOkWaitsForText)
{
    struct Case { QString Start; QString Typed; bool Enabled; };
    const Case cases[] = {{"", "", false}, {"", "   ", false}, {"", " x ", true}, {"Name", "", true}};
    for (const Case &c : cases) {
        QString value = c.Start;
        WhenShown([&](QWidget *form) {
            auto *edit = form->findChild<QLineEdit *>(QStringLiteral("Edit"));
            auto *ok = form->findChild<QPushButton *>(QStringLiteral("BtnOK"));
            auto *cancel = form->findChild<QPushButton *>(QStringLiteral("BtnCancel"));
            ASSERT_TRUE(edit && ok && cancel);
            EXPECT_EQ(edit->selectedText(), c.Start);
            EXPECT_EQ(ok->text(), "OK");
            EXPECT_EQ(cancel->text(), "Abbrechen");
            EXPECT_EQ(ok->size(), QSize(110, 30));
            EXPECT_GE(form->width(), 300);
            QTest::keyClicks(edit, c.Typed);
            EXPECT_EQ(ok->isEnabled(), c.Enabled) << c.Typed.toStdString();
            QTest::keyClick(edit, Qt::Key_Return);
            if (form->isVisible())
                cancel->click();
        });
        const bool confirmed = ExtInputQuery(QStringLiteral("Neue Ebene"), QStringLiteral("Name der Ebene:"), value);
        EXPECT_EQ(confirmed, c.Enabled);
        EXPECT_EQ(value, c.Enabled ? (c.Typed.isEmpty() ? c.Start : c.Typed) : c.Start);
    }
}

TEST_F(ExtDlgTest, InputBoxPromptBreaksAtCarriageReturns)
{
    // Short lines that would share one line of the box if the breaks were lost; twice, as the
    // second box is made anew.
    for (const QString prompt : {QStringLiteral("Es wird in \"/a\"\rein neues Unterverzeichnis.\rName:"),
                                 QStringLiteral("Eins\r\nZwei\rDrei")}) {
        for (int round = 0; round < 2; ++round) {
            QString value;
            WhenShown([&](QWidget *form) {
                auto *label = form->findChild<QLabel *>(QStringLiteral("Prompt"));
                ASSERT_TRUE(label);
                EXPECT_EQ(InkLineCount(label), 3) << prompt.toStdString();
                QTest::keyClick(form, Qt::Key_Escape);
            });
            ExtInputQuery(QStringLiteral("Neues Verzeichnis anlegen"), prompt, value, 255, 300);
        }
    }
}

TEST_F(ExtDlgTest, InputBoxWithYesNo)
{
    QString value = QStringLiteral("alt");
    WhenShown([&](QWidget *form) {
        auto *ok = form->findChild<QPushButton *>(QStringLiteral("BtnOK"));
        auto *cancel = form->findChild<QPushButton *>(QStringLiteral("BtnCancel"));
        EXPECT_EQ(ok->text(), "Ja");
        EXPECT_EQ(cancel->text(), "Nein");
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExtInputQuery(QStringLiteral("Frage"), QStringLiteral("Text:"), value, 255, 300, true));
    EXPECT_EQ(value, "alt");
}

TEST_F(ExtDlgTest, PointFormStandsBesideThePoint)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case { QPoint At; bool Left; bool Above; };
    const Case cases[] = {{{100, 100}, false, false}, {{work.right() - 5, 100}, true, false},
                          {{100, work.bottom() - 5}, false, true}};
    for (const Case &c : cases) {
        TExtDialog dialog;
        dialog.SetInfo(QStringLiteral("Hier"));
        QRect shown;
        WhenShown([&](QWidget *form) {
            // The window's corner is placed; its size is the dialog's own (the frame is not yet known).
            shown = QRect(form->frameGeometry().topLeft(), form->size());
            ButtonsOf(form)[0]->click();
        });
        dialog.ExecuteParams({}, c.At.x(), c.At.y(), 20);
        EXPECT_EQ(shown.left(), c.Left ? c.At.x() - shown.width() - 4 : c.At.x() + 4) << c.At.x();
        EXPECT_EQ(shown.top(), c.Above ? c.At.y() - 20 - shown.height() - 4 : c.At.y() + 4) << c.At.y();
    }
}

TEST_F(ExtDlgTest, BalloonPointsAtTheControl)
{
    QWidget owner;
    owner.setGeometry(200, 200, 300, 200);
    auto *control = new QLineEdit(&owner);
    control->setGeometry(20, 30, 120, 24);
    owner.show();
    TExtDialog dialog(&owner);
    dialog.SetTitle(QStringLiteral("Fehlerhafter Wert!"));
    dialog.SetInfo(QStringLiteral("Bitte einen Wert von %s bis %s eingeben."));
    QRect shown;
    QString text;
    Qt::WindowFlags flags;
    WhenShown([&](QWidget *form) {
        shown = form->geometry();
        flags = form->windowFlags();
        text = form->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
        ButtonsOf(form)[0]->click();
    });
    dialog.ShowBalloon(control, 0, {QStringLiteral("1"), QStringLiteral("10")});
    const QRect c(control->mapToGlobal(QPoint(0, 0)), control->size());
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_EQ(shown.top(), c.bottom() + 1 + 4) << "opens below, its stem at the control";
    EXPECT_EQ(shown.center().x(), c.center().x()) << "centred on the control";
    EXPECT_EQ(text, "Bitte einen Wert von 1 bis 10 eingeben.");
}

} // namespace

ZV_DIALOG_TEST_MAIN()
