#pragma once

// RTF in and out of the rich-edit control's document. The reader takes what the control and
// its predecessors wrote into layout files; the writer writes the subset the card's RTF
// painter reads. Values the platform control kept in twips are kept in twips here too, as
// properties of the text formats, so a text read and written again keeps its numbers.

#include <QByteArray>
#include <QString>
#include <QTextFormat>

#include <cstdint>
#include <vector>

class QTextDocument;
class QTextBlockFormat;

enum TRichTextProperty : int {
    rpCharset = QTextFormat::UserProperty + 1, // int: character set of the face
    rpPitch,                                   // int: pitch and family byte
    rpProtected,                               // bool
    rpStartIndent,                             // int twips: first line from the left edge
    rpOffset,                                  // int twips: following lines relative to the first
    rpRightIndent,                             // int twips
    rpTabs,                                    // QList<QVariant> of uint32 tab values
    rpNumbering                                // int: 0 none, 1 bullets, 2 numbers
};

// A tab stop value: bits 0-23 twips, 24-27 justification, 28-31 filler.
constexpr uint32_t TabValue(int32_t Twips, int Justify, int Filler)
{
    return (static_cast<uint32_t>(Twips) & 0xFFFFFFu) | (static_cast<uint32_t>(Justify & 15) << 24) |
           (static_cast<uint32_t>(Filler & 15) << 28);
}
constexpr int32_t TabTwips(uint32_t Value)
{
    return static_cast<int32_t>(Value & 0xFFFFFFu);
}
constexpr int TabJustify(uint32_t Value)
{
    return static_cast<int>((Value >> 24) & 15);
}
constexpr int TabFiller(uint32_t Value)
{
    return static_cast<int>(Value >> 28);
}

constexpr int MaxTabStops = 32;

std::vector<uint32_t> BlockTabs(const QTextBlockFormat &Format);
// Stores the paragraph's indents and tab stops and sets the document's own geometry from them.
void SetBlockGeometry(QTextBlockFormat &Format, int32_t StartIndent, int32_t Offset, int32_t RightIndent,
                      const std::vector<uint32_t> &Tabs, int ScreenLogPixels);

// True when Text starts as RTF does.
bool LooksLikeRtf(const QByteArray &Text);
// Replaces the document's content; LF, CR and CR LF each end a paragraph.
void ReadPlainIntoDocument(const QString &Text, QTextDocument &Doc);
// Replaces the document's content with the RTF; false (document untouched) when it is not RTF.
bool ReadRtfIntoDocument(const QByteArray &Rtf, QTextDocument &Doc, int ScreenLogPixels);
// The whole document as RTF. Defaults stands for the text's properties not set in its formats.
QByteArray WriteDocumentRtf(const QTextDocument &Doc, const QTextCharFormat &Defaults);
