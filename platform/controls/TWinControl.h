#pragma once

#include "platform/controls/TControl.h"

namespace seven {

// A control that can take the keyboard focus, in its place in the tab order.
// Its own state is TabOrder and TabStop as the description gives them; the
// window makes Qt's focus chain from them once it has loaded.
class TWinControl : public TControl {
public:
    using TControl::TControl;

    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int tabOrder) { m_tabOrder = tabOrder; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }

private:
    int m_tabOrder { -1 };
    bool m_tabStop { true };
};

}
