// Character and paragraph formats of the rich-edit control, and the attribute objects over them.

#include "MyRichEdit.h"

#include "Basics.h"
#include "ControlColors.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// BkColor answers this value when the text has no background of its own, and SetBkColor takes it
// to mean going back to that state. Its top byte is set, so it can't equal a colour made by
// ToTColor, which fills only the low 24 bits.
constexpr TColor NoBkColor = 0x10FFFFFF;

// Packs the colour with red in the lowest byte and drops alpha. Red 255, green 128, blue 0 gives
// 0x0080FF.
TColor ToTColor(const QColor &C)
{
    return static_cast<TColor>(C.red() | C.green() << 8 | C.blue() << 16);
}

// The inverse of ToTColor. ColorToRGB has to run first, because the shifts below expect plain red,
// green and blue bytes.
QColor FromTColor(TColor C)
{
    const TColor rgb = ColorToRGB(C);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

// A property holding an empty brush counts as not set. ChangeOf stores such a brush to return a
// colour to automatic, since merging a format can overwrite a property but not remove it.
bool HasBrush(const QTextCharFormat &F, int Property)
{
    return F.hasProperty(Property) && F.brushProperty(Property).style() != Qt::NoBrush;
}

// Turns a format into a record. Callers first merge the format over the default one, so that
// inherited values are seen, and they fill in dwMask themselves; here it stays 0.
TRECharFormat RecordOf(const QTextCharFormat &F)
{
    TRECharFormat r;
    if (F.fontWeight() >= QFont::DemiBold)
        r.dwEffects |= CFE_BOLD;
    if (F.fontItalic())
        r.dwEffects |= CFE_ITALIC;
    if (F.fontStrikeOut())
        r.dwEffects |= CFE_STRIKEOUT;
    // Both tests are needed: Qt's fontUnderline reports only a single solid line, so a dotted one
    // shows up only through the style. Styles other than dotted are recorded as a plain underline.
    if (F.fontUnderline() || F.underlineStyle() != QTextCharFormat::NoUnderline) {
        r.dwEffects |= CFE_UNDERLINE;
        r.bUnderlineType =
            F.underlineStyle() == QTextCharFormat::DotLine ? CFU_UNDERLINEDOTTED : CFU_UNDERLINE;
    }
    if (F.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        r.dwEffects |= CFE_SUPERSCRIPT;
    else if (F.verticalAlignment() == QTextCharFormat::AlignSubScript)
        r.dwEffects |= CFE_SUBSCRIPT;
    if (F.boolProperty(rpProtected))
        r.dwEffects |= CFE_PROTECTED;
    if (HasBrush(F, QTextFormat::ForegroundBrush))
        r.crTextColor = ToTColor(F.foreground().color());
    else
        r.dwEffects |= CFE_AUTOCOLOR;
    // An automatic colour leaves the colour field at 0, so readers must look at the effect bit
    // before they use the field.
    if (HasBrush(F, QTextFormat::BackgroundBrush))
        r.crBackColor = ToTColor(F.background().color());
    else
        r.dwEffects |= CFE_AUTOBACKCOLOR;
    // Only the first family is kept; any fallback families in the list are not carried by the
    // record.
    const QStringList families = F.fontFamilies().toStringList();
    r.szFaceName = families.isEmpty() ? QString() : families.first();
    r.bCharSet = static_cast<uint8_t>(F.intProperty(rpCharset));
    r.bPitchAndFamily = static_cast<uint8_t>(F.intProperty(rpPitch));
    // Twips are twentieths of a point, so 10.5 points become 210. A format without a point size
    // gives 0, which ChangeOf takes as no size to apply.
    r.yHeight = static_cast<int32_t>(std::lround(F.fontPointSize() * 20));
    return r;
}

// The mask bits under which A and B agree.
uint32_t SameBits(const TRECharFormat &A, const TRECharFormat &B)
{
    uint32_t mask = 0;
    const auto same = [&](uint32_t Effect) { return (A.dwEffects & Effect) == (B.dwEffects & Effect); };
    if (same(CFE_BOLD))
        mask |= CFM_BOLD;
    if (same(CFE_ITALIC))
        mask |= CFM_ITALIC;
    if (same(CFE_UNDERLINE))
        mask |= CFM_UNDERLINE;
    // The kind of line has its own bit: a solid and a dotted stretch agree on being underlined but
    // not on the type. ConsistentAttributes needs both bits before it calls the underline uniform.
    if (A.bUnderlineType == B.bUnderlineType)
        mask |= CFM_UNDERLINETYPE;
    if (same(CFE_STRIKEOUT))
        mask |= CFM_STRIKEOUT;
    if (same(CFE_PROTECTED))
        mask |= CFM_PROTECTED;
    if (same(CFE_SUBSCRIPT))
        mask |= CFM_SUBSCRIPT;
    if (same(CFE_SUPERSCRIPT))
        mask |= CFM_SUPERSCRIPT;
    // Two automatic colours agree whatever their colour fields hold; the fields are compared only
    // when both sides have a colour of their own. The background below follows the same rule.
    if (same(CFE_AUTOCOLOR) && ((A.dwEffects & CFE_AUTOCOLOR) || A.crTextColor == B.crTextColor))
        mask |= CFM_COLOR;
    if (same(CFE_AUTOBACKCOLOR) && ((A.dwEffects & CFE_AUTOBACKCOLOR) || A.crBackColor == B.crBackColor))
        mask |= CFM_BACKCOLOR;
    if (A.szFaceName == B.szFaceName)
        mask |= CFM_FACE;
    if (A.bCharSet == B.bCharSet)
        mask |= CFM_CHARSET;
    if (A.yHeight == B.yHeight)
        mask |= CFM_SIZE;
    return mask;
}

// The starting mask that GetCharFormat narrows with SameBits. A value added to the records needs
// its bit here, in SameBits and in ChangeOf, or it will not be reported as uniform or not be
// applied.
constexpr uint32_t AllCharBits = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_UNDERLINETYPE | CFM_STRIKEOUT |
                                 CFM_PROTECTED | CFM_SUBSCRIPT | CFM_SUPERSCRIPT | CFM_COLOR | CFM_BACKCOLOR |
                                 CFM_FACE | CFM_CHARSET | CFM_SIZE;

// Builds a format that holds only the properties named in dwMask, so that merging it leaves the
// other properties of each character as they were. Effect bits whose mask bit is missing are
// ignored, apart from the pairing of subscript and superscript below.
QTextCharFormat ChangeOf(const TRECharFormat &R)
{
    QTextCharFormat f;
    const uint32_t m = R.dwMask;
    if (m & CFM_BOLD)
        f.setFontWeight((R.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (m & CFM_ITALIC)
        f.setFontItalic((R.dwEffects & CFE_ITALIC) != 0);
    if (m & CFM_STRIKEOUT)
        f.setFontStrikeOut((R.dwEffects & CFE_STRIKEOUT) != 0);
    if (m & (CFM_UNDERLINE | CFM_UNDERLINETYPE)) {
        // With only the underline bit in the mask, the effect alone decides between a plain line
        // and none. With both bits, a cleared effect overrides the type, so type dotted without
        // CFE_UNDERLINE removes the line. With the type bit alone, the type is used as given.
        uint8_t type = R.bUnderlineType;
        if (!(m & CFM_UNDERLINETYPE))
            type = (R.dwEffects & CFE_UNDERLINE) ? CFU_UNDERLINE : CFU_UNDERLINENONE;
        else if ((m & CFM_UNDERLINE) && !(R.dwEffects & CFE_UNDERLINE))
            type = CFU_UNDERLINENONE;
        // The order matters: in Qt setFontUnderline also writes the underline style, as single or
        // none. Called second, it would turn a dotted line into a solid one.
        f.setFontUnderline(type != CFU_UNDERLINENONE);
        f.setUnderlineStyle(type == CFU_UNDERLINENONE     ? QTextCharFormat::NoUnderline
                            : type == CFU_UNDERLINEDOTTED ? QTextCharFormat::DotLine
                                                          : QTextCharFormat::SingleUnderline);
    }
    // Qt keeps one vertical position per character, so either mask bit rewrites it whole.
    // Superscript wins when both effects are set, and a mask of CFM_SUBSCRIPT with no effects also
    // returns superscript text to the normal position.
    if (m & (CFM_SUBSCRIPT | CFM_SUPERSCRIPT)) {
        if (R.dwEffects & CFE_SUPERSCRIPT)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (R.dwEffects & CFE_SUBSCRIPT)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else
            f.setVerticalAlignment(QTextCharFormat::AlignNormal);
    }
    if (m & CFM_PROTECTED)
        f.setProperty(rpProtected, (R.dwEffects & CFE_PROTECTED) != 0);
    if (m & CFM_COLOR) {
        // An empty brush is written instead of leaving the property out; otherwise the merge would
        // keep the old colour.
        if (R.dwEffects & CFE_AUTOCOLOR)
            f.setForeground(QBrush());
        else
            f.setForeground(FromTColor(R.crTextColor));
    }
    if (m & CFM_BACKCOLOR) {
        if (R.dwEffects & CFE_AUTOBACKCOLOR)
            f.setBackground(QBrush());
        else
            f.setBackground(FromTColor(R.crBackColor));
    }
    if (m & CFM_FACE)
        f.setFontFamilies({R.szFaceName});
    if (m & CFM_CHARSET)
        f.setProperty(rpCharset, static_cast<int>(R.bCharSet));
    // A height of 0 or less leaves the present size alone, as Qt has no such point size.
    if ((m & CFM_SIZE) && R.yHeight > 0)
        f.setFontPointSize(R.yHeight / 20.0);
    return f;
}

// Reads a paragraph's indents from the control's own block properties in twips, where a property
// that was never set reads as 0. As in RecordOf, dwMask is left to the caller.
TREParaFormat ParaRecordOf(const QTextBlockFormat &F)
{
    TREParaFormat r;
    switch (F.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        r.wAlignment = PFA_RIGHT;
        break;
    case Qt::AlignHCenter:
        r.wAlignment = PFA_CENTER;
        break;
    case Qt::AlignJustify:
        r.wAlignment = PFA_JUSTIFY;
        break;
    default:
        r.wAlignment = PFA_LEFT;
        break;
    }
    r.dxStartIndent = F.intProperty(rpStartIndent);
    r.dxOffset = F.intProperty(rpOffset);
    r.dxRightIndent = F.intProperty(rpRightIndent);
    const int numbering = F.intProperty(rpNumbering);
    // The block property holds 0 for none, 1 for bullets and 2 for numbers; SetParaFormat maps the
    // record back to the same three values.
    r.wNumbering = numbering == 1 ? PFN_BULLET : (numbering == 2 ? PFN_ARABIC : 0);
    if (numbering == 2) {
        r.wNumberingStart = 1;
        r.wNumberingStyle = PFNS_PERIOD;
    }
    const std::vector<uint32_t> tabs = BlockTabs(F);
    // The count is capped before the copy because rgxTabs has room for MaxTabStops entries only.
    r.cTabCount = static_cast<int16_t>(std::min<size_t>(tabs.size(), MaxTabStops));
    for (int i = 0; i < r.cTabCount; ++i)
        r.rgxTabs[static_cast<size_t>(i)] = static_cast<int32_t>(tabs[static_cast<size_t>(i)]);
    return r;
}

uint32_t SameParaBits(const TREParaFormat &A, const TREParaFormat &B)
{
    uint32_t mask = 0;
    if (A.wAlignment == B.wAlignment)
        mask |= PFM_ALIGNMENT;
    if (A.dxStartIndent == B.dxStartIndent)
        mask |= PFM_STARTINDENT;
    if (A.dxOffset == B.dxOffset)
        mask |= PFM_OFFSET;
    if (A.dxRightIndent == B.dxRightIndent)
        mask |= PFM_RIGHTINDENT;
    if (A.wNumbering == B.wNumbering)
        mask |= PFM_NUMBERING;
    // The counts are compared first, so the range checked afterwards is the same in both records.
    // Entries beyond the count play no part. Each entry also packs justification and filler, so
    // stops at equal positions but of different kinds count as different.
    if (A.cTabCount == B.cTabCount &&
        std::equal(A.rgxTabs.begin(), A.rgxTabs.begin() + A.cTabCount, B.rgxTabs.begin()))
        mask |= PFM_TABSTOPS;
    return mask;
}

// Numbering start and style have no bits here: ParaRecordOf derives both from the numbering kind,
// so they agree whenever PFM_NUMBERING does.
constexpr uint32_t AllParaBits =
    PFM_ALIGNMENT | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_NUMBERING | PFM_TABSTOPS;

// Gives the paragraph at the cursor the numbering 0, 1 or 2 and puts it into a matching Qt list.
// It rewrites the block format, so a caller must read the format again afterwards.
void SetBlockNumbering(QTextCursor &C, int Numbering)
{
    QTextBlock block = C.block();
    // Leaving the old list comes before reading the format below. Qt changes the block's format on
    // removal, clearing its link to the list and adding the list's indent to the block, so a copy
    // read earlier would bring the old link back.
    if (QTextList *list = block.textList())
        list->remove(block);
    QTextBlockFormat bf = C.blockFormat();
    // Qt's own indent is kept at 0, here and in the new list format, because the indents come from
    // the twips properties instead.
    bf.setIndent(0);
    bf.setProperty(rpNumbering, Numbering);
    C.setBlockFormat(bf);
    if (Numbering == 0)
        return;
    const QTextListFormat::Style style =
        Numbering == 1 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal;
    // Joining the list of the paragraph above keeps the numbers running. SetParaFormat works from
    // top to bottom, so with three selected paragraphs the first makes a list, the next two join
    // it, and they read 1, 2, 3. A list of the other style above is not joined.
    const QTextBlock previous = block.previous();
    if (previous.isValid() && previous.textList() && previous.textList()->format().style() == style) {
        previous.textList()->add(block);
        return;
    }
    QTextListFormat lf;
    lf.setStyle(style);
    lf.setIndent(0);
    C.createList(lf);
}

// MergedStyles walks this table, so a style missing from it would vanish from each merged result.
constexpr TREFontStyle AllFontStyles[] = {rfsBold,     rfsItalic,    rfsUnderline,  rfsStrikeOut,
                                      rfsDotted,   rfsSubScript, rfsSuperScript};

TREFontStyles StylesOfFormat(const TRECharFormat &R)
{
    TREFontStyles s;
    const uint32_t e = R.dwEffects;
    if (e & CFE_BOLD)
        s.Include(rfsBold);
    if (e & CFE_ITALIC)
        s.Include(rfsItalic);
    if (e & CFE_STRIKEOUT)
        s.Include(rfsStrikeOut);
    if (e & CFE_SUBSCRIPT)
        s.Include(rfsSubScript);
    if (e & CFE_SUPERSCRIPT)
        s.Include(rfsSuperScript);
    // The effect bit says that there is a line and the type says which, so a record yields at most
    // one of rfsUnderline and rfsDotted.
    if ((e & CFE_UNDERLINE) && R.bUnderlineType == CFU_UNDERLINE)
        s.Include(rfsUnderline);
    if ((e & CFE_UNDERLINE) && R.bUnderlineType == CFU_UNDERLINEDOTTED)
        s.Include(rfsDotted);
    return s;
}

// A change of every style to Value.
TRECharFormat StyleFormat(const TREFontStyles &Value)
{
    TRECharFormat f;
    f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SUBSCRIPT | CFM_SUPERSCRIPT |
               CFM_UNDERLINETYPE;
    if (Value.Contains(rfsBold))
        f.dwEffects |= CFE_BOLD;
    if (Value.Contains(rfsItalic))
        f.dwEffects |= CFE_ITALIC;
    if (Value.Contains(rfsStrikeOut))
        f.dwEffects |= CFE_STRIKEOUT;
    if (Value.Contains(rfsSubScript))
        f.dwEffects |= CFE_SUBSCRIPT;
    if (Value.Contains(rfsSuperScript))
        f.dwEffects |= CFE_SUPERSCRIPT;
    // When both kinds are asked for, the plain underline wins.
    if (Value.Contains(rfsUnderline))
        f.bUnderlineType = CFU_UNDERLINE;
    else if (Value.Contains(rfsDotted))
        f.bUnderlineType = CFU_UNDERLINEDOTTED;
    // The effect must go with the type: the mask names both bits, and ChangeOf removes the line
    // when the effect is missing.
    if (f.bUnderlineType != CFU_UNDERLINENONE)
        f.dwEffects |= CFE_UNDERLINE;
    return f;
}

// The kind of underline and the vertical position are one value each in a character's format.
TREFontStyles PairedStyles(TREFontStyles Named)
{
    // Without the pairing, naming only rfsDotted for solidly underlined text would keep
    // rfsUnderline as an unnamed style. The merged set would then hold both, and StyleFormat would
    // choose the solid line.
    if (Named.Contains(rfsUnderline) || Named.Contains(rfsDotted))
        Named.Include(rfsUnderline).Include(rfsDotted);
    if (Named.Contains(rfsSubScript) || Named.Contains(rfsSuperScript))
        Named.Include(rfsSubScript).Include(rfsSuperScript);
    return Named;
}

// Current with the styles of Named taken from Value.
TREFontStyles MergedStyles(const TREFontStyles &Current, const TREFontStyles &Value, const TREFontStyles &Named)
{
    // With Current bold and italic, Value underline, and Named bold, underline and dotted, the
    // result is italic and underline: bold is named but not in Value, while italic is not named
    // and stays.
    TREFontStyles result;
    for (const TREFontStyle style : AllFontStyles)
        if (Named.Contains(style) ? Value.Contains(style) : Current.Contains(style))
            result.Include(style);
    return result;
}

} // namespace

// ---- Formats of the control ----

TRECharFormat TCustomRichEdit2::GetCharFormat(TAttributeType Type) const
{
    if (Type == atDefaultText) {
        TRECharFormat r = RecordOf(FDefaultFormat);
        r.dwMask = AllCharBits;
        return r;
    }
    const QTextCursor c = textCursor();
    // A fragment stores only what differs from the default format, so its properties are laid over
    // FDefaultFormat before they are read. Without this, a face or size taken from the default
    // would read as empty or 0.
    auto resolved = [&](const QTextCharFormat &F) {
        QTextCharFormat r = FDefaultFormat;
        r.merge(F);
        return r;
    };
    if (!c.hasSelection()) {
        TRECharFormat r = RecordOf(resolved(c.charFormat()));
        r.dwMask = AllCharBits;
        return r;
    }
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    TRECharFormat first;
    uint32_t mask = AllCharBits;
    bool any = false;
    // The selection is the half-open range from start to end. A paragraph beginning exactly at end
    // is not visited, and with a selection from 5 to 10 a fragment covering 2 to 5 or one starting
    // at 10 is skipped.
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() >= end || f.position() + f.length() <= start)
                continue;
            const TRECharFormat r = RecordOf(resolved(f.charFormat()));
            // The first fragment supplies the values and the later ones only remove mask bits.
            // Where a bit is missing, the field still holds the first fragment's value, so callers
            // must check the mask before taking it as true of the whole selection.
            if (!any) {
                first = r;
                any = true;
            } else {
                mask &= SameBits(first, r);
            }
        }
    }
    // A selection may hold no fragment at all, such as one covering only a paragraph break. The
    // cursor's format then stands in, with the full mask.
    if (!any)
        first = RecordOf(resolved(c.charFormat()));
    first.dwMask = mask;
    return first;
}

