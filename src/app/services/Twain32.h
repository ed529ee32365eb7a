#pragma once

#include <QString>

// The program's scanner access. For now it only carries the identity the program announces to
// scanner drivers; acquiring pictures is added on top of it.
class TTwain32
{
public:
    explicit TTwain32(const QString &Identity) : FIdentity(Identity) {}
    TTwain32(const TTwain32 &) = delete;
    TTwain32 &operator=(const TTwain32 &) = delete;

    const QString &Identity() const { return FIdentity; }

private:
    QString FIdentity;
};
