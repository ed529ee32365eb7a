#include "ControlState.h"
#include "MyIniFile.h"
#include "TestApp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class ControlStateTest : public WithTestApp, public ::testing::Test
{
protected:
    ControlStateTest() { form.setObjectName("FrmOptionen"); }

    template <class W> W *Add(const char *name)
    {
        auto *w = new W(&form);
        w->setObjectName(name);
        return w;
    }

    QTreeView *ThreeColumns()
    {
        auto *view = Add<QTreeView>("Liste");
        auto *model = new QStandardItemModel(0, 3, view);
        view->setModel(model);
        view->header()->setStretchLastSection(false);
        view->header()->resizeSection(0, 100);
        view->header()->resizeSection(1, 50);
        view->header()->resizeSection(2, 80);
        return view;
    }

    QWidget form;
    TMyMemIniFile ini{QString()};
};

} // namespace

TEST_F(ControlStateTest, StatesGoUnderTheFormAndTheControlName)
{
    auto *box = Add<QCheckBox>("Raster");
    auto *slider = Add<QSlider>("Zoom");
    auto *tabs = Add<QTabBar>("Reiter");
    auto *panel = Add<QWidget>("Gruppe");
    for (const char *t : {"a", "b", "c"})
        tabs->addTab(t);
    auto *group = new QButtonGroup(&form);
    group->setObjectName("Einheit");
    for (int i = 0; i < 3; ++i)
        group->addButton(new QRadioButton(&form));

    box->setChecked(true);
    slider->setRange(0, 100);
    slider->setValue(42);
    tabs->setCurrentIndex(2);
    panel->setProperty("collapsed", true);
    group->buttons()[1]->setChecked(true);
    WriteCheckBox(ini, box);
    WriteTrackBar(ini, slider);
    WriteTabControl(ini, tabs);
    WriteCategoryPanel(ini, panel);
    WriteRadioGroup(ini, group);
    EXPECT_EQ(ini.GetStrings(),
              QStringList({"[FrmOptionen]", "Raster=1", "Zoom=42", "Reiter=2", "Gruppe=1", "Einheit=1", ""}));

    box->setChecked(false);
    slider->setValue(0);
    tabs->setCurrentIndex(0);
    panel->setProperty("collapsed", false);
    group->buttons()[0]->setChecked(true);
    EXPECT_TRUE(ReadCheckBox(ini, box, false));
    ReadTrackBar(ini, slider, 5);
    ReadTabControl(ini, tabs, 0);
    EXPECT_TRUE(ReadCategoryPanel(ini, panel, false));
    ReadRadioGroup(ini, group, 0);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(slider->value(), 42);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(panel->property("collapsed").toBool());
    EXPECT_EQ(group->checkedButton(), group->buttons()[1]);

    ini.WriteInteger("FrmOptionen", "Einheit", -1);
    ReadRadioGroup(ini, group, 0);
    EXPECT_EQ(group->checkedButton(), nullptr);
    EXPECT_TRUE(group->exclusive());
}

TEST_F(ControlStateTest, PageIndexOutsideThePagesGivesTheDefault)
{
    auto *pages = Add<QTabWidget>("Seiten");
    for (const char *t : {"a", "b", "c"})
        pages->addTab(new QWidget, t);
    const std::pair<int, int> cases[] = {{7, 1}, {-1, 1}, {2, 2}, {0, 0}};
    for (const auto &[stored, shown] : cases) {
        ini.WriteInteger("FrmOptionen", "Seiten", stored);
        ReadPageControl(ini, pages, 1);
        EXPECT_EQ(pages->currentIndex(), shown) << stored;
    }
}

TEST_F(ControlStateTest, ComboBoxSelectsOrSetsTheText)
{
    auto *list = Add<QComboBox>("Liste");
    list->addItems({"Rot", "Grün"});
    auto *edit = Add<QComboBox>("Frei");
    edit->setEditable(true);
    edit->addItems({"Rot"});
    ini.WriteString("FrmOptionen", "Liste", "Grün");
    ini.WriteString("FrmOptionen", "Frei", "Blau");
    ReadComboBox(ini, list, "");
    ReadComboBox(ini, edit, "");
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(edit->currentText(), "Blau");
    ini.WriteString("FrmOptionen", "Liste", "Blau");
    ReadComboBox(ini, list, "");
    EXPECT_EQ(list->currentIndex(), -1);
    WriteComboBox(ini, edit);
    EXPECT_EQ(ini.ReadString("FrmOptionen", "Frei", ""), "Blau");
}

