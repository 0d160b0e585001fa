#pragma once

#include "platform/reader/EReadError.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace seven {

// How a window description stores a picture: one length byte and the
// graphic's class name, then the graphic's own data. A JPEG's own data is
// its byte count as a 32-bit little-endian number, then the JPEG stream.
//
// The writer and the reader sit side by side so that the program, the build's
// picture framer, the tests and the benchmarks all share the one layout.
class PictureFrame {
public:
    static constexpr std::string_view JpegClassName = "TJPEGImage";
    // The byte count before a counted run of bytes.
    static constexpr std::size_t CountSize = 4;

    // The byte count, then the bytes. Throws std::length_error beyond 4 GiB.
    static std::vector<std::uint8_t> WriteCounted(std::span<std::uint8_t const> bytes)
    {
        std::vector<std::uint8_t> counted(CountSize + bytes.size());
        PutCounted(bytes, counted);
        return counted;
    }

    // A whole stored picture: the class name, then the counted bytes.
    static std::vector<std::uint8_t> WriteFramed(std::span<std::uint8_t const> bytes, std::string_view className = JpegClassName)
    {
        if (className.size() > std::numeric_limits<std::uint8_t>::max())
            throw std::length_error("a class name is at most 255 characters");
        std::vector<std::uint8_t> framed(GraphicOffset(className) + CountSize + bytes.size());
        framed[0] = static_cast<std::uint8_t>(className.size());
        std::ranges::copy(className, framed.begin() + 1);
        PutCounted(bytes, std::span(framed).subspan(GraphicOffset(className)));
        return framed;
    }

    // The class name of a stored picture; the graphic's own data follows it,
    // from GraphicOffset(className) on.
    static std::string_view ReadClassName(std::span<std::uint8_t const> stored)
    {
        if (stored.empty())
            throw EReadError("Picture data has no class name");
        std::size_t const length = stored[0];
        if (stored.size() < 1 + length)
            throw EReadError("Picture data ends inside its class name");
        return { reinterpret_cast<char const*>(stored.data() + 1), length };
    }

    static std::size_t GraphicOffset(std::string_view className) { return 1 + className.size(); }

    // The byte count of a JPEG's own data, checked against the bytes that
    // follow it, from CountSize on.
    static std::size_t ReadCount(std::span<std::uint8_t const> counted)
    {
        if (counted.size() < CountSize)
            throw EReadError("JPEG data ends inside its byte count");
        std::size_t const count = qFromLittleEndian<std::uint32_t>(counted.data());
        if (counted.size() - CountSize < count)
            throw EReadError("JPEG data is shorter than its byte count");
        if (counted.size() - CountSize > count)
            throw EReadError("JPEG data runs on past its byte count");
        return count;
    }

private:
    static void PutCounted(std::span<std::uint8_t const> bytes, std::span<std::uint8_t> out)
    {
        if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("a picture of more than 4 GiB has no 32-bit byte count");
        qToLittleEndian(static_cast<std::uint32_t>(bytes.size()), out.data());
        std::ranges::copy(bytes, out.begin() + CountSize);
    }
};

}
