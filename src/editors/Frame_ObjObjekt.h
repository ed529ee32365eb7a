#pragma once

// The frame of an OLE object field's embedded object. There are no object servers here: the
// frame pastes a metafile from the clipboard as a static picture, embeds a chosen file with its
// data, opens either in the desktop's application for its type and takes each save back, removes
// the object and chooses how it is fitted into the field. Objects of any other class keep the
// picture stored with them, and the frame says so. The clipboard button follows the clipboard for
// as long as the frame lives.

#include "OleObjectForms.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class TFeldObjekt;
class TImgButton;
class TMyRadioButton;
class TObjektEditSession;
class TZovGroupBox;

// Asks for the file to embed; answers its path, or an empty text when nothing was chosen.
using TObjektFileChooser = std::function<QString(QWidget *Parent)>;
// An empty function restores the file dialog.
void SetObjektFileChooser(TObjektFileChooser Chooser);

class TFraObjObjekt : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjObjekt(QWidget *Parent = nullptr);
    ~TFraObjObjekt() override;

    // Shows Feld and edits it from now on; reports nothing but the caption. An object opened for
    // another field is no longer taken back.
    void SetInfos(TFeldObjekt *Feld);
    TFeldObjekt *Feld() const { return FFeld; }
    // The object opened for editing; nullptr when none is.
    TObjektEditSession *EditSession() const { return FEditSession.get(); }

    std::function<void(QObject *Sender)> OnObjektChanged;
    // Retitles the frame's host: its section in the panel, the dialog's title.
    std::function<void(QObject *Sender, const QString &Caption)> OnChangeCaption;

    TImgButton *BtnBearbeiten;
    TImgButton *BtnNeu;
    TImgButton *BtnEinfuegen;
    TImgButton *BtnEntfernen;
    // Shown for an object that is only drawn from its stored picture.
    QLabel *LbNurBild;
    TZovGroupBox *GBAnzeige;
    TMyRadioButton *RBSeitenverhaeltnis;
    TMyRadioButton *RBAusfuellend;

private:
    void UpdateCaption();
    void UpdateButtons();
    void UpdateClipboardButton();
    void BtnBearbeitenClick();
    void BtnNeuClick();
    void BtnEinfuegenClick();
    void BtnEntfernenClick();
    void AnzeigeClick();
    void DoObjektChanged();
    // The field takes the object; caption, buttons and the change report follow.
    void TakeObject(const QByteArray &Object);
    // Opens the object in the desktop's application and watches its file.
    void StartEditing(const TOleContent &Content);
    void TakeBack(const QByteArray &Data);
    void ShowError(const QString &Text);

    TFeldObjekt *FFeld = nullptr;
    bool FUpdating = false;
    std::unique_ptr<TObjektEditSession> FEditSession;
    // The field and object kind the session edits.
    TFeldObjekt *FEditFeld = nullptr;
    TOleContent FEditContent;
};
