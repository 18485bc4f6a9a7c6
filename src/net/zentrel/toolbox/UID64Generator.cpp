/*
 * Builds each id under a lock from the clock, the object type, the two machine numbers and a
 * sequence that tells apart ids of the same millisecond.
 */
#include "net/zentrel/toolbox/UID64Generator.h"

#include "net/zentrel/base/PreValidations.h"
#include "net/zentrel/runtime/Clocks.h"

namespace Zentrel {
namespace {

// Both ends are allowed. A larger value would spill into the neighbouring field of the id.
int64_t UpTo(int64_t highest, int64_t value, const char* paramName) {
    if (value < 0 || value > highest) throw ArgumentOutOfRangeException(paramName);
    return value;
}

}  // namespace

UID64Generator::UID64Generator(int64_t datacenterId, int64_t workerId, int64_t sequence)
    : datacenterId(UpTo(MaxDatacenterId, datacenterId, "datacenterId")),
      workerId(UpTo(MaxWorkerId, workerId, "workerId")),
      sequence(UpTo(SequenceMask, sequence, "sequence")) {}

// The language makes a local static once, at first use, even when threads race.
UID64Generator& UID64Generator::Default() {
    static UID64Generator generator(0, 0);
    return generator;
}

int64_t UID64Generator::NextId(int objectType) {
    const int64_t type = UpTo(MaxObjectType, objectType, "objectType");
    const std::scoped_lock guard(lock);
    int64_t now = SystemClock::Milliseconds();
    PreValidations::CheckState(now >= lastTimestamp,
                               "Clock is moving backwards. It is assumed that the system clock is adjusted "
                               "arbitrarily, and ID can not be normally issued.");
    // After 8191 the mask wraps the sequence to 0, and the loop holds the lock until the next
    // millisecond. A fresh millisecond also starts at 0 but passes straight through.
    sequence = now == lastTimestamp ? (sequence + 1) & SequenceMask : 0;
    while (sequence == 0 && now <= lastTimestamp) now = SystemClock::Milliseconds();
    lastTimestamp = now;
    return (now - Epoch) << TimestampShift | type << ObjectTypeShift | datacenterId << DatacenterIdShift |
           workerId << WorkerIdShift | sequence;
}

}  // namespace Zentrel
