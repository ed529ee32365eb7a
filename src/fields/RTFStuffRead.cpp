// The painter's RTF reader. Groups do not save formatting here: a format set inside a group
// stays after it, as the painted cards have always shown. The reader keeps no stack, so no
// nesting depth can overflow it.

#include "RTFStuff.h"

#include "AnsiChars.h"
#include "Basics.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The order of three stretches carries meaning: DoWord turns the distance from tkAlignLeft,
// tkTabCenter and tkLeaderDot into the Alignment, Kind and Leader numbers of the model. A token
// inserted inside one of these stretches would shift the numbers after it.
enum TRtfToken : uint8_t {
    tkIgnoreParam,
    tkIgnoreOutsideTables,
    tkFontTable,
    tkColorTable,
    tkFont,
    tkFontSize,
    tkColor,
    tkHighlight,
    tkPlain,
    tkBold,
    tkItalic,
    tkStrike,
    tkUnderline,
    tkUnderlineDotted,
    tkUnderlineNone,
    tkSuper,
    tkSub,
    tkNoSuperSub,
    tkPar,
    tkPard,
    tkAlignLeft,
    tkAlignRight,
    tkAlignCenter,
    tkAlignJustify,
    tkFirstIndent,
    tkLeftIndent,
    tkRightIndent,
    tkLine,
    tkTab,
    tkTabCenter,
    tkTabRight,
    tkTabDecimal,
    tkLeaderDot,
    tkLeaderHyphen,
    tkLeaderUnderline,
    tkLeaderThick,
    tkLeaderEqual,
    tkTabPos,
    tkBulletText,
    tkCharacter,
    tkUnicode
};

struct TRtfKeyword
{
    TRtfToken Token;
    // Read for tkCharacter alone; the other tokens leave it 0.
    char16_t Character = 0;
};

// Built on the first call and only read afterwards; the language makes that first initialisation
// thread-safe, which two threads painting at once depend on. A word listed with one of the two
// tkIgnore tokens acts in ReadControl and DoWord just like an absent word: pending text is flushed
// and nothing else happens.
const QHash<QByteArray, TRtfKeyword> &RtfKeywords()
{
    static const QHash<QByteArray, TRtfKeyword> table = {
        {"rtf", {tkIgnoreParam}},
        {"ansi", {tkIgnoreOutsideTables}},
        {"ansicpg", {tkIgnoreParam}},
        {"deff", {tkIgnoreParam}},
        {"deflang", {tkIgnoreParam}},
        {"fonttbl", {tkFontTable}},
        {"f", {tkFont}},
        {"fnil", {tkIgnoreOutsideTables}},
        {"fcharset", {tkIgnoreOutsideTables}},
        {"colortbl", {tkColorTable}},
        {"red", {tkIgnoreOutsideTables}},
        {"green", {tkIgnoreOutsideTables}},
        {"blue", {tkIgnoreOutsideTables}},
        {"viewkind", {tkIgnoreParam}},
        {"uc", {tkIgnoreParam}},
        {"line", {tkLine}},
        {"par", {tkPar}},
        {"pard", {tkPard}},
        {"lang", {tkIgnoreParam}},
        {"fs", {tkFontSize}},
        {"plain", {tkPlain}},
        {"cf", {tkColor}},
        {"b", {tkBold}},
        {"i", {tkItalic}},
        {"ul", {tkUnderline}},
        {"uld", {tkUnderlineDotted}},
        {"ulnone", {tkUnderlineNone}},
        {"super", {tkSuper}},
        {"sub", {tkSub}},
        {"nosupersub", {tkNoSuperSub}},
        {"strike", {tkStrike}},
        {"highlight", {tkHighlight}},
        {"ql", {tkAlignLeft}},
        {"qr", {tkAlignRight}},
        {"qc", {tkAlignCenter}},
        {"qj", {tkAlignJustify}},
        {"pntext", {tkBulletText}},
        {"pnlvblt", {tkIgnoreOutsideTables}},
        {"pnlvlbody", {tkIgnoreOutsideTables}},
        {"fi", {tkFirstIndent}},
        {"li", {tkLeftIndent}},
        {"ri", {tkRightIndent}},
        {"tab", {tkTab}},
        {"tx", {tkTabPos}},
        {"tqr", {tkTabRight}},
        {"tqc", {tkTabCenter}},
        {"tqdec", {tkTabDecimal}},
        {"tb", {tkIgnoreParam}},
        {"tldot", {tkLeaderDot}},
        {"tlhyph", {tkLeaderHyphen}},
        {"tlul", {tkLeaderUnderline}},
        {"tlth", {tkLeaderThick}},
        {"tleq", {tkLeaderEqual}},
        {"bullet", {tkCharacter, u'\u2022'}},
        {"lquote", {tkCharacter, u'\u2018'}},
        {"rquote", {tkCharacter, u'\u2019'}},
        {"ldblquote", {tkCharacter, u'\u201C'}},
        {"rdblquote", {tkCharacter, u'\u201D'}},
        {"emdash", {tkCharacter, u'\u2014'}},
        {"endash", {tkCharacter, u'\u2013'}},
        {"u", {tkUnicode}},
    };
    return table;
}

bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// One character of the stream: a plain byte, or a byte given as "\'hh" (always text).
struct TRtfChar
{
    int Code = -1; // -1 at the end
    // Keeps an escaped byte apart from syntax: \'7b arrives as {123, true} and becomes a literal
    // brace, where a bare "{" would open a group.
    bool Escaped = false;
};

struct TRtfWord
{
    QByteArray Name;
    // A word without a number keeps -1, so a bare \b passes the n != 0 test and turns bold on,
    // while \b0 turns it off.
    int32_t Param = -1;
    bool HasParam = false;
};

// Text gathers in FCollected and Flush moves it into the last run of the last paragraph. The rule
// behind this is that the document has at least one paragraph, that paragraph at least one run,
// and that the last run is still empty and carries the format for the text to come.
class TRtfReader
{
public:
    TRtfReader(const QByteArray &Rtf, TRTFDocument &Doc) : FRtf(Rtf), FDoc(Doc) {}

    // Start lies just behind the opening brace, hence the depth of 1. Reading stops when that
    // brace is closed or the data ends, so truncated input yields what was read so far and text
    // behind the closing brace is ignored.
    void Parse(qsizetype Start)
    {
        FPos = Start;
        int depth = 1;
        while (depth > 0) {
            const TRtfChar c = ReadChar();
            if (c.Code < 0)
                break;
            if (c.Escaped) {
                AddText(c.Code);
            } else if (c.Code == '\\') {
                // A word such as \fonttbl reads its group to the end, closing brace included; the
                // count it answers makes up for the brace this loop does not see.
                depth -= ReadControl();
            } else if (c.Code == '{') {
                ++depth;
            } else if (c.Code == '}') {
                --depth;
            } else {
                AddText(c.Code);
            }
        }
        // Text after the last space is still pending here: without this call "the end}" would lose
        // "end".
        Flush();
    }

private:
    // Skips the same three bytes as ReadByte but leaves FPos alone, so it foretells what the next
    // ReadByte answers. Bytes come back as 0 to 255, which keeps them distinct from the -1 at the
    // end.
    int PeekByte()
    {
        qsizetype p = FPos;
        while (p < FRtf.size() && (FRtf[p] == 9 || FRtf[p] == 10 || FRtf[p] == 13))
            ++p;
        return p < FRtf.size() ? static_cast<uint8_t>(FRtf[p]) : -1;
    }

    int ReadByte()
    {
        while (FPos < FRtf.size()) {
            const auto b = static_cast<uint8_t>(FRtf[FPos++]);
            if (b != 9 && b != 10 && b != 13)
                return b;
        }
        return -1;
    }

