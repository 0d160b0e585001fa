/*
 * Finds a property's setter by name, first in the class's own table and then up the chain of base
 * tables, so a derived entry hides a base one. A dotted path goes one object deeper at each dot.
 * Base tables are pointed to, not owned, and must outlive the tables that extend them.
 */
#include "platform/core/TPropertyTable.h"

namespace seven {

TPropertyTable::TPropertyTable(TPropertyTable const* base)
    : m_base(base)
{
}

void TPropertyTable::AddSetter(std::string name, Setter setter)
{
    m_setters.insert_or_assign(std::move(name), std::move(setter));
}

void TPropertyTable::AddNested(std::string name, Nested nested)
{
    m_nested.insert_or_assign(std::move(name), std::move(nested));
}

TPropertyTable::Setter const* TPropertyTable::FindSetter(std::string_view name) const
{
    if (auto found = m_setters.find(name); found != m_setters.end())
        return &found->second;
    return m_base ? m_base->FindSetter(name) : nullptr;
}

TPropertyTable::Nested const* TPropertyTable::FindNested(std::string_view name) const
{
    if (auto found = m_nested.find(name); found != m_nested.end())
        return &found->second;
    return m_base ? m_base->FindNested(name) : nullptr;
}

void TPropertyTable::Set(TPersistent& object, std::string_view path, TPropertyValue const& value, TReadContext const& context) const
{
    if (auto dot = path.find('.'); dot != std::string_view::npos) {
        if (auto const* nested = FindNested(path.substr(0, dot))) {
            // The inner object's own table takes the rest: "Font.Height" finds Font here, then
            // sets Height there. An error raised there names only the remaining part.
            TPersistent& inner = (*nested)(object);
            inner.Properties().Set(inner, path.substr(dot + 1), value, context);
            return;
        }
    } else if (auto const* setter = FindSetter(path)) {
        (*setter)(object, value, context);
        return;
    }
    throw EReadError("Property " + std::string(path) + " does not exist");
}

}
