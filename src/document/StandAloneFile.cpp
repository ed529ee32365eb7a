#include "StandAloneFile.h"

#include "Exceptions.h"
#include "Filer.h"

int32_t OpenStandAloneFile(const QString &FileName, const QString &Magic, int32_t MaxVersion,
                           std::unique_ptr<TFileStream> &Stream, int32_t &Version)
{
    try {
        Stream = std::make_unique<TFileStream>(FileName, fmOpenRead | fmShareDenyWrite);
    } catch (const Exception &) {
        return 1;
    }
    // The reader keeps no buffer, so the caller's own reader goes on right behind the version.
    TReader reader(*Stream);
    try {
        if (reader.ReadString() != Magic)
            return 2;
    } catch (const Exception &) {
        return 2;
    }
    try {
        Version = reader.ReadInteger();
    } catch (const Exception &) {
        return 4;
    }
    return Version > MaxVersion ? 3 : 0;
}