    TRtfChar ReadChar()
    {
        const int b = ReadByte();
        if (b == '\\' && PeekByte() == '\'') {
            // Two hex digits make one byte: \'e9 gives 14 * 16 + 9 = 233. If either digit is bad,
            // the position goes back to the apostrophe, which is answered as text, and the
            // characters behind it are read again as ordinary ones.
            const qsizetype save = FPos;
            ReadByte();
            const int hi = ReadByte();
            const int lo = ReadByte();
            const int h = hi < 0 ? -1 : HexDigitValue(static_cast<char>(hi));
            const int l = lo < 0 ? -1 : HexDigitValue(static_cast<char>(lo));
            if (h >= 0 && l >= 0)
                return {h * 16 + l, true};
            FPos = save;
            ReadByte();
            return {'\'', true};
        }
        return {b, false};
    }

    // The letters after a backslash, their parameter and the one delimiting space.
    TRtfWord ReadWord()
    {
        TRtfWord word;
        while (PeekByte() >= 0 && IsLowerLetter(static_cast<char>(PeekByte())))
            word.Name.append(static_cast<char>(ReadByte()));
        int next = PeekByte();
        bool negative = false;
        // A minus belongs to the number only when a digit follows. Otherwise the position is
        // restored and the dash stays in the text, as in "\b-x".
        if (next == '-') {
            const qsizetype save = FPos;
            ReadByte();
            const int digit = PeekByte();
            if (digit >= '0' && digit <= '9')
                negative = true;
            else
                FPos = save;
            next = PeekByte();
        }
        if (next >= '0' && next <= '9') {
            int64_t value = 0;
            // The value is capped after each digit, so the 64-bit product cannot overflow however
            // long the number is, and its negative still fits 32 bits.
            while (PeekByte() >= '0' && PeekByte() <= '9') {
                value =
                    std::min<int64_t>(value * 10 + (ReadByte() - '0'), std::numeric_limits<int32_t>::max());
            }
            word.Param = static_cast<int32_t>(negative ? -value : value);
            word.HasParam = true;
        }
        // One space ends the word and is dropped; a second one is text.
        if (PeekByte() == ' ')
            ReadByte();
        return word;
    }

    // Both refer to the end of a vector, so a reference from Run() is void once NewRun has pushed,
    // and one from Para() once NewParagraph has.
    TRTFParagraph &Para() { return FDoc.Paragraphs.back(); }
    TRTFRun &Run() { return Para().Runs.back(); }

    // A space closes the run it belongs to, so "ab cd" ends up as the runs "ab " and "cd".
    void AddText(int Code)
    {
        FCollected.append(AnsiCharTable()[static_cast<size_t>(Code & 0xFF)]);
        if (Code == ' ')
            Flush();
    }

    // The format is copied and the text dropped. The copy is taken before push_back, which may
    // move the run it comes from.
    void NewRun()
    {
        TRTFRun run = Run();
        run.Text.clear();
        Para().Runs.push_back(std::move(run));
    }

    // Fills the empty last run and opens another with the same format, so a later format change
    // touches only later text. With nothing collected no run is added, and \b\i set both flags on
    // one run.
    void Flush()
    {
        if (FCollected.isEmpty())
            return;
        Run().Text = FCollected;
        FCollected.clear();
        NewRun();
    }

    // A backslash has been read. Answers how many groups the sequence closed.
    int ReadControl()
    {
        const int next = PeekByte();
        // The group marked with \* is passed over whole, its closing brace too, hence the answer
        // 1.
        if (next == '*') {
            ReadByte();
            Flush();
            SkipGroup();
            return 1;
        }
        if (next == '\\' || next == '{' || next == '}') {
            AddText(ReadByte());
            return 0;
        }
        if (next < 0 || !IsLowerLetter(static_cast<char>(next))) {
            // Control symbols other than the escaped specials carry no text here.
            if (next >= 0)
                ReadByte();
            Flush();
            return 0;
        }
        const TRtfWord word = ReadWord();
        const auto it = RtfKeywords().constFind(word.Name);
        // An unknown word drops only itself; text that follows it in the same group is still
        // collected.
        if (it == RtfKeywords().constEnd()) {
            Flush();
            return 0;
        }
        return DoWord(it.value(), word);
    }

