// The update server's version answer: read strictly, and whatever passes must be the text it
// names again and never long enough to reach a file name unchecked.

#include "FuzzTarget.h"

#include "UpdateVersion.h"

#include <cstdlib>

ZV_FUZZ_TARGET(UpdateVersion)
{
    const QByteArray answer = FuzzBytes(Data, Size);
    int32_t major = -1;
    int32_t minor = -1;
    QString text;
    if (!ParseVersionAnswer(answer, major, minor, text))
        return 0;
    if (major < 0 || minor < 0 || text.size() > MaxVersionAnswer || !text.contains(u'.'))
        std::abort();
    for (QChar c : text)
        if (c != u'.' && !c.isDigit())
            std::abort();
    int32_t again = -1;
    int32_t againMinor = -1;
    if (!ParseVersionText(text, again, againMinor) || again != major || againMinor != minor)
        std::abort();
    return 0;
}
