#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace seven {

// A read-only run of bytes that keeps its storage alive. Slices share the
// storage, so a picture can hold its bytes straight out of the embedded
// window description without copying them.
class TByteRun {
public:
    TByteRun() = default;

    // Bytes that live as long as the program, such as embedded resources.
    static TByteRun Static(std::span<std::uint8_t const> bytes);
    static TByteRun Copy(std::span<std::uint8_t const> bytes);
    static TByteRun Own(std::vector<std::uint8_t> bytes);

    std::span<std::uint8_t const> Bytes() const { return m_bytes; }
    std::uint8_t const* Data() const { return m_bytes.data(); }
    std::size_t Size() const { return m_bytes.size(); }
    bool Empty() const { return m_bytes.empty(); }

    // The bytes from offset on, at most count of them.
    TByteRun Slice(std::size_t offset, std::size_t count) const;

private:
    TByteRun(std::shared_ptr<void const> keeper, std::span<std::uint8_t const> bytes);

    std::shared_ptr<void const> m_keeper;
    std::span<std::uint8_t const> m_bytes;
};

}