    // Skips up to the brace that closes the current group, that brace included.
    void SkipGroup()
    {
        int depth = 1;
        while (depth > 0) {
            const int b = ReadByte();
            if (b < 0)
                return;
            // The byte after a backslash is passed over unseen, so \{ and \} do not count as
            // braces.
            if (b == '\\')
                ReadByte();
            else if (b == '{')
                ++depth;
            else if (b == '}')
                --depth;
        }
    }

    int DoWord(const TRtfKeyword &Key, const TRtfWord &Word)
    {
        if (Key.Token == tkCharacter) {
            FCollected.append(QChar(Key.Character));
            return 0;
        }
        if (Key.Token == tkUnicode) {
            ReadUnicode(Word.Param);
            return 0;
        }
        // This must come before the reference to Run() is taken: Flush may push a run, which would
        // leave the reference dangling and put the new format on text already read.
        Flush();
        const int32_t n = Word.Param;
        TRTFRun &run = Run();
        auto setFlag = [&](uint8_t Flag, bool On) {
            run.Flags = On ? static_cast<uint8_t>(run.Flags | Flag) : static_cast<uint8_t>(run.Flags & ~Flag);
        };
        switch (Key.Token) {
        case tkFontTable:
            ReadFontTable();
            return 1;
        case tkColorTable:
            ReadColorTable();
            return 1;
        case tkBulletText:
            ReadBulletGroup();
            return 1;
        case tkFont:
            run.Font = n;
            break;
        // The size comes in half points: \fs24 gives 12. Zero, a negative number or a missing one
        // keeps the current size.
        case tkFontSize:
            if (n > 0)
                run.Size = static_cast<float>(n) / 2;
            break;
        case tkColor:
            run.Color = n;
            break;
        case tkHighlight:
            run.Highlight = n;
            break;
        // Clears the flag bits alone; font, size and colours carry on.
        case tkPlain:
            run.Flags = 0;
            break;
        case tkBold:
            setFlag(rfBold, n != 0);
            break;
        case tkItalic:
            setFlag(rfItalic, n != 0);
            break;
        case tkStrike:
            setFlag(rfStrikeOut, n != 0);
            break;
        case tkUnderline:
            setFlag(rfDottedUnderline, false);
            setFlag(rfUnderline, n != 0);
            break;
        case tkUnderlineDotted:
            setFlag(rfUnderline, false);
            setFlag(rfDottedUnderline, true);
            break;
        case tkUnderlineNone:
            setFlag(rfUnderline | rfDottedUnderline, false);
            break;
        case tkSuper:
            setFlag(rfSubscript, false);
            setFlag(rfSuperscript, true);
            break;
        case tkSub:
            setFlag(rfSuperscript, false);
            setFlag(rfSubscript, true);
            break;
        case tkNoSuperSub:
            setFlag(rfSuperscript | rfSubscript, false);
            break;
        case tkPar:
            NewParagraph();
            break;
        // Resets the run's flags as well as the paragraph's alignment, indents and tab stops. The
        // bullet already read for this paragraph stays.
        case tkPard: {
            run.Flags = 0;
            TRTFParagraph &p = Para();
            p.Alignment = 0;
            p.FirstIndent = p.LeftIndent = p.RightIndent = 0;
            p.TabStops.clear();
            break;
        }
        case tkAlignLeft:
        case tkAlignRight:
        case tkAlignCenter:
        case tkAlignJustify:
            // \qc lies two places after \ql, which gives 2, the number for centred.
            Para().Alignment = static_cast<uint8_t>(Key.Token - tkAlignLeft);
            break;
        case tkFirstIndent:
            Para().FirstIndent = n;
            break;
        case tkLeftIndent:
            Para().LeftIndent = n;
            break;
        case tkRightIndent:
            Para().RightIndent = n;
            break;
        // A line break or a tab gets a run of its own. The flush above has left the last run
        // empty, so assigning its text overwrites nothing.
        case tkLine:
            run.Text = QString(QChar(10));
            NewRun();
            break;
        case tkTab:
            run.Text = QString(QChar(9));
            NewRun();
            break;
        case tkTabCenter:
        case tkTabRight:
        case tkTabDecimal:
            // Kind and leader come before the position they describe and wait for \tx:
            // "\tqr\tldot\tx5000" stores {5000, 2, 1}. They are cleared there, so the next bare
            // \tx is a plain left stop.
            FPendingKind = static_cast<uint8_t>(Key.Token - tkTabCenter + 1);
            break;
        case tkLeaderDot:
        case tkLeaderHyphen:
        case tkLeaderUnderline:
        case tkLeaderThick:
        case tkLeaderEqual:
            FPendingLeader = static_cast<uint8_t>(Key.Token - tkLeaderDot + 1);
            break;
        case tkTabPos:
            Para().TabStops.push_back({n, FPendingKind, FPendingLeader});
            FPendingKind = FPendingLeader = 0;
            break;
        default:
            break;
        }
        return 0;
    }

