#pragma once

#include "platform/core/TGraphic.h"
#include "platform/core/TNotifyEvent.h"

#include <functional>
#include <string_view>

namespace seven {

// What a property may need beyond its own value while a description is read:
// the handlers of the window being read, and the picture kinds that exist.
struct TReadContext {
    std::function<TNotifyEvent(std::string_view name)> findMethod;
    TGraphicMaker makeGraphic;
};

}
