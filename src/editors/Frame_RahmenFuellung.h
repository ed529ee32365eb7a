#pragma once

// The outline and inner fill of an area-like field, edited in place: the outline frame, the fill
// preview frame and "Rahmen und Füllung mit dem Objekt drehen".

#include <QWidget>

#include <functional>

class TFeldFlaeche;
class TFraFuellung3;
class TFraRahmen3;
class TMyCheckBox;

class TFraRahmenFuellung : public QWidget
{
    Q_OBJECT

public:
    explicit TFraRahmenFuellung(QWidget *Parent = nullptr);
    ~TFraRahmenFuellung() override;

    // Shows Feld and edits it from now on; reports nothing.
    void SetFeld(TFeldFlaeche *Feld);
    TFeldFlaeche *Feld() const { return FFeld; }
    // Whether the outline is drawn.
    bool DoFill() const;

    std::function<void(QObject *Sender)> OnChangeRahmen;
    std::function<void(QObject *Sender)> OnChangeFuellung;
    std::function<void(QObject *Sender)> OnChangeDrehen;

    TFraRahmen3 *FraRahmen;
    TFraFuellung3 *FraFuellung;
    TMyCheckBox *CBMitDrehen;

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void FraRahmenChange();
    void FraFuellungChange();
    void CBMitDrehenClick();

    TFeldFlaeche *FFeld = nullptr;
    bool FUpdating = false;
};
