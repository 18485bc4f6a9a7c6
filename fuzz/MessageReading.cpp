#include <cstdlib>

#include "net/zentrel/dynamic/DynamicType.h"
#include "net/zentrel/format/LiteFormatExtensions.h"
#include "tests/net/zentrel/SampleRecords.h"

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));

namespace {

using namespace Zentrel;
using Reader = void (*)(IMessageIn&);

/// While an input is being read: no single allocation may be out of proportion to it.
thread_local size_t largestAllocation = SIZE_MAX;

/// Whatever reads as a record must be written at its counted size, and read back the same.
template <class Record>
void ReadRecord(IMessageIn& input) {
    const auto record = FlexFormat::ReadStruct<Record>(input);
    const Bytes written = ZentrelSerializer::Serialize(record);
    if (std::ssize(written) != FlexFormat::GetByteLength_Struct(record) ||
        ZentrelSerializer::Serialize(ZentrelSerializer::Deserialize<Record>(written)) != written) {
        std::abort();
    }
}

template <class T>
void ReadUntagged(IMessageIn& input) {
    LiteFormat::Read<T>(input);
}

template <class T>
void ReadDynamic(IMessageIn& input) {
    FlexFormat::ReadDynamic<T>(input);
}

/// A refusal must consume nothing.
template <class T>
void TryRead(IMessageIn& input) {
    const int start = input.Position();
    if (T value; !LiteFormatExtensions::TryRead(input, value) && input.Position() != start) std::abort();
}

constexpr Reader Readers[] = {
    ReadRecord<Testing::Letter>,
    ReadRecord<Testing::Greeting>,
    ReadRecord<Testing::Chain>,
    ReadUntagged<std::string>,
    ReadUntagged<ByteArray>,
    ReadUntagged<IPEndPoint>,
    ReadUntagged<Testing::Letter>,
    TryRead<Bytes>,
    TryRead<SemVersion>,
    TryRead<IPEndPoint>,
    TryRead<DateTime>,
    TryRead<Guid>,
    ReadDynamic<Bytes>,
    ReadDynamic<std::vector<std::string>>,
    ReadDynamic<std::list<std::map<std::string, std::vector<int64_t>>>>,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) {
            if (size > largestAllocation) __builtin_trap();
        },
        [](const volatile void*) {});
    return 0;
}

/// The first byte picks a reader for the rest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    MessageIn input(ByteSpan(data + 1, size - 1));
    largestAllocation = 4096 + 2 * sizeof(std::string) * size;
    try {
        Readers[data[0] % std::size(Readers)](input);
    } catch (const Exception&) {
        // Malformed input is refused; only the framework's own errors may do that.
    }
    largestAllocation = SIZE_MAX;
    if (input.IsViewAdjusted() || input.ReadableLength() < 0) std::abort();
    return 0;
}
