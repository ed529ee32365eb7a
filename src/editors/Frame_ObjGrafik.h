#pragma once

// The frame that edits a graphic field: its metafile, loaded from a file or from the clipboard,
// and whether it fills the field or keeps its aspect ratio. The clipboard button follows the
// clipboard for as long as the frame lives.

#include <QString>
#include <QWidget>

#include <functional>

class TFeldGrafik;
class TImgButton;
class TMyRadioButton;
class TZovGroupBox;

// Asks for the metafile to load: the dialog starts in Folder with File preselected (empty: no
// name); answers the chosen path, or an empty text when nothing was chosen.
using TGrafikFileChooser = std::function<QString(QWidget *Parent, const QString &Folder, const QString &File)>;

// An empty function restores the file dialog.
void SetGrafikFileChooser(TGrafikFileChooser Chooser);

class TFraObjGrafik : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjGrafik(QWidget *Parent = nullptr);
    ~TFraObjGrafik() override;

    // Shows Feld and edits it from now on; reports nothing.
    void SetInfos(TFeldGrafik *Feld);
    TFeldGrafik *Feld() const { return FFeld; }

    // "Grafik aus Zwischenablage" enabled exactly when the clipboard holds a metafile, directly
    // or as a file.
    void UpdateClipboardButton();

    std::function<void(QObject *Sender)> OnGrafikChanged;

    TImgButton *BtnLaden;
    TImgButton *BtnClipboard;
    TZovGroupBox *GBAnzeige;
    TMyRadioButton *RBSeitenverhaeltnis;
    TMyRadioButton *RBAusfuellend;

private:
    void BtnLadenClick();
    void BtnClipboardClick();
    void AnzeigeClick();
    // Loads FileName when it holds a metafile; a file that does not is reported to the user and
    // leaves the field as it was. True when loaded.
    bool LoadFile(const QString &FileName);
    void GrafikChanged();

    TFeldGrafik *FFeld = nullptr;
    bool FUpdating = false;
};
