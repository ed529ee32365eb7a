#pragma once

// Which sections the property panel shows for each field kind, in which order, with which caption
// and whether each is open. The open states are stored in every layout file. The panel's windows
// hang their sections on these entries by the frame's component name. Main thread only.

#include "FelderBasis.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TReader;
class TWriter;

// One section of a field kind's list.
struct TFieldPropGroup
{
    QString Caption;
    // The property frame's component name, the key stored in the layout file.
    QString Name;
    bool Open = false;
    bool Enabled = true;
};

class TFieldPropGroups
{
public:
    TFieldPropGroup &AddGroup(const QString &Caption, const QString &Name, bool Open);
    int32_t Count() const { return static_cast<int32_t>(FGroups.size()); }
    TFieldPropGroup &Items(int32_t Index) { return FGroups.at(static_cast<size_t>(Index)); }
    const TFieldPropGroup &Items(int32_t Index) const { return FGroups.at(static_cast<size_t>(Index)); }
    // The first entry of that frame name (case-sensitive); nullptr when none.
    TFieldPropGroup *Find(const QString &Name);

    // Per entry: true, the frame name, the open state; then false.
    void Write(TWriter &Writer) const;
    // A name the list lacks is skipped with its state; entries not named keep theirs.
    void Read(TReader &Reader);

private:
    std::vector<TFieldPropGroup> FGroups;
};

// The generic model: the eleven kinds every layout program of this family knows.
class TFieldProps
{
public:
    TFieldProps();
    virtual ~TFieldProps() = default;
    TFieldProps(const TFieldProps &) = delete;
    TFieldProps &operator=(const TFieldProps &) = delete;

    virtual void Read(TReader &Reader);
    virtual void Write(TWriter &Writer) const;
    // The list of a field kind; nullptr for a kind without one.
    virtual TFieldPropGroups *Groups(TFeldType Kind);
    // The main window calls it after each record step of the data source and after switching
    // the data-source preview; the panel's record lists select the current person again.
    virtual void UpdateSeriendruck();

    // The panel follows the selection: one field is shown, several or none clear it. These pass
    // to the panel's windows (FieldPropsView); without them nothing happens.
    void ShowProps(TFeldBasis *Feld);
    void ShowPropsClear(bool Grouped);
    // Shows the edit helper's selection again (one field, several, none).
    void UpdateProps();
    // After the mouse moved or sized the shown field.
    void UpdateLageGroesse();

    TFieldPropGroups FPropGrp_Gruppe;
    TFieldPropGroups FPropGrp_Bild;
    TFieldPropGroups FPropGrp_Flaeche;
    TFieldPropGroups FPropGrp_Form;
    TFieldPropGroups FPropGrp_Linie;
    TFieldPropGroups FPropGrp_Grafik;
    TFieldPropGroups FPropGrp_Objekt;
    TFieldPropGroups FPropGrp_Rahmen;
    TFieldPropGroups FPropGrp_MengenText;
    TFieldPropGroups FPropGrp_Shape;
    TFieldPropGroups FPropGrp_GrafikText;

protected:
    std::vector<TFieldPropGroups *> BaseLists() const;
};

// The card designer's model: the text, variable-text and QR-code lists after the eleven.
class TCZNFieldProps : public TFieldProps
{
public:
    TCZNFieldProps();

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    TFieldPropGroups *Groups(TFeldType Kind) override;

    TFieldPropGroups FPropGrp_Text;
    TFieldPropGroups FPropGrp_VarText;
    TFieldPropGroups FPropGrp_QRCode;
    // Enabled only while a QR code holds vCard data.
    TFieldPropGroup *FFPG_VCardInfos = nullptr;
};

// The one model; made with its defaults on first use, freed by DoneFieldProps.
TCZNFieldProps &FieldProps();
void DoneFieldProps();

// What the model and the selection ask of the property panel's windows, which live in a higher
// library and install themselves at start-up. The default shows nothing. Installed objects are
// not owned here; the installer removes them again (nullptr) before it frees them.
class TFieldPropsView
{
public:
    virtual ~TFieldPropsView() = default;
    virtual void ShowProps(TFeldBasis *Feld) { (void)Feld; }
    virtual void ShowPropsClear(bool Grouped) { (void)Grouped; }
    virtual void UpdateProps() {}
    virtual void UpdateLageGroesse() {}
    virtual void UpdateSeriendruck() {}
};

TFieldPropsView &FieldPropsView();
void SetFieldPropsView(TFieldPropsView *Value);

// The field's own record as the layout file holds it; two fields with equal records show no
// change to the user. Written without progress steps and without letting events run.
QByteArray FieldRecordBytes(const TFeldBasis &Feld);
