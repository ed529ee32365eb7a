/*
 * Declares a document tree and the layout that hangs on it. A text owns its paragraphs, a
 * paragraph owns its parts and lines, and a part owns its sub-parts, all through unique_ptr; lines
 * merely point at sub-parts, and the Parent pointers lead back up without owning. Layout state
 * travels by reference: PrepareText takes the previous sub-part and the x position as in-out
 * arguments, and the paragraph's FormatText takes the running position the same way. Positions
 * keep a paragraph and an offset and look up part and sub-part on request, so they depend on a
 * layout that matches the text. Simple setters store a value and leave the layout as it was.
 */
#pragma once

// The program's own formatted text: paragraphs of parts, where a part is a run of characters
// with one set of character attributes, or a placeholder (a variable named after a data item,
// or a function) that counts as one character. The same objects carry the last layout: every
// part is cut into sub-parts (words and word pieces as glyph outlines) that are gathered into
// lines. Lengths are in 0.1 mm, font sizes in points, colours ARGB.
//
// Threads: a text and its layout belong to one thread at a time (the zoom thread draws a clone
// made on the main thread). The fonts are shared and guarded by their own lock.

#include "Basics.h"
#include "GPEnvelopeText.h"
#include "MyFormTextFonts.h"

#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

class TGPFontInfo;
class TGPRegion;
class TMyGraphics;
class TReader;
class TWriter;
class TMyFormText;
class TMyFormTextParagraph;
class TMyFormTextPart;
class TMyFormTextVariable;
class TMyFormTextFunction;
class TMyFormEditRange;
class TMyFormCaretPos;
class TMyFormTextAttributes;
class TMyFormParaAttributes;

// How a part or a laid-out sub-part ends. Parts carry only None, VarBreak, Space, Return and
// ParaEnd; the rest arise in layout. 5 to 9 end a line.
enum TMFTTerminator : uint8_t {
    mfttNone,
    mfttVarBreak,
    mfttHyphen,
    mfttSoftHyphen,
    mfttSpace,
    // Order matters from here on: IsLineEnd tests for this value or anything above it. A new
    // terminator that does not end a line has to go before this one, and a new one that does has
    // to go after it.
    mfttLinefeed,
    mfttHyphenBreak,
    mfttCharBreak,
    mfttReturn,
    mfttParaEnd
};
// One more than the last value: mfttParaEnd is 9, so the count is 10. Nothing ties the two
// together, so a new terminator needs this number raised by hand.
constexpr int32_t MFTTerminatorCount = 10;

// The first value is the summary's marker for parts that disagree, not a kind of line; the
// summary's SetUnderline refuses it as input.
enum TMyFormTextUnderline : uint8_t {
    mftuDifferent,
    mftuNone,
    mftuSingle,
    mftuDouble,
    mftuBoldLine,
    mftuDotted,
    mftuBoldDotted,
    mftuDashed,
    mftuBoldDashed
};
// Includes mftuDifferent: the values run from 0 to 8.
constexpr int32_t MyFormTextUnderlineCount = 9;

// As with the underlines, the first value marks a mixed selection in the paragraph summary and is
// refused there as a new setting.
enum TMyFormTextLineDistance : uint8_t {
    mftldDifferent,
    mftldEinzeilig,
    mftldAnderthalb,
    mftldZweizeilig,
    mftldProportional,
    mftldMindestens,
    mftldDurchschuss
};
// Includes mftldDifferent: the values run from 0 to 6.
constexpr int32_t MyFormTextLineDistanceCount = 7;

// Kinds of part in a record.
enum : int32_t { mftkText = 0, mftkVariable = 1, mftkFunction = 2 };

using TMFTVarRequest = std::function<void(TMyFormText *Sender, const QString &VarName, QString &VarText)>;
using TMFTFuncRequest = std::function<void(TMyFormText *Sender, const QString &FuncText, QString &FuncValue)>;
using TMFTFuncTextOK = std::function<void(TMyFormText *Sender, const QString &FuncText, bool &IsFuncText)>;
using TMFTVarSelected = std::function<void(TMyFormCaretPos *Sender, TMyFormTextVariable *VarPart)>;
using TMFTFuncSelected = std::function<void(TMyFormCaretPos *Sender, TMyFormTextFunction *FuncPart)>;

// The layout sets its numbers to this when a value is unset or mixed.
inline constexpr float MFTUnset = std::numeric_limits<float>::infinity();
// A mixed colour in the attribute summaries.
inline constexpr uint32_t MFTColorDifferent = 0x00FFFFFF;
// The placeholder's stored character.
inline constexpr char16_t MFTPlaceholderChar = u'\u00A4';
// The stored mark is the broken bar U+00A6, not Unicode's own soft hyphen U+00AD, so searches and
// conversions have to look for this character.
inline constexpr char16_t MFTSoftHyphen = u'\u00A6';

// Tenths of a millimetre to the editor's pixels (150 % of the printed size) and back, at the
// screen's resolution.
int32_t MMToScreen(double x);
// The opposite function returns whole pixels, so a length sent through both can come back changed
// by a fraction of a pixel.
double ScreenToMM(double x);

