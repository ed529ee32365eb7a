// Line, frame and form fields turned through a range of angles, painted as output and as the display
// picture the layout window shows: the fill stays inside the turned field where its kind puts
// it, and nothing is painted outside.

#include "FeldForm.h"
#include "FeldLinie.h"
#include "FeldRahmen.h"

#include "FieldsTestSupport.h"
#include "FontInfo.h"
#include "SchriftInfo.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Built during static initialisation, so it is registered before the tests run. GoogleTest takes
// ownership of the object and deletes it, which is why the pointer is only kept and never used.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

constexpr float Angles[] = {0, 1, 15, 30, 45, 90, 180, 270};
constexpr float FieldW = 160;
constexpr float FieldH = 100;
// Leaves room for the farthest probe at every angle. That probe is (89, 59) from AddOutside, about
// 107 from the centre; with the field centred at 130 it stays between 23 and 237, so reads on the
// output picture never leave the surface.
constexpr int SurfaceSize = 260;

// What a point of the unturned field, about its centre, should show.
enum class Expect { Filled, Empty, Green, NotGreen };

// u runs to the right and v downwards from the centre of the unturned field. The offsets are added
// to pixel positions without any scaling, so one unit of the field counts as one pixel in both
// pictures.
struct Probe
{
    float u, v;
    Expect expect;
};

// The limits leave some room for softened colours, but red to yellow can't pass: its red part
// stays at 255, far above 80.
bool IsGreen(QRgb c)
{
    return qRed(c) < 80 && qGreen(c) > 150 && qBlue(c) < 80;
}

// White means that nothing was painted there, since both pictures are judged against a white
// ground.
bool Shows(QRgb c, Expect e)
{
    switch (e) {
    case Expect::Filled:
        return !White(c);
    case Expect::Empty:
        return White(c);
    case Expect::Green:
        return IsGreen(c);
    // Asks for paint as well as for another colour, so a band that is missing altogether fails
    // here instead of passing as not green.
    case Expect::NotGreen:
        return !White(c) && !IsGreen(c);
    }
    return false;
}

// Points beyond every edge and corner of the field.
void AddOutside(std::vector<Probe> &probes)
{
    // Each pass adds four points, eight in all. For s = -1 these are (0, -62), (-92, 0), (-89,
    // -59) and (-89, 59), so the sign flip in the last line covers the other pair of corners.
    for (float s : {-1.0f, 1.0f}) {
        probes.push_back({0, s * (FieldH / 2 + 12), Expect::Empty});
        probes.push_back({s * (FieldW / 2 + 12), 0, Expect::Empty});
        probes.push_back({s * (FieldW / 2 + 9), s * (FieldH / 2 + 9), Expect::Empty});
        probes.push_back({s * (FieldW / 2 + 9), -s * (FieldH / 2 + 9), Expect::Empty});
    }
}

// NewField puts a field in the middle of the surface, the test sets its kind and fill, and Check
// then turns that same field through all the angles.
class TurnedFieldsTest : public FieldPaintTest
{
protected:
    void SetUp() override
    {
        FieldPaintTest::SetUp();
        Surface(SurfaceSize, SurfaceSize);
    }

    template <class F> std::unique_ptr<F> NewField()
    {
        // The surface's middle is 130, so a field of 160 x 100 starts at (50, 80) and turning
        // about its centre keeps it on the surface.
        const float c = SurfaceSize / 2.0f;
        auto f = std::make_unique<F>(Bereich.get(), nullptr, c - FieldW / 2, c - FieldH / 2);
        Place(*f, FieldW, FieldH);
        return f;
    }

