/*
 * Shows a modal box with the program picture above a centred OK button. ExecuteInfobox makes it on
 * the stack for one showing, and Execute places it before entering the modal loop.
 */
#include "CZN_Infobox.h"

#include "CZN_Zentral.h"
#include "ProgramPicture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFrmInfobox::TFrmInfobox(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      FImage1(CreateProgramPicture(this)), FBtnOK(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("FrmInfobox"));
    setWindowTitle(FullTitle());
    FBtnOK->setObjectName(QStringLiteral("BtnOK"));
    FBtnOK->setDefault(true);
    connect(FBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FBtnOK);
    buttons->addStretch();
    auto *outer = new QVBoxLayout(this);
    // No margin at the sides and top lets the picture reach the window's edges; the 10 pixels keep
    // the button off the bottom.
    outer->setContentsMargins(0, 0, 0, 10);
    outer->addWidget(FImage1);
    outer->addLayout(buttons);
    // Ties the window to the size its contents ask for, so it cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmInfobox::Execute()
{
    // Must come before the moves, which use rect() to find the box's own centre.
    adjustSize();
    const QWidget *active = QApplication::activeWindow();
    if (active && active != this && active->isVisible())
        move(active->geometry().center() - rect().center());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}

void ExecuteInfobox()
{
    // With no active window the parent is null, and Execute falls back to the primary screen.
    TFrmInfobox box(QApplication::activeWindow());
    box.Execute();
}
