#pragma once

#include "ExtDlg.h"

#include <QDialog>

class QPushButton;

// The window of one TExtDialog call, built for its text and buttons.
class TExtDlgForm : public QDialog
{
    Q_OBJECT

public:
    TExtDlgForm(TExtDialog &Dialog, QWidget *Parent, bool Balloon);

    // Lays everything out as the dialog's settings ask; T is the top reserved for a title.
    void Build(int32_t T);
    void PlaceAtPoint(int32_t X, int32_t Y, int32_t OffsetY);
    void PlaceBalloon(QWidget *Control, int32_t Offset);

    const std::vector<QPushButton *> &Buttons() const { return FButtons; }
    QPushButton *CancelButton() const { return FCancelButton; }
    const QRect &SymbolBox() const { return FBox; }
    // The text the window shows, its placeholders filled.
    const QString &Text() const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

public slots:
    void reject() override;

private:
    struct TBtnPlan
    {
        TImgButtonKind Kind;
        QString Caption;
        int32_t Result;
        const TExtDlgButton *Item;
    };
    std::vector<TBtnPlan> PlanButtons() const;
    bool HasBox() const;
    QSize BoxSize() const;
    int TextFlags() const;
    void PaintBalloon(QPainter &P);

    TExtDialog &FDialog;
    bool FBalloon;
    QRect FBox;
    QRect FBevelRect;
    std::vector<QPushButton *> FButtons;
    QPushButton *FCancelButton = nullptr;
};
