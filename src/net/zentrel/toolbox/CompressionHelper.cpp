#include "net/zentrel/toolbox/CompressionHelper.h"

#include <zlib.h>

#include <memory>

namespace Zentrel::CompressionHelper {
namespace {

/// The largest window, and the offset that asks for a gzip header and trailer.
constexpr int GzipWindowBits = MAX_WBITS + 16;
constexpr int DefaultMemoryLevel = 8;

/// Runs an initialised stream over all of the input, and ends it.
Bytes Pump(z_stream& stream, ByteSpan input, int (*step)(z_stream*, int), int flush, int (*end)(z_stream*)) {
    const std::unique_ptr<z_stream, int (*)(z_stream*)> cleanup(&stream, end);
    stream.next_in = const_cast<uint8_t*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    Bytes output;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        output.resize(stream.total_out + BUFFER_SIZE);
        stream.next_out = output.data() + stream.total_out;
        stream.avail_out = BUFFER_SIZE;
        result = step(&stream, flush);
        if (result != Z_OK && result != Z_STREAM_END)
            throw InvalidDataException(stream.msg ? stream.msg : "The gzip data is cut short.");
    }
    output.resize(stream.total_out);
    return output;
}

}  // namespace

Bytes CompressByteArray(ByteSpan inputData, CompressionLevel compressionLevel) {
    constexpr std::array Levels{Z_DEFAULT_COMPRESSION, Z_BEST_SPEED, Z_NO_COMPRESSION};
    const int level = Levels.at(static_cast<size_t>(compressionLevel));
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, GzipWindowBits, DefaultMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    return Pump(stream, inputData, deflate, Z_FINISH, deflateEnd);
}

Bytes DecompressByteArray(ByteSpan inputData) {
    if (inputData.empty()) return {};
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) throw std::bad_alloc();
    return Pump(stream, inputData, inflate, Z_NO_FLUSH, inflateEnd);
}

}  // namespace Zentrel::CompressionHelper
