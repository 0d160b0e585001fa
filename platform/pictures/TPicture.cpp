/*
 * Turns stored bytes into the picture's graphic: the class name at the front picks the graphic
 * through the maker, and the bytes after it go to that graphic to read.
 */
#include "platform/pictures/TPicture.h"

#include "platform/core/TPropertyTable.h"
#include "platform/pictures/PictureFrame.h"

#include <string_view>

namespace seven {

TPropertyTable const& TPicture::ClassProperties()
{
    static TPropertyTable const table = [] {
        TPropertyTable properties;
        properties.AddSetter("Data", [](TPersistent& object, TPropertyValue const& value, TReadContext const& context) {
            dynamic_cast<TPicture&>(object).ReadData(value.AsBinary(), context.makeGraphic);
        });
        return properties;
    }();
    return table;
}

void TPicture::ReadData(TByteRun const& data, TGraphicMaker const& makeGraphic)
{
    std::string_view const className = PictureFrame::ReadClassName(data.Bytes());
    std::unique_ptr<TGraphic> graphic = makeGraphic ? makeGraphic(className) : nullptr;
    if (graphic)
        graphic->ReadData(data.Slice(PictureFrame::GraphicOffset(className), data.Size()));
    // Replaced only after reading, so a graphic that throws leaves the old one in place and no
    // change is reported.
    m_graphic = std::move(graphic);
    if (m_onChange)
        m_onChange();
}

}
