/*
 * Adds a preview pane to the dialog for opening files. Each change of the current entry goes to
 * ShowPreview, which has LayoutFilePreview read the file; a null image stands for "nothing to
 * show" and empties the pane.
 */
#include "LayoutOpenDialog.h"

#include "CZN_PreviewImage.h"
#include "MyGDIPOBJ.h"
#include "Stream.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int LayoutPreviewPaneWidth = 240;
constexpr int LayoutPreviewPaneHeight = 180;

} // namespace

QImage LayoutFilePreview(const QString &FileName)
{
    const QFileInfo info(FileName);
    // Folders and files with another ending give a null image without being opened; "BZR" counts
    // as "bzr".
    if (!info.isFile() || info.suffix().compare(QStringLiteral("bzr"), Qt::CaseInsensitive) != 0)
        return {};
    try {
        TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
        const std::unique_ptr<TGPBitmap> bitmap = LoadFromStream(stream);
        QImage image(static_cast<int>(bitmap->GetWidth()), static_cast<int>(bitmap->GetHeight()),
                     QImage::Format_ARGB32_Premultiplied);
        // See-through parts of the bitmap show white.
        image.fill(Qt::white);
        {
            // The block ends the drawing on the image before it is returned.
            TGPGraphics graphics(&image);
            graphics.DrawImage(bitmap.get(), 0, 0);
        }
        return image;
    } catch (const std::exception &) {
        // Whatever the file is, the pane stays empty.
        return {};
    }
}

TLayoutOpenDialog::TLayoutOpenDialog(QWidget *Parent, const QString &Caption, const QString &Folder)
    : QFileDialog(Parent, Caption, Folder)
{
    // The pane needs Qt's own dialog: a platform dialog takes no extra widgets.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    FPreview = new QLabel(this);
    FPreview->setObjectName(QStringLiteral("LayoutPreview"));
    FPreview->setFixedSize(LayoutPreviewPaneWidth, LayoutPreviewPaneHeight);
    FPreview->setAlignment(Qt::AlignCenter);
    FPreview->setFrameShape(QFrame::StyledPanel);
    // A new column at the right, from row 1 to the last: with 4 rows the pane spans rows 1 to 3.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(FPreview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    connect(this, &QFileDialog::currentChanged, this, [this](const QString &Path) { ShowPreview(Path); });
}

void TLayoutOpenDialog::ShowPreview(const QString &FileName)
{
    const QImage image = LayoutFilePreview(FileName);
    if (image.isNull()) {
        FPreview->clear();
        return;
    }
    // Small pictures are enlarged too: into a room of 238 x 178, a picture of 119 x 50 becomes 238
    // x 100.
    FPreview->setPixmap(QPixmap::fromImage(
        image.scaled(FPreview->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
