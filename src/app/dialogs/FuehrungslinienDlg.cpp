/*
 * Shows a modal dialog that edits a set of guide lines in place, so the preview follows each
 * change while the dialog is open. Run keeps a clone of the whole set, which becomes the undo
 * record on acceptance and is copied back otherwise. Inside that, one line at a time can be
 * edited, with its own backup and its own pair of accept and discard buttons. Handlers write
 * straight into the model, set a change flag and let EnableControls derive the button states.
 * FUpdating and FLineUpdating keep the dialog's own filling of controls from counting as user
 * input.
 */
#include "FuehrungslinienDlg.h"

#include "ColorDlg.h"
#include "ColorStuff.h"
#include "DzvCtrl.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "Hilfslinien.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "LayoutView.h"
#include "NumInput.h"
#include "NumberFormat.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include <functional>

namespace {

constexpr int32_t HelpCtxLinieBearb = 112;
// A new line next to the active one lies 1 mm away.
constexpr float NeueLinieAbstand = 10;

// Two decimals with the user's decimal separator.
QString GuideMM(float Value)
{
    // Model coordinates are tenths of a millimetre, so 1255 is shown as 125.5 mm with two
    // decimals.
    return GermanFixed(static_cast<double>(Value) / 10.0, 2);
}

} // namespace