void TCustomRichEdit2::SetCharFormat(TAttributeType Type, const TRECharFormat &Format)
{
    const QTextCharFormat change = ChangeOf(Format);
    if (Type == atDefaultText) {
        // The document receives only the font. Default colours and the control's own properties
        // live in FDefaultFormat alone, which is why the readers merge over it.
        FDefaultFormat.merge(change);
        document()->setDefaultFont(FDefaultFormat.font());
        return;
    }
    QTextCursor c = textCursor();
    // Without a selection there is no text to change, so the change goes into the format that the
    // next typed text will take.
    if (c.hasSelection())
        c.mergeCharFormat(change);
    else
        mergeCurrentCharFormat(change);
}

TREParaFormat TCustomRichEdit2::GetParaFormat() const
{
    const QTextCursor c = textCursor();
    QTextBlock block = document()->findBlock(c.selectionStart());
    // The paragraph holding the selection's end is included, even when the selection stops right
    // at its start. SetParaFormat uses the same range, so what is reported here covers the
    // paragraphs a change will reach.
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    TREParaFormat first = ParaRecordOf(block.blockFormat());
    uint32_t mask = AllParaBits;
    while (block.isValid() && block != last) {
        block = block.next();
        if (block.isValid())
            mask &= SameParaBits(first, ParaRecordOf(block.blockFormat()));
    }
    // Both offset bits stand for the same dxOffset field, so they are reported together.
    first.dwMask = mask | (mask & PFM_OFFSET ? PFM_OFFSETINDENT : 0);
    return first;
}

