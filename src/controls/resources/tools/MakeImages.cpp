// Draws the program's own button images and dialog symbols into the PNG files next to this
// folder. Build and run by hand when a picture changes:
//   g++ -std=c++20 -fPIC MakeImages.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make-images
//   QT_QPA_PLATFORM=offscreen /tmp/make-images ..
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace {

// Only the names are used, so the order is free. GlyphPath needs a case for each value: its switch
// has no default, and a value without a case would give an empty path, as gNone does.
enum Glyph {
    gNone, gCheck, gCross, gQuestion, gExclaim, gInfo, gArrowUp, gArrowDown, gArrowLeft, gArrowRight,
    gArrowTop, gArrowBottom, gArrowStart, gArrowEnd, gDblLeft, gDblRight, gDblUp, gDblDown, gPlus,
    gMinus, gStar, gRefresh, gPrinter, gGear, gDoor, gPage, gFolder, gDisk, gCut, gCopy, gPaste,
    gUndo, gRedo, gPicture, gZoomIn, gZoomOut, gThumbUp, gThumbDown, gDownload, gPlay, gStop,
    gPalette, gTrash, gPencil, gSort, gFont, gSelectAll, gScanner, gBolt, gHeart, gBell, gLock,
    gKey, gClock, gMail, gGlobe, gUser, gBook
};

// The backdrop behind a glyph. With sBare there is none, and Draw paints the glyph itself in the
// design's colour.
enum Shape { sCircle, sTriangle, sSquare, sDiamond, sShield, sBare };

// One picture without size or state; Draw turns it into pixels. The tables fill the fields by
// position, so the order of shape, colour and glyph must stay.
struct Design
{
    Shape S;
    QColor C;
    Glyph G;
};

// Works in a 100 x 100 box; the painter is scaled to the cell.
void Arrow(QPainterPath &P, double angle)
{
    // Built pointing up, with the tip at (50, 18) and a shaft from x 39 to 61. The other
    // directions come from turning this one outline.
    QPainterPath a;
    a.moveTo(50, 18);
    a.lineTo(80, 50);
    a.lineTo(61, 50);
    a.lineTo(61, 82);
    a.lineTo(39, 82);
    a.lineTo(39, 50);
    a.lineTo(20, 50);
    a.closeSubpath();
    QTransform t;
    // The last call acts on a point first: the centre moves to the origin, the turn follows, then
    // the way back. With 90 degrees the tip (50, 18) becomes (0, -32), then (32, 0), then (82,
    // 50), so the arrow points right.
    t.translate(50, 50).rotate(angle).translate(-50, -50);
    P.addPath(t.map(a));
}

// Returns the letters as an outline rather than drawing them, so that text can be scaled and
// filled like the other glyphs. If the named font is not installed, Qt takes another one and the
// pictures differ from machine to machine.
QPainterPath Text(const QString &s, double size, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(size));
    f.setBold(bold);
    QPainterPath p;
    p.addText(0, 0, f, s);
    // Centres the visible outline, not the line height. A box from (4, -50) to (36, 0) has its
    // centre at (20, -25) and is moved by (30, 75), which puts that centre on (50, 50).
    const QRectF b = p.boundingRect();
    return QTransform::fromTranslate(50 - b.center().x(), 50 - b.center().y()).map(p);
}

