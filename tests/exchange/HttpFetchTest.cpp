/*
 * Runs HttpFetch against a local test server and checks the result code, the body and the number
 * of requests counted. The first part of a path picks the server's behaviour, such as redirect/9
 * or silent, and the rest names the file. Each fixture test starts with f/v.txt in place, so a
 * success has a known body. With default options error answers are tried again, while a refused
 * address, a time-out, a refused connection and an oversized answer end the transfer at once.
 */
#include "HttpFetch.h"

#include "../app/UpdateServerProcess.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// One application and one test server for the whole program.
class FetchEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QCoreApplication keeps references to both, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "http-fetch-test";
        static char *argv[] = {name, nullptr};
        App = std::make_unique<QCoreApplication>(argc, argv);
        Server = std::make_unique<TUpdateServerProcess>();
    }
    void TearDown() override
    {
        // The server is created after the application and goes before it.
        Server.reset();
        App.reset();
    }
    static inline std::unique_ptr<QCoreApplication> App;
    static inline std::unique_ptr<TUpdateServerProcess> Server;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FetchEnvironment);

class HttpFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server().Running()) << "the test server did not start";
        Server().Put(QStringLiteral("f/v.txt"), "4.10\r\n");
    }
    static TUpdateServerProcess &Server() { return *FetchEnvironment::Server; }
    static QString Url(const QString &Path) { return Server().Base() + Path; }
};

