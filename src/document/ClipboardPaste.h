#pragma once

// Fields on the clipboard. Both field formats carry the same envelope: for each field a true and
// its record as the field list stores it, then a closing false. A group travels with its
// members: their records follow the group's, and a pasted group is linked to those pasted
// records only, never to fields of the layout it lands in. Main thread only.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TFeldBasis;
class TFelder;
class TLayoutBereich;
class TStream;
class TWriter;

// The format shared with the sibling programs, and the one of this program's own field kinds.
QString QWNFieldFormat();
QString CZNFieldFormat();

// Pictures are embedded whole; an OLE object's bytes follow its record as one binary value.
void WriteFieldEnvelope(TWriter &Writer, const std::vector<TFeldBasis *> &Felder);

// The envelope's fields, read but in no list; groups are linked to their members that came with
// them. A damaged envelope raises its read error.
std::vector<std::unique_ptr<TFeldBasis>> ReadFieldEnvelope(TFelder &Felder, TStream &Stream);

// Reads the envelope at the stream's position and puts its fields onto Bereich and the top of
// the active layer, as the new selection and one undo step. False without an active layer. A
// damaged envelope raises its read error and changes nothing, not even the selection.
bool PasteFieldEnvelope(TFelder &Felder, TStream &Stream, TLayoutBereich *Bereich);

// False when the clipboard holds neither field format or its data cannot be fetched.
bool ClipboardPaste(TFelder &Felder, TLayoutBereich *Bereich);
