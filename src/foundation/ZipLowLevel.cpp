#include "ZipLowLevel.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr int64_t kGrowStep = 256;

// Ends the zlib stream on every path; a result of the end call is checked only on success.
struct DeflateGuard
{
    z_stream &zs;
    bool active = true;
    ~DeflateGuard()
    {
        if (active)
            deflateEnd(&zs);
    }
};

struct InflateGuard
{
    z_stream &zs;
    bool active = true;
    ~InflateGuard()
    {
        if (active)
            inflateEnd(&zs);
    }
};

int64_t Produced(const z_stream &zs)
{
    return static_cast<int64_t>(zs.total_out);
}

// Grows the output by step bytes and points zlib at the new space after what it produced.
void GrowOutput(QByteArray &out, z_stream &zs, int64_t step)
{
    const int64_t done = Produced(zs);
    out.resize(static_cast<qsizetype>(out.size() + step));
    zs.next_out = reinterpret_cast<Bytef *>(out.data()) + done;
    zs.avail_out = static_cast<uInt>(out.size() - done);
}

} // namespace

int32_t CheckDeflateResult(int32_t code)
{
    if (code < 0)
        throw ECompressionError(QStringLiteral("Fehler beim Packen [Error-Code: %1]").arg(code));
    return code;
}

int32_t CheckInflateResult(int32_t code)
{
    if (code < 0)
        throw EDecompressionError(QStringLiteral("Fehler beim Entpacken [Error-Code: %1]").arg(code));
    return code;
}

QByteArray DeflateBuffer(const void *inBuf, int32_t inBytes)
{
    const int64_t n = std::max<int32_t>(inBytes, 0);
    QByteArray out(static_cast<qsizetype>((n + n / 10 + 12 + 255) & ~int64_t(255)), Qt::Uninitialized);

    z_stream zs{};
    zs.next_in = static_cast<Bytef *>(const_cast<void *>(inBuf));
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    CheckDeflateResult(deflateInit(&zs, 9));
    DeflateGuard guard{zs};

    for (;;) {
        const int rc = deflate(&zs, Z_FINISH);
        if (rc == Z_STREAM_END)
            break;
        // No room left is zlib's buffer error; it only asks for more output space here.
        if (!(rc == Z_BUF_ERROR && zs.avail_out == 0))
            CheckDeflateResult(rc);
        GrowOutput(out, zs, kGrowStep);
    }
    const int64_t produced = Produced(zs);
    guard.active = false;
    CheckDeflateResult(deflateEnd(&zs));
    out.resize(static_cast<qsizetype>(produced));
    return out;
}

QByteArray InflateBuffer(const void *inBuf, int32_t inBytes, int32_t outEstimate, int64_t maxOut)
{
    maxOut = std::clamp<int64_t>(maxOut, 0, kMaxInflatedSize);
    const int64_t n = std::max<int32_t>(inBytes, 0);
    // An empty or tiny input would give a step of 0 and never make room.
    const int64_t step = std::max<int64_t>((n + 255) & ~int64_t(255), kGrowStep);
    const int64_t first =
        std::max<int64_t>(std::min<int64_t>(outEstimate > 0 ? outEstimate : step, maxOut), 1);
    QByteArray out(static_cast<qsizetype>(first), Qt::Uninitialized);

    z_stream zs{};
    zs.next_in = static_cast<Bytef *>(const_cast<void *>(inBuf));
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    CheckInflateResult(inflateInit(&zs));
    InflateGuard guard{zs};

    for (;;) {
        const int rc = inflate(&zs, Z_FINISH);
        if (rc == Z_STREAM_END)
            break;
        // A preset dictionary is never written by us; waiting for one would loop for ever.
        if (rc == Z_NEED_DICT)
            CheckInflateResult(Z_DATA_ERROR);
        if (zs.avail_out == 0) {
            if (out.size() >= maxOut)
                CheckInflateResult(Z_MEM_ERROR);
            GrowOutput(out, zs, std::min<int64_t>(step, maxOut - out.size()));
            continue;
        }
        // With room left, a buffer error means the input ended before the stream did.
        CheckInflateResult(rc);
    }
    const int64_t produced = Produced(zs);
    guard.active = false;
    CheckInflateResult(inflateEnd(&zs));
    out.resize(static_cast<qsizetype>(produced));
    return out;
}
