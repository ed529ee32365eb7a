#pragma once

// What every modal field dialog shares: the pages of property frames, the button strip, the copy
// of the field's values taken at opening, the live changes written into the field, one undo step
// when the dialog is confirmed and none when it is discarded, the page menus, and the page and
// position remembered for the program run. A dialog kind derives, adds its pages and fills its
// frames.

#include "Frame_DlgButtons.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ILayoutView;
class QMenu;
class TFeldBasis;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TMyPageControl;
class TMyTabSheet;

// What one dialog kind keeps between its openings, for the program run only.
struct TFieldDialogState
{
    struct TPageEntry
    {
        QString Caption;
        int32_t ImageIndex = -1;
    };
    // The page active at the last close.
    int32_t PageIndex = 0;
    // Where the dialog was last closed; a left edge of 0 or less is not restored.
    int32_t Left = 0;
    int32_t Top = 0;
    bool HasPageList = false;
    std::vector<TPageEntry> Pages;
};

class TFieldDialog : public QDialog
{
    Q_OBJECT

public:
    TFieldDialog(TFieldDialogState &State, std::unique_ptr<TFeldBasis> OldFeld, QWidget *Parent);
    ~TFieldDialog() override;

    // The pages in order, with their captions and image indexes, for the page menus.
    void FillPageList();
    // Leaves the first item of M ("Zuletzt ausgewählte &Eigenschaft") and adds one item per page
    // after it; each item's data is its page index.
    void FillPageMenu(QMenu *M);
    // Drops every item of M but the first.
    static void ClearPageMenu(QMenu *M);

    TFeldBasis *OrgFeld() const { return FOrgFeld; }
    TFeldBasis *OldFeld() const { return FOldFeld.get(); }
    // The page's index into the 22-pixel menu images; -1 for none.
    int32_t PageImageIndex(int Index) const;
    // The help topic "Hilfe" shows: the active page's.
    virtual int32_t ButtonHelpContext() const;

    TMyPageControl *PageControl1;
    TFraDlgButtons *FraDlgButtons;
    QMenu *PMTabSheets;

protected:
    TMyTabSheet *AddPage(const QString &Caption, int32_t ImageIndex, int32_t HelpContext, QWidget *Frame);
    // After the pages: the popup menu of the tabs.
    void CreatePageMenu();
    // The dialog takes the fixed size its largest page needs beside the strip.
    void FitToPages();
    // One opening on Feld: true when confirmed with "Übernehmen".
    bool Open(TFeldBasis *Feld, ILayoutView *Preview, int32_t PageIndex);
    virtual void FillFrames() = 0;
    // At each opening, before the frames are filled with the field.
    virtual void BeforeFill() {}
    // Just before the dialog shows, after the frames are filled.
    virtual void BeforeShow() {}
    // After any ending but "Übernehmen" has put the field back.
    virtual void AfterDiscard() {}
    // The active page changed: the dialog takes the page's help topic.
    virtual void PageControl1Change();

    // A frame changed the field: repaint when asked, make the strip available.
    void FeldChanged(bool Repaint);
    // The change is written: repainted at once unless the option says otherwise.
    void Report();
    // The position and snap-point pages: each change of the position frame goes into the
    // field and is reported; typing and the snap point only enable the strip.
    void WirePositionFrames(TFraLageGroesse *Lage, TFraEinrastpunkt *Einrast);
    // For the first page's frame: the help topic it reports becomes its page's and the dialog's.
    std::function<void(QObject *, int32_t)> FirstPageHelp();
    // Typing not yet committed, or a change that needs no repaint.
    void EnableStrip();

    void closeEvent(QCloseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

    ILayoutView *FPreview = nullptr;
    TFeldBasis *FOrgFeld = nullptr;
    std::unique_ptr<TFeldBasis> FOldFeld;
    // The field drops its cached display bitmap while the dialog is open.
    bool FDropShowBitmap = true;
    // The strip's state and the page are set before the frames are filled, so that a change a
    // frame reports while it is filled leaves the strip available.
    bool FEnableBeforeFill = false;

private:
    void DlgButtonClick(TFraDlgBtnType BtnType);
    // "neu" for a field made in this dialog, else "geändert" back to the state the dialog keeps.
    void RecordStep(TFeldBasis *Feld);
    void PageMenuClick(int32_t Index);

    TFieldDialogState &FState;
};
