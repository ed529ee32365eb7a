// Speech bubbles with a rectangular, rounded, pill-shaped or octagonal body and a tail
// below it. The second of each of the first four pairs is the first one mirrored, part by
// part, so it runs the other way round.

#include "CatalogueMilli.h"

namespace catalogue {

namespace {

constexpr TMSeg SprechBlase07[] = {ML(1, 0),         ML(1, 0.681), ML(0.777, 0.681), ML(0.465, 1),
                                   ML(0.566, 0.681), ML(0, 0.681), ML(0, 0)};
// Starts at the right root of the tail and runs clockwise. Two cubic parts make up each rounded
// corner, and the last one ends on the start point given in Bubbles.
constexpr TMSeg SprechBlase09[] = {
    ML(0.511, 1),
    ML(0.621, 0.709),
    ML(0.232, 0.709),
    MC(0.168, 0.709, 0.114, 0.692, 0.068, 0.658),
    MC(0.023, 0.625, 0, 0.584, 0, 0.535),
    ML(0, 0.173),
    MC(0, 0.126, 0.023, 0.086, 0.068, 0.051),
    MC(0.114, 0.017, 0.168, 0, 0.232, 0),
    ML(0.769, 0),
    MC(0.833, 0, 0.888, 0.017, 0.933, 0.051),
    MC(0.978, 0.086, 1, 0.126, 1, 0.173),
    ML(1, 0.535),
    MC(1, 0.58, 0.979, 0.62, 0.937, 0.656),
    MC(0.895, 0.691, 0.844, 0.709, 0.786, 0.709),
};
// The corner before the tail ends 0.002 below the straight lower edge, where the tail
// begins.
constexpr TMSeg SprechBlase11[] = {
    ML(0.164, 0.738),
    MC(0.119, 0.738, 0.08, 0.726, 0.048, 0.702),
    MC(0.016, 0.678, 0, 0.65, 0, 0.618),
    ML(0, 0.118),
    MC(0, 0.086, 0.016, 0.059, 0.048, 0.035),
    MC(0.08, 0.012, 0.119, 0, 0.164, 0),
    ML(0.839, 0),
    MC(0.892, 0, 0.932, 0.011, 0.959, 0.034),
    MC(0.986, 0.056, 1, 0.084, 1, 0.118),
    ML(1, 0.618),
    MC(1, 0.651, 0.985, 0.68, 0.956, 0.703),
    MC(0.926, 0.727, 0.886, 0.739, 0.836, 0.74),
    MC(0.832, 0.807, 0.809, 0.86, 0.769, 0.899),
    MC(0.728, 0.939, 0.659, 0.972, 0.561, 1),
    MC(0.613, 0.954, 0.647, 0.906, 0.663, 0.855),
    MC(0.679, 0.804, 0.665, 0.765, 0.618, 0.738),
};
// The left and right ends are four cubic parts each, with no straight side between them. The
// closing line runs along the lower edge back to the right root of the tail.
constexpr TMSeg SprechBlase13[] = {
    ML(0.314, 1),
    ML(0.218, 0.635),
    MC(0.152, 0.635, 0.099, 0.606, 0.059, 0.549),
    MC(0.02, 0.491, 0, 0.417, 0, 0.327),
    MC(0, 0.237, 0.023, 0.16, 0.07, 0.096),
    MC(0.117, 0.032, 0.174, 0, 0.24, 0),
    ML(0.76, 0),
    MC(0.825, 0, 0.881, 0.032, 0.929, 0.096),
    MC(0.976, 0.16, 1, 0.237, 1, 0.327),
    MC(1, 0.417, 0.976, 0.491, 0.927, 0.549),
    MC(0.878, 0.606, 0.829, 0.635, 0.778, 0.635),
    ML(0.408, 0.635),
};
// Clockwise from the upper right; the tail has an upright right edge at x = 0.462.
constexpr TMSeg SprechBlase15[] = {ML(1, 0.478),     ML(0.822, 0.637), ML(0.462, 0.637), ML(0.462, 1),
                                   ML(0.286, 0.637), ML(0.176, 0.637), ML(0, 0.49),      ML(0, 0.177),
                                   ML(0.206, 0),     ML(0.816, 0),     ML(1, 0.177)};
// Has its own numbers instead of being a mirror image: the upright tail edge is at 0.532, not
// 0.538, and the body ends at 0.627, not 0.637. It runs clockwise like the one before.
constexpr TMSeg SprechBlase16[] = {ML(0.183, 0),     ML(0.788, 0),     ML(1, 0.187), ML(1, 0.481),
                                   ML(0.788, 0.627), ML(0.712, 0.627), ML(0.532, 1), ML(0.532, 0.627),
                                   ML(0.183, 0.627), ML(0, 0.481),     ML(0, 0.187)};

// Start must equal the end of the last part, so the two have to be moved together.
struct TBubble
{
    TGPExtShapeForm Form;
    TMPt Start;
    std::span<const TMSeg> Parts;
    float Height; // of the text rectangle, from the top across the full width
};

// The row number is the template argument of BuildBubble, so a row inserted or moved here means
// renumbering the registrations below.
constexpr TBubble Bubbles[] = {
    {esfSprechBlase07, {0, 0}, SprechBlase07, 0.681f},
    {esfSprechBlase09, {0.786, 0.709}, SprechBlase09, 0.709f},
    {esfSprechBlase11, {0.618, 0.738}, SprechBlase11, 0.738f},
    {esfSprechBlase13, {0.408, 0.635}, SprechBlase13, 0.635f},
    {esfSprechBlase15, {1, 0.177}, SprechBlase15, 0.637f},
    // The text rectangle reaches 0.01 below the body, as stored shapes have it.
    {esfSprechBlase16, {0, 0.187}, SprechBlase16, 0.637f},
};

// Row and mirroring are template arguments, so each instance is an ordinary function that takes
// only the outline.
template <size_t I, bool Mirrored> void BuildBubble(TGPExtPolygon &Outline)
{
    const TBubble &b = Bubbles[I];
    TMilliPath path = MilliPath(b.Start, b.Parts);
    if (Mirrored)
        path = Mapped(path, MirrorX);
    TFixedOutline entry{b.Form, {}, {}};
    // The rectangle spans the full width, so it is its own mirror image and serves both directions
    // unchanged.
    entry.Inner = XYWH(0, 0, 1, b.Height);
    ApplyMilliPath(Outline, path, entry);
}

} // namespace

// The first four rows are registered twice, plain and mirrored; the last two once each, since they
// are drawn separately.
void RegisterSpeechBubbleOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase07, BuildBubble<0, false>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase08, BuildBubble<0, true>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase09, BuildBubble<1, false>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase10, BuildBubble<1, true>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase11, BuildBubble<2, false>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase12, BuildBubble<2, true>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase13, BuildBubble<3, false>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase14, BuildBubble<3, true>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase15, BuildBubble<4, false>);
    TGPExtPolygon::SetOutlineBuilder(esfSprechBlase16, BuildBubble<5, false>);
}

} // namespace catalogue
