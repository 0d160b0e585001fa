#include "tools/assets/jpeg/JpegCompression.h"

#include <jerror.h>

#include <new>

namespace seven {

namespace {

constexpr std::size_t FirstOutputSize = std::size_t { 64 } * 1024;

}

JpegCompression::JpegCompression()
{
    m_info.err = m_errors.Library();
    try {
        Run([](jpeg_compress_struct& info) { jpeg_create_compress(&info); });
    } catch (...) {
        // The destructor does not run for an object whose constructor threw,
        // and a half-made libjpeg object may already hold memory.
        jpeg_destroy_compress(&m_info);
        throw;
    }
    m_info.client_data = this;
    m_destination.init_destination = &StartOutput;
    m_destination.empty_output_buffer = &GrowOutput;
    m_destination.term_destination = &EndOutput;
    m_info.dest = &m_destination;
}

JpegCompression::~JpegCompression()
{
    jpeg_destroy_compress(&m_info);
}

bool JpegCompression::Resize(std::size_t size) noexcept
{
    // No exception may leave into libjpeg's C frames: the caller reports
    // the failure through libjpeg instead.
    try {
        m_bytes.resize(size);
        return true;
    } catch (std::bad_alloc const&) {
        return false;
    }
}

JpegCompression& JpegCompression::Of(j_compress_ptr info)
{
    return *static_cast<JpegCompression*>(info->client_data);
}

void JpegCompression::StartOutput(j_compress_ptr info)
{
    auto& compression = Of(info);
    if (!compression.Resize(FirstOutputSize))
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    compression.m_destination.next_output_byte = compression.m_bytes.data();
    compression.m_destination.free_in_buffer = compression.m_bytes.size();
}

boolean JpegCompression::GrowOutput(j_compress_ptr info)
{
    // libjpeg calls this only when the whole buffer is full.
    auto& compression = Of(info);
    std::size_t const written = compression.m_bytes.size();
    if (!compression.Resize(2 * written))
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    compression.m_destination.next_output_byte = compression.m_bytes.data() + written;
    compression.m_destination.free_in_buffer = compression.m_bytes.size() - written;
    return TRUE;
}

void JpegCompression::EndOutput(j_compress_ptr info)
{
    auto& compression = Of(info);
    compression.m_bytes.resize(compression.m_bytes.size() - compression.m_destination.free_in_buffer);
}

}
