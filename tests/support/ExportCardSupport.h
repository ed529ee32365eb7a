#pragma once

// A business card as people make them, on the front card area of the current layout: a gradient
// background, a circle with a white outline, a bold name, five address lines, a line and a QR
// code. For the export's tests and benchmark; the layout and the field kinds must be started.

#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "FeldForm.h"
#include "FeldLinie.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LineStuff.h"

#include <QString>

#include <memory>

namespace ZvExportCard {

inline TFeldBasis *AddToFront(std::unique_ptr<TFeldBasis> Feld, float W, float H)
{
    Feld->SetWidth(W);
    Feld->SetHeight(H);
    Feld->SetIstNeu(false);
    Feld->EndChanging();
    TFeldBasis *added = GetFelder()->Add(std::move(Feld));
    GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(added, nullptr);
    return added;
}

inline void AddText(TLayoutBereich *Karte, float X, float Y, float W, float H, const QString &Text, float Size,
                    bool Bold)
{
    auto text = std::make_unique<TFeldText>(Karte, nullptr, X, Y);
    text->SetText(Text);
    text->SetUseParentFont(false);
    TFontInfo *font = text->DefinedFontInfo();
    font->SetName(QStringLiteral("DejaVu Sans"));
    font->SetSize(Size);
    font->SetBold(Bold);
    font->SetColor(0xFFFFFFFF);
    AddToFront(std::move(text), W, H);
}

// Fills the front of the current layout's card, 85 by 55 mm without bleed; returns its card area.
inline TLayoutBereich *MakeCard()
{
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    seite->SetBeschnittL(0);
    seite->SetBeschnittO(0);
    seite->SetBeschnittR(0);
    seite->SetBeschnittU(0);
    TLayoutBereich *karte = GetLayout()->GetBereich(0, 0);
    karte->SetKeineFuellung(false);
    karte->SetFuellung(std::make_unique<TFillInfo>(bfVert, 0xFF16305C, 0xFF3C78B4, true, frtReadFirst));

    auto kreis = std::make_unique<TFeldForm>(karte, nullptr, 40, 50);
    kreis->SetFormType(ftEllipse);
    kreis->InnerFill()->SetDoFill(true);
    kreis->InnerFill()->SetBGColor(0xFFE08020);
    kreis->SetDoOuterFill(true);
    kreis->OuterFill()->Copy(TLineInfo(bfColor1, 0xFFFFFFFF, 0xFFFFFFFF, 8));
    AddToFront(std::move(kreis), 170, 170);

    AddText(karte, 250, 50, 560, 90, QStringLiteral("Erika Mustermann"), 14, true);
    auto linie = std::make_unique<TFeldLinie>(karte, nullptr, 250, 150);
    linie->SetLinienType(ltHLinie);
    linie->SetDicke(4);
    AddToFront(std::move(linie), 560, 10);
    const char16_t *const zeilen[] = {u"Geschäftsführerin", u"Musterstraße 12", u"12345 Musterstadt",
                                      u"Telefon 0123 456789", u"erika@example.org"};
    for (int i = 0; i < 5; ++i)
        AddText(karte, 250, 175 + 55.0f * static_cast<float>(i), 560, 50, QString::fromUtf16(zeilen[i]), 8, false);

    auto qr = std::make_unique<TFeldQRCode>(karte, nullptr, 40, 290);
    qr->SetInhalt(qriURL);
    qr->SetURL(QStringLiteral("https://www.example.org/erika-mustermann"));
    AddToFront(std::move(qr), 180, 180);
    return karte;
}

} // namespace ZvExportCard