// Builds the controls at fixed positions and then connects them. No guide lines are attached yet:
// the handlers work on FAktFLinien, which Run sets before LoadValues fills the controls, so Run's
// order must be kept.
TDlgFuehrungslinien::TDlgFuehrungslinien(QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("Führungslinien bearbeiten:"));
    setObjectName(QStringLiteral("DlgFuehrungslinien"));
    setFixedSize(660, 470);

    const auto label = [](QWidget *Box, const QString &Text, int X, int Y, int W) {
        auto *l = new QLabel(Text, Box);
        l->setGeometry(X, Y, W, 22);
        return l;
    };
    // Makes a number field whose step follows its precision: two decimals step by 0.1, fewer step
    // by 1. The positions therefore move in tenths of a millimetre, the angle in whole degrees and
    // the catch distance in whole millimetres, although a finer value can be typed.
    const auto input = [this](QWidget *Box, int X, int Y, int Decimals, double Min, double Max) {
        auto *field = new TFloatInput(Box);
        field->setGeometry(X, Y, 76, 24);
        field->SetPrecision(static_cast<TPrecision>(Decimals));
        field->SetMin(Min);
        field->SetMax(Max);
        field->SetIncrement(Decimals > 1 ? 0.1 : 1);
        field->OnRangeError = [this](QObject *, const QString &MinValue, const QString &MaxValue,
                                     const QString &) { MsgRangeError(MinValue, MaxValue); };
        return field;
    };
    const auto colorBox = [](QWidget *Box, int X, int Y) {
        auto *box = new TZovColorBox(Box);
        box->setGeometry(X, Y, 80, 30);
        // Color and Alpha are references that the colour dialog edits directly; its result goes
        // into Changed, which tells the box whether a new colour was chosen.
        box->OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
            Changed = TDlgColors::Execute(Color, Alpha);
        };
        return box;
    };

    GBAllgemein = new TZovGroupBox(QStringLiteral("Allgemeine Angaben:"), this);
    GBAllgemein->setGeometry(8, 8, 644, 150);
    label(GBAllgemein, QStringLiteral("Normale Linienfarbe:"), 10, 22, 130);
    CBFarbe = colorBox(GBAllgemein, 10, 44);
    label(GBAllgemein, QStringLiteral("Ausgewählte Linie:"), 150, 22, 130);
    CBAktFarbe = colorBox(GBAllgemein, 150, 44);
    label(GBAllgemein, QStringLiteral("Berührte Linie:"), 290, 22, 130);
    CBBerFarbe = colorBox(GBAllgemein, 290, 44);
    auto *fangLabel =
        label(GBAllgemein, QStringLiteral("Abstand, ab der die Führungslinien ein Objekt \"einfangen\":"), 10,
              82, 370);
    fangLabel->setWordWrap(true);
    FIFangDelta = input(GBAllgemein, 390, 82, 1, 0, 10);
    label(GBAllgemein, QStringLiteral("mm"), 470, 82, 30);
    CBEinfangen = new QCheckBox(QStringLiteral("Objekte \"einfangen\""), GBAllgemein);
    CBEinfangen->setGeometry(440, 22, 196, 22);
    CBSichtbar = new QCheckBox(QStringLiteral("Führungslinien anzeigen"), GBAllgemein);
    CBSichtbar->setGeometry(440, 48, 196, 22);
    CBObjRastPunkt =
        new QCheckBox(QStringLiteral("Einrastpunkte der Objekte beim \"Einfangen\" verwenden"), GBAllgemein);
    CBObjRastPunkt->setGeometry(10, 116, 580, 22);

    LabLinien = label(this, QStringLiteral("Vorhandene Führungslinien:"), 8, 164, 260);
    LBLinien = new QListWidget(this);
    LBLinien->setObjectName(QStringLiteral("LBLinien"));
    LBLinien->setGeometry(8, 188, 260, 190);

    PnLineButtons = new QWidget(this);
    PnLineButtons->setGeometry(8, 382, 260, 34);
    BtnLinieNeu = new QPushButton(QStringLiteral("Neue Linie"), PnLineButtons);
    BtnLinieNeu->setGeometry(0, 4, 80, 26);
    BtnLinieBearb = new QPushButton(QStringLiteral("Linie bearbeiten"), PnLineButtons);
    BtnLinieBearb->setGeometry(82, 4, 96, 26);
    SetHelpContext(BtnLinieBearb, HelpCtxLinieBearb);
    BtnLinieLoeschen = new QPushButton(QStringLiteral("Linie löschen"), PnLineButtons);
    BtnLinieLoeschen->setGeometry(180, 4, 80, 26);

    GBLinie = new TZovGroupBox(QStringLiteral("Ausgewählte Führungslinie:"), this);
    GBLinie->setGeometry(276, 164, 376, 252);
    label(GBLinie, QStringLiteral("Bezeichnung:"), 10, 22, 90);
    TxtBezeichnung = label(GBLinie, QString(), 100, 22, 256);
    label(GBLinie, QStringLiteral("Horizontal"), 100, 46, 76);
    label(GBLinie, QStringLiteral("Vertikal"), 200, 46, 76);
    label(GBLinie, QStringLiteral("Drehpunkt:"), 10, 68, 90);
    // The limits of 0 to 1000 mm hold only until LoadValues replaces them with the edges of the
    // print rectangle.
    FIDrehPosX = input(GBLinie, 100, 68, 2, 0, 1000);
    FIDrehPosY = input(GBLinie, 200, 68, 2, 0, 1000);
    label(GBLinie, QStringLiteral("mm"), 280, 68, 30);
    label(GBLinie, QStringLiteral("Drehung in °:"), 10, 98, 90);
    // The range covers a half turn, which is enough for a line without direction: -45 and 135
    // describe the same slope. It includes 0 for horizontal and 90 for vertical, the two values
    // the buttons set.
    FIDrehung = input(GBLinie, 100, 98, 1, -45, 135);
    label(GBLinie, QStringLiteral("Linienanfang:"), 10, 128, 90);
    TxtStartX = label(GBLinie, QString(), 100, 128, 90);
    TxtStartY = label(GBLinie, QString(), 200, 128, 90);
    label(GBLinie, QStringLiteral("Linienende:"), 10, 150, 90);
    TxtEndeX = label(GBLinie, QString(), 100, 150, 90);
    TxtEndeY = label(GBLinie, QString(), 200, 150, 90);
    CBLinieSichtbar = new QCheckBox(QStringLiteral("Sichtbar"), GBLinie);
    CBLinieSichtbar->setGeometry(10, 176, 120, 22);
    CBLinieEinfangen = new QCheckBox(QStringLiteral("Fängt Objekte ein"), GBLinie);
    CBLinieEinfangen->setGeometry(140, 176, 150, 22);
    BtnHorizontal = new QPushButton(QStringLiteral("Horizontal"), GBLinie);
    BtnHorizontal->setGeometry(190, 98, 80, 24);
    BtnVertikal = new QPushButton(QStringLiteral("Vertikal"), GBLinie);
    BtnVertikal->setGeometry(276, 98, 80, 24);
    BtnLineYes = new QPushButton(QStringLiteral("Übernehmen"), GBLinie);
    BtnLineYes->setGeometry(150, 214, 100, 26);
    BtnLineNo = new QPushButton(QStringLiteral("Verwerfen"), GBLinie);
    BtnLineNo->setGeometry(256, 214, 100, 26);

    PnButtons = new QWidget(this);
    PnButtons->setGeometry(8, 424, 644, 40);
    BtnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), PnButtons);
    BtnUebernehmen->setGeometry(330, 6, 100, 28);
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = new QPushButton(QStringLiteral("Verwerfen"), PnButtons);
    BtnVerwerfen->setGeometry(436, 6, 100, 28);
    BtnHilfe = new QPushButton(QStringLiteral("Hilfe"), PnButtons);
    BtnHilfe->setGeometry(542, 6, 100, 28);
    for (TFloatInput *field : {FIFangDelta, FIDrehPosX, FIDrehPosY, FIDrehung})
        field->SetCancelButton(BtnVerwerfen);

    // A row is turned into a line through the ID stored in the item, so the list holds no pointers
    // that a deletion could leave dangling. Row is -1 when the list is cleared or has no current
    // entry, and there is then no item to read.
    connect(LBLinien, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (FUpdating || FEditMode || Row < 0)
            return;
        ShowLine(FAktFLinien->FindLine(LBLinien->item(Row)->data(Qt::UserRole).toInt()));
        EnableControls();
    });
    connect(LBLinien, &QListWidget::itemDoubleClicked, this, [this] {
        if (!FEditMode && FAktLinie)
            LinieBearbeiten();
    });
    connect(BtnLinieNeu, &QPushButton::clicked, this, [this] { LinieNeu(); });
    connect(BtnLinieBearb, &QPushButton::clicked, this, [this] { LinieBearbeiten(); });
    connect(BtnLinieLoeschen, &QPushButton::clicked, this, [this] { LinieLoeschen(); });
    // The field being typed in has to commit first, because its value reaches the line through
    // OnChangeValue. If the commit is refused, the line stays in edit mode.
    connect(BtnLineYes, &QPushButton::clicked, this, [this] {
        if (CommitActiveInput(this))
            LineYes();
    });
    // The pending input is dropped before LineNo restores the line, so that a half-typed number is
    // not written into the restored values afterwards.
    connect(BtnLineNo, &QPushButton::clicked, this, [this] {
        CancelActiveInput(this);
        LineNo();
    });
    connect(BtnHorizontal, &QPushButton::clicked, this, [this] { SetAngle(0); });
    connect(BtnVertikal, &QPushButton::clicked, this, [this] { SetAngle(90); });
    // The field shows millimetres and the line stores tenths, so 12.5 becomes 125. The
    // FLineUpdating test matters because ShowLine also sets this field; without it, merely
    // selecting a line could mark it as changed.
    FIDrehPosX->OnChangeValue = [this] {
        if (!FLineUpdating && FAktLinie) {
            FAktLinie->SetDrehPosX(static_cast<float>(FIDrehPosX->Value() * 10.0));
            LineValuesChanged();
        }
    };
    FIDrehPosY->OnChangeValue = [this] {
        if (!FLineUpdating && FAktLinie) {
            FAktLinie->SetDrehPosY(static_cast<float>(FIDrehPosY->Value() * 10.0));
            LineValuesChanged();
        }
    };
    FIDrehung->OnChangeValue = [this] {
        if (!FLineUpdating && FAktLinie) {
            FAktLinie->SetDrehung(static_cast<float>(FIDrehung->Value()));
            LineValuesChanged();
        }
    };
    // Writes to the line at once, unlike CBSichtbar below, which switches the whole set. It raises
    // FLineChanged rather than FChanged, since the change can still be taken back by LineNo.
    connect(CBLinieSichtbar, &QCheckBox::toggled, this, [this](bool On) {
        if (FLineUpdating || !FAktLinie)
            return;
        FAktLinie->SetSichtbar(On);
        FLineChanged = true;
        EnableControls();
        Repaint();
    });
    connect(CBLinieEinfangen, &QCheckBox::toggled, this, [this](bool On) {
        if (FLineUpdating || !FAktLinie)
            return;
        FAktLinie->SetEinfangen(On);
        FLineChanged = true;
        EnableControls();
    });
    connect(CBSichtbar, &QCheckBox::toggled, this, [this](bool On) {
        if (FUpdating)
            return;
        FAktFLinien->SetSichtbar(On);
        FChanged = true;
        EnableControls();
        Repaint();
    });
    connect(CBEinfangen, &QCheckBox::toggled, this, [this](bool On) {
        if (FUpdating)
            return;
        FAktFLinien->SetEinfangen(On);
        FChanged = true;
        EnableControls();
    });
    connect(CBObjRastPunkt, &QCheckBox::toggled, this, [this](bool On) {
        if (FUpdating)
            return;
        FAktFLinien->SetObjRastPunkt(On);
        FChanged = true;
        EnableControls();
    });
    // Connects a colour box with the setter for its colour. Box and Set are captured by value
    // because the handler outlives this call; Set holds a pointer to a member function and
    // therefore gets the guide line set as its first argument.
    const auto colorChanged = [this](TZovColorBox *Box, std::function<void(TFuehrungslinien &, ARGB)> Set) {
        Box->OnChanged = [this, Box, Set] {
            if (FUpdating)
                return;
            Set(*FAktFLinien, Box->GPColor());
            FChanged = true;
            EnableControls();
            Repaint();
        };
    };
    colorChanged(CBFarbe, &TFuehrungslinien::SetFarbe);
    colorChanged(CBAktFarbe, &TFuehrungslinien::SetAktFarbe);
    colorChanged(CBBerFarbe, &TFuehrungslinien::SetBerFarbe);
    // A typed distance counts once the input commits, not only when the input is clicked.
    FIFangDelta->OnClick = [this] { TakeFangDelta(); };
    FIFangDelta->OnChangeValue = [this] { TakeFangDelta(); };

    // Closes only after the active input has committed; a refused value keeps the dialog open. The
    // result mrYes is what Run tests to decide between recording an undo step and restoring the
    // old state.
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] {
        if (CommitActiveInput(this))
            done(mrYes);
    });
    connect(BtnVerwerfen, &QPushButton::clicked, this, [this] { Verwerfen(); });
    connect(BtnHilfe, &QPushButton::clicked, this, [this] { AppHelpContext(HelpContextOf(this)); });
}

