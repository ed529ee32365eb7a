// A whole card layout (layout record, field list, the pages' layer lists) written and read back
// with the program's own services, started in the order the program starts them.

#include "LayoutDocumentBytes.h"
#include "CatalogueCardSupport.h"
#include "DocumentSessionSupport.h"
#include "BilderBasis.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "EditState.h"
#include "ExtClipbrd.h"
#include "FeldFlaeche.h"
#include "FeldGruppe.h"
#include "FelderBasis.h"
#include "FillTypes.h"
#include "Filer.h"
#include "FontInfo.h"
#include "FontStuff.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "LoadVersions.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "ShapePreviews.h"
#include "Stream.h"
#include "StrukturMuster.h"
#include "ZoomThread.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using docsession::SessionEnvironment;

// Registering at namespace scope runs before main starts the tests, and googletest owns and
// deletes the environment, so nothing here may delete it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment("roundtrip-test"));

// What a field is, by value only, so that two documents can be compared.
struct FieldState
{
    // Stays -1 for a field without a page, which keeps it apart from a page with index 0.
    int32_t Kind = 0;
    int32_t ID = 0;
    int32_t Seite = -1;
    int32_t BereichTyp = -1;
    float PosX = 0, PosY = 0, Width = 0, Height = 0;
    double Rotate = 0;
    QString Text;
    QString FontName;
    float FontSize = 0;
    bool Bold = false, Italic = false, UseParentFont = false;
    int32_t LayerID = 0;
    int32_t GruppeID = 0;
    std::vector<int32_t> Members;

    // The comparison is memberwise, so the floats must match exactly, with no tolerance for
    // rounding on the way through the file.
    bool operator==(const FieldState &) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldState; otherwise a failure shows raw bytes.
void PrintTo(const FieldState &f, std::ostream *os)
{
    *os << "{kind " << f.Kind << " id " << f.ID << " page " << f.Seite << " area " << f.BereichTyp << " at "
        << f.PosX << "," << f.PosY << " size " << f.Width << "x" << f.Height << " rot " << f.Rotate << " text '"
        << f.Text.toStdString() << "' font " << f.FontName.toStdString() << " " << f.FontSize << (f.Bold ? " b" : "")
        << (f.Italic ? " i" : "") << (f.UseParentFont ? " parent" : "") << " layer " << f.LayerID << " group "
        << f.GruppeID << " members";
    for (int32_t m : f.Members)
        *os << " " << m;
    *os << "}";
}

struct LayerState
{
    int32_t ID = 0;
    QString Name;
    bool Sichtbar = true, Druckbar = true;
    // IDs in the order of the layer's list, so two layers with the same fields in a different
    // order are unequal.
    std::vector<int32_t> Felder;

    bool operator==(const LayerState &) const = default;
};

void PrintTo(const LayerState &l, std::ostream *os)
{
    *os << "{layer " << l.ID << " '" << l.Name.toStdString() << "'" << (l.Sichtbar ? "" : " hidden")
        << (l.Druckbar ? "" : " noprint") << " fields";
    for (int32_t id : l.Felder)
        *os << " " << id;
    *os << "}";
}

struct PageState
{
    std::vector<LayerState> Layers;
    int32_t AktLayer = 0;

