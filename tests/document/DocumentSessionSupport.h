/*
 * Brings up the document services for a whole test run and takes them down again. A table pairs
 * each service's start with its end, and the test environment walks it forwards in SetUp and
 * backwards in TearDown, counting how many rows are started. The application object is created
 * before the first row and destroyed after the last end, so every service runs within its
 * lifetime.
 */
#pragma once

// The document tests' session: the program's document services started in the order the program
// starts them (less the window controls and shape catalogues this library does not reach), with
// area, text and group fields registered; ended in reverse.

#include "BilderBasis.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "EditState.h"
#include "ExtClipbrd.h"
#include "FeldFlaeche.h"
#include "FeldGruppe.h"
#include "FelderBasis.h"
#include "FillTypes.h"
#include "FontStuff.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "ShapePreviews.h"
#include "StrukturMuster.h"
#include "ZoomThread.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

namespace docsession {

using TStep = std::pair<void (*)(), void (*)()>;

// Fills the empty half of a row for services that have only a start or only an end, so the loops
// need no null check.
inline void Nothing() {}
// The table holds plain functions without parameters; this wrapper and the next supply the null
// argument their start functions take.
inline void StartLayout()
{
    StartCZNLayout(nullptr);
}
inline void StartFelder()
{
    StartCZNFelder(nullptr);
}
// Runs late in the table, after the field services have started; its row has no end of its own.
inline void RegisterFieldKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
    RegisterFeldGruppe();
}

// The row order is the start order and, reversed, the end order, so a service that needs another
// belongs below it.
inline const std::array Steps{
    TStep{StartGdiplus, StopGdiplus},
    TStep{InitGdiPStuff, DoneGdiPStuff},
    TStep{Nothing, DoneFontStuff},
    TStep{Nothing, DoneExtClipboard},
    TStep{InitDzvCtrl, DoneDzvCtrl},
    TStep{InitGdiPExtDraw, FinalGdiPExtDraw},
    TStep{InitStrukturMuster, DoneStrukturMuster},
    TStep{InitGPTextureStuff, DoneGPTextureStuff},
    TStep{InitBilderPool, DoneBilderPool},
    TStep{Nothing, DoneBilderBasis},
    TStep{InitFillTypes, DoneFillTypes},
    TStep{InitPatternTypes, DonePatternTypes},
    TStep{InitFuellungen, DoneFuellungen},
    TStep{StartVisiBlattInfos, EndVisiBlattInfos},
    TStep{Nothing, EndDaten},
    TStep{StartDimensionLines, EndDimensionLines},
    TStep{StartLayoutBasis, EndLayoutBasis},
    TStep{StartLayoutSeite, EndLayoutSeite},
    TStep{StartFelderBasis, EndFelderBasis},
    TStep{StartLayout, EndCZNLayout},
    TStep{StartFelder, EndCZNFelder},
    TStep{RegisterFieldKinds, Nothing},
    TStep{StartZoomThread, EndZoomThread},
};

class SessionEnvironment : public ::testing::Environment
{
public:
    explicit SessionEnvironment(const char *Name) : FName(Name) {}
    void SetUp() override
    {
        // QGuiApplication keeps references to argc and argv, so these must outlive it; hence
        // static storage.
        static int argc = 1;
        static char name[64];
        // qstrncpy always terminates the copy, so a name longer than 63 characters is cut.
        qstrncpy(name, FName, sizeof name);
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
        for (const TStep &step : Steps) {
            step.first();
            // Counted only after the start has returned, so TearDown never ends a row whose start
            // did not finish.
            ++FStarted;
        }
    }
    void TearDown() override
    {
        // The count drops before it is used as an index: with 23 rows started, the first end
        // called is that of row 22.
        while (FStarted > 0)
            Steps[--FStarted].second();
        FApp.reset();
    }

private:
    // Only the pointer is kept, so the string must live until SetUp has copied it.
    const char *FName;
    std::unique_ptr<QGuiApplication> FApp;
    size_t FStarted = 0;
};

} // namespace docsession