TDlgFuehrungslinien::~TDlgFuehrungslinien() = default;

// Runs the dialog over the active window and returns true if the changes were accepted. The undo
// step is filed under the ID of the page being edited, or under 0 if there is none.
bool TDlgFuehrungslinien::Execute(TFuehrungslinien &FLinien)
{
    TDlgFuehrungslinien dialog(QApplication::activeWindow());
    return dialog.Run(FLinien, AktEditSeite ? AktEditSeite->SeitenID() : 0);
}

// FLinien is changed during exec, so the clone must be taken before LoadValues, which already sets
// the active line. FLinien must outlive the call, as the dialog keeps only a pointer to it.
bool TDlgFuehrungslinien::Run(TFuehrungslinien &FLinien, int32_t SeitenID)
{
    FAktFLinien = &FLinien;
    FOldFLinien = TFuehrungslinien::Clone(FLinien);
    LoadValues();
    const bool yes = exec() == mrYes;
    if (yes) {
        UndoRedo().AddUndoGuidelines(SeitenID, FOldFLinien.get(), true);
    } else {
        // Copying the clone back undoes everything at once, including added and deleted lines. The
        // positions are then computed again from the print rectangle, and the preview is redrawn
        // only if something had been changed.
        FLinien.Assign(*FOldFLinien);
        FLinien.UpdatePosition(FLinien.OutRect());
        if (FChanged || FNeueLinie || FLineChanged)
            Repaint();
    }
    // Restoring the set may have replaced its line objects, so the pointer to the active line is
    // not kept beyond this point.
    FAktLinie = nullptr;
    FOldFLinien.reset();
    return yes;
}

