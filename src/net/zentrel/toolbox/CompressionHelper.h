#pragma once

#include "net/zentrel/base/Errors.h"
#include "net/zentrel/base/Values.h"

namespace Zentrel {

enum class CompressionLevel { Optimal, Fastest, NoCompression };

class InvalidDataException : public Exception {
    using Exception::Exception;
};

/// Whole arrays to and from the gzip format.
namespace CompressionHelper {

constexpr int BUFFER_SIZE = 16384;

Bytes CompressByteArray(ByteSpan inputData, CompressionLevel compressionLevel = CompressionLevel::Optimal);
/// Throws InvalidDataException for data that is damaged or cut short.
Bytes DecompressByteArray(ByteSpan inputData);

}  // namespace CompressionHelper

namespace CompressionHelpers = CompressionHelper;

}  // namespace Zentrel
