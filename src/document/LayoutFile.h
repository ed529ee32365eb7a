#pragma once

// The layout file (".bzr"): one value stream of blocks - magic, version, sub-version, preview,
// document colours, the panel's open sections, textures, structures, pictures, the layout, the
// fields and the layers - followed by the raw object data of the fields that keep some outside
// the value stream. Older versions lack some blocks; every reader chooses by LoadVersion and
// LoadSubVersion while the file is read. Main thread only.

#include "LayoutBasis.h"

#include <QString>

#include <cstdint>
#include <functional>

class TReader;
class TStream;
class TWriter;

inline const QString LayoutMagic = QStringLiteral("@@CZN-BZR@@");

enum TLayoutReadResult : uint8_t {
    lrGelesen,
    // Refused by the header:
    lrNichtGeoeffnet,   // the file cannot be opened
    lrKeineLayoutDatei, // wrong magic
    lrNeuereVersion,    // version above 12 or sub-version above 32
    lrKopfFehler,       // the header itself is damaged
    // Failed in the body:
    lrLesefehler,  // the layout record refused
    lrDateiFehler, // a block raised
};

// The reason to add to the message of a failed read ("Falsche Layout-Version" or "Fehler in
// Layout-Datei!" as LayoutReadMessageTitle says); empty for lrGelesen.
QString LayoutReadReason(TLayoutReadResult Result);
// The title of the dialog that reports Result.
QString LayoutReadMessageTitle(TLayoutReadResult Result);
// True when Result left the open document as it was: every failure does.
inline bool LayoutReadKeptDocument(TLayoutReadResult Result)
{
    return Result != lrGelesen;
}

struct TLayoutHeader
{
    int32_t Version = 0;
    int32_t SubVersion = 0;
};

// Magic, version and, from version 11 on, sub-version (else equal to the version).
TLayoutReadResult ReadLayoutHeader(TReader &Reader, TLayoutHeader &Header);

// The document colours live with the colour dialog in a library above this one, which hooks its
// record in at start-up. Unhooked, an empty list is written and a stored one is read past.
struct TDocumentColorsRecord
{
    std::function<void(TReader &Reader)> Read;
    std::function<void(TWriter &Writer)> Write;
};
void SetDocumentColorsRecord(TDocumentColorsRecord Record);

// What the model holds of the open document goes: the current field, the selection, every field,
// the pooled pictures, the pages' layers, grids and guide lines.
void ReleaseLayoutDocument();

// Reads a whole layout from Stream at its start into a fresh layout, field list and picture pool.
// Only a complete read replaces the open document: ReleaseDocument (ReleaseLayoutDocument when
// empty) then lets go of the old one while it is still current. Any failure leaves the open
// document as it was, with its colours, the panel's sections, textures, structures, data source,
// selection, undo history and changes flag. ErrorText receives the message of a raised error.
// LayoutModified is cleared when the document was replaced.
TLayoutReadResult ReadLayoutStream(TStream &Stream, const std::function<void()> &ReleaseDocument = {},
                                   QString *ErrorText = nullptr);
// The same for a file, read whole before anything is touched.
TLayoutReadResult ReadLayoutFile(const QString &FileName, const std::function<void()> &ReleaseDocument = {},
                                 QString *ErrorText = nullptr);

// The first card area's background and the front page's visible, printable fields on it, as
// printed.
void PaintPreviewCard(TMyGraphics &Graphics);
// Every block in the current generation, then the fields' raw object data. OnStep is called once
// per written block and pooled picture.
void WriteLayoutStream(TStream &Stream, const std::function<void()> &OnStep = {});

// The steps of a save. FailLayoutSaveStep, when set, is asked before each; answering true makes the
// step fail as a refusing folder or a full disc would.
enum TLayoutSaveStep : uint8_t { lsCreate, lsWrite, lsSync, lsBackup, lsReplace, lsFolderSync };
extern std::function<bool(TLayoutSaveStep Step)> FailLayoutSaveStep;

// Writes the layout to FileBase + ".~bzr" (never through a link), syncs it and puts it in place
// of FileBase + ".bzr"; with Backup the previous ".bzr" becomes FileBase + ".bzbak". On failure
// Message gets the German reason, the temporary file is removed and ".bzr" and ".bzbak" are as
// they were. LayoutModified is cleared only on success.
bool SaveLayoutFile(const QString &FileBase, bool Backup, QString &Message,
                    const std::function<void()> &OnStep = {});