// Fills the controls from the model. The general settings are loaded under FUpdating, so their
// handlers neither write back nor set FChanged; the line fields come afterwards, as ShowLine has
// its own guard. The dialog starts outside edit mode.
void TDlgFuehrungslinien::LoadValues()
{
    FUpdating = true;
    CBSichtbar->setChecked(FAktFLinien->Sichtbar());
    CBFarbe->SetGPColor(FAktFLinien->Farbe());
    CBAktFarbe->SetGPColor(FAktFLinien->AktFarbe());
    CBBerFarbe->SetGPColor(FAktFLinien->BerFarbe());
    FIFangDelta->SetValue(FAktFLinien->FangDelta() / 10.0);
    CBEinfangen->setChecked(FAktFLinien->Einfangen());
    CBObjRastPunkt->setChecked(FAktFLinien->ObjRastPunkt());
    FillList();
    // The rotation point lies inside the print rectangle the lines span.
    const TGPRectF rect = FAktFLinien->OutRect();
    // The limits are converted from tenths to millimetres: with X = 50 and Width = 2000 the field
    // accepts 5 to 205. This comes before ShowLine, so the line's values meet the real limits and
    // not those from the constructor.
    FIDrehPosX->SetMin(rect.X / 10.0);
    FIDrehPosX->SetMax((rect.X + rect.Width) / 10.0);
    FIDrehPosY->SetMin(rect.Y / 10.0);
    FIDrehPosY->SetMax((rect.Y + rect.Height) / 10.0);
    FUpdating = false;
    ShowLine(FAktFLinien->AktLinie());
    SelectInList(FAktLinie);
    SetEditMode(false);
}

