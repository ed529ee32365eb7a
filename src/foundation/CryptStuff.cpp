#include "CryptStuff.h"

#include "Basics.h"
#include "Stream.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>

#include <cstring>

// The default provider of the full RSA type derives a 40-bit RC4 key when no length is asked:
// the first 5 bytes of the hash value. Without the no-salt flag it then adds 11 bytes of salt,
// which are zero, so the RC4 cipher is keyed with 16 bytes of which the last 11 are zero.
// Data from the content server was encrypted this way, so no other keying can read it.
std::array<uint8_t, 16> DeriveRc4Key(const QByteArray &Password)
{
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, size_t(Password.size()), reinterpret_cast<const uint8_t *>(Password.constData()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&md5, sizeof digest, digest);
    std::array<uint8_t, 16> key{};
    std::memcpy(key.data(), digest, 5);
    return key;
}

TCryptClass::TCryptClass(const QString &Password) : TCryptClass(StringToAnsi(Password)) {}

TCryptClass::TCryptClass(const QByteArray &Password) : FPassword(Password), FKey(DeriveRc4Key(Password)) {}

void TCryptClass::CryptBuffer(char *Buffer, int64_t Count) const
{
    if (Count <= 0)
        return;
    arcfour_ctx rc4;
    arcfour_set_key(&rc4, FKey.size(), FKey.data());
    auto *bytes = reinterpret_cast<uint8_t *>(Buffer);
    arcfour_crypt(&rc4, size_t(Count), bytes, bytes);
}

QByteArray TCryptClass::CryptString(const QByteArray &Text) const
{
    const auto n = static_cast<uint32_t>(Text.size());
    QByteArray block;
    for (int shift = 0; shift < 32; shift += 8)
        block += static_cast<char>((n >> shift) & 0xFF);
    block += Text;
    CryptBuffer(block.data() + 4, Text.size());
    return block;
}

QByteArray TCryptClass::DecryptString(const QByteArray &Block) const
{
    if (Block.size() < 4)
        return {};
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= uint32_t(static_cast<uint8_t>(Block[i])) << (8 * i);
    if (n > uint64_t(Block.size() - 4))
        return {};
    QByteArray text = Block.mid(4, qsizetype(n));
    CryptBuffer(text.data(), text.size());
    return text;
}

void TCryptClass::CryptMemoryStream(TMemoryStream &Stream) const
{
    CryptBuffer(Stream.Memory(), Stream.Size());
}

void TCryptClass::DecryptMemoryStream(TMemoryStream &Stream) const
{
    CryptBuffer(Stream.Memory(), Stream.Size());
}
