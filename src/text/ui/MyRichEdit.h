#pragma once

// The rich-edit control of multi-column texts: a text edit that exchanges its content as RTF,
// with character and paragraph attributes in the records the rest of the program speaks, a
// paragraph ruler that can be linked to it, and protected text.

#include "ControlHelpers.h"
#include "GdiFont.h"
#include "RichEditRtf.h"
#include "RichEditStrings.h"

#include <QPointer>
#include <QTextEdit>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

using TColor = uint32_t;

class TMyRichEdit;
class TCustomRichEdit2;
class TRichParaFormat;
class QMenu;
class QPainter;
class QAction;

enum TRichEditUnits : uint8_t { reuTwips, reuPixel, reuMM };
enum TREFontStyle : uint8_t {
    rfsBold,
    rfsItalic,
    rfsUnderline,
    rfsStrikeOut,
    rfsDotted,
    rfsSubScript,
    rfsSuperScript
};
using TREFontStyles = TFlagSet<TREFontStyle, 7>;
enum TConsistentAttribute2 : uint8_t {
    isBold,
    isBackColor,
    isColor,
    isFace,
    isItalic,
    isSize,
    isStrikeOut,
    isSubScript,
    isSuperScript,
    isUnderline,
    isProtected
};
using TConsistentAttributes2 = TFlagSet<TConsistentAttribute2, 11>;
enum TParaAlignment : uint8_t { paaLeft, paaRight, paaCenter, paaJustify };
enum TNumbStyle : uint8_t { nusNone, nusBullet, nusNumbers };
enum TSameParaAttribute : uint8_t {
    isAlignment,
    isFirstIndent,
    isLeftIndent,
    isRightIndent,
    isNumbering,
    isTabs
};
using TSameParaAttributes = TFlagSet<TSameParaAttribute, 6>;
enum TTabJustify : uint8_t { tjLeft, tjCenter, tjRight, tjDecimal, tjLine };
enum TTabFiller : uint8_t { tfNone, tfDotted, tfDashed, tfUnderline, tfThickLine, tfDoubleLine };
enum TAttributeType : uint8_t { atSelected, atDefaultText };
enum TSearchType : uint8_t { stWholeWord, stMatchCase };
using TSearchTypes = TFlagSet<TSearchType, 2>;

struct TRETabInfo
{
    int32_t Pos = 0;
    TTabJustify Justify = tjLeft;
    TTabFiller Filler = tfNone;
    bool operator==(const TRETabInfo &) const = default;
};

// Mask bits of the character format: which values a change applies, or which are uniform over
// the selection.
constexpr uint32_t CFM_BOLD = 0x00000001;
constexpr uint32_t CFM_ITALIC = 0x00000002;
constexpr uint32_t CFM_UNDERLINE = 0x00000004;
constexpr uint32_t CFM_STRIKEOUT = 0x00000008;
constexpr uint32_t CFM_PROTECTED = 0x00000010;
constexpr uint32_t CFM_SUBSCRIPT = 0x00010000;
constexpr uint32_t CFM_SUPERSCRIPT = 0x00020000;
constexpr uint32_t CFM_UNDERLINETYPE = 0x00800000;
constexpr uint32_t CFM_BACKCOLOR = 0x04000000;
constexpr uint32_t CFM_CHARSET = 0x08000000;
constexpr uint32_t CFM_FACE = 0x20000000;
constexpr uint32_t CFM_COLOR = 0x40000000;
constexpr uint32_t CFM_SIZE = 0x80000000;
constexpr uint32_t CFE_BOLD = 0x00000001;
constexpr uint32_t CFE_ITALIC = 0x00000002;
constexpr uint32_t CFE_UNDERLINE = 0x00000004;
constexpr uint32_t CFE_STRIKEOUT = 0x00000008;
constexpr uint32_t CFE_PROTECTED = 0x00000010;
constexpr uint32_t CFE_SUBSCRIPT = 0x00010000;
constexpr uint32_t CFE_SUPERSCRIPT = 0x00020000;
constexpr uint32_t CFE_AUTOBACKCOLOR = 0x04000000;
constexpr uint32_t CFE_AUTOCOLOR = 0x40000000;
constexpr uint8_t CFU_UNDERLINENONE = 0;
constexpr uint8_t CFU_UNDERLINE = 1;
constexpr uint8_t CFU_UNDERLINEDOTTED = 4;

