#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace seven {

// One little-endian TIFF image file directory: its entries and the values too
// long to sit inside an entry, which follow the directory.
class TiffDirectory {
public:
    void AddAscii(std::uint16_t tag, std::string_view text);
    void AddShort(std::uint16_t tag, std::uint16_t value);
    void AddLong(std::uint16_t tag, std::uint32_t value);
    void AddRational(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator);
    void AddUndefined(std::uint16_t tag, std::span<std::uint8_t const> bytes);

    // Changes a LONG entry added before, for offsets known only once the layout is done.
    void SetLong(std::uint16_t tag, std::uint32_t value);

    // The size of the directory with its out-of-line values, which does not depend on any value.
    std::uint32_t EncodedSize() const;

    // `offset` is where the directory starts, counted from the TIFF header as all TIFF offsets are.
    void AppendTo(std::vector<std::uint8_t>& out, std::uint32_t offset, std::uint32_t nextDirectoryOffset) const;

private:
    enum class FieldType : std::uint16_t {
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
    };

    struct Entry {
        std::uint16_t tag;
        FieldType type;
        std::uint32_t count;
        std::vector<std::uint8_t> value;
    };

    void Add(std::uint16_t tag, FieldType type, std::uint32_t count, std::vector<std::uint8_t> value);
    std::vector<Entry> SortedEntries() const;

    std::vector<Entry> m_entries;
};

}
