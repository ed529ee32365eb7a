// String formats of the flat interface: the documented generic formats, settings and
// their checks.

#include "GdiPlusFlatText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct FormatDeleter
{
    void operator()(GpStringFormat *f) const { GdipDeleteStringFormat(f); }
};
using FormatPtr = std::unique_ptr<GpStringFormat, FormatDeleter>;

// Takes the getter as a function pointer, so both generic formats go through the same creation and
// ownership code.
FormatPtr make(Status (*get)(GpStringFormat **))
{
    GpStringFormat *f = nullptr;
    EXPECT_EQ(get(&f), Ok);
    return FormatPtr(f);
}

TEST(GdiPlusStringFormat, GenericFormatsHaveTheirDocumentedSettings)
{
    struct Case
    {
        Status (*get)(GpStringFormat **);
        INT flags;
        StringTrimming trimming;
    };
    // The flag value 0x6004 is the sum of 0x4000 for no clip, 0x2000 for line limit and 0x0004 for
    // no fit black box.
    const Case cases[] = {
        {&GdipStringFormatGetGenericDefault, 0, StringTrimmingCharacter},
        {&GdipStringFormatGetGenericTypographic, 0x6004, StringTrimmingNone}, // line limit, no clip, no fit black box
    };
    for (const Case &c : cases) {
        FormatPtr f = make(c.get);
        // The start values here and below differ from the expected ones, so a getter that reports
        // Ok without writing its result is caught.
        INT flags = -1, hotkey = -1, tabs = -1, ranges = -1;
        StringAlignment align = StringAlignmentFar, lineAlign = StringAlignmentFar;
        StringTrimming trimming = StringTrimmingEllipsisPath;
        LANGID language = 1;
        StringDigitSubstitute digits = StringDigitSubstituteTraditional;
        EXPECT_EQ(GdipGetStringFormatFlags(f.get(), &flags), Ok);
        EXPECT_EQ(GdipGetStringFormatAlign(f.get(), &align), Ok);
        EXPECT_EQ(GdipGetStringFormatLineAlign(f.get(), &lineAlign), Ok);
        EXPECT_EQ(GdipGetStringFormatTrimming(f.get(), &trimming), Ok);
        EXPECT_EQ(GdipGetStringFormatHotkeyPrefix(f.get(), &hotkey), Ok);
        EXPECT_EQ(GdipGetStringFormatTabStopCount(f.get(), &tabs), Ok);
        EXPECT_EQ(GdipGetStringFormatMeasurableCharacterRangeCount(f.get(), &ranges), Ok);
        EXPECT_EQ(GdipGetStringFormatDigitSubstitution(f.get(), &language, &digits), Ok);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(align, StringAlignmentNear);
        EXPECT_EQ(lineAlign, StringAlignmentNear);
        EXPECT_EQ(trimming, c.trimming);
        EXPECT_EQ(hotkey, HotkeyPrefixNone);
        EXPECT_EQ(tabs, 0);
        EXPECT_EQ(ranges, 0);
        EXPECT_EQ(language, 0);
        EXPECT_EQ(digits, StringDigitSubstituteUser);
    }
    // Each call answers an object of its own, so threads never share one.
    FormatPtr a = make(&GdipStringFormatGetGenericTypographic);
    FormatPtr b = make(&GdipStringFormatGetGenericTypographic);
    // Both objects are still owned at this point. Had the first been released, the second could
    // have been given the same address by chance and the comparison would mean nothing.
    EXPECT_NE(a.get(), b.get());
}

