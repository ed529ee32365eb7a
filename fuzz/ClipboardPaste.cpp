// A field envelope pasted onto the front card of a new layout, painted and the layout written.

#include "ClipboardPaste.h"
#include "FuzzLayout.h"
#include "FuzzTarget.h"

ZV_FUZZ_TARGET(ClipboardPaste)
{
    StartFuzzSession();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        TCZNLayout *layout = GetLayout();
        layout->Vorderseite()->Layers()->MakeCurrent();
        if (!PasteFieldEnvelope(*GetFelder(), stream, layout->Visitenkarte()))
            return;
        PaintLayout();
        WriteLayoutBack();
    });
    ResetLayout();
    return 0;
}
