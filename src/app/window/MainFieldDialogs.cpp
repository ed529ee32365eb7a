/*
 * Maps a field's type code to a small record of functions that open its property dialog and list
 * that dialog's pages, plus two flags for what to refresh afterwards. FieldDialogOf picks the
 * record, EntryOf builds it from a dialog and a field class, and With overrides the flags where
 * the defaults do not fit. Callers thus need none of the dialog classes.
 */
#include "MainFieldDialogs.h"

#include "CZN_FeldQRCode.h"
#include "CZN_FeldQRCodeDlg.h"
#include "CZN_FeldText.h"
#include "CZN_FeldTextDlg.h"
#include "CZN_FeldVarText.h"
#include "CZN_FeldVarTextDlg.h"
#include "FeldBild.h"
#include "FeldBildDlg.h"
#include "Felder.h"
#include "FeldFlaeche.h"
#include "FeldFlaecheDlg.h"
#include "FeldForm.h"
#include "FeldFormDlg.h"
#include "FeldGrafik.h"
#include "FeldGrafikDlg.h"
#include "FeldGrafikText.h"
#include "FeldGrafikTextDlg.h"
#include "FeldLinie.h"
#include "FeldLinieDlg.h"
#include "FeldObjekt.h"
#include "FeldObjektDlg.h"
#include "FeldRahmen.h"
#include "FeldRahmenDlg.h"
#include "FeldShape.h"
#include "FeldShapeDlg.h"

namespace {

// The cast checks the field again at the call: null or a field of another class answers false and
// no dialog opens. The flags keep their defaults, UpdatesSeiten true and RefreshesPersons false.
template <class TDialog, class TFeld>
TFieldDialogEntry EntryOf()
{
    return {[](TFeldBasis *Feld, ILayoutView *Preview, int32_t PageIndex) {
                auto *feld = dynamic_cast<TFeld *>(Feld);
                return feld && TDialog::Execute(feld, Preview, PageIndex);
            },
            [](QMenu *M) { TDialog::FillPageMenu(M); }};
}

// The QR-code dialog lists its vCard page only for a field that encodes a vCard.
TFieldDialogEntry QRCodeEntry(const TFeldBasis &Feld)
{
    // The menu function keeps this pointer, so the entry must not fill a menu after the field is
    // gone. Execute uses the field passed to it instead.
    const auto *code = dynamic_cast<const TFeldQRCode *>(&Feld);
    return {[](TFeldBasis *Target, ILayoutView *Preview, int32_t PageIndex) {
                auto *feld = dynamic_cast<TFeldQRCode *>(Target);
                return feld && TDlgFeldQRCode::Execute(feld, Preview, PageIndex);
            },
            [code](QMenu *M) { TDlgFeldQRCode::FillPageMenu(M, code); }};
}

TFieldDialogEntry With(TFieldDialogEntry Entry, bool UpdatesSeiten, bool RefreshesPersons)
{
    Entry.UpdatesSeiten = UpdatesSeiten;
    Entry.RefreshesPersons = RefreshesPersons;
    return Entry;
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
    case ftForm:
        return EntryOf<TDlgFeldForm, TFeldForm>();
    case ftText:
        // Text and variable text are the two kinds whose confirmed dialog has the person list
        // filled anew.
        return With(EntryOf<TDlgFeldText, TFeldText>(), true, true);
    case ft2DBarcode:
        return QRCodeEntry(Feld);
    case ftShape:
        return With(EntryOf<TDlgFeldShape, TFeldShape>(), false, false);
    case ftGrafikText:
        return With(EntryOf<TDlgFeldGrafikText, TFeldGrafikText>(), false, false);
    case ftVarText:
        return With(EntryOf<TDlgFeldVarText, TFeldVarText>(), true, true);

    default:
        // An empty entry tests false. Callers have to check that first, since calling an empty
        // std::function throws.
        return {};
    }
}
