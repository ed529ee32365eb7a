/*
 * Builds the surroundings that group and paste code needs, with a recorder in place of the real
 * editor. SetUp creates the field list, registers the kinds and provides an active layer and two
 * areas; Probe then makes a placed field, gives it to the list and normally puts it on that layer.
 * What probes observe is kept in static variables that outlast a test, so they have to be reset
 * before they are checked. Fields hold plain pointers to their areas, which is why the areas go
 * last.
 */
#pragma once

// What the group and paste tests share: a small field kind whose record is its type ID, its ID
// (from sub-version 28) and its position and size, a card area, an active layer, and an editor
// that records what it is asked to do.

#include "CZN_Felder.h"
#include "EditServices.h"
#include "EditState.h"
#include "FeldGruppe.h"
#include "FelderBasis.h"
#include "Filer.h"
#include "Layers.h"
#include "LayoutTestSupport.h"
#include "LoadVersions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TProbeFeld : public TFeldBasis
{
public:
    explicit TProbeFeld(TFeldType Kind) { SetFeldType(Kind); }

    // The order of the values must match _Read; the leading type ID is the part that _Read finds
    // already consumed.
    void _Write(TWriter &Writer) const override
    {
        Writer.WriteInteger(FeldTypeID(FeldType()));
        Writer.WriteInteger(ID());
        Writer.WriteFloat(PosX());
        Writer.WriteFloat(PosY());
        Writer.WriteFloat(Width());
        Writer.WriteFloat(Height());
    }
    // Sets the members directly, so the window rectangle is not updated here. Below sub-version 28
    // the ID is absent and position follows the type ID at once.
    void _Read(TReader &Reader) override
    {
        SetID(LoadSubVersion >= 28 ? Reader.ReadInteger() : FieldHost().GetNextID());
        FPosX = static_cast<float>(Reader.ReadFloat());
        FPosY = static_cast<float>(Reader.ReadFloat());
        FWidth = static_cast<float>(Reader.ReadFloat());
        FHeight = static_cast<float>(Reader.ReadFloat());
        // Both globals are noted during the read, since the caller may have restored them by the
        // time a test can look.
        ReadWithEmbedding() = ClipboardEmbedPictures;
        ReadAtSubVersion() = LoadSubVersion;
    }
    void Paint(TMyGraphics &) override { Painted().push_back(ID()); }
    // Shares the list with Paint, so a test sees the order of painting but not which of the two
    // was called.
    void PaintOnBitmap(TMyGraphics &) override { Painted().push_back(ID()); }

    static std::vector<int32_t> &Painted()
    {
        static std::vector<int32_t> painted;
        return painted;
    }
    static bool &ReadWithEmbedding()
    {
        static bool embedding = false;
        return embedding;
    }
    static int32_t &ReadAtSubVersion()
    {
        static int32_t sub = 0;
        return sub;
    }
    // The plain text kind stands for a kind of this program's own.
    bool IsSpecial() const override { return FeldType() == ftText; }

    // UpdateWinRect comes last so that it sees the final area, position and size.
    void Place(TLayoutBereich *Bereich, float X, float Y, float W, float H)
    {
        SetBereich(Bereich);
        SetPosX(X);
        SetPosY(Y);
        SetWidth(W);
        SetHeight(H);
        UpdateWinRect();
    }
};

inline void RegisterProbeKind(TFeldType Kind)
{
    TFeldKind funcs;
    funcs.Create = [Kind](ILayoutView *) { return std::make_unique<TProbeFeld>(Kind); };
    funcs.Clone = [Kind](const TFeldBasis *Source) {
        auto f = std::make_unique<TProbeFeld>(Kind);
        f->AssignBasis(Source);
        return f;
    };
    funcs.Copy = [Kind](const TFeldBasis *Source, float DeltaX, float DeltaY) {
        auto f = std::make_unique<TProbeFeld>(Kind);
        f->AssignBasis(Source);
        // AssignBasis takes over the source's basic values, so the ID is put back to 0 afterwards
        // and the list will give the copy a number of its own.
        f->SetID(0);
        f->Place(Source->Bereich(), Source->PosX() + DeltaX, Source->PosY() + DeltaY, Source->Width(),
                 Source->Height());
        return f;
    };
    RegisterFeldKind(Kind, std::move(funcs));
}

class TRecordingEditHelper : public TEditHelper
{
public:
    int32_t SelCount() const override { return static_cast<int32_t>(Selection.size()); }
    void ClearSelBuffer() override
    {
        Selection.clear();
        ++Clears;
    }
    void AddSelBuffer(TFeldBasis *Feld, bool DoClear) override
    {
        // Emptying through DoClear does not count in Clears, which tells explicit ClearSelBuffer
        // calls apart.
        if (DoClear)
            Selection.clear();
        Selection.push_back(Feld);
    }
    void AddUndoPaste() override { ++UndoSteps; }

    // Not owned and not updated when a field is freed; compare the pointers only while the fields
    // live.
    std::vector<TFeldBasis *> Selection;
    int32_t Clears = 0;
    int32_t UndoSteps = 0;
};

class GroupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        StartCZNFelder(nullptr);
        RegisterProbeKind(ftFlaeche);
        RegisterProbeKind(ftText);
        RegisterFeldGruppe();
        SetEditHelper(&FEditor);
        FLayers = std::make_unique<TLayers>(nullptr, 1, nullptr);
        FLayers->MakeCurrent();
        FLayers->ActivateLayer(FLayers->Empty());
        // Paint rect from (10, 10); margins keep anchored positions apart from absolute ones.
        FBereich = std::make_unique<TLayoutBereich>(0, QStringLiteral("Karte"), QString(), -1, nullptr);
        FBereich->SetDefault(850, 550, 10, 10, 50, 50);
        // Lies at x 1000, well to the right of the first area's 850 from x 10, so an absolute
        // position tells which area a field belongs to.
        FOther = std::make_unique<TLayoutBereich>(1, QStringLiteral("Rückseite"), QString(), -1, nullptr);
        FOther->SetDefault(850, 550, 1000, 10, 50, 50);
    }
    void TearDown() override
    {
        // A test may have ended the list itself. Otherwise the fields are freed first, while their
        // layer and areas still exist.
        if (GetFelder())
            GetFelder()->ClearList();
        FLayers.reset();
        EndCZNFelder();
        // The editor is a member of the fixture, so the global pointer must be withdrawn before
        // the fixture dies.
        SetEditHelper(nullptr);
        FBereich.reset();
        FOther.reset();
        ResetEditState();
    }

    // A probe field owned by the field list, on the active layer unless OnLayer is false.
    TProbeFeld *Probe(float X, float Y, float W, float H, TLayoutBereich *Bereich = nullptr,
                      bool OnLayer = true, TFeldType Kind = ftFlaeche)
    {
        // Placed before it enters the list. With no ID set, probes added to an empty list are
        // numbered 1, 2, 3 in order of creation.
        auto owned = std::make_unique<TProbeFeld>(Kind);
        owned->Place(Bereich ? Bereich : FBereich.get(), X, Y, W, H);
        auto *f = static_cast<TProbeFeld *>(GetFelder()->Add(std::move(owned)));
        if (OnLayer)
            Layer()->AddFeld(f, nullptr);
        return f;
    }

    TLayer *Layer() const { return FLayers->AktLayer(); }

    TRecordingEditHelper FEditor;
    std::unique_ptr<TLayers> FLayers;
    std::unique_ptr<TLayoutBereich> FBereich;
    std::unique_ptr<TLayoutBereich> FOther;
};
