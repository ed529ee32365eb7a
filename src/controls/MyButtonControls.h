#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QGridLayout;

// Lets the owner rewrite a hint just before it shows; an empty text shows none.
using TOnGetHintStr = std::function<void(QWidget *Sender, QString &HintStr)>;

class TMyCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TMyCheckBox(QWidget *Parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool V) { setChecked(V); }

    TOnGetHintStr OnGetHintStr;
    // Fires whenever the state changes, by the user or in code.
    std::function<void()> OnClick;

protected:
    bool event(QEvent *Event) override;
};

class TMyRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TMyRadioButton(QWidget *Parent = nullptr);

    bool Checked() const { return isChecked(); }
    // Ignored while the window that holds the button is being shown. Checking an unchecked
    // button runs OnClick, as a click would.
    void SetChecked(bool V);

    TOnGetHintStr OnGetHintStr;
    std::function<void()> OnClick;

protected:
    bool event(QEvent *Event) override;
};

class TMyRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TMyRadioGroup(QWidget *Parent = nullptr);

    const QStringList &Items() const { return FItems; }
    void SetItems(const QStringList &V);
    int ItemIndex() const;
    void SetItemIndex(int V);
    int Columns() const { return FColumns; }
    void SetColumns(int V);
    QRadioButton *Button(int Index) const;

    std::function<void()> OnClick;

private:
    void Rebuild();

    QStringList FItems;
    int FColumns = 1;
    QGridLayout *FGrid;
    QButtonGroup *FGroup;
    std::vector<QRadioButton *> FButtons;
};

// Check box whose caption wraps at the control's width.
class TMultilineCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TMultilineCheckBox(QWidget *Parent = nullptr);

    bool Checked() const { return isChecked(); }
    // Setting the state in code does not fire OnClick.
    void SetChecked(bool V);
    bool DontUncheck() const { return FDontUncheck; }
    void SetDontUncheck(bool V) { FDontUncheck = V; }

    TOnGetHintStr OnGetHintStr;
    // Fires on the user's clicks only.
    std::function<void()> OnClick;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int Width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    bool hitButton(const QPoint &Pos) const override;
    void nextCheckState() override;

private:
    bool FDontUncheck = false;
};

class TMultilineRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TMultilineRadioButton(QWidget *Parent = nullptr);

    TOnGetHintStr OnGetHintStr;
    std::function<void()> OnClick;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int Width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    bool hitButton(const QPoint &Pos) const override;
};
