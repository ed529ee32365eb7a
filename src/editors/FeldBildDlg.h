#pragma once

// The property dialog of picture fields: the picture with its vignette, its alignment, the
// picture shadow, position and size, snap point. In logo mode it edits the logo of a QR-code
// field alone, standing in for the QR-code dialog while it is open.

#include "FieldDialog.h"

#include <cstdint>
#include <functional>
#include <memory>

class ILayoutView;
class QMenu;
class TBildInfo;
class TFeldBild;
class TFraBild;
class TFraBildAusrichtung;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraSchatten;

class TDlgFeldBild : public TFieldDialog
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). A new field asks for its picture before the dialog shows. Any other ending
    // puts the field back as it was at opening or at the last "Zuweisen". PageIndex below 0 shows
    // the page active at the last close.
    static bool Execute(TFeldBild *Feld, ILayoutView *Preview, int32_t PageIndex);
    // Logo mode: edits BildInfo alone, calling OnBildChanged after each change and after a
    // discard has put the logo back. ParentDlg (may be null) is hidden meanwhile and reappears
    // where this dialog was closed. Records no undo step.
    static bool Execute(TBildInfo *BildInfo, ILayoutView *Preview, QWidget *ParentDlg,
                        std::function<void()> OnBildChanged);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);
    // The one instance, made on first use and kept hidden between openings.
    static TDlgFeldBild *Instance();
    // Program end: the instance and the remembered page list go.
    static void Done();

    explicit TDlgFeldBild(QWidget *Parent = nullptr);
    ~TDlgFeldBild() override;

    bool LogoMode() const { return FOrgBildInfo != nullptr; }

    TFraBild *FraBild;
    TFraBildAusrichtung *FraBildAusrichtung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;

private:
    bool OpenField(TFeldBild *Feld, ILayoutView *Preview, int32_t PageIndex);
    bool OpenLogo(TBildInfo *BildInfo, ILayoutView *Preview, QWidget *ParentDlg,
                  std::function<void()> OnBildChanged);
    // Field mode or logo mode: caption, help, strip buttons and tabs.
    void SetMode(bool Logo);
    // A frame changed the picture: the logo's owner hears of it first.
    void BildChanged(bool Repaint);

    TBildInfo *FOrgBildInfo = nullptr;
    std::unique_ptr<TBildInfo> FOldBildInfo;
    std::function<void()> FOnBildChanged;
    // Set while a field opening fills the frames for the first time.
    bool FOpening = false;
};
