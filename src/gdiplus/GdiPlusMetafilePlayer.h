#pragma once

// The device context that metafile records change and draw through: mapping modes, the
// object table, saved states, clipping, paths, and drawing in logical units onto a graphics
// object. Shared by the Windows and the enhanced metafile records. Internal.

#include "GdiFont.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusMetafileImpl.h"

#include <QImage>
#include <QPainterPath>
#include <QtEndian>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace gdip::mf {

// Brush styles of the metafile records.
inline constexpr uint32_t BS_SOLID = 0;
inline constexpr uint32_t BS_NULL = 1;
inline constexpr uint32_t BS_HATCHED = 2;
inline constexpr uint32_t BS_DIBPATTERN = 5;

constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

constexpr uint32_t TA_UPDATECP = 1;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;

constexpr uint32_t ETO_OPAQUE = 2;
constexpr uint32_t ETO_CLIPPED = 4;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Caps on what a file may ask for: larger tables and deeper nesting are refused.
constexpr size_t MaxObjects = 4096;
constexpr size_t MaxSavedStates = 256;

struct PenObject
{
    uint32_t Style = 0; // PS_* style, end cap, join and geometric bits
    double Width = 0;   // logical units; 0 draws one device pixel
    bool Cosmetic = true;
    ARGB Color = 0xFF000000;
};

struct BrushObject
{
    uint32_t Style = 0; // BS_SOLID, BS_NULL, BS_HATCHED, BS_DIBPATTERN...
    ARGB Color = 0xFFFFFFFF;
    uint32_t Hatch = 0;
    QImage Pattern; // pattern brushes
};

struct FontObject
{
    LOGFONTW Font{};
};

struct OtherObject // palettes, regions: they hold a table slot
{
};

using Object = std::variant<PenObject, BrushObject, FontObject, OtherObject>;

struct DcState
{
    int MapMode = MM_TEXT;
    QPointF WindowOrg{0, 0};
    QSizeF WindowExt{1, 1};
    QPointF ViewportOrg{0, 0};
    QSizeF ViewportExt{1, 1};
    QTransform World;
    PenObject Pen;
    BrushObject Brush;
    FontObject Font;
    ARGB TextColor = 0xFF000000;
    ARGB BkColor = 0xFFFFFFFF;
    int BkMode = OPAQUE;
    int FillMode = ALTERNATE;
    int Rop2 = 13; // R2_COPYPEN
    uint32_t TextAlign = 0;
    QPointF Current;
    std::optional<QPainterPath> Clip; // metafile device units; none: no clipping
    double MiterLimit = 10.0;
    bool ClockwiseArcs = false;
};

// One shape in logical units: its outline and which of its figures are closed.
struct Shape
{
    QPainterPath Path;
    std::vector<bool> Closed;

    void AddFigure(const QPolygonF &points, bool closed);
    void AddClosed(const QPainterPath &figure);
};

ARGB ColorOf(uint32_t colorRef);

class Player
{
public:
    Player(GpGraphics &graphics, const GpMetafileData &metafile, const QTransform &frameToWorld,
           size_t objects);
    ~Player();
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    DcState &Dc() { return FDc; }

    void SetMapMode(int mode);
    void SetWindowOrg(QPointF p) { FDc.WindowOrg = p; }
    void SetWindowExt(QSizeF s);
    void SetViewportOrg(QPointF p) { FDc.ViewportOrg = p; }
    void SetViewportExt(QSizeF s);
    void ScaleExt(bool viewport, double xNum, double xDen, double yNum, double yDen);
    bool SetWorld(const QTransform &world);
    QTransform LogicalToDevice() const;

    // Objects: stored at an index (enhanced metafiles) or in the first free slot.
    bool Store(size_t index, Object object);
    bool StoreFirstFree(Object object);
    void Select(size_t index);
    void SelectStock(uint32_t stock);
    void Delete(size_t index);