// Rebuilds the list from the model and leaves no row selected, so callers that want a selection
// call SelectInList afterwards.
void TDlgFuehrungslinien::FillList()
{
    // The former value is saved and restored instead of simply cleared, because LoadValues calls
    // this while its own guard is still set.
    const bool updating = FUpdating;
    FUpdating = true;
    LBLinien->clear();
    TStringItems<TFuehrungslinie> items;
    FAktFLinien->FillStrings(items);
    for (const auto &entry : items) {
        auto *item = new QListWidgetItem(entry.Text, LBLinien);
        item->setData(Qt::UserRole, entry.Object->ID());
    }
    FUpdating = updating;
}

// Marks the row of the given line without showing the line again, since the guard silences
// currentRowChanged. Starting from -1 means that a null line, or one missing from the list, ends
// with no current row.
void TDlgFuehrungslinien::SelectInList(const TFuehrungslinie *Linie)
{
    const bool updating = FUpdating;
    FUpdating = true;
    LBLinien->setCurrentRow(-1);
    for (int i = 0; Linie && i < LBLinien->count(); ++i)
        if (LBLinien->item(i)->data(Qt::UserRole).toInt() == Linie->ID())
            LBLinien->setCurrentRow(i);
    FUpdating = updating;
}

// Makes a line the active one, both here and in the model, and fills its fields; null clears them.
// FLineUpdating is set throughout, otherwise setting one field would run its handler and write
// into the line while the other fields still show the previous one.
void TDlgFuehrungslinien::ShowLine(TFuehrungslinie *Linie)
{
    FLineUpdating = true;
    FAktLinie = Linie;
    FAktFLinien->SetAktLinie(Linie);
    CBLinieSichtbar->setEnabled(Linie != nullptr);
    CBLinieEinfangen->setEnabled(Linie != nullptr);
    if (Linie) {
        FIDrehPosX->SetValue(Linie->DrehPosX() / 10.0);
        FIDrehPosY->SetValue(Linie->DrehPosY() / 10.0);
        FIDrehung->SetValue(Linie->Drehung());
        CBLinieSichtbar->setChecked(Linie->Sichtbar());
        CBLinieEinfangen->setChecked(Linie->Einfangen());
        ShowLineInfos();
    } else {
        for (QLabel *text : {TxtBezeichnung, TxtStartX, TxtStartY, TxtEndeX, TxtEndeY})
            text->clear();
        for (TFloatInput *field : {FIDrehPosX, FIDrehPosY, FIDrehung})
            field->SetText(QString());
        CBLinieSichtbar->setChecked(false);
        CBLinieEinfangen->setChecked(false);
    }
    BtnLinieBearb->setEnabled(Linie != nullptr);
    BtnLinieLoeschen->setEnabled(Linie != nullptr);
    FLineUpdating = false;
    Repaint();
}

