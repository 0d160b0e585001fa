#pragma once

#include "platform/palette/ScreenColours.h"
#include "platform/pictures/TPictureFormats.h"
#include "platform/reader/TByteRun.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace seven {
class TForm1;
}

namespace seven::test {

// Reads any text as the description of the lucky-seven window, the way the
// program reads its own at start-up, then draws the window it gave. Resource
// names ending in ".picture" find a small framed JPEG; any other finds nothing.
class DescriptionProbe {
public:
    // What a test looks at in a window that was read and drawn.
    using Inspection = std::function<void(TForm1& form)>;

    // Needs a QApplication, made before.
    DescriptionProbe();

    // Nothing when the text gave a whole window, or the message of the
    // EReadError it gave. Any other failure goes through to the caller: a
    // window with a field left unbound throws std::logic_error.
    std::optional<std::string> Read(std::string_view text, Inspection const& inspect = {}) const;

private:
    std::optional<TByteRun> FindResource(std::string_view name) const;

    ScreenColours m_screen;
    TPictureFormats m_formats;
    TByteRun m_picture;
};

}
