#pragma once

// The name an embedded object gives its class: the ProgID of the object's "\1CompObj" stream,
// else the user type stored there. Nothing in the stream is trusted; whatever cannot be read to
// its end gives no name.

#include <QByteArray>
#include <QString>

// The name from the bytes of a "\1CompObj" stream: header (28 bytes), the user type, the
// clipboard format, then the ProgID. Empty when the stream is damaged or names nothing.
QString CompObjClassName(const QByteArray &CompObj);

// The same for an object in the container's stream form ("BDOC" header, then the compound file).
QString OleObjectClassName(const QByteArray &Object);
