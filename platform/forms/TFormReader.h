#pragma once

#include "platform/reader/TDescriptionParser.h"

#include <string_view>

namespace seven {

class TClassRegistry;
class TComponent;
class TForm;
class TPictureFormats;
struct TDescriptionNode;
struct TFormClass;
struct TReadContext;

// Builds a window from its description: sets the window's own properties,
// makes its controls by class name in the order given, sets theirs by name,
// and fills the window class's fields. Any failure is an EReadError
// "Error reading Component.Property: reason".
class TFormReader {
public:
    TFormReader(TClassRegistry const& classes, TPictureFormats const* pictureFormats);

    void Read(TForm& form, TFormClass const& formClass, std::string_view text,
        TDescriptionParser::ResourceLookup resources) const;

private:
    void ReadProperties(TComponent& component, TDescriptionNode const& node, TReadContext const& context) const;
    void ReadChild(TForm& form, TDescriptionNode const& node, TReadContext const& context) const;
    void BindFields(TForm& form, TFormClass const& formClass) const;
    // Names and describes the controls the class gives texts for, to a screen reader.
    void GiveAccessibleTexts(TForm& form, TFormClass const& formClass) const;

    TClassRegistry const& m_classes;
    TPictureFormats const* m_pictureFormats;
};

}