// Builds the sign in the 100 x 100 box as one path to be filled. Solid parts go straight into p;
// signs made of lines are collected in line and turned into an outline by stroke.
QPainterPath GlyphPath(Glyph g)
{
    QPainterPath p;
    // Overlapping parts stay solid this way, such as a bar and the arrow tip running into it. The
    // default odd-even rule would leave a hole where they meet.
    p.setFillRule(Qt::WindingFill);
    // Draw fills most glyphs without a pen, so a bare line would show nothing of its width. The
    // stroker converts it into an area with round ends and corners.
    auto stroke = [&p](const QPainterPath &line, double width) {
        QPainterPathStroker s;
        s.setWidth(width);
        s.setCapStyle(Qt::RoundCap);
        s.setJoinStyle(Qt::RoundJoin);
        p.addPath(s.createStroke(line));
    };
    // May hold several separate strokes, each begun with moveTo; one call of stroke then gives
    // them all the same width.
    QPainterPath line;
    switch (g) {
    case gNone: break;
    case gCheck: line.moveTo(24, 52); line.lineTo(43, 71); line.lineTo(76, 30); stroke(line, 14); break;
    case gCross: line.moveTo(30, 30); line.lineTo(70, 70); line.moveTo(70, 30); line.lineTo(30, 70); stroke(line, 14); break;
    case gQuestion: p.addPath(Text(QStringLiteral("?"), 70)); break;
    case gExclaim: p.addPath(Text(QStringLiteral("!"), 70)); break;
    case gInfo: p.addPath(Text(QStringLiteral("i"), 70)); break;
    case gArrowUp: Arrow(p, 0); break;
    case gArrowRight: Arrow(p, 90); break;
    case gArrowDown: Arrow(p, 180); break;
    case gArrowLeft: Arrow(p, 270); break;
    // The bar spans y 12 to 20 and the arrow tip lies at y 18, so the two overlap by 2 units and
    // read as one sign. The next three cases do the same at the other edges.
    case gArrowTop: Arrow(p, 0); p.addRect(22, 12, 56, 8); break;
    case gArrowBottom: Arrow(p, 180); p.addRect(22, 80, 56, 8); break;
    case gArrowStart: Arrow(p, 270); p.addRect(12, 22, 8, 56); break;
    case gArrowEnd: Arrow(p, 90); p.addRect(80, 22, 8, 56); break;
    // Two open angles, 25 units apart, drawn in a thinner stroke than a single sign so that the
    // gap between them stays visible.
    case gDblLeft: line.moveTo(50, 25); line.lineTo(25, 50); line.lineTo(50, 75); line.moveTo(75, 25); line.lineTo(50, 50); line.lineTo(75, 75); stroke(line, 11); break;
    case gDblRight: line.moveTo(50, 25); line.lineTo(75, 50); line.lineTo(50, 75); line.moveTo(25, 25); line.lineTo(50, 50); line.lineTo(25, 75); stroke(line, 11); break;
    case gDblUp: line.moveTo(25, 50); line.lineTo(50, 25); line.lineTo(75, 50); line.moveTo(25, 75); line.lineTo(50, 50); line.lineTo(75, 75); stroke(line, 11); break;
    case gDblDown: line.moveTo(25, 50); line.lineTo(50, 75); line.lineTo(75, 50); line.moveTo(25, 25); line.lineTo(50, 50); line.lineTo(75, 25); stroke(line, 11); break;
    case gPlus: line.moveTo(50, 24); line.lineTo(50, 76); line.moveTo(24, 50); line.lineTo(76, 50); stroke(line, 14); break;
    case gMinus: line.moveTo(24, 50); line.lineTo(76, 50); stroke(line, 14); break;
    case gStar: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between the outer radius 34 and the inner
            // radius 15. Angle -90 degrees is straight up because y grows downwards, so the first
            // tip is at (50, 18).
            const double r = i % 2 ? 15 : 34, a = -M_PI / 2 + i * M_PI / 5;
            star << QPointF(50 + r * std::cos(a), 52 + r * std::sin(a));
        }
        p.addPolygon(star);
        // addPolygon leaves the outline open. A fill closes it by itself, but a sBare star is also
        // drawn with a pen, which would miss the last edge.
        p.closeSubpath();
        break;
    }
    case gRefresh: {
        // Goes to the start of the arc without drawing; arcTo alone would first add a line from
        // the path's current position.
        line.arcMoveTo(26, 26, 48, 48, 100);
        // Qt counts angles counterclockwise from three o'clock. The arc runs from 100 degrees over
        // 290 to 390, that is 30 degrees, which leaves a gap of 70 degrees at the upper right.
        line.arcTo(26, 26, 48, 48, 100, 290);
        stroke(line, 10);
        QPolygonF head;
        // The arrow head sits on the start of the arc, near (46, 26), and points right into the
        // gap.
        head << QPointF(40, 14) << QPointF(58, 26) << QPointF(40, 38);
        p.addPolygon(head);
        break;
    }
    case gPrinter: p.addRect(30, 20, 40, 20); p.addRoundedRect(18, 40, 64, 28, 6, 6); p.addRect(30, 62, 40, 20); break;
    case gGear: {
        QPolygonF teeth;
        for (int i = 0; i < 16; ++i) {
            // Points come in pairs of equal radius: i = 0 and 1 lie on 36, i = 2 and 3 on 26, and
            // so on. Sixteen points at 22.5 degrees each therefore give four flat teeth.
            const double r = (i / 2) % 2 ? 26 : 36, a = i * M_PI / 8;
            teeth << QPointF(50 + r * std::cos(a), 50 + r * std::sin(a));
        }
        p.addPolygon(teeth);
        p.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(50, 50), 10, 10);
        // The hole is cut out of the area rather than painted over, so the backdrop's gradient
        // shows through it.
        p = p.subtracted(hole);
        break;
    }
    case gDoor: p.addRect(28, 18, 34, 64); line.moveTo(62, 50); line.lineTo(84, 50); stroke(line, 8); break;
    case gPage: {
        QPolygonF page;
        page << QPointF(28, 16) << QPointF(60, 16) << QPointF(74, 30) << QPointF(74, 84) << QPointF(28, 84);
        p.addPolygon(page);
        p.closeSubpath();
        break;
    }
    case gFolder: p.addRoundedRect(16, 32, 68, 46, 5, 5); p.addRoundedRect(16, 24, 30, 14, 4, 4); break;
    case gDisk: {
        p.addRoundedRect(20, 20, 60, 60, 6, 6);
        QPainterPath label;
        label.addRect(32, 22, 36, 20);
        // The label is an opening too, 36 x 20 units within the body, and shows the backdrop's
        // colour.
        p = p.subtracted(label);
        break;
    }
    case gCut: p.addEllipse(QPointF(34, 70), 10, 10); p.addEllipse(QPointF(66, 70), 10, 10); line.moveTo(38, 62); line.lineTo(66, 18); line.moveTo(62, 62); line.lineTo(34, 18); stroke(line, 8); break;
    case gCopy: p.addRect(20, 16, 40, 48); p.addRect(40, 36, 40, 48); break;
    case gPaste: p.addRoundedRect(22, 20, 56, 64, 5, 5); p.addRect(38, 12, 24, 14); break;
    // The curve starts inside the arrow head, so no gap shows between them. gRedo is the same
    // drawing with each x replaced by 100 - x: the tip at 18 becomes 82.
    case gUndo: line.moveTo(32, 44); line.cubicTo(60, 30, 80, 50, 70, 76); stroke(line, 10); p.addPolygon(QPolygonF{{QPointF(18, 46), QPointF(42, 28), QPointF(42, 60)}}); break;
    case gRedo: line.moveTo(68, 44); line.cubicTo(40, 30, 20, 50, 30, 76); stroke(line, 10); p.addPolygon(QPolygonF{{QPointF(82, 46), QPointF(58, 28), QPointF(58, 60)}}); break;
    case gPicture: {
        p.addRect(16, 22, 68, 56);
        QPainterPath inner;
        inner.addRect(22, 28, 56, 44);
        // Leaves a frame 6 units wide. The hills and the sun must be added after this step, since
        // they lie within the inner rectangle and would be cut away with it.
        p = p.subtracted(inner);
        p.addPolygon(QPolygonF{{QPointF(24, 70), QPointF(44, 44), QPointF(58, 62), QPointF(66, 52), QPointF(76, 70)}});
        p.addEllipse(QPointF(66, 38), 5, 5);
        break;
    }
    // Both lenses share the ring, the handle and the horizontal bar; only gZoomIn gets the
    // vertical bar that makes a plus of it.
    case gZoomIn:
    case gZoomOut:
        line.addEllipse(QPointF(44, 44), 22, 22);
        line.moveTo(60, 60); line.lineTo(80, 80);
        line.moveTo(34, 44); line.lineTo(54, 44);
        if (g == gZoomIn) { line.moveTo(44, 34); line.lineTo(44, 54); }
        stroke(line, 8);
        break;
    case gThumbUp: Arrow(p, 0); p.addEllipse(QPointF(50, 86), 6, 6); break;
    case gThumbDown: Arrow(p, 180); p.addEllipse(QPointF(50, 14), 6, 6); break;
    case gDownload: Arrow(p, 180); p.addRect(20, 84, 60, 8); break;
    case gPlay: p.addPolygon(QPolygonF{{QPointF(34, 22), QPointF(78, 50), QPointF(34, 78)}}); p.closeSubpath(); break;
    case gStop: {
        QPolygonF oct;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees instead of 0 puts flat sides at the top, bottom, left and
            // right; from 0 the octagon would stand on a corner.
            const double a = M_PI / 8 + i * M_PI / 4;
            oct << QPointF(50 + 30 * std::cos(a), 50 + 30 * std::sin(a));
        }
        p.addPolygon(oct);
        p.closeSubpath();
        break;
    }
    case gPalette: p.addEllipse(QPointF(34, 38), 11, 11); p.addEllipse(QPointF(64, 36), 11, 11); p.addEllipse(QPointF(50, 66), 11, 11); break;
    case gTrash: p.addRect(30, 32, 40, 50); p.addRect(22, 22, 56, 8); p.addRect(42, 14, 16, 8); break;
    case gPencil: line.moveTo(28, 72); line.lineTo(72, 28); stroke(line, 14); p.addPolygon(QPolygonF{{QPointF(18, 82), QPointF(22, 64), QPointF(36, 78)}}); break;
    case gSort: p.addPath(Text(QStringLiteral("AZ"), 40)); break;
    case gFont: p.addPath(Text(QStringLiteral("A"), 70)); break;
    case gSelectAll: {
        QPainterPath dash;
        dash.addRect(20, 20, 60, 60);
        QPainterPathStroker s;
        s.setWidth(7);
        // Dash lengths are multiples of the stroke width: 2 x 7 = 14 units drawn, then 1.5 x 7 =
        // 10.5 units left out.
        s.setDashPattern({2, 1.5});
        p.addPath(s.createStroke(dash));
        break;
    }
    case gScanner: p.addRoundedRect(14, 46, 72, 28, 5, 5); p.addRect(22, 26, 56, 12); break;
    case gBolt: p.addPolygon(QPolygonF{{QPointF(56, 12), QPointF(26, 56), QPointF(48, 56), QPointF(40, 88), QPointF(74, 42), QPointF(52, 42), QPointF(62, 12)}}); p.closeSubpath(); break;
    // Begins and ends at the lower tip (50, 82), so the outline is closed without closeSubpath.
    // The two curves mirror each other around x = 50.
    case gHeart: p.moveTo(50, 82); p.cubicTo(10, 54, 22, 18, 50, 36); p.cubicTo(78, 18, 90, 54, 50, 82); break;
    case gBell: p.moveTo(22, 70); p.cubicTo(30, 60, 26, 24, 50, 22); p.cubicTo(74, 24, 70, 60, 78, 70); p.closeSubpath(); p.addEllipse(QPointF(50, 78), 7, 7); break;
    // The shackle's ends reach down to y 48, past the upper edge of the body at 46, so that no
    // slit appears between them.
    case gLock: p.addRoundedRect(24, 46, 52, 38, 5, 5); line.moveTo(34, 48); line.lineTo(34, 36); line.cubicTo(34, 14, 66, 14, 66, 36); line.lineTo(66, 48); stroke(line, 8); break;
    case gKey: line.addEllipse(QPointF(32, 50), 14, 14); line.moveTo(46, 50); line.lineTo(84, 50); line.moveTo(72, 50); line.lineTo(72, 64); stroke(line, 8); break;
    case gClock: line.addEllipse(QPointF(50, 50), 30, 30); line.moveTo(50, 30); line.lineTo(50, 50); line.lineTo(64, 58); stroke(line, 8); break;
    case gMail: line.addRect(18, 28, 64, 44); line.moveTo(18, 28); line.lineTo(50, 54); line.lineTo(82, 28); stroke(line, 7); break;
    // The narrow ellipse has the same height as the circle and touches it at both poles; the thin
    // stroke keeps the four fields inside open.
    case gGlobe: line.addEllipse(QPointF(50, 50), 30, 30); line.addEllipse(QPointF(50, 50), 12, 30); line.moveTo(20, 50); line.lineTo(80, 50); stroke(line, 5); break;
    case gUser: p.addEllipse(QPointF(50, 34), 14, 14); p.addRoundedRect(24, 54, 52, 30, 14, 14); break;
    case gBook: p.addRect(24, 18, 52, 64); line.moveTo(34, 18); line.lineTo(34, 82); stroke(line, 0); break;
    }
    return p;
}

