#pragma once

// Export of the current card for a print shop: each face (front and back, or outside and inside
// of a folded card) as one JPEG, PNG, TIFF or GIF picture at 300 or 600 dpi, optionally with crop
// marks in a 5 mm margin. One form for the whole run, so folder, format, resolution and crop
// marks carry over from one export to the next. Main thread only.

#include "CardFaceImage.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TGPBitmap;
class TLayers;
class TLayoutBereich;

// The flags of output drawing for its lifetime, put back as they were also when drawing raises:
// those of TCardDrawFlags, and the layout window waits.
class TCardOutputFlags
{
public:
    TCardOutputFlags();
    ~TCardOutputFlags();
    TCardOutputFlags(const TCardOutputFlags &) = delete;
    TCardOutputFlags &operator=(const TCardOutputFlags &) = delete;

private:
    bool FPrinting;
    TCardDrawFlags FDrawFlags;
};

// One card face drawn as printed: its print rectangle (card and bleed) at the picture's corner,
// with crop marks a 5 mm margin around it. The picture is 32-bit ARGB at Dpi, cleared to
// transparent white when Transparent, else to opaque white.
std::unique_ptr<TGPBitmap> RenderCardFace(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi,
                                          bool Schnittmarken, bool Transparent);
// Writes the picture in the format of FileName's extension (JPEG at quality 100), whole or not at
// all. Raises EFCreateError naming the file when it cannot be encoded or written.
void SaveCardFace(TGPBitmap &Bitmap, const QString &FileName);

class TFrmDruckExport : public QDialog
{
public:
    // The form of the run, made with its defaults on first use (the export folder, ".jpg",
    // 300 dpi, no crop marks) as a child of Parent, which frees it.
    static TFrmDruckExport &Instance(QWidget *Parent = nullptr);
    // Frees the form now; the next call starts again with the defaults.
    static void Release();

    // Names the files after the layout and its kind of card, shows the form and, on
    // "Exportieren", writes the faces and reports them. False when cancelled.
    bool Execute();

    const QString &Zielverzeichnis() const { return FZielverzeichnis; }
    const QString &DateiEndung() const { return FDateiEndung; }
    int32_t DPI() const { return FDPI; }
    bool Schnittmarken() const;
    const QString &Dateiname1() const { return FDateiname1; }
    const QString &Dateiname2() const { return FDateiname2; }

private:
    explicit TFrmDruckExport(QWidget *Parent);
    void BuildControls();
    void SetNames();
    void PlaceOverOwner();
    void UpdateFileNames();
    void SetEndung(const QString &Endung);
    void BtnVerzeichnisClick();
    void BtnExportierenClick();
    // True when no file is in the way or the user allows overwriting.
    bool ConfirmOverwrite();
    void ExportFace(TLayoutBereich *Bereich, TLayers *Layers, const QString &FileName);
    QString FullName(const QString &Name) const;

    QString FZielverzeichnis;
    QString FDateiEndung;
    int32_t FDPI = 300;
    QString FDateiname1;
    QString FDateiname2;

    QLabel *TxtZielverzeichnis;
    QPushButton *BtnVerzeichnis;
    QLabel *LblDatei1;
    QLabel *TxtDatei1;
    QLabel *LblDatei2;
    QLabel *TxtDatei2;
    QRadioButton *RBJPEG;
    QRadioButton *RBPNG;
    QRadioButton *RBTIFF;
    QRadioButton *RBGIF;
    QRadioButton *RB300;
    QRadioButton *RB600;
    QCheckBox *CBSchnittmarken;
    QPushButton *BtnExportieren;
    QPushButton *BtnAbbrechen;
    QPushButton *BtnHilfe;
};
