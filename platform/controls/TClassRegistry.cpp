/*
 * Maps class names to factories and has the matching one build a named control in a given parent.
 */
#include "platform/controls/TClassRegistry.h"

#include "platform/controls/TButton.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/reader/EReadError.h"

namespace seven {

TClassRegistry TClassRegistry::Standard()
{
    TClassRegistry registry;
    registry.Register<TLabel>("TLabel");
    registry.Register<TButton>("TButton");
    registry.Register<TImage>("TImage");
    return registry;
}

TControl& TClassRegistry::Create(std::string_view className, QString const& name, TControl& parent) const
{
    // The map's std::less<> compares the string_view with the stored names directly, so the lookup
    // needs no temporary std::string.
    auto found = m_factories.find(className);
    if (found == m_factories.end())
        throw EReadError("Class " + std::string(className) + " not found");
    return found->second(name, parent);
}

}
