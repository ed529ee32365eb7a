#pragma once

// The field list of the card designer: the kinds of this product and the operations that
// depend on the card faces. Main thread only.

#include "CZN_LayoutBlatt.h"
#include "Felder.h"

class TCZNFelder : public TFelder
{
public:
    using TFelder::TFelder;

    using TFelder::DeleteAufSeite;
    using TFelder::FelderAufSeite;

    std::unique_ptr<TFeldBasis> CloneFeld(const TFeldBasis *Feld) const override;
    std::unique_ptr<TFeldBasis> CopyFeld(const TFeldBasis *Feld, float DeltaX, float DeltaY) const override;
    std::unique_ptr<TFeldBasis> CreateFeld(int32_t FldID) const override;
    TTreeNode *GetTypeNode(TFeldType FeldType) override;

    bool FelderAufSeite(TSeitenTyp SeitenTyp) const;
    void DeleteAufSeite(TSeitenTyp SeitenTyp);
    // Fields of the card back go to the front card and onto the active layer of the front page,
    // so that no back layer keeps them.
    void MoveToFrontPage();
    // Plain text fields that show data-source values rebuild their glyphs.
    void ResetSerienTexte();

protected:
    static bool OwnsKind(TFeldType Kind);
};

// The one field list; nullptr outside StartCZNFelder .. EndCZNFelder.
TCZNFelder *GetFelder();
// Also lets fields ask the list for IDs and the active layer.
void StartCZNFelder(ILayoutView *Preview);
// Puts List in the place of the global field list and answers the one that was there.
std::unique_ptr<TCZNFelder> ExchangeCZNFelder(std::unique_ptr<TCZNFelder> List);
void EndCZNFelder();