// Outlines of the backdrops in the same box as the glyphs. They keep at least 3 units from the
// edge because the pen in Draw is 3 units wide and reaches 1.5 units beyond the outline, which the
// cell would otherwise cut off.
QPainterPath ShapePath(Shape s)
{
    QPainterPath p;
    switch (s) {
    case sCircle: p.addEllipse(6, 6, 88, 88); break;
    case sTriangle: p.moveTo(50, 5); p.lineTo(96, 90); p.lineTo(4, 90); p.closeSubpath(); break;
    case sSquare: p.addRoundedRect(8, 8, 84, 84, 16, 16); break;
    case sDiamond: p.moveTo(50, 3); p.lineTo(97, 50); p.lineTo(50, 97); p.lineTo(3, 50); p.closeSubpath(); break;
    case sShield: p.moveTo(50, 4); p.lineTo(90, 16); p.cubicTo(90, 60, 72, 84, 50, 96); p.cubicTo(28, 84, 10, 60, 10, 16); p.closeSubpath(); break;
    // Empty on purpose: Draw returns before it asks for this shape.
    case sBare: break;
    }
    return p;
}

// Draws one design into a square, transparent image of size pixels: first the backdrop, then the
// sign on top. With grey set, the design's colour is replaced by a grey of the same brightness,
// which the disabled buttons use.
QImage Draw(const Design &d, int size, bool grey)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are units of the 100 x 100 box. At size 22 one unit is 0.22 pixels,
    // so a pen of width 3 gives a line of 0.66 pixels.
    painter.scale(size / 100.0, size / 100.0);
    QColor colour = d.C;
    if (grey) {
        // Weighted brightness, (11 r + 16 g + 5 b) / 32: the green (40, 160, 60) gives 3300 / 32,
        // cut to 103. The gradient and the border are derived from this colour below and so turn
        // grey as well.
        const int v = qGray(colour.rgb());
        colour = QColor(v, v, v);
    }
    QPainterPath glyph = GlyphPath(d.G);
    // Without a backdrop the glyph keeps its full size and gets a darker border to stand out from
    // whatever lies behind it.
    if (d.S == sBare) {
        painter.setPen(QPen(colour.darker(160), 3));
        painter.setBrush(colour);
        painter.drawPath(glyph);
        return img;
    }
    const QPainterPath shape = ShapePath(d.S);
    // Runs from the top to the bottom of the whole box, not of the shape, so all backdrops are
    // shaded alike.
    QLinearGradient fill(0, 0, 0, 100);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(115));
    painter.setPen(QPen(colour.darker(170), 3));
    painter.setBrush(fill);
    painter.drawPath(shape);
    // Shrinks the sign around its centre to fit inside the backdrop. In a triangle it is made
    // smaller and its centre moves from y 50 to 58, where the triangle is wider: a point at y 18
    // goes to 58 - 0.8 x 32 = 32.4, in the other shapes to 50 - 0.85 x 32 = 22.8.
    if (d.S == sTriangle)
        glyph = QTransform::fromTranslate(50, 58).scale(0.8, 0.8).translate(-50, -50).map(glyph);
    else
        glyph = QTransform::fromTranslate(50, 50).scale(0.85, 0.85).translate(-50, -50).map(glyph);
    painter.setPen(Qt::NoPen);
    // The triangles in the tables are yellow or orange, on which a white sign would be hard to
    // see.
    painter.setBrush(d.S == sTriangle ? QColor(40, 30, 0) : QColor(Qt::white));
    painter.drawPath(glyph);
    return img;
}

