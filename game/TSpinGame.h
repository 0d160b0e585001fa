#pragma once

#include "game/DigitText.h"
#include "game/TDigitGenerator.h"
#include "game/TSeedClock.h"

#include <array>
#include <memory>

namespace seven {

// The whole game: a spin draws three digits and reveals the prize picture when
// one of them is a seven; hiding the picture is the only other action.
class TSpinGame {
public:
    using DigitTexts = std::array<DigitText, 3>;

    // Seeds from the system clock unless given another.
    TSpinGame();
    explicit TSpinGame(std::unique_ptr<TSeedClock> clock);

    void Spin();
    void HidePicture();

    DigitTexts const& Digits() const { return m_digits; }
    bool PictureVisible() const { return m_pictureVisible; }

private:
    bool AnyDigitIsSeven() const;

    std::unique_ptr<TSeedClock> m_clock;
    TDigitGenerator m_generator;
    DigitTexts m_digits;
    bool m_pictureVisible { false };
};

}
