// The preview picture in a layout file's head, as the open dialog reads it.

#include "FuzzTarget.h"

#include "CZN_PreviewImage.h"
#include "MyGDIPOBJ.h"
#include "Stream.h"

#include <stdexcept>

ZV_FUZZ_TARGET(LayoutPreview)
{
    StartFuzzSession();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        const std::unique_ptr<TGPBitmap> bitmap = LoadFromStream(stream);
        if (!bitmap || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)
            throw std::logic_error("a preview without pixels was answered");
        if (stream.Position() != stream.Size())
            throw std::logic_error("the stream was left before its end");
    });
    return 0;
}