// Sets one valid value per property and then tries one just outside the range. The clone read at
// the end shows both that the valid values were kept and that the refused ones left no trace.
TEST(GdiPlusStringFormat, SettersCheckTheirValues)
{
    GpStringFormat *made = nullptr;
    ASSERT_EQ(GdipCreateStringFormat(StringFormatFlagsNoWrap, 0x0407, &made), Ok);
    FormatPtr f(made);
    EXPECT_EQ(GdipSetStringFormatAlign(f.get(), StringAlignmentFar), Ok);
    // Alignments run from 0 to 2, so 3 is the first value above the range; the line alignment
    // below is tried with -1, just under it.
    EXPECT_EQ(GdipSetStringFormatAlign(f.get(), static_cast<StringAlignment>(3)), InvalidParameter);
    EXPECT_EQ(GdipSetStringFormatLineAlign(f.get(), StringAlignmentCenter), Ok);
    EXPECT_EQ(GdipSetStringFormatLineAlign(f.get(), static_cast<StringAlignment>(-1)), InvalidParameter);
    EXPECT_EQ(GdipSetStringFormatTrimming(f.get(), StringTrimmingEllipsisWord), Ok);
    // Trimming values run from 0 to 5 and hot key prefixes from 0 to 2, so 6 and 3 are the first
    // invalid ones.
    EXPECT_EQ(GdipSetStringFormatTrimming(f.get(), static_cast<StringTrimming>(6)), InvalidParameter);
    EXPECT_EQ(GdipSetStringFormatHotkeyPrefix(f.get(), HotkeyPrefixShow), Ok);
    EXPECT_EQ(GdipSetStringFormatHotkeyPrefix(f.get(), 3), InvalidParameter);

    const REAL stops[] = {150, 100, 100};
    EXPECT_EQ(GdipSetStringFormatTabStops(f.get(), 8, 3, stops), Ok);
    // One negative stop is enough to refuse the whole array, even though the 10 before it is
    // valid.
    const REAL negative[] = {10, -5};
    EXPECT_EQ(GdipSetStringFormatTabStops(f.get(), 0, 2, negative), InvalidParameter);

    // One entry more than the limit of 32 ranges. Too many ranges is reported as ValueOverflow,
    // not as InvalidParameter, and the two ranges set before remain.
    CharacterRange ranges[33] = {};
    EXPECT_EQ(GdipSetStringFormatMeasurableCharacterRanges(f.get(), 2, ranges), Ok);
    EXPECT_EQ(GdipSetStringFormatMeasurableCharacterRanges(f.get(), 33, ranges), ValueOverflow);

    // The clone carries every setting; the failed calls changed nothing.
    GpStringFormat *copy = nullptr;
    ASSERT_EQ(GdipCloneStringFormat(f.get(), &copy), Ok);
    FormatPtr clone(copy);
    INT flags = 0, hotkey = 0, count = 0, rangeCount = 0;
    StringAlignment align{}, lineAlign{};
    StringTrimming trimming{};
    GdipGetStringFormatFlags(clone.get(), &flags);
    GdipGetStringFormatAlign(clone.get(), &align);
    GdipGetStringFormatLineAlign(clone.get(), &lineAlign);
    GdipGetStringFormatTrimming(clone.get(), &trimming);
    GdipGetStringFormatHotkeyPrefix(clone.get(), &hotkey);
    GdipGetStringFormatTabStopCount(clone.get(), &count);
    GdipGetStringFormatMeasurableCharacterRangeCount(clone.get(), &rangeCount);
    EXPECT_EQ(flags, StringFormatFlagsNoWrap);
    EXPECT_EQ(align, StringAlignmentFar);
    EXPECT_EQ(lineAlign, StringAlignmentCenter);
    EXPECT_EQ(trimming, StringTrimmingEllipsisWord);
    EXPECT_EQ(hotkey, HotkeyPrefixShow);
    // Still the three stops of the good call; the refused pair did not replace them.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rangeCount, 2);
    // The first offset is returned apart from the stops, so 8 comes back in its own variable and
    // 150 is the first array entry.
    REAL first = 0, read[3] = {};
    EXPECT_EQ(GdipGetStringFormatTabStops(clone.get(), 3, &first, read), Ok);
    EXPECT_FLOAT_EQ(first, 8);
    EXPECT_FLOAT_EQ(read[0], 150);
    EXPECT_FLOAT_EQ(read[2], 100);

    EXPECT_EQ(GdipSetStringFormatFlags(nullptr, 0), InvalidParameter);
    EXPECT_EQ(GdipDeleteStringFormat(nullptr), InvalidParameter);
}

// Sets two stops with a first offset of 5, then makes calls that are either refused or accepted
// without effect. After each one the count and the values must still be those of the first call.
TEST(GdiPlusStringFormat, TabStopArgumentsAsGdiPlusTakesThem)
{
    GpStringFormat *raw = nullptr;
    ASSERT_EQ(GdipCreateStringFormat(0, 0, &raw), Ok);
    FormatPtr f(raw);
    const REAL stops[] = {20, 30};
    ASSERT_EQ(GdipSetStringFormatTabStops(f.get(), 5, 2, stops), Ok);

    struct Case
    {
        REAL first;
        INT count;
        const REAL *array;
        Status want;
    };
    const REAL other[] = {7};
    // A null array is refused whatever the count. With an array, a count of 0 or -1 answers Ok and
    // does nothing: even the new first offset 3 is not stored. A negative first offset gives
    // NotImplemented.
    const Case cases[] = {
        {0, 0, nullptr, InvalidParameter},
        {0, 1, nullptr, InvalidParameter},
        {0, -1, other, Ok},
        {-1, 1, other, NotImplemented},
        {3, 0, other, Ok},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GdipSetStringFormatTabStops(f.get(), c.first, c.count, c.array), c.want) << c.count;
        // None of these changes the stops already set.
        INT count = 0;
        ASSERT_EQ(GdipGetStringFormatTabStopCount(f.get(), &count), Ok);
        EXPECT_EQ(count, 2) << c.count;
        REAL first = 0, read[2] = {};
        ASSERT_EQ(GdipGetStringFormatTabStops(f.get(), 2, &first, read), Ok);
        EXPECT_FLOAT_EQ(first, 5);
        EXPECT_FLOAT_EQ(read[1], 30);
    }
}

} // namespace
