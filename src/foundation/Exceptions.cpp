#include "Exceptions.h"

#include <QtGlobal>

#include <utility>

namespace {

std::function<void(const std::exception &)> &ApplicationExceptionHandler()
{
    static std::function<void(const std::exception &)> handler;
    return handler;
}

} // namespace

Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

void RaiseListBoundsError(int64_t index)
{
    throw EListError(QStringLiteral("Der Index %1 liegt außerhalb der Grenzen").arg(index));
}

void RaiseListIndexError(int64_t index)
{
    throw EListError(QStringLiteral("Listenindex außerhalb des gültigen Bereichs (%1)").arg(index));
}

void SetApplicationExceptionHandler(std::function<void(const std::exception &)> Handler)
{
    ApplicationExceptionHandler() = std::move(Handler);
}

void HandleApplicationException(const std::exception &E)
{
    if (const auto &handler = ApplicationExceptionHandler())
        handler(E);
    else
        qWarning("%s", E.what());
}
