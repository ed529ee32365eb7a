#include "ImageTable.h"
#include "MenueImages.h"
#include "MyImgList.h"
#include "ZentralImages.h"

#include "ControlTestMain.h"
#include "ScreenshotSupport.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <utility>

namespace {

int32_t LastIndex(TImageListKind Kind)
{
    int32_t last = -1;
    for (const TImageTableRow &row : ImageTable())
        if (row.List == Kind)
            last = std::max(last, row.Index);
    return last;
}

// The colour of the most opaque pixel: where the picture is drawn at its fullest.
QRgb OpaquestPixel(const QImage &Image)
{
    const QImage argb = Image.convertToFormat(QImage::Format_ARGB32);
    QRgb best = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > qAlpha(best))
                best = argb.pixel(x, y);
    return best;
}

class ImageTableTest : public ::testing::Test
{
protected:
    void SetUp() override { InitMyImgList(); }
    void TearDown() override
    {
        SetIconThemeDir({});
        DoneMyImgList();
    }
};

TEST_F(ImageTableTest, EveryRowIsUniqueAndItsPictureDrawsAtEverySize)
{
    std::set<std::pair<int, int32_t>> seen;
    for (const TImageTableRow &row : ImageTable()) {
        const QString picture = QString::fromUtf8(row.Picture);
        EXPECT_TRUE(seen.insert({int(row.List), row.Index}).second)
            << ImageListName(row.List) << " " << row.Index << " twice";
        EXPECT_GE(row.Index, 0);
        const int cell = ImageListCellSize(row.List);
        // The list's cell, twice that for high-density screens, and the stock sizes.
        const std::pair<int, qreal> sizes[] = {{cell, 1.0}, {cell, 2.0}, {16, 1.0}, {32, 1.0}};
        for (const auto &[size, ratio] : sizes) {
            const QImage image = RenderTablePicture(picture, size, ratio);
            ASSERT_FALSE(image.isNull()) << row.Picture << " does not load at " << size;
            EXPECT_EQ(image.width(), int(size * ratio)) << row.Picture;
            EXPECT_EQ(image.deviceIndependentSize().toSize(), QSize(size, size)) << row.Picture;
            EXPECT_FALSE(ImageIsBlank(image)) << row.Picture << " is empty at " << size << " x" << ratio;
        }
    }
}

TEST_F(ImageTableTest, ThemePicturesTakeTheThemesTextColourAndOwnOnesTheirColours)
{
    // The theme draws in "currentColor" bound to its dark text colour; black would mean the binding
    // was lost, transparency that nothing was drawn.
    const QRgb cut = OpaquestPixel(RenderTablePicture(QStringLiteral("actions/edit-cut"), 22));
    EXPECT_EQ(qAlpha(cut), 255);
    EXPECT_NEAR(qRed(cut), 0x23, 12);
    EXPECT_NEAR(qBlue(cut), 0x29, 12);
    // The area picture is a blue rectangle with a dark border.
    const QImage area =
        RenderTablePicture(QStringLiteral("own:field-area"), 22).convertToFormat(QImage::Format_ARGB32);
    const QRgb centre = area.pixel(11, 11);
    EXPECT_NEAR(qRed(centre), 0x3d, 8);
    EXPECT_NEAR(qGreen(centre), 0xae, 8);
    EXPECT_NEAR(qBlue(centre), 0xe9, 8);
    EXPECT_EQ(qAlpha(area.pixel(0, 0)), 0);
    EXPECT_TRUE(RenderTablePicture(QStringLiteral("own:no-such-picture"), 22).isNull());
    EXPECT_TRUE(RenderTablePicture(QStringLiteral("actions/no-such-picture"), 22).isNull());
}

TEST_F(ImageTableTest, ListsHoldEveryRowAtTheirCellSizeAndKeepIndexesOfGaps)
{
    ASSERT_NE(DMZentralImages(), nullptr);
    for (int k = 0; k < ImageListKindCount; ++k) {
        const auto kind = static_cast<TImageListKind>(k);
        const TMyImageList *list = ZentralImageList(kind);
        ASSERT_NE(list, nullptr) << ImageListName(kind);
        EXPECT_EQ(list->Width(), ImageListCellSize(kind));
        EXPECT_EQ(list->Height(), ImageListCellSize(kind));
    }
    for (const TImageTableRow &row : ImageTable()) {
        const QImage image = ZentralImageList(row.List)->CreateImage(row.Index);
        EXPECT_FALSE(ImageIsBlank(image)) << ImageListName(row.List) << " " << row.Index;
        EXPECT_FALSE(ZentralIcon(row.List, row.Index).isNull())
            << ImageListName(row.List) << " " << row.Index;
    }
    // Indexes the table skips keep their places as empty cells.
    const TMyImageList *menu = ZentralImageList(TImageListKind::ILMenue22);
    EXPECT_EQ(menu->Count(), LastIndex(TImageListKind::ILMenue22) + 1);
    ASSERT_EQ(FindImageRow(TImageListKind::ILMenue22, 299), nullptr);
    EXPECT_TRUE(ImageIsBlank(menu->CreateImage(299)));
    EXPECT_TRUE(ZentralIcon(TImageListKind::ILMenue22, 299).isNull());
    EXPECT_FALSE(ImageIsBlank(menu->CreateImage(MenueImg::VarText)));
    EXPECT_TRUE(ZentralIcon(TImageListKind::ILMenue22, 5000).isNull());
}

