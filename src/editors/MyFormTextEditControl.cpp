#include "MyFormTextEditControl.h"

TMyFormTextEdit::TMyFormTextEdit(QWidget *Parent) : QWidget(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

TMyFormTextEdit::~TMyFormTextEdit() = default;
