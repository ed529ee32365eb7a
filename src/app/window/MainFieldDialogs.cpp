#include "MainFieldDialogs.h"

#include "FeldBild.h"
#include "FeldBildDlg.h"
#include "Felder.h"
#include "FeldFlaeche.h"
#include "FeldFlaecheDlg.h"
#include "FeldGrafik.h"
#include "FeldGrafikDlg.h"
#include "FeldLinie.h"
#include "FeldLinieDlg.h"
#include "FeldObjekt.h"
#include "FeldObjektDlg.h"
#include "FeldRahmen.h"
#include "FeldRahmenDlg.h"

namespace {

template <class TDialog, class TFeld>
TFieldDialogEntry EntryOf()
{
    return {[](TFeldBasis *Feld, ILayoutView *Preview, int32_t PageIndex) {
                auto *feld = dynamic_cast<TFeld *>(Feld);
                return feld && TDialog::Execute(feld, Preview, PageIndex);
            },
            [](QMenu *M) { TDialog::FillPageMenu(M); }};
}

} // namespace

TFieldDialogEntry FieldDialogOf(const TFeldBasis &Feld)
{
    switch (Feld.FeldType()) {
    case ftFlaeche:
        return EntryOf<TDlgFeldFlaeche, TFeldFlaeche>();
    case ftLinie:
        return EntryOf<TDlgFeldLinie, TFeldLinie>();
    case ftGrafik:
        return EntryOf<TDlgFeldGrafik, TFeldGrafik>();
    case ftBild:
        return EntryOf<TDlgFeldBild, TFeldBild>();
    case ftObjekt:
        return EntryOf<TDlgFeldObjekt, TFeldObjekt>();
    case ftDynRahmen:
        return EntryOf<TDlgFeldRahmen, TFeldRahmen>();

    default:
        return {};
    }
}
