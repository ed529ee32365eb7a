// The rich-edit control's RTF reader and writer.

#include "RichEditRtf.h"

#include "AnsiChars.h"
#include "Basics.h"
#include "NumberFormat.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

namespace {

// Indents in twips; far beyond any page (about 18 m), so sums and negations stay in range.
int32_t ClampIndent(int32_t N) { return std::clamp(N, -(1 << 24), 1 << 24); }


// Groups deeper than this are read flat, so no text can exhaust the stack of saved states.
constexpr int MaxGroupDepth = 256;

// A twip is 1/1440 inch, so 720 twips at 96 pixels per inch give 48 pixels. The product is formed
// in double because a sum of two clamped indents times the resolution can exceed 32 bits.
int TwipsToPixels(int32_t Twips, int Ppi)
{
    return static_cast<int>(std::lround(static_cast<double>(Twips) * Ppi / 1440.0));
}

// Says where the characters of a group go. It is part of the character state, so the closing brace
// of a font table or a skipped group brings back the destination around it.
enum TDestination : uint8_t { dsText, dsFontTable, dsColorTable, dsSkip, dsBulletText, dsNumbering };

// The state one group owns: an opening brace copies it and the closing brace drops the copy. The
// defaults are also what "\plain" returns to.
struct TCharState
{
    int Font = 0;
    // In half points as "\fs" gives them, so 24 is 12 points.
    int HalfPoints = 24;
    bool Bold = false;
    bool Italic = false;
    int Underline = 0; // 0 none, 1 single, 4 dotted
    bool Strike = false;
    int VPos = 0; // 0 normal, 1 superscript, 2 subscript
    int Color = 0;
    int Highlight = 0;
    bool Protect = false;
    int UnicodeSkip = 1;
    TDestination Dest = dsText;
};

// Kept once and not per group, so a closing brace does not undo a paragraph setting. It carries
// over from one "\par" to the next until "\pard" resets it; only Numbering is cleared after each
// paragraph.
struct TParaState
{
    int Alignment = 0; // 0 left, 1 right, 2 centre, 3 justified
    int32_t LeftIndent = 0;
    // Relative to LeftIndent; negative for a hanging indent.
    int32_t FirstIndent = 0;
    int32_t RightIndent = 0;
    std::vector<uint32_t> Tabs;
    // This and PendingFiller wait for the next "\tx" or "\tb", which uses them up.
    int PendingJustify = 0;
    int PendingFiller = 0;
    // 0 none, 1 bullet, 2 numbers.
    int Numbering = 0;
};

struct TFontEntry
{
    QString Name;
    int Charset = 0;
};

// Reads the text once from front to back. Characters gather in FText and go into the document in
// one piece when the format is about to change. An object serves one Read only, and the text and
// document it refers to must outlive it.
class TRichRtfReader
{
public:
    TRichRtfReader(const QByteArray &Rtf, QTextDocument &Doc, int Ppi)
        : FRtf(Rtf), FDoc(Doc), FPpi(Ppi), FCursor(&Doc)
    {
    }

    // Replaces the whole content of the document. The state pushed first belongs to no group and
    // stays to the end, so State() has an entry to return even for text with unbalanced braces.
    void Read()
    {
        FDoc.clear();
        FCursor = QTextCursor(&FDoc);
        FStack.push_back(TCharState());
        while (FPos < FRtf.size()) {
            const char c = FRtf[FPos++];
            switch (c) {
            case '{':
                // The stack starts with one entry, so 255 nested groups get a state of their own.
                // A deeper one is only counted in FFlat and shares the state of the group around
                // it, so its settings outlast its closing brace.
                if (static_cast<int>(FStack.size()) < MaxGroupDepth)
                    FStack.push_back(State());
                else
                    ++FFlat;
                break;
            case '}':
                EndGroup();
                break;
            case '\\':
                ReadControl();
                break;
            // Raw line breaks in RTF are only layout of the source; paragraphs come from "\par".
            case '\r':
            case '\n':
                break;
            default:
                AddChar(QChar(AnsiCharTable()[static_cast<uint8_t>(c)]));
                break;
            }
        }
        // The remaining text must go in before the last paragraph gets its format. That paragraph
        // needs no "\par" to be formatted.
        Flush();
        EndParagraph(false);
        // "\par" ends a paragraph and has already opened the next. Without this, "a\par" would
        // leave an empty second paragraph. Only one is taken away, so "a\par\par" keeps "a" and
        // one empty paragraph.
        if (FLastWasPar && FCursor.block().text().isEmpty() && FDoc.blockCount() > 1) {
            FCursor.movePosition(QTextCursor::End);
            FCursor.deletePreviousChar();
        }
    }

private:
    TCharState &State() { return FStack.back(); }