TEST(HttpFetchAddresses, HttpsAnywhereHttpOnlyOnThisComputer)
{
    struct Row
    {
        const char *Url;
        bool Allowed;
    };
    // Plain http passes only for loopback, which covers the whole 127 block, localhost and ::1 but
    // not a private network address. The scheme is compared without regard to case, and an address
    // without one is refused.
    const Row rows[] = {
        {"https://zovan.example/u/CZN/CZN.txt", true},
        {"HTTPS://zovan.example/", true},
        {"http://zovan.example/u/CZN/CZN.txt", false},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.1.2.3/x", true},
        {"http://localhost/x", true},
        {"http://[::1]/x", true},
        {"http://192.168.1.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"/CZN/CZN.txt", false},
        {"", false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(IsAllowedFetchUrl(QUrl(QString::fromUtf8(r.Url))), r.Allowed) << r.Url;
}

TEST_F(HttpFetchTest, RedirectsAndErrorAnswersUseUpAttempts)
{
    struct Row
    {
        const char *Path;
        THttpFetchResult Result;
        int32_t Attempts;
    };
    const Row rows[] = {
        {"f/v.txt", hfOk, 1},
        {"redirect/1/f/v.txt", hfOk, 2},
        // Nine redirects, then the file on the tenth attempt.
        {"redirect/9/f/v.txt", hfOk, 10},
        // The tenth attempt is one more redirect: the transfer gives up.
        {"redirect/10/f/v.txt", hfGaveUp, 10},
        {"status/500/f/v.txt", hfGaveUp, 10},
        {"status/404/f/v.txt", hfGaveUp, 10},
        {"f/fehlt.txt", hfGaveUp, 10},
        {"relative/f/v.txt", hfOk, 2},
        // A redirect to plain http off this computer is never followed.
        {"plainhttp/f/v.txt", hfRefused, 1},
    };
    for (const Row &r : rows) {
        // The old body and the -1 must both be overwritten: a failed transfer leaves an empty
        // body, not the former one.
        QByteArray body("alt");
        int32_t attempts = -1;
        const THttpFetchResult result =
            HttpFetch(Url(QString::fromUtf8(r.Path)), body, THttpFetchOptions(), &attempts);
        EXPECT_EQ(result, r.Result) << r.Path;
        EXPECT_EQ(attempts, r.Attempts) << r.Path;
        EXPECT_EQ(body, r.Result == hfOk ? QByteArray("4.10\r\n") : QByteArray()) << r.Path;
    }
}

TEST_F(HttpFetchTest, OneAttemptWithCountedRedirects)
{
    struct Row
    {
        const char *Path;
        THttpFetchResult Result;
        int32_t Requests;
    };
    const Row rows[] = {
        {"redirect/5/f/v.txt", hfOk, 6},
        {"redirect/6/f/v.txt", hfGaveUp, 6},
        // An error answer ends at once instead of being tried again.
        {"status/500/f/v.txt", hfGaveUp, 1},
        {"plainhttp/f/v.txt", hfRefused, 1},
    };
    // Redirects now have their own limit instead of using up attempts. Five redirects and the file
    // make six requests; with redirect/6 the sixth answer is a redirect over the limit, so no
    // seventh request follows.
    THttpFetchOptions options;
    options.Attempts = 1;
    options.MaxRedirects = 5;
    for (const Row &r : rows) {
        QByteArray body;
        int32_t requests = -1;
        EXPECT_EQ(HttpFetch(Url(QString::fromUtf8(r.Path)), body, options, &requests), r.Result) << r.Path;
        EXPECT_EQ(requests, r.Requests) << r.Path;
    }
}

TEST_F(HttpFetchTest, APlainAddressOffThisComputerIsRefusedBeforeAnyRequest)
{
    QByteArray body;
    int32_t attempts = -1;
    EXPECT_EQ(
        HttpFetch(QStringLiteral("http://zovan.example/u/CZN/CZN.txt"), body, THttpFetchOptions(), &attempts),
        hfRefused);
    // Zero, where a refused redirect counts 1: here the address is turned down before anything is
    // sent.
    EXPECT_EQ(attempts, 0);
}

TEST_F(HttpFetchTest, ASilentServerEndsTheTransferAfterOneTimeOut)
{
    THttpFetchOptions options;
    options.TimeoutMs = 300;
    QByteArray body;
    int32_t attempts = -1;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(HttpFetch(Url(QStringLiteral("silent/f/v.txt")), body, options, &attempts), hfTimeout);
    EXPECT_EQ(attempts, 1) << "a time-out is not tried again";
    // Ten attempts would take ten time-outs.
    EXPECT_LT(clock.elapsed(), 5 * options.TimeoutMs);
}

TEST_F(HttpFetchTest, NoServerListeningEndsAtOnce)
{
    // Port 1 on this computer has no server: the connection is refused.
    QByteArray body;
    int32_t attempts = -1;
    EXPECT_EQ(
        HttpFetch(QStringLiteral("http://127.0.0.1:1/CZN/CZN.txt"), body, THttpFetchOptions(), &attempts),
        hfUnreachable);
    // The default options allow ten attempts, but a refused connection uses only one.
    EXPECT_EQ(attempts, 1);
}

TEST_F(HttpFetchTest, AnswersLargerThanTheCapFail)
{
    Server().Put(QStringLiteral("f/64.txt"), QByteArray(64, 'x'));
    Server().Put(QStringLiteral("f/65.txt"), QByteArray(65, 'x'));
    THttpFetchOptions options;
    options.MaxBytes = 64;
    QByteArray body;
    EXPECT_EQ(HttpFetch(Url(QStringLiteral("f/64.txt")), body, options), hfOk);
    EXPECT_EQ(body.size(), 64);
    int32_t attempts = -1;
    // body still holds the 64 bytes of the success, so finding it empty afterwards shows that an
    // oversized answer clears it and hands over no part.
    EXPECT_EQ(HttpFetch(Url(QStringLiteral("f/65.txt")), body, options, &attempts), hfTooLarge);
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(body.isEmpty());
}

TEST_F(HttpFetchTest, ProgressIsReportedAndTransfersNeverNest)
{
    const QByteArray bytes(5000, 'z');
    Server().Put(QStringLiteral("f/big.bin"), bytes);
    THttpFetchOptions options;
    // The starting values differ from the expected ones, so a handler that is not called makes a
    // check fail.
    int64_t announced = -2;
    int64_t received = 0;
    THttpFetchResult nested = hfOk;
    options.OnWorkBegin = [&](int64_t Size) {
        announced = Size;
        QByteArray inner;
        nested = HttpFetch(Url(QStringLiteral("f/v.txt")), inner, THttpFetchOptions());
    };
    options.OnWork = [&](int64_t Bytes) { received = Bytes; };
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("old content that goes");
    EXPECT_EQ(HttpFetch(Url(QStringLiteral("f/big.bin")), file, options), hfOk);
    EXPECT_EQ(announced, bytes.size());
    EXPECT_EQ(received, bytes.size());
    EXPECT_EQ(nested, hfBusy);
    // Reading the whole file back shows that the 21 old bytes are gone; with the body appended it
    // would hold 5021 bytes.
    file.seek(0);
    EXPECT_EQ(file.readAll(), bytes);
}

TEST_F(HttpFetchTest, AFailingProgressHandlerEndsTheTransferAndReachesTheCaller)
{
    Server().Put(QStringLiteral("f/p.bin"), QByteArray(3000, 'p'));
    THttpFetchOptions options;
    options.OnWork = [](int64_t) { throw std::runtime_error("abgebrochen"); };
    QByteArray body;
    // The exception leaves through HttpFetch, so the mark of a running transfer has to be cleared
    // on that way out too, or the next call would return hfBusy.
    EXPECT_THROW(HttpFetch(Url(QStringLiteral("f/p.bin")), body, options), std::runtime_error);
    // The next transfer is not taken for a nested one.
    EXPECT_EQ(HttpFetch(Url(QStringLiteral("f/v.txt")), body, THttpFetchOptions()), hfOk);
}

} // namespace
