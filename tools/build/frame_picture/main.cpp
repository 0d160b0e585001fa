// Frames a JPEG file the way a window description stores a picture
// (platform/pictures/PictureFrame.h), after checking that the program's decoder can
// show it; a picture it would fail on is refused with the reason.
//
//   frame_picture INPUT.jpg OUTPUT.picture

#include "platform/pictures/PictureFrame.h"
#include "tools/build/frame_picture/PictureCheck.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(char const* path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        throw std::runtime_error(std::string("cannot read ") + path);
    return { std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>() };
}

void WriteFile(char const* path, std::vector<std::uint8_t> const& bytes)
{
    std::ofstream output(path, std::ios::binary);
    output.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output)
        throw std::runtime_error(std::string("cannot write ") + path);
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: frame_picture INPUT.jpg OUTPUT.picture\n";
        return 2;
    }
    try {
        auto const jpeg = ReadFile(argv[1]);
        if (auto const refusal = seven::PictureCheck::Refusal(jpeg)) {
            std::cerr << "frame_picture: " << argv[1] << " cannot be the prize picture: " << *refusal << '\n';
            return 1;
        }
        WriteFile(argv[2], seven::PictureFrame::WriteFramed(jpeg));
    } catch (std::exception const& error) {
        std::cerr << "frame_picture: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
