/*
 * Edits the content, position and colours of one QR code field, writing each accepted change into
 * the field at once. SetInfos loads the controls from the field under FUpdating, and the handlers
 * do nothing while that flag is set, so loading isn't mistaken for input. Most handlers then call
 * Changed directly, whereas typing an address reports through a timer after a pause. Choosing
 * another content kind also switches the text group between the address edit and a read-only
 * label.
 */
#include "Frame_ObjQRCode.h"

#include "Basics.h"
#include "ColorStuff.h"
#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EditorDialogs.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "FrameLabel.h"
#include "InfoLabel.h"
#include "NumInput.h"
#include "RangeErrorMsg.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <cmath>

namespace {

// The lists aren't editable and their entries carry no values: callers use the index itself as the
// enum value, so the order of Items must match the enum.
TDataComboBox *QRList(QWidget *Parent, const char *Name, std::initializer_list<const char16_t *> Items, int X,
                      int Y, int Width)
{
    auto *list = new TDataComboBox(Parent);
    list->setObjectName(QString::fromLatin1(Name));
    list->setEditable(false);
    for (const char16_t *item : Items)
        list->addItem(QString::fromUtf16(item));
    list->setGeometry(X, Y, Width, 24);
    return list;
}

// Distances: 0.0 to 100.0 mm in steps of a tenth.
TFloatInput *QRDistance(QWidget *Frame, QWidget *Parent, const char *Name, int X, int Y)
{
    auto *input = new TFloatInput(Parent);
    input->setObjectName(QString::fromLatin1(Name));
    input->setGeometry(X, Y, 80, 24);
    input->SetPrecision(1);
    input->SetMin(0.0);
    input->SetMax(100.0);
    input->SetIncrement(0.1);
    input->SetShowScrollbar(false);
    ReportRangeErrors(input, Frame);
    return input;
}

// The symbol and its background are plain colours: no opacity is offered.
TZovColorBox *QRColorBox(QWidget *Parent, const char *Name, int X, int Y)
{
    auto *box = new TZovColorBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setGeometry(X, Y, 110, 30);
    // The opacity parameter is left untouched, and the dialog's result decides whether the box
    // counts as changed.
    box->OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) { Changed = ExecuteColorDialog(Color); };
    return box;
}

// The company's web page of a content kind, as data item number.
int QRDatenTyp(TQRInhalt Inhalt)
{
    switch (Inhalt) {
    case qriFacebook:
        return bztFFacebook;
    case qriGoogle:
        return bztFGoogle;
    case qriXing:
        return bztFXing;
    // The default serves the company website, and would also catch kinds without a page of their
    // own. UpdateInhalt handles the typed address and the vCard before it gets here.
    default:
        return bztFWebSite;
    }
}

} // namespace

TFraObjQRCode::TFraObjQRCode(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjQRCode"));
    resize(400, 262);
    SetHelpContext(this, 63);

    FrameLabel(QStringLiteral("Inhalt:"), this, 4, 4, 60, 22);
    // Six entries in the order of TQRInhalt, from qriURL to qriVCard. SetInfos selects by the enum
    // value and CBInhaltChange casts the index back, so a new kind needs its entry at the same
    // position.
    CBInhalt = QRList(this, "CBInhalt",
                      {u"In \"URL\" angegebene Adresse", u"URL zur Firmen-Website", u"URL zur Facebook-Seite",
                       u"URL zur Google+-Seite", u"URL zur Xing-Firmenseite", u"vCard-Informationen"},
                      70, 2, 326);
    CBInhalt->OnChange = [this] { CBInhaltChange(); };

    GBText = new TZovGroupBox(QStringLiteral("Text:"), this);
    GBText->setObjectName(QStringLiteral("GBText"));
    GBText->setGeometry(0, 32, 400, 62);
    PCText = new QStackedWidget(GBText);
    PCText->setObjectName(QStringLiteral("PCText"));
    PCText->setGeometry(8, 22, 384, 32);
    auto *urlPage = new QWidget;
    FrameLabel(QStringLiteral("URL:"), urlPage, 0, 4, 40, 22);
    EdtUrl = new QLineEdit(urlPage);
    EdtUrl->setObjectName(QStringLiteral("EdtUrl"));
    EdtUrl->setGeometry(44, 4, 340, 24);
    auto *datenPage = new QWidget;
    TxtDaten = new TInfoLabel(datenPage);
    TxtDaten->setObjectName(QStringLiteral("TxtDaten"));
    TxtDaten->setGeometry(0, 4, 384, 24);
    // The order of adding gives the page numbers UpdateInhalt relies on: 0 is the address edit, 1
    // the label.
    PCText->addWidget(urlPage);
    PCText->addWidget(datenPage);
    // textChanged also fires when the text is set by code, unlike textEdited, so EdtUrlChange
    // depends on FUpdating to tell typing from display.
    connect(EdtUrl, &QLineEdit::textChanged, this, [this] { EdtUrlChange(); });

    CreateSymbolGroup();
    FTimer1 = new TDelayedReport(
        this, [this] { Changed(); }, 500);
}

