#pragma once

// What every fuzz target shares. A target is written once as
//
//     ZV_FUZZ_TARGET(Name)
//     {
//         ... read Data[0..Size) ...
//         return 0;
//     }
//
// and becomes libFuzzer's entry point in the fuzzing build, or one entry of the replay program in
// the test build, where every file of fuzz/corpus/<Name> is fed to it once.

#include "Exceptions.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>

using TFuzzEntry = int (*)(const uint8_t *Data, size_t Size);

#ifdef ZV_LIBFUZZER
#define ZV_FUZZ_TARGET(Name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
#else
bool RegisterFuzzTarget(const char *Name, TFuzzEntry Entry);
#define ZV_FUZZ_TARGET(Name)                                                                                 \
    static int Fuzz##Name(const uint8_t *Data, size_t Size);                                                 \
    [[maybe_unused]] static const bool Registered##Name = RegisterFuzzTarget(#Name, Fuzz##Name);             \
    static int Fuzz##Name(const uint8_t *Data, size_t Size)
#endif

// The program's start-up, as the program runs it, once per process; never ended while fuzzing.
void StartFuzzSession();
// Ends what StartFuzzSession started, in reverse order (the replay program, before it exits).
void EndFuzzSession();

inline QByteArray FuzzBytes(const uint8_t *Data, size_t Size)
{
    return QByteArray(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
}

// Runs Body; the program's own errors (a damaged file's read error and its kin) are the normal
// outcome of a hostile input and end the run quietly. Anything else is a finding and escapes.
inline void ExpectOwnErrors(const std::function<void()> &Body)
{
    try {
        Body();
    } catch (const Exception &) {
    }
}

// A file in a directory of this process's own, for readers that take a file name. The file is
// rewritten for every input.
QString FuzzFile(const QString &Name, const QByteArray &Bytes);
