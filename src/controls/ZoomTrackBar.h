#pragma once

#include "ScrollBar95.h"
#include "ZovPanel.h"

#include <QPolygon>
#include <QSlider>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

using TScrollEvent = std::function<void(QObject *Sender, TScrollCode ScrollCode, int32_t &ScrollPos)>;

enum TTickMark : uint8_t { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle : uint8_t { tsNone, tsAuto, tsManual };

// The platform slider with the track bar's selection range: the part of the channel from SelStart
// to SelEnd is shown in the highlight colour, and its two ends get triangular tick marks on the
// sides that show ticks (nothing while the range is empty).
class TSelRangeSlider : public QSlider
{
    Q_OBJECT

public:
    explicit TSelRangeSlider(Qt::Orientation Orientation, QWidget *Parent = nullptr);

    int32_t SelStart() const { return FSelStart; }
    void SetSelStart(int32_t V);
    int32_t SelEnd() const { return FSelEnd; }
    void SetSelEnd(int32_t V);
    // The band in widget coordinates; empty while there is no range within Min .. Max.
    QRect SelectionRect() const;
    // The tick marks at the band's ends, one per end and tick side.
    std::vector<QPolygon> RangeTickMarks() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    int32_t FSelStart = 0;
    int32_t FSelEnd = 0;
};

// A slider with text labels under (or beside) its ticks. Every position change made in code is
// reported as the end of a scroll, so that a handler applying values at the end of a scroll
// also follows the program's changes.
class TZoomTrackBar : public TCustomZovPanel
{
    Q_OBJECT

public:
    explicit TZoomTrackBar(QWidget *Parent = nullptr);

    const QStringList &Labels() const { return FLabels; }
    void SetLabels(const QStringList &V);
    bool LabelsVisible() const { return FLabelsVisible; }
    void SetLabelsVisible(bool V);
    int32_t LineSize() const { return FTrackBar->singleStep(); }
    void SetLineSize(int32_t V) { FTrackBar->setSingleStep(V); }
    int32_t Max() const { return FTrackBar->maximum(); }
    void SetMax(int32_t V);
    int32_t Min() const { return FTrackBar->minimum(); }
    void SetMin(int32_t V);
    Qt::Orientation Orientation() const { return FTrackBar->orientation(); }
    void SetOrientation(Qt::Orientation V);
    int32_t PageSize() const { return FTrackBar->pageStep(); }
    void SetPageSize(int32_t V) { FTrackBar->setPageStep(V); }
    int32_t Frequency() const { return FTrackBar->tickInterval(); }
    void SetFrequency(int32_t V);
    int32_t Position() const { return FTrackBar->value(); }
    void SetPosition(int32_t V);
    bool SliderVisible() const { return FSliderVisible; }
    void SetSliderVisible(bool V);
    int32_t SelStart() const { return FTrackBar->SelStart(); }
    void SetSelStart(int32_t V) { FTrackBar->SetSelStart(V); }
    int32_t SelEnd() const { return FTrackBar->SelEnd(); }
    void SetSelEnd(int32_t V) { FTrackBar->SetSelEnd(V); }
    int32_t ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int32_t V);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark V);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle V);
    void SetEnabled(bool Value) override;

    TSelRangeSlider *TrackBar() const { return FTrackBar; }
    // Centre of the tick for value V in panel coordinates; -1 outside the range.
    int TickPos(int32_t V) const;
    // Where the label of the Index-th tick is drawn, whole inside the panel; empty for none.
    QRect LabelRect(int Index) const;

    TScrollEvent OnScroll;

protected:
    void PaintContent(QPainter &Canvas) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void LayoutTrackBar();
    void UpdateTickPosition();
    void ActionTriggered(int Action);
    // Asks the handler with the slider's position; the handler's answer is not applied.
    void Report(TScrollCode Code);
    QStringList LabelTexts() const;
    // The label centred on its tick, wherever that puts it.
    QRect LabelBox(int Index) const;

    TSelRangeSlider *FTrackBar;
    QStringList FLabels;
    bool FLabelsVisible = true;
    bool FSliderVisible = true;
    bool FScrolling = false;
    int32_t FThumbLength = 20;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
};