// Refreshes the name and both end points, which are calculated by the line itself.
// LineValuesChanged calls this after UpdatePosition so that the new end points are shown.
// FAktLinie must not be null.
void TDlgFuehrungslinien::ShowLineInfos()
{
    TxtBezeichnung->setText(FAktLinie->Name());
    TxtStartX->setText(GuideMM(FAktLinie->StartX()));
    TxtStartY->setText(GuideMM(FAktLinie->StartY()));
    TxtEndeX->setText(GuideMM(FAktLinie->EndeX()));
    TxtEndeY->setText(GuideMM(FAktLinie->EndeY()));
}

void TDlgFuehrungslinien::SetEditMode(bool Value)
{
    FEditMode = Value;
    EnableControls();
}

// Derives the button states from FEditMode, the change flags and the active line, so it has to be
// called after any of them changes. During a line edit only the line's group is enabled, which
// keeps the user from switching lines or closing with the lower buttons before deciding on the
// edit.
void TDlgFuehrungslinien::EnableControls()
{
    GBLinie->setEnabled(FEditMode);
    for (QWidget *w : {static_cast<QWidget *>(GBAllgemein), static_cast<QWidget *>(LabLinien),
                       static_cast<QWidget *>(LBLinien), PnLineButtons, PnButtons})
        w->setEnabled(!FEditMode);
    BtnLineYes->setEnabled(FEditMode && FLineChanged);
    // Each button is off when the line already has that direction: at 0 degrees only the vertical
    // one can be pressed.
    BtnHorizontal->setEnabled(FEditMode && FAktLinie && !FAktLinie->IstHorizontal());
    BtnVertikal->setEnabled(FEditMode && FAktLinie && !FAktLinie->IstVertikal());
    BtnUebernehmen->setEnabled(!FEditMode && FChanged);
    // In edit mode these two may be set to enabled here and still not react, because their parent
    // PnLineButtons is disabled.
    BtnLinieBearb->setEnabled(FAktLinie != nullptr);
    BtnLinieLoeschen->setEnabled(FAktLinie != nullptr);
}

void TDlgFuehrungslinien::Repaint() const
{
    if (FAktFLinien && FAktFLinien->Preview())
        FAktFLinien->Preview()->Invalidate();
}

