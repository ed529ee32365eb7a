#pragma once

// The set-up's page for what the platform's dialog leaves out or forgets between openings: the
// print quality, the resolution and colour of the printer object's device mode. It opens on the
// object's settings and gives the platform printer the choice that counts when the dialog closes.

#include <QWidget>

#include <cstdint>

class QComboBox;
class QPrinter;
class TPrinter;

class TSetupQualityTab : public QWidget
{
public:
    TSetupQualityTab(TPrinter &Printer, QWidget *Parent = nullptr);

    // Lists what the printer named Device offers, keeping the choices where it offers them.
    void ShowPrinter(const QString &Device);
    // The choice for Platform's job options and colour. What was changed on this page counts;
    // else what the platform's own properties dialog set when it was confirmed (PropertiesSet);
    // else the printer object's settings stay.
    void Apply(QPrinter &Platform, bool PropertiesSet) const;

private:
    int32_t Resolution() const;
    int16_t Quality() const;
    bool Grey() const;

    TPrinter &FPrinter;
    QComboBox *CBQualitaet;
    QComboBox *CBAufloesung;
    QComboBox *CBFarbe;
    int16_t FQuality = 0;
    int32_t FResolution = 0;
    bool FGrey = false;
};
