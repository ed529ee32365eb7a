#include "MainFieldDialogs.h"

#include "FeldFlaeche.h"
#include "FeldFlaecheDlg.h"
#include "FeldRahmen.h"
#include "FeldRahmenDlg.h"
#include "Felder.h"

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
    case ftDynRahmen:
        return EntryOf<TDlgFeldRahmen, TFeldRahmen>();

    default:
        return {};
    }
}
