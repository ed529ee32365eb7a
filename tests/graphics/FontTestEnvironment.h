#pragma once

// Fonts need a GUI application (offscreen) and a running GDI+ for the whole test program;
// the calling thread's shared drawing objects go before GDI+ stops.

#include "GdiPStuff.h"
#include "TextTestFonts.h"

#include <gtest/gtest.h>

class FontTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Qt.SetUp();
        StartGdiplus();
    }
    void TearDown() override
    {
        DoneGdiPStuff();
        StopGdiplus();
        Qt.TearDown();
    }

private:
    texttest::QtEnvironment Qt;
};
