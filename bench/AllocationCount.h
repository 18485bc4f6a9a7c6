#pragma once

#include <cstdint>

/// How often the calling thread has called operator new so far.
std::int64_t AllocationCount();
