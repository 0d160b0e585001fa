#pragma once

#include "platform/jpeg/JpegErrorManager.h"

namespace seven {

// Owns a libjpeg decompression object whose fatal errors come back to C++ as
// JpegError through a JpegErrorManager.
class JpegDecompression {
public:
    JpegDecompression();
    ~JpegDecompression();

    JpegDecompression(JpegDecompression const&) = delete;
    JpegDecompression& operator=(JpegDecompression const&) = delete;

    jpeg_decompress_struct& Info() { return m_info; }

    // Calls step(Info()) and throws JpegError if libjpeg fails inside it; the
    // step is bound as JpegErrorManager::Run says.
    template <typename Step>
    void Run(Step const& step)
    {
        m_errors.Run([this, &step] { step(m_info); });
    }

private:
    JpegErrorManager m_errors;
    jpeg_decompress_struct m_info {};
};

}
