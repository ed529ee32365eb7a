// The stored record of a formatted text, version 2 (version 1 marks variables with a Boolean
// instead of the part kind).

#include "MyFormText.h"

#include "Exceptions.h"
#include "Filer.h"

#include <cmath>

namespace {

constexpr int32_t FormTextVersion = 2;

[[noreturn]] void InvalidRecord()
{
    throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
}

// Far beyond the 150 points the font dialogs offer; a larger size can only be damage, and its
// glyphs would outgrow what the font layer measures.
constexpr double MaxFontSize = 1000.0;

// +infinity stands for the default size; other values that are not sizes are damage.
float ReadFontSize(TReader &Reader)
{
    const double v = Reader.ReadFloat();
    if (v == std::numeric_limits<double>::infinity())
        return MFTUnset;
    if (!(v > 0 && v <= MaxFontSize))
        InvalidRecord();
    return static_cast<float>(v);
}

uint32_t ReadColor(TReader &Reader)
{
    return static_cast<uint32_t>(Reader.ReadInt64() & 0xFFFFFFFF);
}

void WriteColor(TWriter &Writer, uint32_t Color)
{
    Writer.WriteInteger(static_cast<int64_t>(Color));
}

std::unique_ptr<TMyFormTextPart> ReadPart(TMyFormTextParagraph *Para, TReader &Reader, int32_t Kind)
{
    switch (Kind) {
    case mftkText:
        return std::make_unique<TMyFormTextPart>(Para, Reader);
    case mftkVariable:
        return std::make_unique<TMyFormTextVariable>(Para, Reader);
    case mftkFunction:
        return std::make_unique<TMyFormTextFunction>(Para, Reader);
    default:
        InvalidRecord();
    }
}

} // namespace

// ---- Parts ----

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent, TReader &Reader)
    : TMyFormTextPart(Parent, mfttNone)
{
    FText = Reader.ReadString();
    FTerminator = Reader.ReadOrdinal<TMFTTerminator>(MFTTerminatorCount);
    FFontName = Reader.ReadString();
    FFontSize = ReadFontSize(Reader);
    FBold = Reader.ReadOrdinal<TBoolState>(3);
    FItalic = Reader.ReadOrdinal<TBoolState>(3);
    FFontColor = ReadColor(Reader);
    FUppercase = Reader.ReadBoolean();
    FSmallCaps = Reader.ReadBoolean();
    FUnderline = Reader.ReadOrdinal<TMyFormTextUnderline>(MyFormTextUnderlineCount);
    FUnderWord = Reader.ReadBoolean();
    FUnderColor = ReadColor(Reader);
    FBackColor = ReadColor(Reader);
}

TMyFormTextVariable::TMyFormTextVariable(TMyFormTextParagraph *Parent, TReader &Reader)
    : TMyFormTextPart(Parent, Reader)
{
    FVarName = Reader.ReadString();
    // A placeholder is one character wherever offsets are counted.
    FText = QString(QChar(MFTPlaceholderChar));
    FTerminator = mfttVarBreak;
}

TMyFormTextFunction::TMyFormTextFunction(TMyFormTextParagraph *Parent, TReader &Reader)
    : TMyFormTextPart(Parent, Reader)
{
    FFuncText = Reader.ReadString();
    FText = QString(QChar(MFTPlaceholderChar));
    FTerminator = mfttVarBreak;
}

void TMyFormTextPart::WriteAttributes(TWriter &Writer, const QString &Text, TMFTTerminator Terminator,
                                      int32_t Kind) const
{
    Writer.WriteBoolean(true);
    Writer.WriteInteger(Kind);
    Writer.WriteString(Text);
    Writer.WriteInteger(static_cast<int32_t>(Terminator));
    Writer.WriteString(FFontName);
    Writer.WriteFloat(FFontSize);
    Writer.WriteInteger(static_cast<int32_t>(FBold));
    Writer.WriteInteger(static_cast<int32_t>(FItalic));
    WriteColor(Writer, FFontColor);
    Writer.WriteBoolean(FUppercase);
    Writer.WriteBoolean(FSmallCaps);
    Writer.WriteInteger(static_cast<int32_t>(FUnderline));
    Writer.WriteBoolean(FUnderWord);
    WriteColor(Writer, FUnderColor);
    WriteColor(Writer, FBackColor);
}

