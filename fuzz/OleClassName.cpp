// The class name of an embedded object: its "\1CompObj" stream found in the compound file inside
// the container header, and the stream's strings read; the bytes are also read as a bare stream.

#include "FuzzTarget.h"

#include "OleClassName.h"

ZV_FUZZ_TARGET(OleClassName)
{
    const QByteArray bytes = FuzzBytes(Data, Size);
    ExpectOwnErrors([&] {
        (void)OleObjectClassName(bytes);
        (void)CompObjClassName(bytes);
    });
    return 0;
}