// One design per stock button kind 1 .. 87, in the kinds' order.
std::vector<Design> StockDesigns()
{
    // Base colours; Draw derives the lighter top, the darker bottom and the border from them.
    const QColor green(40, 160, 60), red(200, 50, 40), blue(40, 100, 200), grey(120, 120, 130),
        yellow(230, 180, 20), orange(230, 120, 20), teal(20, 140, 150), purple(120, 70, 170), brown(150, 100, 50),
        light(70, 160, 230);
    // The position decides the file name and the place in the button strips: kind 1 is entry 0 and
    // file 00, kind 87 is entry 86. An entry inserted in the middle would shift the pictures of
    // all kinds behind it. The first 44 entries also fill the strips.
    return {
        {sCircle, green, gCheck}, {sCircle, red, gCross}, {sCircle, blue, gQuestion}, {sCircle, green, gCheck},
        {sCircle, red, gMinus}, {sCircle, grey, gDoor}, {sCircle, red, gStop}, {sCircle, orange, gRefresh},
        {sCircle, grey, gArrowRight}, {sCircle, green, gSelectAll}, {sCircle, blue, gArrowLeft},
        {sCircle, red, gDoor}, {sCircle, red, gTrash}, {sCircle, red, gCross}, {sCircle, green, gPage},
        {sCircle, orange, gPencil}, {sCircle, blue, gInfo}, {sSquare, blue, gQuestion}, {sCircle, purple, gPalette},
        {sSquare, teal, gInfo}, {sBare, green, gCheck}, {sBare, yellow, gCheck}, {sCircle, blue, gArrowUp},
        {sCircle, blue, gArrowDown}, {sCircle, blue, gArrowLeft}, {sCircle, blue, gArrowRight},
        {sSquare, grey, gPrinter}, {sSquare, teal, gPrinter}, {sSquare, orange, gPrinter}, {sSquare, green, gPrinter},
        {sSquare, grey, gGear}, {sSquare, blue, gFont}, {sCircle, blue, gArrowTop}, {sCircle, blue, gArrowBottom},
        {sSquare, green, gPage}, {sSquare, yellow, gFolder}, {sSquare, blue, gDisk}, {sSquare, purple, gDisk},
        {sCircle, orange, gUndo}, {sSquare, red, gCut}, {sSquare, blue, gCopy}, {sSquare, brown, gPaste},
        {sCircle, blue, gArrowStart}, {sCircle, blue, gArrowEnd}, {sSquare, red, gTrash}, {sCircle, orange, gRedo},
        {sCircle, green, gRefresh}, {sSquare, teal, gSort}, {sSquare, yellow, gPlus}, {sSquare, yellow, gZoomIn},
        {sSquare, blue, gBook}, {sCircle, teal, gGear}, {sCircle, purple, gGear}, {sCircle, green, gArrowLeft},
        {sSquare, teal, gPicture}, {sSquare, green, gPicture}, {sSquare, red, gPicture}, {sSquare, orange, gPicture},
        {sSquare, grey, gScanner}, {sCircle, teal, gDblLeft}, {sCircle, teal, gDblRight}, {sCircle, teal, gDblUp},
        {sCircle, teal, gDblDown}, {sCircle, blue, gZoomIn}, {sCircle, blue, gZoomOut}, {sBare, yellow, gStar},
        {sBare, blue, gCheck}, {sCircle, blue, gRefresh}, {sCircle, teal, gRefresh}, {sSquare, orange, gCopy},
        {sCircle, yellow, gRefresh}, {sCircle, green, gDownload}, {sCircle, blue, gDownload}, {sCircle, green, gThumbUp},
        {sCircle, red, gThumbDown}, {sSquare, brown, gGear}, {sCircle, orange, gBolt}, {sCircle, green, gPlay},
        {sCircle, blue, gPlay}, {sCircle, light, gPlay}, {sSquare, grey, gGear}, {sSquare, purple, gStar},
        {sSquare, green, gStar}, {sSquare, red, gStar}, {sSquare, orange, gStar}, {sSquare, blue, gStar},
        {sSquare, teal, gSelectAll}};
}

