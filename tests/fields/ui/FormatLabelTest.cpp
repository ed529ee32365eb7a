/*
 * Checks what a format label shows: the bare format before values arrive, the filled text when
 * they fit, and a message in place of the text when a value has the wrong type or is missing.
 */
#include "FormatLabel.h"

#include "../../controls/ControlTestMain.h"

namespace {

TEST(FormatLabelTest, FilledOrConversionMessage)
{
    TFormatLabel label;
    label.SetFormat(QStringLiteral("Auf der Ebene befinden sich noch %d Objekte."));
    EXPECT_EQ(label.text(), label.Format());
    label.Values({3});
    EXPECT_EQ(label.text(), QStringLiteral("Auf der Ebene befinden sich noch 3 Objekte."));
    label.Values({QStringLiteral("drei")});
    EXPECT_EQ(label.text(), QStringLiteral("Format '%d' ungültig oder nicht kompatibel mit Argument"));
    label.SetFormat(QStringLiteral("Die Grafikschrift \"%s\" in %s"));
    // One value for two placeholders, so the second %s has none.
    label.Values({QStringLiteral("Zierschrift")});
    EXPECT_EQ(label.text(), QStringLiteral("Kein Argument für Format '%s'"));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
