#pragma once

#include "platform/core/TObject.h"

namespace seven {

class TPropertyTable;

// An object whose properties can be set by name from a window description.
class TPersistent : public TObject {
public:
    virtual TPropertyTable const& Properties() const = 0;
};

}
