#pragma once

// A field of a data record as the program reads it: its value as text and as a whole number,
// the two as the record set gave them.

#include <QString>

#include <cstdint>
#include <utility>

class TField
{
public:
    TField(QString Text, int32_t Value) : FText(std::move(Text)), FValue(Value) {}

    const QString &AsString() const { return FText; }
    int32_t AsInteger() const { return FValue; }

private:
    QString FText;
    int32_t FValue;
};