// Grey value of an ARGB colour as the outline decision uses it.
int32_t FormTextGray(uint32_t Color);

class TMyFormTextPart;
// One underline of a kind from X1 to X2, its top at Y.
void DrawUnderline(TGPGraphics &Graphics, TMyFormTextUnderline Kind, uint32_t Color, float Width, float Y,
                   float X1, float X2);
// The underline of one word of a part that underlines words only.
void DrawWordUnderline(const TMyFormTextPart &Part, TGPGraphics &Graphics, const TGPPointF &Pos, float Width);

// One laid-out piece of a part: its outline, its place and the metrics of each character. The part
// owns it; a line keeps a plain pointer to it, so that pointer is good only as long as the part
// keeps this layout.
class TMyFormTextSubPart
{
public:
    // SpaceWidth has no setter, unlike the width and the kerning, so the caller has to know it
    // when the piece is created.
    TMyFormTextSubPart(TMyFormTextPart *Parent, float SpaceWidth);
    ~TMyFormTextSubPart();
    TMyFormTextSubPart(const TMyFormTextSubPart &) = delete;
    TMyFormTextSubPart &operator=(const TMyFormTextSubPart &) = delete;

    // Leads back to the owning part; the sub-part has no text attributes of its own and has to
    // reach them through here.
    TMyFormTextPart *Parent() const { return FParent; }
    void SetParent(TMyFormTextPart *Value) { FParent = Value; }
    TGPGraphicsPath *Path() const { return FPath.get(); }
    float Width() const { return FWidth; }
    void SetWidth(float Value) { FWidth = Value; }
    float SpaceWidth() const { return FSpaceWidth; }
    float Kerning() const { return FKerning; }
    void SetKerning(float Value) { FKerning = Value; }
    const TGPPointF &OutPos() const { return FOutPos; }
    void SetOutPos(const TGPPointF &Value) { FOutPos = Value; }
    const std::vector<float> &CharPos() const { return FCharPos; }
    const std::vector<float> &CharWidths() const { return FCharWidths; }
    // Counts the widths alone. FCharPos is filled by a separate call, so the two lists match only
    // when the caller adds a position and a width for each character.
    int32_t CharCount() const { return static_cast<int32_t>(FCharWidths.size()); }
    const TGPRectF &TextRect() const { return FTextRect; }
    void SetTextRect(const TGPRectF &Value) { FTextRect = Value; }
    TMFTTerminator Terminator() const { return FTerminator; }
    // Once a sub-part ends a line it keeps its terminator.
    void SetTerminator(TMFTTerminator Value);

    // Characters are numbered by the order of these calls, so they have to be added from first to
    // last.
    void AddCharPos(float RelPosX) { FCharPos.push_back(RelPosX); }
    void AddCharWidth(float CharWidth) { FCharWidths.push_back(CharWidth); }
    // The "-" printed at a soft hyphen where the line breaks.
    void AppendHyphen();
    void DrawText(TGPGraphics &Graphics, bool EditMode, bool Outline) const;

    TGPPointF GetCharPos(int32_t Index) const;
    float GetCharWidth(int32_t Index) const;
    TGPPointF StartPos(int32_t Index) const;
    TGPPointF EndPos(int32_t Index) const;
    // Besides the returned index the call reports through CaretWidth, which is a reference; the
    // caller needs a variable there even if it ignores the value.
    int32_t GetCharIdx(float PosX, int32_t &CaretWidth) const;
    int32_t GetTextLength() const;
    // Rests on the order of the enum: mfttSpace (4) gives false, while mfttHyphenBreak (6) and
    // mfttParaEnd (9) give true.
    bool IsLineEnd() const { return FTerminator >= mfttLinefeed; }
    TGPRectF SubPartRect() const;
    float SubPartWidth() const;
    float FullLineHeight() const;
    int32_t GetPartIdx() const;
    int32_t GetSubPartIdx() const;

private:
    TMyFormTextPart *FParent;
    // Owned here and handed out as a plain pointer by Path(), so the outline ends with the
    // sub-part.
    std::unique_ptr<TGPGraphicsPath> FPath;
    float FWidth = 0;
    float FSpaceWidth = 0;
    float FKerning = 0;
    TGPPointF FOutPos{0, 0};
    std::vector<float> FCharPos;
    std::vector<float> FCharWidths;
    TGPRectF FTextRect{0, 0, 0, 0};
    TMFTTerminator FTerminator = mfttNone;
};

// One line of the last layout: a list of pointers to sub-parts that may come from several parts,
// plus the line's measures. It deletes none of them, so it has to be emptied or dropped when the
// parts rebuild their sub-parts.
class TMyFormTextLine
{
public:
    void AddSubPart(TMyFormTextSubPart *SubPart) { FSubParts.push_back(SubPart); }
    bool HasSubPart(const TMyFormTextSubPart *SubPart) const;
    int32_t Count() const { return static_cast<int32_t>(FSubParts.size()); }
    // Checked access: at() throws std::out_of_range. An index of -1 turns into a huge size_t and
    // throws as well.
    TMyFormTextSubPart *SubPart(int32_t Index) const { return FSubParts.at(static_cast<size_t>(Index)); }
    // The place comes back in four reference arguments; the return value tells the caller whether
    // to use them.
    bool GetClickedPos(float PosX, float PosY, int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx,
                       int32_t &CaretWidth) const;
    // Forgets the pointers only. The rectangle, height and leading keep their old values, and the
    // sub-parts live on in their parts.
    void Clear() { FSubParts.clear(); }

