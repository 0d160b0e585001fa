/*
 * Decodes a JPEG in a child process. The bytes go into a scratch file, djpeg is run on it and
 * writes a PPM beside it, and that PPM is read back into a Picture. Decode keeps the ScratchFile
 * for the whole call, so both files last until the samples are in memory and are removed on return
 * and on a throw alike.
 */
#include "tests/support/Djpeg.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace seven::test {

namespace {

// djpeg's exit code when it decoded the picture with warnings.
constexpr int WarningExit = 2;

// A scratch file of the given bytes, removed again with the object.
class ScratchFile {
public:
    explicit ScratchFile(std::span<std::uint8_t const> bytes)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "seven-djpeg-XXXXXX").string();
        // mkstemp creates the file and overwrites the X's in place, so pattern holds the real name
        // only after this call.
        int const descriptor = mkstemp(pattern.data());
        if (descriptor < 0)
            throw std::runtime_error("cannot make a scratch file in " + std::filesystem::temp_directory_path().string());
        close(descriptor);
        m_path = pattern;
        std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~ScratchFile()
    {
        // The error_code overloads keep the destructor from throwing, which matters when it runs
        // during another exception. The output may not exist if djpeg never got as far as writing
        // it.
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        std::filesystem::remove(OutputPath(), ignored);
    }
    ScratchFile(ScratchFile const&) = delete;
    ScratchFile& operator=(ScratchFile const&) = delete;

    std::string const& Path() const { return m_path; }
    std::string OutputPath() const { return m_path + ".ppm"; }

private:
    std::string m_path;
};

int Run(std::vector<std::string> arguments)
{
    // These pointers refer to the strings in arguments, which must not be changed or resized until
    // the child has been started.
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    // The argument list handed to posix_spawn must end with a null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument has to be a path to the program.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        throw std::runtime_error(arguments[0] + " did not exit normally");
    return WEXITSTATUS(status);
}

Djpeg::Picture ReadPpm(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Djpeg::Picture picture;
    file >> magic >> picture.width >> picture.height >> maximum;
    file.get(); // the single white-space character before the samples
    if (!file || magic != "P6" || maximum != 255)
        throw std::runtime_error("djpeg wrote no 8-bit colour PPM to " + path);
    // Stream-buffer iterators take the bytes as they are; formatted reads would skip samples that
    // happen to equal white space.
    picture.rgb.assign(std::istreambuf_iterator<char>(file), {});
    // Three bytes a pixel, no more and no fewer: a 4 by 2 picture must bring exactly 24, so a
    // truncated file is refused.
    if (picture.rgb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3)
        throw std::runtime_error("djpeg's PPM has " + std::to_string(picture.rgb.size()) + " bytes of samples");
    return picture;
}

}

Djpeg::Picture Djpeg::Decode(std::span<std::uint8_t const> jpeg, std::vector<std::string> const& options)
{
    ScratchFile const input(jpeg);
    std::vector<std::string> arguments { SEVEN_DJPEG };
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), { "-pnm", "-outfile", input.OutputPath(), input.Path() });
    int const exitCode = Run(arguments);
    if (exitCode != 0 && exitCode != WarningExit) {
        std::ostringstream command;
        for (auto const& argument : arguments)
            command << argument << ' ';
        throw std::runtime_error(command.str() + "failed with exit code " + std::to_string(exitCode));
    }
    return ReadPpm(input.OutputPath());
}

}
