#include "ZovSaveDialog.h"
#include "ControlTestMain.h"
#include "InfoLabel.h"
#include "ZovPanel.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Types Name into the open dialog and confirms it; a question that comes up is answered No
// and then the dialog is cancelled.
struct Typist
{
    TZovSaveDialog &Dialog;
    QString Name;
    bool Asked = false;

    void Arm()
    {
        QTimer::singleShot(0, &Dialog, [this] {
            Dialog.findChild<QLineEdit *>("fileNameEdit")->setText(Name);
            QTimer::singleShot(50, &Dialog, [this] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    Asked = true;
                    if (QAbstractButton *no = box->button(QMessageBox::No))
                        no->click();
                    else
                        box->reject();
                    QTimer::singleShot(0, &Dialog, [this] { Dialog.reject(); });
                }
            });
            static_cast<QDialog &>(Dialog).accept();
        });
    }
};

TEST(ZovSaveDialogTest, TheTypesExtensionIsAddedToANameWithoutOne)
{
    QTemporaryDir dir;
    struct Case
    {
        QString Filter; // empty: the default
        int Index;
        QString Typed;
        QString Saved;
    };
    const Case cases[] = {
        {"", 1, "bild", "bild.png"},
        {"", 1, "bild.gif", "bild.gif"},
        {"", 2, "bild", "bild.bmp"},
        {"", 3, "bild", "bild.jpg"},
        {"JPEG (*.jpeg)|*.jpeg|Alle (*.*)|*.*", 1, "bild", "bild.jpeg"},
        {"JPEG (*.jpeg)|*.jpeg|Alle (*.*)|*.*", 2, "bild", "bild"},
    };
    for (const Case &c : cases) {
        TZovSaveDialog dialog;
        dialog.setDirectory(dir.path());
        if (!c.Filter.isEmpty())
            dialog.SetFilter(c.Filter);
        dialog.SetFilterIndex(c.Index);
        Typist typist{dialog, c.Typed};
        typist.Arm();
        int compression = 50;
        ASSERT_TRUE(dialog.Execute(compression)) << c.Typed.toStdString();
        EXPECT_EQ(dialog.FileName(), dir.path() + "/" + c.Saved);
        EXPECT_FALSE(typist.Asked);
    }
}

TEST(ZovSaveDialogTest, AnExistingFileIsAskedAboutWithItsExtension)
{
    QTemporaryDir dir;
    QFile existing(dir.path() + "/bild.png");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("x");
    existing.close();
    TZovSaveDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.SetFilterIndex(1);
    Typist typist{dialog, "bild"};
    typist.Arm();
    int compression = 30;
    EXPECT_FALSE(dialog.Execute(compression));
    EXPECT_TRUE(typist.Asked);
    EXPECT_EQ(compression, 30);
    QFile check(dir.path() + "/bild.png");
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "x");
}

TEST(ZovSaveDialogTest, OnlyJpegEnablesTheGroup)
{
    TZovSaveDialog dialog;
    dialog.SetFilterIndex(3);
    EXPECT_TRUE(dialog.GroupJPEG()->Enabled());
    dialog.SetFilterIndex(1);
    EXPECT_FALSE(dialog.GroupJPEG()->Enabled());
    EXPECT_FALSE(dialog.TrackBar()->isEnabled());
    dialog.SetFilterIndex(3);
    EXPECT_TRUE(dialog.TrackBar()->isEnabled());
}

TEST(ZovSaveDialogTest, FactorRunsFromHundredToOne)
{
    TZovSaveDialog dialog;
    dialog.TrackBar()->setValue(1);
    EXPECT_EQ(dialog.Faktor()->Caption(), "100 x");
    dialog.TrackBar()->setValue(100);
    EXPECT_EQ(dialog.Faktor()->Caption(), "1 x");
    dialog.TrackBar()->setValue(26);
    EXPECT_EQ(dialog.Faktor()->Caption(), "75 x");
}

TEST(ZovSaveDialogTest, CancelKeepsTheCompression)
{
    TZovSaveDialog dialog;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.TrackBar()->value(), 42);
        dialog.TrackBar()->setValue(80);
        dialog.reject();
    });
    int compression = 42;
    EXPECT_FALSE(dialog.Execute(compression));
    EXPECT_EQ(compression, 42);
}

TEST(ZovSaveDialogTest, OkTakesTheSlider)
{
    QTemporaryDir dir;
    TZovSaveDialog dialog;
    dialog.setDirectory(dir.path());
    dialog.SetFilterIndex(3);
    QTimer::singleShot(0, [&] { dialog.TrackBar()->setValue(80); });
    Typist typist{dialog, "foto"};
    typist.Arm();
    int compression = 42;
    EXPECT_TRUE(dialog.Execute(compression));
    EXPECT_EQ(compression, 80);
}

TEST(ZovSaveDialogTest, FilterPatternTable)
{
    const QString two = "Portable Network Graphics (*.png)|*.png|Bitmaps (*.bmp)|*.bmp";
    struct Case
    {
        QString Filter;
        int Index;
        QString Expected;
    };
    const Case cases[] = {
        {two, 1, "*.png"}, {two, 2, "*.bmp"},           {two, 3, ""},  {two, 0, ""}, {two, -1, ""},
        {"", 1, ""},       {"A|*.a;*.b", 1, "*.a;*.b"}, {"A|", 1, ""}, {"A", 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterPattern(c.Filter, c.Index), c.Expected) << c.Filter.toStdString() << " " << c.Index;
}

} // namespace

ZV_CONTROL_TEST_MAIN()
