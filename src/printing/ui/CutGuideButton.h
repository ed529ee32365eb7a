#pragma once

// A toggle button of the print dialog's cut guides: the guide's picture, and a face that tells
// "on" from "off" at a glance. The latched pattern of the classic speed button is too faint to
// read on today's screens, so a button that is down shows its face in the selection colour.

#include "SpeedButtons.h"

#include <cstdint>

class TCutGuideButton : public TImgSpeedBtn
{
    Q_OBJECT

public:
    // The button shows that picture of the 22-pixel menu list.
    TCutGuideButton(int32_t MenueImage, QWidget *Parent);

protected:
    void paintEvent(QPaintEvent *Event) override;
};
