#pragma once

#include "net/zentrel/format/FixedWidth.h"

/// Untagged encoders for input that may not have arrived in full. A TryRead that answers false has consumed nothing and
/// leaves an empty value; Read throws TruncatedMessage instead. Unlike LiteFormat, a bool is read as one whole byte and
/// an IP address is in network order.
namespace Zentrel::LiteFormatExtensions {

void Write(IMessageOut& output, FixedWidth auto value) { WriteFixedWidth(output, value); }
void Write(IMessageOut& output, std::same_as<bool> auto value) { output.WriteFixed8(value); }
void Write(IMessageOut& output, std::string_view value);
void Write(IMessageOut& output, ByteSpan value);
void Write(IMessageOut& output, ByteSpan data, int offset, int length);
void Write(IMessageOut& output, const Guid& value);
void Write(IMessageOut& output, const IPAddress& value);
void Write(IMessageOut& output, const IPEndPoint& value);
void Write(IMessageOut& output, const SemVersion& value);
void Write(IMessageOut& output, const IGeneratedStruct& record);

bool TryRead(IMessageIn& input, FixedWidth auto& value) { return TryReadFixedWidth(input, value); }
bool TryRead(IMessageIn& input, bool& value);
bool TryRead(IMessageIn& input, std::string& value);
bool TryRead(IMessageIn& input, Bytes& value);
bool TryRead(IMessageIn& input, Guid& value);
bool TryRead(IMessageIn& input, IPAddress& value);
bool TryRead(IMessageIn& input, IPEndPoint& value);
bool TryRead(IMessageIn& input, SemVersion& value);

template <class T>
void Read(IMessageIn& input, T& value) {
    if (!TryRead(input, value)) throw MessageFormatException::TruncatedMessage();
}

template <class T>
T Read(IMessageIn& input) {
    T value{};
    Read(input, value);
    return value;
}

inline void WriteOptimalInt32(IMessageOut& output, int32_t value) { MessageFormat::WriteOptimalInt32(output, value); }
bool TryReadOptimalInt32(IMessageIn& input, int32_t& value);
void ReadOptimalInt32(IMessageIn& input, int32_t& value);
constexpr int GetByteLength_OptimalInt32(int32_t value) { return MessageFormat::GetByteLength_OptimalInt32(value); }

inline void WriteOptimalInt64(IMessageOut& output, int64_t value) { MessageFormat::WriteOptimalInt64(output, value); }
bool TryReadOptimalInt64(IMessageIn& input, int64_t& value);
void ReadOptimalInt64(IMessageIn& input, int64_t& value);
constexpr int GetByteLength_OptimalInt64(int64_t value) { return MessageFormat::GetByteLength_OptimalInt64(value); }

inline void WriteCounter32(IMessageOut& output, int32_t count) { WriteOptimalInt32(output, count); }
inline bool TryReadCounter32(IMessageIn& input, int32_t& count) { return TryReadOptimalInt32(input, count); }
inline void ReadCounter32(IMessageIn& input, int32_t& count) { ReadOptimalInt32(input, count); }
int32_t ReadCounter32(IMessageIn& input);
constexpr int GetByteLength_Counter32(int32_t count) { return GetByteLength_OptimalInt32(count); }

inline void WriteCounter64(IMessageOut& output, int64_t count) { WriteOptimalInt64(output, count); }
inline bool TryReadCounter64(IMessageIn& input, int64_t& count) { return TryReadOptimalInt64(input, count); }
inline void ReadCounter64(IMessageIn& input, int64_t& count) { ReadOptimalInt64(input, count); }
int64_t ReadCounter64(IMessageIn& input);
constexpr int GetByteLength_Counter64(int64_t count) { return GetByteLength_OptimalInt64(count); }

inline void WriteStruct(IMessageOut& output, const IGeneratedStruct& record) { Write(output, record); }

template <class T>
void ReadStruct(IMessageIn& input, T& record) {
    record = T();
    MessageFormat::ReadNested(input, record, ReadCounter32);
}

inline void ValidateRequiredByteLength(const IMessageIn& input, int length) {
    MessageFormat::ValidateRequiredByteLength(input, length);
}

}  // namespace Zentrel::LiteFormatExtensions