void TCustomRichEdit2::SetParaFormat(const TREParaFormat &Format)
{
    const QTextCursor sel = textCursor();
    QTextBlock block = document()->findBlock(sel.selectionStart());
    const QTextBlock last = document()->findBlock(sel.selectionEnd());
    // A cursor of its own walks the paragraphs, which leaves the user's selection where it is. The
    // edit block makes the whole change one undo step.
    QTextCursor c(document());
    c.beginEditBlock();
    while (block.isValid()) {
        c.setPosition(block.position());
        // Numbering goes first because it rewrites the block format and its list membership. If bf
        // were read before it, the setBlockFormat at the end would undo both.
        if (Format.dwMask & PFM_NUMBERING) {
            const int numbering = Format.wNumbering == PFN_BULLET ? 1 : (Format.wNumbering == 0 ? 0 : 2);
            SetBlockNumbering(c, numbering);
        }
        QTextBlockFormat bf = c.blockFormat();
        TREParaFormat cur = ParaRecordOf(bf);
        if (Format.dwMask & PFM_ALIGNMENT) {
            static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight,
                                                   Qt::AlignHCenter, Qt::AlignJustify};
            // The table is indexed by the PFA values 1 to 4, so 3 gives centred. Index 0 and
            // values beyond the table mean left.
            bf.setAlignment(aligns[Format.wAlignment <= PFA_JUSTIFY ? Format.wAlignment : PFA_LEFT]);
        }
        // SetBlockGeometry takes the indents and tab stops together, so cur and tabs begin with
        // the paragraph's present values and only the masked ones are replaced. Changing the right
        // indent alone thus passes the old first indent, offset and stops along.
        if (Format.dwMask & PFM_STARTINDENT)
            cur.dxStartIndent = Format.dxStartIndent;
        if (Format.dwMask & (PFM_OFFSET | PFM_OFFSETINDENT))
            cur.dxOffset = Format.dxOffset;
        if (Format.dwMask & PFM_RIGHTINDENT)
            cur.dxRightIndent = Format.dxRightIndent;
        std::vector<uint32_t> tabs = BlockTabs(bf);
        if (Format.dwMask & PFM_TABSTOPS) {
            tabs.clear();
            const int count = std::clamp<int>(Format.cTabCount, 0, MaxTabStops);
            for (int i = 0; i < count; ++i)
                tabs.push_back(static_cast<uint32_t>(Format.rgxTabs[static_cast<size_t>(i)]));
        }
        SetBlockGeometry(bf, cur.dxStartIndent, cur.dxOffset, cur.dxRightIndent, tabs, ScreenLogPixels());
        c.setBlockFormat(bf);
        if (block == last)
            break;
        block = block.next();
    }
    c.endEditBlock();
}

