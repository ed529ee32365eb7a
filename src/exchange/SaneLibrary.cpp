/*
 * Loads the SANE library with dlopen and looks up its entry points, which the rest of the scanner
 * code calls through Api(). Construction only loads; Init has to succeed before devices are used,
 * and the destructor undoes both steps in reverse.
 */
#include "SaneLibrary.h"

#include "SaneFrames.h"

#include <dlfcn.h>

namespace {
template <class F> bool SaneEntry(void *Handle, const char *Name, F &Entry)
{
    Entry = reinterpret_cast<F>(dlsym(Handle, Name));
    return Entry != nullptr;
}
} // namespace

TSaneLibrary::TSaneLibrary(const QString &LibraryName)
{
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a scan. A failed load is
    // no error: Loaded() just stays false.
    FHandle = dlopen(LibraryName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!FHandle)
        return;
    const bool all =
        SaneEntry(FHandle, "sane_init", FApi.Init) && SaneEntry(FHandle, "sane_exit", FApi.Exit) &&
        SaneEntry(FHandle, "sane_get_devices", FApi.GetDevices) &&
        SaneEntry(FHandle, "sane_open", FApi.Open) && SaneEntry(FHandle, "sane_close", FApi.Close) &&
        SaneEntry(FHandle, "sane_get_option_descriptor", FApi.GetOptionDescriptor) &&
        SaneEntry(FHandle, "sane_control_option", FApi.ControlOption) &&
        SaneEntry(FHandle, "sane_start", FApi.Start) &&
        SaneEntry(FHandle, "sane_get_parameters", FApi.GetParameters) &&
        SaneEntry(FHandle, "sane_read", FApi.Read) && SaneEntry(FHandle, "sane_cancel", FApi.Cancel) &&
        SaneEntry(FHandle, "sane_strstatus", FApi.StrStatus);
    // A constructor that throws gets no destructor call, so the library is let go here.
    if (!all) {
        dlclose(FHandle);
        FHandle = nullptr;
        FApi = {};
        throw ETwainError(QStringLiteral("DSMEntry konnte in Twain DLL nicht gefunden werden!"));
    }
}

TSaneLibrary::~TSaneLibrary()
{
    if (!FHandle)
        return;
    // sane_exit is owed only after a successful sane_init, and must run while its code is still
    // loaded.
    if (FInitDone)
        FApi.Exit();
    dlclose(FHandle);
}

bool TSaneLibrary::Init()
{
    if (!FHandle)
        return false;
    if (!FInitDone) {
        SANE_Int version = 0;
        if (FApi.Init(&version, nullptr) != SANE_STATUS_GOOD)
            return false;
        // Set only on success, so a refused start is tried again at the next call.
        FInitDone = true;
    }
    return true;
}

QString TSaneLibrary::StatusText(SANE_Status Status) const
{
    // Without the library the number is shown as four hex digits: status 10 gives "Unknown
    // Condition 000a".
    if (!FApi.StrStatus)
        return QStringLiteral("Unknown Condition %1").arg(int(Status), 4, 16, QLatin1Char('0'));
    const char *text = FApi.StrStatus(Status);
    return text ? QString::fromLocal8Bit(text) : QString();
}
