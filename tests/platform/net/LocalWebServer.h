#pragma once
// A real HTTP server on 127.0.0.1 (an ephemeral port) for the web request tests, with the
// faults the client has to survive. Also a port that accepts connections and never answers.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace sluice::testing {

// A 2x2 RGBA PNG: red, green / blue, half-transparent white.
inline const std::string kTinyPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
    "\x02\x08\x06"
    "\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x13\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f"
    "\x0c\x81\x34"
    "\x08\x34\x00\x00\x49\x49\x09\x78\x28\xa0\xdb\x77\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
    "\x82",
    76);

// 256 KiB of zeros as a gzip stream.
inline std::string GzippedZeros() {
    return std::string(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xed\xc1\x31\x01\x00\x00\x00\xc2\xa0\xf5\x4f\xed"
        "\x6d\x07\xa0\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xde\x00\x22\xea\x0e\xe2\x00"
        "\x00\x04\x00",
        289);
}

class LocalWebServer {
  public:
    // Body size the "/big" routes send: set before the first request.
    std::size_t bigBytes = 2048;

    // Serves on a loopback address (127.0.0.2 is a host of its own for redirect checks).
    explicit LocalWebServer(std::string address = "127.0.0.1") : address_(std::move(address)) {
        server_.set_keep_alive_timeout(1);
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, water", "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("a\0b\xff", 4), "application/octet-stream");
        });
        server_.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kTinyPng, "image/png");
        });
        server_.Get("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        // A Content-Length of 100 and only 10 bytes before the connection closes.
        server_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "text/plain",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write("0123456789", 10);
                                         return false;
                                     });
        });
        // Over the cap with the length announced up front.
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(bigBytes, 'x'), "text/plain");
        });
        // Over the cap without a length: chunks of 1 KiB until the client gives up.
        server_.Get("/big-chunked", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [this](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= bigBytes) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string chunk(1024, 'y');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        // One byte a second.
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [this](std::size_t, httplib::DataSink& sink) {
                    if (!sink.write("z", 1)) return false;
                    for (int i = 0; i < 20 && !stopping_; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    return !stopping_.load();
                });
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        // /hops/N redirects N times, then answers like /text.
        server_.Get(R"(/hops/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[1]);
            if (n == 0)
                res.set_content("hello, water", "text/plain");
            else
                res.set_redirect("/hops/" + std::to_string(n - 1));
        });
        // Off the machine (TEST-NET-1, an address no one uses).
        server_.Get("/away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://192.0.2.1/allcomman.xml");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // 256 KiB of zeros, gzip-compressed, sent compressed whatever the client asked for.
        server_.Get("/gzipped", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(GzippedZeros(), "application/octet-stream");
        });
        // /redirect?to=ADDRESS answers with a redirect to that address.
        server_.Get("/redirect", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        port_ = server_.bind_to_any_port(address_);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));

        // Listening without ever accepting: the kernel completes the handshake, nobody answers.
        silent_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(silent_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(silent_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(silent_, reinterpret_cast<sockaddr*>(&addr), &len);
        silentPort_ = ntohs(addr.sin_port);
    }

    ~LocalWebServer() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
        ::close(silent_);
    }

    std::string Url(const std::string& path) const {
        return "http://" + address_ + ":" + std::to_string(port_) + path;
    }
    std::string SilentUrl() const {
        return "http://127.0.0.1:" + std::to_string(silentPort_) + "/config.xml";
    }
    // The listening socket of the silent port, to accept its connection in a test.
    int silentSocket() const { return silent_; }

  private:
    std::string address_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    int silent_ = -1;
    int silentPort_ = 0;
    std::atomic<bool> stopping_{false};
};

}  // namespace sluice::testing
