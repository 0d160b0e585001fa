#include "TiffDirectory.h"

#include <algorithm>
#include <stdexcept>

namespace seven {

namespace {

constexpr std::uint32_t InlineValueBytes = 4;

void AppendShort(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendLong(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

std::vector<std::uint8_t> LongBytes(std::uint32_t value)
{
    std::vector<std::uint8_t> bytes;
    AppendLong(bytes, value);
    return bytes;
}

// Out-of-line values start on a word boundary, as TIFF asks.
std::uint32_t PaddedSize(std::size_t size)
{
    return static_cast<std::uint32_t>((size + 1) & ~std::size_t { 1 });
}

}

void TiffDirectory::Add(std::uint16_t tag, FieldType type, std::uint32_t count, std::vector<std::uint8_t> value)
{
    auto const sameTag = [tag](Entry const& entry) { return entry.tag == tag; };
    if (std::any_of(m_entries.begin(), m_entries.end(), sameTag))
        throw std::logic_error("a TIFF directory holds each tag once");
    m_entries.push_back({ tag, type, count, std::move(value) });
}

void TiffDirectory::AddAscii(std::uint16_t tag, std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    auto const count = static_cast<std::uint32_t>(bytes.size());
    Add(tag, FieldType::Ascii, count, std::move(bytes));
}

void TiffDirectory::AddShort(std::uint16_t tag, std::uint16_t value)
{
    std::vector<std::uint8_t> bytes;
    AppendShort(bytes, value);
    Add(tag, FieldType::Short, 1, std::move(bytes));
}

void TiffDirectory::AddLong(std::uint16_t tag, std::uint32_t value)
{
    Add(tag, FieldType::Long, 1, LongBytes(value));
}

void TiffDirectory::AddRational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator)
{
    std::vector<std::uint8_t> bytes;
    AppendLong(bytes, numerator);
    AppendLong(bytes, denominator);
    Add(tag, FieldType::Rational, 1, std::move(bytes));
}

void TiffDirectory::AddUndefined(std::uint16_t tag, std::span<std::uint8_t const> bytes)
{
    Add(tag, FieldType::Undefined, static_cast<std::uint32_t>(bytes.size()), { bytes.begin(), bytes.end() });
}

void TiffDirectory::SetLong(std::uint16_t tag, std::uint32_t value)
{
    for (auto& entry : m_entries) {
        if (entry.tag == tag && entry.type == FieldType::Long && entry.count == 1) {
            entry.value = LongBytes(value);
            return;
        }
    }
    throw std::logic_error("no LONG entry with that tag to change");
}

std::vector<TiffDirectory::Entry> TiffDirectory::SortedEntries() const
{
    auto entries = m_entries;
    std::sort(entries.begin(), entries.end(), [](Entry const& a, Entry const& b) { return a.tag < b.tag; });
    return entries;
}

std::uint32_t TiffDirectory::EncodedSize() const
{
    std::uint32_t size = 2 + 12 * static_cast<std::uint32_t>(m_entries.size()) + 4;
    for (auto const& entry : m_entries) {
        if (entry.value.size() > InlineValueBytes)
            size += PaddedSize(entry.value.size());
    }
    return size;
}

void TiffDirectory::AppendTo(std::vector<std::uint8_t>& out, std::uint32_t offset, std::uint32_t nextDirectoryOffset) const
{
    auto const entries = SortedEntries();
    std::uint32_t valueOffset = offset + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
    std::vector<std::uint8_t> outOfLine;

    AppendShort(out, static_cast<std::uint16_t>(entries.size()));
    for (auto const& entry : entries) {
        AppendShort(out, entry.tag);
        AppendShort(out, static_cast<std::uint16_t>(entry.type));
        AppendLong(out, entry.count);
        if (entry.value.size() <= InlineValueBytes) {
            // Short values sit left-justified in the four value bytes.
            auto value = entry.value;
            value.resize(InlineValueBytes, 0);
            out.insert(out.end(), value.begin(), value.end());
        } else {
            AppendLong(out, valueOffset);
            outOfLine.insert(outOfLine.end(), entry.value.begin(), entry.value.end());
            outOfLine.resize(PaddedSize(outOfLine.size()), 0);
            valueOffset += PaddedSize(entry.value.size());
        }
    }
    AppendLong(out, nextDirectoryOffset);
    out.insert(out.end(), outOfLine.begin(), outOfLine.end());
}

}
