/*
 * Checks the data files that ship with the program, first as the build wrote them and then as a
 * new user's folder receives them. The sheet catalogue is compared byte for byte with a newly
 * written one, read back and written out again, and matched row by row against the source table.
 * The tile pictures are judged by sampled pixels and by the seam where their edges meet. The last
 * test copies everything into the shared folder, loads the libraries from there and opens the fill
 * dialog on them. The sheet pool and maker list are global, so the fixture restarts them around
 * each test.
 */
#include "../../editors/EditorTestSupport.h"
#include "CZN_VisiBlattInfos.h"
#include "CardSheetTable.h"
#include "PatternTexture.h"
#include "SharedData.h"
#include "ShippedCatalogue.h"
#include "StructureGrid.h"
#include "TilePictures.h"
#include "ZentralStartup.h"

#include <QFile>
#include <QLabel>
#include <QSet>

#include <cstdlib>

namespace {

// Where the build wrote the shipped files: beside the program, as an installation has them.
QString Installed()
{
    // The closing slash lets callers append a file or folder name directly.
    return QStringLiteral(ZV_SHARED_DATA_DIR) + u'/';
}

QByteArray FileBytes(const QString &FileName)
{
    // A file that cannot be opened fails the test but does not stop it, and the result is then
    // empty. That is why a caller comparing two files first asserts that the installed one has
    // content.
    QFile file(FileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << FileName.toStdString();
    return file.readAll();
}

class SharedDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ending before starting drops whatever an earlier user of the process left in the global
        // lists, so each test loads into a fresh state.
        EndVisiBlattInfos();
        StartVisiBlattInfos();
    }
    void TearDown() override { EndVisiBlattInfos(); }

    QTemporaryDir FDir;
};

TEST_F(SharedDataTest, TheInstalledCatalogueIsWhatTheWriterMakesOfTheTable)
{
    const QString written = FDir.filePath(QStringLiteral("neu.qpx4"));
    WriteShippedCatalogue(written);
    const QByteArray installed = FileBytes(Installed() + SheetCatalogueFileName());
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_EQ(FileBytes(written), installed) << "the build's catalogue is out of date or not reproducible";
}

TEST_F(SharedDataTest, TheInstalledCatalogueReadsBackByteForByte)
{
    const QByteArray installed = FileBytes(Installed() + SheetCatalogueFileName());
    ASSERT_EQ(LoadVisiLayouts(Installed() + SheetCatalogueFileName()), 0);
    // Entry 0 of the pool is not part of the catalogue, so the stored sheets are 1 to m: four
    // besides those of the table. With m at 40 the file stores 41 as its next number, and after
    // loading the pool's number is 41 + 40 = 81.
    const int32_t m = KartenPool().Count() - 1;
    ASSERT_EQ(m, 4 + static_cast<int32_t>(CardSheetTable().size()));
    // The reader numbers the sheets on from the stored next number (layouts find theirs by name
    // then), so they are written back with the numbers a fresh catalogue gave them: 1 to m.
    EXPECT_EQ(KartenPool().MaxVisiNr(), (m + 1) + m);
    TMemoryStream stream;
    // The calls below rebuild the file in its stored order: mark, version, makers, next number,
    // sheet count, sheets. A changed order or an additional field breaks the byte comparison.
    TWriter writer(stream);
    writer.WriteString(QStringLiteral("@@QPX@@"));
    writer.WriteInteger(2);
    HerstellerListe()._Write(writer);
    writer.WriteInteger(m + 1);
    writer.WriteInteger(m);
    for (int32_t i = 1; i <= m; ++i) {
        // Loading gave the sheet a higher number, which would otherwise end up in the bytes.
        KartenPool().Items(i)->SetIntNummer(i);
        KartenPool().Items(i)->_Write(writer, false);
    }
    // The writer buffers, so its rest must reach the stream before the bytes are compared.
    writer.FlushBuffer();
    EXPECT_EQ(stream.Bytes(), installed);
}