void TFraObjQRCode::CreateSymbolGroup()
{
    GBSymbol = new TZovGroupBox(QStringLiteral("QR-Code-Symbol:"), this);
    GBSymbol->setObjectName(QStringLiteral("GBSymbol"));
    GBSymbol->setGeometry(0, 100, 400, 160);
    SetHelpContext(GBSymbol, 115);

    FrameLabel(QStringLiteral("Abstand zum Feldrand, horiz.:"), GBSymbol, 8, 24, 180, 22);
    FIHorzAbstand = QRDistance(this, GBSymbol, "FIHorzAbstand", 190, 22);
    FrameLabel(QStringLiteral("vert.: "), GBSymbol, 276, 24, 36, 22);
    FIVertAbstand = QRDistance(this, GBSymbol, "FIVertAbstand", 312, 22);
    // Both distances share this wiring. Input and Horz are captured by value because the handlers
    // outlive this function call; the enclosing lambda's own parameters are gone by then.
    const auto wireDistance = [this](TFloatInput *Input, bool Horz) {
        Input->OnChangeValue = [this, Input, Horz] {
            if (FUpdating || !FFeld)
                return;
            // The field keeps tenths of a millimetre while the input shows millimetres: 2.5 is
            // stored as 25, and SetInfos divides by 10 to show 2.5 again. Rounding removes the
            // binary remainder that decimal fractions leave after the multiplication.
            const auto tenths = static_cast<float>(RoundHalfEven(Input->Value() * 10.0));
            if (Horz)
                FFeld->SetHorzAbstand(tenths);
            else
                FFeld->SetVertAbstand(tenths);
            Changed();
        };
        // Text still being typed is only announced to the host; the field isn't touched until
        // OnChangeValue delivers a value.
        Input->OnChangeText = [this] {
            if (!FUpdating && OnInputChanged)
                OnInputChanged(this);
        };
    };
    wireDistance(FIHorzAbstand, true);
    wireDistance(FIVertAbstand, false);

    FrameLabel(QStringLiteral("Lage im Feld, horz:"), GBSymbol, 8, 60, 120, 22);
    CBHAlign = QRList(GBSymbol, "CBHAlign", {u"links", u"zentriert", u"rechts"}, 130, 58, 100);
    FrameLabel(QStringLiteral("vert.:"), GBSymbol, 240, 60, 40, 22);
    CBVAlign = QRList(GBSymbol, "CBVAlign", {u"oben", u"zentriert", u"unten"}, 282, 58, 100);
    CBHAlign->OnChange = [this] {
        // A list without a selection has index -1, which must not be cast to an alignment.
        if (FUpdating || !FFeld || CBHAlign->currentIndex() < 0)
            return;
        FFeld->SetHAlign(static_cast<TZintHAlign>(CBHAlign->currentIndex()));
        Changed();
    };
    CBVAlign->OnChange = [this] {
        if (FUpdating || !FFeld || CBVAlign->currentIndex() < 0)
            return;
        FFeld->SetVAlign(static_cast<TZintVAlign>(CBVAlign->currentIndex()));
        Changed();
    };

    FrameLabel(QStringLiteral("Symbolfarbe:"), GBSymbol, 8, 104, 90, 22);
    CBBarColor = QRColorBox(GBSymbol, "CBBarColor", 100, 98);
    FrameLabel(QStringLiteral("Hintergrund:"), GBSymbol, 210, 104, 78, 22);
    CBBackColor = QRColorBox(GBSymbol, "CBBackColor", 288, 98);
    CBBarColor->OnChanged = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetBarColor(CBBarColor->GPColor());
        Changed();
    };
    CBBackColor->OnChanged = [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->SetBackColor(CBBackColor->GPColor());
        Changed();
    };
}

