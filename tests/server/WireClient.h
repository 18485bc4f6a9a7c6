#pragma once

#include <curl/curl.h>

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "engine/core/Json.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/Envelope.h"
#include "net/packet/records/PacketList.h"

namespace Testing {

/// Speaks to the server as the game does, over one connection with its own cookies, but waits for each answer.
class WireClient {
public:
    struct Exchange {
        long status = 0;  ///< 0 when there was no answer
        std::string body;
        std::string error;  ///< why there was no answer, when there was none
    };

    explicit WireClient(std::string serverUrl) : url(std::move(serverUrl)) {
        curl_easy_setopt(curl.get(), CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(
            curl.get(), CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* text) {
                static_cast<std::string*>(text)->append(data, size);
                return size;
            });
    }

    /// Connects from this address of the machine's, such as "127.0.0.7", as a player elsewhere would; by default the
    /// system picks one.
    WireClient& From(const std::string& address) {
        curl_easy_setopt(curl.get(), CURLOPT_INTERFACE, address.c_str());
        return *this;
    }

    /// Gives up on an answer that takes longer; the default is a minute.
    WireClient& Within(std::chrono::milliseconds limit) {
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
        return *this;
    }

    Exchange Get(const std::string& path) {
        curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
        return Perform(path);
    }

    /// How a payload is sent: as the game would choose for its length, or always in one encoding.
    enum class Form { AsTheGame, Multipart, UrlEncoded };

    /// In the encoding that `form` names.
    Exchange Post(const std::string& payload, const std::string& path = "/game") {
        constexpr size_t LongestUrlEncoded = 256;
        if (form == Form::Multipart || (form == Form::AsTheGame && payload.size() > LongestUrlEncoded)) {
            const std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(curl.get()),
                                                                             curl_mime_free);
            curl_mimepart* part = curl_mime_addpart(form.get());
            curl_mime_name(part, "payload");
            curl_mime_data(part, payload.data(), payload.size());
            curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, form.get());
            return Perform(path);
        }
        const std::unique_ptr<char, decltype(&curl_free)> escaped(curl_easy_escape(curl.get(), payload.c_str(), 0),
                                                                  curl_free);
        const std::string fields = std::string("payload=") + escaped.get();
        curl_easy_setopt(curl.get(), CURLOPT_COPYPOSTFIELDS, fields.c_str());
        return Perform(path);
    }

    /// The JSON of the answer, if one came.
    std::optional<std::string> TrySend(int packetId, const std::string& json) {
        last = Post(envelope.Encode({packetId, json}));
        const auto packet = envelope.Decode(last.body);
        return packet ? std::optional(packet->packet_data) : std::nullopt;
    }

    /// Throws std::runtime_error, saying what was asked and what came back, when no answer came.
    template <class P>
    typename P::Res Send(const typename P::Req& req = {}) {
        const std::string asked = Engine::ToJson(req);
        const std::optional<std::string> answer = TrySend(P::Id, asked);
        if (!answer) throw std::runtime_error(Unanswered(P::Id, asked));
        return Engine::FromJson<typename P::Res>(*answer);
    }

    int LogIn(const std::string& device, const std::string& market = "") {
        const auto res = Send<Lurewick::Packet::LoginPacket>({{}, market, 2, device, 2, "us"});
        serial = res.user_sn;
        return res.error_code;
    }

    int64_t serial = 0;
    Form form = Form::AsTheGame;

private:
    Exchange Perform(const std::string& path) {
        Exchange exchange;
        curl_easy_setopt(curl.get(), CURLOPT_URL, (url + path).c_str());
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &exchange.body);
        const CURLcode result = curl_easy_perform(curl.get());
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &exchange.status);
        if (result != CURLE_OK) exchange.error = curl_easy_strerror(result);
        return exchange;
    }

    std::string Unanswered(int packetId, const std::string& asked) const {
        constexpr size_t Shown = 200;
        const auto shorten = [](const std::string& text) {
            return text.size() > Shown ? text.substr(0, Shown) + "..." : text;
        };
        const std::string came = last.status == 0
                                     ? fmt::format("no answer ({})", last.error.empty() ? "none given" : last.error)
                                     : fmt::format("status {} with {}", last.status,
                                                   last.body.empty() ? "no body" : "\"" + shorten(last.body) + "\"");
        return fmt::format("Asked {} {} of {}, and got {} in place of a packet",
                           Engine::EnumName(Lurewick::Packet::PacketList{packetId}), shorten(asked), url, came);
    }

    std::string url;
    Exchange last;
    Lurewick::Packet::Envelope envelope = Lurewick::Packet::Envelope::FromSettings();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace Testing