    const TGPRectF &LineRect() const { return FLineRect; }
    void SetLineRect(const TGPRectF &Value) { FLineRect = Value; }
    float LineHeight() const { return FLineHeight; }
    // Keeps the separate height and the rectangle's height equal. SetLineRect does not do so in
    // the other direction: SetLineHeight(50) followed by a rectangle of height 40 leaves
    // LineHeight at 50 and the rectangle at 40, so set the height last.
    void SetLineHeight(float Value)
    {
        FLineHeight = Value;
        FLineRect.Height = Value;
    }
    float Leading() const { return FLeading; }
    void SetLeading(float Value) { FLeading = Value; }

private:
    std::vector<TMyFormTextSubPart *> FSubParts;
    TGPRectF FLineRect{0, 0, 0, 0};
    float FLineHeight = 0;
    float FLeading = 0;
};

// Owns the lines of one paragraph. Each line sits in its own allocation, so a pointer from AddLine
// or GetLine stays valid while further lines are added and the vector grows.
class TMyFormTextLines
{
public:
    TMyFormTextLine *AddLine();
    // Destroys the line objects, which ends every pointer obtained from GetLine; the sub-parts
    // they listed are not touched.
    void Clear() { FLines.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FLines.size()); }
    TMyFormTextLine *GetLine(int32_t Index) const { return FLines.at(static_cast<size_t>(Index)).get(); }
    TMyFormTextLine *FindLine(const TMyFormTextSubPart *SubPart) const;
    int32_t GetLineOfSubPart(const TMyFormTextSubPart *SubPart) const;
    // Has the same arguments as the method of a single line, so the numbers count within the
    // paragraph, not within the line.
    bool GetClickedPos(float PosX, float PosY, int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx,
                       int32_t &CaretWidth) const;

private:
    std::vector<std::unique_ptr<TMyFormTextLine>> FLines;
};

// A run of text with its attributes, and the base of both placeholder classes. Attributes may be
// unset (MFTUnset for the size, bsIndefinite for bold and italic), so readers that need a definite
// value use the Akt getters instead of the plain ones.
class TMyFormTextPart
{
public:
    TMyFormTextPart(TMyFormTextParagraph *Parent, TMFTTerminator Terminator);
    // Source's terminator and attributes, empty text.
    TMyFormTextPart(TMyFormTextParagraph *Parent, const TMyFormTextPart *Source);
    // Split: the tail of Source from its text index (SubPartIdx, CharIdx) on.
    TMyFormTextPart(TMyFormTextParagraph *Parent, TMyFormTextPart *Source, int32_t SubPartIdx,
                    int32_t CharIdx);
    // One character with Source's attributes.
    TMyFormTextPart(TMyFormTextParagraph *Parent, const TMyFormTextPart *Source, QChar Ch);
    // Items 3 to 15 of a part record.
    TMyFormTextPart(TMyFormTextParagraph *Parent, TReader &Reader);
    // Virtual because paragraphs hold variables and functions through pointers to this base and
    // delete them that way. It is defined outside the header since FRegion can be destroyed only
    // where TGPRegion is a complete type.
    virtual ~TMyFormTextPart();
    TMyFormTextPart(const TMyFormTextPart &) = delete;
    TMyFormTextPart &operator=(const TMyFormTextPart &) = delete;

    // Takes the new parent explicitly, because a copy usually belongs to a different paragraph
    // than its source; the caller receives ownership.
    static std::unique_ptr<TMyFormTextPart> Clone(TMyFormTextParagraph *Parent,
                                                  const TMyFormTextPart *Source);
    // A copy of the right class.
    virtual std::unique_ptr<TMyFormTextPart> CloneTo(TMyFormTextParagraph *Parent) const;
    // Tells the classes apart without a cast and uses the same numbers as the stored record, so
    // existing numbers must not be reassigned.
    virtual int32_t Kind() const { return mftkText; }
    // Whatever is not plain text counts as a placeholder, so a new subclass with its own Kind
    // becomes one without further change.
    bool IsPlaceholder() const { return Kind() != mftkText; }

    virtual QString AsString() const;
    virtual bool HasSameAttributes(const TMyFormTextPart *TextPart) const;
    // PrevSubPart and LinePosX are references, so what one part leaves in them is where the next
    // part starts. Parts therefore have to be prepared in paragraph order, with the same two
    // variables passed along.
    virtual void PrepareText(const TGPRectF &OutRect, int32_t PartIdx, bool ShowVarValue, bool EditMode,
                             TMyFormTextSubPart *&PrevSubPart, TMyFormTextPart *PrevPart, float &LinePosX);
    void Write(TWriter &Writer) const;
    // The overload that subclasses replace. Text and terminator are arguments, so a caller can
    // write a piece of a part without changing the part itself.
    virtual void Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const;

