/*
 * Sends commands to the content server and downloads files from it. Commands are built as a query,
 * scrambled and sent; the answer is unscrambled either into text lines kept in FAnswer or into the
 * caller's stream. Downloads skip the scrambling and pass the received bytes on. Requests run
 * through Fetch, which sets the limits, records FLastResult and throws when the client is busy.
 * The AnswerAs functions read the lines of the last SendCommand, so values must be taken before
 * the next one.
 */
#include "HTTPClientStuff.h"

#include "Basics.h"
#include "Filer.h"
#include "ServerAddresses.h"
#include "Stream.h"
#include "ZipLowLevel.h"

#include <QRandomGenerator>

#include <cmath>

namespace {

// "cgi-bin/zvc.cgi"
constexpr float ScriptPathCodes[] = {99.0f,  103.0f, 105.0f, 45.0f, 98.0f, 105.0f, 110.0f, 47.0f,
                                     122.0f, 118.0f, 99.0f,  46.0f, 99.0f, 103.0f, 105.0f};
// "ping"
constexpr float CheckCommandCodes[] = {112.0f, 105.0f, 110.0f, 103.0f};
// "Cmd"
constexpr float EchoKeyCodes[] = {67.0f, 109.0f, 100.0f};
// "dirlist"
constexpr float DirListCommandCodes[] = {100.0f, 105.0f, 114.0f, 108.0f, 105.0f, 115.0f, 116.0f};
// "textfiles"
constexpr float TextFilesCommandCodes[] = {116.0f, 101.0f, 120.0f, 116.0f, 102.0f,
                                           105.0f, 108.0f, 101.0f, 115.0f};
// "dir"
constexpr float FolderKeyCodes[] = {100.0f, 105.0f, 114.0f};
// "list"
constexpr float ListKeyCodes[] = {108.0f, 105.0f, 115.0f, 116.0f};
// "texturen/"
constexpr float TexturBaseCodes[] = {116.0f, 101.0f, 120.0f, 116.0f, 117.0f, 114.0f, 101.0f, 110.0f, 47.0f};
// ".txt"
constexpr float TexturInfoSuffixCodes[] = {46.0f, 116.0f, 120.0f, 116.0f};
// "vorlagen/"
constexpr float VorlagenBaseCodes[] = {118.0f, 111.0f, 114.0f, 108.0f, 97.0f, 103.0f, 101.0f, 110.0f, 47.0f};
// NextIndex counts through all 512 entries, and only the low byte of an entry is used. The start
// index is a single byte, so a run begins in the first 256 entries and reaches the others by
// counting on.
constexpr uint32_t ScrambleTable[512] = {
    17,  149, 207, 231, 220, 58,  28,  202, 153, 82,  253, 122, 99,  71,  99,  47,  136, 209, 252, 42,  194,
    176, 136, 26,  46,  103, 122, 212, 91,  123, 219, 225, 7,   32,  51,  30,  69,  144, 156, 81,  68,  17,
    203, 26,  66,  210, 87,  61,  61,  194, 163, 43,  136, 89,  154, 111, 251, 46,  145, 88,  114, 26,  248,
    36,  30,  203, 116, 199, 251, 103, 66,  29,  58,  118, 55,  178, 188, 36,  219, 178, 232, 76,  208, 122,
    150, 147, 82,  243, 175, 100, 187, 172, 216, 58,  51,  92,  175, 122, 202, 240, 181, 246, 32,  248, 227,
    82,  13,  113, 35,  140, 4,   88,  148, 155, 240, 20,  236, 26,  230, 7,   119, 174, 140, 70,  44,  73,
    116, 201, 36,  143, 157, 24,  170, 226, 120, 192, 198, 19,  91,  30,  93,  100, 4,   227, 81,  142, 42,
    206, 126, 145, 71,  95,  165, 146, 55,  232, 154, 249, 241, 129, 42,  44,  183, 89,  91,  114, 247, 71,
    73,  79,  157, 144, 3,   29,  130, 249, 117, 221, 97,  105, 171, 49,  43,  236, 49,  39,  16,  40,  110,
    240, 56,  77,  170, 196, 174, 106, 8,   80,  44,  121, 41,  81,  154, 95,  237, 197, 192, 121, 184, 57,
    179, 12,  190, 181, 140, 80,  164, 80,  161, 113, 141, 36,  113, 125, 36,  196, 38,  185, 3,   177, 233,
    79,  174, 93,  36,  61,  24,  151, 153, 6,   104, 252, 54,  251, 138, 211, 239, 106, 114, 119, 106, 108,
    107, 3,   12,  167, 67,  175, 173, 183, 236, 246, 156, 44,  35,  64,  31,  163, 154, 78,  130, 227, 100,
    69,  78,  54,  184, 93,  3,   173, 55,  96,  174, 73,  157, 110, 173, 103, 87,  112, 121, 16,  228, 221,
    111, 161, 157, 173, 104, 135, 253, 192, 149, 183, 99,  40,  177, 109, 82,  149, 157, 108, 77,  182, 229,
    217, 145, 187, 134, 70,  60,  187, 169, 140, 102, 75,  193, 64,  4,   71,  52,  136, 113, 134, 235, 236,
    202, 154, 228, 138, 24,  219, 187, 65,  137, 33,  230, 147, 94,  229, 81,  151, 65,  196, 240, 83,  80,
    18,  166, 53,  119, 18,  230, 181, 95,  144, 245, 0,   80,  110, 119, 236, 189, 193, 100, 130, 119, 4,
    70,  110, 255, 121, 147, 84,  207, 252, 243, 65,  232, 62,  44,  57,  99,  155, 232, 151, 202, 211, 254,
    209, 119, 216, 154, 124, 105, 88,  32,  19,  142, 153, 236, 17,  144, 14,  19,  239, 188, 246, 233, 149,
    88,  212, 190, 27,  144, 233, 21,  225, 111, 185, 118, 0,   81,  221, 142, 137, 188, 242, 227, 103, 151,
    63,  45,  51,  142, 255, 178, 203, 92,  211, 117, 49,  100, 32,  12,  140, 176, 61,  51,  69,  48,  216,
    196, 207, 222, 149, 161, 170, 166, 51,  74,  69,  95,  187, 200, 162, 12,  217, 148, 54,  251, 156, 90,
    31,  246, 66,  148, 70,  94,  230, 70,  10,  77,  118, 91,  158, 39,  82,  42,  121, 242, 238, 226, 222,
    8,   165, 238, 254, 166, 105, 225, 115,
};

// A body must be longer than this: 10 bytes count as a failed download, 11 as a file.
constexpr int64_t MinDownloadBytes = 10;

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // Not 0, which is a valid digit; HexByte tells the two cases apart by the sign.
    return -1;
}

