#pragma once

#include "ExtDlgButtonKinds.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QObject;
class QPainter;
class QPushButton;
class QRect;
class QWidget;

// What the message dialog asks of a button it shows.
struct TExtDlgButtonParams
{
    TImgButtonKind Kind = bkCustom;
    QString Caption;               // empty: the kind's caption
    bool DefaultImages = true;
    int32_t EnabledIndex = -1;
    int32_t DisabledIndex = -1;
    QObject *EnabledImages = nullptr;  // image lists of the control library, or nullptr
    QObject *DisabledImages = nullptr;
    bool LargeImages = false;      // stock images in the buttons' default size
    bool Default = false;
    bool Cancel = false;
    int32_t ModalResult = mrNone;  // answered by the button's window when clicked
};

struct TExtDlgButtonMade
{
    QPushButton *Button = nullptr;
    int32_t ImageWidth = 0;
    int32_t ImageHeight = 0;
    int32_t Spacing = 0;
};

// The buttons, check box and symbols of the message dialog. The control library installs its
// image buttons and symbol pictures at start-up; until then plain widgets stand in.
class TExtDlgControls
{
public:
    virtual ~TExtDlgControls() = default;
    virtual TExtDlgButtonMade CreateButton(QWidget *Parent, const TExtDlgButtonParams &Params) const = 0;
    virtual QCheckBox *CreateCheckBox(QWidget *Parent) const = 0;
    // Draws built-in symbol Index fitted into Box; false when there is no such symbol.
    virtual bool DrawSymbol(QPainter &Painter, const QRect &Box, int32_t Index) const = 0;
};

// The installed set, or the plain one. The installed object stays owned by its installer.
const TExtDlgControls &ExtDlgControls();
void SetExtDlgControls(const TExtDlgControls *Controls);

// The help context of a widget (0: none); a help button looks for the nearest one upwards.
int32_t HelpContextOf(const QWidget *Widget);
void SetHelpContext(QWidget *Widget, int32_t Context);
