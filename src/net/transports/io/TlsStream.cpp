/*
 * Runs TLS over memory buffers, so that the library does no I/O itself: DriveAsync carries its
 * bytes between those buffers and the inner stream. Each Authenticate method has Prepare build a
 * session from the settings, picks the server or client role and then runs the handshake; reads
 * and writes fail until that session exists. During the handshake the library calls back into
 * Verifier, which gathers name and chain errors and leaves the verdict to the validator.
 * Operations share the session and a single transfer buffer, so they must not overlap.
 */
#include "net/transports/io/TlsStream.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace Zentrel {
namespace {

constexpr int LongestRecord = SSL3_RT_MAX_PLAIN_LENGTH;

// Peeks at the newest error and then empties the whole queue, so older entries are dropped with
// it. The reason is null when the queue is empty or the code has no text.
std::string TakeLibraryError() {
    const char* reason = ERR_reason_error_string(ERR_peek_last_error());
    ERR_clear_error();
    return reason ? reason : "unknown error";
}

void Require(bool succeeded, const std::string& step) {
    if (!succeeded) throw AuthenticationException("Could not " + step + ": " + TakeLibraryError());
}

// The caller only borrows the pointer, so a reference is added first; the deleter later gives back
// just that one.
std::shared_ptr<X509> Share(X509* certificate) {
    X509_up_ref(certificate);
    return {certificate, X509_free};
}

void UseCertificate(SSL_CTX* context, const X509Certificate& certificate) {
    Require(SSL_CTX_use_certificate(context, certificate.Handle.get()) == 1, "use the certificate");
    // The certificate must already be set, because the library checks the key against it. A
    // certificate loaded without a key fails here.
    Require(SSL_CTX_use_PrivateKey(context, certificate.PrivateKey.get()) == 1, "use the private key");
    for (const auto& issuer : certificate.Issuers)
        Require(SSL_CTX_add1_chain_cert(context, issuer.get()) == 1, "use an issuer");
}

void SetUpTrust(SSL_CTX* context, const TlsSettings& settings) {
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    if (settings.TrustedRoots.empty()) SSL_CTX_set_default_verify_paths(context);
    for (const auto& root : settings.TrustedRoots)
        Require(X509_STORE_add_cert(store, root.Handle.get()) == 1, "trust a root");
    // Every handshake asks whether the peer's certificate was revoked; one whose issuer's list is not at hand has an
    // unknown status, which is a chain error.
    X509_STORE_set_flags(store, X509_V_FLAG_CRL_CHECK);
    // The check flag is already set, so leaving here does not turn revocation off: a list that
    // cannot be found still counts as a chain error.
    if (settings.RevocationList.empty()) return;
    X509_LOOKUP* lookup = X509_STORE_add_lookup(store, X509_LOOKUP_file());
    // The call returns how many lists it read, so a file that holds none fails like an unreadable
    // one.
    Require(X509_load_crl_file(lookup, settings.RevocationList.c_str(), X509_FILETYPE_PEM) > 0,
            "read " + settings.RevocationList.string());
}

/// A root vouches for itself: no issuer lists it as revoked.
int PassRootsRevocation(int ok, X509_STORE_CTX* store) {
    // Only a missing list is reconsidered; other verdicts pass through unchanged. A self-signed
    // certificate that is not trusted therefore still fails, by its own error.
    if (ok || X509_STORE_CTX_get_error(store) != X509_V_ERR_UNABLE_TO_GET_CRL) return ok;
    X509* certificate = X509_STORE_CTX_get_current_cert(store);
    return certificate && (X509_get_extension_flags(certificate) & EXFLAG_SS) ? 1 : 0;
}

bool IsFor(X509* certificate, const std::string& host) {
    if (IPAddress::TryParse(host)) return X509_check_ip_asc(certificate, host.c_str(), 0) == 1;
    return X509_check_host(certificate, host.data(), host.size(), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS, nullptr) == 1;
}

}  // namespace

