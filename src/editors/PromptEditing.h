#pragma once

// Text inputs that show a grey hint, the prompt, while they are empty, and report every moment
// the caret or the selection may have moved.

#include "Basics.h"

#include <QLineEdit>
#include <QString>
#include <QTextEdit>

#include <functional>

class TPromptEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TPromptEdit(QWidget *Parent = nullptr);

    const QString &Prompt() const { return FPrompt; }
    void SetPrompt(const QString &Value);
    // Show the prompt also while the input has the keyboard focus.
    bool PromptFocused() const { return FPromptFocused; }
    void SetPromptFocused(bool Value);
    bool PromptShows() const;

    // After every key and mouse-button release.
    std::function<void(QObject *Sender)> OnSelChanged;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    QString FPrompt;
    bool FPromptFocused = false;
};

// A plain-text memo; its alignment applies to the text and the prompt alike.
class TPromptMemo : public QTextEdit
{
    Q_OBJECT

public:
    explicit TPromptMemo(QWidget *Parent = nullptr);

    const QString &Prompt() const { return FPrompt; }
    void SetPrompt(const QString &Value);
    bool PromptFocused() const { return FPromptFocused; }
    void SetPromptFocused(bool Value);
    bool PromptShows() const;

    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment Value);
    QString Text() const { return toPlainText(); }

    std::function<void(QObject *Sender)> OnSelChanged;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void ShowSelection(bool Show);

    QString FPrompt;
    bool FPromptFocused = false;
    Qt::Alignment FAlignment = Qt::AlignLeft;
};

// Qt's horizontal alignment for a memo that shows a text aligned as Alignment.
Qt::Alignment MemoAlignment(TAlignment Alignment);
