#include "platform/jpeg/JpegDecompression.h"

namespace seven {

JpegDecompression::JpegDecompression()
{
    m_info.err = m_errors.Library();
    try {
        Run([](jpeg_decompress_struct& info) { jpeg_create_decompress(&info); });
    } catch (...) {
        // The destructor does not run for an object whose constructor threw,
        // and a half-made libjpeg object may already hold memory.
        jpeg_destroy_decompress(&m_info);
        throw;
    }
}

JpegDecompression::~JpegDecompression()
{
    jpeg_destroy_decompress(&m_info);
}

}
