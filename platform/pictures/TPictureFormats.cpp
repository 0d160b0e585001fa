/*
 * Keeps the picture kinds in a list searched from the front, so of two kinds with the same class
 * name the one registered first is used.
 */
#include "platform/pictures/TPictureFormats.h"

#include <algorithm>

namespace seven {

void TPictureFormats::Register(Format format)
{
    m_formats.push_back(std::move(format));
}

void TPictureFormats::UnregisterClass(std::string_view className)
{
    std::erase_if(m_formats, [&](Format const& format) { return format.className == className; });
}

TPictureFormats::Format const* TPictureFormats::FindClass(std::string_view className) const
{
    auto found = std::ranges::find_if(m_formats, [&](Format const& format) { return format.className == className; });
    // Points into the vector, so registering or removing a kind can invalidate it.
    return found == m_formats.end() ? nullptr : &*found;
}

TGraphicMaker TPictureFormats::Maker() const
{
    // The maker refers back to this object and must not outlive it.
    return [this](std::string_view className) {
        Format const* format = FindClass(className);
        return format ? format->create() : nullptr;
    };
}

}