    bool operator==(const PageState &) const = default;
};

void PrintTo(const PageState &p, std::ostream *os)
{
    *os << "{active " << p.AktLayer << " ";
    for (const LayerState &l : p.Layers)
        PrintTo(l, os);
    *os << "}";
}

// Copies values and IDs and keeps no pointer into the document, so the result can still be
// compared after the fields and the layout have been replaced.
FieldState StateOf(const TFeldBasis &f)
{
    FieldState s;
    s.Kind = FeldTypeID(f.FeldType());
    s.ID = f.ID();
    // Page and area are read together: without a page the area is not touched and both stay -1.
    if (f.Seite()) {
        s.Seite = f.Seite()->Index();
        s.BereichTyp = f.Bereich()->BereichTyp();
    }
    s.PosX = f.PosX();
    s.PosY = f.PosY();
    s.Width = f.Width();
    s.Height = f.Height();
    s.Rotate = f.Rotate();
    // Other kinds, groups among them, keep the default text values, which then compare equal on
    // both sides.
    if (const auto *t = dynamic_cast<const TFeldText *>(&f)) {
        s.Text = t->Text();
        s.FontName = t->DefinedFontInfo()->Name();
        s.FontSize = t->DefinedFontInfo()->Size();
        s.Bold = t->DefinedFontInfo()->Bold();
        s.Italic = t->DefinedFontInfo()->Italic();
        // Derived by comparing pointers: true when the font in use is another object than the
        // field's own font. The own font is recorded in either case.
        s.UseParentFont = t->TextFont() != t->DefinedFontInfo();
    }
    // Members are on no layer's list; whether they carry their group's layer differs between a
    // group just made and one read, so a member counts by its group alone.
    s.LayerID = !f.Gruppe() && f.Layer() ? f.Layer()->LayerID() : 0;
    s.GruppeID = f.Gruppe() ? f.Gruppe()->ID() : 0;
    if (const auto *g = dynamic_cast<const TFeldGruppe *>(&f))
        for (const TFeldBasis *m : g->Members())
            s.Members.push_back(m->ID());
    return s;
}

// Keeps the order of the global field list, because the test compares the two results index by
// index.
std::vector<FieldState> FieldsNow()
{
    std::vector<FieldState> all;
    for (const TFeldBasis *f : GetFelder()->List())
        all.push_back(StateOf(*f));
    return all;
}

// The front page is entry 0 and the back page entry 1; the test relies on this when it looks at
// pages[0].
std::vector<PageState> PagesNow()
{
    std::vector<PageState> pages;
    for (const TLayoutSeite *seite : {GetLayout()->Vorderseite(), GetLayout()->Rueckseite()}) {
        PageState p;
        const TLayers *layers = seite->Layers();
        for (int32_t i = 0; i < layers->Count(); ++i) {
            const TLayer *layer = layers->GetLayer(i);
            LayerState l{layer->LayerID(), layer->Name(), layer->Sichtbar(), layer->Druckbar(), {}};
            for (const TFeldBasis *f : layer->FelderList())
                l.Felder.push_back(f->ID());
            p.Layers.push_back(std::move(l));
        }
        p.AktLayer = layers->AktLayer() ? layers->AktLayer()->LayerID() : 0;
        pages.push_back(std::move(p));
    }
    return pages;
}

// Layer is an index into FLayers, 0 to 2, and not a layer ID.
struct TextSpec
{
    const char *Text;
    float X, Y, W, H;
    float Angle;
    const char *Font;
    float Size;
    bool Bold, Italic, OwnFont;
    int32_t Layer;
};

// Three layers on the front card; five text fields spread over them, two of them grouped.
class LayoutRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        TLayers *layers = UseCatalogueCard();
        FLayers = {layers->AktLayer(), layers->AddNewLayer(2, QStringLiteral("Logo")),
                   layers->AddNewLayer(3, QStringLiteral("Texte Überschrift"))};
        // One layer is barred from printing, another is hidden and the middle one is active, so a
        // flag or an active layer that falls back to its default shows up in the comparison.
        FLayers[1]->SetDruckbar(false);
        FLayers[2]->SetSichtbar(false);
        layers->ActivateLayer(FLayers[1]);
    }
    void TearDown() override
    {
        // The fields go before the layout, since they point to its layers and areas. The test body
        // keeps the same order when it empties the document.
        GetFelder()->ClearList();
        NewLayout();
        ResetEditState();
    }

    static void NewLayout()
    {
        EndCZNLayout();
        StartCZNLayout(nullptr);
    }

    TFeldText *AddText(const TextSpec &spec)
    {
        auto owned = std::make_unique<TFeldText>(GetLayout()->Visitenkarte(), nullptr, spec.X, spec.Y);
        // The plain pointer stays usable after the move below: ownership passes to the layer, but
        // the object keeps its address.
        TFeldText *t = owned.get();
        t->SetWidth(spec.W);
        t->SetHeight(spec.H);
        t->SetText(QString::fromUtf8(spec.Text));
        TFontInfo *font = t->DefinedFontInfo();
        font->SetName(QString::fromUtf8(spec.Font));
        font->SetSize(spec.Size);
        font->SetBold(spec.Bold);
        font->SetItalic(spec.Italic);
        // The flag is inverted here: the address row has OwnFont false and so takes the parent's
        // font, while its Arial 8 is still stored in its own font info.
        t->SetUseParentFont(!spec.OwnFont);
        t->SetFldAngle(spec.Angle);
        t->SetIstNeu(false);
        t->EndChanging();
        FLayers[static_cast<size_t>(spec.Layer)]->AddFeld(std::move(owned), nullptr);
        return t;
    }

    std::array<TLayer *, 3> FLayers{};
};

