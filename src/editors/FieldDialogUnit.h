#pragma once

// What each field dialog kind keeps for the program run: its one instance, made on first use
// and kept hidden between openings, and the state of its last closing. A dialog class derives
// from this beside its dialog base.

#include "FieldDialog.h"
#include "FormPlacement.h"

#include <QPointer>

template <class TDialog> class TFieldDialogUnit
{
public:
    static TDialog *Instance()
    {
        QPointer<TDialog> &instance = Pointer();
        if (!instance)
            instance = new TDialog(MainForm());
        return instance;
    }
    // Program end: the instance and the remembered page, place and page list go.
    static void Done()
    {
        delete Pointer().data();
        State() = TFieldDialogState();
    }

protected:
    static TFieldDialogState &State()
    {
        static TFieldDialogState state;
        return state;
    }

private:
    static QPointer<TDialog> &Pointer()
    {
        static QPointer<TDialog> instance;
        return instance;
    }
};
