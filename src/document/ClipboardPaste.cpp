#include "ClipboardPaste.h"

#include "BinaryBlock.h"

#include "EditServices.h"
#include "EditState.h"
#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "FeldGruppe.h"
#include "Felder.h"
#include "Filer.h"
#include "Layers.h"
#include "LoadVersions.h"
#include "Stream.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

class TEmbedScope
{
public:
    TEmbedScope() : FOld(std::exchange(ClipboardEmbedPictures, true)) {}
    ~TEmbedScope() { ClipboardEmbedPictures = FOld; }
    TEmbedScope(const TEmbedScope &) = delete;
    TEmbedScope &operator=(const TEmbedScope &) = delete;

private:
    bool FOld;
};

// A kind that keeps data beside its record in layout files (the OLE object's bytes) carries it
// in the envelope as a binary value right after the record.
const TFeldKind *RawDataKind(const TFeldBasis &Feld)
{
    const TFeldKind *kind = RegisteredFeldKind(Feld.FeldType());
    return kind && kind->WriteRaw && kind->ReadRaw ? kind : nullptr;
}

void WriteOne(TWriter &Writer, const TFeldBasis *Feld, std::unordered_set<const TFeldBasis *> &Written)
{
    if (!Feld || !Written.insert(Feld).second)
        return;
    Writer.WriteBoolean(true);
    Feld->_Write(Writer);
    if (const TFeldKind *kind = RawDataKind(*Feld)) {
        TMemoryStream data;
        kind->WriteRaw(Feld, data);
        WriteBinaryBlock(Writer, data);
    }
    if (const auto *group = dynamic_cast<const TFeldGruppe *>(Feld))
        for (const TFeldBasis *member : group->Members())
            WriteOne(Writer, member, Written);
}

using TStaged = std::vector<std::unique_ptr<TFeldBasis>>;

// Every record of the envelope, groups linked to the members that came with them.
TStaged ReadEnvelope(TFelder &Felder, TStream &Stream)
{
    TStaged staged;
    TReader reader(Stream, 2048);
    TEmbedScope embed;
    TLoadVersionScope versions(CurrentLayoutVersion, CurrentLayoutSubVersion);
    while (reader.ReadBoolean()) {
        std::unique_ptr<TFeldBasis> feld = Felder.CreateFeld(reader.ReadInteger());
        feld->_Read(reader);
        if (const TFeldKind *kind = RawDataKind(*feld)) {
            TMemoryStream data;
            if (!ReadBinaryBlock(reader, data))
                throw EReadError(SInvalidPropertyValue());
            data.Seek(0, soBeginning);
            kind->ReadRaw(feld.get(), data);
        }
        feld->SetLayer(nullptr);
        staged.push_back(std::move(feld));
    }
    std::unordered_map<int32_t, TFeldBasis *> byID;
    for (const auto &feld : staged)
        if (!byID.emplace(feld->ID(), feld.get()).second)
            RaiseMemberTwice(feld->ID());
    for (const auto &feld : staged)
        if (auto *group = dynamic_cast<TFeldGruppe *>(feld.get()))
            group->ResolveMembers([&](int32_t ID) {
                const auto it = byID.find(ID);
                return it == byID.end() ? nullptr : it->second;
            });
    std::vector<TFeldBasis *> read;
    for (const auto &feld : staged)
        read.push_back(feld.get());
    FeldKindsAfterRead(read);
    return staged;
}

} // namespace

std::vector<std::unique_ptr<TFeldBasis>> ReadFieldEnvelope(TFelder &Felder, TStream &Stream)
{
    return ReadEnvelope(Felder, Stream);
}

QString QWNFieldFormat()
{
    return QStringLiteral("QZS: QWN-Field");
}

QString CZNFieldFormat()
{
    return QStringLiteral("QZS: CZN-Field");
}

void WriteFieldEnvelope(TWriter &Writer, const std::vector<TFeldBasis *> &Felder)
{
    TEmbedScope embed;
    std::unordered_set<const TFeldBasis *> written;
    for (const TFeldBasis *feld : Felder)
        WriteOne(Writer, feld, written);
    Writer.WriteBoolean(false);
}

bool PasteFieldEnvelope(TFelder &Felder, TStream &Stream, TLayoutBereich *Bereich)
{
    TLayer *layer = GetAktLayer();
    if (!layer)
        return false;
    TStaged staged = ReadEnvelope(Felder, Stream);

    EditHelper().ClearSelBuffer();
    std::vector<TFeldBasis *> added;
    std::vector<TFeldBasis *> placed;
    try {
        // The stored IDs belong to the copied fields; every pasted field is numbered anew.
        for (auto &feld : staged) {
            feld->SetID(0);
            added.push_back(Felder.Add(std::move(feld)));
        }
        for (TFeldBasis *feld : added) {
            if (feld->Gruppe())
                continue;
            feld->SetBereich(Bereich);
            layer->AddFeld(feld, nullptr);
            EditHelper().AddSelBuffer(feld, false);
            placed.push_back(feld);
        }
    } catch (...) {
        EditHelper().ClearSelBuffer();
        for (auto it = added.rbegin(); it != added.rend(); ++it)
            Felder.Remove(*it);
        throw;
    }
    // A hidden layer holds its pasted fields unselected; the step still lists them.
    if (layer->Sichtbar())
        EditHelper().AddUndoPaste();
    else if (!placed.empty())
        UndoRedo().AddUndoNew(QStringLiteral("aus Zwischenablage einfügen"), placed, true);
    LayoutModified = true;
    return true;
}

bool ClipboardPaste(TFelder &Felder, TLayoutBereich *Bereich)
{
    TExtClipboard *clipboard = ExtClipboard();
    const uint16_t qwn = RegisterClipboardFormat(QWNFieldFormat());
    const uint16_t czn = RegisterClipboardFormat(CZNFieldFormat());
    if (!clipboard->HasFormat(qwn) && !clipboard->HasFormat(czn))
        return false;
    TMemoryStream stream;
    if (!clipboard->GetMemoryStream(qwn, stream) && !clipboard->GetMemoryStream(czn, stream))
        return false;
    return PasteFieldEnvelope(Felder, stream, Bereich);
}
