/*
 * Checks a layout page by itself: its ID in the page pool, its starting values, and its record as
 * written and as read under several load versions. The fixture supplies a minimal layout with one
 * sheet, and the tests pass pages through a memory stream and compare them with bytes put together
 * from hex macros and a record written by the base page. The pool is shared by all tests through
 * the global SeitenPool, so pages must be gone when a test ends. The last test stops the pool and
 * has to start it again.
 */
#include "LayoutSeite.h"

#include "EditState.h"
#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"
#include "PatternTypes.h"
#include "Stream.h"
#include "StrukturMuster.h"

#include <gtest/gtest.h>

namespace {

class DocumentEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartGdiplus();
        InitGdiPStuff();
        InitStrukturMuster();
        InitFillTypes();
        InitPatternTypes();
        InitFuellungen();
        StartLayoutSeite();
    }
    void TearDown() override
    {
        // Shuts down in exactly the reverse order of the start, so each service ends before those
        // started ahead of it.
        EndLayoutSeite();
        DoneFuellungen();
        DonePatternTypes();
        DoneFillTypes();
        DoneStrukturMuster();
        DoneGdiPStuff();
        StopGdiplus();
    }
};
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentEnvironment);

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Extended floats: tag 05, 8 mantissa bytes with the explicit leading one, then sign and exponent.
#define F0 "05 00 00 00 00 00 00 00 00 00 00 "
// Worked through: the top mantissa byte A0 is 160/128 = 1.25, and 03 40 is the exponent 0x4003,
// which less the bias 16383 gives 4; 1.25 x 2^4 = 20.
#define F20 "05 00 00 00 00 00 00 00 A0 03 40 "
#define F25 "05 00 00 00 00 00 00 00 C8 03 40 "
#define F50 "05 00 00 00 00 00 00 00 C8 04 40 "
#define F300 "05 00 00 00 00 00 00 00 96 07 40 "
// As macros, T and F replace any such identifier further down, so they must stay below the
// includes, whose templates may use these names.
#define T "09 "
#define F "08 "
#define BLUE "13 FF 00 00 FF 00 00 00 00 "
#define RED "13 00 00 FF FF 00 00 00 00 "
#define ORANGE "13 00 A5 FF FF 00 00 00 00 "

// The grid and guide-line records of a new page.
#define NEW_GRID F50 F50 F0 F0 T F F20 F20 F50 F50 F0 F0 F
// The last flag is F because a new page has no guide line; a record with a line has T there,
// followed by the line's values.
#define NEW_LINES F BLUE RED ORANGE F20 T F F

class TestLayout : public TLayoutBasis
{
public:
    std::unique_ptr<TLayoutBasis> Clone() const override { return nullptr; }
    TLayoutBereich *GetBereichAlt(int32_t) const override { return nullptr; }
};

class LayoutSeite : public ::testing::Test
{
protected:
    std::unique_ptr<TLayoutSeite> NeueSeite(const QString &name = QStringLiteral("Vorderseite"))
    {
        return std::make_unique<TLayoutSeite>(nullptr, name, 0, blatt, &layout);
    }
    QByteArray Written(const TLayoutBasisSeite &s)
    {
        TMemoryStream stream;
        TWriter writer(stream);
        s._Write(writer);
        return stream.Bytes();
    }
    // Rewinds first, since writing leaves the position at the end. Bytes left over fail the test,
    // so a record must be used up completely.
    void ReadInto(TLayoutBasisSeite &s, const QByteArray &bytes)
    {
        TMemoryStream stream;
        stream.WriteBuffer(bytes.constData(), bytes.size());
        stream.SetPosition(0);
        TReader reader(stream);
        s._Read(reader);
        EXPECT_EQ(reader.BytesLeft(), 0);
    }
    // The page values as the base page writes them.
    QByteArray BasePageRecord()
    {
        // The name is left empty although the page under test has one; the record comparison
        // therefore also requires that the name is not stored.
        TLayoutBasisSeite base(&layout, QString(), 0, blatt);
        return Written(base);
    }

    // Must be declared before blatt, whose initialiser calls it. Pages made in a test body are
    // destroyed before the fixture and so never outlive their layout.
    TestLayout layout;
    TLayoutBlatt *blatt = layout.AddBlattArt(0);
};

TEST_F(LayoutSeite, PoolNumbersPagesAndReusesOnlyTheTopId)
{
    ASSERT_EQ(SeitenPool->Count(), 0);
    auto s1 = NeueSeite();
    auto s2 = NeueSeite();
    EXPECT_EQ(s1->SeitenID(), 1);
    EXPECT_EQ(s2->SeitenID(), 2);
    s2.reset();
    auto s3 = NeueSeite();
    EXPECT_EQ(s3->SeitenID(), 2);
    // Dropping page 2 freed the highest ID, so s3 got 2 again. Dropping page 1 only leaves a gap
    // below 2, so s4 gets 3.
    s1.reset();
    auto s4 = NeueSeite();
    EXPECT_EQ(s4->SeitenID(), 3);

    EXPECT_EQ(SeitenPool->FindSeite(2), s3.get());
    EXPECT_EQ(SeitenPool->FindSeite(3), s4.get());
    EXPECT_EQ(SeitenPool->FindSeite(1), nullptr);
    EXPECT_EQ(SeitenPool->FindSeite(-7), nullptr);
    ASSERT_EQ(SeitenPool->Count(), 2);
    // GetSeite goes by position, not by ID: position 0 now holds the page with ID 2.
    EXPECT_EQ(SeitenPool->GetSeite(0), s3.get());
    EXPECT_EQ(SeitenPool->GetSeite(1), s4.get());
    EXPECT_EQ(SeitenPool->GetSeite(2), nullptr);
    EXPECT_EQ(SeitenPool->GetSeite(-1), nullptr);
}

