#pragma once

// What the tests of the graphic, OLE object and rich-text fields share: the whole document
// start-up (every field kind registered, the field list and layout made), the field tests'
// byte macros, and the record of a new area part as bytes.

#include "FieldsTestSupport.h"

#include "DocumentServices.h"
#include "MyGDIPOBJ.h"
#include "ServiceSteps.h"

#include <QGuiApplication>

#include <memory>

class DocumentSessionEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "fields-session-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
        StartGdiplus();
        FSteps = std::make_unique<TServiceSteps>(DocumentServiceSteps());
    }
    void TearDown() override
    {
        FSteps.reset();
        StopGdiplus();
        FApp.reset();
    }

private:
    std::unique_ptr<QGuiApplication> FApp;
    std::unique_ptr<TServiceSteps> FSteps;
};

#define TEXTURE_NONE "02 03 02 00 02 00 "
#define HATCH_DEFAULT "02 04 02 03 13 00 BF BF FF 00 00 00 00 13 8C E6 F0 FF 00 00 00 00 "
// The outline of a new area part: 5 wide, solid, a vertical cyan-to-blue line fill, the gaps red
// to yellow and off, the default stripe.
#define LINE_NEW                                                                                             \
    F5 "02 00 02 00 02 00 08 "                                                                               \
       "02 02 09 02 02 13 FF FF 00 FF 00 00 00 00 13 FF 00 00 FF 00 00 00 00 02 02 " TEXTURE_NONE            \
           HATCH_DEFAULT                                                                                     \
       "02 02 08 02 02 13 00 00 FF FF 00 00 00 00 13 00 FF FF FF 00 00 00 00 02 02 " TEXTURE_NONE            \
           HATCH_DEFAULT "02 01 13 FF 00 00 FF 00 00 00 00 "                                                 \
       "05 00 00 00 00 00 CD CC CC FD 3F 05 00 00 00 00 00 CD CC CC FC 3F "
// Its fill without the switch: no structure, a vertical blue-to-cyan blend, no element fill, no
// pattern, no structure reference.
#define FILL_NEW                                                                                             \
    "08 02 02 13 FF 00 00 FF 00 00 00 00 13 FF FF 00 FF 00 00 00 00 02 02 02 00 02 00 02 00 02 00 "
// Outline off, fill off, then both records.
#define AREA_NEW "08 08 " LINE_NEW FILL_NEW