struct TRECharFormat
{
    uint32_t dwMask = 0;
    uint32_t dwEffects = 0;
    int32_t yHeight = 0; // twips
    TColor crTextColor = 0;
    TColor crBackColor = 0;
    uint8_t bCharSet = 0;
    uint8_t bPitchAndFamily = 0;
    QString szFaceName;
    uint8_t bUnderlineType = 0;
};

constexpr uint32_t PFM_STARTINDENT = 0x00000001;
constexpr uint32_t PFM_RIGHTINDENT = 0x00000002;
constexpr uint32_t PFM_OFFSET = 0x00000004;
constexpr uint32_t PFM_ALIGNMENT = 0x00000008;
constexpr uint32_t PFM_TABSTOPS = 0x00000010;
constexpr uint32_t PFM_NUMBERING = 0x00000020;
constexpr uint32_t PFM_NUMBERINGSTYLE = 0x00002000;
constexpr uint32_t PFM_NUMBERINGSTART = 0x00008000;
constexpr uint32_t PFM_OFFSETINDENT = 0x80000000;
constexpr uint16_t PFA_LEFT = 1;
constexpr uint16_t PFA_RIGHT = 2;
constexpr uint16_t PFA_CENTER = 3;
constexpr uint16_t PFA_JUSTIFY = 4;
constexpr uint16_t PFN_BULLET = 1;
constexpr uint16_t PFN_ARABIC = 2;
constexpr uint16_t PFNS_PERIOD = 0x0200;

struct TREParaFormat
{
    uint32_t dwMask = 0;
    uint16_t wNumbering = 0;
    uint16_t wNumberingStart = 0;
    uint16_t wNumberingStyle = 0;
    int32_t dxStartIndent = 0; // twips
    int32_t dxRightIndent = 0;
    int32_t dxOffset = 0;
    uint16_t wAlignment = 0;
    int16_t cTabCount = 0;
    std::array<int32_t, MaxTabStops> rgxTabs{};
};

class TTextAttributes2
{
public:
    TTextAttributes2(TCustomRichEdit2 *AOwner, TAttributeType AttributeType);

    void GetAttributes();
    void SetAttributes();
    void Assign(const TTextAttributes2 &Source);
    // From and to a platform font: face, size, pitch, bold, italic, strike-out and underline.
    void Assign(const QFont &Source);
    void AssignTo(QFont &Dest) const;

    TColor BkColor() const;
    void SetBkColor(TColor Value);
    uint8_t Charset() const { return FFormat.bCharSet; }
    void SetCharset(uint8_t Value);
    TColor Color() const;
    void SetColor(TColor Value);
    TConsistentAttributes2 ConsistentAttributes() const;
    QString Name() const { return FFormat.szFaceName; }
    void SetName(const QString &Value);
    uint8_t Pitch() const;
    void SetPitch(uint8_t Value);
    bool Protected() const { return (FFormat.dwEffects & CFE_PROTECTED) != 0; }
    void SetProtected(bool Value);
    int32_t Size() const { return FFormat.yHeight / 20; }
    void SetSize(int32_t Value);
    TREFontStyles Style() const;
    void SetStyle(const TREFontStyles &Value);
    // Sets or clears only the styles in Named, each character keeping its others: a selection
    // mixing underlined and plain text stays mixed when only bold changes. Underline and dotted
    // underline are one choice, as are superscript and subscript; naming either names both.
    void ChangeStyle(const TREFontStyles &Value, const TREFontStyles &Named);
    int32_t Height() const;
    void SetHeight(int32_t Value);
    const TRECharFormat &Format() const { return FFormat; }

private:
    void Send(const TRECharFormat &Format);

    TCustomRichEdit2 *FRichEdit;
    TAttributeType FType;
    TRECharFormat FFormat;
};

class TParaAttributes2
{
public:
    explicit TParaAttributes2(TCustomRichEdit2 *AOwner);

    void GetAttributes();
    void SetAttributes();
    const TREParaFormat &ParaFormat() const { return FParaFormat; }

