#pragma once

// The paragraph ruler above a rich edit: a centimetre scale with the indents and tab stops of
// the paragraphs under the caret, changed by dragging markers and clicking the tab strip.

#include "MyRichEdit.h"
#include "ZovPanel.h"

#include <QImage>
#include <QPolygon>

#include <vector>

class QMenu;
class QAction;

enum TDownObj : uint8_t { doNone, doFirst, doNext, doLeft, doRight, doTabs };

// One tab stop as the ruler shows it.
struct TRulerTabInfo
{
    int32_t Position = 0; // buffer pixels; -1 while dragged outside the tab strip
    int Justify = 0;
    int Filler = 0;
    QRect HitRect;
};

class TRichParaFormat : public TCustomZovPanel
{
    Q_OBJECT

public:
    explicit TRichParaFormat(QWidget *AOwner = nullptr);
    ~TRichParaFormat() override;

    TMyRichEdit *Associate() const { return FRichEdit; }
    void SetAssociate(TMyRichEdit *Value);
    int TextWidth() const { return FBuffer.width(); }
    void SetTextWidth(int Value);
    int Offset() const { return FOffset; }
    void SetOffset(int Value);

    // Draws the ruler into its buffer from the editor's current paragraph.
    void PaintBuffer();
    const QImage &Buffer() const { return FBuffer; }
    QRect RulerRect() const { return FRulerRect; }
    QRect TabRect() const { return FTabRect; }
    int PosFirst() const { return FPosFirst; }
    int PosLeft() const { return FPosLeft; }
    int PosRight() const { return FPosRight; }
    const std::vector<TRulerTabInfo> &TabInfos() const { return FTabInfos; }
    TDownObj DownObj() const { return FDownObj; }
    // The guide line over the editor while a marker is dragged.
    QWidget *GuideLine() const { return FGuideLine; }
    TTabJustify NewJustify() const { return FNewJustify; }
    void SetNewJustify(TTabJustify Value) { FNewJustify = Value; }
    TTabFiller NewFiller() const { return FNewFiller; }
    void SetNewFiller(TTabFiller Value) { FNewFiller = Value; }

    // The marker pictures, 8 x 6, by justification (left, centred, right, decimal).
    static const QImage &TabPicture(int Justify);

protected:
    void PaintContent(QPainter &Canvas) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    int Ppi() const;
    int Pixels(int32_t Twips) const;
    int32_t Twips(int Pixels) const;
    int Snap(int X) const;
    void DrawScale(QPainter &P, bool Enabled);
    void BuildTabInfos(QPainter &P);
    void DrawTabs(QPainter &P);
    void DrawMarkers(QPainter &P, bool GreyFirst, bool GreyNext, bool GreyRight);
    QPolygon DrawMarker(QPainter &P, const QPolygon &Shape, bool Grey);
    void SendTabs();
    void AddTab(int X, int Justify, int Filler);
    void StartGuide();
    void MoveGuide();
    void EndGuide();
    // Opens the tab menu at X below the tab strip; answers the item chosen (-1 none):
    // 0 to 3 justification, 10 to 15 filler.
    int ExecTabMenu(int X, int Justify, int Filler);
    void ApplyMenuChoice(int Choice);

    TMyRichEdit *FRichEdit = nullptr;
    TREParaFormat FParaFormat;
    QRect FRulerRect;
    QRect FTabRect;
    int FIndent = 6;
    int FOffset = 0;
    QImage FBuffer;
    QPolygon FRgnFirst, FRgnNext, FRgnLeft, FRgnRight;
    int FPosFirst = 0;
    int FPosLeft = 0;
    int FPosRight = 0;
    std::vector<TRulerTabInfo> FTabInfos;
    std::vector<int> FRaster;
    TDownObj FDownObj = doNone;
    int FLinePos = 0;
    int FTabIndex = -1;
    TTabJustify FNewJustify = tjLeft;
    TTabFiller FNewFiller = tfNone;
    QWidget *FGuideLine = nullptr;
    QMenu *FTabsPopup = nullptr;
    QAction *FMITJLeft = nullptr, *FMITJCenter = nullptr, *FMITJRight = nullptr, *FMITJDecimal = nullptr;
    QAction *FMITFNone = nullptr, *FMITFDotted = nullptr, *FMITFDashed = nullptr, *FMITFUnderline = nullptr,
            *FMITFThickLine = nullptr, *FMITFDoubleLine = nullptr;
};
