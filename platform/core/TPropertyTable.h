#pragma once

#include "platform/core/TPersistent.h"
#include "platform/core/TReadContext.h"
#include "platform/reader/EReadError.h"
#include "platform/reader/TPropertyValue.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace seven {

// The properties of one class, by name, each with the setter that takes a
// value from a window description. A table extends the table of its base class.
class TPropertyTable {
public:
    using Setter = std::function<void(TPersistent&, TPropertyValue const&, TReadContext const&)>;
    using Nested = std::function<TPersistent&(TPersistent&)>;

    explicit TPropertyTable(TPropertyTable const* base = nullptr);

    void AddSetter(std::string name, Setter setter);
    void AddNested(std::string name, Nested nested);

    Setter const* FindSetter(std::string_view name) const;
    Nested const* FindNested(std::string_view name) const;

    // Sets a property given by its path, such as "Left" or "Font.Height".
    void Set(TPersistent& object, std::string_view path, TPropertyValue const& value, TReadContext const& context) const;

private:
    TPropertyTable const* m_base;
    std::map<std::string, Setter, std::less<>> m_setters;
    std::map<std::string, Nested, std::less<>> m_nested;
};

// Builds the table of class T from its setter member functions.
template <class T>
class TPropertiesOf {
public:
    explicit TPropertiesOf(TPropertyTable const* base = nullptr)
        : m_table(base)
    {
    }

    template <class Value, class Convert>
    TPropertiesOf& Add(std::string name, void (T::*setter)(Value), Convert convert)
    {
        m_table.AddSetter(std::move(name), [setter, convert](TPersistent& object, TPropertyValue const& value, TReadContext const& context) {
            (Self(object).*setter)(convert(value, context));
        });
        return *this;
    }

    TPropertiesOf& Integer(std::string name, void (T::*setter)(int))
    {
        return Add(std::move(name), setter, [](TPropertyValue const& value, TReadContext const&) { return value.AsInteger(); });
    }

    TPropertiesOf& Boolean(std::string name, void (T::*setter)(bool))
    {
        return Add(std::move(name), setter, [](TPropertyValue const& value, TReadContext const&) { return value.AsBoolean(); });
    }

    // A property the program accepts but has no use for.
    TPropertiesOf& Ignored(std::string name, bool (TPropertyValue::*check)() const)
    {
        m_table.AddSetter(std::move(name), [check](TPersistent&, TPropertyValue const& value, TReadContext const&) {
            (void)(value.*check)();
        });
        return *this;
    }

    template <class Object>
    TPropertiesOf& Nested(std::string name, Object& (T::*getter)())
    {
        m_table.AddNested(std::move(name), [getter](TPersistent& object) -> TPersistent& { return (Self(object).*getter)(); });
        return *this;
    }

    TPropertyTable Build() { return std::move(m_table); }

private:
    static T& Self(TPersistent& object) { return dynamic_cast<T&>(object); }

    TPropertyTable m_table;
};

}
