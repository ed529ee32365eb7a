/*
 * Asks what becomes of the fields on a layer that is about to be deleted, and returns the answer
 * without changing any layer itself. The constructor builds the fixed layout; Execute puts the
 * field count and the target layers into it, runs it modally and turns the radio buttons into
 * ToLayer. The caller carries out the move or the deletion.
 */
#include "LayerLoeschenDlg.h"

#include "FormFont.h"
#include "FormatLabel.h"
#include "Layers.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

TDlgLayerLoeschen::TDlgLayerLoeschen(QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Ebene löschen ..."));
    setObjectName(QStringLiteral("DlgLayerLoeschen"));
    setFixedSize(425, 190);
    // Drawn for the form font: in the wider system font the question's first sentence breaks.
    setFont(TahomaFormFont(13));
    FLText = new TFormatLabel(this);
    FLText->setObjectName(QStringLiteral("FLText"));
    FLText->setGeometry(6, 6, 413, 46);
    FLText->setWordWrap(true);
    FLText->SetFormat(QStringLiteral("Auf der Ebene, die Sie löschen wollen, befinden sich noch %d Objekte.\n"
                                     "Was soll mit diesen Objekten beim Löschen passieren?"));
    RBObjekteVerschieben =
        new QRadioButton(QStringLiteral("Alle Objekte dieser Ebene zu folgender Ebene verschieben:"), this);
    RBObjekteVerschieben->setGeometry(12, 54, 401, 22);
    RBObjekteVerschieben->setChecked(true);
    CBLayer = new QComboBox(this);
    CBLayer->setGeometry(32, 80, 240, 26);
    RBObjekteLoeschen =
        new QRadioButton(QStringLiteral("Alle Objekte dieser Ebene ebenfalls löschen."), this);
    RBObjekteLoeschen->setGeometry(12, 114, 401, 22);
    // The button was checked before this connection, which is harmless because a new combo box is
    // already enabled. From here on the layer list greys out whenever deletion is chosen.
    connect(RBObjekteVerschieben, &QRadioButton::toggled, CBLayer, &QComboBox::setEnabled);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setGeometry(206, 152, 100, 28);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtnCancel->setGeometry(313, 152, 100, 28);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgLayerLoeschen::~TDlgLayerLoeschen() = default;

bool TDlgLayerLoeschen::Execute(TLayer *DelLayer, TLayer *&ToLayer)
{
    // Cleared first, so a missing layer, a missing list or a cancelled dialog leaves nullptr
    // behind as well; only the return value tells cancelling from deleting.
    ToLayer = nullptr;
    TLayers *layers = GetAktLayers();
    if (!DelLayer || !layers)
        return false;
    TDlgLayerLoeschen dialog(QApplication::activeWindow());
    dialog.FLText->Values({DelLayer->Count()});
    TStringItems<TLayer> items;
    layers->FillStrings(items, DelLayer);
    // Each line carries its layer's ID as item data, which is looked up again in the list after
    // "OK".
    for (const TStringItem<TLayer> &item : items)
        dialog.CBLayer->addItem(item.Text, item.Object->LayerID());
    dialog.CBLayer->setCurrentIndex(dialog.CBLayer->count() > 0 ? 0 : -1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (dialog.RBObjekteVerschieben->isChecked() && dialog.CBLayer->currentIndex() >= 0)
        ToLayer = layers->Find(dialog.CBLayer->currentData().toInt());
    return true;
}
