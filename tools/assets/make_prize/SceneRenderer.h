#pragma once

#include "FilmLook.h"
#include "LakeLandscape.h"
#include "RgbImage.h"

namespace seven {

// Samples the landscape on a regular sub-pixel grid and develops each pixel.
// Pixels are independent, so the rows are shared among threads with no effect on the result.
class SceneRenderer {
public:
    SceneRenderer(LakeLandscape const& scene, FilmLook const& film, int samplesPerAxis);

    RgbImage Render(int width, int height) const;

private:
    void RenderRow(RgbImage& image, int y) const;
    Color SamplePixel(int px, int py, double pixelSize) const;

    LakeLandscape const& m_scene;
    FilmLook const& m_film;
    int m_samplesPerAxis;
};

}