    void SaveDc();
    void RestoreDc(int relative);

    void IntersectClip(const QRectF &logical);
    void ExcludeClip(const QRectF &logical);
    void CombineClip(const std::optional<QPainterPath> &device, int mode);

    // Drawing in logical units; inside a path bracket the outline is collected instead.
    void Draw(const Shape &shape, bool fill, bool stroke);
    void LineTo(QPointF p);
    void MoveTo(QPointF p);
    void PolylineTo(const QPolygonF &points);
    void PolyBezierTo(const QPolygonF &points);
    void Text(QPointF reference, const QString &text, const std::vector<double> &dx, uint32_t options,
              const std::optional<QRectF> &rect);
    void Blit(const QRectF &dest, const QImage &image, const QRectF &source, uint32_t rop);
    void PatternBlit(const QRectF &dest, uint32_t rop);

    void BeginPath();
    void EndPath() { FInPath = false; }
    void AbortPath();
    void CloseFigure();
    void FillPath(bool fill, bool stroke);
    void SelectClipPath(int mode);

private:
    void Apply();
    QTransform DeviceToWorld() const { return FFrameToWorld * FBaseWorld; }
    void FillShape(const Shape &shape);
    void StrokeShape(const Shape &shape);
    double StrokeMargin(const QTransform &toDevice) const;
    QRectF StrokeCut(const QTransform &toDevice) const;
    bool PenVisible() const;
    void AddToPath(const Shape &shape);

    GpGraphics &FGraphics;
    const GpMetafileData &FMetafile;
    gdip::GraphicsState FSaved;
    QTransform FFrameToWorld;
    QTransform FBaseWorld;
    DcState FDc;
    std::vector<DcState> FStack;
    std::vector<std::optional<Object>> FObjects;
    HDC FTextDc = nullptr;
    bool FInPath = false;
    Shape FPath;
    bool FFigureOpen = false;
    bool FClipDirty = true;
};

} // namespace gdip::mf

namespace gdip::mf {

// Little-endian fields of one record; reads outside it answer 0, so that only counts and
// offsets need checks of their own.
struct Record
{
    const uint8_t *Data = nullptr;
    size_t Size = 0;

    bool Has(size_t offset, size_t length) const { return offset <= Size && length <= Size - offset; }
    uint8_t U8(size_t at) const { return Has(at, 1) ? Data[at] : 0; }
    uint16_t U16(size_t at) const { return Has(at, 2) ? qFromLittleEndian<quint16>(Data + at) : 0; }
    int16_t I16(size_t at) const { return int16_t(U16(at)); }
    uint32_t U32(size_t at) const { return Has(at, 4) ? qFromLittleEndian<quint32>(Data + at) : 0; }
    int32_t I32(size_t at) const { return int32_t(U32(at)); }
    float F32(size_t at) const;
};

void PlayWmfRecords(Player &player, const GpMetafileData &metafile);
void PlayEmfRecords(Player &player, const GpMetafileData &metafile);

// One record, whole from its size field on; false where playing must end (the end of an
// enhanced metafile, a record too short for its type).
bool PlayWmfRecord(Player &player, const Record &record);
bool PlayEmfRecord(Player &player, const Record &record);

// Each record in file order, whole and within the file, until visit answers false; the end
// record of a Windows metafile is not visited.
using RecordVisit = std::function<bool(const Record &record)>;
void ForEachWmfRecord(const GpMetafileData &metafile, const RecordVisit &visit);
void ForEachEmfRecord(const GpMetafileData &metafile, const RecordVisit &visit);

// Arcs of GDI: the ellipse in the box, from the ray through start to the ray through end.
QPainterPath ArcPath(const QRectF &box, QPointF start, QPointF end, bool clockwise, int closing);
constexpr int ArcOpen = 0;
constexpr int ArcChord = 1;
constexpr int ArcPie = 2;

} // namespace gdip::mf
