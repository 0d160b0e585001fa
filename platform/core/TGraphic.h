#pragma once

#include "platform/core/TObject.h"
#include "platform/reader/TByteRun.h"

#include <functional>
#include <memory>
#include <string_view>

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

// Makes a graphic of the picture kind a stored picture names by its class
// name; null for a name no kind has.
using TGraphicMaker = std::function<std::unique_ptr<TGraphic>(std::string_view className)>;

}