    // Alignment, indents, tab stops and the run format carry over; the bullet does not, so a
    // paragraph has one only if it brings its own \pntext group. The push comes last because it
    // may move the paragraph that cur refers to.
    void NewParagraph()
    {
        const TRTFParagraph &cur = Para();
        TRTFParagraph p;
        p.Alignment = cur.Alignment;
        p.FirstIndent = cur.FirstIndent;
        p.LeftIndent = cur.LeftIndent;
        p.RightIndent = cur.RightIndent;
        p.TabStops = cur.TabStops;
        TRTFRun run = Run();
        run.Text.clear();
        p.Runs.push_back(std::move(run));
        FDoc.Paragraphs.push_back(std::move(p));
    }

    // "\u" N: the replacement character after it is consumed; only "?" lets N through.
    void ReadUnicode(int32_t N)
    {
        const int32_t code = N < 0 ? N + 65536 : N;
        const int next = PeekByte();
        if (next == '\\') {
            // The look behind the backslash is undone in both cases, so that ReadChar gets the
            // whole \'hh or the main loop the whole control word.
            const qsizetype save = FPos;
            ReadByte();
            if (PeekByte() != '\'') {
                // A control word follows, not a replacement character.
                FPos = save;
                FCollected.append(QChar(u'?'));
                return;
            }
            FPos = save;
        }
        const TRtfChar c = ReadChar();
        if (c.Code == '?' && !c.Escaped && code >= 0 && code <= 0xFFFF)
            FCollected.append(QChar(static_cast<char16_t>(code)));
        else
            FCollected.append(QChar(u'?'));
    }

    // Names are stored in the order they appear and the \f numbers in the table are read past, so
    // a run's Font is right when the table counts 0, 1, 2 and so on. A semicolon ends a name; a
    // closing brace does so only if a name is still open, so "Arial;}" adds one entry.
    void ReadFontTable()
    {
        QString name;
        bool inName = false;
        int entryDepth = 0;
        auto addFont = [&] {
            FDoc.FontNames.append(name.trimmed());
            name.clear();
            inName = false;
        };
        while (true) {
            const TRtfChar c = ReadChar();
            if (c.Code < 0)
                return;
            if (c.Escaped) {
                name.append(AnsiCharTable()[static_cast<size_t>(c.Code)]);
                inName = true;
                continue;
            }
            if (c.Code == '\\') {
                if (PeekByte() == '*' || (PeekByte() >= 0 && !IsLowerLetter(static_cast<char>(PeekByte())))) {
                    ReadByte();
                    continue;
                }
                ReadWord();
            } else if (c.Code == '{') {
                ++entryDepth;
                // A group inside an entry is skipped so that its text does not mix into the font
                // name. SkipGroup eats the closing brace, so the depth is taken back here.
                if (entryDepth > 1) {
                    SkipGroup();
                    --entryDepth;
                }
            } else if (c.Code == '}') {
                // At depth 0 this brace closes the table itself, the one DoWord reports to Parse.
                if (entryDepth == 0)
                    return;
                --entryDepth;
                if (inName)
                    addFont();
            } else if (c.Code == ';') {
                addFont();
            } else if (c.Code != ' ' || inName) {
                name.append(AnsiCharTable()[static_cast<size_t>(c.Code)]);
                inName = true;
            }
        }
    }

