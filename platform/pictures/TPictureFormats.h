#pragma once

#include "platform/core/TGraphic.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace seven {

// The registered picture kinds, each with a file extension, a description and
// the graphic class that stored pictures name.
class TPictureFormats {
public:
    struct Format {
        QString extension;
        QString description;
        std::string className;
        std::function<std::unique_ptr<TGraphic>()> create;
    };

    void Register(Format format);
    void UnregisterClass(std::string_view className);

    // Looks a class up by its exact, case-sensitive name.
    Format const* FindClass(std::string_view className) const;
    // Makes graphics by class name from the kinds registered when it is called.
    TGraphicMaker Maker() const;
    std::vector<Format> const& Formats() const { return m_formats; }

private:
    std::vector<Format> m_formats;
};

}
