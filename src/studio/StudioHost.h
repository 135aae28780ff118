#pragma once
// The studio's host: serves a folder of documents, pictures and videos over HTTP on the
// loopback interface, answers the location query with a chosen country, and on request
// answers with a fault, so a configuration can be tried on a desktop build before it goes
// live. Layout of the served folder: the common and category documents at its top, the app
// override documents under "apps/"; "/location" answers {"status":"success","country":NAME}.
// Only files inside the folder are served (no "..", no hidden names, no links out of it).
// Documents name the host by kDocumentBase (`make play`'s default address); they are served
// with the host's own address in its place, so the folder works on any port.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace studio {

inline constexpr std::string_view kDocumentBase = "http://127.0.0.1:8765/";

enum class Fault {
    None,
    NoAnswer,         // the connection is accepted and nothing is ever sent
    Trickle,          // the body comes at one byte a second
    ServerError,      // status 500
    NotFound,         // status 404
    Truncated,        // a Content-Length longer than the bytes sent before the connection closes
    NotXml,           // status 200 with a body that is not XML
    Oversize,         // a body over the game's 1 MiB document cap, its length announced
    RedirectLoop,     // every answer redirects to itself
    OverrideMissing,  // the app override documents answer 404
};

// "no-answer", "trickle", "500", "404", "truncated", "not-xml", "oversize", "redirect-loop",
// "override-missing" (and "none").
std::optional<Fault> FaultNamed(std::string_view name);
std::string_view FaultName(Fault fault);
const std::vector<Fault>& AllFaults();

struct HostOptions {
    std::filesystem::path folder;
    int port = 0;  // 0: any free port
    std::string country = "Germany";
    Fault fault = Fault::None;
    // The file the fault applies to ("allcomman.xml", "location"); empty: every request.
    // The missing override always concerns the documents under "apps/".
    std::string faultOn;
    std::size_t oversizeBytes = std::size_t{2} << 20;
    // Each answered request, as "GET /path -> 200" (serve prints them).
    std::function<void(const std::string&)> log;
};

class StudioHost {
  public:
    explicit StudioHost(HostOptions options);
    ~StudioHost();  // stops
    StudioHost(const StudioHost&) = delete;
    StudioHost& operator=(const StudioHost&) = delete;

    // Listens on 127.0.0.1 in a thread of its own; false when the port cannot be bound.
    bool Start();
    // Wakes the held answers and stops listening.
    void Stop();

    int port() const { return port_; }
    std::string BaseUrl() const;      // "http://127.0.0.1:PORT/"
    std::string OverrideUrl() const;  // BaseUrl() + "apps/"
    std::string LocationUrl() const;  // BaseUrl() + "location"
    int requests() const { return requests_.load(); }

    void SetFault(Fault fault, std::string on = {});
    void SetCountry(std::string country);

  private:
    void Answer(const httplib::Request& req, httplib::Response& res);
    bool FaultApplies(const std::string& path) const;
    // Sleeps up to seconds, or less when stopping; false when stopping.
    bool Hold(double seconds);

    HostOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;  // the fault and the country change while serving
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace studio
