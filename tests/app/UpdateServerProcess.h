#pragma once

// tests/app/update_server.py on a temporary folder.

#include "PythonServerProcess.h"

class TUpdateServerProcess : public TPythonServerProcess
{
public:
    TUpdateServerProcess() : TPythonServerProcess(QStringLiteral("app/update_server.py")) {}
};