    void EndGroup()
    {
        // Flat groups are the innermost ones, so their closing braces come first and must not pop
        // a state.
        if (FFlat > 0) {
            --FFlat;
            return;
        }
        const TCharState closing = State();
        // Accepts a font entry whose closing semicolon is missing.
        if (closing.Dest == dsFontTable && !FFontName.isEmpty())
            StoreFont();
        // The bottom state stays, so surplus closing braces do no harm to the stack. Flush comes
        // before the pop because it formats the text with the state on top.
        if (FStack.size() > 1) {
            Flush();
            FStack.pop_back();
        }
    }

    // Files the collected name under the last "\f" number, where a later entry with the same
    // number replaces the earlier one. Name and charset start afresh for the next entry.
    void StoreFont()
    {
        FFonts[FFontNumber] = TFontEntry{FFontName.trimmed(), FFontCharset};
        FFontName.clear();
        FFontCharset = 0;
    }

    // Every character passes here, whether plain, escaped or named by a control word, and the
    // destination decides what becomes of it.
    void AddChar(QChar C)
    {
        TCharState &s = State();
        if (FSkipChars > 0) {
            --FSkipChars;
            return;
        }
        switch (s.Dest) {
        case dsText:
            FText.append(C);
            FLastWasPar = false;
            break;
        case dsFontTable:
            if (C == u';')
                StoreFont();
            else
                FFontName.append(C);
            break;
        case dsColorTable:
            // Each semicolon closes an entry, also an empty one. "{\colortbl ;\red255;}" gives
            // black at index 0 and red at index 1, so "\cf1" finds red without an offset.
            if (C == u';') {
                FColors.push_back(QColor(FRgb[0], FRgb[1], FRgb[2]));
                FRgb[0] = FRgb[1] = FRgb[2] = 0;
            }
            break;
        case dsBulletText:
            // The bullet's own text is not inserted, it only tells the kind of list. A digit wins
            // even after another sign: "(1)" is first taken for a bullet, then for a number.
            if (C.isDigit())
                FPara.Numbering = 2;
            else if (FPara.Numbering == 0 && !C.isSpace())
                FPara.Numbering = 1;
            break;
        default:
            break;
        }
    }

    // The next byte as 0 to 255, or -1 at the end. The unsigned range is what the character tests
    // of the C library require.
    int Peek() const { return FPos < FRtf.size() ? static_cast<uint8_t>(FRtf[FPos]) : -1; }

    // Called with FPos just behind the backslash; leaves it behind the whole control, including
    // the one space that may end a word.
    void ReadControl()
    {
        const int c = Peek();
        if (c < 0)
            return;
        ++FPos;
        // A byte in two hex digits. If one is not a hex digit nothing is added, and reading goes
        // on at that character as ordinary text.
        if (c == '\'') {
            const int hi = HexDigitValue(Peek());
            if (hi < 0)
                return;
            ++FPos;
            const int lo = HexDigitValue(Peek());
            if (lo < 0)
                return;
            ++FPos;
            AddChar(AnsiCharTable()[static_cast<size_t>(hi * 16 + lo)]);
            return;
        }
        if (!std::isalpha(c)) {
            FSkipChars = 0;
            switch (c) {
            case '\\':
            case '{':
            case '}':
                AddChar(QChar(c));
                break;
            case '~':
                AddChar(QChar(0xA0));
                break;
            case '-':
                AddChar(QChar(0xAD));
                break;
            case '_':
                AddChar(QChar(0x2011));
                break;
            case '*':
                // Drops the rest of the group. Destination words behind it have no effect either,
                // because DoWord returns early for this state.
                State().Dest = dsSkip;
                break;
            // A backslash before a line break means "\par". Of a CR LF pair only the first is used
            // here; Read passes over the second.
            case '\r':
            case '\n':
                DoWord("par", false, 0);
                break;
            default:
                break;
            }
            return;
        }
        QByteArray word(1, static_cast<char>(c));
        while (Peek() >= 0 && std::isalpha(Peek()))
            word.append(FRtf[FPos++]);
        bool hasParam = false;
        bool negative = false;
        int64_t value = 0;
        // A minus belongs to the word only if a digit follows; in "\b-x" it stays text.
        if (Peek() == '-' && FPos + 1 < FRtf.size() && std::isdigit(static_cast<uint8_t>(FRtf[FPos + 1]))) {
            negative = true;
            ++FPos;
        }
        while (Peek() >= 0 && std::isdigit(Peek())) {
            hasParam = true;
            // Stops at the largest 32-bit value instead of overflowing, and that value can also be
            // negated.
            value = std::min<int64_t>(value * 10 + (FRtf[FPos++] - '0'), std::numeric_limits<int32_t>::max());
        }
        // One space ends the word and is part of it; a second one is text.
        if (Peek() == ' ')
            ++FPos;
        DoWord(word, hasParam, static_cast<int32_t>(negative ? -value : value));
    }

