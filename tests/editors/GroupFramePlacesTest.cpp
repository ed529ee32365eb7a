#include "FillPageTestSupport.h"
#include "GroupFrameSupport.h"
#include "ScreenshotSupport.h"

#include "Frame_Fuellung.h"
#include "Frame_TextInfos.h"
#include "MyHintWindow.h"
#include "PatternRauten.h"
#include "ZovPanel.h"

#include <QSet>
#include <QStackedWidget>

namespace {

// Every group box and check panel on every page (and page of a page) under Root.
QStringList ControlsOnFrameLinesOfAllPages(QWidget *Root)
{
    QList<QWidget *> pages{Root};
    for (auto *stack : Root->findChildren<QStackedWidget *>())
        for (int i = 0; i < stack->count(); ++i)
            pages << stack->widget(i);
    QSet<QString> found;
    for (QWidget *page : pages)
        for (const QString &s : ControlsOnFrameLines(page))
            found << s;
    QStringList sorted(found.begin(), found.end());
    sorted.sort();
    return sorted;
}

TEST(GroupFramePlacesTest, TextInfosFrame)
{
    TFraTextInfos frame;
    frame.show();
    for (const char *name : {"GBRichtung", "GBKreisfoermig"})
        EXPECT_NE(frame.findChild<TZovGroupBox *>(QString::fromLatin1(name)), nullptr) << name;
    frame.GBKreisfoermig->show();
    Screenshot(&frame, QStringLiteral("text-infos-frame.png"));
    EXPECT_EQ(ControlsOnFrameLinesOfAllPages(&frame).join(u'\n').toStdString(), "");
    FreeHintWindow();
}

// The fill dialog on a fill of each pattern kind the named groups live on, with its simple fill
// frame " Füllung: " on the background page.
TEST(GroupFramePlacesTest, FillDialog)
{
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TPatternRauten rauten;
    fill.SetPattern(&rauten);
    RunFillDialog(fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->GBRauten->title(), QStringLiteral("Rauten:"));
        EXPECT_EQ(d->GBQuadDrehung->title(), QStringLiteral("Drehung:"));
        EXPECT_EQ(d->GBRautenRepeat->title(), QStringLiteral("Verteilung:"));
        EXPECT_EQ(d->FraBGFuellung->GBFuellung->title(), QStringLiteral(" Füllung: "));
        Screenshot(d, QStringLiteral("fill-dialog-rauten.png"));
        d->PCFuellung->setCurrentIndex(0);
        Screenshot(d, QStringLiteral("fill-dialog-first-page.png"));
        EXPECT_EQ(ControlsOnFrameLinesOfAllPages(d).join(u'\n').toStdString(), "");
        d->BtnCancel->click();
    });
}

} // namespace

ZV_EDITOR_TEST_MAIN()
