// Region data (a region's byte block, the EMF+ region object inside it): read, written
// back and read again to the same bytes.

#include "FuzzTarget.h"

#include "GdiPlusFlat.h"

#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Asks for the size first, then fills a buffer of exactly that size; any failure aborts, since the
// region was already accepted.
std::vector<BYTE> DataOf(GpRegion *region)
{
    UINT size = 0;
    if (GdipGetRegionDataSize(region, &size) != Ok)
        std::abort();
    std::vector<BYTE> data(size);
    UINT filled = 0;
    if (GdipGetRegionData(region, data.data(), size, &filled) != Ok || filled != size)
        std::abort();
    return data;
}

} // namespace

ZV_FUZZ_TARGET(RegionData)
{
    StartFuzzSession();
    // The flat API takes its length as INT, so a longer input would be cut by the cast below.
    if (Size > size_t(std::numeric_limits<INT>::max()))
        return 0;
    GpRegion *region = nullptr;
    if (GdipCreateRegionRgnData(Data, INT(Size), &region) != Ok)
        return 0;
    GpRectF bounds{};
    GdipGetRegionBounds(region, nullptr, &bounds);
    BOOL inside = 0;
    GdipIsVisibleRegionPoint(region, 1, 1, nullptr, &inside);
    const std::vector<BYTE> first = DataOf(region);
    GdipDeleteRegion(region);
    region = nullptr;
    // The bytes now come from the library itself, so a refusal is a finding here.
    if (GdipCreateRegionRgnData(first.data(), INT(first.size()), &region) != Ok)
        std::abort();
    const std::vector<BYTE> second = DataOf(region);
    GdipDeleteRegion(region);
    // Compared with the first writing, not with Data, which may encode the same region
    // differently.
    if (second != first)
        std::abort();
    return 0;
}
