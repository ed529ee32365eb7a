#include "OleClassName.h"

#include "OlePresentation.h"

#include <cstdint>

namespace {

constexpr int64_t CompObjHeaderBytes = 28;

class TCompObjReader
{
public:
    explicit TCompObjReader(const QByteArray &Bytes) : FBytes(Bytes) {}

    bool U32(uint32_t &Value)
    {
        if (Left() < 4)
            return false;
        const auto *p = reinterpret_cast<const uint8_t *>(FBytes.constData()) + FAt;
        Value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        FAt += 4;
        return true;
    }
    bool AtEnd() const { return Left() == 0; }
    bool Skip(int64_t Count)
    {
        if (Count < 0 || Count > Left())
            return false;
        FAt += Count;
        return true;
    }
    // A length-prefixed ANSI string; the length counts the closing zero, 0 means none.
    bool AnsiString(QString &Text)
    {
        uint32_t Length = 0;
        if (!U32(Length) || Length > Left())
            return false;
        const QByteArray Raw = FBytes.mid(static_cast<qsizetype>(FAt), static_cast<qsizetype>(Length));
        FAt += Length;
        const qsizetype End = Raw.indexOf('\0');
        // The 8-bit text of the object's code page; the names are plain ASCII in practice.
        Text = QString::fromLatin1(End < 0 ? Raw : Raw.left(End));
        return true;
    }
    // A standard format (a marker and its number) or a registered one named by a string.
    bool ClipboardFormat()
    {
        uint32_t Marker = 0;
        if (!U32(Marker))
            return false;
        if (Marker == 0)
            return true;
        if (Marker == 0xFFFFFFFFu || Marker == 0xFFFFFFFEu)
            return Skip(4);
        return Skip(Marker);
    }

private:
    int64_t Left() const { return FBytes.size() - FAt; }
    const QByteArray &FBytes;
    int64_t FAt = 0;
};

} // namespace

QString CompObjClassName(const QByteArray &CompObj)
{
    TCompObjReader r(CompObj);
    QString UserType, ProgId;
    if (!r.Skip(CompObjHeaderBytes) || !r.AnsiString(UserType) || !r.ClipboardFormat())
        return QString();
    // Older writers end the stream after the clipboard format: no ProgID, the user type names it.
    if (!r.AtEnd() && !r.AnsiString(ProgId))
        return QString();
    return ProgId.isEmpty() ? UserType : ProgId;
}

QString OleObjectClassName(const QByteArray &Object)
{
    QByteArray Compound, CompObj;
    if (!SplitOleObject(Object, Compound) || !ReadOleStream(Compound, "\x01"
                                                                      "CompObj",
                                                            CompObj))
        return QString();
    return CompObjClassName(CompObj);
}