    TParaAlignment Alignment() const;
    void SetAlignment(TParaAlignment Value);
    int32_t FirstIndent() const;
    void SetFirstIndent(int32_t Value);
    int32_t LeftIndent() const;
    void SetLeftIndent(int32_t Value);
    int32_t RightIndent() const;
    void SetRightIndent(int32_t Value);
    TNumbStyle Numbering() const;
    void SetNumbering(TNumbStyle Value);
    int32_t TabCount() const { return FParaFormat.cTabCount; }
    void SetTabCount(int32_t Value);
    TSameParaAttributes SameParaAttributes() const;
    // Indices outside 0 to 31 give an empty stop and change nothing.
    TRETabInfo GetTab(int32_t Index) const;
    void SetTab(int32_t Index, const TRETabInfo &Value);

private:
    TCustomRichEdit2 *FRichEdit;
    TREParaFormat FParaFormat;
};

class TCustomRichEdit2 : public QTextEdit
{
    Q_OBJECT

public:
    explicit TCustomRichEdit2(QWidget *AOwner = nullptr);
    ~TCustomRichEdit2() override;

    void Clear();
    int32_t SelStart() const;
    void SetSelStart(int32_t Value);
    int32_t SelLength() const;
    void SetSelLength(int32_t Value);
    QString SelText() const;
    // Replaces the selection. RTF (text beginning "{\rtf") is read first; its text takes the
    // format of the selection's first character, as text without a font of its own did in the
    // platform control. Protected text is asked for as typing is.
    void SetSelText(const QString &Value);
    // The first place of SearchStr within [StartPos, StartPos + Length); -1 when there is none.
    int32_t FindText(const QString &SearchStr, int32_t StartPos, int32_t Length, TSearchTypes Options) const;
    // Copies the selected text (at most BufSize - 1 characters) and a closing 0 into Buffer and
    // answers how many characters it copied.
    int32_t GetSelTextBuf(char16_t *Buffer, int32_t BufSize) const;
    // The caret's place in client pixels.
    QPoint CaretPos() const;
    void SetCaretPos(const QPoint &Value);

    TTextAttributes2 &SelAttributes();
    TTextAttributes2 &DefAttributes();
    TParaAttributes2 &Paragraph();
    TRichEditStrings &Lines() { return *FRichEditStrings; }

    // The conversion that streams use while the lines have chosen none; the plain one at first.
    const TConversionClass &DefaultConverter() const { return FDefaultConverter; }
    void SetDefaultConverter(TConversionClass Value) { FDefaultConverter = std::move(Value); }
    // Kept for the owner; the control itself does not use it.
    QRect PageRect() const { return FPageRect; }
    void SetPageRect(const QRect &Value) { FPageRect = Value; }

    TRichEditUnits Units() const { return FUnits; }
    void SetUnits(TRichEditUnits Value) { FUnits = Value; }
    int32_t ScreenLogPixels() const { return FScreenLogPixels; }
    int32_t TwipsToUnits(int32_t Value) const;
    int32_t UnitsToTwips(int32_t Value) const;
    bool HideScrollBars() const { return FHideScrollBars; }
    void SetHideScrollBars(bool Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool Value) { FPlainText = Value; }

    // The character format of the selection (mask: the values uniform over it) or the default.
    TRECharFormat GetCharFormat(TAttributeType Type) const;
    void SetCharFormat(TAttributeType Type, const TRECharFormat &Format);
    // The paragraph format of the selected paragraphs (mask: the values uniform over them).
    TREParaFormat GetParaFormat() const;
    void SetParaFormat(const TREParaFormat &Format);
    // What text not formatted otherwise looks like, as the writer resolves it.
    QTextCharFormat DefaultCharFormat() const { return FDefaultFormat; }
    // Runs the selection-change reaction (OnSelectionChange, the linked ruler).
    void NotifySelectionChange() { SelectionChange(); }

    // How many characters typing, pasting and dropping may bring the text to (a paragraph break
    // counts one); input beyond it is refused or cut. Loading content is never cut: it raises
    // the limit to LoadedTextLimit first. A limit of 0 or less is taken as 65536.
    static constexpr int32_t DefaultTextLimit = 32767;
    static constexpr int32_t LoadedTextLimit = 0x7FFFFFF0;
    int32_t TextLimit() const { return FTextLimit; }
    void SetTextLimit(int32_t Value);
    int32_t TextLength() const;

    // The whole content: RTF, or the plain text with PlainText (or when the bytes are not RTF).
    void LoadFromBytes(const QByteArray &Bytes);
    QByteArray SaveToBytes() const;