// Goes through the file twice, first for certificates and then for the key, so the key may stand
// anywhere in it. The order of the certificates matters: the first becomes Handle, the rest
// Issuers.
X509Certificate X509Certificate::Load(const std::filesystem::path& certificatePath) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(certificatePath.c_str(), "r"), BIO_free);
    const auto next = [&] { return PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr); };
    X509Certificate loaded;
    if (file) loaded.Handle.reset(next(), X509_free);
    Require(loaded.Handle != nullptr, "read a certificate from " + certificatePath.string());
    while (X509* issuer = next()) loaded.Issuers.emplace_back(issuer, X509_free);
    BIO_reset(file.get());
    char noPassword[] = "";
    // A password argument is passed because without one the library would ask for it at the
    // terminal. If no key can be read, PrivateKey stays null and loading still succeeds.
    loaded.PrivateKey.reset(PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, noPassword), EVP_PKEY_free);
    // Running out of certificates, or finding no key, leaves errors in the queue that a later
    // failure could report as its own.
    ERR_clear_error();
    return loaded;
}

std::string X509Certificate::Subject() const {
    char text[256] = {};
    X509_NAME_oneline(X509_get_subject_name(Handle.get()), text, sizeof(text));
    return text;
}

struct TlsStream::Verifier {
    static int Verify(X509_STORE_CTX* store, void* argument) noexcept {
        const auto& stream = *static_cast<TlsStream*>(argument);
        X509* peer = X509_STORE_CTX_get0_cert(store);
        // Must come before X509_verify_cert below, which consults this callback about the problems
        // it finds.
        X509_STORE_CTX_set_verify_cb(store, PassRootsRevocation);
        const SslPolicyErrors errors{
            .RemoteCertificateNameMismatch = !SSL_is_server(stream.session.get()) && !IsFor(peer, stream.targetHost),
            .RemoteCertificateChainErrors = X509_verify_cert(store) != 1};
        X509Certificate certificate{.Handle = Share(peer)};
        const auto* sent = X509_STORE_CTX_get0_untrusted(store);
        // The peer's own certificate is at index 0 and is already the Handle, so the issuers start
        // at 1. A null list has the size -1 and adds none.
        for (int index = 1; index < sk_X509_num(sent); ++index)
            certificate.Issuers.push_back(Share(sk_X509_value(sent, index)));

        const auto& validator = stream.settings.CertValidator;
        try {
            if (validator ? validator(certificate, errors) : DefaultCertificateValidator(certificate, errors)) return 1;
        } catch (...) {
            // An exception cannot pass through the library, and a validator that fails has not accepted.
        }
        // A chain failure has left its own code in the store. A refusal over the name alone, or by
        // the validator, has not, so one is set for the library to report.
        if (!errors.RemoteCertificateChainErrors) X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
        return 0;
    }
};

// The context must be complete before SSL_new, which copies its settings into the session. The
// session holds its own reference, so the context outlives the local pointer.
void TlsStream::Prepare(bool asksForCertificate) {
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_method()), SSL_CTX_free);
    Require(context != nullptr, "set up TLS");
    // Protocols is compared as a whole, not flag by flag: 0 and 3 (both flags) allow 1.2 and
    // newer, 1 allows exactly 1.2, and 2 allows 1.3 and newer.
    SSL_CTX_set_min_proto_version(context.get(),
                                  settings.Protocols == SslProtocols::Tls13 ? TLS1_3_VERSION : TLS1_2_VERSION);
    if (settings.Protocols == SslProtocols::Tls12) SSL_CTX_set_max_proto_version(context.get(), TLS1_2_VERSION);
    SSL_CTX_set_num_tickets(context.get(), 0);

    const auto& select = settings.LocalCertificateSelectionCallback;
    // A selector replaces the configured certificate altogether: if it returns nothing, none is
    // used.
    if (const auto own = select ? select(targetHost, settings.Certificate) : settings.Certificate)
        UseCertificate(context.get(), *own);
    if (asksForCertificate) {
        SetUpTrust(context.get(), settings);
        SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        // This replaces the library's whole chain check, so Verify has to call X509_verify_cert
        // itself. It receives this object's address, which must stay valid during the handshake.
        SSL_CTX_set_cert_verify_callback(context.get(), Verifier::Verify, this);
    }

    session.reset(SSL_new(context.get()), SSL_free);
    Require(session != nullptr, "set up TLS");
    // The session takes ownership of both buffers, the first for received bytes and the second for
    // bytes to send. An empty one reports "try again" rather than an end, which DriveAsync sees as
    // WANT_READ.
    SSL_set_bio(session.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    transfer.resize(SSL3_RT_MAX_PACKET_SIZE);
}

