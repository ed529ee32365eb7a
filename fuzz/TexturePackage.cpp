// A texture package as the content server sends it: a ZIP archive read from memory, its
// directory checked and every entry read to its end, as the install does before it writes.

#include "FuzzTarget.h"

#include "TexturePackage.h"
#include "ZipReader.h"

#include <cstdlib>

ZV_FUZZ_TARGET(TexturePackage)
{
    const QByteArray bytes = FuzzBytes(Data, Size);
    const TPackageResult result = CheckTexturePackage(bytes);
    TZipReader reader;
    const bool opened = reader.Open(bytes);
    if (result != prNoArchive && !opened)
        std::abort();
    if (!opened)
        return 0;
    int64_t total = 0;
    for (int32_t i = 0; i < reader.Count() && i < MaxPackageEntries; ++i) {
        TZipEntryInfo info;
        if (!reader.Entry(i, info) || info.Size > MaxPackageBytes)
            continue;
        int64_t read = 0;
        const bool ok = reader.ReadEntry(i, info.Size, [&read](const char *, int64_t Count) {
            read += Count;
            return true;
        });
        // A whole read yields exactly the listed size, never more.
        if (read > info.Size || (ok && read != info.Size))
            std::abort();
        total += read;
    }
    // An accepted package stays within its limits.
    if (result == prOk && (reader.Count() > MaxPackageEntries || total > MaxPackageBytes))
        std::abort();
    return 0;
}
