#pragma once

// The large preview of one gallery picture: a resizable window whose client area shows the
// picture fitted, sized to the picture's proportions within 80 % of the screen.

#include <QDialog>
#include <QImage>

#include <cstdint>

class TGalerieBildInfo;
class QPropertyAnimation;

class TDlgBilderGalerieVorschau : public QDialog
{
public:
    // The one preview window of the run, made by the program's main routine; while it lives it is
    // Instance().
    explicit TDlgBilderGalerieVorschau(QWidget *Parent = nullptr);
    ~TDlgBilderGalerieVorschau() override;

    static TDlgBilderGalerieVorschau *Instance();

    // Shows BildInfo's picture (fetched when it is not cached); answers the picture load result,
    // without showing anything when it is not 0.
    uint8_t Execute(TGalerieBildInfo &BildInfo);

    // The client size for a picture of ImageSize on a screen of ScreenSize: the largest one of the
    // picture's proportions within 80 % of the screen's width and height.
    static QSize FittedClientSize(const QSize &ImageSize, const QSize &ScreenSize);

    const QImage &Image() const { return FImage; }

    void done(int Result) override;

private:
    QImage FImage;
    QPropertyAnimation *FFade;
    int FFadeResult = 0;
};
