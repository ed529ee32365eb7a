#pragma once

// SANE reads its configuration from SANE_CONFIG_DIR: a folder whose dll.conf names only the
// virtual "test" backend gives the devices test:0 and test:1. Start() points SANE there with no
// default device; Stop() gives the environment back as it was, so tests do not leak into others.
// The test backend itself stays loaded for the whole test program: its reader threads keep
// memory that the leak check at exit could not name once the scanner library had unloaded it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <pthread.h>

// The test backend cancels its reader thread asynchronously, which can stop it inside the
// sanitizers' allocator with its lock held and hang the whole program. Here cancellation waits
// for the thread's next blocking call. The test programs export this name so that the backend,
// loaded at run time, finds it before the C library's (tests/CMakeLists.txt).
extern "C" int pthread_setcanceltype(int, int *OldType)
{
    using Real = int (*)(int, int *);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return real(PTHREAD_CANCEL_DEFERRED, OldType);
}

#include <gtest/gtest.h>

#ifndef SANE_TEST_BACKEND_PATH
#define SANE_TEST_BACKEND_PATH "/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1"
#endif

class SaneTestBackend
{
public:
    // Call as ASSERT_NO_FATAL_FAILURE(Backend.Start()): a test without the folder cannot run.
    void Start()
    {
        ASSERT_TRUE(FDir.isValid());
        static void *const backend = dlopen(SANE_TEST_BACKEND_PATH, RTLD_NOW | RTLD_NODELETE);
        (void)backend;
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