// Adds a line to the model right away, so it shows in the preview, and opens it for editing. It
// enters the list only when LineYes refills it; LineNo deletes it again.
void TDlgFuehrungslinien::LinieNeu()
{
    FNeueLinie = true;
    // A new line can be accepted as it stands, so the accept button must be enabled without any
    // further change.
    FLineChanged = true;
    // The previous line is remembered by ID so that LineNo can select it again; 0 stands for no
    // previous line.
    FOldAktID = FAktLinie ? FAktLinie->ID() : 0;
    std::unique_ptr<TFuehrungslinie> linie;
    if (FAktLinie) {
        linie = TFuehrungslinie::CreateClone(*FAktLinie);
        // A horizontal line is copied with a shift in y only and a vertical one with a shift in x
        // only, because moving it along itself would put the copy on top of it. A horizontal line
        // at y = 500 gives a copy at 510.
        const float dx = FAktLinie->IstHorizontal() ? 0 : NeueLinieAbstand;
        const float dy = FAktLinie->IstVertikal() ? 0 : NeueLinieAbstand;
        linie->SetDrehPosX(linie->DrehPosX() + dx);
        linie->SetDrehPosY(linie->DrehPosY() + dy);
    } else {
        float x = 0;
        float y = 0;
        if (AktEditBereich && !WholeSheetShown) {
            x = AktEditBereich->Breite() / 2;
            y = AktEditBereich->Hoehe() / 2;
            AktEditBereich->UpdateMousePos(x, y);
        } else {
            // Without a single edit area the line starts in the middle of the print rectangle: X =
            // 100 and Width = 2000 give x = 1100. Its angle of 0 makes it horizontal.
            const TGPRectF rect = FAktFLinien->OutRect();
            x = rect.X + rect.Width / 2;
            y = rect.Y + rect.Height / 2;
        }
        linie = std::make_unique<TFuehrungslinie>(FAktFLinien, x, y, 0.0f);
    }
    // The set takes ownership here and linie is empty afterwards, so the rest works with the
    // returned pointer. End points and catch region are computed from the set's print rectangle
    // and catch distance.
    TFuehrungslinie *neu = FAktFLinien->AddLinie(std::move(linie), true);
    neu->UpdatePosition(FAktFLinien->OutRect());
    neu->CreateRgnCatch(FAktFLinien->OutRect(), FAktFLinien->FangDelta());
    ShowLine(neu);
    SetEditMode(true);
}

// The clone is taken before any field can be edited, as the fields write directly into the line
// and LineNo needs the old values. Clearing FLineChanged keeps the accept button off until
// something really changes.
void TDlgFuehrungslinien::LinieBearbeiten()
{
    if (!FAktLinie)
        return;
    FNeueLinie = false;
    FLineChanged = false;
    FOldLinie = TFuehrungslinie::CreateClone(*FAktLinie);
    SetEditMode(true);
}

// Nothing has to be copied, because the line already holds the new values; accepting means
// dropping the backup and raising FChanged, which enables the dialog's own accept button. The list
// is refilled so that it shows the line's current text.
void TDlgFuehrungslinien::LineYes()
{
    FEditMode = false;
    FillList();
    if (FNeueLinie) {
        SelectInList(FAktLinie);
        // A visible new line would stay hidden if the whole set were switched off, so the set is
        // switched on as well. The checkbox handler passes this on to the model.
        if (FAktLinie && FAktLinie->Sichtbar())
            CBSichtbar->setChecked(true);
    } else {
        SelectInList(FAktLinie);
    }
    FOldLinie.reset();
    FNeueLinie = false;
    FLineChanged = false;
    FChanged = true;
    EnableControls();
}

// Takes back one line edit and leaves FChanged alone, so earlier accepted changes remain and a
// dialog without any still closes without a question.
void TDlgFuehrungslinien::LineNo()
{
    FEditMode = false;
    if (FNeueLinie) {
        if (FAktLinie)
            FAktFLinien->DelLinie(FAktLinie);
        // The line has been deleted, so the pointer is cleared before ShowLine moves on to the
        // line that was active before, or to none.
        FAktLinie = nullptr;
        ShowLine(FAktFLinien->FindLine(FOldAktID));
    } else if (FLineChanged && FOldLinie && FAktLinie) {
        // The end points and the catch region follow from the restored values and are rebuilt, or
        // they would still belong to the discarded ones.
        FAktLinie->Assign(*FOldLinie);
        FAktLinie->UpdatePosition(FAktFLinien->OutRect());
        FAktLinie->CreateRgnCatch(FAktFLinien->OutRect(), FAktFLinien->FangDelta());
        ShowLine(FAktLinie);
    }
    FillList();
    SelectInList(FAktLinie);
    FOldLinie.reset();
    FNeueLinie = false;
    FLineChanged = false;
    EnableControls();
}

