// The folder chooser's texts break where their carriage returns say, in the chooser and in the
// new-folder box it opens.

#include "SelectDirDlg.h"

#include "InkLines.h"
#include "ModalTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SelectDirDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "select-dir-dlg-test";
            static char *argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }
};

TEST_F(SelectDirDlgTest, InformationTextBreaksAtItsCarriageReturn)
{
    QTemporaryDir home;
    for (int round = 0; round < 2; ++round) {
        TDlgSelectDirectory dlg;
        dlg.Setup(QStringLiteral("Standard-Verzeichnis verschieben...\rWählen Sie das neue "
                                 "Standard-Verzeichnis aus:"),
                  home.path(), TDriveTypes{dtFixed, dtNetwork}, true);
        dlg.show();
        auto *label = dlg.findChild<QLabel *>(QStringLiteral("LbInfo"));
        ASSERT_TRUE(label);
        const std::vector<int> lines = InkLineRightEdges(label);
        ASSERT_EQ(lines.size(), 2u);
        // The first line holds its own words only, not the start of the second.
        const int firstWidth = QFontMetrics(label->font())
                                   .horizontalAdvance(QStringLiteral("Standard-Verzeichnis verschieben..."));
        EXPECT_LE(lines[0], label->contentsRect().left() + firstWidth + 2);
    }
}

TEST_F(SelectDirDlgTest, NewFolderPromptShowsItsThreeLines)
{
    QTemporaryDir home;
    TDlgSelectDirectory dlg;
    dlg.Setup(QStringLiteral("Ordner:"), home.path(), TDriveTypes{dtFixed}, true);
    dlg.show();
    for (int round = 0; round < 2; ++round) {
        int shownLines = 0;
        modaltest::WhenModal<QDialog>([&](QDialog *box) {
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("Prompt")))
                shownLines = InkLineCount(label);
            box->reject();
        });
        dlg.BtnCreate()->click();
        EXPECT_EQ(shownLines, 3);
    }
}

// The tree is 313 high without the new-folder button; below an information text of at least 14
// pixels it starts 11 below the text's height and gives up what the text takes beyond 13, so its
// bottom stays; the new-folder button and the OK row lie below it.
TEST_F(SelectDirDlgTest, TheTreeTakesTheRoomTheInformationAndTheButtonLeave)
{
    QTemporaryDir home;
    struct TCase
    {
        const char *Info;
        bool CanCreate;
    } cases[] = {
        {"Ordner:", false},
        {"Ordner:", true},
        {"Standard-Verzeichnis verschieben...\rWählen Sie das neue\rStandard-Verzeichnis aus:", false},
        {"Standard-Verzeichnis verschieben...\rWählen Sie das neue\rStandard-Verzeichnis aus:", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Info) + (c.CanCreate ? " with new folder" : ""));
        TDlgSelectDirectory dlg;
        dlg.Setup(QString::fromUtf8(c.Info), home.path(), TDriveTypes{dtFixed}, c.CanCreate);
        dlg.show();
        QApplication::processEvents();
        auto *label = dlg.findChild<QLabel *>(QStringLiteral("LbInfo"));
        ASSERT_TRUE(label);
        const int l = label->height();
        ASSERT_GE(l, 14);
        const QRect tree = dlg.Tree()->geometry();
        const int full = 313 - (l - 13);
        EXPECT_EQ(tree.top(), l + 11);
        EXPECT_GE(tree.top(), label->geometry().bottom());
        if (c.CanCreate) {
            EXPECT_LT(tree.height(), full);
            EXPECT_GT(dlg.BtnCreate()->geometry().top(), tree.bottom());
            EXPECT_EQ(dlg.BtnCreate()->geometry().bottom(), l + 11 + full - 1);
        } else {
            EXPECT_EQ(tree.height(), full);
            EXPECT_FALSE(dlg.BtnCreate()->isVisible());
        }
        auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("BtnOK"));
        ASSERT_TRUE(ok);
        EXPECT_GT(ok->geometry().top(), l + 11 + full);
        EXPECT_LE(ok->geometry().bottom(), dlg.height());
    }
}

} // namespace
