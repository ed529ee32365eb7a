#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class TMemoryStream;

// RC4 key derived from the MD5 digest of the password, as the platform's default full RSA
// provider derives it with default flags (see DeriveRc4Key).
std::array<uint8_t, 16> DeriveRc4Key(const QByteArray &Password);

// Encrypts and decrypts byte strings and memory streams. Every call starts at the beginning of
// the key stream, so encrypting and decrypting are the same operation.
class TCryptClass
{
public:
    // The password is taken in the program's one-byte code page.
    explicit TCryptClass(const QString &Password);
    explicit TCryptClass(const QByteArray &Password);

    // Block: n as 32-bit little-endian, then the n text bytes encrypted.
    QByteArray CryptString(const QByteArray &Text) const;
    // Empty when the block is shorter than its length word says.
    QByteArray DecryptString(const QByteArray &Block) const;
    void CryptMemoryStream(TMemoryStream &Stream) const;
    void DecryptMemoryStream(TMemoryStream &Stream) const;

    // The whole buffer in place.
    void CryptBuffer(char *Buffer, int64_t Count) const;

private:
    QByteArray FPassword;
    std::array<uint8_t, 16> FKey{};
};