// Takes snapshots and bytes of a built document, empties the program's state, reads the bytes back
// and compares three ways: by value, by pointer and by writing once more.
TEST_F(LayoutRoundTripTest, TextFieldsAndAGroupOnThreeLayersComeBackEqual)
{
    // The rows vary what could get lost: umlauts, a line break, a negative angle, a fractional
    // font size and each of the three layers. 7.5 and -12.5 are exact in binary, so they suit the
    // exact comparison.
    const TextSpec specs[] = {
        {"Erika Mustermann", 40, 30, 400, 60, 0, "DejaVu Sans", 14, true, false, true, 2},
        {"Geschäftsführerin", 40, 100, 380, 40, 0, "DejaVu Serif", 9, false, true, true, 2},
        {"Hauptstraße 5\n12345 Neustadt", 40, 300, 350, 90, 0, "Arial", 8, false, false, false, 0},
        {"Tel. 0123 / 45 67-89", 500, 400, 300, 40, -12.5f, "Liberation Mono", 7.5f, false, false, true, 0},
        {"ZV", 650, 40, 150, 150, 45, "DejaVu Sans", 28, true, true, true, 1},
    };
    std::vector<TFeldText *> texts;
    for (const TextSpec &spec : specs)
        texts.push_back(AddText(spec));
    // Name and position on the top layer become one group.
    TFeldGruppe *group = TFeldGruppe::Create({texts[0], texts[1]});
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Count(), 2);
    // A field above the group on its layer keeps the z order honest.
    AddText({"Oben", 100, 200, 200, 30, 90, "DejaVu Sans", 10, false, false, true, 2});

    const std::vector<FieldState> fields = FieldsNow();
    const std::vector<PageState> pages = PagesNow();
    // Five texts, the group itself and the field "Oben" make seven; grouped texts stay in the
    // global list.
    ASSERT_EQ(fields.size(), 7u);
    ASSERT_EQ(pages[0].Layers.size(), 3u);
    // Only the group and "Oben" count here. The two grouped texts have left the layer's list,
    // otherwise it would be four.
    EXPECT_EQ(pages[0].Layers[2].Felder.size(), 2u);
    const QByteArray first = WriteDocument();

    GetFelder()->ClearList();
    NewLayout();
    // Proves the document is empty before reading, so that fields left over from building cannot
    // make the comparison pass.
    ASSERT_EQ(GetFelder()->Count(), 0);
    ASSERT_EQ(GetLayout()->Vorderseite()->Layers()->Count(), 1);
    // Counted after the new layout has started, so that the check below sees only sheets added by
    // the read.
    const int32_t sheets = KartenPool().Count();

    {
        // The load version applies only inside this block and is gone before the comparisons and
        // the second write.
        TLoadVersionScope versions(12, 32);
        EXPECT_EQ(ReadDocument(first), 0);
    }

    const std::vector<FieldState> readFields = FieldsNow();
    // Must be an ASSERT, because the loop indexes readFields by the size of fields.
    ASSERT_EQ(readFields.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(readFields[i], fields[i]) << "field " << i;
    EXPECT_EQ(PagesNow(), pages);
    // Compares pointers: the layout has to refer to the pool's own sheet, not to an equal copy.
    EXPECT_EQ(GetLayout()->VisiBlatt(), KartenPool().Items(2));
    EXPECT_EQ(KartenPool().Count(), sheets);
    for (const TFeldBasis *f : GetFelder()->List()) {
        // The snapshots hold only numbers, so these pointer checks are what ties the fields to the
        // new layout's objects.
        EXPECT_EQ(f->Bereich(), GetLayout()->Visitenkarte()) << f->ID();
        // Members are skipped because they are on no layer's list and may have no layer of their
        // own.
        if (!f->Gruppe()) {
            ASSERT_NE(f->Layer(), nullptr) << f->ID();
            EXPECT_EQ(f->Layer()->Owner(), GetLayout()->Vorderseite()->Layers()) << f->ID();
        }
    }

    // Writing again also covers stored values that the snapshots leave out. Hex with blanks keeps
    // a mismatch readable.
    EXPECT_EQ(WriteDocument().toHex(' '), first.toHex(' '));
}

} // namespace
