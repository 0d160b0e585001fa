#pragma once

namespace seven::test {

// Counts the pictures libjpeg starts decoding in this process, from the
// count's making on: linked into a test program, it stands in for libjpeg's
// jpeg_start_decompress, counts the call and hands it on. Reading a header
// starts no decode.
class JpegDecodeCount {
public:
    JpegDecodeCount();

    int Decodes() const;

private:
    int m_before;
};

}
