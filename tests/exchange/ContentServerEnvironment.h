/*
 * Keeps the application and server in static pointers that the global environment fills and the
 * fixture reads, so a fixture test works only once that environment is registered. Each fixture
 * test starts without a fault.txt and with its own time limits, and leaves neither behind.
 */
#pragma once

// One application and one local content server for a whole test program; each test points the
// server addresses at it and gets them back afterwards.

#include "ContentServerProcess.h"
#include "ServerAddresses.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

class ContentServerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Qt keeps references to argc and argv for the life of the application, so they are
        // static.
        static int argc = 1;
        static char name[] = "content-server-test";
        static char *argv[] = {name, nullptr};
        App = std::make_unique<QGuiApplication>(argc, argv);
        Server = std::make_unique<TContentServerProcess>();
    }
    void TearDown() override
    {
        // The server goes first, so it exists only while the application does.
        Server.reset();
        App.reset();
    }
    static inline std::unique_ptr<QGuiApplication> App;
    static inline std::unique_ptr<TContentServerProcess> Server;
};

class ContentServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server().Running()) << "the content server did not start";
        Server().Remove(QStringLiteral("fault.txt"));
        ServerAddresses().ContentServer = Server().Base();
        ServerAddresses().ContentTimeoutMs = 1500;
        ServerAddresses().ContentTotalLimitMs = 4000;
    }
    void TearDown() override
    {
        Server().Remove(QStringLiteral("fault.txt"));
        ResetServerAddresses();
    }
    static TContentServerProcess &Server() { return *ContentServerEnvironment::Server; }
};
