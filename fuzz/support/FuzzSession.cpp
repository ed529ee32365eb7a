#include "FuzzTarget.h"

#include "BilderBasis.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "ExtClipbrd.h"
#include "FeldBild.h"
#include "FeldFlaeche.h"
#include "FeldForm.h"
#include "FeldGruppe.h"
#include "FeldLinie.h"
#include "FeldNotizen.h"
#include "FeldShape.h"
#include "FelderBasis.h"
#include "FillTypes.h"
#include "FontStuff.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "PatternTypes.h"
#include "ShapeCatalogue1.h"
#include "ShapePreviews.h"
#include "StrukturMuster.h"
#include "ZoomThread.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

using TStep = std::pair<void (*)(), void (*)()>;

void Nothing() {}
void StartLayout()
{
    StartCZNLayout(nullptr);
}
void StartFelder()
{
    StartCZNFelder(nullptr);
}
void RegisterFieldKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
    RegisterFeldGruppe();
    RegisterFeldBild();
    RegisterFeldLinie();
    RegisterFeldNotizen();
    RegisterFeldForm();
    RegisterFeldShape();
}

// The program's start-up, lower services first, ended in reverse; without the window controls and
// the tile libraries, which read no bytes of a document.
const std::array Steps{
    TStep{StartGdiplus, StopGdiplus},
    TStep{InitGdiPStuff, DoneGdiPStuff},
    TStep{Nothing, DoneFontStuff},
    TStep{Nothing, DoneExtClipboard},
    TStep{InitDzvCtrl, DoneDzvCtrl},
    TStep{RegisterShapeCatalogue1, Nothing},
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

struct TSession
{
    std::unique_ptr<QGuiApplication> App;
    std::unique_ptr<QTemporaryDir> Dir;
    size_t Started = 0;
};

TSession &Session()
{
    static TSession session;
    return session;
}

} // namespace

void StartFuzzSession()
{
    TSession &s = Session();
    if (s.App)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zv-fuzz";
    static char *argv[] = {name, nullptr};
    s.App = std::make_unique<QGuiApplication>(argc, argv);
    s.Dir = std::make_unique<QTemporaryDir>();
    for (const TStep &step : Steps) {
        step.first();
        ++s.Started;
    }
    // The fuzzer ends the process by exit(): the services go first, while Qt is still there.
    std::atexit(EndFuzzSession);
}

void EndFuzzSession()
{
    TSession &s = Session();
    while (s.Started > 0)
        Steps[--s.Started].second();
    s.Dir.reset();
    s.App.reset();
}

QString FuzzFile(const QString &Name, const QByteArray &Bytes)
{
    const QString path = Session().Dir->filePath(Name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(Bytes);
    return path;
}
