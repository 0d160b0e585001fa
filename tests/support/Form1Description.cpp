/*
 * Takes the TForm1 description out of the program's resources, edits copies of it as plain text,
 * and reads a text into a form. The edits start from a fresh copy of the stored text, so one edit
 * never affects the next.
 */
#include "tests/support/Form1Description.h"

#include "platform/accessibility/WindowNarrator.h"
#include "platform/application/TApplication.h"
#include "platform/controls/TClassRegistry.h"
#include "platform/forms/TFormReader.h"
#include "ui/Unit1.h"

#include <stdexcept>

namespace seven::test {

std::string Form1Description::Text()
{
    auto const stored = TResources::Find(FormClassOf<TForm1>().ResourceName());
    if (!stored)
        throw std::logic_error("the program holds no description of TForm1");
    return { reinterpret_cast<char const*>(stored->Data()), stored->Size() };
}

std::string Form1Description::Edited(std::vector<Change> const& changes)
{
    std::string text = Text();
    for (auto const& [from, to] : changes) {
        // The search restarts at the beginning of the text as already changed, so a later change
        // can match what an earlier one put in.
        auto const at = text.find(from);
        if (at == std::string::npos)
            throw std::logic_error("the real description holds no \"" + from + "\"");
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Form1Description::Edited(std::string const& from, std::string const& to)
{
    return Edited({ { from, to } });
}

std::string Form1Description::Without(std::string const& objectName)
{
    std::string text = Text();
    std::string const end = "  end\n";
    // The colon stops a name from matching a longer one, such as Button1 in Button10.
    auto const start = text.find("  object " + objectName + ":");
    auto const stop = text.find(end, start);
    if (start == std::string::npos || stop == std::string::npos)
        throw std::logic_error("the real description holds no object " + objectName);
    // stop is where the "  end" line begins, so its length is added to take that line out too.
    return text.erase(start, stop + end.size() - start);
}

void Form1Description::Read(TForm1& form, std::string_view text, TDescriptionParser::ResourceLookup const& resources)
{
    TFormReader(TClassRegistry::Standard(), &Application->PictureFormats()).Read(form, FormClassOf<TForm1>(), text, resources);
    WindowNarrator::Attach(form, VisibilityNotices(FormClassOf<TForm1>()));
}

}
