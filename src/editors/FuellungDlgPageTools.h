#pragma once

// Small builders the pattern pages of the fill dialog share: labels and numeric inputs placed
// at fixed pixel positions, as the pages are laid out.

#include "NumInput.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstdint>

inline QLabel *PageLabelAt(const QString &Text, QWidget *Parent, int X, int Y, int W = 80)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, W, 24);
    return label;
}

// Step 1, one decimal.
inline TFloatInput *PageFloatAt(QWidget *Parent, int X, int Y, int W, double Min, double Max)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, W, 24);
    input->SetPrecision(1);
    input->SetIncrement(1);
    // The maximum first: a minimum above the old maximum would be pulled below it.
    input->SetMax(Max);
    input->SetMin(Min);
    return input;
}

inline TIntInput *PageIntAt(QWidget *Parent, int X, int Y, int W, int32_t Min, int32_t Max)
{
    auto *input = new TIntInput(Parent);
    input->setGeometry(X, Y, W, 24);
    input->SetIncrement(1);
    input->SetMax(Max);
    input->SetMin(Min);
    return input;
}

class TDataComboBox;

// The 25 spreads a distribution box offers, each item "X" carrying its TBlendFillType, painted
// as a black-to-white blend of its kind (plain grey for the even spread).
void FillDistributionItems(TDataComboBox *Box, int ItemHeight);

// The six brightness classes of random colours, carrying their TRandomColorRange.
void FillBrightnessItems(TDataComboBox *Box);
