#pragma once

// One of the two colour lists of the text effects (the outline colours or the fill colours of a
// TSchriftInfo), edited in place: the strip of colours with the current one, append, insert,
// delete, one colour per character, random colours of a brightness class.

#include "ZovPanel.h"

#include "MyGDIPAPI.h"

#include <functional>

class QLabel;
class TDataComboBox;
class TImgButton;
class TImgSpeedBtn;
class TMyCheckBox;
class TSchriftInfo;
class TStripGrid;
class TZovColorBox;

class TSchriftFarbenListe : public TZovPanel
{
    Q_OBJECT

public:
    // Umriss: the outline list; else the fill list.
    TSchriftFarbenListe(bool Umriss, QWidget *Parent = nullptr);
    ~TSchriftFarbenListe() override;

    // Shows the list of Info, its first colour current; reports nothing.
    void SetInfos(TSchriftInfo *Info);
    bool Umriss() const { return FUmriss; }
    // The list's colours; empty without a record.
    TGPColors Colors() const;
    // The colour a new column proposes in the colour dialog, before it asks.
    ARGB RandomListColor() const;
    // 40 pixels, less the scroll bar while not every column shows.
    void UpdateRowHeight();
    // Delete needs a second colour and the panel enabled; an empty list shows no current colour.
    void UpdateButtons();
    void SetEnabled(bool Value) override;

    void Append();
    void Insert();
    void Delete();
    void Anzahl();
    void Zufall();
    // Moves the current column's colour onto ToCol.
    void DropColumn(int ToCol);

    // After every change of the list.
    std::function<void()> OnListChanged;
    // The number of characters of the field's text; 4 when unset.
    std::function<int()> OnGetCharCount;

    TStripGrid *DGColors;
    TZovColorBox *CBCurrentColor;
    TImgSpeedBtn *BtnColorAppend;
    TImgSpeedBtn *BtnColorInsert;
    TImgSpeedBtn *BtnColorDelete;
    TImgButton *BtnAnzahl;
    TImgButton *BtnZufall;
    TDataComboBox *CBColorRange;
    TMyCheckBox *CBGrayAllowed;
    TMyCheckBox *CBOszilieren;

private:
    void SetColors(const TGPColors &Colors);
    // Asks for a colour, starting from a random one; false when cancelled.
    bool AskColor(ARGB &Color) const;
    void ShowCurrent();
    void PaintCell(QPainter &Canvas, int Col, const QRect &Rect, bool Selected);
    void ReportChange();

    bool FUmriss;
    TSchriftInfo *FInfo = nullptr;
    bool FChanging = false;
};
