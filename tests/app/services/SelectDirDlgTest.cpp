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

} // namespace
