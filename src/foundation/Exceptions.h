#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

// Exceptions of the stream, value-encoding and list classes. Every one carries its German
// message as shown to the user; what() gives the same text in UTF-8.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

class EFCreateError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EFilerError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EReadError : public EFilerError
{
public:
    using EFilerError::EFilerError;
};

class EWriteError : public EFilerError
{
public:
    using EFilerError::EFilerError;
};

class EListError : public Exception
{
public:
    using Exception::Exception;
};

// A property set to a value its object cannot take.
class EInvalidOperation : public Exception
{
public:
    using Exception::Exception;
};

// A value that does not fit the format or conversion asked for.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// The system could not give a resource (a font list, a device context).
class EOutOfResources : public Exception
{
public:
    using Exception::Exception;
};

// A printer that cannot do what was asked; raised by the printing layer.
class EPrinter : public Exception
{
public:
    using Exception::Exception;
};

// The messages the readers and lists raise.
inline QString SReadError()
{
    return QStringLiteral("Stream-Lesefehler");
}
inline QString SWriteError()
{
    return QStringLiteral("Stream-Schreibfehler");
}
inline QString SInvalidPropertyValue()
{
    return QStringLiteral("Ungültiger Eigenschaftswert");
}

// "Der Index %d liegt außerhalb der Grenzen": Delete and Insert with a bad index.
[[noreturn]] void RaiseListBoundsError(int64_t index);
// "Listenindex außerhalb des gültigen Bereichs (%d)": item access and Remove with a bad index.
[[noreturn]] void RaiseListIndexError(int64_t index);

// The application's exception handler, which shows the message in the message dialog. A handler
// that must not let an exception through (a timer's tick) hands it here; without a handler set
// the message is only logged.
void SetApplicationExceptionHandler(std::function<void(const std::exception &)> Handler);
void HandleApplicationException(const std::exception &E);