TEST_F(ImageTableTest, StockListsHoldOnePictureForEveryButtonKindFromTheTable)
{
    // A button of kind k draws stock picture k - 1; every kind from the first to the last has one.
    const struct
    {
        TImageListKind Kind;
        TMyImageList *List;
        int32_t Count;
        int Size;
    } stocks[] = {
        {TImageListKind::StdImages22, DMStdImages()->StdImages22.get(), 87, 22},
        {TImageListKind::StdImages32, DMStdImages()->StdImages32.get(), 87, 32},
        {TImageListKind::StdImages16, DMStdImages()->StdImages16.get(), 2, 16},
    };
    for (const auto &stock : stocks) {
        SCOPED_TRACE(ImageListName(stock.Kind));
        ASSERT_NE(stock.List, nullptr);
        EXPECT_EQ(ZentralImageList(stock.Kind), stock.List);
        EXPECT_EQ(stock.List->Count(), stock.Count);
        EXPECT_EQ(stock.List->Width(), stock.Size);
        EXPECT_EQ(LastIndex(stock.Kind), stock.Count - 1);
        for (int32_t i = 0; i < stock.Count; ++i) {
            ASSERT_NE(FindImageRow(stock.Kind, i), nullptr) << i;
            const QImage image = stock.List->CreateImage(i);
            EXPECT_EQ(image.size(), QSize(stock.Size, stock.Size)) << i;
            EXPECT_FALSE(ImageIsBlank(image)) << i;
        }
    }
    // The OK picture is a green disc with a white tick: green at the rim, white on the tick's stroke.
    const QImage ok = DMStdImages()->StdImages32->CreateImage(0).convertToFormat(QImage::Format_ARGB32);
    const QRgb rim = ok.pixel(16, 5);
    EXPECT_GT(qGreen(rim), qRed(rim) + 60);
    EXPECT_GT(qGreen(rim), qBlue(rim) + 60);
    EXPECT_EQ(qAlpha(ok.pixel(0, 0)), 0);
    // The fill dialog's tile pages and every pattern kind's page have their pictures.
    for (const int32_t tile : {7, 10, 11, 12, 13, 14})
        EXPECT_NE(FindImageRow(TImageListKind::ILFuellungen, tile), nullptr) << tile;
    for (int32_t kind = 0; kind < 16; ++kind)
        EXPECT_NE(FindImageRow(TImageListKind::ILFuellungen, PatternPageImageBase + kind), nullptr) << kind;
}

TEST_F(ImageTableTest, OnDenseScreensTheStockPicturesAreTheirOwnLargerDrawings)
{
    const QImage plain = LoadDensePng(QStringLiteral(":/controls/StdImages22/00.png"), 1.0);
    ASSERT_EQ(plain.size(), QSize(22, 22));
    const QImage drawn2x = LoadDensePng(QStringLiteral(":/controls/StdImages22/00.png"), 2.0);
    ASSERT_EQ(drawn2x.size(), QSize(44, 44));
    EXPECT_EQ(drawn2x.devicePixelRatio(), 2.0);
    for (const auto &[kind, size] : {std::pair{TImageListKind::StdImages16, 16}, std::pair{TImageListKind::StdImages22, 22},
                                     std::pair{TImageListKind::StdImages32, 32}}) {
        SCOPED_TRACE(ImageListName(kind));
        const std::unique_ptr<TMyImageList> dense = TableImageList(kind, 2.0);
        ASSERT_EQ(dense->Count(), LastIndex(kind) + 1);
        EXPECT_EQ(dense->Width(), size);
        for (int32_t i = 0; i < dense->Count(); ++i) {
            const QImage image = dense->CreateImage(i);
            ASSERT_EQ(image.size(), QSize(2 * size, 2 * size)) << i;
            // The larger drawing itself, not the small one stretched.
            const QString file = QString::fromUtf8(FindImageRow(kind, i)->Picture).mid(4);
            const QImage own(QStringLiteral(":/controls/") + file + QStringLiteral("@2x.png"));
            ASSERT_EQ(own.size(), image.size()) << i;
            const QImage a = image.convertToFormat(QImage::Format_ARGB32);
            const QImage b = own.convertToFormat(QImage::Format_ARGB32);
            for (const QPoint p : {QPoint(size, size), QPoint(size, 5), QPoint(5, size), QPoint(size / 2, size / 2)})
                EXPECT_EQ(a.pixel(p), b.pixel(p)) << i << " at " << p.x() << "," << p.y();
        }
    }
    // The message dialog's symbols and the small button pictures have their larger drawings too.
    EXPECT_EQ(LoadDensePng(QStringLiteral(":/controls/ExtDlgIcons/ExtDlgIcon25.png"), 2.0).size(), QSize(64, 64));
    EXPECT_EQ(LoadDensePng(QStringLiteral(":/controls/DefButtonsE.png"), 2.0).size(), QSize(44 * 36, 36));
    EXPECT_EQ(LoadDensePng(QStringLiteral(":/controls/DefButtonsD.png"), 2.0).size(), QSize(44 * 36, 36));
}