// ---- TTextAttributes2 ----

TTextAttributes2::TTextAttributes2(TCustomRichEdit2 *AOwner, TAttributeType AttributeType)
    : FRichEdit(AOwner), FType(AttributeType)
{
}

// Takes the snapshot that the reading methods answer from. Moving the selection does not renew it,
// so call this before reading values for a new place.
void TTextAttributes2::GetAttributes()
{
    FFormat = FRichEdit->GetCharFormat(FType);
}

// Writes the snapshot back under its own mask. After GetAttributes that mask names the uniform
// values only, so those that differ across the selection stay mixed. Before the first read the
// mask is 0 and nothing changes.
void TTextAttributes2::SetAttributes()
{
    FRichEdit->SetCharFormat(FType, FFormat);
}

// The setters pass a record masking only what they change. Reading back afterwards keeps the
// snapshot and its mask in step with the text.
void TTextAttributes2::Send(const TRECharFormat &Format)
{
    FRichEdit->SetCharFormat(FType, Format);
    GetAttributes();
}

void TTextAttributes2::Assign(const TTextAttributes2 &Source)
{
    TRECharFormat f;
    // Background and protection are left out of the mask. Their effect bits are copied along with
    // dwEffects below, but ChangeOf ignores them.
    f.dwMask = CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
               CFM_UNDERLINETYPE | CFM_STRIKEOUT | CFM_SUBSCRIPT | CFM_SUPERSCRIPT;
    const TRECharFormat &s = Source.FFormat;
    f.dwEffects = s.dwEffects;
    f.crTextColor = s.crTextColor;
    f.szFaceName = s.szFaceName;
    f.bCharSet = s.bCharSet;
    f.yHeight = s.yHeight;
    f.bUnderlineType = s.bUnderlineType;
    f.bPitchAndFamily = s.bPitchAndFamily;
    Send(f);
}