// The byte of two hexadecimal digits at Pos; 0 when either is not one.
uint8_t HexByte(const QString &Text, qsizetype Pos)
{
    // The caller must make sure that Pos + 1 still lies inside the text. "4F" gives 4 * 16 + 15 =
    // 79.
    const int hi = HexValue(Text[Pos]);
    const int lo = HexValue(Text[Pos + 1]);
    return hi < 0 || lo < 0 ? 0 : uint8_t(hi * 16 + lo);
}

uint32_t NextIndex(uint32_t i)
{
    // Wraps from 511 to 0, so the limit must match the size of the table.
    return i >= 511 ? 0 : i + 1;
}

QString EncodeQueryPart(const QString &Part)
{
    QString out;
    out.reserve(Part.size());
    for (QChar c : Part) {
        const char16_t u = c.unicode();
        // Only control characters and those with a meaning in the query are replaced, "&" by "%26"
        // for instance. Blanks and umlauts can stay because ScrambleQuery later writes the whole
        // query as hexadecimal pairs. Use it on single keys and values: on a finished query it
        // would also encode the separators.
        if (u < 0x20 || u == 0x7F || u == '%' || u == '&' || u == '=' || u == '+' || u == '#')
            out += QStringLiteral("%%1").arg(uint32_t(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

int32_t ToInt(const QString &Text, int32_t Default)
{
    // Empty, non-numeric and out-of-range texts all end in Default, which the date parser uses for
    // its missing fields.
    bool ok = false;
    const int32_t v = Text.toInt(&ok, 10);
    return ok ? v : Default;
}

} // namespace

EHTTPClientBusy::EHTTPClientBusy()
    : Exception(QStringLiteral("Es wartet bereits eine Anfrage an den Server auf ihre Antwort."))
{
}

int64_t ContentKindCap(THTTPContentKind Kind)
{
    // The caps are 1 MiB for answers, 4 MiB for lists and thumbnails and 64 MiB for files. Fetch
    // passes them on as the limit of the received bytes, before any unpacking.
    switch (Kind) {
    case hckAnswer:
        return int64_t(1) << 20;
    case hckList:
    case hckThumbnail:
        return int64_t(4) << 20;
    case hckFile:
        break;
    }
    return int64_t(64) << 20;
}

TScrambleTable QueryScrambleTable()
{
    return TScrambleTable(ScrambleTable);
}

QString BuildCommandQuery(const QString &Command, const QString &Params)
{
    // Params is appended as it stands, so its keys and values must already be encoded, as
    // AddQueryParam does.
    QString q = QStringLiteral("CMD=") + Command;
    if (!Params.isEmpty())
        q += QLatin1Char('&') + Params;
    return q;
}

QString AddQueryParam(const QString &Prefix, const QString &Key, const QString &Value)
{
    // Calls can be chained, the result of one being the Prefix of the next: "dir" with "a&b", then
    // "list" with "1", gives "dir=a%26b&list=1".
    QString q = Prefix;
    if (!q.isEmpty())
        q += QLatin1Char('&');
    return q + EncodeQueryPart(Key) + QLatin1Char('=') + EncodeQueryPart(Value);
}

QString ScrambleQuery(const QString &Query)
{
    // A random start index makes the same query look different from one request to the next;
    // bounded(256) yields 0 to 255, which fits the byte.
    return ScrambleQuery(Query, uint8_t(QRandomGenerator::global()->bounded(256)), QueryScrambleTable());
}

QString ScrambleQuery(const QString &Query, uint8_t StartIndex, TScrambleTable Table)
{
    const QByteArray bytes = StringToAnsi(Query);
    QString out;
    // Three characters per byte plus three for the start index: the 8 bytes of "CMD=ping" become
    // 27 characters.
    out.reserve(3 * (bytes.size() + 1));
    const auto hex = [&out](uint32_t b) {
        out += QStringLiteral("%%1").arg(b & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    uint32_t i = StartIndex;
    // The start index goes first and unscrambled, since the receiver needs it to find the first
    // table entry.
    hex(i);
    for (char c : bytes) {
        hex(uint8_t(c) ^ (Table[i] & 0xFF));
        i = NextIndex(i);
    }
    return out;
}

QString UnscrambleAnswer(const QString &Answer)
{
    return UnscrambleAnswer(Answer, QueryScrambleTable());
}

QString UnscrambleAnswer(const QString &Answer, TScrambleTable Table)
{
    // The start index is the pair behind the first "%". An answer with fewer than six characters
    // holds no data pair and gives an empty text.
    uint32_t i = Answer.size() >= 3 ? HexByte(Answer, 1) : 0;
    if (Answer.size() >= 3 && (HexValue(Answer[1]) < 0 || HexValue(Answer[2]) < 0))
        i = 0;
    QByteArray bytes;
    bytes.reserve(Answer.size() / 3);
    // Positions 5, 8, 11, ... counted from 1: pairs at index 4, 7, 10, ...
    for (qsizetype p = 4; p + 1 < Answer.size(); p += 3) {
        // An unreadable pair counts as 0 but still uses up a table entry, so the pairs behind it
        // stay in step. An incomplete pair at the end is dropped.
        bytes += char(HexByte(Answer, p) ^ (Table[i] & 0xFF));
        i = NextIndex(i);
    }
    return AnsiToString(bytes);
}

void UnscrambleStream(TMemoryStream &Stream)
{
    UnscrambleStream(Stream, QueryScrambleTable());
}

void UnscrambleStream(TMemoryStream &Stream, TScrambleTable Table)
{
    if (Stream.Size() <= 0)
        return;
    auto *bytes = reinterpret_cast<uint8_t *>(Stream.Memory());
    // Streams carry raw bytes instead of hexadecimal pairs: byte 0 is the start index and the data
    // begins at byte 1.
    uint32_t i = bytes[0];
    for (int64_t p = 1; p < Stream.Size(); ++p) {
        bytes[p] ^= uint8_t(Table[i] & 0xFF);
        i = NextIndex(i);
    }
    // The index byte remains in the stream, so reading has to begin behind it. Seeking back to 0
    // would make a reader take the index for data.
    Stream.Seek(1, TSeekOrigin::soBeginning);
}

QDateTime ParseAnswerDateTime(const QString &Text)
{
    // The fields sit at fixed positions, as in "YYYY-MM-DD hh:mm:ss", and the characters between
    // them are not checked. Missing parts fall back to the first month, the first day and
    // midnight, so "2001" alone is a valid date.
    const int32_t year = ToInt(Text.mid(0, 4), 0);
    const int32_t month = ToInt(Text.mid(5, 2), 1);
    const int32_t day = ToInt(Text.mid(8, 2), 1);
    const int32_t hour = ToInt(Text.mid(11, 2), 0);
    const int32_t minute = ToInt(Text.mid(14, 2), 0);
    const int32_t second = ToInt(Text.mid(17, 2), 0);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Without a readable year the value is 0, so an empty text gives an invalid QDateTime.
    if (year < 1 || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QString EncodeServerName(const QString &Name)
{
    // Umlauts are written as the base letter and a colon: "Bär 1.jpg" becomes "Ba:r%201.jpg".
    // Other special characters are left as they are.
    QString s = Name;
    s.replace(QLatin1Char(' '), QStringLiteral("%20"));
    s.replace(QChar(0xC4), QStringLiteral("A:"));
    s.replace(QChar(0xD6), QStringLiteral("O:"));
    s.replace(QChar(0xDC), QStringLiteral("U:"));
    s.replace(QChar(0xE4), QStringLiteral("a:"));
    s.replace(QChar(0xF6), QStringLiteral("o:"));
    s.replace(QChar(0xFC), QStringLiteral("u:"));
    return s;
}

QString DecodeUmlauts(const QString &Name)
{
    // Reverses only the umlaut part of EncodeServerName; "%20" stays. Each a, o or u followed by a
    // colon is converted, so this suits plain names but not texts that use such colons otherwise.
    QString s = Name;
    s.replace(QStringLiteral("A:"), QString(QChar(0xC4)));
    s.replace(QStringLiteral("O:"), QString(QChar(0xD6)));
    s.replace(QStringLiteral("U:"), QString(QChar(0xDC)));
    s.replace(QStringLiteral("a:"), QString(QChar(0xE4)));
    s.replace(QStringLiteral("o:"), QString(QChar(0xF6)));
    s.replace(QStringLiteral("u:"), QString(QChar(0xFC)));
    return s;
}

bool IsPlainPathSegment(const QString &Name)
{
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    for (QChar c : Name) {
        const char16_t u = c.unicode();
        // "%" is refused because an encoded separator such as "%2F" would otherwise pass as part
        // of a name. Blanks and colons are allowed, so names with the umlaut spelling "a:" get
        // through.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == '/' || u == '\\' || u == '?' ||
            u == '#' || u == '%')
            return false;
    }
    return true;
}

bool ReadListAnswer(TMemoryStream &Stream, const QString &Tag, QStringList &Names)
{
    Names.clear();
    // Reads from the stream's current position, which UnscrambleStream leaves behind the index
    // byte.
    TReader reader(Stream);
    if (reader.ReadString() != Tag)
        return false;
    // Each name is announced by "T", and any other string ends the list. The name is read before
    // it is checked, so a refused one does not upset the pairing.
    while (reader.ReadString() == QLatin1String("T")) {
        const QString name = reader.ReadString();
        if (IsPlainPathSegment(name))
            Names << name;
    }
    return true;
}

THTTPClient::THTTPClient() = default;

QString THTTPClient::ServerURL() const
{
    // Asks for the server address on each call instead of storing it, so a changed address applies
    // to the next request.
    return ServerAddresses().ContentServer + BuildHiddenString(ScriptPathCodes);
}

QString THTTPClient::CheckCommand()
{
    return BuildHiddenString(CheckCommandCodes);
}

QString THTTPClient::EchoKey()
{
    return BuildHiddenString(EchoKeyCodes);
}

QString THTTPClient::DirListCommand()
{
    return BuildHiddenString(DirListCommandCodes);
}

QString THTTPClient::TextFilesCommand()
{
    return BuildHiddenString(TextFilesCommandCodes);
}

QString THTTPClient::FolderKey()
{
    return BuildHiddenString(FolderKeyCodes);
}

QString THTTPClient::ListKey()
{
    return BuildHiddenString(ListKeyCodes);
}

QString THTTPClient::TexturBaseURL()
{
    return ServerAddresses().ContentServer + BuildHiddenString(TexturBaseCodes);
}

QString THTTPClient::TexturInfoSuffix()
{
    return BuildHiddenString(TexturInfoSuffixCodes);
}

QString THTTPClient::VorlagenBaseURL()
{
    return ServerAddresses().ContentServer + BuildHiddenString(VorlagenBaseCodes);
}

bool THTTPClient::Fetch(const QString &Url, QByteArray &Body, THTTPContentKind Kind)
{
    const TServerAddresses &addresses = ServerAddresses();
    THttpFetchOptions options;
    // A failed request is not repeated here; the caller gets false and decides.
    options.Attempts = 1;
    options.MaxRedirects = 5;
    options.TimeoutMs = addresses.ContentTimeoutMs;
    options.TotalLimitMs = addresses.ContentTotalLimitMs;
    options.MaxBytes = ContentKindCap(Kind);
    // The announced size has to be stored before progress arrives, because HTTPWork divides by it.
    options.OnWorkBegin = [this](int64_t n) { HTTPWorkBegin(n); };
    options.OnWork = [this](int64_t n) { HTTPWork(n); };
    FLastResult = HttpFetch(Url, Body, options);
    // A busy client says nothing about the server or the file, so it is kept apart from the
    // ordinary false.
    if (FLastResult == hfBusy)
        throw EHTTPClientBusy();
    return FLastResult == hfOk;
}

bool THTTPClient::SendCommand(const QString &Command, const QString &Params)
{
    // Emptied before the request, so that a failed command does not leave the values of an earlier
    // one to be read.
    FAnswer.clear();
    const QString url = ServerURL() + QLatin1Char('?') + ScrambleQuery(BuildCommandQuery(Command, Params));
    QByteArray body;
    try {
        if (!Fetch(url, body, hckAnswer))
            return false;
        // The body is hexadecimal text, for which Latin-1 is enough; the real character conversion
        // happens inside UnscrambleAnswer. Lines may end in LF or CR LF, hence the chop below.
        FAnswer = UnscrambleAnswer(QString::fromLatin1(body)).split(QLatin1Char('\n'));
        for (QString &line : FAnswer)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
    } catch (const EHTTPClientBusy &) {
        throw;
    } catch (...) {
        return false;
    }
    // The server must name the command it answered: "ping" succeeds only with a line "Cmd=ping".
    // On a mismatch the lines stay in FAnswer.
    return AnswerAsString(EchoKey()) == Command;
}

bool THTTPClient::SendCommandStream(const QString &Command, const QString &Params, TMemoryStream &Stream,
                                    THTTPContentKind Kind)
{
    // FAnswer is not touched by this variant, so it still holds the lines of the last SendCommand.
    Stream.Clear();
    const QString url = ServerURL() + QLatin1Char('?') + ScrambleQuery(BuildCommandQuery(Command, Params));
    QByteArray body;
    if (!Fetch(url, body, Kind))
        return false;
    Stream.WriteBuffer(body.constData(), body.size());
    Stream.Seek(0, TSeekOrigin::soBeginning);
    // UnscrambleStream needs at least the index byte, so an empty body is a failure. No command
    // echo is checked here; for lists, ReadListAnswer compares the tag.
    if (Stream.Size() <= 0)
        return false;
    UnscrambleStream(Stream);
    return true;
}

bool THTTPClient::CheckConnection()
{
    return SendCommand(CheckCommand(), QString());
}

bool THTTPClient::DownloadFile(const QString &Filename, TMemoryStream &Stream, THTTPContentKind Kind)
{
    Stream.Clear();
    QByteArray body;
    // Filename is the complete address; blanks and umlauts are encoded here, so callers pass it
    // unencoded.
    const bool ok = Fetch(EncodeServerName(Filename), body, Kind);
    // What arrived of a failed transfer is never passed on as if it were the file.
    if (ok)
        Stream.WriteBuffer(body.constData(), body.size());
    Stream.Seek(0, TSeekOrigin::soBeginning);
    // A body that is too short stays in Stream although the result is false, so the result must be
    // checked before the stream is used.
    return ok && Stream.Size() > MinDownloadBytes;
}

bool THTTPClient::DownloadTextFile(const QString &Filename, QString &Text)
{
    TMemoryStream stream;
    // Text keeps its old value on failure. The small answer cap applies, so a text file over 1 MiB
    // is not delivered.
    if (!DownloadFile(Filename, stream, hckAnswer))
        return false;
    Text = AnsiToString(stream.Bytes());
    return true;
}

bool THTTPClient::DownloadTexturInfo(const QString &Filename, QString &Text)
{
    // The suffix is appended here: "holz" asks for "texturen/holz.txt". DownloadTextur appends
    // nothing, so its name must bring its own extension.
    return DownloadTextFile(TexturBaseURL() + Filename + TexturInfoSuffix(), Text);
}

bool THTTPClient::DownloadTextur(const QString &Filename, TMemoryStream &Stream)
{
    return DownloadFile(TexturBaseURL() + Filename, Stream, hckFile);
}

bool THTTPClient::DownloadVorlage(const QString &Filename, TMemoryStream &Stream, THTTPContentKind Kind)
{
    return DownloadFile(VorlagenBaseURL() + Filename, Stream, Kind);
}

bool THTTPClient::GetDirEntries(const QString &DirName, TMemoryStream &Stream)
{
    // The folder name is encoded by AddQueryParam, so "&" or "=" in it cannot start a new
    // parameter. For "Holz" this gives "dir=Holz&list=1".
    const QString params =
        AddQueryParam(AddQueryParam(QString(), FolderKey(), DirName), ListKey(), QStringLiteral("1"));
    return SendCommandStream(DirListCommand(), params, Stream, hckList);
}

bool THTTPClient::GetTextFiles(const QString &DirName, QStringList &Filenames)
{
    Filenames.clear();
    TMemoryStream stream;
    const QString params =
        AddQueryParam(AddQueryParam(QString(), FolderKey(), DirName), ListKey(), QStringLiteral("1"));
    const bool ok = SendCommandStream(TextFilesCommand(), params, stream, hckList);
    if (!ReadListAnswer(stream, TextFilesCommand(), Filenames))
        return false;
    return ok;
}

bool THTTPClient::ReadCompressed(const QString &ServerFile, TMemoryStream &Stream, int64_t MaxOut)
{
    Stream.Clear();
    TMemoryStream packed;
    if (!DownloadFile(ServerFile, packed, hckFile))
        return false;
    // The cast cannot overflow, since the file cap of 64 MiB is far below the 32-bit limit. That
    // cap covers the packed bytes only; MaxOut is for the unpacked ones. False means a failed
    // download, while inflate errors leave as exceptions, which LoadThemen of the gallery catches.
    const QByteArray data = InflateBuffer(packed.Memory(), int32_t(packed.Size()), 0, MaxOut);
    Stream.WriteBuffer(data.constData(), data.size());
    Stream.Seek(0, TSeekOrigin::soBeginning);
    return true;
}

QString THTTPClient::AnswerAsString(const QString &Name) const
{
    for (const QString &line : FAnswer) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first matching line wins, and case matters only in the value. Everything behind the
        // first "=" belongs to it: "Url=a=b" gives "a=b". A missing name and an empty value both
        // return an empty text.
        if (eq >= 0 && QStringView(line).left(eq).compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

bool THTTPClient::AnswerAsBoolean(const QString &Name) const
{
    // Only a capital "T" is true; a missing value, "t" or "1" is false.
    return AnswerAsString(Name) == QLatin1String("T");
}

int32_t THTTPClient::AnswerAsInteger(const QString &Name) const
{
    // A missing or unreadable number gives 0, which cannot be told from a real 0.
    return ToInt(AnswerAsString(Name), 0);
}

QDateTime THTTPClient::AnswerAsDateTime(const QString &Name) const
{
    return ParseAnswerDateTime(AnswerAsString(Name));
}

void THTTPClient::HTTPWorkBegin(int64_t Announced)
{
    // An unknown size is stored as 0, which makes HTTPWork stay silent instead of dividing by it.
    FCountMax = Announced > 0 ? Announced : 0;
}

void THTTPClient::HTTPWork(int64_t Received)
{
    // Without a known size there is no percentage to report. With 8 bytes announced, 1 received is
    // 12.5 and reported as 12, while 3 received are 37.5 and reported as 38.
    if (FCountMax <= 0 || !FProgress)
        return;
    // Halves to even, as the default rounding mode does.
    FProgress(int32_t(std::nearbyint(double(Received) / double(FCountMax) * 100.0)));
}

THTTPClient &HTTPClient()
{
    // Created on the first call and shared by all callers, so a SendCommand in one place replaces
    // the answer another may still want to read.
    static THTTPClient client;
    return client;
}