    TMyFormTextParagraph *Parent() const { return FParent; }
    // Changes the back pointer only. Ownership moves separately, through TakePart and AddPart or
    // InsertPart of the paragraphs.
    void SetParent(TMyFormTextParagraph *Value) { FParent = Value; }
    TMyFormText *FormText() const;
    const QString &Text() const { return FText; }
    // Leaves the terminator and the sub-parts alone, so the layout still shows the former text
    // until it is built again.
    void SetText(const QString &Value) { FText = Value; }
    void SetText(const QString &Text, TMFTTerminator Terminator);
    // Goes through the virtual AsString, so a placeholder can answer with something other than its
    // stored text; Text() returns the stored characters themselves.
    QString GetText() const { return AsString(); }
    TMFTTerminator Terminator() const { return FTerminator; }
    // Overwrites without conditions, unlike the setter of a sub-part, which holds on to a
    // line-ending terminator.
    void SetTerminator(TMFTTerminator Value) { FTerminator = Value; }
    TMyFormTextFont *Font() const { return FFont; }
    TMyFormTextFont *SmallFont() const { return FSmallFont; }
    TGPRegion *Region() const { return FRegion.get(); }

    const QString &FontName() const { return FFontName; }
    void SetFontName(const QString &Value);
    float FontSize() const { return FFontSize; }
    void SetFontSize(float Value);
    TBoolState Bold() const { return FBold; }
    void SetBold(TBoolState Value);
    TBoolState Italic() const { return FItalic; }
    void SetItalic(TBoolState Value);
    uint32_t FontColor() const { return FFontColor; }
    void SetFontColor(uint32_t Value);
    bool Uppercase() const { return FUppercase; }
    // This setter and the inline ones for small caps, underline and colours only store the value;
    // nothing is laid out again here.
    void SetUppercase(bool Value) { FUppercase = Value; }
    bool SmallCaps() const { return FSmallCaps; }
    void SetSmallCaps(bool Value) { FSmallCaps = Value; }
    TMyFormTextUnderline Underline() const { return FUnderline; }
    void SetUnderline(TMyFormTextUnderline Value) { FUnderline = Value; }
    bool UnderWord() const { return FUnderWord; }
    void SetUnderWord(bool Value) { FUnderWord = Value; }
    uint32_t UnderColor() const { return FUnderColor; }
    void SetUnderColor(uint32_t Value) { FUnderColor = Value; }
    uint32_t BackColor() const { return FBackColor; }
    void SetBackColor(uint32_t Value) { FBackColor = Value; }
    // Sets the name directly, the default's name included.
    void SetFontNameRaw(const QString &Value) { FFontName = Value; }

    QString AktFontName() const;
    float AktFontSize() const;
    // Returns a plain bool although the stored state has three values, so bsIndefinite is already
    // resolved for the caller. The same holds for AktItalic.
    bool AktBold() const;
    bool AktItalic() const;
    uint32_t AktFontColor() const;
    uint32_t AktUnderlineColor() const;

    // The summary can contain markers for mixed values, such as an empty font name, MFTUnset or
    // bsIndefinite, which are not settings a part could take over.
    void SetAttribute(const TMyFormTextAttributes *Attribute);
    void AssignAttributes(const TMyFormTextPart *Source);
    void SetDefault();
    void ChangeFont(const TGPFontInfo *FontInfo);

    // Counts UTF-16 units of the stored text, so a character outside the basic plane, such as an
    // emoji, counts as two.
    int32_t CharCount() const { return static_cast<int32_t>(FText.size()); }
    int32_t GetTextLength() const;
    int32_t GetPartIdx() const;
    int32_t SubPartsCount() const { return static_cast<int32_t>(FSubParts.size()); }
    TMyFormTextSubPart *GetSubPart(int32_t Index) const
    {
        // Throws std::out_of_range before the first layout, when the list is still empty.
        return FSubParts.at(static_cast<size_t>(Index)).get();
    }
    bool IsLineEnd() const;
    QChar GetLastChar() const;

    // Structural editing; text indexes are 1-based as the stored offsets count them.
    int32_t CurrentIndex(int32_t SubPartIdx, int32_t CharIdx) const;
    void InsertChar(int32_t Index, QChar Ch);
    void DeleteChar(int32_t Index);
    // Takes two text indexes, not a start and a length.
    void DeleteChars(int32_t IdxS, int32_t IdxE);
    void Append(TMyFormTextPart *TextPart);

