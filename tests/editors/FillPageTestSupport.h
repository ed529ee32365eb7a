#pragma once

// Helpers of the tests of the fill dialog's pattern pages: running the dialog on a fill, typing
// into numeric inputs, and probing the preview's pixels.

#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "ExtDlgControls.h"
#include "FuellungDlg.h"
#include "LineStyleBox.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "SpeedButtons.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

// Runs Execute with Action on the shown dialog; a dialog the action left open is cancelled.
inline bool RunFillDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        if (d->isVisible())
            d->reject();
    });
    return TDlgFuellung::Execute(Fill, nullptr);
}

inline void PressOK(TDlgFuellung *d)
{
    d->BtnOK->click();
}

// As the user types Text and leaves the field.
inline void TypeInto(TCustomInput *Input, const QString &Text)
{
    Input->Edit()->setText(Text);
    if (Input->OnChangeValue)
        Input->OnChangeValue();
}

inline bool NearColor(QRgb Pixel, QRgb Expected, int Tolerance = 24)
{
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

// How many preview pixels are near Expected.
inline int PreviewPixelsNear(TDlgFuellung *d, QRgb Expected, int Tolerance = 24)
{
    const QImage image = d->Preview->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += NearColor(image.pixel(x, y), Expected, Tolerance);
    return count;
}

// The colour dialog answers Color, fully opaque, while the box's colour button is pressed.
inline void PickLineColor(TLineStyleBox *Box, TColor Color)
{
    SetColorAlphaDialog([Color](TColor &Chosen, uint8_t &Alpha) {
        Chosen = Color;
        Alpha = 255;
        return true;
    });
    Box->ColorButton()->Click();
    SetColorAlphaDialog(nullptr);
}

// Writes the dialog showing Fill, and the dialog showing the defaults of Fill's pattern kind, to
// /tmp/zv-fill-<Name>-fixture.png and -defaults.png, to look at them: run with
// --gtest_also_run_disabled_tests, best under a real X server.
inline void WritePageScreenshots(const TFillInfo &Fill, const QString &Name)
{
    const auto shoot = [](TFillInfo &Shown, const QString &File) {
        RunFillDialog(Shown, [File](TDlgFuellung *d) {
            QTest::qWait(300);
            d->grab().save(File);
            d->BtnCancel->click();
        });
    };
    TFillInfo fixture(Fill);
    shoot(fixture, QStringLiteral("/tmp/zv-fill-%1-fixture.png").arg(Name));
    TFillInfo defaults(0xFFFFFFFFu, true, frtReadFirst);
    const TPatternPtr pattern = CreatePatternOfKind(Fill.Pattern()->PatternType(), *PatternNone());
    defaults.SetPattern(pattern.get());
    shoot(defaults, QStringLiteral("/tmp/zv-fill-%1-defaults.png").arg(Name));
}
