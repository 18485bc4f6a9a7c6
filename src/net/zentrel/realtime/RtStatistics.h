/*
 * Keeps traffic totals, a transfer rate and a holding count for a host, along with small records
 * for messages and session keys. The two counters are built on atomics and take no lock.
 * `TransferSpeedMeter` is plain data: `Log` gathers bytes and `Update` turns them into a rate, so
 * calls on one meter must not overlap.
 */
#pragma once

#include <atomic>

#include "net/zentrel/format/MessageOut.h"
#include "net/zentrel/toolbox/Mathf.h"

// Counters and records for hosts.
namespace Zentrel::Realtime {

/// Safe from any thread.
class RtStatistics {
public:
    void LogSend(int length, int totalLength) { _sent.Log(length, totalLength); }
    void LogReceive(int length, int totalLength) { _received.Log(length, totalLength); }

    int64_t MessagesSent() const { return _sent.messages; }
    int64_t BytesSent() const { return _sent.bytes; }
    int64_t TotalBytesSent() const { return _sent.totalBytes; }
    int64_t MessagesReceived() const { return _received.messages; }
    int64_t BytesReceived() const { return _received.bytes; }
    int64_t TotalBytesReceived() const { return _received.totalBytes; }

private:
    struct Direction {
        // Each total is atomic by itself but the three are not updated as a unit, so a reader may
        // see a message counted before its bytes.
        void Log(int length, int totalLength) {
            ++messages;
            bytes += length;
            totalBytes += totalLength;
        }
        std::atomic<int64_t> messages, bytes, totalBytes;
    };

    Direction _sent, _received;
};

/// Bytes a second, over windows of at least a second. Times are in milliseconds.
class TransferSpeedMeter {
public:
    void Log(int byteCount, int64_t time) {
        _lastBytesInInterval += byteCount;
        _lastLoggedTime = time;
    }

    // Closes the window once at least 1000 ms have passed. With 3000 bytes logged and a window
    // begun at 0, `Update(1500)` gives 3000 / 1500 * 1000 = 2000 bytes a second, and the smoothed
    // speed moves from 0 to about 1400.
    void Update(int64_t time) {
        // With nothing logged the window start follows the clock, so idle time does not dilute the
        // rate of the next burst.
        if (_lastBytesInInterval == 0) _lastLongIntervalWorkTime = time;
        const int64_t elapsed = time - _lastLongIntervalWorkTime;
        if (elapsed < Window) return;
        _lastSpeed = static_cast<double>(_lastBytesInInterval) / static_cast<double>(elapsed) * 1000;
        _recentSpeed = Mathf::Lerp(static_cast<float>(_recentSpeed), static_cast<float>(_lastSpeed), Smoothing);
        _lastBytesInInterval = 0;
        _lastLongIntervalWorkTime = time;
    }

    void Reset(int64_t time) {
        *this = {};
        _lastLoggedTime = time;
    }

    // Strictly more than 5000 ms must have passed since the last `Log`; at exactly 5000 this is
    // still false.
    bool IsRemovingSafeForCalcSpeed(int64_t time) const { return time - _lastLoggedTime > IdleTime; }
    int LastSpeed() const { return static_cast<int>(_lastSpeed); }
    int RecentSpeed() const { return static_cast<int>(_recentSpeed); }

private:
    static constexpr int Window = 1000;
    static constexpr int IdleTime = 5000;
    static constexpr float Smoothing = 0.7f;

    double _lastSpeed = 0;
    double _recentSpeed = 0;
    int64_t _lastBytesInInterval = 0;
    int64_t _lastLongIntervalWorkTime = 0;
    int64_t _lastLoggedTime = 0;
};

/// Safe from any thread.
class HoldingCounter {
public:
    // Returns the count after the change, as one atomic step, so two threads cannot both get the
    // same result from concurrent increases.
    int64_t IncreaseHoldingCount() { return ++_count; }
    int64_t DecreaseHoldingCount() { return --_count; }
    int64_t HoldingCount() const { return _count; }

private:
    std::atomic<int64_t> _count;
};

enum class RtCompressionType { None, LZ4 };
enum class RtEncryptionType { None, ChaCha20 = 1, AES128 = 1 };

/// A message on its way through a host that compresses or encrypts.
struct RtSentMessage {
    RtCompressionType CompressionType{};
    RtEncryptionType EncryptionType{};
    bool IsEncoded = false;
    uint32_t Seq = 0;
    MessageOut Message;
    // A view that owns no bytes, so the buffer behind it must stay alive as long as this is read.
    ByteSpan EncodedMessage;
};

struct RtSessionKey {
    /// Keys stay out of logs.
    std::string ToString() const { return "{}"; }

    Bytes AesKey;
    Bytes ChachaKey;
};

}  // namespace Zentrel::Realtime