TEST_F(ControlStateTest, ListViewBytes)
{
    QTreeView *view = ThreeColumns();
    // Count 3, widths 100, 50, 80.
    const QByteArray widths = QByteArray::fromHex("03000000 64000000 32000000 50000000");
    WriteListView(ini, view);
    EXPECT_EQ(ini.ReadBinary("FrmOptionen", "Liste"), widths);
    // Then sort column 1, descending.
    WriteListView(ini, view, 1, true);
    EXPECT_EQ(ini.ReadBinary("FrmOptionen", "Liste"), widths + QByteArray::fromHex("01000000 01000000"));
    // A hidden column keeps its width negated: 50 is CE FF FF FF.
    view->header()->hideSection(1);
    WriteListView(ini, view);
    EXPECT_EQ(ini.ReadBinary("FrmOptionen", "Liste"),
              QByteArray::fromHex("03000000 64000000 ceffffff 50000000"));
    EXPECT_TRUE(view->header()->isSectionHidden(1));
}

TEST_F(ControlStateTest, ReadListViewAppliesWidthsAndSortValues)
{
    QTreeView *view = ThreeColumns();
    struct Case
    {
        const char *hex;
        int sortCol;
        bool sortInv;
    } const cases[] = {
        {"03000000 3c000000 baffffff 5a000000", -1, false},
        {"03000000 3c000000 baffffff 5a000000 02000000 01000000", 2, true},
        {"03000000 3c000000 baffffff 5a000000 05000000 00000000", 0, false},
        {"04000000 3c000000 baffffff 5a000000 28000000", -1, false},
    };
    for (const Case &c : cases) {
        ini.WriteBinary("FrmOptionen", "Liste", QByteArray::fromHex(c.hex));
        int32_t sortCol = 99;
        bool sortInv = !c.sortInv;
        ReadListView(ini, view, sortCol, sortInv);
        EXPECT_EQ(sortCol, c.sortCol) << c.hex;
        EXPECT_EQ(sortInv, c.sortInv) << c.hex;
        EXPECT_EQ(view->header()->sectionSize(0), 60) << c.hex;
        EXPECT_TRUE(view->header()->isSectionHidden(1)) << c.hex;
        EXPECT_EQ(view->header()->sectionSize(2), 90) << c.hex;
        view->header()->showSection(1);
        EXPECT_EQ(view->header()->sectionSize(1), 70) << c.hex;
    }
    ini.WriteBinary("FrmOptionen", "Liste", QByteArray::fromHex("ffffffff"));
    int32_t sortCol = 5;
    bool sortInv = true;
    ReadListView(ini, view, sortCol, sortInv);
    EXPECT_EQ(sortCol, -1);
    EXPECT_FALSE(sortInv);
}

TEST_F(ControlStateTest, SplitterStoresTheFirstPaneInPercent)
{
    auto *splitter = Add<QSplitter>("Teiler");
    splitter->addWidget(new QWidget);
    splitter->addWidget(new QWidget);
    splitter->setHandleWidth(0);
    splitter->resize(400, 100);
    splitter->setSizes({100, 300});
    WriteSplitter(ini, splitter);
    EXPECT_EQ(ini.ReadInteger("FrmOptionen", "Teiler", -1), 25);
    ini.WriteInteger("FrmOptionen", "Teiler", 50);
    ReadSplitter(ini, splitter, 10);
    EXPECT_EQ(splitter->sizes(), QList<int>({200, 200}));
}

TEST_F(ControlStateTest, CheckListFlags)
{
    auto *list = Add<QListWidget>("Spalten");
    for (int i = 0; i < 10; ++i) {
        auto *item = new QListWidgetItem(QString::number(i), list);
        item->setCheckState(i == 0 || i == 9 ? Qt::Checked : Qt::Unchecked);
    }
    WriteCheckBoxes(ini, list);
    EXPECT_EQ(ini.ReadString("FrmOptionen", "Spalten", ""), "010200000000000000");
    ini.WriteString("FrmOptionen", "Spalten", "020000000000000000");
    ReadCheckBoxes(ini, list);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
}

TEST_F(ControlStateTest, FontsOfAnEmptySectionAndBack)
{
    QFont font("DejaVu Sans", 20);
    font.setBold(true);
    TColor color = 0x123456;
    ReadFont(ini, "Schrift", font, color, 11);
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_FALSE(font.bold() || font.italic() || font.underline() || font.strikeOut());
    EXPECT_EQ(color, 0u);

    QFont styled("DejaVu Serif", 14);
    styled.setItalic(true);
    styled.setStrikeOut(true);
    WriteFont(ini, "Schrift", styled, 0x0000FF);
    EXPECT_EQ(ini.GetStrings(),
              QStringList({"[Schrift]", "Name=DejaVu Serif", "Size=14", "Style=10", "Color=255", ""}));
    ReadFont(ini, "Schrift", font, color, 11);
    EXPECT_EQ(font.family(), "DejaVu Serif");
    EXPECT_TRUE(font.italic() && font.strikeOut() && !font.bold());
    EXPECT_EQ(color, 0x0000FFu);
}
