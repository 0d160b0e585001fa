/*
 * Upper-cases a copy of the class name, so TMainForm gives TMAINFORM.
 */
#include "platform/forms/TFormClass.h"

#include <algorithm>
#include <cctype>

namespace seven {

std::string TFormClass::ResourceName() const
{
    std::string name = className;
    // The unsigned parameter matters: toupper is undefined for negative char values.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

}