void TTextAttributes2::Assign(const QFont &Source)
{
    TRECharFormat f;
    f.dwMask =
        CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_STRIKEOUT | CFM_UNDERLINE | CFM_UNDERLINETYPE;
    f.szFaceName = Source.family();
    // A font sized in pixels has no point size of its own: it is taken at the screen's resolution.
    const double points = Source.pointSizeF() > 0
                              ? Source.pointSizeF()
                              : Source.pixelSize() * 72.0 / std::max(1, FRichEdit->ScreenLogPixels());
    // A font of 16 pixels at 96 pixels per inch is 12 points, hence 240 twips.
    f.yHeight = static_cast<int32_t>(std::lround(points * 20));
    if (Source.bold())
        f.dwEffects |= CFE_BOLD;
    if (Source.italic())
        f.dwEffects |= CFE_ITALIC;
    if (Source.strikeOut())
        f.dwEffects |= CFE_STRIKEOUT;
    if (Source.underline()) {
        f.dwEffects |= CFE_UNDERLINE;
        f.bUnderlineType = CFU_UNDERLINE;
    }
    Send(f);
    // This must follow Send, which reads the whole snapshot again and would overwrite a pitch set
    // before it.
    SetPitch(Source.fixedPitch() ? FIXED_PITCH : DEFAULT_PITCH);
}