TEST_F(SharedDataTest, EveryTableRowIsASheetOfItsMakerThatFitsOnA4)
{
    ASSERT_EQ(LoadVisiLayouts(Installed() + SheetCatalogueFileName()), 0);
    // A fatal check, since the loop below would pass without testing anything on an empty table.
    ASSERT_GE(CardSheetTable().size(), 30u);
    QSet<QString> makers;
    for (const TCardSheetRow &row : CardSheetTable()) {
        const QString name = QString::fromUtf16(row.Product);
        SCOPED_TRACE(row.Source);
        THerstellerInfo *maker = HerstellerListe().FindHersteller(QString::fromUtf16(row.Maker));
        ASSERT_NE(maker, nullptr);
        makers << maker->hiName;
        // A sheet is looked up by name and maker together. A failed search yields the default
        // sheet rather than null, hence the comparison with DefaultBlatt().
        const TVisiBlatt *sheet = KartenPool().FindBlatt(name, maker);
        ASSERT_NE(sheet, DefaultBlatt());
        EXPECT_EQ(sheet->BlattFormat(), ssDIN_A4);
        EXPECT_FALSE(sheet->Klappkarte());
        // Table and sheet both hold tenths of a millimetre, so 850 stands for 85 mm and no
        // conversion is needed.
        EXPECT_EQ(sheet->VKBreite(), row.VKBreite);
        EXPECT_EQ(sheet->VKHoehe(), row.VKHoehe);
        EXPECT_EQ(sheet->RandLinks(), row.RandLinks);
        EXPECT_EQ(sheet->RandOben(), row.RandOben);
        EXPECT_EQ(sheet->Spalten(), row.Spalten);
        EXPECT_EQ(sheet->Reihen(), row.Reihen);
        EXPECT_EQ(sheet->HorzAbst(), row.HorzAbst);
        EXPECT_EQ(sheet->VertAbst(), row.VertAbst);
        // Both margins of a direction together: the far one must not be negative.
        EXPECT_GE(sheet->RandRechts() - sheet->RandLinks(), 0);
        EXPECT_GE(sheet->RandUnten() - sheet->RandOben(), 0);
        // Cards of 85 by 54 or 55 mm (one maker's are a hair taller).
        EXPECT_EQ(row.VKBreite, 850);
        EXPECT_TRUE(row.VKHoehe >= 540 && row.VKHoehe <= 550) << row.VKHoehe;
    }
    EXPECT_GE(makers.size(), 6);
    const THerstellerInfo *standard = HerstellerListe().FindHersteller(QStringLiteral("@Standard"));
    ASSERT_NE(standard, nullptr);
    EXPECT_NE(KartenPool().FindBlatt(QStringLiteral("ISO7810"), standard), DefaultBlatt());
}

int32_t Alpha(ARGB C)
{
    // The colour holds alpha in its top byte and red in the next: 0xFF336699 gives alpha 255 and
    // red 51.
    return static_cast<int32_t>(C >> 24);
}

int32_t Red(ARGB C)
{
    return static_cast<int32_t>((C >> 16) & 0xFF);
}

// The mean step between two columns (or two rows) of a tile; across the seam of a seamless tile
// it is no larger than between any two neighbours inside it.
double Step(TGPBitmap &Bitmap, int32_t A, int32_t B, bool Rows)
{
    double sum = 0;
    // The height serves as the length in both directions, so the tile has to be square; the test
    // asserts this before calling.
    const auto n = static_cast<int32_t>(Bitmap.GetHeight());
    for (int32_t i = 0; i < n; ++i) {
        ARGB a = 0, b = 0;
        Bitmap.GetPixel(Rows ? i : A, Rows ? A : i, a);
        Bitmap.GetPixel(Rows ? i : B, Rows ? B : i, b);
        // Red carries the pattern of an opaque texture and alpha that of a translucent structure.
        // Adding both differences lets one function measure either kind.
        sum += std::abs(Red(a) - Red(b)) + std::abs(Alpha(a) - Alpha(b));
    }
    return sum / n;
}

