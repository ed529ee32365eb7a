// The compressed memory stream: loaded, decompressed, read through, compressed and saved again.

#include "FuzzTarget.h"

#include "Stream.h"
#include "ZipCompLib.h"

#include <array>

ZV_FUZZ_TARGET(CompressedStream)
{
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    ExpectOwnErrors([&] {
        TMemoryZipStream zip;
        zip.LoadFromStream(stream);
        if (zip.Compressed())
            zip.Decompress();
        zip.SetPosition(0);
        std::array<char, 256> buffer;
        while (zip.Read(buffer.data(), buffer.size()) > 0) {
        }
        zip.Compress();
        TMemoryStream out;
        zip.SaveToStream(out);
        zip.Decompress();
    });
    return 0;
}