// Deletes the active line after a confirmation. This needs no line backup, because Run's clone of
// the whole set brings the line back if the dialog is discarded.
void TDlgFuehrungslinien::LinieLoeschen()
{
    if (!FAktLinie)
        return;
    TExtDialog question(this);
    question.SetTitle(QStringLiteral("Löschen?"));
    question.SetDialogType(mtConfirmation);
    question.SetBtnSystem(TBtnSystemSet{mbYes, mbNo});
    question.SetBtnDefault(2);
    question.SetInfo(QStringList{QStringLiteral("Soll dieFührungslinie"), QStringLiteral("\"%s\""),
                                 QStringLiteral("wirklich gelöscht werden?")});
    if (question.ExecuteParams({FAktLinie->Name()}) != mrYes)
        return;
    FAktFLinien->DelLinie(FAktLinie);
    // The pointer is invalid once the set has deleted the line. ShowLine(nullptr) then clears the
    // fields and the model's active line.
    FAktLinie = nullptr;
    FillList();
    ShowLine(nullptr);
    FChanged = true;
    EnableControls();
}

// Sets the field under the guard and the line directly, so LineValuesChanged runs exactly once,
// even if the field already shows this angle and would report no change.
void TDlgFuehrungslinien::SetAngle(float Angle)
{
    if (!FAktLinie)
        return;
    FLineUpdating = true;
    FIDrehung->SetValue(Angle);
    FLineUpdating = false;
    FAktLinie->SetDrehung(Angle);
    LineValuesChanged();
}

// Common last step after a change of rotation point or angle. The end points must be recomputed
// before ShowLineInfos reads them. Callers make sure that FAktLinie is set.
void TDlgFuehrungslinien::LineValuesChanged()
{
    FAktLinie->UpdatePosition(FAktFLinien->OutRect());
    FAktLinie->CreateRgnCatch(FAktFLinien->OutRect(), FAktFLinien->FangDelta());
    ShowLineInfos();
    FLineChanged = true;
    EnableControls();
    Repaint();
}

// Both the click and the commit of the field lead here. The comparison drops the second call, and
// a click without a new value, so that neither raises FChanged; 2.5 mm is compared and stored as
// 25.
void TDlgFuehrungslinien::TakeFangDelta()
{
    if (FUpdating)
        return;
    const auto delta = static_cast<float>(FIFangDelta->Value() * 10.0);
    if (delta == FAktFLinien->FangDelta())
        return;
    FAktFLinien->SetFangDelta(delta);
    FChanged = true;
    EnableControls();
}

// Asks only if accepted changes would be lost, and any answer but yes keeps the dialog open. The
// old state is restored by Run once the dialog has closed with mrNo.
void TDlgFuehrungslinien::Verwerfen()
{
    CancelActiveInput(this);
    if (FChanged) {
        TExtDialog question(this);
        question.SetTitle(QStringLiteral("Änderungen verwerfen?"));
        question.SetDialogType(mtConfirmation);
        question.SetBtnSystem(TBtnSystemSet{mbYes, mbNo});
        question.SetInfo(QStringLiteral("Wollen Sie alle Änderungen wirklich verwerfen?"));
        if (question.Execute() != mrYes)
            return;
    }
    done(mrNo);
}

// Qt calls this for the Escape key and for closing the window. Both are ignored during a line
// edit, which has to end through its own buttons first; otherwise they behave like the discard
// button, including its question.
void TDlgFuehrungslinien::reject()
{
    if (FEditMode)
        return;
    Verwerfen();
}

void TDlgFuehrungslinien::MsgRangeError(const QString &MinValue, const QString &MaxValue)
{
    ShowDialogRangeError(this, MinValue, MaxValue);
}
