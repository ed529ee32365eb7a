#pragma once

// What a variable-text field shows: its formatted text with data placeholders in the editor,
// tool bars for character and paragraph formatting and for inserting data items, a record bar
// over the persons of the data source, and the vertical text alignment.

#include "Basics.h"
#include "GPEnvelopeText.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TDataComboBox;
class TDatenquelleBar;
class TExtDialog;
class TFeldVarText;
class TFraSchrift;
class TMyFormTextEdit;
class TMyFormTextVariable;
class TTriStateToolButton;

class TFraObjVarText : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjVarText(QWidget *Parent = nullptr);
    ~TFraObjVarText() override;

    // Shows Feld and edits it from now on; FraSchrift is the host's font frame. Reports nothing.
    void SetInfos(TFeldVarText *Feld, TFraSchrift *FraSchrift);
    // The main window stepped the records: the person list selects the current person again.
    void UpdateSeriendruck();

    TFeldVarText *Feld() const { return FFeld; }
    TFraSchrift *FraSchrift() const { return FFraSchrift; }
    // The variable placeholder at the caret, or none.
    TMyFormTextVariable *VarPart() const { return FVarPart; }

    std::function<void(QObject *Sender)> OnSerChanged;
    std::function<void(QObject *Sender)> OnTextChanged;
    std::function<void(QObject *Sender)> OnInputChanged;
    std::function<void(QObject *Sender, int32_t HelpContext)> OnHelpContext;

    TMyFormTextEdit *TextEdit;

    TTriStateToolButton *TBFett;
    TTriStateToolButton *TBKursiv;
    TTriStateToolButton *TBUnterstr;
    TTriStateToolButton *TBGrossBuchstb;
    TTriStateToolButton *TBKapitaelchen;
    QToolButton *TBFarbe;
    QToolButton *TBHgFarbe;
    QToolButton *TBSchrift;
    TDataComboBox *CBSize;
    QToolButton *TBBereichSchrift;
    TTriStateToolButton *TBLinks;
    TTriStateToolButton *TBZentriert;
    TTriStateToolButton *TBRechts;
    TTriStateToolButton *TBBlock;
    QToolButton *TBSonderzeichen;
    QToolButton *TBSymbol;
    QToolButton *TBTrennstelle;
    TDatenquelleBar *TBDatenquelle2;
    QWidget *TBDatenquelle1;
    QToolButton *TBDQFirma;
    QToolButton *TBDQPerson;
    QToolButton *TBDQPrivat;
    QMenu *PMFirma;
    QMenu *PMPerson;
    QMenu *PMPrivat;
    QLabel *LbVertAusrichtung;
    QComboBox *CBVertAusrichtung;
    TExtDialog *DlgVarErsetzen;

private:
    void BuildFormatBar();
    void BuildDataBar();
    void RecordChanged();
    TTriStateToolButton *FormatButton(const QString &Caption, const QString &Hint);
    QToolButton *CommandButton(const QString &Caption, const QString &Hint);
    void FontAttrClick(TTriStateToolButton *Button);
    void ColorClick(bool Background);
    void JustifyClick(TBTJustification Value);
    void SchriftClick();
    void SonderzeichenClick(bool Symbole);
    // The size typed or picked; Typed takes the box's text, else the picked entry.
    void ApplySize(bool Typed);
    void ShowSize();
    void DataItemClick(int Tag);
    void VertAusrichtungChange();
    void RefreshButtons();
    void TextChanged();
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    TFeldVarText *FFeld = nullptr;
    TFraSchrift *FFraSchrift = nullptr;
    bool FUpdating = false;
    // The user typed into the size box since it showed the selection's size.
    bool FSizeTyped = false;
    TMyFormTextVariable *FVarPart = nullptr;
};
