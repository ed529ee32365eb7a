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

namespace {

// One piece of a status line: its text and whether it is bold.
struct TStatusPiece
{
    QString Text;
    bool Bold = false;
};
using TStatusLine = std::vector<TStatusPiece>;

QFont StatusFont(QFont Font, bool Bold)
{
    Font.setBold(Bold);
    return Font;
}

int PieceWidth(const QFont &Font, const TStatusPiece &Piece)
{
    return QFontMetrics(StatusFont(Font, Piece.Bold)).horizontalAdvance(Piece.Text);
}

// The text broken at its blanks into lines of at most Width pixels; "~" switches between normal
// and bold. A word wider than a line stands on a line of its own.
std::vector<TStatusLine> StatusLines(const QFont &Font, int Width, const QString &Text)
{
    std::vector<TStatusLine> lines(1);
    int used = 0;
    TStatusLine word, blank;
    int wordWidth = 0, blankWidth = 0;
    const auto endWord = [&] {
        if (word.empty())
            return;
        // Blanks at the start of a line are dropped.
        if (used > 0 && used + blankWidth + wordWidth > Width) {
            lines.emplace_back();
            used = 0;
        } else if (used > 0) {
            lines.back().insert(lines.back().end(), blank.begin(), blank.end());
            used += blankWidth;
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        used += wordWidth;
        word.clear();
        blank.clear();
        wordWidth = blankWidth = 0;
    };
    bool bold = false;
    for (const QChar c : Text) {
        if (c == u'~') {
            bold = !bold;
            continue;
        }
        const bool isBlank = c == u' ';
        if (isBlank && !word.empty())
            endWord();
        TStatusLine &into = isBlank ? blank : word;
        if (into.empty() || into.back().Bold != bold)
            into.push_back({QString(), bold});
        into.back().Text += c;
        (isBlank ? blankWidth : wordWidth) += PieceWidth(Font, {QString(c), bold});
    }
    endWord();
    return lines;
}

// One line from Left: the pieces one after another, each cut with an ellipsis where the room ends.
void DrawStatusLine(QPainter &Canvas, const QRect &Area, const TStatusLine &Line)
{
    QFont font = Canvas.font();
    int left = Area.left();
    for (const TStatusPiece &piece : Line) {
        font.setBold(piece.Bold);
        Canvas.setFont(font);
        const QFontMetrics fm(font);
        const QRect room(left, Area.top(), std::max(0, Area.right() + 1 - left), Area.height());
        const QString shown = fm.elidedText(piece.Text, Qt::ElideRight, room.width());
        Canvas.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        left += fm.horizontalAdvance(shown);
    }
    font.setBold(false);
    Canvas.setFont(font);
}

} // namespace

void PaintStatusText(QPainter &Canvas, const QRect &ClientRect, const QColor &PanelColor, const QString &Text)
{
    const QRect r = ClientRect.adjusted(4, 2, -4, -2);
    Canvas.fillRect(r, PanelColor);
    if (Text.isEmpty())
        return;
    const int lineHeight = QFontMetrics(Canvas.font()).height();
    std::vector<TStatusLine> lines = StatusLines(Canvas.font(), r.width(), Text);
    // What the panel has no line for follows on its last line, cut there.
    const size_t room = static_cast<size_t>(std::max(1, r.height() / std::max(1, lineHeight)));
    if (lines.size() > room) {
        for (size_t i = room; i < lines.size(); ++i) {
            lines[room - 1].push_back({QStringLiteral(" "), false});
            lines[room - 1].insert(lines[room - 1].end(), lines[i].begin(), lines[i].end());
        }
        lines.resize(room);
    }
    // One line stands in the middle of the panel, several one below the other about it.
    if (lines.size() == 1) {
        DrawStatusLine(Canvas, r, lines.front());
        return;
    }
    int top = r.top() + (r.height() - static_cast<int>(lines.size()) * lineHeight) / 2;
    for (const TStatusLine &line : lines) {
        DrawStatusLine(Canvas, QRect(r.left(), top, r.width(), lineHeight), line);
        top += lineHeight;
    }
}

int StatusTextHeight(const QFont &Font, int Width, const QString &Text)
{
    const size_t lines = Text.isEmpty() ? 1 : StatusLines(Font, Width - 8, Text).size();
    return static_cast<int>(lines) * QFontMetrics(Font).height() + 4;
}

void ShowStatusText(const QString &Text)
{
    QString text = Text;
    text.replace(u'\r', u' ');
    if (text == GlobalStatusText)
        return;
    GlobalStatusText = text;
    if (!StatusPanel)
        return;
    // A panel whose height follows its text's lines asks its column for it again.
    if (StatusPanel->hasHeightForWidth())
        StatusPanel->updateGeometry();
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


