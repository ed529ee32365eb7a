#pragma once

// The one owner of every field of the open layout, ordered by field ID. It numbers fields, makes
// them by their stored type ID, clones and copies them, and stores the whole collection. Layers
// and groups only hold references into it. Main thread only.

#include "FelderBasis.h"
#include "ObjPool.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ILayoutView;
class TLayer;
class TLayoutBasisSeite;
class TLayoutBereich;
class TReader;
class TStream;
class TTreeNode;
class TWriter;

// How a kind is made, cloned and copied. A kind's unit registers it at start-up.
struct TFeldKind
{
    std::function<std::unique_ptr<TFeldBasis>(ILayoutView *Preview)> Create;
    std::function<std::unique_ptr<TFeldBasis>(const TFeldBasis *Source)> Clone;
    std::function<std::unique_ptr<TFeldBasis>(const TFeldBasis *Source, float DeltaX, float DeltaY)> Copy;
    // Kinds whose old files append raw data behind the value stream read it here.
    std::function<void(TFeldBasis *Feld, TStream &Stream)> ReadRaw;
    // Kinds that keep data outside the value stream append it here, in field-list order.
    std::function<void(const TFeldBasis *Feld, TStream &Stream)> WriteRaw;
    // Kinds whose members of old group records are followed by a binary value read it here.
    std::function<void(TFeldBasis *Feld, TReader &Reader)> ReadBlock;
    // Called once a whole list of fields has been read, with every field read; kinds that ask
    // the user about what they read do it here, never while the stream is half read.
    std::function<void(const std::vector<TFeldBasis *> &Felder)> AfterRead;
};
// An empty kind takes the registration back.
void RegisterFeldKind(TFeldType Kind, TFeldKind Funcs);
const TFeldKind *RegisteredFeldKind(TFeldType Kind);
// Hands the fields just read to every kind's AfterRead.
void FeldKindsAfterRead(const std::vector<TFeldBasis *> &Felder);

// The kind of a stored type ID; ftKeins for an ID outside the table.
TFeldType FeldTypeOfID(int32_t FldID);

// Raised while the list frees all its fields: groups then leave their members to the list, and
// the picture pool writes no temporary file for a picture whose last holder goes.
extern bool FelderClearing;

class TFelder
{
public:
    explicit TFelder(ILayoutView *Preview);
    virtual ~TFelder();
    TFelder(const TFelder &) = delete;
    TFelder &operator=(const TFelder &) = delete;

    // Does nothing here; may replace a plain text field read from an old record.
    virtual void ConvertFeld(std::unique_ptr<TFeldBasis> &Feld);
    virtual void _Read(TReader &Reader);
    // Onto the top of the active layer of the page shown.
    virtual void AddToLayer(TFeldBasis *Feld);
    // nullptr for nullptr and for a kind without class.
    virtual std::unique_ptr<TFeldBasis> CloneFeld(const TFeldBasis *Feld) const;
    virtual std::unique_ptr<TFeldBasis> CopyFeld(const TFeldBasis *Feld, float DeltaX, float DeltaY) const;
    // Raises EReadError "Unbekannter Feldtyp!" for a type ID without class.
    virtual std::unique_ptr<TFeldBasis> CreateFeld(int32_t FldID) const;
    // nullptr for a kind without node, and while the object overview does not exist.
    virtual TTreeNode *GetTypeNode(TFeldType FeldType);

    void _Write(TWriter &Writer) const;
    // The raw data that old files append behind the value stream.
    void _ReadExtended(TStream &Stream);
    void _WriteExtended(TStream &Stream) const;

    int32_t Count() const { return FObjekte.Count(); }
    TFeldBasis *Items(int32_t Index) const { return FObjekte.Items(Index); }
    const std::vector<TFeldBasis *> &List() const { return FObjekte.List(); }

    int32_t GetNextID() const;
    // Numbers a field with ID 0 or below and takes it in. A field whose ID is taken already is
    // numbered anew, so that IDs stay unique.
    TFeldBasis *Add(std::unique_ptr<TFeldBasis> Feld);
    TFeldBasis *Find(int32_t ID) const;
    // Off its layer and out of the list; the caller owns it. nullptr when absent.
    std::unique_ptr<TFeldBasis> FindAndRemove(int32_t ID);
    std::unique_ptr<TFeldBasis> Remove(TFeldBasis *Feld);
    // Calls BeforeDelete, takes the field off its layer and frees it.
    void Delete(TFeldBasis *Feld);
    void ClearList();
    TFeldBasis *CloneAndAddFeld(const TFeldBasis *Feld);

    bool FelderAufBereich(TBereichTyp Bereich) const;
    bool FelderAufSeite(int32_t SeitenIndex) const;
    bool FelderAufSeite(const TLayoutBasisSeite *Seite) const;
    std::vector<TFeldBasis *> GetFelderAufBereich(TBereichTyp Bereich) const;
    std::vector<TFeldBasis *> GetFelderAufSeite(int32_t SeitenIndex) const;
    std::vector<TFeldBasis *> GetFelderAufSeite(const TLayoutBasisSeite *Seite) const;
    // Frees the matching fields; every layer and selection record lets go of them first.
    void DeleteAufBereich(TBereichTyp Bereich);
    void DeleteAufSeite(int32_t SeitenIndex);
    void DeleteAufSeite(const TLayoutBasisSeite *Seite);

    void UpdateGruppen();
    void UpdateUsedResources();
    void RemoveImagePathInfos();
    void ResetTextChars();
    bool UseDatenquelle() const;

    void InsertTypeNode(TFeldType FeldType, const QString &Caption, int32_t SortKey, int32_t ImageIndex);
    void RemoveInspektorNode(TFeldBasis *Feld);
    void ClearTypeNodes();

    ILayoutView *Preview() const { return FPreview; }

    // Hooks called with every field just before the list frees it, so that whoever keeps a
    // reference (a queue that renders fields in the background, a group) can drop it first.
    // AddBeforeFree answers the hook's number for RemoveBeforeFree.
    static int32_t AddBeforeFree(std::function<void(TFeldBasis *)> Hook);
    static void RemoveBeforeFree(int32_t Number);

protected:
    // Frees the fields for which Match holds, last first, without BeforeDelete.
    void DeleteWhere(const std::function<bool(const TFeldBasis *)> &Match);
    // Lets go of the field everywhere a reference may be kept, then frees it.
    void FreeFeld(int32_t Index);
    // The kinds this class makes; TCZNFelder makes its own and passes the rest on.
    static bool OwnsKind(TFeldType Kind);

private:
    int32_t IndexOfID(int32_t ID) const;

    ILayoutView *FPreview;
    TObjPool<TFeldBasis> FObjekte;
    std::array<TTreeNode *, FeldTypeCount> FTypeNodes{};
};

// Takes a field off its layer (when that layer is still alive) and off every record of selected
// fields. Used before a field is freed or leaves the list.
void DetachFeld(TFeldBasis *Feld);
