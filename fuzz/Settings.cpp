// The settings INI file: every section and key read in each of the forms the program reads, and
// the file's bytes made again.

#include "FuzzTarget.h"

#include "MyIniFile.h"

#include <bitset>
#include <vector>

ZV_FUZZ_TARGET(Settings)
{
    StartFuzzSession();
    const QString path = FuzzFile(QStringLiteral("Einstellungen.ini"), FuzzBytes(Data, Size));
    ExpectOwnErrors([&] {
        TMyMemIniFile ini(path);
        for (const QString &section : ini.ReadSections()) {
            for (const QString &ident : ini.ReadSection(section)) {
                ini.ReadString(section, ident, QString());
                ini.ReadInteger(section, ident, 0);
                ini.ReadBoolean(section, ident, false);
                ini.ReadBinary(section, ident);
                char buffer[16];
                ini.ReadData(section, ident, buffer, sizeof buffer);
                std::vector<int32_t> list;
                ini.ReadListAsIntegers(section, ident, list);
                std::bitset<72> flags;
                ini.ReadCheckBoxes(section, ident, flags);
            }
        }
        ini.FileBytes();
        ini.GetStrings();
    });
    ExpectOwnErrors([&] { TMyMemIniFile::CreateFromWideStringFile(path); });
    return 0;
}
