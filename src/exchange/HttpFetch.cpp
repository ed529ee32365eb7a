/*
 * Fetches one address by GET into a sink. HttpFetch owns the attempt loop: it checks the address,
 * holds the running flag, counts attempts and redirects, and shares out the total time. RunAttempt
 * sends a single request, waits for it in a local event loop while signal handlers copy the body,
 * and sorts the outcome into a TAttempt that tells the loop to finish, follow a new address or try
 * again. The handlers never return errors directly; they set a flag, abort the reply, and the code
 * after the event loop turns the flag into a result.
 */
#include "HttpFetch.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDevice>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace {

bool FetchRunning = false;

// Clears the flag however HttpFetch is left, including by a handler's exception. It may be created
// only after the check of FetchRunning, because its destructor clears the flag without asking who
// set it.
class TBusyGuard
{
public:
    TBusyGuard() { FetchRunning = true; }
    ~TBusyGuard() { FetchRunning = false; }
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;
};

bool IsLoopbackHost(const QString &Host)
{
    if (Host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(Host);
    return !address.isNull() && address.isLoopback();
}

void EmptySink(QIODevice &Sink)
{
    if (auto *buffer = qobject_cast<QBuffer *>(&Sink)) {
        buffer->buffer().clear();
        buffer->seek(0);
    } else if (auto *file = qobject_cast<QFileDevice *>(&Sink)) {
        file->resize(0);
        file->seek(0);
    }
}

enum TAttemptEnd : uint8_t { aeSuccess, aeRedirect, aeRetry, aeStop };

// The defaults stand for an error answer that may be retried, so RunAttempt can return the struct
// untouched in that case. Next is filled only together with aeRedirect.
struct TAttempt
{
    TAttemptEnd End = aeRetry;
    THttpFetchResult Result = hfGaveUp;
    QUrl Next;
};

// Network-level errors: no usable HTTP answer came.
bool IsConnectionError(QNetworkReply::NetworkError Error)
{
    // Relies on the order of Qt's error numbers: network and proxy errors come before
    // ContentAccessDenied, errors derived from an HTTP status from there on. A 404 therefore gives
    // false and stays retryable.
    return Error != QNetworkReply::NoError && Error < QNetworkReply::ContentAccessDenied;
}

TAttempt RunAttempt(QNetworkAccessManager &Manager, const QUrl &Url, QIODevice &Sink,
                    const THttpFetchOptions &Options, int64_t RemainingMs)
{
    QNetworkRequest request(Url);
    // Redirects are followed by the caller's loop, each one using up an attempt.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(Options.TimeoutMs > 0 ? Options.TimeoutMs : 10000);
    EmptySink(Sink);
    QNetworkReply *reply = Manager.get(request);
    // The handlers below capture local variables by reference, so the reply is disconnected before
    // its deferred deletion; a late signal would otherwise reach variables that are gone.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply, [](QNetworkReply *r) {
        r->disconnect();
        r->deleteLater();
    });

    bool tooLarge = false;
    bool writeError = false;
    bool webPage = false;
    bool announced = false;
    int64_t received = 0;
    // A progress handler's exception ends the transfer and reaches the caller, never Qt's loop.
    std::exception_ptr failure;
    const auto Report = [&](const std::function<void()> &Call) {
        try {
            // After a throw, abort() makes the reply finish, which ends the event loop; the stored
            // exception is rethrown once the loop has returned.
            Call();
        } catch (...) {
            failure = std::current_exception();
            reply->abort();
        }
    };
    const auto isOk = [reply] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        // The signal can come more than once for a reply, and error and redirect answers send
        // headers too; OnWorkBegin is to run once, for a 200 only.
        if (!isOk() || announced)
            return;
        announced = true;
        if (Options.RefuseWebPage && reply->header(QNetworkRequest::ContentTypeHeader)
                                         .toString()
                                         .startsWith(QLatin1String("text/html"), Qt::CaseInsensitive)) {
            webPage = true;
            reply->abort();
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const int64_t size = length.isValid() ? length.toLongLong() : -1;
        // An unannounced size is -1 and passes here, so the bytes are counted again as they
        // arrive.
        if (size > Options.MaxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        Report([&] {
            if (Options.OnWorkBegin)
                Options.OnWorkBegin(size);
        });
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // The data is read even when it is thrown away, which keeps bodies of error and redirect
        // answers out of the sink.
        const QByteArray chunk = reply->readAll();
        if (!isOk() || tooLarge || writeError || webPage)
            return;
        // Checked before writing, so the sink never exceeds the cap: with 1048576 allowed and
        // 1048000 received, a chunk of 600 bytes is dropped whole.
        if (received + chunk.size() > Options.MaxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (Sink.write(chunk) != chunk.size()) {
            writeError = true;
            reply->abort();
            return;
        }
        received += chunk.size();
        Report([&] {
            if (Options.OnWork)
                Options.OnWork(received);
        });
    });
    // The total limit: a server that trickles bytes never trips the inactivity time-out.
    bool overTime = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        // The flag must be set before abort(), which finishes the reply and so ends the wait.
        overTime = true;
        reply->abort();
    });
    if (RemainingMs > 0)
        deadline.start(int(std::min<int64_t>(RemainingMs, std::numeric_limits<int>::max())));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished emits no further signal, and the loop would then wait
    // forever.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    if (failure)
        std::rethrow_exception(failure);

    TAttempt attempt;
    // The flags come before the reply's own error: an abort from a handler also shows as
    // OperationCanceledError and would otherwise be reported as hfTimeout, even for an answer that
    // was too large.
    if (overTime) {
        attempt.End = aeStop;
        attempt.Result = hfTimeout;
        return attempt;
    }
    if (tooLarge || writeError || webPage) {
        attempt.End = aeStop;
        attempt.Result = tooLarge ? hfTooLarge : writeError ? hfWriteError : hfWebPage;
        return attempt;
    }
    const QNetworkReply::NetworkError error = reply->error();
    const int32_t status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        attempt.End = aeStop;
        attempt.Result = hfTimeout;
        return attempt;
    }
    // Both tests are needed: a connection that breaks in the middle of the body has a status
    // already, but still ends in a network error.
    if (status == 0 || IsConnectionError(error)) {
        attempt.End = aeStop;
        attempt.Result = hfUnreachable;
        return attempt;
    }
    if (status == 200 && error == QNetworkReply::NoError) {
        // Whatever is left after the last readyRead.
        const QByteArray rest = reply->readAll();
        if (received + rest.size() > Options.MaxBytes) {
            attempt.End = aeStop;
            attempt.Result = hfTooLarge;
        } else if (!rest.isEmpty() && Sink.write(rest) != rest.size()) {
            attempt.End = aeStop;
            attempt.Result = hfWriteError;
        } else {
            attempt.End = aeSuccess;
            attempt.Result = hfOk;
        }
        return attempt;
    }
    if (status >= 301 && status <= 399) {
        const QByteArray location = reply->rawHeader("Location").trimmed();
        // Without a Location the attempt counts as an error answer, and the same address is asked
        // again.
        if (location.isEmpty())
            return attempt;
        const QUrl target = Url.resolved(QUrl::fromEncoded(location));
        // Needed besides IsAllowedFetchUrl, which accepts plain http to a loopback host and would
        // let an https address redirect there.
        const bool downgrade = Url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                               target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (!target.isValid() || !IsAllowedFetchUrl(target) || downgrade) {
            attempt.End = aeStop;
            attempt.Result = hfRefused;
            return attempt;
        }
        attempt.End = aeRedirect;
        attempt.Next = target;
    }
    return attempt;
}

} // namespace