    // Paints the field turned by the angle as output and as its display picture, and checks
    // every probe on both.
    void Check(TFeldBasis &f, const std::vector<Probe> &probes, const char *what)
    {
        // The field is changed in place, angle after angle, and is left at the last one (270). A
        // test that needs it unturned afterwards has to set the angle itself.
        for (float angle : Angles) {
            f.SetFldAngle(angle);
            f.EndChanging();
            const double a = angle * std::numbers::pi / 180.0;
            const double cs = std::cos(a), sn = std::sin(a);
            // The field turns anticlockwise on the page for a positive angle.
            auto turned = [&](const Probe &p, double cx, double cy) {
                // A plain rotation with y pointing down, hence the minus before the sine in y. At
                // 90 degrees the probe (70, 0) becomes (cx, cy - 70): the right end of the field
                // now stands straight above the centre.
                return QPoint(static_cast<int>(std::lround(cx + p.u * cs + p.v * sn)),
                              static_cast<int>(std::lround(cy - p.u * sn + p.v * cs)));
            };

            // Without this the paint of the previous angle would remain, and Empty probes would
            // hit it.
            Image.fill(Qt::white);
            PaintOnce(f);
            const TGPRectF r = f.WinRect();
            // Pixel i covers the range from i to i + 1, so its middle is at i + 0.5. A field from
            // 50 to 210 has its centre at 130, which is 129.5 when counted in pixel indices.
            const double cx = r.X + r.Width / 2.0 - 0.5, cy = r.Y + r.Height / 2.0 - 0.5;
            for (const Probe &p : probes) {
                const QPoint q = turned(p, cx, cy);
                EXPECT_TRUE(Shows(At(q.x(), q.y()), p.expect))
                    << what << " output at " << angle << "°, probe " << p.u << "," << p.v << ": " << std::hex
                    << At(q.x(), q.y());
            }

            const std::unique_ptr<TGPBitmap> shown = f.CreateBitmap(1.0f, 1.0f);
            // Ends only Check, not the test that called it, so the caller's loop goes on with its
            // next case.
            ASSERT_TRUE(shown);
            // The display picture has no page position, so the probes are taken about the bitmap's
            // own centre. This holds only while the field sits in the middle of its bitmap.
            const double bx = shown->GetWidth() / 2.0 - 0.5, by = shown->GetHeight() / 2.0 - 0.5;
            for (const Probe &p : probes) {
                const QPoint q = turned(p, bx, by);
                ARGB c = 0;
                // The display picture can be smaller than the ring of outside probes. A point
                // beyond it keeps c = 0, which is fully transparent and turns into white: right
                // for Empty, a failure for the other expectations.
                if (q.x() >= 0 && q.y() >= 0 && q.x() < static_cast<int>(shown->GetWidth())
                    && q.y() < static_cast<int>(shown->GetHeight()))
                    shown->GetPixel(q.x(), q.y(), c);
                const QRgb onWhite = OverWhite(c);
                EXPECT_TRUE(Shows(onWhite, p.expect)) << what << " on screen at " << angle << "°, probe " << p.u
                                                      << "," << p.v << ": " << std::hex << c;
            }
        }
    }

    // Lays a pixel with alpha over white so that Shows can judge both pictures alike. For
    // 0x80FF0000 alpha is 128: red gives (255 * 128 + 255 * 127) / 255 = 255, green and blue give
    // 127.
    static QRgb OverWhite(ARGB c)
    {
        const int a = static_cast<int>(c >> 24);
        auto mix = [&](int shift) { return (static_cast<int>((c >> shift) & 0xff) * a + 255 * (255 - a)) / 255; };
        return qRgb(mix(16), mix(8), mix(0));
    }
};

// ---- Line fields ----

struct LineCase
{
    const char *name;
    TLinienType type;
    bool motif;
    // Only handed on to the band's fill. LineProbes ignores it, because solid and blended bands
    // have to pass the same probes.
    TBlendFillType fill;
};

