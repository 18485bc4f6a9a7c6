#pragma once

#include "net/transports/io/Task.h"
#include "net/zentrel/base/Utility.h"

namespace Zentrel {

class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(const std::string& objectName)
        : InvalidOperationException(objectName + " has been disposed.") {}
};

class TimeoutException : public IOException {
public:
    TimeoutException() : IOException("The operation timed out.") {}
};

/// An error's type and message.
inline std::string FullText(const std::exception& error) { return TypeName(typeid(error)) + ": " + error.what(); }

/// A medium that bytes flow through.
class Stream {
public:
    virtual ~Stream() = default;

    /// At least one byte, or none at the end of the data.
    virtual Task<int> ReadAsync(MutableByteSpan buffer, CancellationToken token) = 0;
    virtual Task<> WriteAsync(ByteSpan data, CancellationToken token) = 0;
    virtual Task<> FlushAsync(CancellationToken) { return Task<>::Completed(); }
    virtual void Dispose() = 0;
};

}  // namespace Zentrel
