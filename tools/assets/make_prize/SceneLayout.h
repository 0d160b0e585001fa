#pragma once

#include "Color.h"

namespace seven {

// Where the main features sit, in frame units: y runs from 0 at the top to 1 at
// the bottom and x from 0 to the aspect ratio, so any output size shows the same scene.
struct SceneLayout {
    double aspect { 4.0 / 3.0 };
    double horizonY { 0.60 };
    double sunX { 0.98 };
    double sunY { 0.37 };
    double sunRadius { 0.017 };
    Color sunColor { 1.00, 0.74, 0.46 };
};

}
