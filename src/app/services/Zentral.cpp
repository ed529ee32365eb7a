#include "Zentral.h"

#include "FileStuff.h"
#include "Filer.h"
#include "Progress.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace {

QString GlobalStatusText;
QPointer<QWidget> StatusPanel;
// Main thread only.
QString LayoutsFolderValue;

bool InsideFolder(const QString &Folder, const QString &Path)
{
    const QString f = QDir::cleanPath(QFileInfo(Folder).absoluteFilePath()) + u'/';
    const QString p = QDir::cleanPath(QFileInfo(Path).absoluteFilePath()) + u'/';
    return p.startsWith(f);
}

} // namespace

bool SplitPictureFiles(const QStringList &Files, QStringList &Pictures, QStringList &Metafiles)
{
    static const QString pictureExts = QStringLiteral(".jpg.jpeg.png.tif.tiff.bmp");
    static const QString metaExts = QStringLiteral(".wmf.emf");
    Pictures.clear();
    Metafiles.clear();
    for (qsizetype i = Files.size() - 1; i >= 0; --i) {
        const QString suffix = QFileInfo(Files[i]).suffix().toLower();
        if (suffix.isEmpty())
            continue;
        const QString ext = u'.' + suffix;
        // The whole extension must be one of the list's, not a piece of one (".pe" is none).
        auto listed = [&ext](const QString &List) {
            const qsizetype at = List.indexOf(ext);
            return at >= 0 && (at + ext.size() == List.size() || List.at(at + ext.size()) == u'.');
        };
        if (listed(pictureExts))
            Pictures << Files[i];
        else if (listed(metaExts))
            Metafiles << Files[i];
    }
    return !Pictures.isEmpty() || !Metafiles.isEmpty();
}

QString LayoutsFolder()
{
    if (!LayoutsFolderValue.isEmpty())
        return LayoutsFolderValue;
    return QDir(DataFolder()).filePath(QStringLiteral("Layouts")) + u'/';
}

void SetLayoutsFolder(const QString &Folder)
{
    LayoutsFolderValue = Folder.isEmpty() || Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

QString LayoutFileName(const QString &Name)
{
    const QString ext = QString::fromUtf16(LayoutExt);
    if (Name.contains(u'/') || Name.contains(u'\\')) {
        // The recent files and the last layout are kept without their extension, so a dot in the
        // name ("Firma.GmbH") belongs to it; only the layout extension itself is replaced.
        const QString base = Name.endsWith(ext, Qt::CaseInsensitive) ? Name.chopped(ext.size()) : Name;
        return base + ext;
    }
    return LayoutsFolder() + Name + ext;
}

bool CopyFolderWithProgress(const QString &Source, const QString &Target)
{
    if (InsideFolder(Source, Target))
        return false;
    QDir().mkpath(Target);
    QStringList files;
    for (QDirIterator it(Source, QDir::Files | QDir::Hidden | QDir::System); it.hasNext();)
        files << it.next();
    bool all = true;
    if (!files.isEmpty()) {
        ProgressLine().InitLine(int32_t(files.size()));
        for (const QString &file : files) {
            const QString to = QDir(Target).filePath(QFileInfo(file).fileName());
            QFile::remove(to);
            all = QFile::rename(file, to) && all;
            ProgressLine().OneStep();
        }
        ProgressLine().RemoveLine();
    }
    // A folder that still holds a file that did not move is kept, so nothing is lost.
    if (all)
        QDir(Source).removeRecursively();
    return all;
}

void PaintStatusText(QPainter &Canvas, const QRect &ClientRect, const QColor &PanelColor, const QString &Text)
{
    const QRect r = ClientRect.adjusted(4, 2, -4, -2);
    Canvas.fillRect(r, PanelColor);
    if (Text.isEmpty())
        return;
    QFont font = Canvas.font();
    int left = r.left();
    bool bold = false;
    const QStringList pieces = Text.split(u'~');
    for (const QString &piece : pieces) {
        font.setBold(bold);
        Canvas.setFont(font);
        const QFontMetrics fm(font);
        const QRect area(left, r.top(), std::max(0, r.right() + 1 - left), r.height());
        const QString shown = fm.elidedText(piece, Qt::ElideRight, area.width());
        Canvas.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        left += fm.horizontalAdvance(shown);
        bold = !bold;
    }
    font.setBold(false);
    Canvas.setFont(font);
}

void ShowStatusText(const QString &Text)
{
    GlobalStatusText = Text;
    GlobalStatusText.replace(u'\r', u' ');
    if (StatusPanel)
        StatusPanel->update();
}

const QString &StatusText()
{
    return GlobalStatusText;
}

void SetStatusPanel(QWidget *Panel)
{
    StatusPanel = Panel;
}

TFontStyles ReadFontStyle(TReader &Reader)
{
    TFontStyles style;
    if (Reader.ReadBoolean())
        style.Include(fsBold);
    if (Reader.ReadBoolean())
        style.Include(fsItalic);
    return style;
}

void WriteFontStyle(TWriter &Writer, TFontStyles Style)
{
    Writer.WriteBoolean(Style.Contains(fsBold));
    Writer.WriteBoolean(Style.Contains(fsItalic));
}


