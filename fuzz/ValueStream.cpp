// The value stream: every tag read as the kind it announces, written back, and skipped.

#include "FuzzTarget.h"

#include "Filer.h"
#include "Stream.h"

namespace {

// NextValue only looks at the tag, so the read chosen here still finds the whole value in front of
// it.
void ReadAndWriteBack(TReader &Reader, TWriter &Writer)
{
    switch (Reader.NextValue()) {
    case vaFalse:
    case vaTrue:
        Writer.WriteBoolean(Reader.ReadBoolean());
        break;
    case vaInt8:
    case vaInt16:
    case vaInt32:
        Writer.WriteInteger(Reader.ReadInteger());
        break;
    case vaInt64:
        // Kept apart from the smaller kinds so that a value beyond 32 bits keeps its width on both
        // sides.
        Writer.WriteInteger(Reader.ReadInt64());
        break;
    case vaExtended:
    case vaDouble:
        Writer.WriteFloat(Reader.ReadFloat());
        break;
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
        Writer.WriteString(Reader.ReadString());
        break;
    default:
        // A kind without a case is passed over and leaves nothing in Writer.
        Reader.SkipValue();
        break;
    }
}

} // namespace

ZV_FUZZ_TARGET(ValueStream)
{
    TMemoryStream input;
    input.WriteBuffer(Data, static_cast<int64_t>(Size));
    ExpectOwnErrors([&] {
        input.SetPosition(0);
        TReader reader(input);
        TMemoryStream output;
        TWriter writer(output);
        while (reader.BytesLeft() > 0)
            ReadAndWriteBack(reader, writer);
    });
    // Each pass has its own ExpectOwnErrors and rewinds, so an error that ends one pass does not
    // keep the next from running.
    ExpectOwnErrors([&] {
        input.SetPosition(0);
        TReader reader(input);
        while (reader.BytesLeft() > 0)
            reader.SkipValue();
    });
    ExpectOwnErrors([&] {
        input.SetPosition(0);
        TReader reader(input);
        while (reader.BytesLeft() > 0) {
            // Asks for a float and then a character whatever the tag says, to reach the readers'
            // handling of a wrong kind.
            reader.ReadFiniteFloat(MaxStoredExtent);
            reader.ReadChar();
        }
    });
    return 0;
}
