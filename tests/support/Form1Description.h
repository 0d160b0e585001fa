#pragma once

#include "platform/forms/TResources.h"
#include "platform/reader/TDescriptionParser.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace seven {
class TForm1;
}

namespace seven::test {

// The program's own window description, ui/Unit1.dfm as the build embeds it,
// for the tests that read it again: whole, edited, or with other resources.
class Form1Description {
public:
    // A passage of the text and what takes its place.
    using Change = std::pair<std::string, std::string>;

    // Throws std::logic_error if the program holds no description of TForm1.
    static std::string Text();
    // The text with the first `from` of each change replaced by its `to`, in
    // turn. Throws std::logic_error naming a `from` it does not find, so that
    // an edit cannot miss silently when the description changes.
    static std::string Edited(std::vector<Change> const& changes);
    static std::string Edited(std::string const& from, std::string const& to);
    // The text without the named control, from its "object" line to its "end".
    static std::string Without(std::string const& objectName);

    // Reads text into form as the program reads its own description, with the
    // standard control classes and the application's picture formats, and
    // gives it its narrator of presses; resources are looked up in the
    // program's own unless told otherwise. Throws what the reader throws.
    static void Read(TForm1& form, std::string_view text,
        TDescriptionParser::ResourceLookup const& resources = &TResources::Find);
};

}
