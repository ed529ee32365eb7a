#pragma once

// The card's own RTF painter: a reader for the subset of RTF that the rich-edit control writes,
// a line layout in twips with word wrap, indents, tab stops with leaders, bullets and
// justification, and a painter on the GDI+ layer. One painting parses, lays out and draws;
// nothing outlives the call, so the zoom thread and the main thread may paint at once.

#include "GdiPStuff.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

enum TRTFRunFlag : uint8_t {
    rfBold = 1,
    rfItalic = 2,
    rfUnderline = 4,
    rfDottedUnderline = 8,
    rfStrikeOut = 16,
    rfSuperscript = 32,
    rfSubscript = 64
};

struct TRTFTabStop
{
    int32_t Position = 0; // twips
    uint8_t Kind = 0;     // 0 left, 1 centre, 2 right, 3 decimal
    uint8_t Leader = 0;   // 0 none, 1 dots, 2 hyphens, 3 underline, 4 thick line, 5 equal signs
};

struct TRTFRun
{
    int32_t Font = 0;      // position in the font table
    float Size = 12;       // points
    int32_t Color = 0;     // colour-table index
    int32_t Highlight = 0; // colour-table index, 0 none
    uint8_t Flags = 0;     // TRTFRunFlag bits
    QString Text;
};

struct TRTFParagraph
{
    uint8_t Alignment = 0; // 0 left, 1 right, 2 centre, 3 justified
    int32_t FirstIndent = 0;
    int32_t LeftIndent = 0;
    int32_t RightIndent = 0;
    float RightEdge = 0;
    std::vector<TRTFTabStop> TabStops;
    int32_t BulletFont = 0;
    QString BulletText;
    std::vector<TRTFRun> Runs;
};

struct TRTFDocument
{
    QStringList FontNames;
    std::vector<ARGB> Colors;
    std::vector<TRTFParagraph> Paragraphs;
};

// The document model of an RTF text, as the painter sees it; nil when the text has no "{".
std::unique_ptr<TRTFDocument> ReadRTFDocument(const QByteArray &RTF);

// Paints RTF into Rect (in the graphics' page units), turned by -Angle degrees about the
// rectangle's centre and placed vertically by AlignmentV. Answers the status of restoring the
// graphics state.
Status DrawRTF(TMyGraphics &Graphics, const QByteArray &RTF, const TGPRectF &Rect, float Angle,
               StringAlignment AlignmentV);
Status PaintRTF(TMyGraphics &Graphics, const QByteArray &RTF, const TGPRectF &Rect,
                StringAlignment AlignmentV, float Angle);
