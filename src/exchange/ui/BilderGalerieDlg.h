#pragma once

// The gallery of the content server: themes, thumbnails, a large preview, one picture loaded.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class TBilderInfos;
class TGalerieBildInfo;
class TMemoryStream;
class TPictureView;
class TThumbnailFetcher;

// True when a picture was loaded: BildStream (made when empty) then holds its bytes, Thema and
// BildName its theme and name. Given Thema and BildName preselect theme and picture.
bool ExecuteBilderGalerieDlg(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName);

// The catalogue of the run; null before the first successful opening.
TBilderInfos *BilderInfos();
// Frees the gallery dialog and the catalogue (at the end of the run; the next opening starts anew).
void FreeBilderGalerie();

class TDlgBilderGalerie : public QDialog
{
public:
    explicit TDlgBilderGalerie(TBilderInfos &Infos, QWidget *Parent = nullptr);

    bool Execute(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName);

    QListWidget *LBThemen() const { return FLBThemen; }
    TPictureView *PVBilder() const { return FPVBilder; }
    QLabel *TxtInfo() const { return FTxtInfo; }
    QPushButton *BtnVorschau() const { return FBtnVorschau; }
    QPushButton *BtnLaden() const { return FBtnLaden; }
    // No thumbnail waits to be fetched.
    bool ThumbnailsIdle() const;

private:
    void ShowThema(int32_t Index);
    TGalerieBildInfo *SelectedBild() const;
    void BildSelected();
    void BtnLadenClick();
    void BtnVorschauClick();
    void ReportLoadResult(uint8_t Result);
    void PaintBild(QPainter &Canvas, const QRect &OutRect, void *Item, bool Selected);

    TBilderInfos &FInfos;
    QListWidget *FLBThemen;
    TPictureView *FPVBilder;
    QLabel *FTxtInfo;
    QPushButton *FBtnVorschau;
    QPushButton *FBtnLaden;
    TThumbnailFetcher *FFetcher;
    int32_t FOldIndex = -1;
    std::unique_ptr<TMemoryStream> FStream;
};
