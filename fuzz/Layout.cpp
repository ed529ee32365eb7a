// A whole card layout: layout record, field list and the pages' layer lists, painted and written
// back when it was read.

#include "FuzzLayout.h"
#include "FuzzTarget.h"

ZV_FUZZ_TARGET(Layout)
{
    StartFuzzSession();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        TReader reader(stream);
        if (!GetLayout()->_Read(reader))
            return;
        GetFelder()->_Read(reader);
        GetLayout()->ReadLayer(reader);
        PaintLayout();
        WriteLayoutBack();
    });
    ResetLayout();
    return 0;
}
