#include "CZN_DatenRichEdit.h"

#include "MyRichEdit.h"

#include <QApplication>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

class ProtectDatenPlatzhalterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EditPtr = std::make_unique<TMyRichEdit>();
        Edit = EditPtr.get();
        // Two lines, so that the placeholder stands behind a paragraph break.
        Edit->setPlainText(QStringLiteral("Hallo\nvon \u00BBFirma: Name\u00AB und mehr"));
        ProtectDatenPlatzhalter(*Edit);
        Start = Edit->toPlainText().indexOf(QChar(0xBB));
        End = Edit->toPlainText().indexOf(QChar(0xAB)) + 1;
    }
    void TypeAt(int Position, const QString &Text)
    {
        Edit->SetSelStart(Position);
        QTest::keyClicks(Edit, Text);
    }
    std::unique_ptr<TMyRichEdit> EditPtr;
    TMyRichEdit *Edit = nullptr;
    int Start = 0;
    int End = 0;
};

TEST_F(ProtectDatenPlatzhalterTest, ThePlaceholderIsUnderlinedAndProtected)
{
    Edit->SetSelStart(Start);
    Edit->SetSelLength(End - Start);
    EXPECT_TRUE(Edit->SelAttributes().Protected());
    EXPECT_TRUE(Edit->SelAttributes().Style().Contains(rfsUnderline));
    EXPECT_TRUE(Edit->SelAttributes().ConsistentAttributes().Contains(isProtected));
    Edit->SetSelStart(0);
    Edit->SetSelLength(Start);
    EXPECT_FALSE(Edit->SelAttributes().Protected());
    Edit->SetSelStart(End);
    Edit->SetSelLength(4);
    EXPECT_FALSE(Edit->SelAttributes().Protected());
}

TEST_F(ProtectDatenPlatzhalterTest, TypingInsideIsRefusedWithoutAHandler)
{
    const QString before = Edit->toPlainText();
    TypeAt(Start + 3, QStringLiteral("x"));
    EXPECT_EQ(Edit->toPlainText(), before);
    Edit->SetSelStart(Start + 2);
    QTest::keyClick(Edit, Qt::Key_Backspace);
    EXPECT_EQ(Edit->toPlainText(), before);
}

TEST_F(ProtectDatenPlatzhalterTest, TypingInsideIsAllowedByTheHandler)
{
    bool allow = true;
    Edit->OnProtectChange = [&](TCustomRichEdit2 *, int32_t, int32_t, bool &Allow) { Allow = allow; };
    TypeAt(Start + 3, QStringLiteral("x"));
    EXPECT_TRUE(Edit->toPlainText().contains(QStringLiteral("\u00BBFixrma: Name\u00AB")));
}

TEST_F(ProtectDatenPlatzhalterTest, TypingAfterItIsNotProtected)
{
    TypeAt(End, QStringLiteral("!"));
    EXPECT_EQ(Edit->toPlainText().mid(End, 1), QStringLiteral("!"));
    Edit->SetSelStart(End);
    Edit->SetSelLength(1);
    EXPECT_FALSE(Edit->SelAttributes().Protected());
    EXPECT_FALSE(Edit->SelAttributes().Style().Contains(rfsUnderline));
}

TEST(ProtectDatenPlatzhalter, AnOpenMarkEndsTheScanAtTheStart)
{
    TMyRichEdit edit;
    edit.setPlainText(QStringLiteral("a \u00BBoffen"));
    edit.SetSelStart(4);
    ProtectDatenPlatzhalter(edit);
    EXPECT_EQ(edit.SelStart(), 0);
    edit.selectAll();
    EXPECT_FALSE(edit.SelAttributes().Protected());
}

} // namespace

// The application lives in main, so that it ends before the keyboard devices the key tests made.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
