// A whole card layout: layout record, field list, the pages' layer lists and the raw data behind
// them, painted and written back when it was read.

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
        // Behind the values: old metafiles and the objects of OLE fields.
        GetFelder()->_ReadExtended(stream);
        PaintLayout();
        WriteLayoutBack();
    });
    ResetLayout();
    return 0;
}