void TTextAttributes2::AssignTo(QFont &Dest) const
{
    Dest.setFamily(FFormat.szFaceName);
    // An unknown size leaves the size Dest already has. A dotted underline arrives below as an
    // ordinary one, since QFont knows no kinds of line.
    if (FFormat.yHeight > 0)
        Dest.setPointSizeF(FFormat.yHeight / 20.0);
    Dest.setBold((FFormat.dwEffects & CFE_BOLD) != 0);
    Dest.setItalic((FFormat.dwEffects & CFE_ITALIC) != 0);
    Dest.setStrikeOut((FFormat.dwEffects & CFE_STRIKEOUT) != 0);
    Dest.setUnderline((FFormat.dwEffects & CFE_UNDERLINE) != 0);
    Dest.setFixedPitch(Pitch() == FIXED_PITCH);
}

TColor TTextAttributes2::BkColor() const
{
    return (FFormat.dwEffects & CFE_AUTOBACKCOLOR) ? NoBkColor : FFormat.crBackColor;
}

void TTextAttributes2::SetBkColor(TColor Value)
{
    TRECharFormat f;
    f.dwMask = CFM_BACKCOLOR;
    if (Value == NoBkColor)
        f.dwEffects = CFE_AUTOBACKCOLOR;
    else
        f.crBackColor = ColorToRGB(Value);
    Send(f);
}

void TTextAttributes2::SetCharset(uint8_t Value)
{
    TRECharFormat f;
    f.dwMask = CFM_CHARSET;
    f.bCharSet = Value;
    Send(f);
}

// Automatic colour is answered as clWindowText, and SetColor turns that same value back into
// automatic, so a colour read from one text can be given to another without fixing it to a certain
// shade.
TColor TTextAttributes2::Color() const
{
    return (FFormat.dwEffects & CFE_AUTOCOLOR) ? clWindowText : FFormat.crTextColor;
}

void TTextAttributes2::SetColor(TColor Value)
{
    TRECharFormat f;
    f.dwMask = CFM_COLOR;
    if (Value == clWindowText)
        f.dwEffects = CFE_AUTOCOLOR;
    else
        f.crTextColor = ColorToRGB(Value);
    Send(f);
}

TConsistentAttributes2 TTextAttributes2::ConsistentAttributes() const
{
    TConsistentAttributes2 result;
    // The default format always carries the full mask, which says nothing about a selection, so
    // the answer for it is the empty set.
    if (FType == atDefaultText)
        return result;
    const uint32_t m = FFormat.dwMask;
    const std::pair<uint32_t, TConsistentAttribute2> bits[] = {
        {CFM_BOLD, isBold},           {CFM_BACKCOLOR, isBackColor}, {CFM_COLOR, isColor},
        {CFM_FACE, isFace},           {CFM_ITALIC, isItalic},       {CFM_SIZE, isSize},
        {CFM_STRIKEOUT, isStrikeOut}, {CFM_SUBSCRIPT, isSubScript}, {CFM_SUPERSCRIPT, isSuperScript},
        {CFM_PROTECTED, isProtected}};
    for (const auto &[bit, item] : bits)
        if (m & bit)
            result.Include(item);
    // Uniform when both the effect and the kind of line agree, which a mixed selection never has.
    if ((m & CFM_UNDERLINE) && (m & CFM_UNDERLINETYPE))
        result.Include(isUnderline);
    return result;
}

// The charset is overwritten together with the face, so a caller wanting another one must call
// SetCharset after this.
void TTextAttributes2::SetName(const QString &Value)
{
    TRECharFormat f;
    f.dwMask = CFM_FACE | CFM_CHARSET;
    // The trip through the ANSI code page reduces the name to characters that it can hold, and the
    // cut leaves 31, the room a Windows face name has besides its closing 0.
    f.szFaceName = AnsiToString(StringToAnsi(Value)).left(31);
    f.bCharSet = SYMBOL_CHARSET;
    Send(f);
}

uint8_t TTextAttributes2::Pitch() const
{
    switch (FFormat.bPitchAndFamily & 3) {
    case FIXED_PITCH:
        return FIXED_PITCH;
    case VARIABLE_PITCH:
        return VARIABLE_PITCH;
    default:
        return DEFAULT_PITCH;
    }
}

// Changes only the snapshot and sends nothing to the control, so the next GetAttributes, including
// the one inside Send, replaces the value.
void TTextAttributes2::SetPitch(uint8_t Value)
{
    // The platform control took the pitch from the face alone; the value is kept for reading.
    FFormat.bPitchAndFamily = static_cast<uint8_t>((FFormat.bPitchAndFamily & ~3) | (Value & 3));
}

void TTextAttributes2::SetProtected(bool Value)
{
    TRECharFormat f;
    f.dwMask = CFM_PROTECTED;
    f.dwEffects = Value ? CFE_PROTECTED : 0;
    Send(f);
}

