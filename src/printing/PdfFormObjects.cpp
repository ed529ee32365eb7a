/*
 * Lifts the first page of one PDF out as a reusable form and draws such forms beneath the pages of
 * another PDF. TPdfFormSource::Read collects the page's content stream and the objects its
 * resources reach; AddPdfForms copies them under new numbers and appends them, with changed pages
 * and resources, as an incremental update. Both go through PdfForms_ReadFile for the
 * cross-reference table, PdfForms_Pages for the page numbers and PdfForms_Object for single
 * objects. Dictionaries are searched as text rather than parsed into a tree, so the helpers expect
 * the plain layout described at each of them. A step that does not find what it needs returns
 * none, and the caller gets no partial result.
 */
#include "PdfFormObjects.h"

#include <QString>
#include <QTransform>

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <set>

namespace {

// A PDF file's cross-reference table and trailer.
struct TPdfFormsFile
{
    // Borrowed from the caller: the document must outlive this struct, since PdfForms_Object reads
    // through the pointer.
    const QByteArray *Bytes = nullptr;
    // Byte offset by object number, for the entries in use; free entries are left out.
    std::map<int, qsizetype> Offsets;
    // The same offsets sorted, with StartXref as the last element, so that the end of an object
    // can be found as the next higher start.
    std::vector<qsizetype> Starts;
    QByteArray Trailer;
    qsizetype StartXref = 0;
    int Size = 0;
};

bool PdfForms_Space(char C)
{
    return C == ' ' || C == '\n' || C == '\r' || C == '\t' || C == '\f' || C == '\0';
}

void PdfForms_SkipSpace(const QByteArray &B, qsizetype &Pos)
{
    while (Pos < B.size() && PdfForms_Space(B[Pos]))
        ++Pos;
}

std::optional<qint64> PdfForms_Number(const QByteArray &B, qsizetype &Pos)
{
    PdfForms_SkipSpace(B, Pos);
    const qsizetype start = Pos;
    qint64 value = 0;
    // Twelve digits at most keep the value far from overflowing; further digits stay unread at
    // Pos.
    while (Pos < B.size() && B[Pos] >= '0' && B[Pos] <= '9' && Pos - start < 12) {
        value = value * 10 + (B[Pos] - '0');
        ++Pos;
    }
    if (Pos == start)
        return std::nullopt;
    return value;
}

bool PdfForms_Keyword(const QByteArray &B, qsizetype &Pos, const char *Word)
{
    PdfForms_SkipSpace(B, Pos);
    const QByteArray word(Word);
    // Just the letters of Word are compared, not what follows them. On a mismatch Pos has still
    // moved past the white space.
    if (B.mid(Pos, word.size()) != word)
        return false;
    Pos += word.size();
    return true;
}

// Blanks between the parts of a reference or after a key; a file from the job's own writer has
// nothing else there. Scanned by hand: patterns compiled for each look-up cost the first sheet of
// every job more than the rest of the reading.
bool PdfForms_Blank(char C)
{
    return C == ' ' || C == '\n' || C == '\r' || C == '\t' || C == '\f' || C == '\v';
}

bool PdfForms_WordChar(char C)
{
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

qsizetype PdfForms_SkipBlanks(const QByteArray &B, qsizetype Pos)
{
    // Pos is a copy, so callers can compare the result with what they passed in to learn whether
    // there was a blank at all.
    while (Pos < B.size() && PdfForms_Blank(B[Pos]))
        ++Pos;
    return Pos;
}

// The digits at Pos as a number (0 when they overflow an int) and where they end; none without digits.
std::optional<std::pair<int, qsizetype>> PdfForms_DigitsAt(const QByteArray &B, qsizetype Pos)
{
    qsizetype p = Pos;
    qint64 value = 0;
    bool overflow = false;
    while (p < B.size() && B[p] >= '0' && B[p] <= '9') {
        value = value * 10 + (B[p] - '0');
        overflow = overflow || value > std::numeric_limits<int>::max();
        // Resetting the value keeps a long run of digits from overflowing qint64 as well, while
        // the flag remembers the overflow: 2147483648 gives 0, and the end still lies behind its
        // last digit.
        if (overflow)
            value = 0;
        ++p;
    }
    if (p == Pos)
        return std::nullopt;
    return std::make_pair(overflow ? 0 : static_cast<int>(value), p);
}

// The reference "N 0 R" that begins at Pos: its object number and where it ends.
std::optional<std::pair<int, qsizetype>> PdfForms_RefAt(const QByteArray &B, qsizetype Pos)
{
    const std::optional<std::pair<int, qsizetype>> number = PdfForms_DigitsAt(B, Pos);
    if (!number)
        return std::nullopt;
    qsizetype p = PdfForms_SkipBlanks(B, number->second);
    // At least one blank must separate the numbers, and the generation must be 0: "12 0 R" gives
    // 12, "12 1 R" gives none.
    if (p == number->second || p >= B.size() || B[p] != '0')
        return std::nullopt;
    const qsizetype zero = p + 1;
    p = PdfForms_SkipBlanks(B, zero);
    if (p == zero || p >= B.size() || B[p] != 'R')
        return std::nullopt;
    ++p;
    // A longer word that merely starts with R is no reference.
    if (p < B.size() && PdfForms_WordChar(B[p]))
        return std::nullopt;
    return std::make_pair(number->first, p);
}

// Where the value of the first Key that Test accepts begins, after at least MinBlanks blanks.
template <class Test>
std::optional<qsizetype> PdfForms_ValueOf(const QByteArray &Head, const char *Key, int MinBlanks, Test Accept)
{
    const QByteArray key(Key);
    // A key is found as plain text, so a hit may be the start of a longer name or a value. With
    // MinBlanks 1 a search for "/Length" passes over "/Length1 20", and in "/Type /Pages /Pages 2
    // 0 R" the first "/Pages" fails Accept and the second is taken.
    for (qsizetype at = Head.indexOf(key); at >= 0; at = Head.indexOf(key, at + 1)) {
        const qsizetype start = at + key.size();
        const qsizetype value = PdfForms_SkipBlanks(Head, start);
        if (value - start >= MinBlanks && Accept(value))
            return value;
    }
    return std::nullopt;
}

std::optional<int> PdfForms_RefOf(const QByteArray &Head, const char *Key)
{
    std::optional<int> ref;
    // The result is caught in ref by the test itself, so the position that PdfForms_ValueOf
    // returns is not needed.
    PdfForms_ValueOf(Head, Key, 1, [&](qsizetype At) {
        const std::optional<std::pair<int, qsizetype>> found = PdfForms_RefAt(Head, At);
        if (found)
            ref = found->first;
        return found.has_value();
    });
    return ref;
}

// The number after Key; none when Key is followed by no blank and digits.
std::optional<qint64> PdfForms_NumberOf(const QByteArray &Head, const char *Key)
{
    std::optional<qint64> number;
    PdfForms_ValueOf(Head, Key, 1, [&](qsizetype At) {
        qsizetype end = At;
        while (end < Head.size() && Head[end] >= '0' && Head[end] <= '9')
            ++end;
        if (end == At)
            return false;
        number = Head.mid(At, end - At).toLongLong();
        return true;
    });
    return number;
}

std::vector<int> PdfForms_Refs(const QByteArray &Text)
{
    std::vector<int> refs;
    for (qsizetype i = 0; i < Text.size();) {
        // A match is skipped whole, otherwise the scan would find "2 0 R" again inside "12 0 R".
        // The order of the text and any duplicates are kept; for /Kids that order is the page
        // order.
        if (const std::optional<std::pair<int, qsizetype>> ref = PdfForms_RefAt(Text, i)) {
            refs.push_back(ref->first);
            i = ref->second;
        } else {
            ++i;
        }
    }
    return refs;
}

// The first array entry Key ("/Kids [ ... ]"): where it begins and ends, brackets included.
std::optional<std::pair<qsizetype, qsizetype>> PdfForms_ArraySpan(const QByteArray &Head, const char *Key)
{
    std::optional<std::pair<qsizetype, qsizetype>> span;
    PdfForms_ValueOf(Head, Key, 0, [&](qsizetype At) {
        if (At >= Head.size() || Head[At] != '[')
            return false;
        // The first ']' closes the span, which suits flat arrays such as "/Kids [3 0 R 4 0 R]".
        const qsizetype close = Head.indexOf(']', At + 1);
        if (close < 0)
            return false;
        span = std::make_pair(At, close + 1);
        return true;
    });
    return span;
}

// The text of an array entry ("/Kids [ ... ]") without its brackets.
std::optional<QByteArray> PdfForms_ArrayOf(const QByteArray &Head, const char *Key)
{
    const std::optional<std::pair<qsizetype, qsizetype>> span = PdfForms_ArraySpan(Head, Key);
    if (!span)
        return std::nullopt;
    // The end is exclusive, so the length drops by two for the brackets: "/Kids [3 0 R]" has the
    // span 6 to 13 and yields the 5 characters from 7 on.
    return Head.mid(span->first + 1, span->second - span->first - 2);
}

std::optional<std::array<double, 4>> PdfForms_Box(const QByteArray &Head)
{
    const std::optional<QByteArray> text = PdfForms_ArrayOf(Head, "/MediaBox");
    if (!text)
        return std::nullopt;
    // simplified() folds line breaks and repeated blanks into single spaces, so that splitting
    // gives no empty parts.
    const QList<QByteArray> parts = text->simplified().split(' ');
    if (parts.size() != 4)
        return std::nullopt;
    std::array<double, 4> box{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        box[static_cast<size_t>(i)] = parts[i].toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The corners must come as lower left, then upper right; an empty or reversed box counts as
    // none.
    if (box[2] <= box[0] || box[3] <= box[1])
        return std::nullopt;
    return box;
}

QByteArray PdfForms_Renumber(const QByteArray &Head, const std::map<int, int> &New)
{
    QByteArray out;
    out.reserve(Head.size() + 16);
    qsizetype last = 0;
    // One pass over the old text, so a number just written is not mapped again: with 3 to 5 and 5
    // to 9, "3 0 R 5 0 R" becomes "5 0 R 9 0 R". References missing from New stay as they are,
    // inside the stretch copied from last on.
    for (qsizetype i = 0; i < Head.size();) {
        const std::optional<std::pair<int, qsizetype>> ref = PdfForms_RefAt(Head, i);
        if (!ref) {
            ++i;
            continue;
        }
        const auto found = New.find(ref->first);
        if (found != New.end()) {
            out += Head.mid(last, i - last);
            out += QByteArray::number(found->second) + " 0 R";
            last = ref->second;
        }
        i = ref->second;
    }
    out += Head.mid(last);
    return out;
}

std::optional<TPdfFormsFile> PdfForms_ReadFile(const QByteArray &Bytes)
{
    // The last startxref belongs to the newest section of the file. That one section is read and
    // /Prev is not followed, so it has to list the objects needed here.
    const qsizetype at = Bytes.lastIndexOf("startxref");
    if (at < 0)
        return std::nullopt;
    qsizetype pos = at + 9;
    const std::optional<qint64> start = PdfForms_Number(Bytes, pos);
    if (!start || *start >= Bytes.size())
        return std::nullopt;
    TPdfFormsFile file;
    file.Bytes = &Bytes;
    file.StartXref = static_cast<qsizetype>(*start);
    pos = file.StartXref;
    // Only a plain table is understood; a cross-reference stream does not start with this word and
    // gives none.
    if (!PdfForms_Keyword(Bytes, pos, "xref"))
        return std::nullopt;
    for (;;) {
        // The trailer is looked for with a copy of the position; pos itself must stay at the
        // numbers of the next subsection when there is no trailer yet.
        qsizetype save = pos;
        if (PdfForms_Keyword(Bytes, save, "trailer")) {
            pos = save;
            break;
        }
        const std::optional<qint64> first = PdfForms_Number(Bytes, pos);
        const std::optional<qint64> count = PdfForms_Number(Bytes, pos);
        // The bound keeps first + i within an int for the map below.
        if (!first || !count || *first + *count > 8000000)
            return std::nullopt;
        for (qint64 i = 0; i < *count; ++i) {
            const std::optional<qint64> offset = PdfForms_Number(Bytes, pos);
            const std::optional<qint64> generation = PdfForms_Number(Bytes, pos);
            PdfForms_SkipSpace(Bytes, pos);
            if (!offset || !generation || pos >= Bytes.size())
                return std::nullopt;
            const char kind = Bytes[pos++];
            if (kind == 'n') {
                // An object in use must begin before the table. This makes StartXref the greatest
                // entry of Starts, which PdfForms_Object relies on when it looks for the end of an
                // object.
                if (*offset >= file.StartXref)
                    return std::nullopt;
                file.Offsets[static_cast<int>(*first + i)] = static_cast<qsizetype>(*offset);
            } else if (kind != 'f') {
                return std::nullopt;
            }
        }
    }
    const qsizetype end = Bytes.indexOf("startxref", pos);
    if (end < 0)
        return std::nullopt;
    file.Trailer = Bytes.mid(pos, end - pos);
    const std::optional<qint64> size = PdfForms_NumberOf(file.Trailer, "/Size");
    if (!size)
        return std::nullopt;
    // As many digits as an int holds, else nothing.
    file.Size = *size >= 0 && *size <= std::numeric_limits<int>::max() ? static_cast<int>(*size) : 0;
    for (const auto &entry : file.Offsets)
        file.Starts.push_back(entry.second);
    file.Starts.push_back(file.StartXref);
    std::sort(file.Starts.begin(), file.Starts.end());
    return file;
}

std::optional<TPdfObject> PdfForms_Object(const TPdfFormsFile &File, int Number, int Depth = 0)
{
    const QByteArray &bytes = *File.Bytes;
    const auto found = File.Offsets.find(Number);
    // Depth counts the step from a stream to its /Length object. Stopping beyond 1 ends the
    // recursion when a length refers to itself or to yet another stream.
    if (found == File.Offsets.end() || Depth > 1)
        return std::nullopt;
    qsizetype pos = found->second;
    const std::optional<qint64> number = PdfForms_Number(bytes, pos);
    const std::optional<qint64> generation = PdfForms_Number(bytes, pos);
    // The object must carry the number it was looked up by, so a wrong offset in the table gives
    // none instead of a foreign object.
    if (!number || *number != Number || !generation || !PdfForms_Keyword(bytes, pos, "obj"))
        return std::nullopt;
    // The object ends before the next one begins.
    const qsizetype limit = *std::upper_bound(File.Starts.begin(), File.Starts.end(), found->second);
    // Searched backwards from the limit, because stream data may happen to contain the word
    // "endobj" as well.
    const qsizetype endobj = bytes.lastIndexOf("endobj", limit - 1);
    if (endobj < pos)
        return std::nullopt;
    const QByteArray body = bytes.mid(pos, endobj - pos);
    TPdfObject object;
    const qsizetype stream = body.indexOf("stream");
    if (stream < 0) {
        object.Head = body.trimmed();
        return object;
    }
    object.Stream = true;
    object.Head = body.left(stream).trimmed();
    qsizetype data = stream + 6;
    // One line end after the keyword, CR LF or a single character, is not part of the data.
    if (data < body.size() && body[data] == '\r')
        ++data;
    if (data < body.size() && body[data] == '\n')
        ++data;
    std::optional<qint64> length;
    // The reference has to be tried first: PdfForms_NumberOf would take "/Length 12 0 R" for a
    // length of 12.
    if (const std::optional<int> ref = PdfForms_RefOf(object.Head, "/Length")) {
        if (const std::optional<TPdfObject> value = PdfForms_Object(File, *ref, Depth + 1)) {
            qsizetype at = 0;
            length = PdfForms_Number(value->Head, at);
        }
    } else {
        length = PdfForms_NumberOf(object.Head, "/Length");
    }
    if (length && data + *length <= body.size()) {
        object.Data = body.mid(data, static_cast<qsizetype>(*length));
        return object;
    }
    // Without a length that fits, the data runs up to the last "endstream", less one line end
    // before it: "stream\r\nAB\nendstream" gives "AB".
    qsizetype end = body.lastIndexOf("endstream");
    if (end < data)
        return std::nullopt;
    if (end > data && body[end - 1] == '\n')
        --end;
    if (end > data && body[end - 1] == '\r')
        --end;
    object.Data = body.mid(data, end - data);
    return object;
}

std::vector<int> PdfForms_Pages(const TPdfFormsFile &File)
{
    // Follows /Root, /Pages and /Kids, where a missing link gives an empty list. The kids of the
    // top node are taken as the pages themselves without going deeper, so the page tree must be
    // flat.
    const std::optional<int> root = PdfForms_RefOf(File.Trailer, "/Root");
    if (!root)
        return {};
    const std::optional<TPdfObject> catalog = PdfForms_Object(File, *root);
    const std::optional<int> pages = catalog ? PdfForms_RefOf(catalog->Head, "/Pages") : std::nullopt;
    const std::optional<TPdfObject> tree = pages ? PdfForms_Object(File, *pages) : std::nullopt;
    const std::optional<QByteArray> kids = tree ? PdfForms_ArrayOf(tree->Head, "/Kids") : std::nullopt;
    return kids ? PdfForms_Refs(*kids) : std::vector<int>{};
}

QByteArray PdfForms_Real(double Value)
{
    // Fixed notation, as PDF numbers know no exponent. The trimming stops once the point is gone:
    // 0.5000 becomes 0.5, 100.0000 becomes 100, and -0.00001 ends as "-0", which is turned into 0.
    QByteArray text = QByteArray::number(Value, 'f', 4);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// Appends objects and the cross-reference section of the update.
class TPdfFormsWriter
{
public:
    // The document's bytes stay in front unchanged, so the offsets in its old table remain valid;
    // new objects start on a line of their own.
    explicit TPdfFormsWriter(const QByteArray &Document) : FOut(Document)
    {
        if (!FOut.endsWith('\n'))
            FOut += '\n';
    }
    void Object(int Number, const QByteArray &Head, const QByteArray *Data = nullptr)
    {
        // The offset must be taken before anything is appended. Writing a number that the document
        // already uses replaces that object for readers. With Data, Head has to state the /Length
        // itself.
        FWritten[Number] = FOut.size();
        FOut += QByteArray::number(Number) + " 0 obj\n" + Head;
        if (Data)
            FOut += "\nstream\n" + *Data + "\nendstream";
        FOut += "\nendobj\n";
    }
    QByteArray Finish(const QByteArray &Trailer, qsizetype PreviousXref)
    {
        const qsizetype xref = FOut.size();
        FOut += "xref\n";
        // Each run of consecutive numbers becomes one subsection: objects 4, 7, 8 and 9 give "4 1"
        // and "7 3". The map's ascending order makes the runs come out whole.
        for (auto it = FWritten.begin(); it != FWritten.end();) {
            auto run = it;
            int count = 0;
            while (run != FWritten.end() && run->first == it->first + count) {
                ++run;
                ++count;
            }
            FOut += QByteArray::number(it->first) + ' ' + QByteArray::number(count) + '\n';
            for (; it != run; ++it)
                FOut += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
        }
        // /Prev leads readers to the old table for the objects this update does not touch. Trailer
        // must end with a line break, as PdfForms_TrailerEntries leaves it.
        FOut += "trailer\n<<\n" + Trailer + "/Prev " + QByteArray::number(PreviousXref) + "\n>>\nstartxref\n" +
                QByteArray::number(xref) + "\n%%EOF\n";
        return FOut;
    }

private:
    QByteArray FOut;
    std::map<int, qsizetype> FWritten;
};

// The trailer entries the update keeps: the size grows, root, information and identity stay.
QByteArray PdfForms_TrailerEntries(const TPdfFormsFile &File, int Size)
{
    QByteArray entries = "/Size " + QByteArray::number(Size) + '\n';
    for (const char *key : {"/Root", "/Info"}) {
        if (const std::optional<int> ref = PdfForms_RefOf(File.Trailer, key))
            entries += QByteArray(key) + ' ' + QByteArray::number(*ref) + " 0 R\n";
    }
    if (const std::optional<std::pair<qsizetype, qsizetype>> id = PdfForms_ArraySpan(File.Trailer, "/ID")) {
        // The span starts at the bracket, so the key is found backwards from there and the entry
        // is copied byte for byte.
        const qsizetype key = File.Trailer.lastIndexOf("/ID", id->first);
        entries += File.Trailer.mid(key, id->second - key) + '\n';
    }
    return entries;
}

// The page's head with the places' content drawn before its own: every "/Contents N 0 R" of it
// names both.
QByteArray PdfForms_WithPlaces(const QByteArray &Head, int Contents, int Places)
{
    const QByteArray key("/Contents");
    // The streams of the array are drawn in order, so the page's own drawing lies over the forms.
    // With Places 12, "/Contents 5 0 R" becomes "/Contents [12 0 R 5 0 R]".
    const QByteArray both = "/Contents [" + QByteArray::number(Places) + " 0 R " + QByteArray::number(Contents) + " 0 R]";
    QByteArray out;
    qsizetype last = 0;
    for (qsizetype at = Head.indexOf(key); at >= 0; at = Head.indexOf(key, at + 1)) {
        const qsizetype value = PdfForms_SkipBlanks(Head, at + key.size());
        if (value == at + key.size())
            continue;
        const std::optional<std::pair<int, qsizetype>> ref = PdfForms_RefAt(Head, value);
        if (!ref || ref->first != Contents)
            continue;
        out += Head.mid(last, at - last) + both;
        last = ref->second;
        // One before the end of the reference, because the loop goes on searching from at + 1.
        at = ref->second - 1;
    }
    out += Head.mid(last);
    return out;
}

QByteArray PdfForms_WithXObjects(const QByteArray &Head, const QByteArray &Names)
{
    QByteArray head = Head;
    const qsizetype xobject = head.indexOf("/XObject");
    if (xobject >= 0) {
        const qsizetype open = head.indexOf("<<", xobject);
        if (open >= 0) {
            // Existing names are kept and the new ones go in front of them. Without an /XObject
            // entry the code below adds one to the outer dictionary; an empty result means that
            // there was no dictionary to extend.
            head.insert(open + 2, '\n' + Names);
            return head;
        }
    }
    const qsizetype open = head.indexOf("<<");
    if (open < 0)
        return {};
    head.insert(open + 2, "\n/XObject <<\n" + Names + ">>\n");
    return head;
}

} // namespace

// The first page must name its content and its resources as single references and carry its own
// /MediaBox. A page that inherits one of these or lists several contents gives none.
std::optional<TPdfFormSource> TPdfFormSource::Read(const QByteArray &Document)
{
    const std::optional<TPdfFormsFile> file = PdfForms_ReadFile(Document);
    if (!file)
        return std::nullopt;
    const std::vector<int> pages = PdfForms_Pages(*file);
    if (pages.empty())
        return std::nullopt;
    const std::optional<TPdfObject> page = PdfForms_Object(*file, pages.front());
    if (!page)
        return std::nullopt;
    const std::optional<int> contents = PdfForms_RefOf(page->Head, "/Contents");
    const std::optional<int> resources = PdfForms_RefOf(page->Head, "/Resources");
    const std::optional<std::array<double, 4>> box = PdfForms_Box(page->Head);
    const std::optional<TPdfObject> content = contents ? PdfForms_Object(*file, *contents) : std::nullopt;
    if (!resources || !box || !content || !content->Stream)
        return std::nullopt;

    TPdfFormSource source;
    source.Content = content->Data;
    // No blank is required, so "/Filter/FlateDecode" is found too. The name is kept with its
    // slash, ready to be written into the new form's head.
    PdfForms_ValueOf(content->Head, "/Filter", 0, [&](qsizetype At) {
        qsizetype end = At + 1;
        while (end < content->Head.size() && PdfForms_WordChar(content->Head[end]) && content->Head[end] != '_')
            ++end;
        if (At >= content->Head.size() || content->Head[At] != '/' || end == At + 1)
            return false;
        source.Filter = content->Head.mid(At, end - At);
        return true;
    });
    source.Resources = *resources;
    source.Width = (*box)[2] - (*box)[0];
    source.Height = (*box)[3] - (*box)[1];
    // Everything the resources reach comes along; nothing there points back to a page.
    std::deque<int> pending{*resources};
    while (!pending.empty()) {
        const int number = pending.front();
        pending.pop_front();
        // A number can be queued several times before its turn comes, so it is checked again here;
        // this also ends cycles between objects.
        if (source.Objects.count(number))
            continue;
        std::optional<TPdfObject> object = PdfForms_Object(*file, number);
        // One object that cannot be read fails the whole source, as a copied reference to it would
        // lead nowhere.
        if (!object || number == pages.front())
            return std::nullopt;
        for (int ref : PdfForms_Refs(object->Head))
            if (!source.Objects.count(ref))
                pending.push_back(ref);
        source.Objects.emplace(number, std::move(*object));
    }
    return source;
}

// Placements runs parallel to the pages: entry i belongs to page i, pages beyond its end stay as
// they are, and more entries than pages are refused. Form is an index into Forms. The document is
// extended as a copy, so a failure half way leaves the caller's bytes alone.
std::optional<QByteArray> AddPdfForms(const QByteArray &Document, const std::vector<TPdfFormSource> &Forms,
                                      const std::vector<std::vector<TPdfFormPlacement>> &Placements,
                                      double Dpi)
{
    const std::optional<TPdfFormsFile> file = PdfForms_ReadFile(Document);
    if (!file || Dpi <= 0)
        return std::nullopt;
    const std::vector<int> pages = PdfForms_Pages(*file);
    if (Placements.size() > pages.size())
        return std::nullopt;
    // A form is embedded once however often it is placed, and not at all when no placement uses
    // it.
    std::set<int> used;
    for (const std::vector<TPdfFormPlacement> &page : Placements)
        for (const TPdfFormPlacement &p : page) {
            if (p.Form < 0 || p.Form >= static_cast<int>(Forms.size()))
                return std::nullopt;
            used.insert(p.Form);
        }
    // New numbers must lie above both the trailer's /Size and the highest object in the table, or
    // an appended form would replace an object of the document.
    int next = std::max(file->Size, file->Offsets.empty() ? 1 : file->Offsets.rbegin()->first + 1);
    TPdfFormsWriter out(Document);

    std::map<int, int> formObject;
    for (int k : used) {
        const TPdfFormSource &form = Forms[static_cast<size_t>(k)];
        std::map<int, int> renumbered;
        // All new numbers are given out before the first object is written, since objects may
        // refer to later ones. With next at 20, objects 7 and 9 become 20 and 21, and "9 0 R"
        // inside 7 becomes "21 0 R".
        for (const auto &entry : form.Objects)
            renumbered[entry.first] = next++;
        for (const auto &entry : form.Objects)
            out.Object(renumbered[entry.first], PdfForms_Renumber(entry.second.Head, renumbered),
                       entry.second.Stream ? &entry.second.Data : nullptr);
        // The drawing may reach beyond its page: only the placement cuts it.
        const QByteArray head = "<<\n/Type /XObject\n/Subtype /Form\n/BBox [" + PdfForms_Real(-form.Width) + ' ' +
                                PdfForms_Real(-form.Height) + ' ' + PdfForms_Real(2 * form.Width) + ' ' +
                                PdfForms_Real(2 * form.Height) + "]\n/Resources " +
                                QByteArray::number(renumbered[form.Resources]) + " 0 R\n/Length " +
                                QByteArray::number(form.Content.size()) + '\n' +
                                (form.Filter.isEmpty() ? QByteArray() : "/Filter " + form.Filter + '\n') + ">>";
        formObject[k] = next++;
        out.Object(formObject[k], head, &form.Content);
    }

    const double scale = 72.0 / Dpi;
    // Pages may share one resources object, so its forms are gathered over all pages and it is
    // rewritten once afterwards. Rewriting it page by page would start from the old text each time
    // and lose the names added before.
    std::map<int, std::set<int>> resourceForms;
    for (size_t i = 0; i < Placements.size(); ++i) {
        if (Placements[i].empty())
            continue;
        const std::optional<TPdfObject> page = PdfForms_Object(*file, pages[i]);
        if (!page || page->Stream)
            return std::nullopt;
        const std::optional<int> contents = PdfForms_RefOf(page->Head, "/Contents");
        const std::optional<int> resources = PdfForms_RefOf(page->Head, "/Resources");
        const std::optional<std::array<double, 4>> box = PdfForms_Box(page->Head);
        if (!contents || !resources || !box)
            return std::nullopt;
        // The pages map device pixels with (0, 0) at the top left corner of the paper.
        const QTransform toPoints(scale, 0, 0, -scale, 0, (*box)[3]);
        QByteArray places;
        for (const TPdfFormPlacement &p : Placements[i]) {
            // mapRect turns the flipped rectangle upright again, as "re" wants the lower left
            // corner. At 600 dpi on a page 842 points high, a clip at (600, 1200) of 300 x 300
            // pixels becomes 72 662 36 36.
            const QRectF clip = toPoints.mapRect(p.Clip);
            // The clip is set before the shift, so Offset moves the form but not its clip. An
            // offset of (300, 600) pixels at 600 dpi shifts by 36 and -72 points, because y grows
            // upwards in PDF. "q" and "Q" enclose each placement, which leaves the graphics state
            // untouched for the next one and for the page's own content.
            places += "q\n" + PdfForms_Real(clip.x()) + ' ' + PdfForms_Real(clip.y()) + ' ' +
                      PdfForms_Real(clip.width()) + ' ' + PdfForms_Real(clip.height()) + " re W n\n1 0 0 1 " +
                      PdfForms_Real(p.Offset.x() * scale) + ' ' + PdfForms_Real(-p.Offset.y() * scale) +
                      " cm\n/ZvForm" + QByteArray::number(p.Form) + " Do\nQ\n";
            resourceForms[*resources].insert(p.Form);
        }
        const int placesObject = next++;
        out.Object(placesObject, "<<\n/Length " + QByteArray::number(places.size()) + "\n>>", &places);
        // The page keeps its number, so the page tree needs no change.
        out.Object(pages[i], PdfForms_WithPlaces(page->Head, *contents, placesObject));
    }
    for (const auto &entry : resourceForms) {
        const std::optional<TPdfObject> resources = PdfForms_Object(*file, entry.first);
        if (!resources || resources->Stream)
            return std::nullopt;
        QByteArray names;
        // The names must match those drawn in the places above, which use the same index into
        // Forms.
        for (int k : entry.second)
            names += "/ZvForm" + QByteArray::number(k) + ' ' + QByteArray::number(formObject[k]) + " 0 R\n";
        const QByteArray head = PdfForms_WithXObjects(resources->Head, names);
        if (head.isEmpty())
            return std::nullopt;
        out.Object(entry.first, head);
    }
    // By now next is one above the highest number given out, which is what /Size has to be.
    return out.Finish(PdfForms_TrailerEntries(*file, next), file->StartXref);
}
