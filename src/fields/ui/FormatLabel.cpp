/*
 * Keeps the format apart from the text shown, so each call of Values fills the original format
 * anew.
 */
#include "FormatLabel.h"

#include "Exceptions.h"

TFormatLabel::TFormatLabel(QWidget *Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TFormatLabel::SetFormat(const QString &V)
{
    if (V == FFormat)
        return;
    FFormat = V;
    setText(V);
    update();
}

void TFormatLabel::Values(const TFormatArgs &Args)
{
    // Conversion errors show their own message; other standard exceptions show a fixed mark
    // instead.
    try {
        setText(FormatParamsChecked(FFormat, Args));
    } catch (const EConvertError &e) {
        setText(e.Message());
    } catch (const std::exception &) {
        setText(QStringLiteral("?FEH?"));
    }
}