TFraObjQRCode::~TFraObjQRCode()
{
    DetachChildEvents(this);
    // The colour boxes are children and outlive this body, so their handlers, which capture this,
    // are cleared here.
    CBBarColor->OnChanged = nullptr;
    CBBackColor->OnChanged = nullptr;
}

void TFraObjQRCode::SetInfos(TFeldQRCode *Feld)
{
    FFeld = Feld;
    if (!FFeld)
        return;
    // Set before the first control is filled; otherwise each assignment could run its handler,
    // write a half-loaded state back and report it.
    TFlagScope updating(FUpdating);
    CBInhalt->setCurrentIndex(FFeld->Inhalt());
    FIHorzAbstand->SetValue(FFeld->HorzAbstand() / 10.0);
    FIVertAbstand->SetValue(FFeld->VertAbstand() / 10.0);
    CBHAlign->setCurrentIndex(static_cast<int>(FFeld->HAlign()));
    CBVAlign->setCurrentIndex(static_cast<int>(FFeld->VAlign()));
    CBBarColor->SetGPColor(FFeld->BarColor());
    CBBackColor->SetGPColor(FFeld->BackColor());
    UpdateInhalt();
}

void TFraObjQRCode::UpdateInhalt()
{
    if (!FFeld)
        return;
    // Showing the address is no typing.
    TFlagScope updating(FUpdating);
    // Page and text follow the field, not the list, so the field's kind must be set before this is
    // called.
    switch (FFeld->Inhalt()) {
    case qriURL:
        EdtUrl->setText(FFeld->URL());
        PCText->setCurrentIndex(0);
        break;
    case qriVCard:
        TxtDaten->SetCaption(QStringLiteral("(siehe Registerkarte/Bereich \"vCard-Daten\")"));
        PCText->setCurrentIndex(1);
        break;
    default:
        // The label shows the stored company address for that kind; it is only displayed here and
        // can't be edited.
        TxtDaten->SetCaption(GetDatenWert(QRDatenTyp(FFeld->Inhalt())));
        PCText->setCurrentIndex(1);
        break;
    }
}

void TFraObjQRCode::Changed()
{
    if (!FUpdating && OnChanged)
        OnChanged(this);
}

void TFraObjQRCode::CBInhaltChange()
{
    const int index = CBInhalt->currentIndex();
    if (FUpdating || !FFeld || index < qriURL || index > qriVCard)
        return;
    // The field comes first because UpdateInhalt reads the kind from it. The host hears of the new
    // kind before the general change report, so its pages are already adjusted when that arrives.
    FFeld->SetInhalt(static_cast<TQRInhalt>(index));
    UpdateInhalt();
    if (OnInhaltChanged)
        OnInhaltChanged(this);
    Changed();
}

void TFraObjQRCode::EdtUrlChange()
{
    if (FUpdating || !FFeld)
        return;
    // The pending report is dropped, the field gets the text at once, and the wait starts anew.
    // Keystrokes at 0, 200 and 400 ms thus give a single report at about 900 ms, while the field
    // is current after each of them.
    FTimer1->Cancel();
    FFeld->SetURL(EdtUrl->text());
    FTimer1->Restart();
}
