#pragma once

#include "platform/core/TPersistent.h"

namespace seven {

// A part of a window. Controls are owned and freed through Qt's widget tree,
// windows by the application. Its own state is what Qt's tree cannot hold:
// the loading flag.
class TComponent : public TPersistent {
public:
    // While a description is being read, controls hold back work that depends
    // on more than one property, such as sizing a label to its text.
    bool Loading() const { return m_loading; }
    void BeginLoading() { m_loading = true; }
    // Called once every property from the description has been set.
    virtual void Loaded() { m_loading = false; }

private:
    bool m_loading { false };
};

}