void TMyFormTextPart::Write(TWriter &Writer) const
{
    Write(Writer, FText, FTerminator);
}

void TMyFormTextPart::Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const
{
    WriteAttributes(Writer, Text, Terminator, mftkText);
}

void TMyFormTextVariable::Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const
{
    WriteAttributes(Writer, Text, Terminator, mftkVariable);
    Writer.WriteString(FVarName);
}

void TMyFormTextFunction::Write(TWriter &Writer, const QString &Text, TMFTTerminator Terminator) const
{
    WriteAttributes(Writer, Text, Terminator, mftkFunction);
    Writer.WriteString(FFuncText);
}

// ---- Paragraphs ----

TMyFormTextParagraph::TMyFormTextParagraph(TMyFormText *Parent, TReader &Reader, int32_t Version)
    : FParent(Parent)
{
    // Paragraphs never carry the mixed-selection mark.
    FJustification = Reader.ReadOrdinal<TBTJustification>(btjustHard);
    FMarginTop = Reader.ReadSingle(MaxStoredExtent);
    FMarginBottom = Reader.ReadSingle(MaxStoredExtent);
    FIndentFirst = Reader.ReadSingle(MaxStoredExtent);
    FIndentLeft = Reader.ReadSingle(MaxStoredExtent);
    FIndentRight = Reader.ReadSingle(MaxStoredExtent);
    FLineDistance = Reader.ReadOrdinal<TMyFormTextLineDistance>(MyFormTextLineDistanceCount);
    FProportional = Reader.ReadSingle(MaxStoredExtent);
    FMinLineHeight = Reader.ReadSingle(MaxStoredExtent);
    FLeading = Reader.ReadSingle(MaxStoredExtent);
    FBackColor = ReadColor(Reader);
    ReadParts(Reader, Version);
}

void TMyFormTextParagraph::ReadParts(TReader &Reader, int32_t Version)
{
    while (Reader.ReadBoolean()) {
        int32_t kind = mftkText;
        if (Version == 1)
            kind = Reader.ReadBoolean() ? mftkVariable : mftkText;
        else
            kind = Reader.ReadInteger();
        AddPart(ReadPart(this, Reader, kind));
    }
    // Every paragraph keeps a part to hold its end.
    if (FParts.empty())
        AddPart(std::make_unique<TMyFormTextPart>(this, mfttParaEnd));
}

void TMyFormTextParagraph::WriteAttributes(TWriter &Writer) const
{
    Writer.WriteBoolean(true);
    Writer.WriteInteger(static_cast<int32_t>(FJustification));
    Writer.WriteFloat(FMarginTop);
    Writer.WriteFloat(FMarginBottom);
    Writer.WriteFloat(FIndentFirst);
    Writer.WriteFloat(FIndentLeft);
    Writer.WriteFloat(FIndentRight);
    Writer.WriteInteger(static_cast<int32_t>(FLineDistance));
    Writer.WriteFloat(FProportional);
    Writer.WriteFloat(FMinLineHeight);
    Writer.WriteFloat(FLeading);
    WriteColor(Writer, FBackColor);
}

void TMyFormTextParagraph::Write(TWriter &Writer) const
{
    WriteAttributes(Writer);
    for (const auto &part : FParts)
        part->Write(Writer);
    Writer.WriteBoolean(false);
}

// ---- Text ----

void TMyFormText::Write(TWriter &Writer) const
{
    Writer.WriteInteger(FormTextVersion);
    for (const auto &para : FParagraphs)
        para->Write(Writer);
    Writer.WriteBoolean(false);
}

bool TMyFormText::Read(TReader &Reader)
{
    ClearParas();
    try {
        const int32_t version = Reader.ReadInteger();
        if (version > FormTextVersion)
            return false;
        // A paragraph joins the text only once it is read whole, so a damaged record keeps
        // everything before the damage.
        while (Reader.ReadBoolean())
            AddPara(std::make_unique<TMyFormTextParagraph>(this, Reader, version));
        return true;
    } catch (const Exception &) {
        return false;
    }
}
