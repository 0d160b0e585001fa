#include "tests/fuzz/DescriptionProbe.h"

#include "platform/controls/TClassRegistry.h"
#include "platform/forms/TFormReader.h"
#include "platform/pictures/TJPEGImage.h"
#include "platform/reader/EReadError.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/PictureFixtures.h"
#include "ui/Unit1.h"

#include <QPixmap>

#include <stdexcept>

namespace seven::test {

namespace {

constexpr QRect ScreenArea(0, 0, 1920, 1080);
// The probe draws into images of its own, never on a screen of a palette.
constexpr int TrueColourBits = 24;

void ExpectEveryFieldBound(TForm1 const& form)
{
    bool const bound = form.Image1 && form.Button1 && form.Label1 && form.Button2 && form.Label2 && form.Label3
        && form.Label4;
    if (!bound)
        throw std::logic_error("The window was read with a field left unbound");
}

}

DescriptionProbe::DescriptionProbe()
    : m_screen(TrueColourBits)
    , m_picture(FramedPicture(JpegFixtures::Encode(JpegFixtures::Gradient(24, 16), {})))
{
    TJPEGImage::RegisterFormat(m_formats, m_screen);
}

std::optional<std::string> DescriptionProbe::Read(std::string_view text, Inspection const& inspect) const
{
    TForm1 form;
    try {
        TFormReader(TClassRegistry::Standard(), &m_formats)
            .Read(form, FormClassOf<TForm1>(), text, [this](std::string_view name) { return FindResource(name); });
    } catch (EReadError const& error) {
        return error.what();
    }
    ExpectEveryFieldBound(form);
    // Drawing the window runs every paint the description can reach: the
    // labels in their fonts and, when Image1 is visible, the decoded picture.
    // A window shows at most a screen of its client area, however large.
    form.ClientArea().grab(form.ClientArea().rect() & ScreenArea);
    if (inspect)
        inspect(form);
    return std::nullopt;
}

std::optional<TByteRun> DescriptionProbe::FindResource(std::string_view name) const
{
    if (name.ends_with(".picture"))
        return m_picture;
    return std::nullopt;
}

}