bool HttpFetchRunning()
{
    return FetchRunning;
}

bool IsAllowedFetchUrl(const QUrl &Url)
{
    if (!Url.isValid() || Url.host().isEmpty())
        return false;
    const QString scheme = Url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && IsLoopbackHost(Url.host());
}

THttpFetchResult HttpFetch(const QString &Url, QIODevice &Sink, const THttpFetchOptions &Options,
                           int32_t *AttemptsUsed)
{
    if (AttemptsUsed)
        *AttemptsUsed = 0;
    if (FetchRunning)
        return hfBusy;
    QUrl current(Url);
    if (!IsAllowedFetchUrl(current))
        return hfRefused;
    const TBusyGuard busy;
    QElapsedTimer clock;
    clock.start();
    int32_t redirects = 0;
    int32_t sent = 0;
    for (int32_t n = 0; n < Options.Attempts; ++n) {
        int64_t remaining = 0;
        // Each attempt gets only what earlier ones left over: with a limit of 30000 and 12000 ms
        // gone, the deadline is 18000. Zero is passed on as "no limit", so a used-up limit has to
        // return here.
        if (Options.TotalLimitMs > 0) {
            remaining = Options.TotalLimitMs - clock.elapsed();
            if (remaining <= 0)
                return hfTimeout;
        }
        // A new manager for each attempt, so no connection or cookie carries over from the one
        // before.
        QNetworkAccessManager manager;
        const TAttempt attempt = RunAttempt(manager, current, Sink, Options, remaining);
        ++sent;
        if (AttemptsUsed)
            *AttemptsUsed = sent;
        if (attempt.End == aeSuccess || attempt.End == aeStop)
            return attempt.Result;
        // With MaxRedirects 2, two redirects are followed and a third gives hfGaveUp. The --n
        // cancels the loop's ++n, so a followed redirect costs no attempt.
        if (Options.MaxRedirects >= 0) {
            if (attempt.End != aeRedirect || ++redirects > Options.MaxRedirects)
                return hfGaveUp;
            --n;
        }
        if (attempt.End == aeRedirect)
            current = attempt.Next;
    }
    return hfGaveUp;
}

THttpFetchResult HttpFetch(const QString &Url, QByteArray &Body, const THttpFetchOptions &Options,
                           int32_t *AttemptsUsed)
{
    Body.clear();
    QBuffer buffer(&Body);
    buffer.open(QIODevice::WriteOnly);
    const THttpFetchResult result = HttpFetch(Url, buffer, Options, AttemptsUsed);
    buffer.close();
    // Part of a body may have arrived before the failure; the caller gets either the whole answer
    // or an empty array.
    if (result != hfOk)
        Body.clear();
    return result;
}
