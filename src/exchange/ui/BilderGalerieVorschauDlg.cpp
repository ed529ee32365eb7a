/*
 * Shows one gallery picture in a resizable modal window. Execute fetches and decodes the bytes
 * into FImage, sizes the window to the screen and waits; the paint box draws from that same FImage
 * by reference. Closing runs through done, which may fade the window out before the dialog really
 * ends.
 */
#include "BilderGalerieVorschauDlg.h"

#include "BilderGalerie.h"
#include "Stream.h"

#include <QApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The first living instance, not owned; its destructor clears the pointer.
TDlgBilderGalerieVorschau *TheVorschau = nullptr;

// The paint box: the picture fitted into the whole box, centred.
class TVorschauPaintBox : public QWidget
{
public:
    TVorschauPaintBox(const QImage &Image, QWidget *Parent) : QWidget(Parent), FImage(Image) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (FImage.isNull())
            return;
        // A 400x200 picture in a 300x300 box becomes 300x150 and is drawn at (0, 75).
        const QSize fitted = FImage.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, FImage);
    }

private:
    const QImage &FImage;
};

constexpr int VorschauFadeMs = 200;

} // namespace

TDlgBilderGalerieVorschau::TDlgBilderGalerieVorschau(QWidget *Parent)
    : QDialog(Parent), FFade(new QPropertyAnimation(this, "windowOpacity", this))
{
    setWindowTitle(QStringLiteral("Zovan's Bilder-Galerie - Bildvorschau:"));
    setObjectName(QStringLiteral("DlgBilderGalerieVorschau"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new TVorschauPaintBox(FImage, this);
    box->setObjectName(QStringLiteral("PBVorschau"));
    layout->addWidget(box);
    FFade->setDuration(VorschauFadeMs);
    // Calls the base class directly, so the fade does not start again, and restores the opacity
    // for the next showing.
    connect(FFade, &QPropertyAnimation::finished, this, [this] {
        QDialog::done(FFadeResult);
        setWindowOpacity(1.0);
    });
    if (!TheVorschau)
        TheVorschau = this;
}

TDlgBilderGalerieVorschau::~TDlgBilderGalerieVorschau()
{
    if (TheVorschau == this)
        TheVorschau = nullptr;
}

TDlgBilderGalerieVorschau *TDlgBilderGalerieVorschau::Instance()
{
    return TheVorschau;
}

// Fits the picture into 80 % of the screen, enlarging small ones: on 1920x1080 the bounds are
// 1536x864, so 400x300 becomes 1152x864. An empty picture gives an invalid size.
QSize TDlgBilderGalerieVorschau::FittedClientSize(const QSize &ImageSize, const QSize &ScreenSize)
{
    if (ImageSize.isEmpty())
        return {};
    const QSize bounds(ScreenSize.width() * 80 / 100, ScreenSize.height() * 80 / 100);
    return ImageSize.scaled(bounds, Qt::KeepAspectRatio);
}

// Returns a failure code without opening the window; GalleryLoaded comes back only after it was
// closed.
uint8_t TDlgBilderGalerieVorschau::Execute(TGalerieBildInfo &BildInfo)
{
    TMemoryStream *stream = nullptr;
    const uint8_t result = BildInfo.GetQpkStream(stream);
    if (result != GalleryLoaded)
        return result;
    FImage = QImage::fromData(stream->Bytes());
    // Bytes that decode to no picture are a damaged file, not an empty preview.
    if (FImage.isNull())
        return GalleryReadError;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const bool maximised = windowState() & Qt::WindowMaximized;
    resize(FittedClientSize(FImage.size(), area.size()));
    if (!maximised)
        move(area.center() - rect().center());
    exec();
    // Releases the decoded picture, as the instance may live on.
    FImage = QImage();
    return GalleryLoaded;
}

// With the effect on, this only stores the result and starts the fade; the finished handler
// closes. Calls during the fade are ignored, so the first result stands.
void TDlgBilderGalerieVorschau::done(int Result)
{
    // The window fades out as tooltips do when the desktop animates them.
    if (isVisible() && QApplication::isEffectEnabled(Qt::UI_AnimateTooltip) &&
        FFade->state() != QAbstractAnimation::Running) {
        FFadeResult = Result;
        FFade->setStartValue(1.0);
        FFade->setEndValue(0.0);
        FFade->start();
        return;
    }
    if (FFade->state() == QAbstractAnimation::Running)
        return;
    QDialog::done(Result);
}
