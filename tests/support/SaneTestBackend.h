#pragma once

// SANE reads its configuration from SANE_CONFIG_DIR: a folder whose dll.conf names only the
// virtual "test" backend gives the devices test:0 and test:1. Start() points SANE there with no
// default device; Stop() gives the environment back as it was, so tests do not leak into others.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class SaneTestBackend
{
public:
    // Call as ASSERT_NO_FATAL_FAILURE(Backend.Start()): a test without the folder cannot run.
    void Start()
    {
        ASSERT_TRUE(FDir.isValid());
        QFile conf(FDir.filePath(QStringLiteral("dll.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("test\n");
        conf.close();
        FOldConfig = qgetenv("SANE_CONFIG_DIR");
        FOldDefault = qgetenv("SANE_DEFAULT_DEVICE");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(FDir.path()));
        qunsetenv("SANE_DEFAULT_DEVICE");
    }
    void Stop()
    {
        Restore("SANE_CONFIG_DIR", FOldConfig);
        Restore("SANE_DEFAULT_DEVICE", FOldDefault);
    }
    // The configuration folder, free for the test's own files too.
    QString Path() const { return FDir.path(); }

private:
    static void Restore(const char *Name, const QByteArray &Value)
    {
        if (Value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    }

    QTemporaryDir FDir;
    QByteArray FOldConfig;
    QByteArray FOldDefault;
};
