#pragma once

#include "platform/core/TNotifyEvent.h"
#include "platform/reader/EReadError.h"

#include <functional>
#include <string>
#include <vector>

namespace seven {

class TComponent;
class TForm;
class TObject;

// What a window class shows to its description: the fields that the
// description's controls fill, by name, the handlers its events name, and
// what a screen reader is told of the controls that carry no text of their
// own, by name too.
// A window class keeps its declaration to fields and handlers; its table is
// given apart from it, by specialising FormClassOf.
struct TFormClass {
    struct Field {
        std::string name;
        std::function<void(TForm& form, TComponent* component)> bind;
    };
    struct Method {
        std::string name;
        std::function<TNotifyEvent(TForm& form)> bind;
    };

    struct AccessibleText {
        std::string component;
        std::string name;
        std::string description;
        // What a press that shows or hides the control tells.
        std::string shown;
        std::string hidden;
    };

    std::string className;
    std::vector<Field> fields;
    std::vector<Method> methods;
    std::vector<AccessibleText> accessibleTexts {};

    // The stored description is named after the class, in capitals.
    std::string ResourceName() const;
};

template <class Form>
TFormClass const& FormClassOf();

// A form's data member that holds one of its controls.
template <class Form, class Control>
using ControlMember = Control* Form::*;

template <class Form, class Control>
TFormClass::Field PublishedField(std::string name, ControlMember<Form, Control> member)
{
    return { name, [name, member](TForm& form, TComponent* component) {
                auto* control = dynamic_cast<Control*>(component);
                if (!control)
                    throw EReadError(component ? "Component " + name + " is of the wrong class" : "Component " + name + " is missing");
                dynamic_cast<Form&>(form).*member = control;
            } };
}

template <class Form>
TFormClass::Method PublishedMethod(std::string name, void (Form::*method)(TObject*))
{
    return { std::move(name), [method](TForm& form) -> TNotifyEvent {
                auto* self = &dynamic_cast<Form&>(form);
                return [self, method](TObject* sender) { (self->*method)(sender); };
            } };
}

}
