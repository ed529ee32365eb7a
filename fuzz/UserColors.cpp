// The user colour record (the ".clrs" file and its block in a layout file): read, written back
// and read again to the same list.

#include "FuzzTarget.h"

#include "Filer.h"
#include "Stream.h"
#include "UserColors.h"

#include <cstdlib>

ZV_FUZZ_TARGET(UserColors)
{
    TMemoryStream input;
    input.WriteBuffer(Data, static_cast<int64_t>(Size));
    ExpectOwnErrors([&] {
        input.SetPosition(0);
        TReader reader(input);
        ReadUserColors(reader);
        if (UserColors().size() > static_cast<size_t>(MaxUserColors))
            std::abort();
        const std::vector<ARGB> first = UserColors();
        TMemoryStream output;
        TWriter writer(output);
        WriteUserColors(writer);
        output.SetPosition(0);
        TReader again(output);
        ReadUserColors(again);
        if (UserColors() != first)
            std::abort();
    });
    return 0;
}