TEST_F(SharedDataTest, StructuresAreTranslucentTexturesOpaqueAndBothRepeatWithoutASeam)
{
    struct TCase
    {
        QString Folder;
        QStringList Names;
        bool Opaque;
    };
    for (const TCase &c : {TCase{StructureSubfolder(), ShippedStructureNames(), false},
                           TCase{TextureSubfolder(), ShippedTextureNames(), true}}) {
        ASSERT_GE(c.Names.size(), 5);
        for (const QString &name : c.Names) {
            SCOPED_TRACE(name.toStdString());
            TGPBitmap bitmap(Installed() + c.Folder + u'/' + name);
            ASSERT_EQ(bitmap.GetLastStatus(), Ok);
            const auto n = static_cast<int32_t>(bitmap.GetWidth());
            ASSERT_GE(n, 64);
            ASSERT_EQ(bitmap.GetHeight(), bitmap.GetWidth());
            int32_t lo = 255, hi = 0;
            // Four scattered points, two of them corners, are enough to tell a pattern from a
            // plain tile. A side of at least 64 keeps them all inside.
            for (const auto &[x, y] : {std::pair{0, 0}, {n / 2, n / 3}, {n - 1, n - 1}, {n / 5, n - 2}}) {
                ARGB color = 0;
                bitmap.GetPixel(x, y, color);
                if (c.Opaque)
                    EXPECT_EQ(Alpha(color), 255);
                else
                    EXPECT_LT(Alpha(color), 200) << "a structure must let the fill show through";
                // The spread is taken from the channel that carries the pattern, as in Step.
                lo = std::min(lo, c.Opaque ? Red(color) : Alpha(color));
                hi = std::max(hi, c.Opaque ? Red(color) : Alpha(color));
            }
            EXPECT_GT(hi, lo) << "a plain tile";
            for (const bool rows : {false, true}) {
                // The largest step between inner neighbours sets the scale for the seam, which
                // joins the last column or row to the first. If it is 10, the seam may reach 1.1 *
                // 10 + 3 = 14; the fixed 3 gives room to very smooth tiles.
                double inside = 0;
                for (int32_t i = 0; i + 1 < n; ++i)
                    inside = std::max(inside, Step(bitmap, i, i + 1, rows));
                EXPECT_LE(Step(bitmap, n - 1, 0, rows), 1.1 * inside + 3.0) << (rows ? "rows" : "columns");
            }
        }
    }
}

// The fill dialog over Fill; the action runs while it shows.
void RunFillDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    // The action has to be registered first, because Execute blocks while the dialog is open.
    // Rejecting a dialog that the action left open lets Execute return.
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        if (d->isVisible())
            d->reject();
    });
    TDlgFuellung::Execute(Fill, nullptr);
}

TEST_F(SharedDataTest, AFreshHomeFindsTheCatalogueStructuresAndTextures)
{
    const QString shared = SharedFilesFolder();
    // Removing the folder first makes sure that what is found later came from this copy.
    QDir(shared).removeRecursively();
    CopySharedFolders(Installed(), shared);
    EXPECT_EQ(FileBytes(shared + SheetCatalogueFileName()), FileBytes(Installed() + SheetCatalogueFileName()));

    LoadTileLibraries();
    // Textures may still be loading at this point, so the count and the searches below have to
    // wait for the end.
    TextureLibrary()->WaitForLoad();
    EXPECT_EQ(StructureLibrary()->Count(), ShippedStructureNames().size());
    EXPECT_GE(TextureLibrary()->Count(), ShippedTextureNames().size());
    // Textures are found by file name without the extension, and a failed search yields
    // NoTexture().
    for (const QString &name : ShippedTextureNames())
        EXPECT_NE(TextureLibrary()->FindTexture(QFileInfo(name).completeBaseName()), NoTexture())
            << name.toStdString();
    // A new picture texture starts with the shipped drape.
    const TPatternTexture texture;
    ASSERT_NE(texture.BmpTextureOrg(), nullptr);
    EXPECT_EQ(texture.BmpTextureOrg()->GetWidth(), 256u);

    // The dialog must show the structure grid with a column for each loaded structure, and hide
    // the label that takes its place when there are none.
    TFillInfo fill(0xFF336699u, true, frtReadFirst);
    RunFillDialog(fill, [](TDlgFuellung *d) {
        EXPECT_FALSE(d->TxtKeineStrukturen->isVisible());
        EXPECT_TRUE(d->SGStruktur->isVisible());
        EXPECT_EQ(d->SGStruktur->columnCount(), StructureLibrary()->Count());
    });
}

} // namespace

ZV_EDITOR_TEST_MAIN()