TEST_F(ImageTableTest, DisabledIconIsTheListsGreyDrawing)
{
    const QIcon icon = ZentralIcon(TImageListKind::ILMenue22, 4); // the blue area
    ASSERT_FALSE(icon.isNull());
    const QImage normal =
        icon.pixmap(QSize(22, 22), 1.0, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage grey =
        icon.pixmap(QSize(22, 22), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(qBlue(normal.pixel(11, 11)), qRed(normal.pixel(11, 11)) + 100);
    const QRgb g = grey.pixel(11, 11);
    EXPECT_EQ(qRed(g), qGreen(g));
    EXPECT_EQ(qGreen(g), qBlue(g));
    EXPECT_EQ(qGray(normal.pixel(11, 11)), qRed(g));
}

TEST_F(ImageTableTest, HighDensityPicturesCountByTheirLogicalSize)
{
    TMyImageList list(22, 22);
    QImage sharp = RenderTablePicture(QStringLiteral("own:field-text"), 22, 2.0);
    ASSERT_EQ(sharp.size(), QSize(44, 44));
    EXPECT_EQ(list.AddPngImage(sharp), 0);
    EXPECT_EQ(list.CreateImage(0).size(), QSize(44, 44));
    QImage plain44(44, 44, QImage::Format_ARGB32_Premultiplied);
    plain44.fill(Qt::red);
    EXPECT_EQ(list.AddPngImage(plain44), -1);
    // Drawn at its logical size: a 22 x 22 cell of a 30 x 30 canvas, nothing beyond.
    QImage canvas(30, 30, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        list.DrawAt(p, 0, 0, 0);
    }
    for (int i = 22; i < 30; ++i)
        EXPECT_EQ(qAlpha(canvas.pixel(i, i)), 0) << i;
    EXPECT_FALSE(ImageIsBlank(canvas.copy(0, 0, 22, 22)));
}

TEST_F(ImageTableTest, WithoutTheThemeTheProgramKeepsItsOwnPicturesAndEmptyCells)
{
    QTemporaryDir empty;
    SetIconThemeDir(empty.path() + QStringLiteral("/missing"));
    DoneZentralImages();
    const TMyImageList *menu = ZentralImageList(TImageListKind::ILMenue22);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Count(), LastIndex(TImageListKind::ILMenue22) + 1);
    EXPECT_FALSE(ImageIsBlank(menu->CreateImage(MenueImg::Text)));    // own picture
    EXPECT_TRUE(ImageIsBlank(menu->CreateImage(MenueImg::DateiNeu))); // the theme's
    EXPECT_TRUE(ZentralIcon(TImageListKind::ILMenue22, MenueImg::DateiNeu).isNull());
    EXPECT_FALSE(ZentralIcon(TImageListKind::ILMenue22, 20).isNull());
}

TEST_F(ImageTableTest, ListsFollowTheImageListUnitsLife)
{
    EXPECT_NE(DMZentralImages(), nullptr);
    DoneMyImgList();
    EXPECT_EQ(DMZentralImages(), nullptr);
    EXPECT_EQ(ZentralImageList(TImageListKind::ILImages16), nullptr);
    EXPECT_TRUE(ZentralIcon(TImageListKind::ILImages16, 19).isNull());
}

TEST_F(ImageTableTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    // Every picture of the table at its list's size and twice that, on white and on grey.
    const int columns = 16;
    const int rows = (int(ImageTable().size()) + columns - 1) / columns;
    QImage sheet(columns * 80, rows * 48, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (size_t i = 0; i < ImageTable().size(); ++i) {
        const TImageTableRow &row = ImageTable()[i];
        const int cell = ImageListCellSize(row.List);
        const QPoint at(int(i % columns) * 80, int(i / columns) * 48);
        p.fillRect(QRect(at + QPoint(28, 0), QSize(48, 48)), QColor(0xef, 0xf0, 0xf1));
        p.drawImage(at + QPoint(2, 2), RenderTablePicture(QString::fromUtf8(row.Picture), cell));
        QImage large = RenderTablePicture(QString::fromUtf8(row.Picture), cell * 2);
        p.drawImage(at + QPoint(30, 2), large);
    }
    p.end();
    const QString dir = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    sheet.save(dir + QStringLiteral("/picture-table.png"));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