    // Layout.
    void UpdateFont();
    void BuildSubParts(const QString &Text, const TGPRectF &OutRect, bool EditMode,
                       TMyFormTextSubPart *&PrevSubPart, TMyFormTextPart *PrevPart, float &LinePosX,
                       int32_t PartIdx);
    // Idx is a reference, so a caller can go through the part's sub-parts over several calls, one
    // line at a time. The vector receives plain pointers; ownership stays with the part.
    bool GetLineParts(int32_t &Idx, std::vector<TMyFormTextSubPart *> &SubParts, float &LineLeading,
                      float &LineHeight, float &LineWidth);
    char16_t GetKerningChar(const TMyFormTextPart *NextPart) const;
    void UpdateRegion();
    TGPPointF GetCaretPos(int32_t SubPartIdx, int32_t CharIndex, TMyFormCaretPos *CaretPos) const;
    void ClearSubParts();

protected:
    // The placeholder shown by name: one sub-part, one character for the caret.
    void PrepareName(const QString &Shown, const TGPRectF &OutRect, TMyFormTextSubPart *&PrevSubPart,
                     float &LinePosX);
    // Kind is passed in rather than asked for, so the caller decides which kind of record is
    // written.
    void WriteAttributes(TWriter &Writer, const QString &Text, TMFTTerminator Terminator, int32_t Kind) const;

    TMyFormTextParagraph *FParent;
    QString FText;
    TMFTTerminator FTerminator = mfttNone;
    // Plain pointers, since fonts are shared between parts and texts; a part must not delete them.
    TMyFormTextFont *FFont = nullptr;
    TMyFormTextFont *FSmallFont = nullptr;
    // The owner of what the paragraph's lines point at. Emptying this list while those lines
    // remain leaves them with dangling pointers.
    std::vector<std::unique_ptr<TMyFormTextSubPart>> FSubParts;
    std::unique_ptr<TGPRegion> FRegion;
    QString FFontName;
    // Infinity means that no size is set. It must not reach a calculation, where it would spread
    // to every width and height derived from it.
    float FFontSize = MFTUnset;
    TBoolState FBold = bsIndefinite;
    TBoolState FItalic = bsIndefinite;
    uint32_t FFontColor = 0;
    bool FUppercase = false;
    bool FSmallCaps = false;
    // Unlike bold and italic, the underline has no unset state: a new part starts with none, and
    // mftuDifferent belongs to the summaries.
    TMyFormTextUnderline FUnderline = mftuNone;
    bool FUnderWord = false;
    uint32_t FUnderColor = 0;
    // In ARGB, zero has alpha 0, so by default the background is fully transparent.
    uint32_t FBackColor = 0;

    // Gives the paragraph direct access to the fields, so a rule added to a setter here does not
    // bind the paragraph's code.
    friend class TMyFormTextParagraph;
};

// A placeholder that holds a name and, separately, a text for it. Both are kept beside the
// inherited FText, so editing must keep the stored character and these strings apart.
class TMyFormTextVariable : public TMyFormTextPart
{
public:
    TMyFormTextVariable(TMyFormTextParagraph *Parent, const QString &VarName, const TMyFormTextPart *Source);
    TMyFormTextVariable(TMyFormTextParagraph *Parent, TReader &Reader);
    std::unique_ptr<TMyFormTextPart> CloneTo(TMyFormTextParagraph *Parent) const override;
    int32_t Kind() const override { return mftkVariable; }

    QString AsString() const override;
    // False for any argument, itself included, so a caller that joins runs with equal attributes
    // leaves a variable standing alone.
    bool HasSameAttributes(const TMyFormTextPart *) const override { return false; }
    void PrepareText(const TGPRectF &OutRect, int32_t PartIdx, bool ShowVarValue, bool EditMode,
                     TMyFormTextSubPart *&PrevSubPart, TMyFormTextPart *PrevPart, float &LinePosX) override;
    using TMyFormTextPart::Write;
    // An override named Write would hide the inherited one-argument form; the using declaration
    // above keeps it callable on this class.
    void Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const override;

    const QString &VarName() const { return FVarName; }
    // Replaces the name only; VarText keeps the text belonging to the former name until it is
    // obtained again.
    void SetVarName(const QString &Value) { FVarName = Value; }
    const QString &VarText() const { return FVarText; }

private:
    QString FVarName;
    QString FVarText;
};

// The counterpart of the variable for functions, with the function's text and its value as the two
// strings. The two classes share no code beyond the base, so a change to placeholder handling
// usually has to be made in both.
class TMyFormTextFunction : public TMyFormTextPart
{
public:
    TMyFormTextFunction(TMyFormTextParagraph *Parent, const QString &FuncText, const TMyFormTextPart *Source);
    TMyFormTextFunction(TMyFormTextParagraph *Parent, TReader &Reader);
    std::unique_ptr<TMyFormTextPart> CloneTo(TMyFormTextParagraph *Parent) const override;
    int32_t Kind() const override { return mftkFunction; }

    QString AsString() const override;
    // False for any argument, for the same reason as in the variable class.
    bool HasSameAttributes(const TMyFormTextPart *) const override { return false; }
    void PrepareText(const TGPRectF &OutRect, int32_t PartIdx, bool ShowVarValue, bool EditMode,
                     TMyFormTextSubPart *&PrevSubPart, TMyFormTextPart *PrevPart, float &LinePosX) override;
    using TMyFormTextPart::Write;
    void Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const override;

    const QString &FuncText() const { return FFuncText; }
    // Leaves FFuncValue as it was, so text and value do not match until the value is requested
    // anew.
    void SetFuncText(const QString &Value) { FFuncText = Value; }
    const QString &FuncValue() const { return FFuncValue; }

private:
    QString FFuncText;
    QString FFuncValue;
};

