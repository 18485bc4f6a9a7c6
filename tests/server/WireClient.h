#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "engine/core/Json.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/Envelope.h"

namespace Testing {

/// Speaks to the server as the game does, over one connection with its own cookies, but waits for each answer.
class WireClient {
public:
    struct Exchange {
        long status = 0;  ///< 0 when there was no answer
        std::string body;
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
        const auto packet = envelope.Decode(Post(envelope.Encode({packetId, json})).body);
        return packet ? std::optional(packet->packet_data) : std::nullopt;
    }

    template <class P>
    typename P::Res Send(const typename P::Req& req = {}) {
        return Engine::FromJson<typename P::Res>(TrySend(P::Id, Engine::ToJson(req)).value());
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
        curl_easy_perform(curl.get());
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &exchange.status);
        return exchange;
    }

    std::string url;
    Lurewick::Packet::Envelope envelope = Lurewick::Packet::Envelope::FromSettings();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace Testing
