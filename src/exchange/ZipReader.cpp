#include "ZipReader.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Unix file types in the upper half of the external attributes.
constexpr uint32_t ZipUnixTypeMask = 0170000;
constexpr uint32_t ZipUnixRegular = 0100000;
constexpr uint32_t ZipUnixFolder = 0040000;
constexpr qsizetype ZipEndRecordSize = 22;

struct TZipFileCloser
{
    void operator()(zip_file_t *File) const { zip_fclose(File); }
};

} // namespace

TZipReader::TZipReader() = default;

TZipReader::~TZipReader()
{
    Close();
}

void TZipReader::Close()
{
    if (FZip)
        zip_discard(FZip);
    FZip = nullptr;
    FCount = 0;
}

bool TZipReader::Open(const QByteArray &Bytes)
{
    Close();
    // Shorter than the end record: libzip would take nothing at all for an empty archive.
    if (Bytes.size() < ZipEndRecordSize)
        return false;
    FBytes = Bytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(FBytes.constData(), zip_uint64_t(FBytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return false;
    }
    FZip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!FZip) {
        // Not taken over by a failed open.
        zip_source_free(source);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(FZip, 0);
    if (count < 0 || count > std::numeric_limits<int32_t>::max()) {
        Close();
        return false;
    }
    FCount = int32_t(count);
    return true;
}

bool TZipReader::Entry(int32_t Index, TZipEntryInfo &Info) const
{
    Info = TZipEntryInfo();
    if (!FZip || Index < 0 || Index >= FCount)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(FZip, zip_uint64_t(Index), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
        return false;
    if (st.size > zip_uint64_t(std::numeric_limits<int64_t>::max()) ||
        st.comp_size > zip_uint64_t(std::numeric_limits<int64_t>::max()))
        return false;
    Info.Name = QString::fromUtf8(st.name);
    Info.Size = int64_t(st.size);
    Info.CompressedSize = int64_t(st.comp_size);
    Info.Encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    Info.Folder = Info.Name.endsWith(u'/');
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(FZip, zip_uint64_t(Index), 0, &system, &attributes) != 0)
        return false;
    if (system == ZIP_OPSYS_UNIX) {
        const uint32_t type = (attributes >> 16) & ZipUnixTypeMask;
        // No type at all is what some writers store for plain files.
        Info.SpecialFile = type != 0 && type != ZipUnixRegular && type != ZipUnixFolder;
    }
    return true;
}

bool TZipReader::ReadEntry(int32_t Index, int64_t MaxBytes,
                           const std::function<bool(const char *, int64_t)> &Sink)
{
    TZipEntryInfo info;
    if (MaxBytes < 0 || !Entry(Index, info))
        return false;
    std::unique_ptr<zip_file_t, TZipFileCloser> file(zip_fopen_index(FZip, zip_uint64_t(Index), 0));
    if (!file)
        return false;
    // The CRC covers whatever the data holds, so the length is checked here: data running on
    // past the directory's size is refused as soon as it does.
    const int64_t cap = std::min(MaxBytes, info.Size);
    std::array<char, 64 * 1024> buffer;
    int64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        total += n;
        if (total > cap || !Sink(buffer.data(), n))
            return false;
    }
    // The CRC check reports at the end of the data, and again when closing.
    return zip_fclose(file.release()) == 0 && total == info.Size;
}