// Owns a sequence of parts and the lines made from them, and holds the settings that apply to
// whole paragraphs. Part indexes are positions in FParts, so inserting or removing a part shifts
// all later ones.
class TMyFormTextParagraph
{
public:
    TMyFormTextParagraph(TMyFormText *Parent, TMyFormTextFont *Font, bool CreatePart);
    // Source's attributes, no parts.
    explicit TMyFormTextParagraph(const TMyFormTextParagraph *Source);
    // Split at a place: the tail of part PartIdx and every later part move here.
    TMyFormTextParagraph(TMyFormTextParagraph *Source, int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx);
    // Items 2 to 14 of a paragraph record; parts in the layout of record Version.
    TMyFormTextParagraph(TMyFormText *Parent, TReader &Reader, int32_t Version);
    ~TMyFormTextParagraph();
    TMyFormTextParagraph(const TMyFormTextParagraph &) = delete;
    TMyFormTextParagraph &operator=(const TMyFormTextParagraph &) = delete;

    static std::unique_ptr<TMyFormTextParagraph> Clone(TMyFormText *Parent,
                                                       const TMyFormTextParagraph *Source);

    void Write(TWriter &Writer) const;
    void WriteAttributes(TWriter &Writer) const;
    void AssignAttributes(const TMyFormTextParagraph *Source);
    void SetAttribute(const TMyFormParaAttributes *Attribute);

    TMyFormText *Parent() const { return FParent; }
    void SetParent(TMyFormText *Value) { FParent = Value; }
    QString AsString() const;
    int32_t CharCount() const;
    int32_t PartsCount() const { return static_cast<int32_t>(FParts.size()); }
    // Throws std::out_of_range for an index outside the list, negative ones included. The pointer
    // stays valid when other parts are inserted, because the vector moves only the unique_ptrs.
    TMyFormTextPart *GetPart(int32_t Index) const { return FParts.at(static_cast<size_t>(Index)).get(); }
    int32_t IndexOfPart(const TMyFormTextPart *Part) const;
    int32_t GetParaIdx() const;
    TMyFormTextLines &Lines() { return FLines; }
    const TMyFormTextLines &Lines() const { return FLines; }

    // Ownership moves in and out of the paragraph.
    TMyFormTextPart *AddPart(std::unique_ptr<TMyFormTextPart> Part);
    // The argument is empty after the call; the returned pointer is the way to go on working with
    // the part.
    TMyFormTextPart *InsertPart(int32_t Index, std::unique_ptr<TMyFormTextPart> Part);
    // The caller becomes the owner, and dropping the result deletes the part. Lines of the last
    // layout may still point at its sub-parts, so lay out again before using them.
    std::unique_ptr<TMyFormTextPart> TakePart(int32_t Index);
    void DeletePart(int32_t Index);

    // Structural editing.
    void Append(TMyFormTextParagraph *Paragraph);
    void ReduceTextParts();
    void DeleteTextPart(int32_t Index);
    // The three indexes are references, so the caller's place can follow the change in the list of
    // parts; indexes saved elsewhere have to be looked up again.
    void InsertAfterPart(int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx);
    void InsertBeforePart(int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx);
    // Only FromPartIdx can come back changed. The offsets are text indexes within their parts, not
    // sub-part offsets.
    void DeleteRange(int32_t &FromPartIdx, int32_t FromTextIdx, int32_t ToPartIdx, int32_t ToTextIdx);
    void SeparateTextPart(int32_t &PartIdx, int32_t &SubPartIdx);

    // Layout and drawing.
    void PrepareText(const TGPRectF &OutRect, bool EditMode, bool ShowVarValues);
    // Pos is a reference, which lets one paragraph hand its end position to the next.
    void FormatText(const TGPRectF &OutRect, TGPPointF &Pos);
    float CurrentLineHeight(float LineLeading, float LineHeight) const;
    TGPRectF IndentedRect(const TGPRectF &OutRect) const;
    void FindPrevSpace(int32_t PartIdx, TMyFormTextSubPart *PrevSubPart, float &LinePosX);
    void DrawText(TGPGraphics &Graphics, bool EditMode) const;
    void GetClickedPos(float PosX, float PosY, int32_t &PartIdx, int32_t &SubPartIdx, int32_t &CharIdx,
                       int32_t &CaretWidth) const;
    // Looks at the height only, so a click beside the text can still belong to the paragraph.
    bool IsClicked(float PosY) const;
    TGPPointF GetCaretPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIndex,
                          TMyFormCaretPos *CaretPos) const;
    TGPPointF StartPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const;
    float NextCharWidth(int32_t PartIdx, int32_t SubPartIdx) const;

    TBTJustification Justification() const { return FJustification; }
    // This setter and those below store the value and nothing else; lines, ParaRect and ParaHeight
    // describe the former settings until the next layout.
    void SetJustification(TBTJustification Value) { FJustification = Value; }
    float MarginTop() const { return FMarginTop; }
    void SetMarginTop(float Value) { FMarginTop = Value; }
    float MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(float Value) { FMarginBottom = Value; }
    float IndentFirst() const { return FIndentFirst; }
    void SetIndentFirst(float Value) { FIndentFirst = Value; }
    float IndentLeft() const { return FIndentLeft; }
    void SetIndentLeft(float Value) { FIndentLeft = Value; }
    float IndentRight() const { return FIndentRight; }
    void SetIndentRight(float Value) { FIndentRight = Value; }
    TMyFormTextLineDistance LineDistance() const { return FLineDistance; }
    void SetLineDistance(TMyFormTextLineDistance Value) { FLineDistance = Value; }
    float Proportional() const { return FProportional; }
    void SetProportional(float Value) { FProportional = Value; }
    float MinLineHeight() const { return FMinLineHeight; }
    void SetMinLineHeight(float Value) { FMinLineHeight = Value; }
    float Leading() const { return FLeading; }
    void SetLeading(float Value) { FLeading = Value; }
    uint32_t BackColor() const { return FBackColor; }
    void SetBackColor(uint32_t Value) { FBackColor = Value; }
    const TGPRectF &ParaRect() const { return FParaRect; }
    float ParaHeight() const { return FParaHeight; }

