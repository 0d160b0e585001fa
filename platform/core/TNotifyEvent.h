#pragma once

#include <functional>

namespace seven {

class TObject;

// An event handler bound to its object, called with the sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

}