    // "\b" and "\b1" switch on, "\b0" switches off. The text gathered so far is written first and
    // so keeps the old setting.
    void SetFlag(bool &Flag, bool HasParam, int32_t N)
    {
        Flush();
        Flag = !HasParam || N != 0;
    }

    // Destinations are sorted out first, so that words in tables and bullets cannot touch the
    // body's format. The reference into the stack stays valid because nothing called from here
    // pushes or pops.
    void DoWord(const QByteArray &W, bool HasParam, int32_t N)
    {
        TCharState &s = State();
        // Handled before the destinations, since such a character may stand in a font name or
        // bullet text too. The skip is cleared before AddChar, which would otherwise swallow the
        // character itself, and set after it for the fallback that follows.
        if (W == "u") {
            FSkipChars = 0;
            // RTF writes code units above 32767 as negative numbers: -3913 becomes 61623, which is
            // U+F0B7.
            AddChar(QChar(static_cast<char16_t>(N < 0 ? N + 65536 : N)));
            FSkipChars = s.UnicodeSkip;
            return;
        }
        FSkipChars = 0;
        if (s.Dest == dsSkip)
            return;
        if (s.Dest == dsFontTable) {
            if (W == "f")
                FFontNumber = N;
            else if (W == "fcharset")
                FFontCharset = N;
            return;
        }
        if (s.Dest == dsColorTable) {
            // Keeps the parts within the range QColor accepts.
            const int v = std::clamp(N, 0, 255);
            if (W == "red")
                FRgb[0] = v;
            else if (W == "green")
                FRgb[1] = v;
            else if (W == "blue")
                FRgb[2] = v;
            return;
        }
        if (s.Dest == dsNumbering) {
            if (W == "pnlvlblt")
                FPara.Numbering = 1;
            else if (W == "pnlvlbody" || W == "pndec")
                FPara.Numbering = 2;
            return;
        }
        // Formatting and "\tab" inside the bullet text are ignored; only its characters count.
        if (s.Dest == dsBulletText)
            return;
        static const QHash<QByteArray, QChar> specials = {
            {"bullet", QChar(0x2022)},    {"lquote", QChar(0x2018)},
            {"rquote", QChar(0x2019)},    {"ldblquote", QChar(0x201C)},
            {"rdblquote", QChar(0x201D)}, {"emdash", QChar(0x2014)},
            {"endash", QChar(0x2013)},    {"tab", QChar(9)},
            {"line", QChar(0x2028)},      {"emspace", QChar(0x2003)},
            {"enspace", QChar(0x2002)}};
        // Passes through AddChar like typed text. "\line" becomes U+2028, a line break within the
        // paragraph.
        if (const auto it = specials.constFind(W); it != specials.constEnd()) {
            AddChar(it.value());
            return;
        }
        // For each destination word the pending body text is flushed first. Groups nested in the
        // table inherit the destination with the copied state.
        if (W == "fonttbl") {
            Flush();
            s.Dest = dsFontTable;
        } else if (W == "colortbl") {
            Flush();
            s.Dest = dsColorTable;
        } else if (W == "pntext") {
            Flush();
            s.Dest = dsBulletText;
        } else if (W == "pn") {
            Flush();
            s.Dest = dsNumbering;
        } else if (W == "par") {
            // The text must be in the block before the block is closed.
            Flush();
            EndParagraph(true);
        } else if (W == "pard") {
            Flush();
            // Also forgets tabs and a bullet already seen, so "\pntext" has to come after "\pard",
            // as the writer puts it.
            FPara = TParaState();
        } else if (W == "plain") {
            Flush();
            // The destination and the fallback length are no character formatting and survive
            // "\plain".
            const TDestination d = s.Dest;
            const int uc = s.UnicodeSkip;
            s = TCharState();
            s.Dest = d;
            s.UnicodeSkip = uc;
        } else if (W == "uc") {
            s.UnicodeSkip = std::clamp(N, 0, 10);
        } else if (W == "f") {
            Flush();
            s.Font = N;
        } else if (W == "fs") {
            Flush();
            // A missing, zero or negative size keeps the current one.
            if (HasParam && N > 0)
                s.HalfPoints = std::min(N, 3276);
        } else if (W == "b") {
            SetFlag(s.Bold, HasParam, N);
        } else if (W == "i") {
            SetFlag(s.Italic, HasParam, N);
        } else if (W == "strike") {
            SetFlag(s.Strike, HasParam, N);
        } else if (W == "protect") {
            SetFlag(s.Protect, HasParam, N);
        } else if (W == "ul") {
            Flush();
            s.Underline = (!HasParam || N != 0) ? 1 : 0;
        } else if (W == "uld") {
            Flush();
            s.Underline = 4;
        } else if (W == "ulnone") {
            Flush();
            s.Underline = 0;
        } else if (W == "super") {
            Flush();
            s.VPos = 1;
        } else if (W == "sub") {
            Flush();
            s.VPos = 2;
        } else if (W == "nosupersub") {
            Flush();
            s.VPos = 0;
        } else if (W == "cf") {
            Flush();
            s.Color = N;
        } else if (W == "highlight") {
            Flush();
            s.Highlight = N;
        } else if (W == "ql" || W == "qr" || W == "qc" || W == "qj") {
            static const QByteArray order = "lrcj";
            // The second letter gives the value: "qc" has 'c' at place 2, which is centre.
            FPara.Alignment = static_cast<int>(order.indexOf(W.at(1)));
        } else if (W == "li") {
            FPara.LeftIndent = ClampIndent(N);
        } else if (W == "fi") {
            FPara.FirstIndent = ClampIndent(N);
        } else if (W == "ri") {
            FPara.RightIndent = ClampIndent(N);
        } else if (W == "tqc" || W == "tqr" || W == "tqdec") {
            // These numbers index the tab types in SetBlockGeometry and the words in
            // WriteParagraph; all three must agree.
            FPara.PendingJustify = W == "tqc" ? 1 : (W == "tqr" ? 2 : 3);
        } else if (W == "tldot" || W == "tlhyph" || W == "tlul" || W == "tlth" || W == "tleq") {
            static const QList<QByteArray> leaders = {"tldot", "tlhyph", "tlul", "tlth", "tleq"};
            // One is added because 0 means no leader. The order must match the leaders in
            // WriteParagraph.
            FPara.PendingFiller = static_cast<int>(leaders.indexOf(W)) + 1;
        } else if (W == "tx" || W == "tb") {
            // A stop that is negative or over the limit is dropped. The pending values are cleared
            // all the same, so they cannot reach the next stop.
            if (static_cast<int>(FPara.Tabs.size()) < MaxTabStops && N >= 0)
                FPara.Tabs.push_back(TabValue(N, W == "tb" ? 4 : FPara.PendingJustify, FPara.PendingFiller));
            FPara.PendingJustify = FPara.PendingFiller = 0;
        }
    }

