#include "AccelText.h"

#include "AccelShown.h"

#include <gtest/gtest.h>

namespace {

// Whatever "&" a name holds, put where "&" marks a key it shows as it stands and marks none.
TEST(AccelTextTest, EveryNameShowsAsItStands)
{
    for (const char *name : {"Visitenkarte Weiß & Söhne Ü2", "&", "&&", "A&B&&C&", "Ohne", ""}) {
        const QString text = QString::fromUtf8(name);
        EXPECT_EQ(AccelShown(EscapeAccel(text)), text) << name;
        EXPECT_EQ(EscapeAccel(text).count(u'&'), 2 * text.count(u'&')) << name;
    }
}

} // namespace
