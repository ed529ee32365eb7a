#pragma once

// The tool window beside the editing of a shape's text output rectangle: buttons that snap its
// edges to the standard rectangle, centre it or reset it; it confirms or discards the whole
// edit. It stays on top and offers no close button; a close the window manager still offers
// discards.

#include "MyGDIPAPI.h"

#include <QWidget>

#include <functional>

class ILayoutView;
class QLabel;
class QPushButton;
class TGPExtPolygons;
class TImgButton;
class TImgSpeedBtn;

class TFrmEditTextRect : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmEditTextRect(QWidget *MainWindow = nullptr);
    ~TFrmEditTextRect() override;

    // Edits the text rectangle of Polygons in place from now on, keeping the old one; shows
    // the window.
    void ShowForm(TGPExtPolygons *Polygons, ILayoutView *Preview);
    bool Editing() const { return FEditing; }
    TGPExtPolygons *Polygons() const { return FPolygons; }
    // The developer's items (the form's name, the copy button) show only in this mode.
    void SetDesignMode(bool Value) { FDesignMode = Value; }
    bool DesignMode() const { return FDesignMode; }
    // The text rectangle as it maps onto a unit square: one line, three decimals a value.
    QString TextRectLine() const;

    void Uebernehmen();
    void Verwerfen();

    std::function<void()> OnHidden;
    std::function<void()> OnUebernommen;

    QLabel *LbHinweis;
    TImgSpeedBtn *BtnMoveLeft;
    TImgSpeedBtn *BtnMoveUp;
    TImgSpeedBtn *BtnMoveDown;
    TImgSpeedBtn *BtnMoveRight;
    TImgSpeedBtn *BtnCenter;
    TImgSpeedBtn *BtnHCenter;
    TImgSpeedBtn *BtnVCenter;
    TImgButton *BtnStandard;
    TImgButton *BtnFeldRand;
    TImgSpeedBtn *BtnUebernehmen;
    TImgSpeedBtn *BtnVerwerfen;
    TImgSpeedBtn *BtnHilfe;
    QLabel *LbFormName;
    QPushButton *BtnCopyTextRect;

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    void ShapeOperation(void (TGPExtPolygons::*Operation)());
    void EndEdit();

    TGPExtPolygons *FPolygons = nullptr;
    TGPRectF FOldTextRect{0, 0, 0, 0};
    bool FOldStandard = true;
    ILayoutView *FPreview = nullptr;
    bool FEditing = false;
    bool FDesignMode = false;
};
