#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "net/transports/io/Stream.h"

struct x509_st;
struct evp_pkey_st;
struct ssl_st;

namespace Zentrel {

/// A handshake failed or a certificate was refused.
class AuthenticationException : public IOException {
    using IOException::IOException;
};

struct X509Certificate {
    /// A PEM file: the certificate, any issuers that go with it, and optionally its private key.
    static X509Certificate Load(const std::filesystem::path& certificatePath);

    bool HasPrivateKey() const { return PrivateKey != nullptr; }
    std::string Subject() const;

    std::shared_ptr<x509_st> Handle;
    std::vector<std::shared_ptr<x509_st>> Issuers;
    std::shared_ptr<evp_pkey_st> PrivateKey;
};

/// What is wrong with the peer's certificate.
struct SslPolicyErrors {
    bool Any() const { return RemoteCertificateNameMismatch || RemoteCertificateChainErrors; }

    bool RemoteCertificateNameMismatch = false;
    bool RemoteCertificateChainErrors = false;
};

/// Flags; None leaves the choice to the system.
struct SslProtocols {
    static constexpr int None = 0, Tls12 = 1, Tls13 = 2;
};

struct TlsSettings {
    /// The peer's certificate comes with the rest of the chain that it sent.
    using Validator = std::function<bool(const X509Certificate& certificate, SslPolicyErrors sslValidationErrors)>;
    using Selector = std::function<std::optional<X509Certificate>(const std::string& targetHost,
                                                                  const std::optional<X509Certificate>& configured)>;

    /// This side's own. A server must have one.
    std::optional<X509Certificate> Certificate;
    /// Has the last word on the peer's certificate. A server asks its clients for one exactly when it has a validator.
    Validator CertValidator;
    Selector LocalCertificateSelectionCallback;
    int Protocols = SslProtocols::None;
    /// Trusted in place of the system's.
    std::vector<X509Certificate> TrustedRoots;
    /// A PEM file of the issuers' revocation lists. Revocation is checked at every handshake: a peer certificate whose
    /// issuer has no list here has an unknown status, a chain error, unless it is itself a trusted root.
    std::filesystem::path RevocationList;
};

/// TLS over another stream, which it owns. One operation at a time.
class TlsStream final : public Stream {
public:
    TlsStream(std::shared_ptr<Stream> inner, TlsSettings settings)
        : inner(std::move(inner)), settings(std::move(settings)) {}

    static bool DefaultCertificateValidator(const X509Certificate&, SslPolicyErrors sslValidationErrors) {
        return !sslValidationErrors.Any();
    }

    Task<> AuthenticateAsServerAsync();
    /// The target, a name or an IP address, is what the server's certificate must be for.
    Task<> AuthenticateAsClientAsync(std::string target);

    Task<int> ReadAsync(MutableByteSpan buffer, CancellationToken token) override;
    Task<> WriteAsync(ByteSpan data, CancellationToken token) override;
    Task<> FlushAsync(CancellationToken token) override { return inner->FlushAsync(token); }
    void Dispose() override {
        disposed = true;
        inner->Dispose();
    }

private:
    struct Verifier;

    void Prepare(bool asksForCertificate);
    Task<> HandshakeAsync();
    /// Repeats a call of the TLS library, moving its bytes to and from the inner stream, until it has a result; 0 when
    /// the peer has closed.
    Task<int> DriveAsync(std::function<int()> call, CancellationToken token);

    std::shared_ptr<Stream> inner;
    TlsSettings settings;
    std::string targetHost;
    std::shared_ptr<ssl_st> session;
    Bytes transfer;
    bool disposed = false;
};

}  // namespace Zentrel