    // Builds the format from the innermost state and the tables read so far, so a font or colour
    // table has an effect only on text flushed after it.
    QTextCharFormat CurrentFormat() const
    {
        const TCharState &s = FStack.back();
        QTextCharFormat f;
        const auto font = FFonts.find(s.Font);
        // An unknown font number falls back to the entry with the lowest number, and to Arial if
        // the table is empty.
        const TFontEntry entry = font != FFonts.end() ? font->second
                                 : FFonts.empty()     ? TFontEntry{QStringLiteral("Arial"), 0}
                                                      : FFonts.begin()->second;
        f.setFontFamilies({entry.Name});
        f.setProperty(rpCharset, entry.Charset);
        f.setFontPointSize(s.HalfPoints / 2.0);
        f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.Italic);
        f.setFontStrikeOut(s.Strike);
        if (s.Underline != 0) {
            f.setFontUnderline(true);
            f.setUnderlineStyle(s.Underline == 4 ? QTextCharFormat::DotLine
                                                 : QTextCharFormat::SingleUnderline);
        }
        if (s.VPos != 0)
            f.setVerticalAlignment(s.VPos == 1 ? QTextCharFormat::AlignSuperScript
                                               : QTextCharFormat::AlignSubScript);
        // Index 0 and indexes beyond the table set no colour, which leaves the run with the
        // default one.
        if (s.Color > 0 && static_cast<size_t>(s.Color) < FColors.size())
            f.setForeground(FColors[static_cast<size_t>(s.Color)]);
        if (s.Highlight > 0 && static_cast<size_t>(s.Highlight) < FColors.size())
            f.setBackground(FColors[static_cast<size_t>(s.Highlight)]);
        if (s.Protect)
            f.setProperty(rpProtected, true);
        return f;
    }

    // Must run before any change to the character state, because all the gathered text gets the
    // format valid at this moment.
    void Flush()
    {
        if (FText.isEmpty())
            return;
        FCursor.insertText(FText, CurrentFormat());
        FText.clear();
    }

