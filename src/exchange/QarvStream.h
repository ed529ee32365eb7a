#pragma once

#include "Stream.h"

#include <QString>

#include <cstdint>
#include <memory>

// A stream whose size is found by seeking to its end and back.
class TQarvStream : public TStream
{
public:
    int64_t Size() const override;
};

// A stream over an open file descriptor it does not close. Read and Write answer 0 where the
// system reports a failure.
class TQarvNormalHandleStream : public TQarvStream
{
public:
    explicit TQarvNormalHandleStream(int AHandle) : FHandle(AHandle) {}

    int64_t Read(void *buffer, int64_t count) override;
    int64_t Write(const void *buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Position() const override;
    // Raises EStreamError "Could not set file Size: ..." when the end cannot be set.
    void SetSize(int64_t newSize) override;
    // Flushes the written bytes to the device; false when the system refuses.
    bool Sync();

    int Handle() const { return FHandle; }

protected:
    int FHandle;
};

// A handle stream that opens its file itself and closes it when destroyed.
class TQarvFileStream : public TQarvNormalHandleStream
{
public:
    ~TQarvFileStream() override;
    // nullptr when the file cannot be opened (or, with Create, made).
    static std::unique_ptr<TQarvFileStream> Open(const QString &FileName, bool Write, bool Create);

private:
    explicit TQarvFileStream(int AHandle) : TQarvNormalHandleStream(AHandle) {}
};

// How the archive reaches its files: the real file system by default; tests put in a layer with
// small disks.
class TQarvFileLayer
{
public:
    virtual ~TQarvFileLayer() = default;
    // nullptr on failure. Create makes the file or empties an existing one.
    virtual std::unique_ptr<TStream> OpenRead(const QString &FileName);
    virtual std::unique_ptr<TStream> OpenReadWrite(const QString &FileName);
    virtual std::unique_ptr<TStream> Create(const QString &FileName);
    virtual bool Exists(const QString &FileName);
};

TQarvFileLayer &DefaultQarvFileLayer();