// The 49 dialog symbols; 8 error, 19 information, 25 warning and 45 question as the dialog expects.
std::vector<Design> SymbolDesigns()
{
    const QColor green(40, 160, 60), red(200, 50, 40), blue(40, 100, 200), grey(120, 120, 130),
        yellow(240, 190, 30), orange(230, 120, 20), teal(20, 140, 150), purple(120, 70, 170);
    // The loop below takes the lengths of these three lists as the numbers 25, 7 and 4; change
    // them together.
    const Glyph glyphs[] = {gExclaim, gQuestion, gInfo, gCheck, gCross, gPlus, gMinus, gStar, gPrinter, gDisk,
                            gFolder, gPicture, gGear, gBolt, gHeart, gBell, gLock, gKey, gClock, gMail, gGlobe,
                            gUser, gBook, gTrash, gRefresh};
    const QColor colours[] = {blue, green, orange, purple, teal, red, grey};
    const Shape shapes[] = {sCircle, sSquare, sShield, sDiamond};
    std::vector<Design> d;
    // Colour changes with each symbol, shape after seven, and the glyph advances by three. For i =
    // 10 this gives shape 1, colour 3 and glyph 30 % 25 = 5: a purple square with a plus. Colour
    // and shape repeat after 28 symbols but glyphs after 25, so no two computed symbols are equal.
    for (int i = 0; i < 49; ++i)
        d.push_back({shapes[(i / 7) % 4], colours[i % 7], glyphs[(i * 3) % 25]});
    // Overwrites computed entries, so it must follow the loop. Entry 19, for example, would
    // otherwise be a red shield with a star.
    d[8] = {sCircle, red, gCross};
    d[19] = {sCircle, blue, gInfo};
    d[25] = {sTriangle, yellow, gExclaim};
    d[45] = {sCircle, blue, gQuestion};
    d[3] = {sTriangle, orange, gExclaim};
    d[4] = {sShield, green, gCheck};
    d[5] = {sShield, red, gCross};
    d[6] = {sCircle, green, gCheck};
    d[7] = {sSquare, red, gExclaim};
    return d;
}

} // namespace

