#include "EditTextRectFrm.h"

#include "../foundation/ui/HelpRecorder.h"
#include "EditState.h"
#include "EditorTestSupport.h"
#include "GdiPExtDraw.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "ImageButtons.h"
#include "SpeedButtons.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

class EditTextRectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LayoutModified = false;
        Shape = std::make_unique<TGPExtPolygons>(esfRectangle);
        Window.OnHidden = [this] { ++Hidden; };
    }
    void TearDown() override { LayoutModified = false; }

    static bool SameRect(const TGPRectF &A, const TGPRectF &B)
    {
        return A.X == B.X && A.Y == B.Y && A.Width == B.Width && A.Height == B.Height;
    }

    std::unique_ptr<TGPExtPolygons> Shape;
    TFrmEditTextRect Window;
    int Hidden = 0;
};

TEST_F(EditTextRectTest, DiscardingRestoresRectangleAndStandardFlag)
{
    Shape->SetTextRect(TGPRectF{0.2f, 0.3f, 0.4f, 0.3f});
    Shape->SetStandardTR(false);
    const TGPRectF before = Shape->TextRect();
    Window.ShowForm(Shape.get(), nullptr);
    EXPECT_TRUE(Window.isVisible());
    Shape->SetTextRect(TGPRectF{0.1f, 0.1f, 0.5f, 0.5f});
    Window.BtnFeldRand->OnClick();
    Window.BtnStandard->OnClick();
    ASSERT_TRUE(Shape->StandardTR());
    Window.BtnVerwerfen->OnClick();
    EXPECT_TRUE(SameRect(Shape->TextRect(), before));
    EXPECT_FALSE(Shape->StandardTR());
    EXPECT_FALSE(Window.isVisible());
    EXPECT_EQ(Hidden, 1);
    EXPECT_FALSE(LayoutModified);
}

TEST_F(EditTextRectTest, StandardThenConfirmKeepsTheFlag)
{
    Shape->SetTextRect(TGPRectF{0.2f, 0.3f, 0.4f, 0.3f});
    Shape->SetStandardTR(false);
    Window.ShowForm(Shape.get(), nullptr);
    Window.BtnStandard->OnClick();
    Window.BtnUebernehmen->OnClick();
    EXPECT_TRUE(Shape->StandardTR());
    EXPECT_TRUE(SameRect(Shape->TextRect(), Shape->GetInnerRect()));
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(Hidden, 1);
    // A close after the confirmation keeps it.
    Window.close();
    EXPECT_TRUE(Shape->StandardTR());
}

TEST_F(EditTextRectTest, ACloseFromTheWindowManagerDiscards)
{
    Shape->SetStandardTR(true);
    const TGPRectF before = Shape->TextRect();
    Window.ShowForm(Shape.get(), nullptr);
    Window.BtnFeldRand->OnClick();
    Window.close();
    EXPECT_TRUE(SameRect(Shape->TextRect(), before));
    EXPECT_TRUE(Shape->StandardTR());
    EXPECT_EQ(Hidden, 1);
}

TEST_F(EditTextRectTest, DeveloperItemsShowOnlyInDesignMode)
{
    Shape->SetTextRect(TGPRectF{0.125f, 0.25f, 0.5f, 0.375f});
    Window.ShowForm(Shape.get(), nullptr);
    EXPECT_FALSE(Window.LbFormName->isVisible());
    EXPECT_FALSE(Window.BtnCopyTextRect->isVisible());
    Window.BtnVerwerfen->OnClick();

    Window.SetDesignMode(true);
    Window.ShowForm(Shape.get(), nullptr);
    EXPECT_TRUE(Window.LbFormName->isVisible());
    EXPECT_EQ(Window.LbFormName->text(), ClipFormCaption(esfRectangle));
    EXPECT_TRUE(Window.BtnCopyTextRect->isVisible());
    // The developer items sit beside the window's buttons, covering none of them.
    const QList<QWidget *> controls = Window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *a : controls)
        for (QWidget *b : controls)
            if (a < b && a->isVisible() && b->isVisible())
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->metaObject()->className() << " " << a->toolTip().toStdString() << " and "
                    << b->metaObject()->className() << " " << b->toolTip().toStdString();
    QGuiApplication::clipboard()->clear();
    Window.BtnCopyTextRect->click();
    const QString line = QGuiApplication::clipboard()->text();
    EXPECT_EQ(line, QStringLiteral("0.125, 0.250, 0.500, 0.375"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(-?\\d+\\.\\d{3}, ){3}-?\\d+\\.\\d{3}$")).match(line).hasMatch());
    Window.BtnVerwerfen->OnClick();
}

// F1 anywhere in the window asks for the page of its "Hilfe" button.
TEST_F(EditTextRectTest, F1AsksForTheWindowsHelpPage)
{
    THelpRecorder help({116});
    QTest::keyClick(Window.BtnHilfe, Qt::Key_F1);
    QTest::keyClick(&Window, Qt::Key_F1);
    EXPECT_EQ(help.Shown(), (std::vector<int>{116, 116}));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