Task<> TlsStream::AuthenticateAsServerAsync() {
    Prepare(settings.CertValidator != nullptr);
    SSL_set_accept_state(session.get());
    return HandshakeAsync();
}

Task<> TlsStream::AuthenticateAsClientAsync(std::string target) {
    // Set before Prepare, which passes it to the certificate selector; Verify compares the
    // certificate with it later.
    targetHost = std::move(target);
    Prepare(true);
    // The server name extension carries host names only, so an address is not sent.
    if (!IPAddress::TryParse(targetHost))
        Require(SSL_set_tlsext_host_name(session.get(), targetHost.c_str()) == 1, "name the server");
    SSL_set_connect_state(session.get());
    return HandshakeAsync();
}

Task<> TlsStream::HandshakeAsync() {
    // A finished handshake returns 1, so 0 can only mean that the peer closed.
    if (co_await DriveAsync([this] { return SSL_do_handshake(session.get()); }, {}) == 0) {
        throw AuthenticationException("The peer closed the connection during the TLS handshake.");
    }
}

Task<int> TlsStream::ReadAsync(MutableByteSpan buffer, CancellationToken token) {
    // This 0 does not mean that the peer closed; it is returned before the state of the stream is
    // looked at.
    if (buffer.empty()) return Task<int>::Completed(0);
    return DriveAsync(
        [this, buffer] { return SSL_read(session.get(), buffer.data(), static_cast<int>(buffer.size())); }, token);
}

Task<> TlsStream::WriteAsync(ByteSpan data, CancellationToken token) {
    while (!data.empty()) {
        // 40000 bytes go out as 16384, 16384 and 7232. The data advances only after a call has its
        // result, because the library wants a repeated write to have the same arguments.
        const int length = static_cast<int>(std::min<size_t>(data.size(), LongestRecord));
        const int written = co_await DriveAsync([&] { return SSL_write(session.get(), data.data(), length); }, token);
        if (written == 0) throw IOException("The peer has closed the TLS connection.");
        data = data.subspan(written);
    }
}

Task<int> TlsStream::DriveAsync(std::function<int()> call, CancellationToken token) {
    if (disposed) throw ObjectDisposedException("The TLS stream");
    PreValidations::CheckState(session != nullptr, "The TLS handshake has not been made.");
    for (;;) {
        ThrowIfCancelled(token);
        // The library keeps its errors by thread, so they are taken before anything is awaited.
        ERR_clear_error();
        const int result = call();
        const int status = SSL_get_error(session.get(), result);
        const std::string reason = status == SSL_ERROR_NONE ? "" : TakeLibraryError();

        // Output is sent before the status is acted on. A handshake message must leave before its
        // answer can be awaited, and an alert must reach the peer before the exception is thrown.
        // It also frees the transfer buffer for the read below.
        for (int length; (length = BIO_read(SSL_get_wbio(session.get()), transfer.data(),
                                            static_cast<int>(transfer.size()))) > 0;) {
            co_await inner->WriteAsync(ByteSpan(transfer).first(length), token);
        }
        if (status == SSL_ERROR_NONE) co_return result;
        if (status == SSL_ERROR_ZERO_RETURN) co_return 0;
        if (status != SSL_ERROR_WANT_READ) throw AuthenticationException("TLS failed: " + reason);

        // Any amount will do: if it is only part of a record, the next turn asks for more.
        const int received = co_await inner->ReadAsync(transfer, token);
        if (received == 0) co_return 0;
        BIO_write(SSL_get_rbio(session.get()), transfer.data(), received);
    }
}

}  // namespace Zentrel