// Takes whole points: 12 is sent as 240 twips. A value of 0 or less has no effect, as ChangeOf
// skips it. Size divides back without rounding, so text of 10.5 points reads as 10.
void TTextAttributes2::SetSize(int32_t Value)
{
    TRECharFormat f;
    f.dwMask = CFM_SIZE;
    f.yHeight = Value * 20;
    Send(f);
}

TREFontStyles TTextAttributes2::Style() const
{
    return StylesOfFormat(FFormat);
}

// Gives the whole selection exactly these styles, clearing the rest. ChangeStyle is the one that
// keeps styles it was not told to change.
void TTextAttributes2::SetStyle(const TREFontStyles &Value)
{
    Send(StyleFormat(Value));
}

// Merges the named styles into the current ones separately for each stretch of text. If the
// selection is an underlined part followed by a plain part, and bold is both in Value and the only
// style named, the first becomes bold and underlined and the second just bold.
void TTextAttributes2::ChangeStyle(const TREFontStyles &Value, const TREFontStyles &Named)
{
    const TREFontStyles named = PairedStyles(Named);
    if (FType == atDefaultText) {
        Send(StyleFormat(MergedStyles(Style(), Value, named)));
        return;
    }
    QTextCursor c = FRichEdit->textCursor();
    if (!c.hasSelection()) {
        FRichEdit->SetCharFormat(FType, StyleFormat(MergedStyles(StylesOfFormat(FRichEdit->GetCharFormat(FType)),
                                                                 Value, named)));
        GetAttributes();
        return;
    }
    // Each stretch of one format gets its own result; collected first, as merging splits them.
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    QTextDocument *doc = FRichEdit->document();
    std::vector<std::pair<std::pair<int, int>, TREFontStyles>> parts;
    for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments can reach beyond the selection, so each is clipped to it: a fragment from
            // 3 to 9 under a selection from 5 to 20 gives 5 to 9.
            const int from = std::max(start, f.position());
            const int to = std::min(end, f.position() + f.length());
            if (from >= to)
                continue;
            // The current styles must include those inherited from the default format. StyleFormat
            // writes each style explicitly, so a bold default would otherwise be switched off by a
            // change of italic.
            QTextCharFormat resolved = FRichEdit->DefaultCharFormat();
            resolved.merge(f.charFormat());
            parts.push_back({{from, to}, MergedStyles(StylesOfFormat(RecordOf(resolved)), Value, named)});
        }
    QTextCursor edit(doc);
    edit.beginEditBlock();
    // Merging formats moves no characters, so the collected positions stay valid from one part to
    // the next. The edit block joins the parts into one undo step.
    for (const auto &[range, styles] : parts) {
        edit.setPosition(range.first);
        edit.setPosition(range.second, QTextCursor::KeepAnchor);
        edit.mergeCharFormat(ChangeOf(StyleFormat(styles)));
    }
    edit.endEditBlock();
    GetAttributes();
}

// Converts points to pixels in whole numbers, dropping the fraction: 10 points at 96 pixels per
// inch read as 13. SetHeight truncates too, so setting 13 gives 9 points.
int32_t TTextAttributes2::Height() const
{
    return Size() * FRichEdit->ScreenLogPixels() / 72;
}

void TTextAttributes2::SetHeight(int32_t Value)
{
    SetSize(Value * 72 / FRichEdit->ScreenLogPixels());
}

// ---- TParaAttributes2 ----

TParaAttributes2::TParaAttributes2(TCustomRichEdit2 *AOwner) : FRichEdit(AOwner) {}

void TParaAttributes2::GetAttributes()
{
    FParaFormat = FRichEdit->GetParaFormat();
}

// Writes the snapshot back under the mask from the last read, so values that differ between the
// selected paragraphs are left alone.
void TParaAttributes2::SetAttributes()
{
    FRichEdit->SetParaFormat(FParaFormat);
}

TParaAlignment TParaAttributes2::Alignment() const
{
    const int a = FParaFormat.wAlignment;
    // The PFA values 1 to 4 and TParaAlignment run in the same order, one apart, so both must keep
    // that order. A 0, as in a snapshot not yet read, gives left.
    return a >= PFA_LEFT && a <= PFA_JUSTIFY ? static_cast<TParaAlignment>(a - 1) : paaLeft;
}

void TParaAttributes2::SetAlignment(TParaAlignment Value)
{
    TREParaFormat f;
    f.dwMask = PFM_ALIGNMENT;
    f.wAlignment = static_cast<uint16_t>(Value + 1);
    FRichEdit->SetParaFormat(f);
    GetAttributes();
}

int32_t TParaAttributes2::FirstIndent() const
{
    return FRichEdit->TwipsToUnits(FParaFormat.dxStartIndent);
}

// Value is in the control's units and is stored in twips. As in the other setters, the record
// masks one field only, so the remaining paragraph values stay, and the snapshot is then read
// again.
void TParaAttributes2::SetFirstIndent(int32_t Value)
{
    TREParaFormat f;
    f.dwMask = PFM_STARTINDENT;
    f.dxStartIndent = FRichEdit->UnitsToTwips(Value);
    FRichEdit->SetParaFormat(f);
    GetAttributes();
}

int32_t TParaAttributes2::LeftIndent() const
{
    return FRichEdit->TwipsToUnits(FParaFormat.dxOffset);
}

