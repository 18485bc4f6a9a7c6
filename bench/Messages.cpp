/*
 * Compares writing and reading a serialized letter with a plain memcpy of the same bytes, at two
 * attachment sizes. Each benchmark builds its letter before the timed loop and reports bytes per
 * second, so the three can be set side by side. Writing must also get by without allocating once
 * its buffer has grown.
 */
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/AllocationCount.h"
#include "tests/net/zentrel/SampleRecords.h"

namespace {

using namespace Zentrel;

/// Nine fields, one of them a nested record, and an attachment of the benchmark's size.
Testing::Letter LetterFor(const benchmark::State& state) {
    auto letter = Testing::SampleLetter();
    letter.attachment = Bytes(state.range(), 0x5A);
    return letter;
}

// The argument reaches LetterFor through state.range() and is the attachment's length in bytes.
void Sizes(benchmark::internal::Benchmark* benchmark) { benchmark->Arg(16)->Arg(4096); }

/// The baseline.
void CopyMessage(benchmark::State& state) {
    const Bytes source = ZentrelSerializer::Serialize(LetterFor(state));
    Bytes target(source.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcpy(target.data(), source.data(), source.size()));
        // Makes the compiler treat the copied bytes as read, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(source));
}
BENCHMARK(CopyMessage)->Apply(Sizes);

void WriteMessage(benchmark::State& state) {
    const auto letter = LetterFor(state);
    MessageOut output;
    // This first write grows the buffer to the message's size before the allocations are counted.
    FlexFormat::WriteStruct(output, letter);
    const int64_t before = AllocationCount();
    for (auto _ : state) {
        // Rewinds, so that each pass writes over the last one and Length() below is that of a
        // single message.
        output.SetLength(0);
        FlexFormat::WriteStruct(output, letter);
        benchmark::ClobberMemory();
    }
    const int64_t allocations = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.SetBytesProcessed(state.iterations() * output.Length());
    if (allocations > 0) state.SkipWithError("writing into a reused buffer must not allocate");
}
BENCHMARK(WriteMessage)->Apply(Sizes);

void ReadMessage(benchmark::State& state) {
    const Bytes source = ZentrelSerializer::Serialize(LetterFor(state));
    // The result is a new letter each time, so its own allocations are part of the time; none are
    // counted here.
    for (auto _ : state) benchmark::DoNotOptimize(ZentrelSerializer::Deserialize<Testing::Letter>(source));
    state.SetBytesProcessed(state.iterations() * std::ssize(source));
}
BENCHMARK(ReadMessage)->Apply(Sizes);

}  // namespace
