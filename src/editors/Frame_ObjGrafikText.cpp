/*
 * Edits a field whose text is drawn in a graphic font: the text, the font, the character height
 * and the line spacing. Input goes into the field at once but is reported in two ways: typing
 * restarts Timer1, which leads to TextReport, while the other settings call Report directly. Both
 * reset the field's text characters before OnGrafikTextChanged is called. FUpdating keeps values
 * filled in by the frame from being written back as user input.
 */
#include "Frame_ObjGrafikText.h"

#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FeldGrafikText.h"
#include "FrameLabel.h"
#include "Frame_Text.h"
#include "Frame_TextFormatierung.h"
#include "GraphicFonts.h"
#include "GraphicsFontsDlg.h"
#include "ImageButtons.h"
#include "MenueImages.h"
#include "NumInput.h"
#include "PromptEditing.h"
#include "RangeErrorMsg.h"
#include "TextInfo.h"
#include "ZentralImages.h"

#include <QLabel>

#include <memory>
#include <utility>
#include <vector>

namespace {

TFloatInput *GrafikTextInput(QWidget *Parent, int X, int Y, double Min, double Max)
{
    auto *input = new TFloatInput(Parent);
    input->setGeometry(X, Y, 70, 24);
    input->SetPrecision(1);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(1.0);
    input->SetShowButtons(false);
    ReportRangeErrors(input, Parent);
    return input;
}

} // namespace

TFraObjGrafikText::TFraObjGrafikText(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjGrafikText"));
    SetHelpContext(this, 41);
    resize(400, 246);

    MmText = new TPromptMemo(this);
    MmText->setGeometry(0, 0, 400, 90);
    MmText->SetPrompt(QStringLiteral("Geben Sie hier den Text ein."));
    MmText->SetPromptFocused(true);
    MmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmText->setAcceptRichText(false);
    connect(MmText, &QTextEdit::textChanged, this, [this] { MmTextChange(); });

    FrameLabel(QStringLiteral("Grafikschrift:"), this, 0, 104, 100);
    CBSchrift = new TDataComboBox(this);
    CBSchrift->setGeometry(104, 96, 296, 44);
    CBSchrift->SetItemHeight(40);
    // Object returns the pointer that FillFonts stored with the entry. The list holds bare
    // pointers, so a font must outlive its entry; an entry without a font is left undrawn.
    CBSchrift->OnDrawItem = [this](QWidget *, QPainter &Canvas, int Index, const QRect &Rect, bool Selected) {
        if (auto *font = static_cast<TGraphicFont *>(CBSchrift->Object(Index)))
            font->DrawListItem(Canvas, Rect, Selected);
    };
    CBSchrift->OnChange = [this] { CBSchriftChange(); };

    FrameLabel(QStringLiteral("Zeichenhöhe:"), this, 0, 152, 100);
    FIFontSize = GrafikTextInput(this, 104, 148, 5.0, 100.0);
    FIFontSize->SetValue(5.0);
    FrameLabel(QStringLiteral("in mm"), this, 180, 152, 120);
    FIFontSize->OnChangeValue = [this] {
        if (FUpdating || !FFeld)
            return;
        // The input works in millimetres, the field in tenths: 5.0 is stored as 50 and the upper
        // limit 100.0 as 1000. SetInfos divides by 10 on the way back.
        FFeld->SetFontSize(float(FIFontSize->Value() * 10.0));
        Report();
    };
    FrameLabel(QStringLiteral("Zeilenabstand:"), this, 0, 182, 100);
    FILineSpace = GrafikTextInput(this, 104, 178, 0.0, 100.0);
    FrameLabel(QStringLiteral("in % der Zeichenhöhe"), this, 180, 182, 180);
    FILineSpace->OnChangeValue = [this] {
        if (FUpdating || !FFeld)
            return;
        // The percentage is stored unscaled, unlike the height above: 20.0 stays 20.0.
        FFeld->SetLineSpace(float(FILineSpace->Value()));
        Report();
    };
    // Reports the raw typing in either input separately from OnChangeValue. The field is not
    // touched here, so a listener must not expect the new value in it yet.
    for (TFloatInput *input : {FIFontSize, FILineSpace})
        input->OnChangeText = [this] {
            if (!FUpdating && OnInputChanged)
                OnInputChanged(this);
        };

    BtnNeu = new TImgButton(this);
    BtnNeu->SetCaption(QStringLiteral("Neue Grafikschrift ..."));
    BtnNeu->SetModalResult(0);
    SetListImage(*BtnNeu, TImageListKind::ILMenue22, 98);
    // The two buttons share the frame's width: their captions stand beside pictures.
    BtnNeu->setGeometry(0, 214, 199, 30);
    connect(BtnNeu, &QPushButton::clicked, this, [this] { BtnNeuClick(); });
    BtnBearbeiten = new TImgButton(this);
    BtnBearbeiten->SetCaption(QStringLiteral("Grafikschrift bearbeiten ..."));
    BtnBearbeiten->SetModalResult(0);
    SetListImage(*BtnBearbeiten, TImageListKind::ILMenue22, 96);
    BtnBearbeiten->setGeometry(201, 214, 199, 30);
    BtnBearbeiten->setEnabled(false);
    connect(BtnBearbeiten, &QPushButton::clicked, this, [this] { BtnBearbeitenClick(); });

    Timer1 = new TDelayedReport(this, [this] { TextReport(); });
}