private:
    // Needs the version because the layout of a part record depends on it.
    void ReadParts(TReader &Reader, int32_t Version);

    TMyFormText *FParent;
    std::vector<std::unique_ptr<TMyFormTextPart>> FParts;
    // Declared after FParts on purpose or not, it is destroyed first, so the lines vanish before
    // the sub-parts they point at; keep this order.
    TMyFormTextLines FLines;
    TBTJustification FJustification = btjustLeft;
    float FMarginTop = 0;
    float FMarginBottom = 0;
    float FIndentFirst = 0;
    float FIndentLeft = 0;
    float FIndentRight = 0;
    TMyFormTextLineDistance FLineDistance = mftldEinzeilig;
    float FProportional = 1.0f;
    float FMinLineHeight = 0;
    float FLeading = 0;
    uint32_t FBackColor = 0;
    TGPRectF FParaRect{0, 0, 0, 0};
    float FParaHeight = 0;
};

// The root of the tree, with the default font and colour, the selection and the callbacks that
// supply placeholder values. It cannot be copied, since paragraphs and the font subscription refer
// to this very object; Assign copies from another text instead.
class TMyFormText
{
public:
    TMyFormText();
    explicit TMyFormText(const TGPFontInfo *FontInfo);
    TMyFormText(const QString &FontName, float FontSize, bool Bold, bool Italic);
    // Defined outside the header because FSelRange can be destroyed only where TMyFormEditRange is
    // a complete type.
    ~TMyFormText();
    TMyFormText(const TMyFormText &) = delete;
    TMyFormText &operator=(const TMyFormText &) = delete;

    void Assign(const TMyFormText *Source);
    void ChangeDefaultFont(const TGPFontInfo *FontInfo);
    void SetOrgFormText(TMyFormText *OrgFormText);
    void UpdateOrgFormText();
    void SetText(const QString &Text, TBTJustification Justification);
    QString AsString() const;
    QString FirstLineText() const;
    bool IsEmpty() const;

    int32_t ParaCount() const { return static_cast<int32_t>(FParagraphs.size()); }
    TMyFormTextParagraph *GetPara(int32_t Index) const;
    TMyFormTextParagraph *Paras(int32_t Index) const { return GetPara(Index); }
    int32_t IndexOfPara(const TMyFormTextParagraph *Para) const;
    TMyFormTextParagraph *AddPara(std::unique_ptr<TMyFormTextParagraph> Para);
    TMyFormTextParagraph *InsertPara(int32_t Index, std::unique_ptr<TMyFormTextParagraph> Para);
    void DeletePara(int32_t Index);
    void ClearParas();

    QString VarRequest(const QString &VarName);
    QString FuncRequest(const QString &FuncText);
    bool IsFuncText(const QString &FuncText);

    bool HasSelRange() const;
    // The word class in the parameter declares TMyFormTextPos on the spot; it is defined only
    // further down and is not among the forward declarations at the top.
    void SetStartPos(const class TMyFormTextPos *CaretPos);
    void SetEndPos(const class TMyFormTextPos *CaretPos);

    // The record of the formatted text; Read answers false and keeps no paragraph when the
    // record cannot be read as a whole.
    void Write(TWriter &Writer) const;
    bool Read(TReader &Reader);

    // Layout and drawing.
    void FormatText(TGPRectF &OutRect, bool EditMode, bool ShowVarValues);
    void FormatText();
    void FormatText(float OutWidth, float OutHeight);
    void DrawText(TMyGraphics &Graphics, const TGPRectF &OutRect, bool ShowVarValues, int32_t VertAlignment);
    void DrawEditText(TGPGraphics &Graphics);
    // Const, so it works from the layout as it stands and cannot bring it up to date.
    void DrawParagraphs(TGPGraphics &Graphics, bool EditMode) const;
    float TextHeight() const;

    void DeleteRange(const class TMyFormTextPos *FromPos, const class TMyFormTextPos *ToPos);

