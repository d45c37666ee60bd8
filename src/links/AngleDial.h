// The angle dial of the frame operation page as the page view sees it: the page implements it
// and hands itself to the view; it draws only while its page is the active one.
#pragma once

class IAngleDial {
public:
    virtual ~IAngleDial() = default;
    // nAngle: the display angle, tenths of a degree.
    virtual void DrawAngleDial(int nAngle) = 0;
};
