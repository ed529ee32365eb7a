#pragma once

// A small field kind for the tests of the field list and the layers: its record is the type ID
// and the field ID only, it notes where it is painted, and its hit rect is set by hand.

#include "CZN_Felder.h"
#include "EditServices.h"
#include "FelderBasis.h"
#include "Filer.h"
#include "LoadVersions.h"

#include <memory>
#include <vector>

class TTestFeld : public TFeldBasis
{
public:
    explicit TTestFeld(TFeldType Kind) { SetFeldType(Kind); }

    // Writes the ID whatever load version is set, so the output can be read back only from
    // sub-version 28 on.
    void _Write(TWriter &Writer) const override
    {
        Writer.WriteInteger(FeldTypeID(FeldType()));
        Writer.WriteInteger(ID());
    }
    // The type ID is already consumed by whoever chose the kind. Older records hold nothing more,
    // so the number comes from the list, which does not contain this field yet.
    void _Read(TReader &Reader) override
    {
        if (LoadSubVersion >= 28)
            SetID(Reader.ReadInteger());
        else
            SetID(FieldHost().GetNextID());
    }
    void Paint(TMyGraphics &) override { Painted().push_back(ID()); }
    void SetHitRect(const TGPRectF &Rect) { FWinRect = Rect; }
    // Sets the member directly and so bypasses SetBereich with whatever else that setter does.
    void SetArea(TLayoutBereich *Bereich) { FBereich = Bereich; }

    static std::vector<int32_t> &Painted()
    {
        static std::vector<int32_t> painted;
        return painted;
    }
};

inline void RegisterTestKind(TFeldType Kind)
{
    TFeldKind funcs;
    // Kind is captured by value because the functions outlive this call.
    funcs.Create = [Kind](ILayoutView *) { return std::make_unique<TTestFeld>(Kind); };
    // Takes over ID and area but not the position; a clone starts at the default place.
    funcs.Clone = [Kind](const TFeldBasis *Source) {
        auto f = std::make_unique<TTestFeld>(Kind);
        f->SetID(Source->ID());
        f->SetArea(Source->Bereich());
        return f;
    };
    // No ID is set, which leaves the copy to be numbered by the list. The position is the source's
    // plus the offset.
    funcs.Copy = [Kind](const TFeldBasis *Source, float DeltaX, float DeltaY) {
        auto f = std::make_unique<TTestFeld>(Kind);
        f->SetArea(Source->Bereich());
        f->SetPosX(Source->PosX() + DeltaX);
        f->SetPosY(Source->PosY() + DeltaY);
        return f;
    };
    RegisterFeldKind(Kind, std::move(funcs));
}

// A field of the test kind with the given ID, owned by the field list.
inline TTestFeld *AddTestFeld(int32_t ID, TFeldType Kind = ftFlaeche)
{
    auto f = std::make_unique<TTestFeld>(Kind);
    // Must precede Add, which decides there whether the ID is kept. A taken or non-positive one is
    // replaced, so read the ID from the returned field.
    f->SetID(ID);
    return static_cast<TTestFeld *>(GetFelder()->Add(std::move(f)));
}

// An object overview that keeps its tree in memory and notes where layer panels are placed.
class TFakeNode : public TTreeNode
{
public:
    // Parent is null for top nodes, although they are stored under the tree's Root; Delete relies
    // on that.
    explicit TFakeNode(TFakeNode *Parent, const QString &Text) : FParent(Parent), FText(Text) {}
    QString Text() const override { return FText; }
    void SetText(const QString &Value) override { FText = Value; }
    TFeldBasis *Feld() const override { return FFeld; }
    void SetFeld(TFeldBasis *Value) override { FFeld = Value; }
    int32_t SortKey() const override { return FSortKey; }
    void SetSortKey(int32_t Value) override { FSortKey = Value; }
    void SetImageIndex(int32_t) override {}
    void SetSelectedIndex(int32_t) override {}
    void SetSelected(bool) override {}
    TTreeNode *Parent() const override { return FParent; }
    int32_t Count() const override { return static_cast<int32_t>(Children.size()); }

    // Owns the subtree. The nodes are held by pointer, so their addresses stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<TFakeNode>> Children;

private:
    TFakeNode *FParent;
    QString FText;
    TFeldBasis *FFeld = nullptr;
    int32_t FSortKey = 0;
};

class TFakeTree : public TTVFelder
{
public:
    int32_t TopCount() const override { return Root.Count(); }
    TTreeNode *TopItem(int32_t Index) const override
    {
        return Root.Children[static_cast<size_t>(Index)].get();
    }
    // If Before is null or not a top node, the search runs to the end and the new node is
    // appended.
    TTreeNode *InsertTop(TTreeNode *Before, const QString &Text) override
    {
        auto it = Root.Children.begin();
        while (it != Root.Children.end() && it->get() != Before)
            ++it;
        return Root.Children.insert(it, std::make_unique<TFakeNode>(nullptr, Text))->get();
    }
    TTreeNode *AddChild(TTreeNode *Parent, const QString &Text) override
    {
        auto *parent = static_cast<TFakeNode *>(Parent);
        parent->Children.push_back(std::make_unique<TFakeNode>(parent, Text));
        return parent->Children.back().get();
    }
    // A node without a parent is looked for among the top nodes. Its children go with it, so
    // pointers into the subtree are dead afterwards.
    void Delete(TTreeNode *Node) override
    {
        auto *parent = static_cast<TFakeNode *>(Node->Parent());
        auto &list = parent ? parent->Children : Root.Children;
        std::erase_if(list, [&](const std::unique_ptr<TFakeNode> &n) { return n.get() == Node; });
    }
    void Clear() override { Root.Children.clear(); }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Invalidate() override {}

    std::vector<QString> TopTexts() const
    {
        std::vector<QString> texts;
        for (const auto &n : Root.Children)
            texts.push_back(n->Text());
        return texts;
    }

    TFakeNode Root{nullptr, QString()};
};

class TFakeInspektor : public TFrmFeldInspektor
{
public:
    TTVFelder &TVFelder() override { return Tree; }
    void AddLayerPanel(TFraLayer &Panel, int32_t Top) override { Placed.push_back({&Panel, Top}); }
    void RemoveLayerPanel(TFraLayer &Panel) override
    {
        std::erase_if(Placed, [&](const std::pair<TFraLayer *, int32_t> &p) { return p.first == &Panel; });
    }
    void ScrollInView(TFraLayer &) override {}

    TFakeTree Tree;
    // Panels in the order they were added, with their top positions. They are not owned, so a
    // panel has to be removed before it is destroyed.
    std::vector<std::pair<TFraLayer *, int32_t>> Placed;
};

// Installs the overview for the time of a test.
class InspektorScope
{
public:
    explicit InspektorScope(TFrmFeldInspektor *Inspektor) { SetFrmFeldInspektor(Inspektor); }
    // Resets to none, not to the inspector set before, so scopes can't be nested.
    ~InspektorScope() { SetFrmFeldInspektor(nullptr); }
    InspektorScope(const InspektorScope &) = delete;
    InspektorScope &operator=(const InspektorScope &) = delete;
};
