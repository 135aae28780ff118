// TLS verification: an https host whose certificate no known authority signed is refused, even
// when the certificate names the host. The same server answers a client that skips the check,
// so the refusal is the verification's.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/WebClient.h"

namespace sluice {
namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A key and a certificate for 127.0.0.1 that sign themselves, valid for an hour.
class SelfSigned {
  public:
    // The members start in the order they are declared, key first. The certificate starts blank,
    // and the body fills it in before signing it.
    SelfSigned() : key_(EVP_RSA_gen(2048)), cert_(X509_new()) {
        // The encoded version counts from zero, so 2 means X.509 v3, the version that may carry
        // the extension added below.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Using its own subject as issuer makes the certificate self-issued: its chain ends at
        // itself, with no authority above.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        // Clients match an address against an IP entry here. With it present, the name fits and
        // the missing authority is what remains to refuse.
        if (X509_EXTENSION* ext =
                X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert_, ext, -1);
            // X509_add_ext stores a copy, so this one is still owned here and must be freed.
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers all the fields set above; a later change
        // would make it invalid.
        X509_sign(cert_, key_, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    // Both pointers are freed in the destructor, so a copy would free them twice.
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;

    X509* cert() const { return cert_; }
    EVP_PKEY* key() const { return key_; }

  private:
    EVP_PKEY* key_;
    X509* cert_;
};

class TlsServer {
  public:
    explicit TlsServer(const SelfSigned& id) : server_(id.cert(), id.key()) {
        server_.Get("/doc", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<GameData/>", "text/xml");
        });
        // Binding happens before the thread starts, so port() is already settled when the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TlsServer() {
        // stop() makes listen_after_bind return so that join() can finish; destroying a thread
        // that is still joinable would end the process.
        server_.stop();
        thread_.join();
    }
    bool valid() const { return server_.is_valid() && port_ > 0; }
    int port() const { return port_; }

  private:
    httplib::SSLServer server_;
    int port_ = -1;
    std::thread thread_;
};

TEST(WebClientTls, RefusesACertificateNoAuthoritySigned) {
    const SelfSigned id;
    TlsServer server(id);
    ASSERT_TRUE(server.valid());

    httplib::SSLClient unchecked("127.0.0.1", server.port());
    unchecked.enable_server_certificate_verification(false);
    const auto answer = unchecked.Get("/doc");
    ASSERT_TRUE(answer) << "the server answers when the check is skipped";
    EXPECT_EQ(answer->body, "<GameData/>");

    WebClient client;
    WebRequest r = client.GetText("https://127.0.0.1:" + std::to_string(server.port()) + "/doc");
    // The deadline keeps a request that never completes from hanging the test.
    const auto end = Clock::now() + 10s;
    while (!r.done() && Clock::now() < end) {
        client.Wait(10ms);
        client.Poll();
    }
    const WebResponse& res = r.response();
    EXPECT_EQ(res.error, WebErrorKind::Tls) << res.Describe();
    EXPECT_TRUE(res.body.empty());
}

}  // namespace
}  // namespace sluice
