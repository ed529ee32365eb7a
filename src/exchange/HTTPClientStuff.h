#pragma once

// The one client of the maker's content server: scrambled commands to the server script, whose
// answers come back scrambled as lines of name and value or as a stream of filer values, and
// plain file downloads. Every request blocks in a local event loop that holds user input back;
// requests never nest. Main thread only.

#include "Exceptions.h"
#include "Fuellungen.h"
#include "HttpFetch.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>

class TMemoryStream;

// What a transfer fetches; each kind has its own answer cap.
enum THTTPContentKind : uint8_t {
    hckAnswer,    // command answers: 1 MiB
    hckList,      // list answers: 4 MiB
    hckThumbnail, // previews: 4 MiB
    hckFile       // pictures, layouts, textures: 64 MiB
};
int64_t ContentKindCap(THTTPContentKind Kind);

// Largest inflated catalogue and picture.
inline constexpr int64_t MaxInflatedCatalogue = int64_t(16) << 20;
inline constexpr int64_t MaxInflatedPicture = int64_t(64) << 20;

// A request was made while another one waits for its answer.
class EHTTPClientBusy : public Exception
{
public:
    EHTTPClientBusy();
};

using TScrambleTable = std::span<const uint32_t, 512>;
// The table shared with the server.
TScrambleTable QueryScrambleTable();

// "CMD=" + Command, then "&" + Params when there are any.
QString BuildCommandQuery(const QString &Command, const QString &Params);
// Prefix + "&" (only after a non-empty Prefix) + Key + "=" + Value. "%", "&", "=", "+", "#" and
// control characters of Key and Value go as "%" and two hexadecimal digits, so they cannot split
// the query.
QString AddQueryParam(const QString &Prefix, const QString &Key, const QString &Value);
// "%" and the start index, then "%" and each byte of the query (in the one-byte code page) XORed
// with the table entry of its index, all as two upper-case hexadecimal digits.
QString ScrambleQuery(const QString &Query);
QString ScrambleQuery(const QString &Query, uint8_t StartIndex, TScrambleTable Table);
QString UnscrambleAnswer(const QString &Answer);
QString UnscrambleAnswer(const QString &Answer, TScrambleTable Table);
// The first byte is the start index; the rest is decoded in place; the stream is left at 1.
void UnscrambleStream(TMemoryStream &Stream);
void UnscrambleStream(TMemoryStream &Stream, TScrambleTable Table);
// "YYYY-MM-DD hh:mm:ss"; an invalid (null) date-time when the parts do not form one.
QDateTime ParseAnswerDateTime(const QString &Text);
// Blanks become "%20" and umlauts the server's two-character forms ("ü" → "u:").
QString EncodeServerName(const QString &Name);
QString DecodeUmlauts(const QString &Name);
// A name from the server may be used as one path segment: not empty, not "." or "..", and
// without "/", "\", "?", "#", "%" or control characters.
bool IsPlainPathSegment(const QString &Name);
// Reads a list answer from the stream's position: the tag, then "T" and a name per entry, up to
// the first string that is not "T". False (Names empty) when the tag differs; names that are not
// plain path segments are skipped. Filer read errors pass to the caller.
bool ReadListAnswer(TMemoryStream &Stream, const QString &Tag, QStringList &Names);

class THTTPClient : public ITextureServer
{
public:
    THTTPClient();

    // The server script's address, from the content server's base address.
    QString ServerURL() const;

    bool SendCommand(const QString &Command, const QString &Params);
    bool SendCommandStream(const QString &Command, const QString &Params, TMemoryStream &Stream,
                           THTTPContentKind Kind = hckList);
    bool CheckConnection();

    // Filename is a complete address. True when more than 10 bytes arrived.
    bool DownloadFile(const QString &Filename, TMemoryStream &Stream, THTTPContentKind Kind = hckFile);
    bool DownloadTextFile(const QString &Filename, QString &Text);
    bool DownloadTexturInfo(const QString &Filename, QString &Text);
    bool DownloadTextur(const QString &Filename, TMemoryStream &Stream);
    bool DownloadVorlage(const QString &Filename, TMemoryStream &Stream, THTTPContentKind Kind = hckFile);
    bool GetDirEntries(const QString &DirName, TMemoryStream &Stream);
    bool GetTextFiles(const QString &DirName, QStringList &Filenames) override;
    // Downloads and inflates; EDecompressionError when the data cannot be inflated within MaxOut.
    bool ReadCompressed(const QString &ServerFile, TMemoryStream &Stream, int64_t MaxOut);

    QString AnswerAsString(const QString &Name) const;
    bool AnswerAsBoolean(const QString &Name) const;
    int32_t AnswerAsInteger(const QString &Name) const;
    QDateTime AnswerAsDateTime(const QString &Name) const;
    const QStringList &Answer() const { return FAnswer; }

    void HTTPWorkBegin(int64_t Announced);
    void HTTPWork(int64_t Received);
    // Receives the progress per cent of downloads whose size was announced (the status window).
    void SetProgressHandler(std::function<void(int32_t Percent)> Handler) { FProgress = std::move(Handler); }

    // How the last transfer ended.
    THttpFetchResult LastResult() const { return FLastResult; }

    // Protocol names and base addresses; they must match the server.
    static QString CheckCommand();
    static QString EchoKey();
    static QString DirListCommand();
    static QString TextFilesCommand();
    static QString FolderKey();
    static QString ListKey();
    static QString TexturBaseURL();
    static QString TexturInfoSuffix();
    static QString VorlagenBaseURL();

private:
    bool Fetch(const QString &Url, QByteArray &Body, THTTPContentKind Kind);

    QStringList FAnswer;
    int64_t FCountMax = 0;
    THttpFetchResult FLastResult = hfOk;
    std::function<void(int32_t)> FProgress;
};

// The one client of the run.
THTTPClient &HTTPClient();
