// RTF drawn into a rectangle of any painter through one hidden rich edit.

#include "MyRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// Main thread only, as every widget.
TMyRichEdit *RtfRenderEditor = nullptr;

// Empties the editor's text; the first paragraph's format and the default attributes stay.
void EmptyText(TMyRichEdit &Editor)
{
    QTextCursor c(Editor.document());
    c.select(QTextCursor::Document);
    c.removeSelectedText();
}

// Bottom of the last whole line that fits into Height, from the document's top, in its units;
// the lines after the first one that does not fit are not shown either.
double WholeLinesHeight(QTextDocument &Doc, double Height)
{
    Doc.documentLayout()->documentSize(); // lays the document out
    double bottom = 0;
    for (QTextBlock block = Doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        if (!lines)
            continue;
        const double blockTop = lines->position().y();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const double lineBottom = blockTop + lines->lineAt(i).rect().bottom();
            if (lineBottom > Height + 1e-6)
                return bottom;
            bottom = lineBottom;
        }
    }
    return bottom;
}

} // namespace

TMyRichEdit *GetRtfRenderEditor()
{
    if (!RtfRenderEditor) {
        RtfRenderEditor = new TMyRichEdit(nullptr);
        RtfRenderEditor->setObjectName(QStringLiteral("RtfRenderEditor"));
        RtfRenderEditor->SetTransparent(true);
        RtfRenderEditor->hide();
        // Freed with the program's end at the latest; shut-down may free it before.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { FreeRtfRenderEditor(); });
    }
    return RtfRenderEditor;
}

void FreeRtfRenderEditor()
{
    delete RtfRenderEditor;
    RtfRenderEditor = nullptr;
}

int32_t DrawRtfText(QPainter &Canvas, const QByteArray &Text, const QRect &Rect, int32_t PixelsPerInch,
                    int32_t Alignment)
{
    TMyRichEdit &editor = *GetRtfRenderEditor();
    const QPaintDevice *device = Canvas.device();
    const int deviceDpiY = device ? device->logicalDpiY() : 96;
    const int deviceDpiX = device ? device->logicalDpiX() : 96;
    const int dpiX = PixelsPerInch > 0 ? PixelsPerInch : deviceDpiX;
    const int dpiY = PixelsPerInch > 0 ? PixelsPerInch : deviceDpiY;
    int32_t heightTwips = 0;
    try {
        editor.SetFormatedText(Text);
        // The editor lays out at screen resolution; the rectangle is in units of dpi per inch.
        const double screen = editor.ScreenLogPixels();
        const double sx = dpiX / screen;
        const double sy = dpiY / screen;
        const std::unique_ptr<QTextDocument> doc(editor.document()->clone());
        doc->setDocumentMargin(0);
        doc->setTextWidth(Rect.width() / sx);
        // Only whole lines are drawn, and they are what is placed and answered.
        const double shownDoc = WholeLinesHeight(*doc, Rect.height() / sy);
        const double shown = shownDoc * sy;
        double top = Rect.top();
        if (Alignment == 1)
            top = std::floor((Rect.top() + Rect.top() + Rect.height() - shown) / 2);
        else if (Alignment == 2)
            top = Rect.top() + Rect.height() - shown;
        Canvas.save();
        Canvas.setClipRect(Rect, Qt::IntersectClip);
        Canvas.translate(Rect.left(), top);
        Canvas.scale(sx, sy);
        Canvas.setClipRect(QRectF(0, 0, Rect.width() / sx, shownDoc), Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&Canvas, context);
        Canvas.restore();
        heightTwips = static_cast<int32_t>(std::lround(shown * 1440.0 / dpiY));
    } catch (...) {
        EmptyText(editor);
        throw;
    }
    EmptyText(editor);
    return static_cast<int32_t>(std::lround(static_cast<double>(heightTwips) * dpiY / 1440.0));
}
