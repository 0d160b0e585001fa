#pragma once

#include "platform/core/TGraphic.h"
#include "platform/core/TPersistent.h"

#include <functional>
#include <memory>

namespace seven {

// Holds one graphic of any registered kind. Stored, it is a length byte, the
// graphic's class name, then the graphic's own data.
class TPicture final : public TPersistent {
public:
    static TPropertyTable const& ClassProperties();
    TPropertyTable const& Properties() const override { return ClassProperties(); }

    TGraphic* Graphic() const { return m_graphic.get(); }

    // A class that no kind has (or no maker) leaves the picture empty, without error.
    void ReadData(TByteRun const& data, TGraphicMaker const& makeGraphic);

    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    std::unique_ptr<TGraphic> m_graphic;
    std::function<void()> m_onChange;
};

}
