#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

// One value for a placeholder of a message text. The kind is fixed when the caller builds it,
// so a placeholder that asks for another kind can be told apart instead of reading garbage.
class TFormatArg
{
public:
    enum TKind : uint8_t { fkInteger, fkFloat, fkText };

    TFormatArg(int Value) : FKind(fkInteger), FInt(Value) {}
    TFormatArg(unsigned Value) : FKind(fkInteger), FInt(Value) {}
    TFormatArg(long Value) : FKind(fkInteger), FInt(Value) {}
    TFormatArg(long long Value) : FKind(fkInteger), FInt(Value) {}
    TFormatArg(double Value) : FKind(fkFloat), FFloat(Value) {}
    TFormatArg(const QString &Value) : FKind(fkText), FText(Value) {}
    TFormatArg(const char *Utf8) : FKind(fkText), FText(QString::fromUtf8(Utf8)) {}
    TFormatArg(QChar Value) : FKind(fkText), FText(Value) {}

    TKind Kind() const { return FKind; }
    int64_t Int() const { return FInt; }
    double Float() const { return FKind == fkFloat ? FFloat : double(FInt); }
    const QString &Text() const { return FText; }

private:
    TKind FKind;
    int64_t FInt = 0;
    double FFloat = 0;
    QString FText;
};

using TFormatArgs = std::vector<TFormatArg>;

// Fills the placeholders "%[index:][-][width][.precision]type" (types d u x s f n g e m, "%%"
// for a percent sign; width and precision may be "*"). A placeholder without a fitting value
// stays in the text as written, so a wrong call still shows its message.
QString FormatParams(const QString &Format, const TFormatArgs &Args);

// The same, but a placeholder without a fitting value raises EConvertError with the
// conversion's German message instead of staying in the text.
QString FormatParamsChecked(const QString &Format, const TFormatArgs &Args);