// Relies on the thickness of 20 that the test sets: a centred band then reaches 10 to either side,
// and the frame's bands have their middle 10 inside the edges, at u = 70 and v = 40.
std::vector<Probe> LineProbes(const LineCase &c)
{
    std::vector<Probe> p;
    AddOutside(p);
    switch (c.type) {
    case ltHLinie:
        p.insert(p.end(), {{0, 25, Expect::Empty}, {0, -25, Expect::Empty}, {-60, -35, Expect::Empty},
                           {60, 35, Expect::Empty}, {-75, 0, Expect::Filled}, {75, 0, Expect::Filled}});
        // The probes along the band alternate every 40, green at -60 and 20 and the band's own
        // colour at -20 and 60, so the motif has to repeat every 80.
        if (c.motif)
            p.insert(p.end(), {{-60, 0, Expect::Green}, {20, 0, Expect::Green}, {-20, 0, Expect::NotGreen},
                               {60, 0, Expect::NotGreen}});
        else
            p.insert(p.end(), {{0, 0, Expect::Filled}, {-40, 0, Expect::Filled}, {40, 0, Expect::Filled}});
        break;
    case ltVLinie:
        p.insert(p.end(), {{25, 0, Expect::Empty}, {-25, 0, Expect::Empty}, {-60, -35, Expect::Empty},
                           {60, 35, Expect::Empty}, {0, -45, Expect::Filled}, {0, 45, Expect::Filled}});
        if (c.motif)
            p.insert(p.end(), {{0, 0, Expect::Green}, {0, -35, Expect::NotGreen}, {0, 35, Expect::NotGreen}});
        else
            p.insert(p.end(), {{0, 0, Expect::Filled}});
        break;
    case ltRahmen:
        p.insert(p.end(), {{0, 0, Expect::Empty}, {-40, -20, Expect::Empty}, {40, 20, Expect::Empty},
                           {-70, -40, Expect::Filled}, {70, 40, Expect::Filled}, {70, -40, Expect::Filled},
                           {-70, 40, Expect::Filled}});
        // The motif runs round the frame, so the bottom edge is the top edge turned by half: green
        // at (-60, -40) and (20, -40) on top becomes green at (60, 40) and (-20, 40) below.
        if (c.motif)
            p.insert(p.end(), {{-60, -40, Expect::Green}, {20, -40, Expect::Green}, {-20, -40, Expect::NotGreen},
                               {60, -40, Expect::NotGreen}, {60, 40, Expect::Green}, {-20, 40, Expect::Green},
                               {20, 40, Expect::NotGreen}, {-60, 40, Expect::NotGreen}, {70, 0, Expect::Green},
                               {-70, 0, Expect::Green}});
        else
            p.insert(p.end(), {{0, -40, Expect::Filled}, {0, 40, Expect::Filled}, {-70, 0, Expect::Filled},
                               {70, 0, Expect::Filled}});
        break;
    }
    return p;
}

TEST_F(TurnedFieldsTest, EveryLineTypeKeepsItsBandsAndCellsInsideTheTurnedField)
{
    const LineCase cases[] = {
        {"horizontal, solid", ltHLinie, false, bfColor1},   {"horizontal, blend", ltHLinie, false, bfHorz},
        {"horizontal, motif", ltHLinie, true, bfHorz},      {"vertical, solid", ltVLinie, false, bfColor1},
        {"vertical, blend", ltVLinie, false, bfVert},       {"vertical, motif", ltVLinie, true, bfHorz},
        {"frame, solid", ltRahmen, false, bfColor1},        {"frame, blend", ltRahmen, false, bfHorz},
        {"frame, motif", ltRahmen, true, bfHorz},
    };
    for (const LineCase &c : cases) {
        auto f = NewField<TFeldLinie>();
        f->SetLinienType(c.type);
        f->SetDicke(20);
        // Red to yellow: never green, never white.
        f->SetHFuellung(TColorInfo{0x0000FF, 255, 0x00FFFF, 255, c.fill, true});
        // The motif is plain green on a red to yellow band, which lets Green probes find the cells
        // and NotGreen probes the band between them.
        if (c.motif) {
            f->SetMuster(true);
            f->SetMusterType(mtRechteck);
            f->SetMFuellung(TColorInfo{0x00FF00, 255, 0x00FF00, 255, bfColor1, true});
        }
        Check(*f, LineProbes(c), c.name);
    }
}

