/*
 * Looks a name up under :/resources/ in Qt's resource system and returns its bytes, or nothing
 * when there is no such resource.
 */
#include "platform/forms/TResources.h"

#include <QResource>
#include <QString>

namespace seven {

std::optional<TByteRun> TResources::Find(std::string_view name)
{
    QResource const resource(QStringLiteral(":/resources/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!resource.isValid())
        return std::nullopt;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // Uncompressed data stays in memory with the registered resource, so it can be used in
        // place.
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(resource.data());
        return TByteRun::Static({ bytes, static_cast<std::size_t>(resource.size()) });
    }
    // The unpacked array is gone when this function returns, hence the copy.
    QByteArray const unpacked = resource.uncompressedData();
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(unpacked.constData());
    return TByteRun::Copy({ bytes, static_cast<std::size_t>(unpacked.size()) });
}

}
