// The vCard items of a QR code's record: read, written back and read again to the same bytes.

#include "FuzzTarget.h"

#include "CZN_VCardInfos.h"
#include "Filer.h"
#include "Stream.h"

#include <cstdlib>

ZV_FUZZ_TARGET(VCardInfos)
{
    TMemoryStream input;
    input.WriteBuffer(Data, static_cast<int64_t>(Size));
    ExpectOwnErrors([&] {
        input.SetPosition(0);
        TReader reader(input);
        TVCardInfos infos;
        infos.Read(reader);
        if (infos.Count() != 26)
            std::abort();
        TMemoryStream output;
        TWriter writer(output);
        infos.Write(writer);
        output.SetPosition(0);
        TReader again(output);
        TVCardInfos second;
        second.Read(again);
        TMemoryStream check;
        TWriter checkWriter(check);
        second.Write(checkWriter);
        if (check.Bytes() != output.Bytes())
            std::abort();
        (void)second.GetInfos(QDate(2026, 1, 1));
    });
    return 0;
}