// ---- Frame fields ----

// A frame of one blue line with bevelled corners and a green fill, under the whole field or
// inside the frame: the fill reaches the bevels from inside and never the corners beyond them.
TEST_F(TurnedFieldsTest, ALineFrameKeepsItsFillInsideItsBevels)
{
    for (bool fillInside : {false, true}) {
        auto f = NewField<TFeldRahmen>();
        f->SetRahmenType(rtLinien);
        // The line's middle runs 3 inside the field, its bevels cut 30 off each corner.
        f->LinienInfos() = {TRLinienInfo{0xFF0000, 255, 6, 5, rltSchraeg, 30}};
        // This value is ARGB, where 0xFF00FF00 is opaque green. The line's 0xFF0000 above has its
        // colour bytes the other way round and is blue.
        f->InnerFill()->Reset(0xFF00FF00, true);
        f->SetFuellungInnen(fillInside);
        // The line's middle is 3 inside the edges, so it passes through (0, -47) and (-77, 0).
        // NotGreen wants paint there, which catches both a missing line and a fill lying over it.
        std::vector<Probe> probes = {{0, 0, Expect::Green}, {0, -47, Expect::NotGreen}, {-77, 0, Expect::NotGreen}};
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                // Beyond the bevel, clear of the line; and inside it.
                probes.push_back({su * 72, sv * 42, Expect::Empty});
                // With the cut of 30 taken along the line's middle, the bevel follows |u| + |v| =
                // 77 + 47 - 30 = 94. The probe above has 72 + 42 = 114 and lies beyond it, this
                // one has 50 + 22 = 72 and lies inside.
                probes.push_back({su * 50, sv * 22, Expect::Green});
            }
        AddOutside(probes);
        Check(*f, probes, fillInside ? "frame, fill inside" : "frame, fill under the field");
    }
}

// ---- Form fields ----

struct FormCase
{
    TFormType type;
    // Holds the probes particular to the kind, Empty ones as well as Filled ones; the points
    // outside the field are added later for all kinds alike.
    std::vector<Probe> inside;
};