    TMyFormTextFont *DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(TMyFormTextFont *Value);
    uint32_t DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(uint32_t Value);
    const TGPRectF &OutRect() const { return FOutRect; }
    TMyFormEditRange *SelRange() const { return FSelRange.get(); }
    TMyFormText *OrgFormText() const { return FOrgFormText; }

    // Answers through its last argument. An empty std::function throws std::bad_function_call when
    // called, so test each of these three before use.
    TMFTVarRequest OnVarRequest;
    TMFTFuncRequest OnFuncRequest;
    TMFTFuncTextOK OnFuncTextOK;

private:
    // Has to be paired with Unsubscribe: a subscription that outlives the text would have the font
    // call a destroyed object.
    void Subscribe();
    void Unsubscribe();
    void DefaultColorChanged(TGPFontInfo *Sender);

    std::vector<std::unique_ptr<TMyFormTextParagraph>> FParagraphs;
    TMyFormTextFont *FDefaultFont = nullptr;
    // The font whose colour changes this text receives.
    TMyFormTextFont *FColorFont = nullptr;
    // Opaque black: alpha FF with red, green and blue at zero.
    uint32_t FDefaultColor = 0xFF000000;
    std::unique_ptr<TMyFormEditRange> FSelRange;
    TGPRectF FOutRect{0, 0, 0, 0};
    // A plain pointer to another text, not owned; that text has to outlive its use here.
    TMyFormText *FOrgFormText = nullptr;
};

// A place in a formatted text: a paragraph and a character offset in it, resolved against the
// last layout into part, sub-part and character.
class TMyFormTextPos
{
public:
    // Keeps the pointer to the text without owning it, so a position must not be used after its
    // text is gone.
    explicit TMyFormTextPos(TMyFormText *FormText);
    virtual ~TMyFormTextPos() = default;
    TMyFormTextPos(const TMyFormTextPos &) = delete;
    TMyFormTextPos &operator=(const TMyFormTextPos &) = delete;

    virtual void UpdatePosition(bool UpdatePos, bool Shift);
    void UpdateCurrentPos();
    // CharIdx is both input and output here and in FindSubPart, so pass a copy when the paragraph
    // offset is needed afterwards.
    bool FindPart(int32_t &CharIdx, int32_t &PartIdx) const;
    bool FindSubPart(int32_t &CharIdx, int32_t &PartIdx, int32_t &SubPartIdx) const;
    // False when the offset lies outside the laid-out paragraph.
    bool GetIndexes(int32_t &PartIdx, int32_t &SubPartIdx, bool NextPartFlag, int32_t &CharIdx) const;
    bool IsBehindPart(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx) const;

    bool IsEqual(const TMyFormTextPos *Pos) const;
    bool IsLessThen(const TMyFormTextPos *Pos) const;
    bool IsLessOrEqual(const TMyFormTextPos *Pos) const;
    bool IsGreaterThen(const TMyFormTextPos *Pos) const;
    void MoveToPos(const TMyFormTextPos *CaretPos);
    void SetNewPos(int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx, bool NextPart);
    void SetNewPos(TMyFormTextParagraph *Paragraph, int32_t PartIdx, int32_t SubPartIdx, int32_t CharIdx,
                   bool NextPart);
    void UndoWrite(TWriter &Writer) const;
    void UndoRead(TReader &Reader);

    TMyFormText *FormText() const { return FFormText; }
    TMyFormTextParagraph *Paragraph() const { return FParagraph; }
    int32_t ParaIdx() const { return FParaIdx; }
    void SetParaIdx(int32_t Value);
    // The offset in the paragraph.
    int32_t ParaCharIdx() const { return FCharIdx; }
    // Stores the offset without a range check; whether it fits the paragraph shows only when
    // GetIndexes resolves it.
    void SetParaCharIdx(int32_t Value) { FCharIdx = Value; }
    bool NextPart() const { return FNextPart; }
    void SetNextPart(bool Value) { FNextPart = Value; }

    // No field holds this index: it is worked out from paragraph, offset and FNextPart, so calling
    // it in a loop repeats the search.
    int32_t PartIdx() const;
    int32_t SubPartIdx() const;
    // The offset in the resolved sub-part.
    int32_t CharIdx() const;
    TMyFormTextPart *TextPart() const;
    TMyFormTextSubPart *TextSubPart() const;

protected:
    TMyFormText *FFormText;
    // Null until a paragraph is set, and kept beside FParaIdx. The two describe the same
    // paragraph, so change them together, above all after paragraphs were inserted or deleted.
    TMyFormTextParagraph *FParagraph = nullptr;
    int32_t FParaIdx = 0;
    int32_t FCharIdx = 0;
    // An offset alone is ambiguous at a border: after a part of three characters, offset 3 is the
    // end of that part and also the start of the next. The flag is stored as part of the position
    // for this reason.
    bool FNextPart = false;
};

// Unit start-up and shut-down of the formatted text: the font cache, the mark fonts and
// formats of the editor, the clipboard format.
void InitMyFormText();
void DoneMyFormText();
void InitFormTextMarks();
void DoneFormTextMarks();
// "QZS: FormText"; 0 before the start-up.
uint16_t FormTextClipboardFormat();
