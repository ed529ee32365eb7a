#pragma once

// The chooser of the card templates on the content server: categories, previews, and the layout
// of the chosen template downloaded for the caller.

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
class TMemoryStream;
class TPictureView;
class TThumbnailFetcher;
class TVorlagenInfo;
class TVorlagenInfos;

// True when the user opened a template and its layout arrived: LayoutStream then holds the
// layout and LayoutName the template's name. A layout that could not be had is reported ("Keine
// Verbindung!") and answers false.
bool ExecuteVorlagenDlg(const QString &Title, const QString &Kategorien, TMemoryStream &LayoutStream,
                        QString &LayoutName);

// The template catalogue of the run; null before the first opening that reached the server.
TVorlagenInfos *VorlagenInfos();
// Frees the chooser and the catalogue (at the end of the run; the next opening starts anew).
void FreeVorlagen();

class TDlgVorlagen : public QDialog
{
public:
    explicit TDlgVorlagen(TVorlagenInfos &Infos, QWidget *Parent = nullptr);

    bool Execute(const QString &Title, const QString &Kategorien, QString &LayoutName,
                 TMemoryStream &LayoutStream);

    QListWidget *LBKategorien() const { return FLBKategorien; }
    QLabel *LblKategorien() const { return FLblKategorien; }
    TPictureView *PVVorlagen() const { return FPVVorlagen; }
    QLabel *TxtInfo() const { return FTxtInfo; }
    QPushButton *BtnOeffnen() const { return FBtnOeffnen; }
    // No preview waits to be fetched.
    bool PreviewsIdle() const;

private:
    void ShowKategorie(int32_t Index);
    TVorlagenInfo *SelectedVorlage() const;
    void VorlageSelected();
    void PaintVorlage(QPainter &Canvas, const QRect &OutRect, void *Item, bool Selected);

    TVorlagenInfos &FInfos;
    QLabel *FLblKategorien;
    QListWidget *FLBKategorien;
    TPictureView *FPVVorlagen;
    QLabel *FTxtInfo;
    QPushButton *FBtnOeffnen;
    TThumbnailFetcher *FFetcher;
    int32_t FOldIndex = -1;
};