TEST_F(LayoutSeite, NewPageHasAVisibleGridAndHiddenGuideLines)
{
    auto s = NeueSeite();
    EXPECT_TRUE(s->Gitter()->Sichtbar());
    EXPECT_FALSE(s->FLinien()->Sichtbar());
    EXPECT_FALSE(s->FLinien()->HatLinien());
    EXPECT_EQ(s->AnzLayer(), 1);
}

TEST_F(LayoutSeite, RecordPutsGridAndGuideLinesBeforeThePageValues)
{
    auto s = NeueSeite();
    EXPECT_EQ(Written(*s).toHex(' '), (Hex(NEW_GRID NEW_LINES) + BasePageRecord()).toHex(' '));
}

TEST_F(LayoutSeite, FromSubVersion28GridAndGuideLinesComeFirst)
{
    struct Case
    {
        int32_t subVersion;
        const char *linesHead; // the touch colour is stored from 32 on
    };
    const Case cases[] = {{28, T BLUE RED F20 T F}, {32, T BLUE RED ORANGE F20 T F}};
    for (const Case &c : cases) {
        // The values differ from those of a new page, such as 25 for 50 and a hidden grid, so a
        // part that was not read would be noticed.
        const QByteArray record = Hex(F25 F25 F0 F0 F T F20 F20 F50 F50 F0 F0 T) + Hex(c.linesHead) +
                                  Hex(T F300 F300 F0 T T F) + BasePageRecord();
        TLoadVersionScope scope(12, c.subVersion);
        auto s = NeueSeite();
        ReadInto(*s, record);
        EXPECT_EQ(s->Gitter()->GitterX(), 25);
        EXPECT_FALSE(s->Gitter()->Sichtbar());
        EXPECT_TRUE(s->Gitter()->Einrasten());
        EXPECT_TRUE(s->FLinien()->Sichtbar());
        // An ASSERT, because the next line needs the first guide line to exist.
        ASSERT_EQ(s->FLinien()->Count(), 1);
        EXPECT_EQ(s->FLinien()->Linie(0)->DrehPosY(), 300);
    }
}

TEST_F(LayoutSeite, SubVersion27ReadsNoGridOrGuideLines)
{
    TLoadVersionScope scope(11, 27);
    auto s = NeueSeite();
    // Set by hand to a value other than the default 50, to show that reading neither overwrites
    // nor resets the grid.
    s->Gitter()->SetGitterX(25);
    ReadInto(*s, BasePageRecord());
    EXPECT_EQ(s->Gitter()->GitterX(), 25);
    EXPECT_FALSE(s->FLinien()->Sichtbar());
}

TEST_F(LayoutSeite, DamagedGridIsOneReadError)
{
    TLoadVersionScope scope(12, 32);
    auto s = NeueSeite();
    // This record breaks off inside the grid; the next has a whole grid and ends within its first
    // guide line.
    EXPECT_THROW(ReadInto(*s, Hex(F50 F50 F0 F0 T)), EReadError);
    EXPECT_THROW(ReadInto(*s, Hex(NEW_GRID F BLUE RED ORANGE F20 T F T F300)), EReadError);
}

TEST_F(LayoutSeite, ClearResetsGridAndGuideLines)
{
    auto s = NeueSeite();
    s->Gitter()->SetGitterX(10);
    s->Gitter()->SetSichtbar(false);
    s->FLinien()->SetSichtbar(true);
    s->FLinien()->AddLinie(std::make_unique<TFuehrungslinie>(s->FLinien(), 1, 1, 0), true);
    s->Clear();
    EXPECT_EQ(s->Gitter()->GitterX(), 50);
    EXPECT_TRUE(s->Gitter()->Sichtbar());
    EXPECT_FALSE(s->FLinien()->HatLinien());
    EXPECT_FALSE(s->FLinien()->Sichtbar());
}

TEST_F(LayoutSeite, CloneIsABarePageOutsideThePool)
{
    auto s = NeueSeite(QStringLiteral("Rückseite"));
    const int32_t before = SeitenPool->Count();
    const auto c = s->Clone();
    // The copy is of the base class, which is why it takes no ID and leaves the pool's count
    // unchanged.
    EXPECT_EQ(dynamic_cast<TLayoutSeite *>(c.get()), nullptr);
    EXPECT_EQ(c->Name(), QStringLiteral("Rückseite"));
    EXPECT_EQ(c->Layout(), &layout);
    EXPECT_EQ(SeitenPool->Count(), before);
}

TEST(LayoutSeitePool, PagesMadeWithoutAPoolHaveNoId)
{
    // The inner block destroys the page before the pool starts again, so it lives entirely without
    // one. Its ID 0 cannot clash with the pool's, which start at 1.
    EndLayoutSeite();
    {
        TestLayout layout;
        TLayoutSeite s(nullptr, QStringLiteral("Vorderseite"), 0, layout.AddBlattArt(0), &layout);
        EXPECT_EQ(s.SeitenID(), 0);
    }
    StartLayoutSeite();
    EXPECT_EQ(SeitenPool->Count(), 0);
}

} // namespace
