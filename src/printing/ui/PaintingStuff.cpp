#include "PaintingStuff.h"

std::unique_ptr<TPainter> Painter;

TPainter::TPainter(TLayoutWindow *LWPreview) : FLWPreview(LWPreview) {}
TPainter::~TPainter() = default;

void TPainter::Paint(bool) { PaintNormal(); }
void TPainter::StartMoving(bool) {}
void TPainter::StartSizing(bool) {}
void TPainter::StartLineMoving(bool) {}
void TPainter::BeginMoving() {}
void TPainter::BeginSizing() {}
void TPainter::BeginLineMoving() {}
void TPainter::EndMoving() {}
void TPainter::EndSizing() {}
void TPainter::EndLineMoving() {}
void TPainter::UpdateSizing() {}
void TPainter::KeyDown(int, Qt::KeyboardModifiers, Qt::MouseButtons) {}
void TPainter::KeyUp(int, Qt::KeyboardModifiers, Qt::MouseButtons) {}

void AfterScrolling(TPainter *) {}
void AfterZooming(TPainter *) {}
void ClearEditBGBitmap(TPainter *) {}
