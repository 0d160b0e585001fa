/*
 * Builds an Exif block in memory: identifier, TIFF header, three directories and the thumbnail's
 * JPEG bytes, in that order. The directories are first filled with zeros where an offset belongs,
 * then measured, then given their real offsets and written out. The primary directory points to
 * the Exif directory through a tag and to the thumbnail directory as the next in the chain.
 */
#include "ExifBlock.h"

#include "TiffDirectory.h"

#include <array>

namespace seven {

namespace {

namespace Tag {
constexpr std::uint16_t Compression = 0x0103;
constexpr std::uint16_t Make = 0x010F;
constexpr std::uint16_t Model = 0x0110;
constexpr std::uint16_t Orientation = 0x0112;
constexpr std::uint16_t XResolution = 0x011A;
constexpr std::uint16_t YResolution = 0x011B;
constexpr std::uint16_t ResolutionUnit = 0x0128;
constexpr std::uint16_t Software = 0x0131;
constexpr std::uint16_t DateTime = 0x0132;
constexpr std::uint16_t JpegInterchangeFormat = 0x0201;
constexpr std::uint16_t JpegInterchangeFormatLength = 0x0202;
constexpr std::uint16_t YCbCrPositioning = 0x0213;
constexpr std::uint16_t ExifIfdPointer = 0x8769;
constexpr std::uint16_t ExifVersion = 0x9000;
constexpr std::uint16_t DateTimeOriginal = 0x9003;
constexpr std::uint16_t ComponentsConfiguration = 0x9101;
constexpr std::uint16_t FlashpixVersion = 0xA000;
constexpr std::uint16_t ColorSpace = 0xA001;
constexpr std::uint16_t PixelXDimension = 0xA002;
constexpr std::uint16_t PixelYDimension = 0xA003;
}

constexpr std::uint16_t TopLeftOrientation = 1;
constexpr std::uint16_t Inches = 2;
constexpr std::uint16_t CentredChroma = 1;
constexpr std::uint16_t JpegCompression = 6;
constexpr std::uint16_t Srgb = 1;
constexpr std::uint32_t TiffHeaderSize = 8;

// Shared by the primary and thumbnail directories, so both state 72/1 pixels per inch.
void AddResolution(TiffDirectory& directory)
{
    directory.AddRational(Tag::XResolution, 72, 1);
    directory.AddRational(Tag::YResolution, 72, 1);
    directory.AddShort(Tag::ResolutionUnit, Inches);
}

// Entries go in by ascending tag number, the order TIFF requires within a directory; the other two
// directories keep to it as well.
TiffDirectory PrimaryDirectory(ExifDescription const& description)
{
    TiffDirectory directory;
    directory.AddAscii(Tag::Make, description.make);
    directory.AddAscii(Tag::Model, description.model);
    directory.AddShort(Tag::Orientation, TopLeftOrientation);
    AddResolution(directory);
    directory.AddAscii(Tag::Software, description.software);
    directory.AddAscii(Tag::DateTime, description.dateTime);
    directory.AddShort(Tag::YCbCrPositioning, CentredChroma);
    // The zero holds the entry's place so that EncodedSize counts it; Build sets the offset once
    // the layout is known.
    directory.AddLong(Tag::ExifIfdPointer, 0);
    return directory;
}

TiffDirectory ExifDirectory(ExifDescription const& description)
{
    // The versions are four ASCII characters without a terminating null, hence AddUndefined and
    // not AddAscii.
    constexpr std::array<std::uint8_t, 4> exifVersion { '0', '2', '3', '0' };
    constexpr std::array<std::uint8_t, 4> flashpixVersion { '0', '1', '0', '0' };
    // One byte for each channel, in the order Y, Cb, Cr, with 0 for the unused fourth.
    constexpr std::array<std::uint8_t, 4> componentsYCbCr { 1, 2, 3, 0 };
    TiffDirectory directory;
    directory.AddUndefined(Tag::ExifVersion, exifVersion);
    directory.AddAscii(Tag::DateTimeOriginal, description.dateTime);
    directory.AddUndefined(Tag::ComponentsConfiguration, componentsYCbCr);
    directory.AddUndefined(Tag::FlashpixVersion, flashpixVersion);
    directory.AddShort(Tag::ColorSpace, Srgb);
    directory.AddLong(Tag::PixelXDimension, description.pixelWidth);
    directory.AddLong(Tag::PixelYDimension, description.pixelHeight);
    return directory;
}

TiffDirectory ThumbnailDirectory(std::uint32_t thumbnailLength)
{
    TiffDirectory directory;
    directory.AddShort(Tag::Compression, JpegCompression);
    AddResolution(directory);
    // Another placeholder: the thumbnail's position depends on the size of all three directories,
    // this one included.
    directory.AddLong(Tag::JpegInterchangeFormat, 0);
    directory.AddLong(Tag::JpegInterchangeFormatLength, thumbnailLength);
    return directory;
}

// The Exif identifier, then the TIFF header: byte order "II" (little-endian),
// the magic number 42 and the first directory's offset.
std::vector<std::uint8_t> BlockHeader()
{
    // Six bytes of identifier precede the eight of the TIFF header. The header's numbers are
    // written low byte first, to agree with "II".
    return { 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, TiffHeaderSize, 0, 0, 0 };
}

}

std::vector<std::uint8_t> ExifBlock::Build(ExifDescription const& description, std::span<std::uint8_t const> thumbnailJpeg)
{
    auto primary = PrimaryDirectory(description);
    auto const exif = ExifDirectory(description);
    auto thumbnail = ThumbnailDirectory(static_cast<std::uint32_t>(thumbnailJpeg.size()));

    // Directory sizes do not depend on the offsets inside them, so the layout can be fixed first.
    std::uint32_t const primaryOffset = TiffHeaderSize;
    // Offsets count from the TIFF header, not from the start of the block, so each lies six bytes
    // further on in the vector. If the primary directory took 200 bytes, the Exif directory would
    // have offset 8 + 200 = 208 and start at block[214].
    std::uint32_t const exifOffset = primaryOffset + primary.EncodedSize();
    std::uint32_t const thumbnailDirectoryOffset = exifOffset + exif.EncodedSize();
    std::uint32_t const thumbnailOffset = thumbnailDirectoryOffset + thumbnail.EncodedSize();
    primary.SetLong(Tag::ExifIfdPointer, exifOffset);
    thumbnail.SetLong(Tag::JpegInterchangeFormat, thumbnailOffset);

    auto block = BlockHeader();
    // The pieces must be appended in the order in which their offsets were added up. The last
    // argument is the next directory's offset, and 0 ends a chain.
    primary.AppendTo(block, primaryOffset, thumbnailDirectoryOffset);
    exif.AppendTo(block, exifOffset, 0);
    thumbnail.AppendTo(block, thumbnailDirectoryOffset, 0);
    block.insert(block.end(), thumbnailJpeg.begin(), thumbnailJpeg.end());
    return block;
}

}
