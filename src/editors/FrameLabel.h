#pragma once

// The caption the property frames place at a fixed pixel position, as their forms lay them out.

#include <QLabel>
#include <QString>
#include <QWidget>

inline QLabel *FrameLabel(const QString &Text, QWidget *Parent, int X, int Y, int Width, int Height = 20)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, Width, Height);
    return label;
}
