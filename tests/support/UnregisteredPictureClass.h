#pragma once

#include <vector>

namespace seven::test {

// A class name a stored picture may carry that no picture format is
// registered under. Such a picture is read as no picture at all, without an
// error, and the window draws nothing in its place; the picture object, the
// description reader and the window are each tested on these rows.
struct UnregisteredPictureClass {
    char const* name;
    char const* className;

    static std::vector<UnregisteredPictureClass> const& Rows();
};

inline std::vector<UnregisteredPictureClass> const& UnregisteredPictureClass::Rows()
{
    static std::vector<UnregisteredPictureClass> const rows {
        { "UnknownClass", "TFoo" },
        // The look-up is by the exact name: only the case differs here.
        { "OtherCase", "TJpegImage" },
        { "EmptyName", "" },
    };
    return rows;
}

}
