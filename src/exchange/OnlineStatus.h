#pragma once

// The status window while the content server is asked: shown with a message and the hourglass,
// hidden and the cursor restored however the request ends.

#include "WaitCursor.h"

#include <QString>

#include <cstdint>

class TOnlineStatus
{
public:
    // Without MaxValue the bar runs without progress; with it the client's per cent fill it.
    explicit TOnlineStatus(const QString &Msg);
    TOnlineStatus(const QString &Msg, int32_t MaxValue);
    ~TOnlineStatus();
    TOnlineStatus(const TOnlineStatus &) = delete;
    TOnlineStatus &operator=(const TOnlineStatus &) = delete;

    void ChangeText(const QString &Msg);

private:
    TWaitCursor FCursor;
};