    // Formats the paragraph at its end, since a word such as "\qc" may also stand behind its text.
    // NewBlock is false only for the last paragraph of the text.
    void EndParagraph(bool NewBlock)
    {
        QTextBlockFormat bf;
        static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                               Qt::AlignJustify};
        bf.setAlignment(aligns[std::clamp(FPara.Alignment, 0, 3)]);
        // Must be set before SetBlockGeometry, which reads it to choose the indent of the first
        // line.
        bf.setProperty(rpNumbering, FPara.Numbering);
        // RTF counts from the left edge of the later lines, the document from the first line:
        // "\li360\fi-360" becomes a start of 0 and an offset of 360.
        SetBlockGeometry(bf, FPara.LeftIndent + FPara.FirstIndent, -FPara.FirstIndent, FPara.RightIndent,
                         FPara.Tabs, FPpi);
        // Replaces the format the block took over from its predecessor. It comes before the list
        // part, because membership in a list is stored in the block format.
        FCursor.setBlockFormat(bf);
        if (FPara.Numbering != 0) {
            const QTextBlock block = FCursor.block();
            // Joins the list only if the paragraph directly before is in it and of the same kind.
            // Any other paragraph in between makes the numbers start again.
            if (FList && FListKind == FPara.Numbering && block.previous().isValid() &&
                block.previous().textList() == FList) {
                FList->add(block);
            } else {
                QTextListFormat lf;
                lf.setStyle(FPara.Numbering == 1 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
                // The indents come from the block's margins alone; a list indent would be added to
                // them.
                lf.setIndent(0);
                FList = FCursor.createList(lf);
                FListKind = FPara.Numbering;
            }
        }
        // The bullet belongs to the paragraph it stands in; the next one names its own.
        FPara.Numbering = 0;
        if (NewBlock) {
            FCursor.insertBlock();
            FLastWasPar = true;
        }
    }

    const QByteArray &FRtf;
    QTextDocument &FDoc;
    int FPpi;
    QTextCursor FCursor;
    qsizetype FPos = 0;
    // Holds at least one state while Read runs.
    std::vector<TCharState> FStack;
    int FFlat = 0;
    int FSkipChars = 0;
    QString FText;
    TParaState FPara;
    // Ordered by number, which CurrentFormat relies on for its fallback.
    std::map<int, TFontEntry> FFonts;
    int FFontNumber = 0;
    int FFontCharset = 0;
    QString FFontName;
    std::vector<QColor> FColors;
    int FRgb[3] = {0, 0, 0};
    // The list of the latest numbered paragraph; the document owns it.
    QTextList *FList = nullptr;
    int FListKind = 0;
    bool FLastWasPar = false;
};

// ---- Writer ----

struct TWriterFont
{
    QString Name;
    int Charset;
    // Compares name and charset, so one font name with two charsets gets two table entries.
    bool operator==(const TWriterFont &) const = default;
};

// Goes through the document twice: first to collect fonts and colours, because the tables stand
// ahead of the text, then to write it. Only changes of format are written, measured against the
// fields that hold the last values. An object serves one Write.
class TRichRtfWriter
{
public:
    TRichRtfWriter(const QTextDocument &Doc, const QTextCharFormat &Defaults) : FDoc(Doc), FDefaults(Defaults)
    {
    }

    QByteArray Write()
    {
        CollectTables();
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
        for (size_t i = 0; i < FFonts.size(); ++i) {
            out += "{\\f" + QByteArray::number(static_cast<int>(i)) +
                   (FFonts[i].Charset == 2 ? "\\fnil" : "\\fswiss") + "\\fcharset" +
                   QByteArray::number(FFonts[i].Charset) + ' ' + Escaped(FFonts[i].Name) + ";}";
        }
        out += "}\r\n";
        if (!FColors.empty()) {
            // The empty first entry is the default colour 0, so the first collected colour is
            // "\cf1", as ColorIndex counts.
            out += "{\\colortbl ;";
            for (const QColor &c : FColors)
                out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                       "\\blue" + QByteArray::number(c.blue()) + ';';
            out += "}\r\n";
        }
        out += "\\viewkind4\\uc1";
        int number = 0;
        for (QTextBlock block = FDoc.begin(); block.isValid(); block = block.next()) {
            WriteParagraph(out, block, number);
            FNeedSpace = false;
            // The last paragraph gets a "\par" too; the reader takes away the empty paragraph this
            // opens.
            out += "\\par\r\n";
        }
        out += "}\r\n";
        return out;
    }

private:
    TWriterFont FontOf(const QTextCharFormat &F) const
    {
        QStringList families = F.fontFamilies().toStringList();
        if (families.isEmpty())
            families = FDefaults.fontFamilies().toStringList();
        const QString name = families.isEmpty() ? QStringLiteral("Arial") : families.first();
        const QVariant cs = F.hasProperty(rpCharset) ? F.property(rpCharset) : FDefaults.property(rpCharset);
        return TWriterFont{name, cs.isValid() ? cs.toInt() : 0};
    }

    // Returns the place of the font and appends it if new. During the text pass it must find every
    // font already there, as the table is written by then.
    int FontIndex(const TWriterFont &Font)
    {
        const auto it = std::find(FFonts.begin(), FFonts.end(), Font);
        if (it != FFonts.end())
            return static_cast<int>(it - FFonts.begin());
        FFonts.push_back(Font);
        return static_cast<int>(FFonts.size() - 1);
    }

