#pragma once

// The window in which the user edits one formatted text (paragraphs of text parts and data
// placeholders): keys and mouse become calls on the text's caret, the laid-out text is painted
// from an off-screen picture at one and a half times its true size.

#include <QWidget>

class TMyFormTextEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TMyFormTextEdit(QWidget *Parent = nullptr);
    ~TMyFormTextEdit() override;
};
