/*
 * Adds TabOrder and TabStop to the TControl properties in a table built on first use; TButton's
 * table builds on this one, TLabel's and TImage's do not.
 */
#include "platform/controls/TWinControl.h"

#include "platform/core/TPropertyTable.h"

namespace seven {

TPropertyTable const& TWinControl::ClassProperties()
{
    static TPropertyTable const table = TPropertiesOf<TWinControl>(&TControl::ClassProperties())
                                            .Integer("TabOrder", &TWinControl::SetTabOrder)
                                            .Boolean("TabStop", &TWinControl::SetTabStop)
                                            .Build();
    return table;
}

}