void TParaAttributes2::SetLeftIndent(int32_t Value)
{
    TREParaFormat f;
    f.dwMask = PFM_OFFSET;
    f.dxOffset = FRichEdit->UnitsToTwips(Value);
    FRichEdit->SetParaFormat(f);
    GetAttributes();
}

int32_t TParaAttributes2::RightIndent() const
{
    return FRichEdit->TwipsToUnits(FParaFormat.dxRightIndent);
}

void TParaAttributes2::SetRightIndent(int32_t Value)
{
    TREParaFormat f;
    f.dwMask = PFM_RIGHTINDENT;
    f.dxRightIndent = FRichEdit->UnitsToTwips(Value);
    FRichEdit->SetParaFormat(f);
    GetAttributes();
}

TNumbStyle TParaAttributes2::Numbering() const
{
    if (FParaFormat.wNumbering == PFN_BULLET)
        return nusBullet;
    return FParaFormat.wNumbering == 0 ? nusNone : nusNumbers;
}

void TParaAttributes2::SetNumbering(TNumbStyle Value)
{
    if (Value == nusNone) {
        SetLeftIndent(0);
    } else {
        // Bullets and numbers need room to the left of the text: at least 360 twips, a quarter of
        // an inch. A larger indent is kept, while turning numbering off above resets the indent to
        // 0.
        const int32_t minimum = FRichEdit->TwipsToUnits(360);
        if (LeftIndent() < minimum)
            SetLeftIndent(minimum);
    }
    TREParaFormat f;
    f.dwMask = PFM_NUMBERING;
    f.wNumbering = Value == nusBullet ? PFN_BULLET : (Value == nusNumbers ? PFN_ARABIC : 0);
    if (Value == nusNumbers) {
        f.dwMask |= PFM_NUMBERINGSTART | PFM_NUMBERINGSTYLE;
        f.wNumberingStart = 1;
        f.wNumberingStyle = PFNS_PERIOD;
    }
    FRichEdit->SetParaFormat(f);
    GetAttributes();
    // The selection has not moved, so the reaction is run by hand to let OnSelectionChange and a
    // linked ruler pick up the new indent and numbering.
    FRichEdit->NotifySelectionChange();
}

void TParaAttributes2::SetTabCount(int32_t Value)
{
    TREParaFormat f;
    f.dwMask = PFM_TABSTOPS;
    // Clamping keeps the count within rgxTabs. Going from 2 stops to 4 sends the two known entries
    // followed by two zeros, and a smaller count drops the last stops.
    f.cTabCount = static_cast<int16_t>(std::clamp(Value, 0, MaxTabStops));
    // The count alone: the positions the control keeps for the first stops stay.
    for (int i = 0; i < f.cTabCount && i < FParaFormat.cTabCount; ++i)
        f.rgxTabs[static_cast<size_t>(i)] = FParaFormat.rgxTabs[static_cast<size_t>(i)];
    FRichEdit->SetParaFormat(f);
    GetAttributes();
}

TSameParaAttributes TParaAttributes2::SameParaAttributes() const
{
    TSameParaAttributes result;
    const uint32_t m = FParaFormat.dwMask;
    if (m & PFM_ALIGNMENT)
        result.Include(isAlignment);
    if (m & PFM_STARTINDENT)
        result.Include(isFirstIndent);
    if (m & (PFM_OFFSET | PFM_OFFSETINDENT))
        result.Include(isLeftIndent);
    if (m & PFM_RIGHTINDENT)
        result.Include(isRightIndent);
    if (m & PFM_NUMBERING)
        result.Include(isNumbering);
    if (m & PFM_TABSTOPS)
        result.Include(isTabs);
    return result;
}

// Unpacks position, justification and filler from one entry of the snapshot. An index past the
// count but below MaxTabStops reads an entry of 0.
TRETabInfo TParaAttributes2::GetTab(int32_t Index) const
{
    if (Index < 0 || Index >= MaxTabStops)
        return {};
    const auto value = static_cast<uint32_t>(FParaFormat.rgxTabs[static_cast<size_t>(Index)]);
    TRETabInfo info;
    info.Pos = FRichEdit->TwipsToUnits(TabTwips(value));
    // Kinds beyond the last enumerator are cut to it, so the casts give only values that the enums
    // declare.
    info.Justify = static_cast<TTabJustify>(std::min(TabJustify(value), static_cast<int>(tjLine)));
    info.Filler = static_cast<TTabFiller>(std::min(TabFiller(value), static_cast<int>(tfDoubleLine)));
    return info;
}

void TParaAttributes2::SetTab(int32_t Index, const TRETabInfo &Value)
{
    if (Index < 0 || Index >= MaxTabStops)
        return;
    // The other stops stay: a format holding only this one would move them all to 0.
    GetAttributes();
    TREParaFormat f = FParaFormat;
    f.dwMask = PFM_TABSTOPS;
    // Setting a stop past the end extends the count: with 2 stops, index 4 makes the count 5 and
    // leaves entries 2 and 3 at 0. An index within the count replaces that stop only.
    f.cTabCount = static_cast<int16_t>(std::max<int>(FParaFormat.cTabCount, Index + 1));
    f.rgxTabs[static_cast<size_t>(Index)] =
        static_cast<int32_t>(TabValue(FRichEdit->UnitsToTwips(Value.Pos), Value.Justify, Value.Filler));
    FRichEdit->SetParaFormat(f);
    GetAttributes();
}