// Writes all pictures below the folder given as the first argument, or below the current folder
// without one. Existing pictures of the same names are replaced.
int main(int argc, char **argv)
{
    // Must exist before the first Draw, because fonts need a running QGuiApplication.
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // save does not create folders, so they are made first; mkpath also succeeds if they already
    // exist.
    out.mkpath(QStringLiteral("StdImages22"));
    out.mkpath(QStringLiteral("StdImages32"));
    out.mkpath(QStringLiteral("StdImages16"));
    out.mkpath(QStringLiteral("ExtDlgIcons"));
    const std::vector<Design> stock = StockDesigns();
    // Every picture also drawn twice as large ("name@2x.png") for screens of a higher pixel ratio.
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        for (size_t i = 0; i < stock.size(); ++i) {
            const QString name = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + suffix;
            Draw(stock[i], 22 * scale, false).save(out.filePath(QStringLiteral("StdImages22/") + name));
            Draw(stock[i], 32 * scale, false).save(out.filePath(QStringLiteral("StdImages32/") + name));
        }
        // Strips place 44 square cells side by side: 792 x 18 pixels at scale 1 and 1584 x 36 at
        // scale 2.
        const int cell = 18 * scale;
        QImage enabled(44 * cell, cell, QImage::Format_ARGB32_Premultiplied), disabled = enabled;
        // A new QImage has undefined pixels, so both strips are cleared. They share their data
        // after the copy above; fill gives each its own.
        enabled.fill(Qt::transparent);
        disabled.fill(Qt::transparent);
        {
            // The painters live in a block of their own so that they have finished with the images
            // before these are saved.
            QPainter pe(&enabled), pd(&disabled);
            for (int i = 0; i < 44; ++i) {
                pe.drawImage(i * cell, 0, Draw(stock[size_t(i)], cell, false));
                pd.drawImage(i * cell, 0, Draw(stock[size_t(i)], cell, true));
            }
        }
        enabled.save(out.filePath(QStringLiteral("DefButtonsE") + suffix));
        disabled.save(out.filePath(QStringLiteral("DefButtonsD") + suffix));
        Draw({sBare, QColor(40, 100, 200), gArrowRight}, 16 * scale, false)
            .save(out.filePath(QStringLiteral("StdImages16/00") + suffix));
        Draw({sBare, QColor(40, 100, 200), gArrowDown}, 16 * scale, false)
            .save(out.filePath(QStringLiteral("StdImages16/01") + suffix));
        const std::vector<Design> symbols = SymbolDesigns();
        // The index in the file name is the symbol number, so 25 ends up in ExtDlgIcon25.png.
        for (size_t i = 0; i < symbols.size(); ++i)
            Draw(symbols[i], 32 * scale, false)
                .save(out.filePath(QStringLiteral("ExtDlgIcons/ExtDlgIcon%1").arg(i, 2, 10, QLatin1Char('0')) + suffix));
    }
    return 0;
}