    std::function<void(TCustomRichEdit2 *)> OnSelectionChange;
    std::function<void(TCustomRichEdit2 *)> OnChange;
    std::function<void(TCustomRichEdit2 *, const QRect &)> OnResizeRequest;
    std::function<void(TCustomRichEdit2 *, int32_t StartPos, int32_t EndPos, bool &AllowChange)>
        OnProtectChange;
    // Asked when the control goes while the clipboard holds what it cut or copied; SaveClipboard
    // (true on entry) false empties the clipboard.
    std::function<void(TCustomRichEdit2 *, int32_t NumObjects, int32_t NumChars, bool &SaveClipboard)>
        OnSaveClipboard;

protected:
    virtual void SelectionChange();
    // Whether an edit of [Start, End) may go ahead; an insertion has Start == End.
    bool ProtectChangeAllowed(int32_t Start, int32_t End);
    bool RangeProtected(int32_t Start, int32_t End) const;
    void keyPressEvent(QKeyEvent *Event) override;
    void inputMethodEvent(QInputMethodEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void insertFromMimeData(const QMimeData *Source) override;
    void dropEvent(QDropEvent *Event) override;
    bool canInsertFromMimeData(const QMimeData *Source) const override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void AdjustInsertFormat();
    void AskSaveClipboard();
    // Characters that may still come in place of the selection.
    int32_t TextRoom() const;
    // Text cut to what may still come in, without splitting a surrogate pair.
    QString FitToLimit(const QString &Text) const;

    bool FHideScrollBars = true;
    std::unique_ptr<TTextAttributes2> FSelAttributes;
    std::unique_ptr<TTextAttributes2> FDefAttributes;
    std::unique_ptr<TParaAttributes2> FParagraph;
    int32_t FScreenLogPixels = 96;
    std::unique_ptr<TRichEditStrings> FRichEditStrings;
    bool FHideSelection = true;
    bool FPlainText = false;
    TRichEditUnits FUnits = reuMM;
    QTextCharFormat FDefaultFormat;
    int32_t FTextLimit = DefaultTextLimit;
    TConversionClass FDefaultConverter = [] { return std::make_unique<TConversion>(); };
    QRect FPageRect;
    // What this control last gave the clipboard, how many characters and embedded objects it held.
    mutable QPointer<QMimeData> FClipboardData;
    mutable int32_t FClipboardChars = 0;
    mutable int32_t FClipboardObjects = 0;
};

class TMyRichEdit : public TCustomRichEdit2
{
    Q_OBJECT

public:
    explicit TMyRichEdit(QWidget *AOwner = nullptr);
    ~TMyRichEdit() override;

    QByteArray FormatedText() const;
    // Replaces the content and clears the undo history.
    void SetFormatedText(const QByteArray &Value);
    // Sets the text area's width in millimetres; a linked ruler follows.
    void ChangeClientWidth(double NewWidth);
    void SetTransparent(bool Value);
    TRichParaFormat *RichParaFormat() const { return FRichParaFormat; }
    void SetRichParaFormat(TRichParaFormat *Value) { FRichParaFormat = Value; }
    QMenu *DefaultPopup() const { return FDefaultPopup; }

protected:
    void SelectionChange() override;
    void keyPressEvent(QKeyEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;

private:
    void CreateDefaultPopup();
    void UpdatePopupItems();

    TRichParaFormat *FRichParaFormat = nullptr;
    QMenu *FDefaultPopup = nullptr;
    QAction *FMIUndo = nullptr;
    QAction *FMICut = nullptr;
    QAction *FMICopy = nullptr;
    QAction *FMIPaste = nullptr;
    QAction *FMIDelete = nullptr;
    QAction *FMISelAll = nullptr;
};

// The hidden editor that renders RTF into rectangles, made on first use.
TMyRichEdit *GetRtfRenderEditor();
// Frees the render editor (at shut-down).
void FreeRtfRenderEditor();
// Draws RTF into Rect of Canvas. PixelsPerInch: the resolution Rect is given in, 0 for the
// device's own. Alignment: 0 top, 1 centred, 2 bottom. Answers the text's height in Rect's units.
int32_t DrawRtfText(QPainter &Canvas, const QByteArray &Text, const QRect &Rect, int32_t PixelsPerInch,
                    int32_t Alignment);
