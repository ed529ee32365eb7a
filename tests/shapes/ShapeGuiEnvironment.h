#pragma once

// The shape tests that draw run as the application does: a GUI application (offscreen) and
// GDI+ for the whole program, the calling thread's shared drawing objects freed before GDI+
// stops.

#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

class ShapeGuiEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "shape-test";
            static char *argv[] = {name, nullptr};
            App = std::make_unique<QGuiApplication>(argc, argv);
        }
        StartGdiplus();
    }
    void TearDown() override
    {
        DoneGdiPStuff();
        StopGdiplus();
        App.reset();
    }

private:
    std::unique_ptr<QGuiApplication> App;
};

inline const testing::Environment *const ShapeGui = testing::AddGlobalTestEnvironment(new ShapeGuiEnvironment);