    // Each semicolon closes an entry, even an empty one: the lone ";" that usually opens the table
    // stores opaque black at index 0, and the first colour spelled out gets index 1.
    void ReadColorTable()
    {
        int rgb[3] = {0, 0, 0};
        int nested = 0;
        while (true) {
            const TRtfChar c = ReadChar();
            if (c.Code < 0)
                return;
            if (c.Escaped)
                continue;
            if (c.Code == '\\') {
                const TRtfWord word = ReadWord();
                // Keeps each part within its own byte of the packed colour: 300 becomes 255, and a
                // missing number 0.
                const int value = std::clamp(word.Param, 0, 255);
                if (word.Name == "red")
                    rgb[0] = value;
                else if (word.Name == "green")
                    rgb[1] = value;
                else if (word.Name == "blue")
                    rgb[2] = value;
            } else if (c.Code == '{') {
                ++nested;
            } else if (c.Code == '}') {
                if (nested == 0)
                    return;
                --nested;
            } else if (c.Code == ';') {
                FDoc.Colors.push_back(0xFF000000u | static_cast<ARGB>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]));
                rgb[0] = rgb[1] = rgb[2] = 0;
            }
        }
    }

    // Collects the bullet of the current paragraph up to the group's closing brace. Of the control
    // words only \f has an effect; the rest, \tab included, are dropped.
    void ReadBulletGroup()
    {
        int nested = 0;
        while (true) {
            const TRtfChar c = ReadChar();
            if (c.Code < 0)
                return;
            if (c.Escaped) {
                // The code is stored as it is, without the ANSI table that body text goes through:
                // \'b7 becomes U+00B7.
                Para().BulletText.append(QChar(static_cast<char16_t>(c.Code)));
            } else if (c.Code == '\\') {
                const int next = PeekByte();
                if (next >= 0 && !IsLowerLetter(static_cast<char>(next))) {
                    ReadByte();
                    continue;
                }
                const TRtfWord word = ReadWord();
                if (word.Name == "f")
                    Para().BulletFont = word.Param;
            } else if (c.Code == '{') {
                ++nested;
            } else if (c.Code == '}') {
                if (nested == 0)
                    return;
                --nested;
            } else {
                Para().BulletText.append(QChar(static_cast<char16_t>(c.Code)));
            }
        }
    }

    const QByteArray &FRtf;
    TRTFDocument &FDoc;
    qsizetype FPos = 0;
    // Decoded text that has not reached a run yet.
    QString FCollected;
    uint8_t FPendingKind = 0;
    uint8_t FPendingLeader = 0;
};

} // namespace

// Whatever precedes the first brace is ignored. Font and colour numbers are stored unchecked and
// may be -1 or lie past the end of their tables, so the user of the document has to test them.
std::unique_ptr<TRTFDocument> ReadRTFDocument(const QByteArray &RTF)
{
    const qsizetype start = RTF.indexOf('{');
    if (start < 0)
        return nullptr;
    auto doc = std::make_unique<TRTFDocument>();
    // Para() and Run() call back() without a test, so one paragraph with one run must exist before
    // parsing starts.
    TRTFParagraph first;
    first.Runs.emplace_back();
    doc->Paragraphs.push_back(std::move(first));
    TRtfReader(RTF, *doc).Parse(start + 1);
    return doc;
}
