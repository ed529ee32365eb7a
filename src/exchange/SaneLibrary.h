#pragma once

// The scanner library, loaded at run time: without it there is no scanning and nothing else
// changes. sane_init runs on first use and sane_exit when the library is let go.

#include <sane/sane.h>

#include <QString>

// The entry points the program calls.
struct TSaneEntries
{
    decltype(&::sane_init) Init = nullptr;
    decltype(&::sane_exit) Exit = nullptr;
    decltype(&::sane_get_devices) GetDevices = nullptr;
    decltype(&::sane_open) Open = nullptr;
    decltype(&::sane_close) Close = nullptr;
    decltype(&::sane_get_option_descriptor) GetOptionDescriptor = nullptr;
    decltype(&::sane_control_option) ControlOption = nullptr;
    decltype(&::sane_start) Start = nullptr;
    decltype(&::sane_get_parameters) GetParameters = nullptr;
    decltype(&::sane_read) Read = nullptr;
    decltype(&::sane_cancel) Cancel = nullptr;
    decltype(&::sane_strstatus) StrStatus = nullptr;
};

class TSaneLibrary
{
public:
    // Loads the library of that name; a library without the entry points raises ETwainError
    // "DSMEntry konnte in Twain DLL nicht gefunden werden!" and is let go again.
    explicit TSaneLibrary(const QString &LibraryName);
    ~TSaneLibrary();
    TSaneLibrary(const TSaneLibrary &) = delete;
    TSaneLibrary &operator=(const TSaneLibrary &) = delete;

    bool Loaded() const { return FHandle != nullptr; }
    // Calls sane_init once; false when the library is missing or refuses.
    bool Init();
    const TSaneEntries &Api() const { return FApi; }
    // The library's own text of a status.
    QString StatusText(SANE_Status Status) const;

private:
    void *FHandle = nullptr;
    bool FInitDone = false;
    TSaneEntries FApi;
};
