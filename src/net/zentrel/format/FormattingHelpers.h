#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace Zentrel {

/// The process-wide limits. Change them only before the first buffer is made.
struct MessageFormatConfig {
    static inline int MessageMinLength = 128;
    static inline int MessageMaxLength = 0x100000;
    static inline int MaxCollectionElementCount = 0x10000;
    static inline int DefaultRecursionLimit = 128;
};

/// Zig-zag coding, and the sizes of encoded numbers.
struct FormattingHelpers {
    static constexpr int MaxVarint8Length = 2, MaxVarint16Length = 3, MaxVarint32Length = 5, MaxVarint64Length = 10;

    /// 0, -1, 1, -2 become 0, 1, 2, 3, so that small negative numbers stay short.
    static constexpr uint64_t ZigZagEncode64(int64_t n) { return (uint64_t(n) << 1) ^ uint64_t(n >> 63); }
    static constexpr uint32_t ZigZagEncode32(int32_t n) { return uint32_t(ZigZagEncode64(n)); }
    static constexpr uint16_t ZigZagEncode16(int16_t n) { return uint16_t(ZigZagEncode64(n)); }
    static constexpr uint8_t ZigZagEncode8(int8_t n) { return uint8_t(ZigZagEncode64(n)); }
    static constexpr int64_t ZigZagDecode64(uint64_t code) { return int64_t((code >> 1) ^ (0 - (code & 1))); }
    static constexpr int32_t ZigZagDecode32(uint32_t code) { return int32_t(ZigZagDecode64(code)); }
    static constexpr int16_t ZigZagDecode16(uint16_t code) { return int16_t(ZigZagDecode64(code)); }
    static constexpr int8_t ZigZagDecode8(uint8_t code) { return int8_t(ZigZagDecode64(code)); }

    static constexpr int GetByteLength_Varint64(uint64_t value) { return (int(std::bit_width(value | 1)) + 6) / 7; }
    static constexpr int GetByteLength_Varint32(uint32_t value) { return GetByteLength_Varint64(value); }
    static constexpr int GetByteLength_Varint16(uint16_t value) { return GetByteLength_Varint64(value); }
    static constexpr int GetByteLength_Varint8(uint8_t value) { return GetByteLength_Varint64(value); }
    static constexpr int GetByteLength_Varint32SignExtended(int32_t value) { return GetByteLength_Varint64(value); }
    static constexpr int GetByteLength_Varint16SignExtended(int16_t value) { return GetByteLength_Varint64(value); }
    static constexpr int GetByteLength_Varint8SignExtended(int8_t value) { return GetByteLength_Varint64(value); }

    static constexpr int GetByteLength_OptimalInt64(int64_t n) { return GetByteLength_Varint64(ZigZagEncode64(n)); }
    static constexpr int GetByteLength_OptimalInt32(int32_t n) { return GetByteLength_OptimalInt64(n); }
    static constexpr int GetByteLength_Counter64(int64_t count) { return GetByteLength_OptimalInt64(count); }
    static constexpr int GetByteLength_Counter(int32_t count) { return GetByteLength_OptimalInt64(count); }
    static constexpr int GetByteLength_LengthPrefixed(int length) { return length + GetByteLength_Counter(length); }
};

}  // namespace Zentrel