    // Counts from 1, since 0 means no colour of its own. Transparency is dropped because the table
    // holds only red, green and blue.
    int ColorIndex(const QColor &Color)
    {
        const QColor opaque = QColor(Color.red(), Color.green(), Color.blue());
        const auto it = std::find(FColors.begin(), FColors.end(), opaque);
        if (it != FColors.end())
            return static_cast<int>(it - FColors.begin()) + 1;
        FColors.push_back(opaque);
        return static_cast<int>(FColors.size());
    }

    // The run's own properties win; the defaults fill in what it lacks.
    QTextCharFormat Resolved(const QTextCharFormat &F) const
    {
        QTextCharFormat r = FDefaults;
        r.merge(F);
        return r;
    }

    void CollectTables()
    {
        // The default font goes first, because "\deff0" and the "\f0" of numbered paragraphs refer
        // to index 0.
        FontIndex(FontOf(FDefaults));
        for (QTextBlock block = FDoc.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().intProperty(rpNumbering) == 1)
                FSymbolFont = FontIndex(TWriterFont{QStringLiteral("Symbol"), 2});
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // Resolved as in WriteParagraph, so that both passes see the same fonts and
                // colours.
                const QTextCharFormat f = Resolved(it.fragment().charFormat());
                FontIndex(FontOf(f));
                if (f.hasProperty(QTextFormat::ForegroundBrush))
                    ColorIndex(f.foreground().color());
                if (f.hasProperty(QTextFormat::BackgroundBrush))
                    ColorIndex(f.background().color());
            }
        }
    }

    // Leaves the closing space to WriteText, since a following backslash ends the word as well.
    void Word(QByteArray &Out, const QByteArray &W)
    {
        Out += '\\';
        Out += W;
        FNeedSpace = true;
    }

    void WriteParagraph(QByteArray &Out, const QTextBlock &Block, int &Number)
    {
        const QTextBlockFormat bf = Block.blockFormat();
        Word(Out, "pard");
        // A flag still on is thereby written again: bold text over two paragraphs gets "\b" in
        // each.
        FPainterFlags = 0;
        const int numbering = bf.intProperty(rpNumbering);
        if (numbering == 1) {
            const QByteArray f = QByteArray::number(FSymbolFont);
            Out +=
                "{\\pntext\\f" + f + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + f + "\\pnindent0{\\pntxtb\\'B7}}";
            // The closing brace already ended the control word, so a space here would be read as
            // text.
            FNeedSpace = false;
            // A bullet or a plain paragraph ends the count, and the next numbered one starts at 1
            // again.
            Number = 0;
        } else if (numbering == 2) {
            Out += "{\\pntext\\f0 " + QByteArray::number(++Number) +
                   ".\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}";
            FNeedSpace = false;
        } else {
            Number = 0;
        }
        switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight:
            Word(Out, "qr");
            break;
        case Qt::AlignHCenter:
            Word(Out, "qc");
            break;
        case Qt::AlignJustify:
            Word(Out, "qj");
            break;
        default:
            break;
        }
        const int32_t start = bf.intProperty(rpStartIndent);
        const int32_t offset = bf.intProperty(rpOffset);
        const int32_t right = bf.intProperty(rpRightIndent);
        // Undoes the conversion made in EndParagraph: start 0 and offset 360 give "\fi-360" and
        // "\li360". Zero values are left out, as "\pard" has just reset them.
        if (offset != 0)
            Word(Out, "fi" + QByteArray::number(-offset));
        if (start + offset != 0)
            Word(Out, "li" + QByteArray::number(start + offset));
        if (right != 0)
            Word(Out, "ri" + QByteArray::number(right));
        for (const uint32_t tab : BlockTabs(bf)) {
            static const char *const kinds[] = {"", "tqc", "tqr", "tqdec"};
            static const char *const leaders[] = {"", "tldot", "tlhyph", "tlul", "tlth", "tleq"};
            const int justify = TabJustify(tab);
            const int filler = TabFiller(tab);
            if (justify == 4) {
                Word(Out, "tb" + QByteArray::number(TabTwips(tab)));
                continue;
            }
            if (justify > 0 && justify < 4)
                Word(Out, kinds[justify]);
            if (filler > 0 && filler < 6)
                Word(Out, leaders[filler]);
            // The position comes last, because the reader applies kind and leader to the next
            // "\tx".
            Word(Out, "tx" + QByteArray::number(TabTwips(tab)));
        }
        for (auto it = Block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            WriteFormat(Out, Resolved(fragment.charFormat()));
            WriteText(Out, fragment.text());
        }
    }

    // Writes a flag word when either reader of the text would otherwise see another value:
    // the card's painter forgets the flags at every "\pard".
    void Flag(QByteArray &Out, int Bit, bool On, const QByteArray &W)
    {
        const bool reader = (FReaderFlags & Bit) != 0;
        const bool painter = (FPainterFlags & Bit) != 0;
        if (On == reader && On == painter)
            return;
        Word(Out, On ? W : W + '0');
        FReaderFlags = On ? (FReaderFlags | Bit) : (FReaderFlags & ~Bit);
        FPainterFlags = FReaderFlags;
    }

    // Writes only what differs from the run before, also across paragraphs, since "\pard" leaves
    // the reader's character state alone.
    void WriteFormat(QByteArray &Out, const QTextCharFormat &F)
    {
        const int font = FontIndex(FontOf(F));
        if (font != FFont) {
            Word(Out, "f" + QByteArray::number(font));
            FFont = font;
        }
        // A run without a point size counts as 10 points.
        const int halfPoints =
            static_cast<int>(std::lround(F.fontPointSize() > 0 ? F.fontPointSize() * 2 : 20));
        if (halfPoints != FHalfPoints) {
            Word(Out, "fs" + QByteArray::number(halfPoints));
            FHalfPoints = halfPoints;
        }
        const int color =
            F.hasProperty(QTextFormat::ForegroundBrush) ? ColorIndex(F.foreground().color()) : 0;
        if (color != FColor) {
            Word(Out, "cf" + QByteArray::number(color));
            FColor = color;
        }
        const int highlight =
            F.hasProperty(QTextFormat::BackgroundBrush) ? ColorIndex(F.background().color()) : 0;
        if (highlight != FHighlight) {
            Word(Out, "highlight" + QByteArray::number(highlight));
            FHighlight = highlight;
        }
        // Weights from DemiBold up are written as bold, so finer steps are not kept.
        Flag(Out, 1, F.fontWeight() >= QFont::DemiBold, "b");
        Flag(Out, 2, F.fontItalic(), "i");
        Flag(Out, 16, F.fontStrikeOut(), "strike");
        const bool underline = F.fontUnderline() || F.underlineStyle() != QTextCharFormat::NoUnderline;
        const int ul = !underline ? 0 : (F.underlineStyle() == QTextCharFormat::DotLine ? 8 : 4);
        const int ulNow = (FReaderFlags & 12) | 0;
        if (ul != ulNow || (FPainterFlags & 12) != ul) {
            Word(Out, ul == 0 ? "ulnone" : (ul == 4 ? "ul" : "uld"));
            FReaderFlags = (FReaderFlags & ~12) | ul;
            FPainterFlags = FReaderFlags;
        }
        // Bit 32 is superscript and bit 64 subscript, tested together with the mask 96.
        const int vpos = F.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 32
                         : F.verticalAlignment() == QTextCharFormat::AlignSubScript ? 64
                                                                                    : 0;
        if (vpos != (FReaderFlags & 96) || vpos != (FPainterFlags & 96)) {
            Word(Out, vpos == 0 ? "nosupersub" : (vpos == 32 ? "super" : "sub"));
            FReaderFlags = (FReaderFlags & ~96) | vpos;
            FPainterFlags = FReaderFlags;
        }
        const bool protect = F.boolProperty(rpProtected);
        if (protect != FProtect) {
            Word(Out, protect ? "protect" : "protect0");
            FProtect = protect;
        }
    }

    void WriteText(QByteArray &Out, const QString &Text)
    {
        for (const QChar c : Text) {
            const char16_t u = c.unicode();
            if (u == 9) {
                Word(Out, "tab");
                continue;
            }
            if (u == 0x2028) {
                Word(Out, "line");
                continue;
            }
            // Control characters, the placeholder of embedded objects and the paragraph separator
            // have no place in the text written here.
            if (u < 0x20 || u == 0xFFFC || u == 0x2029)
                continue;
            // Without the space "\b" before "a" would read as the word "\ba". The reader takes it
            // as part of the control word.
            if (FNeedSpace) {
                Out += ' ';
                FNeedSpace = false;
            }
            if (u == '\\' || u == '{' || u == '}') {
                Out += '\\';
                Out += static_cast<char>(u);
            } else if (u < 0x80) {
                Out += static_cast<char>(u);
            } else {
                const QByteArray ansi = StringToAnsi(QString(c));
                if (ansi.size() == 1 && AnsiCharTable()[static_cast<uint8_t>(ansi[0])] == c) {
                    Out +=
                        "\\'" + QByteArray::number(static_cast<uint8_t>(ansi[0]), 16).rightJustified(2, '0');
                } else {
                    Out += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + '?';
                }
            }
        }
    }

    // Writes backslashes and braces as hex, so that they cannot break the table's groups. A
    // character that does not convert to exactly one byte is left out of the name.
    static QByteArray Escaped(const QString &Name)
    {
        QByteArray out;
        for (const QChar c : Name) {
            if (c.unicode() < 0x80 && c != u'\\' && c != u'{' && c != u'}' && c != u';')
                out += static_cast<char>(c.unicode());
            else {
                const QByteArray ansi = StringToAnsi(QString(c));
                if (ansi.size() == 1)
                    out +=
                        "\\'" + QByteArray::number(static_cast<uint8_t>(ansi[0]), 16).rightJustified(2, '0');
            }
        }
        return out;
    }

    const QTextDocument &FDoc;
    QTextCharFormat FDefaults;
    std::vector<TWriterFont> FFonts;
    std::vector<QColor> FColors;
    int FSymbolFont = 0;
    // Matches no index, so the first run names its font.
    int FFont = -1;
    // Starts at the reader's default, so a first run of 12 points needs no "\fs".
    int FHalfPoints = 24;
    int FColor = 0;
    int FHighlight = 0;
    // What the reader of the control has switched on: 1 bold, 2 italic, 4 and 8 underline, 16
    // strike-out, 32 and 64 vertical position.
    int FReaderFlags = 0;
    int FPainterFlags = 0;
    bool FProtect = false;
    bool FNeedSpace = false;
};

} // namespace

