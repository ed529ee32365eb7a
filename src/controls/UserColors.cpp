/*
 * Keeps one process-wide list of recent colours, creates it on demand and moves it to and from a
 * stream. Start-up puts the defaults in place and then tries the file; shut-down saves before it
 * frees the list. The file functions use the same record reader and writer that callers can apply
 * to their own streams.
 */
#include "UserColors.h"

#include "BlendFill.h"
#include "FileStuff.h"
#include "Filer.h"
#include "Stream.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <memory>

namespace {

// A null pointer means not yet made or already freed, which an empty list could not express.
std::unique_ptr<std::vector<ARGB>> &List()
{
    static std::unique_ptr<std::vector<ARGB>> list;
    return list;
}

} // namespace

std::vector<ARGB> &UserColors()
{
    if (!List())
        List() = std::make_unique<std::vector<ARGB>>(DefaultUserColors());
    return *List();
}

std::vector<ARGB> DefaultUserColors()
{
    std::vector<ARGB> colors{0xFF000000};
    for (int h = 0; h < 360; h += 30)
        colors.push_back(HSVToGpColor(h, 100, 100));
    colors.push_back(0xFFFFFFFF);
    return colors;
}

void InitUserColors()
{
    List() = std::make_unique<std::vector<ARGB>>(DefaultUserColors());
    try {
        LoadUserColors();
    } catch (const std::exception &) {
        // A damaged file leaves the defaults; the next shut-down writes a sound one.
    }
}

void DoneUserColors()
{
    if (!List())
        return;
    try {
        SaveUserColors();
    } catch (const std::exception &) {
        // Nothing to tell at shut-down; the old file stays as it was.
    }
    // Freed only after saving: WriteUserColors goes through UserColors, which would otherwise
    // create the defaults anew and save those.
    List().reset();
}

QString UserColorsFileName()
{
    return GetLocalAppDataFolder() + ExtractFileBaseName(QCoreApplication::applicationFilePath()) +
           QStringLiteral(".clrs");
}

void LoadUserColors()
{
    const QString name = UserColorsFileName();
    if (!QFile::exists(name))
        return;
    TMemoryStream stream;
    stream.LoadFromFile(name);
    TReader reader(stream);
    ReadUserColors(reader);
}

void SaveUserColors()
{
    // The record is completed in memory first, so an error while building it does not touch the
    // file.
    TMemoryStream stream;
    TWriter writer(stream);
    WriteUserColors(writer);
    stream.SaveToFile(UserColorsFileName());
}

void ReadUserColors(TReader &Reader)
{
    const int32_t count = Reader.ReadInteger();
    // Every colour takes at least two bytes.
    Reader.CheckCount(count, 2);
    std::vector<ARGB> colors;
    colors.reserve(static_cast<size_t>(std::min(count, MaxUserColors)));
    // Entries beyond the limit are still read, which leaves the reader just behind the record.
    for (int32_t i = 0; i < count; ++i) {
        // Opaque black is written as -16777216; masking the sign-extended value gives 0xFF000000
        // again.
        const auto c = static_cast<ARGB>(static_cast<uint64_t>(Reader.ReadInt64()) & 0xFFFFFFFFu);
        if (i < MaxUserColors)
            colors.push_back(c);
    }
    UserColors() = std::move(colors);
}

void WriteUserColors(TWriter &Writer)
{
    const std::vector<ARGB> &colors = UserColors();
    Writer.WriteInteger(static_cast<int32_t>(colors.size()));
    for (const ARGB c : colors)
        Writer.WriteInteger(static_cast<int32_t>(c));
}

// With A, B, C listed, adding C gives C, A, B. Alpha counts in the comparison.
void AddUserColor(ARGB Color)
{
    std::vector<ARGB> &colors = UserColors();
    const auto it = std::find(colors.begin(), colors.end(), Color);
    if (it != colors.end())
        colors.erase(it);
    colors.insert(colors.begin(), Color);
    if (colors.size() > static_cast<size_t>(MaxUserColors))
        colors.resize(MaxUserColors);
}
