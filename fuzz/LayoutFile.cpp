// A whole layout file: header, the document-wide blocks, the layout, fields and layers; painted
// and written back when it was read.

#include "LayoutFile.h"
#include "FuzzLayout.h"
#include "FuzzTarget.h"
#include "UserColors.h"

ZV_FUZZ_TARGET(LayoutFile)
{
    StartFuzzSession();
    SetDocumentColorsRecord({ReadUserColors, WriteUserColors});
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        if (ReadLayoutStream(stream) != lrGelesen)
            return;
        PaintLayout();
        TMemoryStream back;
        WriteLayoutStream(back);
    });
    ReleaseLayoutDocument();
    ResetLayout();
    return 0;
}
