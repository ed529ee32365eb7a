#pragma once

// The small tool window beside the editing of a curved text's path: the kind of path curve,
// whether the characters turn with it, whether the next click adds or deletes a control point;
// it confirms or discards the whole edit. It stays on top and offers no close button; a close
// the window manager still offers discards, so no edit is left half kept.

#include <QWidget>

#include <functional>
#include <memory>

class ILayoutView;
class QLabel;
class TDataComboBox;
class TImgSpeedBtn;
class TMyCheckBox;
class TTextInfo;
class TZovPanel;

class TFrmEditTextPath : public QWidget
{
    Q_OBJECT

public:
    // MainWindow: the window it is placed beside and whose keys it watches while shown.
    explicit TFrmEditTextPath(QWidget *MainWindow = nullptr);
    ~TFrmEditTextPath() override;

    // Edits TextInfo in place from now on, keeping a copy to discard to; shows the window.
    void ShowForm(TTextInfo *TextInfo, ILayoutView *Preview);
    bool Editing() const { return FOldTextInfo != nullptr; }
    TTextInfo *TextInfo() const { return FOrgTextInfo; }

    bool AddPointDown() const;
    bool DelPointDown() const;
    // After a click added or deleted a point: the button that was down goes up, and the kinds
    // show the new number of curve points.
    void PointDone(bool Added);
    // The item texts with the curve's current number of points.
    void RepaintKinds();

    void Uebernehmen();
    void Verwerfen();

    // The edit ended (either button, or a close); the main window ends its mode.
    std::function<void()> OnHidden;
    // "Übernehmen": the property panel shows the field again.
    std::function<void()> OnUebernommen;
    // A point button went down or up: the main window updates its cursor.
    std::function<void()> OnUpdateCursor;

    QLabel *LbVerlauf;
    TDataComboBox *CBTextPfadTyp;
    TMyCheckBox *CBRotateChars;
    TZovPanel *PnAnkerpunkte;
    TImgSpeedBtn *BtnPointAdd;
    TImgSpeedBtn *BtnPointDel;
    QLabel *LbHinweis;
    TImgSpeedBtn *BtnUebernehmen;
    TImgSpeedBtn *BtnVerwerfen;
    TImgSpeedBtn *BtnHilfe;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;

private:
    void CBTextPfadTypChange();
    void CBRotateCharsClick();
    void SetPointButtons(bool Add, bool Del);
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    void KeyUp(int Key);
    void EndEdit();
    void Repaint();

    TTextInfo *FOrgTextInfo = nullptr;
    std::unique_ptr<TTextInfo> FOldTextInfo;
    ILayoutView *FPreview = nullptr;
    bool FUpdating = false;
};
