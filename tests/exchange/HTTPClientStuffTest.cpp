/*
 * Checks query scrambling, answer parsing, name coding and list reading as plain functions with
 * values worked out by hand, then the whole client against a local content server. The server
 * tests share one HTTPClient(): they Put files, request them and compare return value,
 * LastResult() and stream. Writing fault.txt switches the server to a fault until the file is
 * removed. Address and time limits come from the fixture, except in the certificate test, which
 * sets its own address.
 */
#include "HTTPClientStuff.h"

#include "ContentServerEnvironment.h"
#include "Filer.h"
#include "Stream.h"
#include "ZipLowLevel.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <array>

namespace {

// Initialising this variable registers the environment before main runs the tests; GoogleTest then
// owns the object, so nothing here deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ContentServerEnvironment);

// Entry i is the low byte of i: easy to follow by hand.
std::array<uint32_t, 512> IndexTable()
{
    std::array<uint32_t, 512> t{};
    for (uint32_t i = 0; i < 512; ++i)
        t[i] = i & 0xFF;
    return t;
}

QByteArray FromHex(const QString &Hex)
{
    return QByteArray::fromHex(Hex.toLatin1());
}

// Filer values written by hand: short strings (tag 6) only.
QByteArray S(const char *Text)
{
    // The length is one byte, so Text must stay below 256 bytes. S("F") gives the bytes 06 01 46.
    const QByteArray t(Text);
    return QByteArray(1, char(6)) + char(t.size()) + t;
}

TEST(ScrambleQuery, FixedStartAndTableGiveTheHandComputedText)
{
    const auto table = IndexTable();
    // C^2, M^3, D^4, =^5, a^6, b^7.
    const QString scrambled = ScrambleQuery(QStringLiteral("CMD=ab"), 2, table);
    EXPECT_EQ(scrambled, QStringLiteral("%02%41%4E%40%38%67%65"));
    EXPECT_EQ(UnscrambleAnswer(scrambled, table), QStringLiteral("CMD=ab"));
}

TEST(ScrambleQuery, IndexWrapsToZeroAtTheTwoHundredFiftyEighthByte)
{
    // The regions of the table hold different values, so each expected byte tells which entry was
    // used: 'A' is 0x41 and becomes 41 with 00, BE with FF and 50 with 11. From start 255, bytes 1
    // to 257 use entries 255 to 511.
    std::array<uint32_t, 512> table{};
    for (uint32_t i = 256; i < 512; ++i)
        table[i] = 0xFF;
    table[0] = 0x11;
    const QString query(258, QLatin1Char('A'));
    const QString s = ScrambleQuery(query, 255, table);
    ASSERT_EQ(s.size(), 3 * 259);
    EXPECT_EQ(s.left(6), QStringLiteral("%FF%41"));      // start index, then entry 255 (0)
    EXPECT_EQ(s.mid(6, 3), QStringLiteral("%BE"));       // entry 256
    EXPECT_EQ(s.mid(3 * 257, 3), QStringLiteral("%BE")); // entry 511
    EXPECT_EQ(s.right(3), QStringLiteral("%50"));        // byte 258: entry 0
    EXPECT_EQ(UnscrambleAnswer(s, table), query);
}

TEST(ScrambleQuery, RoundTripWithTheSharedTable)
{
    // Repeated in case the call without a start index picks another one each time. The size shows
    // one scrambled byte per character, umlauts included.
    const QString query = QStringLiteral("CMD=dirlist&dir=Grüße/Ärger&list=1");
    for (int n = 0; n < 20; ++n) {
        const QString s = ScrambleQuery(query);
        EXPECT_EQ(s.size(), 3 * (query.size() + 1));
        EXPECT_EQ(UnscrambleAnswer(s), query);
    }
}

TEST(UnscrambleAnswer, ShortAndDamagedTexts)
{
    const auto table = IndexTable();
    struct Row
    {
        const char *Answer;
        QByteArray Bytes;
    };
    // The first pair of digits is the start index, and each later pair is combined with the next
    // entry. In the row with x, y and z the start is 1, so 0x40 ^ 1 is A and 0x41 ^ 2 is C.
    const Row rows[] = {
        {"%05%4", ""},                   // five characters: nothing
        {"%05%41", QByteArray("D")},     // six: one byte, 0x41 ^ 5
        {"%ZZ%41", QByteArray("A")},     // start index not hexadecimal: 0
        {"%00%4G", QByteArray(1, '\0')}, // byte not hexadecimal: 0 ^ entry 0
        {"%00%41%4", QByteArray("A")},   // lone trailing digit ignored
        {"x01y40z41", QByteArray("AC")}, // separators are not examined
        {"", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(StringToAnsi(UnscrambleAnswer(QString::fromLatin1(r.Answer), table)), r.Bytes) << r.Answer;
}

TEST(UnscrambleStream, DecodesBehindTheIndexByteAndLeavesThePositionAtOne)
{
    const TScrambleTable table = QueryScrambleTable();
    const QByteArray plain("Holz");
    // The last of the four bytes uses entry 256, which lies beyond one byte: an index cut to eight
    // bits would read entry 0 instead.
    QByteArray bytes(1, char(510 - 256 - 1)); // start 253: entries 253..256
    for (int k = 0; k < plain.size(); ++k)
        bytes += char(uint8_t(plain[k]) ^ (table[size_t(253 + k)] & 0xFF));
    TMemoryStream s;
    s.WriteBuffer(bytes);
    UnscrambleStream(s);
    EXPECT_EQ(s.Position(), 1);
    EXPECT_EQ(s.Bytes().mid(1), plain);
}

TEST(AddQueryParam, SpecialCharactersCannotSplitTheQuery)
{
    struct Row
    {
        QString Prefix, Key, Value, Expected;
    };
    // Query separators, the percent sign and control characters are coded, while blanks and
    // umlauts stay as they are. An empty prefix gets no ampersand, so the first parameter starts
    // the text.
    const Row rows[] = {
        {"", "dir", "Texturen", "dir=Texturen"},
        {"dir=a", "list", "1", "dir=a&list=1"},
        {"", "dir", QStringLiteral("Grüße Ä"), QStringLiteral("dir=Grüße Ä")},
        {"", "k&=", QStringLiteral("a&b=c+d#e%f\x01"), "k%26%3D=a%26b%3Dc%2Bd%23e%25f%01"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(AddQueryParam(r.Prefix, r.Key, r.Value), r.Expected) << r.Expected.toStdString();
    EXPECT_EQ(BuildCommandQuery(QStringLiteral("ping"), QString()), QStringLiteral("CMD=ping"));
    EXPECT_EQ(BuildCommandQuery(QStringLiteral("x"), QStringLiteral("dir=a")), QStringLiteral("CMD=x&dir=a"));
}

TEST(ParseAnswerDateTime, Table)
{
    struct Row
    {
        const char *Text;
        QDateTime Expected;
    };
    // Missing parts fall back to the first of January and midnight, and the characters between the
    // numbers are not checked. A day or hour that does not exist gives an invalid QDateTime, which
    // equals the default one.
    const Row rows[] = {
        {"2016-02-03 10:00:00", QDateTime(QDate(2016, 2, 3), QTime(10, 0))},
        {"2016-02-30 10:00:00", {}},
        {"2016-02-03 24:00:00", {}},
        {"2016", QDateTime(QDate(2016, 1, 1), QTime(0, 0))},
        {"2016x05y07 08:09:10", QDateTime(QDate(2016, 5, 7), QTime(8, 9, 10))},
        {"abcd-02-03 10:00:00", {}},
        {"", {}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ParseAnswerDateTime(QString::fromLatin1(r.Text)), r.Expected) << r.Text;
}

TEST(ServerNames, UmlautCodingAndPlainSegments)
{
    EXPECT_EQ(EncodeServerName(QStringLiteral("Grün Straße.jpg")), QStringLiteral("Gru:n%20Straße.jpg"));
    EXPECT_EQ(EncodeServerName(QStringLiteral("ÄÖÜäöü")), QStringLiteral("A:O:U:a:o:u:"));
    EXPECT_EQ(DecodeUmlauts(QStringLiteral("Gru:n%20A:rger")), QStringLiteral("Grün%20Ärger"));
    struct Row
    {
        QString Name;
        bool Plain;
    };
    // Path separators, query and fragment marks, percent signs and control characters rule a name
    // out. Three dots are an ordinary name, unlike one or two.
    const Row rows[] = {
        {"Blumen", true},
        {QStringLiteral("Grüße 1.jpg"), true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"a?b", false},
        {"a#b", false},
        {"50%", false},
        {QStringLiteral("a\nb"), false},
        {"...", true},
    };
    for (const Row &r : rows)
        EXPECT_EQ(IsPlainPathSegment(r.Name), r.Plain) << r.Name.toStdString();
}

TEST(ReadListAnswer, TagsEntriesAndHostileNames)
{
    const auto read = [](const QByteArray &Bytes, QStringList &Names) {
        TMemoryStream s;
        s.WriteBuffer(Bytes);
        s.Seek(0, soBeginning);
        return ReadListAnswer(s, QStringLiteral("textfiles"), Names);
    };
    QStringList names{QStringLiteral("old")};
    EXPECT_TRUE(read(S("textfiles") + S("F"), names));
    EXPECT_TRUE(names.isEmpty());
    // Each T announces one name; the X ends the list, so Nie is not added. The names .. and a/b
    // are read but not kept, so the entry Stein behind them still arrives.
    EXPECT_TRUE(read(S("textfiles") + S("T") + S("Holz") + S("T") + S("..") + S("T") + S("a/b") + S("T") +
                         S("Stein") + S("X") + S("T") + S("Nie"),
                     names));
    EXPECT_EQ(names, QStringList({QStringLiteral("Holz"), QStringLiteral("Stein")}));
    EXPECT_FALSE(read(S("andere") + S("T") + S("Holz") + S("F"), names));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_THROW(read(QByteArray(), names), EReadError);
}

TEST(THTTPClientProgress, PercentOnlyWithAnnouncedSizeHalvesToEven)
{
    THTTPClient client;
    std::vector<int32_t> seen;
    client.SetProgressHandler([&](int32_t p) { seen.push_back(p); });
    client.HTTPWorkBegin(200);
    // Against 200 bytes these are 0.5, 1.5, 2.5 and 100 percent. Halves go to the even neighbour,
    // giving 0, 2, 2 and 100; rounding halves up would give 1, 2, 3 and 100.
    for (int64_t n : {1, 3, 5, 200})
        client.HTTPWork(n);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 2, 2, 100}));
    seen.clear();
    client.HTTPWorkBegin(-1);
    client.HTTPWork(50);
    EXPECT_TRUE(seen.empty());
}

using THTTPClientServer = ContentServerTest;

TEST_F(THTTPClientServer, CommandAnswersAndTheirValues)
{
    THTTPClient &c = HTTPClient();
    // The AnswerAs calls read from the answer received here, so this must succeed first. Values
    // that do not convert give a default: Text holds Grüße and reads as 0.
    ASSERT_TRUE(c.CheckConnection());
    EXPECT_EQ(c.AnswerAsDateTime(QStringLiteral("datum")), QDateTime(QDate(2016, 2, 3), QTime(10, 0)));
    EXPECT_FALSE(c.AnswerAsDateTime(QStringLiteral("Falsch")).isValid());
    EXPECT_TRUE(c.AnswerAsBoolean(QStringLiteral("Ja")));
    EXPECT_FALSE(c.AnswerAsBoolean(QStringLiteral("Klein")));
    EXPECT_FALSE(c.AnswerAsBoolean(QStringLiteral("Wort")));
    EXPECT_EQ(c.AnswerAsInteger(QStringLiteral("Zahl")), 42);
    EXPECT_EQ(c.AnswerAsInteger(QStringLiteral("Text")), 0);
    EXPECT_EQ(c.AnswerAsString(QStringLiteral("Text")), QStringLiteral("Grüße"));
    EXPECT_EQ(c.AnswerAsString(QStringLiteral("Fehlt")), QString());
    // An answer naming another command is no success.
    EXPECT_FALSE(c.SendCommand(QStringLiteral("gibtsnicht"), QString()));
}

TEST_F(THTTPClientServer, ServerReceivesTheScrambledBytesAndEveryValueWhole)
{
    THTTPClient &c = HTTPClient();
    const QString value = QStringLiteral("a&b=c+d#e%f Grün");
    const QString params = AddQueryParam(QString(), QStringLiteral("Wert"), value);
    ASSERT_TRUE(c.SendCommand(QStringLiteral("echo"), params));
    EXPECT_EQ(c.AnswerAsString(QStringLiteral("Wert")), value);
    // The percent-decoded query is the start index and the scrambled bytes of the query.
    const QByteArray raw = FromHex(c.AnswerAsString(QStringLiteral("Raw")));
    ASSERT_GT(raw.size(), 1);
    QString expected;
    // Written the way ScrambleQuery writes it, with two upper-case digits padded with zero: 0x0a
    // becomes %0A. The texts can then be compared directly.
    for (char b : raw)
        expected += QStringLiteral("%%1").arg(uint8_t(b), 2, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(ScrambleQuery(BuildCommandQuery(QStringLiteral("echo"), params), uint8_t(raw[0]),
                            QueryScrambleTable()),
              expected);
}

TEST_F(THTTPClientServer, DownloadsNeedMoreThanTenBytes)
{
    Server().Put(QStringLiteral("zehn.bin"), QByteArray(10, 'x'));
    Server().Put(QStringLiteral("elf.bin"), QByteArray(11, 'x'));
    TMemoryStream s;
    // Ten bytes arrive and stay in the stream, yet the download counts as failed, so a caller must
    // go by the result. The next download replaces them: 11 bytes, not 21.
    EXPECT_FALSE(HTTPClient().DownloadFile(Server().Base() + QStringLiteral("zehn.bin"), s));
    EXPECT_EQ(s.Size(), 10);
    EXPECT_TRUE(HTTPClient().DownloadFile(Server().Base() + QStringLiteral("elf.bin"), s));
    EXPECT_EQ(s.Size(), 11);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_FALSE(HTTPClient().DownloadFile(Server().Base() + QStringLiteral("fehlt.bin"), s));
}

TEST_F(THTTPClientServer, UmlautsAndBlanksReachTheServerCoded)
{
    Server().Put(QStringLiteral("vorlagen/Gru:n Straße.jpg"), QByteArray("grüner Inhalt"));
    TMemoryStream s;
    ASSERT_TRUE(HTTPClient().DownloadVorlage(QStringLiteral("Grün Straße.jpg"), s));
    EXPECT_EQ(s.Bytes(), QByteArray("grüner Inhalt"));
    QString text;
    // The single byte E4 is ä in one-byte text but malformed as UTF-8, so the description must be
    // decoded as one-byte text.
    Server().Put(QStringLiteral("texturen/Holz.txt"), QByteArray("Beschreibung \xe4"));
    ASSERT_TRUE(HTTPClient().DownloadTexturInfo(QStringLiteral("Holz"), text));
    EXPECT_EQ(text, QStringLiteral("Beschreibung ä"));
}

TEST_F(THTTPClientServer, TextFileListsSkipHostileNames)
{
    Server().Put(QStringLiteral("tex/Holz.txt"), "1");
    Server().Put(QStringLiteral("tex/50%.txt"), "1");
    Server().Put(QStringLiteral("tex/Stein.txt"), "1");
    QStringList names;
    ASSERT_TRUE(HTTPClient().GetTextFiles(QStringLiteral("tex"), names));
    EXPECT_EQ(names, QStringList({QStringLiteral("Holz.txt"), QStringLiteral("Stein.txt")}));
    ASSERT_TRUE(HTTPClient().GetTextFiles(QStringLiteral("leer"), names));
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(THTTPClientServer, FaultModesEndInFailureWithinTheLimits)
{
    Server().Put(QStringLiteral("bild.bin"), QByteArray(100, 'x'));
    struct Row
    {
        const char *Fault;
        THttpFetchResult Result;
    };
    const Row rows[] = {
        {"truncated", hfUnreachable}, {"huge", hfTooLarge},  {"stall", hfTimeout}, {"trickle", hfTimeout},
        {"loop", hfGaveUp},           {"tohttp", hfRefused}, {"error", hfGaveUp},
    };
    for (const Row &r : rows) {
        Server().Put(QStringLiteral("fault.txt"), r.Fault);
        QElapsedTimer clock;
        clock.start();
        TMemoryStream s;
        EXPECT_FALSE(HTTPClient().DownloadFile(Server().Base() + QStringLiteral("bild.bin"), s)) << r.Fault;
        EXPECT_EQ(s.Size(), 0) << r.Fault;
        // LastResult must be read before CheckConnection, whose own request replaces it.
        EXPECT_EQ(HTTPClient().LastResult(), r.Result) << r.Fault;
        EXPECT_FALSE(HTTPClient().CheckConnection()) << r.Fault;
        // Two requests that each use up the 4000 ms total limit take 8000 ms, which leaves 4000 ms
        // of slack.
        EXPECT_LT(clock.elapsed(), 12000) << r.Fault;
    }
}

TEST_F(THTTPClientServer, InflatingIsCapped)
{
    Server().Put(QStringLiteral("fault.txt"), "bomb");
    TMemoryStream s;
    EXPECT_THROW(
        HTTPClient().ReadCompressed(Server().Base() + QStringLiteral("k.xrc"), s, MaxInflatedCatalogue),
        EDecompressionError);
    // The fault would still apply to the next request, so it has to go before the intact file is
    // fetched.
    Server().Remove(QStringLiteral("fault.txt"));
    const QByteArray plain(1000, 'a');
    Server().Put(QStringLiteral("k.xrc"), DeflateBuffer(plain.constData(), int32_t(plain.size())));
    ASSERT_TRUE(
        HTTPClient().ReadCompressed(Server().Base() + QStringLiteral("k.xrc"), s, MaxInflatedCatalogue));
    EXPECT_EQ(s.Bytes(), plain);
}

TEST_F(THTTPClientServer, PlainHttpElsewhereIsRefusedAtOnce)
{
    // This address is reserved for documentation. Getting hfRefused and not a time-out shows that
    // the address itself decides, without waiting for a connection.
    ServerAddresses().ContentServer = QStringLiteral("http://192.0.2.1/c/");
    EXPECT_FALSE(HTTPClient().CheckConnection());
    EXPECT_EQ(HTTPClient().LastResult(), hfRefused);
}

TEST_F(THTTPClientServer, RequestsNeverNest)
{
    Server().Put(QStringLiteral("gross.bin"), QByteArray(4000, 'x'));
    int busy = 0;
    // The handler runs inside DownloadFile, so its own request meets a client already at work and
    // throws EHTTPClientBusy. Catching it here lets the outer download go on and succeed.
    HTTPClient().SetProgressHandler([&](int32_t) {
        try {
            HTTPClient().CheckConnection();
        } catch (const EHTTPClientBusy &) {
            ++busy;
        }
    });
    TMemoryStream s;
    const bool ok = HTTPClient().DownloadFile(Server().Base() + QStringLiteral("gross.bin"), s);
    // The handler refers to the local busy and the client outlives this test, so it is removed
    // before any check.
    HTTPClient().SetProgressHandler({});
    EXPECT_TRUE(ok);
    EXPECT_GT(busy, 0);
}

TEST(THTTPClientTls, SelfSignedCertificateIsRefused)
{
    // The certificate names the local address, so a mismatch of names cannot be the reason for the
    // refusal; what it lacks is a trusted issuer.
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("c.pem"));
    const QString key = dir.filePath(QStringLiteral("k.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                   "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        GTEST_SKIP() << "openssl is not available";
    TContentServerProcess tls(cert, key);
    ASSERT_TRUE(tls.Running());
    // Without the fixture, this test must set the address itself and reset it at the end for the
    // tests that follow.
    ServerAddresses().ContentServer = tls.Base();
    EXPECT_FALSE(HTTPClient().CheckConnection());
    EXPECT_NE(HTTPClient().LastResult(), hfOk);
    ResetServerAddresses();
}

} // namespace