TEST_F(TurnedFieldsTest, EveryFormKindKeepsItsFillInsideItsOutline)
{
    const Probe Centre{0, 0, Expect::Filled};
    // Only top left and bottom right. A parallelogram slanting to the right leaves these two free
    // but reaches into the other two, so it can't take BothCorners.
    const Probe Corners[] = {{-75, -45, Expect::Empty}, {75, 45, Expect::Empty}};
    const Probe BothCorners[] = {{-75, -45, Expect::Empty}, {75, 45, Expect::Empty}, {75, -45, Expect::Empty},
                                 {-75, 45, Expect::Empty}};
    // Takes the list by value and returns it extended, so each row below builds its own probes
    // from a short braced list.
    auto corners = [&](std::vector<Probe> p, bool all) {
        if (all)
            p.insert(p.end(), std::begin(BothCorners), std::end(BothCorners));
        else
            p.insert(p.end(), std::begin(Corners), std::end(Corners));
        return p;
    };
    const std::vector<FormCase> cases = {
        {ftRechteck, {Centre, {-70, -40, Expect::Filled}, {70, 40, Expect::Filled}}},
        {ftRoundRect, corners({Centre, {-60, 0, Expect::Filled}}, true)},
        {ftAchteck, corners({Centre, {-60, 0, Expect::Filled}}, true)},
        {ftOval, corners({Centre}, true)},
        {ftEllipse, corners({Centre}, true)},
        {ftRaute, corners({Centre}, true)},
        {ftSechseckH, corners({Centre}, true)},
        {ftSechseckV, corners({Centre}, true)},
        {ftPolygon, corners({Centre}, true)},
        // An odd star's middle is crossed twice: its arms are what is filled.
        {ftStern, corners({{0, -33, Expect::Filled}}, true)},
        {ftSternPoly, corners({Centre}, true)},
        {ftKreuz1, corners({Centre, {-65, 0, Expect::Filled}, {0, -40, Expect::Filled}}, true)},
        {ftKreuz2, corners({Centre, {-65, 0, Expect::Filled}, {0, -40, Expect::Filled}}, true)},
        {ftKreuz3, corners({Centre, {-65, 0, Expect::Filled}, {0, -40, Expect::Filled}}, true)},
        // Slanting to the right, and narrowing upwards.
        {ftParallel, corners({Centre}, false)},
        {ftTrapez, {Centre, {-75, -45, Expect::Empty}, {75, -45, Expect::Empty}, {-60, 40, Expect::Filled}}},
        {ftErhTafel, {Centre, {-70, -40, Expect::Filled}, {70, 40, Expect::Filled}}},
        {ftVertTafel, {Centre, {-70, -40, Expect::Filled}, {70, 40, Expect::Filled}}},
        // The stripe across the bottom-right corner, between x + y = 30 and x + y = 63.
        {ftDiagStreifen, {{23, 23, Expect::Filled}, {0, 0, Expect::Empty}, {-60, -35, Expect::Empty}}},
        {ftSternAbger, corners({Centre}, true)},
        {ftSternKonkav, corners({Centre}, true)},
        {ftSternWeihn, corners({Centre}, true)},
    };
    for (const FormCase &c : cases) {
        auto f = NewField<TFeldForm>();
        f->SetFormType(c.type);
        f->SetRundungG(30);
        // A copy, since the table is const and AddOutside appends to the list it is given.
        std::vector<Probe> probes = c.inside;
        AddOutside(probes);
        // The string behind qPrintable is a temporary that lives to the end of this statement,
        // long enough for Check to use it in its messages.
        Check(*f, probes, qPrintable(f->GetTypName()));
    }
}

// Text cut out of a turned form's fill leaves its holes, on output and on screen.
TEST_F(TurnedFieldsTest, MaskedTextKeepsItsHolesWhenTurned)
{
    for (TFormType type : {ftRechteck, ftOval}) {
        auto f = NewField<TFeldForm>();
        f->SetFormType(type);
        f->SetUseParentFont(false);
        f->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        f->DefinedFontInfo()->SetSize(16);
        f->SetText(QStringLiteral("HH"));
        f->SchriftInfo()->SetTextFuellung(tfMaske);
        for (float angle : Angles) {
            f->SetFldAngle(angle);
            f->EndChanging();
            // Holes are counted as white pixels, so the ground has to be white again before each
            // angle.
            Image.fill(Qt::white);
            PaintOnce(*f);
            // Holes: white pixels inside the form, which is filled everywhere else.
            int holes = 0, filled = 0;
            const TGPRectF r = f->WinRect();
            const double cx = r.X + r.Width / 2.0 - 0.5, cy = r.Y + r.Height / 2.0 - 0.5;
            const double a = angle * std::numbers::pi / 180.0;
            // The grid has 101 x 71 = 7171 points and is turned with the field as in Check. Its
            // corner (50, 35) still lies in the oval, as (50/80)² + (35/50)² is about 0.88, so
            // white can't come from outside the form.
            for (int v = -35; v <= 35; ++v) {
                for (int u = -50; u <= 50; ++u) {
                    const QRgb c = At(static_cast<int>(std::lround(cx + u * std::cos(a) + v * std::sin(a))),
                                      static_cast<int>(std::lround(cy - u * std::sin(a) + v * std::cos(a))));
                    holes += White(c);
                    filled += !White(c);
                }
            }
            // Both limits are needed: a form without cut-out text has no holes, and one that isn't
            // painted at all has nothing but holes.
            EXPECT_GT(holes, 100) << f->GetTypName().toStdString() << " at " << angle;
            EXPECT_GT(filled, 3000) << f->GetTypName().toStdString() << " at " << angle;
        }
    }
}

} // namespace
