#include "Fuellungen.h"

#include "Basics.h"
#include "GPTextureStuff.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// Not owned; set by the server client at its start-up, main thread only.
ITextureServer *Server = nullptr;

// The server folder of the texture files, kept out of the program's plain strings.
constexpr float TextureFolderCodes[] = {116.0f, 101.0f, 120.0f, 116.0f, 117.0f, 114.0f, 101.0f};

} // namespace

void SetTextureServer(ITextureServer *Value)
{
    Server = Value;
}

ITextureServer *TextureServer()
{
    return Server;
}

bool GetNewTextureFiles(QStringList &List)
{
    try {
        return GetNewTextureFiles(List, FillPatternFolder());
    } catch (...) {
        return false;
    }
}

bool GetNewTextureFiles(QStringList &List, const QString &PatternFolder)
{
    try {
        List.clear();
        if (!Server || !Server->GetTextFiles(BuildHiddenString(TextureFolderCodes), List))
            return false;
        const QDir folder(PatternFolder);
        for (qsizetype i = List.size() - 1; i >= 0; --i) {
            const QFileInfo entry(List[i]);
            if (QFileInfo::exists(folder.filePath(entry.fileName())))
                List.removeAt(i);
            else
                List[i] = entry.completeBaseName();
        }
        return !List.isEmpty();
    } catch (...) {
        return false;
    }
}