TFraObjGrafikText::~TFraObjGrafikText()
{
    // Comes first so that a waiting text report can still run while the frame and its handlers are
    // whole. TextReport uses FFeld, so the field must still exist at this point or have been
    // replaced through SetInfos.
    Timer1->Flush();
    DetachChildEvents(this);
    CBSchrift->OnDrawItem = nullptr;
}

bool TFraObjGrafikText::ReportPending() const
{
    // While this is true the field already holds the new text, but its characters are not yet
    // reset and listeners have not been told.
    return Timer1->Pending();
}

void TFraObjGrafikText::FillFonts()
{
    // Emptying and refilling the list can change its selection; the flag keeps CBSchriftChange
    // from writing such an interim choice into the field.
    TFlagScope updating(FUpdating);
    std::vector<std::pair<QString, TGraphicFont *>> fonts;
    if (const TGraphicsFontsPool *pool = GraphicsFontsPool())
        pool->FillStrings(fonts);
    CBSchrift->clear();
    for (const auto &[name, font] : fonts)
        CBSchrift->AddItem(name, font);
    // The selection is taken from the field, not from what the list showed before.
    CBSchrift->SetData(FFeld ? FFeld->GraphicFont() : nullptr);
}

void TFraObjGrafikText::SetInfos(TFeldGrafikText *Feld, TFraTextFormatierung *TextFormatierung)
{
    FFeld = Feld;
    FFraTextFormatierung = TextFormatierung;
    // Needs FFeld to be set already, because it selects that field's font.
    FillFonts();
    // setPlainText raises textChanged. Under the flag MmTextChange ignores it, so merely showing a
    // field neither rewrites its text nor starts a delayed report.
    TFlagScope updating(FUpdating);
    if (!FFeld)
        return;
    MmText->setPlainText(FieldTextToMemo(FFeld->Text()));
    FIFontSize->SetValue(FFeld->FontSize() / 10.0);
    FILineSpace->SetValue(FFeld->LineSpace());
    UpdateTextAlignment();
    EnableBearbeiten();
    // The one-line directions follow the text shown, not the text typed last.
    if (FFraTextFormatierung)
        FFraTextFormatierung->UpdateTextRichtungen(FFeld->Text());
}

void TFraObjGrafikText::UpdateTextAlignment()
{
    if (!FFeld || !FFeld->TextInfo())
        return;
    // The picture-font text is laid out by the plain horizontal alignment whatever the
    // alignment mode says, so the memo follows that one.
    switch (FFeld->TextInfo()->AlignmentH()) {
    case StringAlignmentFar:
        MmText->SetAlignment(Qt::AlignRight);
        break;
    case StringAlignmentCenter:
        MmText->SetAlignment(Qt::AlignHCenter);
        break;
    default:
        MmText->SetAlignment(Qt::AlignLeft);
        break;
    }
}

void TFraObjGrafikText::EnableBearbeiten()
{
    // Without a font there is nothing to edit.
    BtnBearbeiten->setEnabled(FFeld && FFeld->GraphicFont());
}

void TFraObjGrafikText::MmTextChange()
{
    if (FUpdating || !FFeld)
        return;
    // The field gets the text with every change; only the reset of the characters and the
    // notification wait. Three letters typed quickly thus end in one TextReport instead of three.
    FFeld->SetText(MemoTextToField(MmText->Text()));
    Timer1->Restart();
}

void TFraObjGrafikText::TextReport()
{
    // SetInfos may have been called with null while the report was waiting.
    if (!FFeld)
        return;
    FFeld->ResetTextChars();
    if (FFraTextFormatierung)
        FFraTextFormatierung->UpdateTextRichtungen(FFeld->Text());
    if (OnGrafikTextChanged)
        OnGrafikTextChanged(this);
}

// Leaves out the update of the text directions that TextReport makes: font, height and spacing do
// not alter the text those depend on.
void TFraObjGrafikText::Report()
{
    if (!FFeld)
        return;
    FFeld->ResetTextChars();
    if (OnGrafikTextChanged)
        OnGrafikTextChanged(this);
}

void TFraObjGrafikText::CBSchriftChange()
{
    if (FUpdating || !FFeld)
        return;
    FFeld->SetGraphicFont(static_cast<TGraphicFont *>(CBSchrift->Data()));
    // Has to follow SetGraphicFont, since it reads the font from the field and not from the list.
    EnableBearbeiten();
    Report();
}

void TFraObjGrafikText::BtnBearbeitenClick()
{
    if (!FFeld || !FFeld->GraphicFont())
        return;
    // The dialog works on the field's own font object, so an accepted change needs no
    // SetGraphicFont, only the reset and notification.
    if (TDlgGraphicFonts::Execute(FFeld->GraphicFont()))
        Report();
}

void TFraObjGrafikText::BtnNeuClick()
{
    // Owned here until the dialog is accepted; on cancel the unique_ptr deletes the font and the
    // list stays as it was.
    auto font = std::make_unique<TGraphicFont>();
    if (!TDlgGraphicFonts::Execute(font.get()))
        return;
    // Ownership passes on here and font is empty afterwards, so only the returned pointer may be
    // used.
    TGraphicFont *added = AddSavedFontToPool(std::move(font));
    // Refilled first so that the new font has an entry to select. FillFonts itself selects the
    // field's previous font, hence the SetData that follows.
    FillFonts();
    {
        TFlagScope updating(FUpdating);
        CBSchrift->SetData(added);
    }
    // Called after the block has ended, because CBSchriftChange returns while FUpdating is set.
    // This one call writes the font into the field and reports it; without a field the font is
    // still added and shown in the list.
    CBSchriftChange();
}
