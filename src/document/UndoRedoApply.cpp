#include "EditServices.h"

// Applying steps; filled in next.

TFeldBasis *TUndoRedo::GetUndoFieldNew() { return nullptr; }
TFeldBasis *TUndoRedo::GetRedoFieldNew() { return nullptr; }
TFeldBasis *TUndoRedo::GetUndoFieldChanged() { return nullptr; }
TFeldBasis *TUndoRedo::GetRedoFieldChanged() { return nullptr; }
TFeldBasis *TUndoRedo::GetUndoFieldDeleted() { return nullptr; }
TFeldBasis *TUndoRedo::GetRedoFieldDeleted() { return nullptr; }
TFeldGruppe *TUndoRedo::GetUndoFldGroupNew() { return nullptr; }
TFeldGruppe *TUndoRedo::GetRedoFldGroupNew() { return nullptr; }
TFeldGruppe *TUndoRedo::GetUndoFldGroupChanged() { return nullptr; }
TFeldGruppe *TUndoRedo::GetRedoFldGroupChanged() { return nullptr; }
TFeldGruppe *TUndoRedo::GetUndoFldGroupDeleted() { return nullptr; }
TFeldGruppe *TUndoRedo::GetRedoFldGroupDeleted() { return nullptr; }
TFeldGruppe *TUndoRedo::GetUndoFldGroupGrouped(std::vector<TFeldBasis *> &) { return nullptr; }
TFeldGruppe *TUndoRedo::GetRedoFldGroupGrouped() { return nullptr; }
TFeldGruppe *TUndoRedo::GetUndoFldGroupRemoved() { return nullptr; }
TFeldGruppe *TUndoRedo::GetRedoFldGroupRemoved(std::vector<TFeldBasis *> &) { return nullptr; }
void TUndoRedo::UndoGroupNew(std::vector<TFeldBasis *> &) {}
void TUndoRedo::RedoGroupNew(std::vector<TFeldBasis *> &) {}
void TUndoRedo::UndoGroupChanged(std::vector<TFeldBasis *> &) {}
void TUndoRedo::RedoGroupChanged(std::vector<TFeldBasis *> &) {}
void TUndoRedo::UndoGroupDeleted(std::vector<TFeldBasis *> &) {}
void TUndoRedo::RedoGroupDeleted(std::vector<TFeldBasis *> &) {}
void TUndoRedo::UndoFieldsChanged() {}
void TUndoRedo::RedoFieldsChanged() {}
void TUndoRedo::UndoLayout() {}
void TUndoRedo::RedoLayout() {}
void TUndoRedo::UndoRegion() {}
void TUndoRedo::RedoRegion() {}
void TUndoRedo::UndoGrid() {}
void TUndoRedo::RedoGrid() {}
void TUndoRedo::UndoGuidelines() {}
void TUndoRedo::RedoGuidelines() {}
void TUndoRedo::UndoGuidelineNew() {}
void TUndoRedo::RedoGuidelineNew() {}
void TUndoRedo::UndoGuidelineChanged() {}
void TUndoRedo::RedoGuidelineChanged() {}
void TUndoRedo::UndoGuidelineDeleted() {}
void TUndoRedo::RedoGuidelineDeleted() {}
