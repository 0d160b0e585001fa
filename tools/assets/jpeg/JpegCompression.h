#pragma once

#include "platform/jpeg/JpegErrorManager.h"

#include <cstdint>
#include <vector>

namespace seven {

// Owns a libjpeg compression object that writes into memory and whose fatal
// errors come back to C++ as JpegError through a JpegErrorManager, as for
// JpegDecompression.
class JpegCompression {
public:
    JpegCompression();
    ~JpegCompression();

    JpegCompression(JpegCompression const&) = delete;
    JpegCompression& operator=(JpegCompression const&) = delete;

    jpeg_compress_struct& Info() { return m_info; }

    // Calls step(Info()) and throws JpegError if libjpeg fails inside it; the
    // step is bound as JpegErrorManager::Run says.
    template <typename Step>
    void Run(Step const& step)
    {
        m_errors.Run([this, &step] { step(m_info); });
    }

    // The whole stream once jpeg_finish_compress has run.
    std::vector<std::uint8_t> const& Bytes() const { return m_bytes; }

private:
    // libjpeg's jpeg_mem_dest cannot be used: after a failure its buffer may
    // already be freed and replaced by one the caller cannot reach. This
    // destination writes into m_bytes, which the object owns whatever happens.
    bool Resize(std::size_t size) noexcept;
    static JpegCompression& Of(j_compress_ptr info);
    static void StartOutput(j_compress_ptr info);
    static boolean GrowOutput(j_compress_ptr info);
    static void EndOutput(j_compress_ptr info);

    JpegErrorManager m_errors;
    jpeg_destination_mgr m_destination {};
    jpeg_compress_struct m_info {};
    std::vector<std::uint8_t> m_bytes;
};

}
