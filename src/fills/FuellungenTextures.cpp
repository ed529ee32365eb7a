/*
 * Asks the content server for its texture files and reduces the answer to the names of packages
 * that no given folder holds. Every overload ends in the last function, which does the request and
 * the filtering, and failures leave the list empty.
 */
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
    // False covers both "no answer" and "nothing new"; callers who must tell them apart use
    // AskNewTextureFiles.
    return AskNewTextureFiles(List) == ntNeuePakete;
}

TNewTextureAnswer AskNewTextureFiles(QStringList &List)
{
    // The folder list is built before the inner function's own try begins, so this one catches
    // what that raises.
    try {
        return AskNewTextureFiles(List, QStringList{FillPatternFolder(), UserFillPatternFolder()});
    } catch (...) {
        List.clear();
        return ntKeineAntwort;
    }
}

bool GetNewTextureFiles(QStringList &List, const QString &PatternFolder)
{
    return GetNewTextureFiles(List, QStringList{PatternFolder});
}

bool GetNewTextureFiles(QStringList &List, const QStringList &PatternFolders)
{
    return AskNewTextureFiles(List, PatternFolders) == ntNeuePakete;
}

TNewTextureAnswer AskNewTextureFiles(QStringList &List, const QStringList &PatternFolders)
{
    try {
        List.clear();
        if (!Server || !Server->GetTextFiles(BuildHiddenString(TextureFolderCodes), List)) {
            // A failed request may have left some names behind.
            List.clear();
            return ntKeineAntwort;
        }
        // An installed package has its description beside the textures folder.
        const auto installed = [&PatternFolders](const QFileInfo &Entry) {
            for (const QString &folder : PatternFolders) {
                const QDir dir(folder);
                // For "wood.jpg" either "wood.jpg" or "wood.txt" in one folder is enough.
                if (QFileInfo::exists(dir.filePath(Entry.fileName())) ||
                    QFileInfo::exists(dir.filePath(Entry.completeBaseName() + QStringLiteral(".txt"))))
                    return true;
            }
            return false;
        };
        // Runs backwards so that removeAt shifts only entries already handled.
        for (qsizetype i = List.size() - 1; i >= 0; --i) {
            const QFileInfo entry(List[i]);
            if (installed(entry))
                List.removeAt(i);
            else
                List[i] = entry.completeBaseName();
        }
        return List.isEmpty() ? ntNichtsNeues : ntNeuePakete;
    } catch (...) {
        List.clear();
        return ntKeineAntwort;
    }
}
