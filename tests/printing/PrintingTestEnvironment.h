#pragma once

// The application object, GDI+ and the shared drawing objects, for the whole test program:
// printers need the application, the sheet painter the drawing objects.

#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

class PrintingEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "printing-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        StartGdiplus();
        InitGdiPStuff();
    }
    void TearDown() override
    {
        DoneGdiPStuff();
        StopGdiplus();
        FApp.reset();
    }

private:
    std::unique_ptr<QApplication> FApp;
};
