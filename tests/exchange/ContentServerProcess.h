#pragma once

// tests/exchange/content_server.py on a temporary folder.

#include "PythonServerProcess.h"

class TContentServerProcess : public TPythonServerProcess
{
public:
    // With a certificate and key the server speaks https.
    explicit TContentServerProcess(const QString &Cert = QString(), const QString &Key = QString())
        : TPythonServerProcess(QStringLiteral("exchange/content_server.py"), Cert, Key)
    {
    }
};
