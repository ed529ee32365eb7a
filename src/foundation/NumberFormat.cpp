#include "NumberFormat.h"

const QLocale &GermanFormatSettings()
{
    static const QLocale german = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return german;
}

QString GermanFixed(double Value, int Decimals)
{
    return GermanFormatSettings().toString(Value, 'f', Decimals);
}
