#include "EditServices.h"
#include "Hilfslinien.h"

// Mouse and key editing of guide lines; filled in next.

void TGitter::ZeigeStatus(const QString &Text) const
{
    SetStatusText(StatusText(Text));
}

void TFuehrungslinie::ShowHint() const
{
    SetStatusText(HintText());
}

bool TFuehrungslinie::Touched(float, float, bool) { return false; }
void TFuehrungslinien::SetSichtbar(bool v) { FSichtbar = v; }
bool TFuehrungslinien::IsHitLinie(float, float) { return false; }
bool TFuehrungslinien::Touched(int32_t, float, float, Qt::KeyboardModifiers, Qt::MouseButtons) { return false; }
bool TFuehrungslinien::EndMoving() { return false; }
void TFuehrungslinien::EndLineMoving() {}
bool TFuehrungslinien::ShiftKeyDown() { return false; }
bool TFuehrungslinien::ShiftKeyUp() { return false; }
TFuehrungslinie *TFuehrungslinien::CreateNewLine(int32_t, float, float, float) { return nullptr; }
bool TFuehrungslinien::DeleteAktLinie(int32_t) { return false; }
TFuehrungslinie *TFuehrungslinien::AddActiveLine(std::unique_ptr<TFuehrungslinie>, bool) { return nullptr; }
TFuehrungslinie *TFuehrungslinien::ActivateLine(int32_t) { return nullptr; }
void TFuehrungslinien::ClearAktLinie() {}
