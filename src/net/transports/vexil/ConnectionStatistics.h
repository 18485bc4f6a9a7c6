#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <numeric>

namespace Vexil {

/// A connection's traffic. Total bytes include the framing. Safe from any thread, though a sum is no snapshot.
class ConnectionStatistics {
public:
    void LogUnreliableSend(int64_t dataLength, int64_t totalLength) { sent.Log(Unreliable, dataLength, totalLength); }
    void LogReliableSend(int64_t dataLength, int64_t totalLength) { sent.Log(Reliable, dataLength, totalLength); }
    void LogFragmentedSend(int64_t dataLength, int64_t totalLength) { sent.Log(Fragmented, dataLength, totalLength); }
    void LogAcknowledgementSend(int64_t totalLength) { sent.Log(Acknowledgement, 0, totalLength); }
    void LogHelloSend(int64_t totalLength) { sent.Log(Hello, 0, totalLength); }

    int64_t UnreliableMessagesSent() const { return sent.messages[Unreliable]; }
    int64_t ReliableMessagesSent() const { return sent.messages[Reliable]; }
    int64_t FragmentedMessagesSent() const { return sent.messages[Fragmented]; }
    int64_t AcknowledgementMessagesSent() const { return sent.messages[Acknowledgement]; }
    int64_t HelloMessagesSent() const { return sent.messages[Hello]; }
    int64_t MessagesSent() const { return sent.Messages(); }
    int64_t DataBytesSent() const { return sent.dataBytes; }
    int64_t TotalBytesSent() const { return sent.totalBytes; }

    void LogUnreliableReceive(int64_t dataLength, int64_t totalLength) {
        received.Log(Unreliable, dataLength, totalLength);
    }
    void LogReliableReceive(int64_t dataLength, int64_t totalLength) {
        received.Log(Reliable, dataLength, totalLength);
    }
    void LogFragmentedReceive(int64_t dataLength, int64_t totalLength) {
        received.Log(Fragmented, dataLength, totalLength);
    }
    void LogAcknowledgementReceive(int64_t totalLength) { received.Log(Acknowledgement, 0, totalLength); }
    void LogHelloReceive(int64_t totalLength) { received.Log(Hello, 0, totalLength); }

    int64_t UnreliableMessagesReceived() const { return received.messages[Unreliable]; }
    int64_t ReliableMessagesReceived() const { return received.messages[Reliable]; }
    int64_t FragmentedMessagesReceived() const { return received.messages[Fragmented]; }
    int64_t AcknowledgementMessagesReceived() const { return received.messages[Acknowledgement]; }
    int64_t HelloMessagesReceived() const { return received.messages[Hello]; }
    int64_t MessagesReceived() const { return received.Messages(); }
    int64_t DataBytesReceived() const { return received.dataBytes; }
    int64_t TotalBytesReceived() const { return received.totalBytes; }

private:
    enum Kind { Unreliable, Reliable, Fragmented, Acknowledgement, Hello, KindCount };

    struct Direction {
        void Log(Kind kind, int64_t dataLength, int64_t totalLength) {
            ++messages[kind];
            dataBytes += dataLength;
            totalBytes += totalLength;
        }
        int64_t Messages() const { return std::accumulate(messages.begin(), messages.end(), int64_t{0}); }

        std::array<std::atomic<int64_t>, KindCount> messages;
        std::atomic<int64_t> dataBytes;
        std::atomic<int64_t> totalBytes;
    };

    Direction sent;
    Direction received;
};

}  // namespace Vexil
