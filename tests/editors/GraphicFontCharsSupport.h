#pragma once

// What the tests of the picture-font assignment share: folders of small hand-made pictures,
// drops sent as the window system would send them, and answers to its questions.

#include "GraphicFontsEditorSupport.h"

#include "ExtDlgForm.h"
#include "GraphicsFontFileFra.h"
#include "ModalTestSupport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Bytes that start as a PNG and then break off: no decoder makes a picture of them.
inline QByteArray GFDamagedPng()
{
    return GFTestPng(30, 30, 0xFF00FF00).left(40);
}

// The result of a drag of Source's frame onto Target: entered (accepted then) and dropped.
struct TGFDropResult
{
    bool Entered = false;
    bool Dropped = false;
};

inline TGFDropResult GFSendDrop(QWidget *Target, const QWidget *Source)
{
    QMimeData data;
    data.setData(GFFrameMimeType(), Source->objectName().toUtf8());
    const QPointF at(Target->width() / 2.0, Target->height() / 2.0);
    TGFDropResult result;
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(Target, &enter);
    result.Entered = enter.isAccepted();
    if (!result.Entered)
        return result;
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &drop);
    result.Dropped = drop.isAccepted();
    return result;
}

// Answers the next message window with the button of that index (0: the first); its title and
// text lines are kept.
struct TGFQuestion
{
    QString Title;
    bool Asked = false;

    void Answer(int Button)
    {
        modaltest::WhenModal<TExtDlgForm>(
            [this, Button](TExtDlgForm *Form) {
                Asked = true;
                Title = Form->windowTitle();
                Form->Buttons().at(size_t(Button))->click();
            },
            1000);
    }
};

// The one-colour picture Name of W × H in Dir.
inline QString GFTestPicture(const QTemporaryDir &Dir, const QString &Name, QRgb Colour, int W = 40,
                             int H = 60)
{
    return GFTestWrite(Dir.path() + u'/' + Name, GFTestPng(W, H, Colour));
}
