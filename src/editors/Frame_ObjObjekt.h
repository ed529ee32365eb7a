#pragma once

// The frame of an OLE object field's embedded object. This system has no object servers, no
// insert-object dialog and no clipboard viewers: the frame names the stored object's class,
// removes the object and chooses how it is fitted into the field; the buttons that would need a
// server stay visible and disabled.

#include <QWidget>

#include <functional>

class TFeldObjekt;
class TImgButton;
class TMyRadioButton;
class TZovGroupBox;

class TFraObjObjekt : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjObjekt(QWidget *Parent = nullptr);
    ~TFraObjObjekt() override;

    // Shows Feld and edits it from now on; reports nothing but the caption.
    void SetInfos(TFeldObjekt *Feld);
    TFeldObjekt *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnObjektChanged;
    // Retitles the frame's host: its section in the panel, the dialog's title.
    std::function<void(QObject *Sender, const QString &Caption)> OnChangeCaption;

    TImgButton *BtnBearbeiten;
    TImgButton *BtnNeu;
    TImgButton *BtnEinfuegen;
    TImgButton *BtnEntfernen;
    TZovGroupBox *GBAnzeige;
    TMyRadioButton *RBSeitenverhaeltnis;
    TMyRadioButton *RBAusfuellend;

private:
    void UpdateCaption();
    void UpdateButtons();
    void BtnEntfernenClick();
    void AnzeigeClick();
    void DoObjektChanged();

    TFeldObjekt *FFeld = nullptr;
    bool FUpdating = false;
};
