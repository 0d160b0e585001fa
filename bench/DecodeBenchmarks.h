#pragma once

#include "platform/reader/TByteRun.h"

namespace seven::bench {

class RatioReporter;

// The first draw of the prize picture through TJPEGImage, JpegDecoder alone,
// and their anchor, a plain libjpeg loop over the same bytes.
void RegisterDecodeBenchmarks(RatioReporter& reporter, TByteRun const& storedPicture);

}
