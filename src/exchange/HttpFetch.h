#pragma once

// GET over HTTPS with the retry rules of the program's downloads: a number of attempts, redirects
// followed by the loop itself, an answer cap and a time-out per attempt. Main thread only.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

class QIODevice;

enum THttpFetchResult : uint8_t {
    hfOk,
    // Every attempt ended in an error answer or a redirect.
    hfGaveUp,
    // The address or a redirect target is not https and not on this computer.
    hfRefused,
    // An attempt waited the time-out without data.
    hfTimeout,
    // No answer at all: host unknown or unreachable, connection refused or broken.
    hfUnreachable,
    // The answer is larger than allowed.
    hfTooLarge,
    // The data could not be written.
    hfWriteError,
    // Another transfer is under way; transfers never nest.
    hfBusy,
    // A web page came where a file was asked for (see RefuseWebPage).
    hfWebPage
};

struct THttpFetchOptions
{
    int32_t Attempts = 10;
    // An attempt ends after this long without data.
    int32_t TimeoutMs = 10000;
    // The most bytes the answer may have.
    int64_t MaxBytes = 1024 * 1024;
    // The whole transfer, all attempts together, ends after this long (0: no limit).
    int32_t TotalLimitMs = 0;
    // -1: a redirect uses up an attempt like any other answer. 0 or more: up to this many redirects
    // are followed without using up attempts, and an error answer ends the transfer at once.
    int32_t MaxRedirects = -1;
    // A successful answer declared as a web page (text/html) is no file: a maintenance or log-in
    // page served under the file's address ends the transfer.
    bool RefuseWebPage = false;
    // The announced size of the answer (-1 when not announced), and the bytes received so far.
    std::function<void(int64_t Announced)> OnWorkBegin;
    std::function<void(int64_t Received)> OnWork;
};

// True while a transfer waits for its answer (a second one would be refused).
bool HttpFetchRunning();

// https anywhere; http only to a loopback host.
bool IsAllowedFetchUrl(const QUrl &Url);

// Sends GET to Url, up to Options.Attempts times. Status 200 ends with success; a status from
// 301 to 399 makes its "Location" (resolved against the current address) the address of the next
// attempt (never from https to http); any other status uses up the attempt. A refused address, a time-out, a
// host without answer and an answer over the cap end the transfer at once. The body of the successful answer
// goes into Sink (emptied first when it is a file or buffer). Waits in a local event loop that
// holds user input back. AttemptsUsed, when given, receives the number of requests sent. An
// exception of a progress handler ends the transfer and is passed on to the caller.
THttpFetchResult HttpFetch(const QString &Url, QIODevice &Sink, const THttpFetchOptions &Options,
                           int32_t *AttemptsUsed = nullptr);
THttpFetchResult HttpFetch(const QString &Url, QByteArray &Body, const THttpFetchOptions &Options,
                           int32_t *AttemptsUsed = nullptr);
