#pragma once

#include "platform/controls/TControl.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace seven {

// Makes controls by class name, for the window-description reader. Each is
// made as Qt's form builder makes a widget: as a child of its parent's client
// area, which owns it from then on, and named at once.
class TClassRegistry {
public:
    using Factory = std::function<TControl&(QString const& name, TControl& parent)>;

    // The label, button and image classes.
    static TClassRegistry Standard();

    template <class T>
    static T& Make(QString const& name, TControl& parent)
    {
        auto* control = new T(&parent.ClientArea());
        control->setObjectName(name);
        control->TakeParentAppearance();
        return *control;
    }

    template <class T>
    void Register(std::string className)
    {
        m_factories.insert_or_assign(std::move(className), &Make<T>);
    }

    // Throws EReadError when no class of that name is registered.
    TControl& Create(std::string_view className, QString const& name, TControl& parent) const;

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}
