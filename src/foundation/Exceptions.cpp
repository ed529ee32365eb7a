#include "Exceptions.h"

#include <utility>

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

void RaiseListBoundsError(int64_t index)
{
    throw EListError(QStringLiteral("Der Index %1 liegt außerhalb der Grenzen").arg(index));
}

void RaiseListIndexError(int64_t index)
{
    throw EListError(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
}
