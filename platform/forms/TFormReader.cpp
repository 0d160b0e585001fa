/*
 * Turns a parsed description into a live form in one pass through Read. The form's properties are
 * set first, then each child is created and filled; after that the controls and the form are told
 * that loading is over, and last the class's fields and screen reader texts are attached by
 * control name. The steps share one read context, which resolves handler names against the form's
 * class. Errors caught on the way are rethrown with the component they arose in.
 */
#include "platform/forms/TFormReader.h"

#include "platform/controls/TClassRegistry.h"
#include "platform/core/TPropertyTable.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TFormClass.h"
#include "platform/pictures/TPictureFormats.h"
#include "platform/reader/EReadError.h"

#include <algorithm>

namespace seven {

namespace {

// With a property the place reads "Button1.Width"; with an empty one it is the component's name
// alone.
[[noreturn]] void FailReading(std::string const& component, std::string const& property, std::string const& reason)
{
    std::string const where = property.empty() ? component : component + "." + property;
    throw EReadError("Error reading " + where + ": " + reason);
}

// The handler lookup keeps references to the form and its class, so the context must not outlive
// either.
TReadContext ContextFor(TForm& form, TFormClass const& formClass, TPictureFormats const* pictureFormats)
{
    TReadContext context;
    if (pictureFormats)
        context.makeGraphic = pictureFormats->Maker();
    context.findMethod = [&form, &formClass](std::string_view name) {
        auto found = std::ranges::find(formClass.methods, name, &TFormClass::Method::name);
        if (found == formClass.methods.end())
            throw EReadError("Method " + std::string(name) + " not found");
        // Binding to this form gives a handler that calls the method on this very instance.
        return found->bind(form);
    };
    return context;
}

}

TFormReader::TFormReader(TClassRegistry const& classes, TPictureFormats const* pictureFormats)
    : m_classes(classes)
    , m_pictureFormats(pictureFormats)
{
}

void TFormReader::Read(TForm& form, TFormClass const& formClass, std::string_view text,
    TDescriptionParser::ResourceLookup resources) const
{
    TDescriptionNode const root = TDescriptionParser(text, std::move(resources)).Parse();
    // Checked before the form is touched, so a description of another class leaves it unchanged.
    if (root.className != formClass.className)
        FailReading(root.name, {}, "The description is of class " + root.className + ", not " + formClass.className);

    TReadContext const context = ContextFor(form, formClass, m_pictureFormats);
    form.setObjectName(QString::fromStdString(root.name));
    // Loading is opened before the first property is set and closed by Loaded below, once the
    // whole description has been applied.
    form.BeginLoading();
    ReadProperties(form, root, context);
    for (auto const& child : root.children)
        ReadChild(form, child, context);

    // The form comes last: its own Loaded orders the tabs and rescales the layout across all its
    // controls, so they must exist with their properties set.
    for (auto* control : form.Controls())
        control->Loaded();
    form.Loaded();
    // Fields are filled only here, so nothing run by a Loaded call can rely on them yet.
    BindFields(form, formClass);
    GiveAccessibleTexts(form, formClass);
}

void TFormReader::ReadProperties(TComponent& component, TDescriptionNode const& node, TReadContext const& context) const
{
    for (auto const& property : node.properties) {
        try {
            component.Properties().Set(component, property.path, property.value, context);
        } catch (std::exception const& error) {
            FailReading(node.name, property.path, error.what());
        }
    }
}

void TFormReader::ReadChild(TForm& form, TDescriptionNode const& node, TReadContext const& context) const
{
    // Descriptions are one level deep: a child with children of its own is refused.
    if (!node.children.empty())
        FailReading(node.name, {}, "A " + node.className + " cannot hold other controls");
    // Names must be unique, since fields and accessible texts find their controls by name alone.
    if (form.FindControl(QString::fromStdString(node.name)))
        FailReading(node.name, {}, "A component named " + node.name + " already exists");

    TControl* control = nullptr;
    try {
        control = &m_classes.Create(node.className, QString::fromStdString(node.name), form);
    } catch (std::exception const& error) {
        FailReading(node.name, {}, error.what());
    }
    // Matched by the control's Loaded call in Read, which waits until every child has been read.
    control->BeginLoading();
    ReadProperties(*control, node, context);
}

void TFormReader::BindFields(TForm& form, TFormClass const& formClass) const
{
    for (auto const& field : formClass.fields) {
        try {
            // A name with no control is passed on as null, which a PublishedField binder reports
            // as missing; the error is then placed at the form, not at a control.
            field.bind(form, form.FindControl(QString::fromStdString(field.name)));
        } catch (std::exception const& error) {
            FailReading(form.objectName().toStdString(), {}, error.what());
        }
    }
}

void TFormReader::GiveAccessibleTexts(TForm& form, TFormClass const& formClass) const
{
    for (auto const& text : formClass.accessibleTexts) {
        auto* control = form.FindControl(QString::fromStdString(text.component));
        // A text for an absent control stops the reading, so a renamed control cannot silently
        // lose its text.
        if (!control)
            FailReading(form.objectName().toStdString(), {}, "Component " + text.component + " is missing");
        control->Widget().setAccessibleName(QString::fromStdString(text.name));
        control->Widget().setAccessibleDescription(QString::fromStdString(text.description));
    }
}

}
