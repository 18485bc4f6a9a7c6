#pragma once

#include <cstdint>
#include <mutex>

namespace Zentrel {

/// Makes ids that rise with time and are unique for each datacenter and worker. From the top: milliseconds since 2017,
/// object type, datacenter, worker, and a sequence within the millisecond. Safe from any thread.
class UID64Generator {
public:
    /// As SystemClock::Milliseconds.
    static constexpr int64_t Epoch = 63'618'825'600'000;
    static constexpr int SequenceBits = 13, WorkerIdBits = 2, DatacenterIdBits = 2, ObjectTypeBits = 5,
                         TimestampBits = 42;
    static constexpr int WorkerIdShift = SequenceBits;
    static constexpr int DatacenterIdShift = WorkerIdShift + WorkerIdBits;
    static constexpr int ObjectTypeShift = DatacenterIdShift + DatacenterIdBits;
    static constexpr int TimestampShift = ObjectTypeShift + ObjectTypeBits;
    static constexpr int64_t SequenceMask = (1 << SequenceBits) - 1;
    static constexpr int64_t MaxWorkerId = (1 << WorkerIdBits) - 1;
    static constexpr int64_t MaxDatacenterId = (1 << DatacenterIdBits) - 1;
    static constexpr int64_t MaxObjectType = (1 << ObjectTypeBits) - 1;
    static constexpr int64_t MaxTimestamp = (int64_t{1} << TimestampBits) - 1;

    UID64Generator(int64_t datacenterId, int64_t workerId, int64_t sequence = 0);
    static UID64Generator& Default();

    /// Throws when the clock has gone backwards, and waits when this millisecond's ids are used up.
    int64_t NextId(int objectType);

private:
    int64_t datacenterId;
    int64_t workerId;
    int64_t sequence;
    int64_t lastTimestamp = -1;
    std::mutex lock;
};

}  // namespace Zentrel
