#include "CZN_Main.h"

#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_Zentral.h"
#include "EditState.h"
#include "Stream.h"
#include "VorlagenDlg.h"

namespace {

// A template comes from outside: while it is read, the files it links are looked up by name only.
class TLinkedFilesByName
{
public:
    TLinkedFilesByName() { LinkedFilesByName = true; }
    ~TLinkedFilesByName() { LinkedFilesByName = false; }
    TLinkedFilesByName(const TLinkedFilesByName &) = delete;
    TLinkedFilesByName &operator=(const TLinkedFilesByName &) = delete;
};

} // namespace

void TFrmMain::DateiVorlagen()
{
    if (!FLayoutFile.CheckSaveChanges())
        return;
    TMemoryStream stream;
    QString name;
    if (!ExecuteVorlagenDlg(QStringLiteral("Visitenkarten-Vorlage auswählen:"), QStringLiteral("Kategorien:"),
                            stream, name))
        return;
    stream.SetPosition(0);
    {
        const TLinkedFilesByName byName;
        if (!FLayoutFile.ReadLayoutFile(stream, name + QStringLiteral(".bzr"), true))
            return;
    }
    // The template is no file of the user's: the next save asks for a name.
    LayoutName.clear();
    LayoutFileBase.clear();
    const TCZNLayout *layout = GetLayout();
    const QString sheet = layout && layout->VisiBlatt() ? layout->VisiBlatt()->Bezeichnung() : QString();
    setWindowTitle(FullTitle() + QStringLiteral(" - ") + sheet + QStringLiteral(": [Vorlage = ") + name +
                   QStringLiteral("]"));
}
