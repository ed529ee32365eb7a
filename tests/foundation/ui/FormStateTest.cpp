#include "FormState.h"
#include "MyIniFile.h"
#include "MyRegistry.h"
#include "TestApp.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class FormStateTest : public WithTestApp, public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        area = QGuiApplication::primaryScreen()->availableGeometry();
        form.setObjectName("FrmMain");
    }
    QRect area;
    QWidget form;
    TMyMemIniFile ini{QString()};
};

} // namespace

TEST_F(FormStateTest, NormalWindowRoundTrip)
{
    form.setGeometry(area.left() + 50, area.top() + 60, 300, 200);
    WriteFormState(ini, &form);
    EXPECT_EQ(ini.GetStrings(),
              QStringList({"[FrmMain]", "WinState=0", QString("WinLeft=%1").arg(area.left() + 50),
                           QString("WinTop=%1").arg(area.top() + 60), "WinHeight=200", "WinWidth=300", ""}));
    QWidget back;
    back.setObjectName("FrmMain");
    ReadFormState(ini, &back);
    EXPECT_EQ(back.geometry(), QRect(area.left() + 50, area.top() + 60, 300, 200));
    EXPECT_EQ(back.windowState(), Qt::WindowNoState);
}

TEST_F(FormStateTest, MaximisedWindowKeepsItsRestoredBounds)
{
    form.setGeometry(area.left() + 40, area.top() + 30, 320, 240);
    form.show();
    form.showMaximized();
    QCoreApplication::processEvents();
    WriteFormState(ini, &form);
    EXPECT_EQ(ini.ReadInteger("FrmMain", "WinState", -1), 2);
    EXPECT_EQ(ini.ReadInteger("FrmMain", "WinWidth", -1), 320);
    EXPECT_EQ(ini.ReadInteger("FrmMain", "WinHeight", -1), 240);

    QWidget back;
    back.setObjectName("FrmMain");
    ReadFormState(ini, &back);
    EXPECT_TRUE(back.windowState() & Qt::WindowMaximized);
    back.showNormal();
    EXPECT_EQ(back.geometry().size(), QSize(320, 240));
}

TEST_F(FormStateTest, NegativeLeftOnlyCentresAndMinimisedOpensNormal)
{
    form.resize(200, 100);
    ini.WriteInteger("FrmMain", "WinLeft", -1);
    ini.WriteInteger("FrmMain", "WinTop", area.top() + 10);
    ini.WriteInteger("FrmMain", "WinWidth", 999);
    ReadFormState(ini, &form);
    EXPECT_EQ(form.size(), QSize(200, 100));
    EXPECT_EQ(form.pos(),
              QPoint(area.left() + (area.width() - 200) / 2, area.top() + (area.height() - 100) / 2));

    ini.WriteInteger("FrmMain", "WinLeft", area.left() + 5);
    ini.WriteInteger("FrmMain", "WinWidth", 300);
    ini.WriteInteger("FrmMain", "WinState", 1);
    ReadFormState(ini, &form);
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    EXPECT_EQ(form.geometry(), QRect(area.left() + 5, area.top() + 10, 300, 100));
}

TEST_F(FormStateTest, PositionOnAScreenThatIsGoneIsClamped)
{
    ini.WriteInteger("FrmMain", "WinLeft", 30000);
    ini.WriteInteger("FrmMain", "WinTop", 20000);
    ini.WriteInteger("FrmMain", "WinWidth", 300);
    ini.WriteInteger("FrmMain", "WinHeight", 200);
    ReadFormState(ini, &form);
    EXPECT_EQ(form.geometry(), QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 300, 200));
}

TEST_F(FormStateTest, RegistryFormStateReadsTheStatusKey)
{
    QTemporaryDir dir;
    CreateSharedRegistry(dir.filePath("Registry.ini"));
    TMyRegistry *reg = SharedRegistry();
    ASSERT_TRUE(reg->OpenKey(ProgramSettingsKey() + "\\Status\\FrmMain", true));
    reg->WriteInteger("WinLeft", area.left() + 11);
    reg->WriteInteger("WinTop", area.top() + 12);
    reg->WriteInteger("WinWidth", 250);
    reg->CloseKey();
    form.resize(100, 90);
    ReadRegFormState(&form);
    EXPECT_EQ(form.geometry(), QRect(area.left() + 11, area.top() + 12, 250, 90));
    FreeSharedRegistry();
}