// The packed stops in twips as stored by SetBlockGeometry; empty if the block has none.
std::vector<uint32_t> BlockTabs(const QTextBlockFormat &Format)
{
    std::vector<uint32_t> tabs;
    for (const QVariant &v : Format.property(rpTabs).toList())
        tabs.push_back(v.toUInt());
    return tabs;
}

// Keeps the geometry twice: in twips as properties, from which the writer gets the exact values
// back, and in pixels for the layout. rpNumbering must already be set in Format.
void SetBlockGeometry(QTextBlockFormat &Format, int32_t StartIndent, int32_t Offset, int32_t RightIndent,
                      const std::vector<uint32_t> &Tabs, int ScreenLogPixels)
{
    Format.setProperty(rpStartIndent, StartIndent);
    Format.setProperty(rpOffset, Offset);
    Format.setProperty(rpRightIndent, RightIndent);
    QList<QVariant> stored;
    QList<QTextOption::Tab> shown;
    for (size_t i = 0; i < Tabs.size() && i < MaxTabStops; ++i) {
        stored.append(QVariant::fromValue(Tabs[i]));
        static const QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                     QTextOption::RightTab, QTextOption::DelimiterTab};
        const int justify = TabJustify(Tabs[i]);
        // Bar tabs (4) have no counterpart in the layout and no entry in types. They are stored
        // for the writer but not shown.
        if (justify > 3)
            continue;
        QTextOption::Tab tab(TwipsToPixels(TabTwips(Tabs[i]), ScreenLogPixels), types[justify]);
        if (justify == 3)
            tab.delimiter = GermanFormatSettings().decimalPoint().at(0);
        shown.append(tab);
    }
    Format.setProperty(rpTabs, stored);
    Format.setTabPositions(shown);
    // The margin applies to all lines, and the first is shifted back by the offset: start 0 and
    // offset 360 at 96 pixels per inch give a margin of 24 and an indent of -24.
    Format.setLeftMargin(TwipsToPixels(StartIndent + Offset, ScreenLogPixels));
    // In a list the bullet stands in front of the first line, which therefore starts with the others.
    Format.setTextIndent(Format.intProperty(rpNumbering) != 0 ? 0 : TwipsToPixels(-Offset, ScreenLogPixels));
    Format.setRightMargin(TwipsToPixels(RightIndent, ScreenLogPixels));
}

// White space ahead of the opening brace is tolerated; the rest of the text is not examined.
bool LooksLikeRtf(const QByteArray &Text)
{
    return Text.trimmed().startsWith("{\\rtf");
}

void ReadPlainIntoDocument(const QString &Text, QTextDocument &Doc)
{
    QString text = Text;
    // Pairs first, otherwise each CR LF would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    Doc.setPlainText(text);
}

// Returns false and leaves the document untouched if the text does not begin as RTF. True does not
// mean well-formed, as the reader passes over what it does not know. A resolution of 0 or less
// counts as 96.
bool ReadRtfIntoDocument(const QByteArray &Rtf, QTextDocument &Doc, int ScreenLogPixels)
{
    if (!LooksLikeRtf(Rtf))
        return false;
    TRichRtfReader(Rtf, Doc, ScreenLogPixels > 0 ? ScreenLogPixels : 96).Read();
    return true;
}

// Defaults supplies the font, size and colours of runs that do not set their own.
QByteArray WriteDocumentRtf(const QTextDocument &Doc, const QTextCharFormat &Defaults)
{
    return TRichRtfWriter(Doc, Defaults).Write();
}
