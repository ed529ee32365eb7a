#pragma once

// One opened scanner: its options as the options dialog shows them, and the scan itself, which
// runs on a worker thread while the main thread makes no other call into the library.

#include "SaneLibrary.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct TSaneOption
{
    int32_t Index = 0;
    QString Name;
    QString Title;
    QString Description;
    QString Group;
    SANE_Value_Type Type = SANE_TYPE_INT;
    SANE_Unit Unit = SANE_UNIT_NONE;
    int32_t Size = 0;
    int32_t Cap = 0;
    SANE_Constraint_Type Constraint = SANE_CONSTRAINT_NONE;
    SANE_Word RangeMin = 0;
    SANE_Word RangeMax = 0;
    SANE_Word RangeQuant = 0;
    std::vector<SANE_Word> Words;
    QStringList Strings;

    bool Active() const { return SANE_OPTION_IS_ACTIVE(Cap); }
    bool Settable() const { return SANE_OPTION_IS_SETTABLE(Cap); }
    // One value (not an array) of a kind the options dialog edits.
    bool Editable() const;
};

class TSaneDevice
{
public:
    // Nil when the device does not open; Status then holds why.
    static std::unique_ptr<TSaneDevice> Open(const TSaneLibrary &Library, const QString &Name,
                                             SANE_Status &Status);
    ~TSaneDevice();
    TSaneDevice(const TSaneDevice &) = delete;
    TSaneDevice &operator=(const TSaneDevice &) = delete;

    const TSaneLibrary &Library() const { return FLibrary; }
    SANE_Handle Handle() const { return FHandle; }

    // Every option after the count, each with the title of the group it follows.
    std::vector<TSaneOption> Options() const;
    // Info receives the SANE_INFO_ flags of the change.
    bool GetWord(int32_t Index, SANE_Word &Value) const;
    bool SetWord(int32_t Index, SANE_Word Value, SANE_Int &Info);
    bool GetString(const TSaneOption &Option, QString &Value) const;
    bool SetString(const TSaneOption &Option, const QString &Value, SANE_Int &Info);
    bool Press(int32_t Index, SANE_Int &Info);
    // Sets an option by its name from text ("Gray", "8", "12.5", "true"); false when there is
    // no such settable option or the device refuses.
    bool SetOption(const QString &Name, const QString &Value);

private:
    TSaneDevice(const TSaneLibrary &Library, SANE_Handle Handle);

    const TSaneLibrary &FLibrary;
    SANE_Handle FHandle;
};

// One scan of an opened device. Run belongs to the worker thread; Cancel may come from any
// thread (the one call the library allows from another thread); the rest is read after Run.
class TSaneScan
{
public:
    explicit TSaneScan(const TSaneDevice &Device);

    void Run() noexcept;
    void Cancel();
    bool Finished() const { return FFinished.load(); }
    // 0 .. 100, or -1 while the size is not known.
    int32_t Percent() const { return FPercent.load(); }

    bool Cancelled() const { return FCancelled; }
    const QString &Error() const { return FError; }
    const QImage &Image() const { return FImage; }

private:
    bool Check(SANE_Status Status, const char *Name);
    void Scan();

    const TSaneDevice &FDevice;
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FCancelRequested{false};
    std::atomic<int32_t> FPercent{-1};
    bool FCancelled = false;
    QString FError;
    QImage FImage;
};
