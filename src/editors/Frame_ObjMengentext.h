#pragma once

// The frame of a multi-column (rich) text: a rich edit under a paragraph ruler in a scroll box,
// a tool bar for characters and paragraphs, and the text's vertical alignment. Every edit goes
// into the field's RTF at once; the change is reported 500 ms after the last one.

#include "MyRichEdit.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class TDataComboBox;
class TDelayedReport;
class TFeldMengenText;
class TRichParaFormat;
class TZovScrollBox;

class TFraObjMengentext : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjMengentext(QWidget *Parent = nullptr);
    ~TFraObjMengentext() override;

    // Shows the field and edits it from now on. Reports nothing.
    void SetInfos(TFeldMengenText *Feld);
    // The editor's text width follows the field's inner width; the panel asks for it after it
    // changed the field's size, card area or text gap.
    void FitToField();

    TFeldMengenText *Feld() const { return FFeld; }
    bool ReportPending() const;

    std::function<void(QObject *Sender)> OnTextChanged;

    QToolButton *TBFett = nullptr;
    QToolButton *TBKursiv = nullptr;
    QToolButton *TBUnterstr = nullptr;
    QToolButton *TBFarbe = nullptr;
    QToolButton *TBHgFarbe = nullptr;
    QToolButton *TBSchrift = nullptr;
    TDataComboBox *CBSize = nullptr;
    QToolButton *TBSonderzeichen = nullptr;
    QToolButton *TBSymbol = nullptr;
    QToolButton *TBLinks = nullptr;
    QToolButton *TBZentriert = nullptr;
    QToolButton *TBRechts = nullptr;
    QToolButton *TBBlock = nullptr;
    QToolButton *TBBullet = nullptr;
    QToolButton *TBNummern = nullptr;
    TRichParaFormat *RPFText = nullptr;
    TZovScrollBox *SBMengenText = nullptr;
    TMyRichEdit *REText = nullptr;
    QLabel *LbVertAusrichtung = nullptr;
    TDataComboBox *CBVertAusrichtung = nullptr;

protected:
    void resizeEvent(QResizeEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateToolBar();
    QToolButton *ToolButton(int X, int Y, int Icon, const QString &Hint, bool Checkable);
    void REChange();
    void SelectionChange();
    void UpdateCharButtons();
    void UpdateParaButtons();
    void ScrollCaretIntoView();
    void StyleClick(TREFontStyle Style, const QToolButton *Button);
    void FarbeClick();
    void HgFarbeClick();
    void AlignClick(TParaAlignment Alignment, QToolButton *Button);
    void NumberingClick(TNumbStyle Numbering, QToolButton *Button);
    void SchriftClick();
    void SonderzeichenClick(bool Symbole);
    // Size from the box's text; Typed: the user's text (else a list entry).
    void ApplySize(const QString &Text);
    void VertAusrichtungChange();
    // The editor's RTF into the field.
    void WriteText();
    void Report();
    bool PanelChanging() const;

    TFeldMengenText *FFeld = nullptr;
    bool FUpdating = false;
    bool FSizeEdited = false;
    TDelayedReport *Timer1 = nullptr;
};
