#pragma once

#include "platform/core/TObject.h"
#include "platform/reader/TByteRun.h"

class QPainter;
class QRect;

namespace seven {

// A picture kind: reads its own part of a stored picture and draws itself.
class TGraphic : public TObject {
public:
    // The bytes that follow the class name in a stored picture.
    virtual void ReadData(TByteRun data) = 0;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Draws the whole graphic scaled into box. May throw; what was drawn stays.
    virtual void Draw(QPainter& painter, QRect const& box) = 0;
};

}
