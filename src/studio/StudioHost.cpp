/*
 * Runs an HTTP server on the loopback interface in its own thread and funnels GET requests into
 * Answer. Answer copies the current fault and country under mutex_, then either plays the fault,
 * answers the location query, or resolves the path inside the folder and sends the file with its
 * base address rewritten. Requests run on the server's worker threads while the owner may call
 * SetFault, SetCountry or Stop, so those values and stopping_ are guarded by mutex_. Start must
 * come before the addresses are used, because port_ is set there. Stop wakes answers waiting in
 * Hold before it joins the thread.
 */
#include "studio/StudioHost.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <utility>

namespace studio {

namespace fs = std::filesystem;

namespace {

// A file is read whole into memory before it is sent, so this bounds the cost of one answer;
// exactly 64 MiB still passes, one byte more gets a 404.
constexpr std::size_t kMaxServedBytes = std::size_t{64} << 20;
constexpr double kLongestHold = 60;  // a held answer gives up after this (seconds)

struct FaultEntry {
    Fault fault;
    std::string_view name;
};
// FaultNamed, FaultName and AllFaults read this table, so a new Fault needs a row here as well as
// a case in Answer.
constexpr FaultEntry kFaults[] = {
    {Fault::None, "none"},
    {Fault::NoAnswer, "no-answer"},
    {Fault::Trickle, "trickle"},
    {Fault::ServerError, "500"},
    {Fault::NotFound, "404"},
    {Fault::Truncated, "truncated"},
    {Fault::NotXml, "not-xml"},
    {Fault::Oversize, "oversize"},
    {Fault::RedirectLoop, "redirect-loop"},
    {Fault::OverrideMissing, "override-missing"},
};

std::string ContentType(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".xml") return "application/xml";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".mp4" || ext == ".MP4") return "video/mp4";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

// The file a request path names inside root, or nothing: every segment must be a plain name.
std::optional<fs::path> Resolve(const fs::path& root, const std::string& path) {
    // Empty segments are dropped, so "//apps//a.xml" gives "apps" and "a.xml", while "/" leaves no
    // parts and names nothing. The leading dot test catches "." and ".." as well as hidden names.
    std::vector<std::string> parts;
    std::istringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty()) continue;
        if (part.front() == '.' || part.find('\\') != std::string::npos ||
            part.find('\0') != std::string::npos)
            return std::nullopt;
        parts.push_back(part);
    }
    if (parts.empty()) return std::nullopt;
    fs::path file = root;
    for (const auto& p : parts) file /= p;
    std::error_code ec;
    // Both paths are made canonical so that links are followed before the comparison. If the first
    // call fails, real stays empty and the regular file test rejects it, even though the second
    // call resets ec.
    const fs::path real = fs::canonical(file, ec);
    const fs::path base = fs::canonical(root, ec);
    if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
    // Compares whole path components, not characters: with root /srv/docs, a file in /srv/docs2
    // differs at the second component and is refused, where a text prefix would have matched.
    auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (b != base.end()) return std::nullopt;  // a link out of the folder
    return real;
}

// Documents (not pictures or videos) get the host's own address for kDocumentBase.
std::string WithBase(std::string body, const fs::path& file, const std::string& base) {
    const std::string ext = file.extension().string();
    if ((ext != ".xml" && ext != ".json") || base == kDocumentBase) return body;
    for (auto at = body.find(kDocumentBase); at != std::string::npos;
         at = body.find(kDocumentBase, at + base.size()))
        body.replace(at, kDocumentBase.size(), base);
    return body;
}

}  // namespace

std::optional<Fault> FaultNamed(std::string_view name) {
    for (const auto& f : kFaults)
        if (f.name == name) return f.fault;
    return std::nullopt;
}

std::string_view FaultName(Fault fault) {
    for (const auto& f : kFaults)
        if (f.fault == fault) return f.name;
    return "?";
}

// Leaves out None, which FaultNamed still accepts. The list is built on the first call and shared
// by later ones.
const std::vector<Fault>& AllFaults() {
    static const std::vector<Fault> all = [] {
        std::vector<Fault> v;
        for (const auto& f : kFaults)
            if (f.fault != Fault::None) v.push_back(f.fault);
        return v;
    }();
    return all;
}

StudioHost::StudioHost(HostOptions options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
    // An idle kept-alive connection occupies a worker, and stopping waits for the workers, so the
    // idle time is kept to one second.
    server_->set_keep_alive_timeout(1);
    server_->Get(".*",
                 [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
}

StudioHost::~StudioHost() {
    Stop();
}

bool StudioHost::Start() {
    // Binding happens here on the caller's thread, so a taken port is reported as false before any
    // thread exists.
    if (options_.port > 0)
        port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    else
        port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Polls up to 500 times 2 ms, about one second, for the server's loop to report itself
    // running.
    for (int i = 0; i < 500 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
}

void StudioHost::Stop() {
    {
        // The flag is set under the mutex so that a Hold between testing it and going to sleep
        // cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    server_->stop();
    // The server's thread ends after its workers do, hence the wake-up first: a held answer could
    // otherwise delay this by up to kLongestHold. The joinable test lets the destructor call Stop
    // again after an explicit one.
    if (thread_.joinable()) thread_.join();
}

std::string StudioHost::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}
std::string StudioHost::OverrideUrl() const {
    return BaseUrl() + "apps/";
}
std::string StudioHost::LocationUrl() const {
    return BaseUrl() + "location";
}

void StudioHost::SetFault(Fault fault, std::string on) {
    // Kind and file change under one lock, so a request cannot see the new fault with the old
    // file. An answer already under way keeps the fault it started with.
    std::lock_guard<std::mutex> lock(mutex_);
    options_.fault = fault;
    options_.faultOn = std::move(on);
}

void StudioHost::SetCountry(std::string country) {
    std::lock_guard<std::mutex> lock(mutex_);
    options_.country = std::move(country);
}

bool StudioHost::Hold(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait releases the mutex, so other requests go on being answered meanwhile.
    wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
    return !stopping_;
}

// Reads options_ without locking; the caller must hold mutex_. The last path segment is compared
// with faultOn, so "/apps/a.xml" matches "a.xml".
bool StudioHost::FaultApplies(const std::string& path) const {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (options_.fault == Fault::OverrideMissing) return path.rfind("/apps/", 0) == 0;
    return options_.faultOn.empty() || options_.faultOn == name;
}

void StudioHost::Answer(const httplib::Request& req, httplib::Response& res) {
    ++requests_;
    Fault fault;
    std::string country;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fault = FaultApplies(req.path) ? options_.fault : Fault::None;
        country = options_.country;
    }
    auto log = [&](const std::string& what) {
        if (options_.log) options_.log("GET " + req.path + " -> " + what);
    };
    switch (fault) {
        case Fault::None:
        case Fault::OverrideMissing:
            break;
        case Fault::NoAnswer:
            log("held, no answer");
            Hold(kLongestHold);
            res.status = 503;  // only once stopping or given up: the client is long gone
            return;
        case Fault::Trickle:
            log("trickling");
            // The provider runs after Answer has returned, so it captures this and none of
            // Answer's locals. Each call sends one byte and waits a second; it gives up at 4096
            // bytes, on a failed write or when stopping.
            res.set_chunked_content_provider("application/xml",
                                             [this](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= 4096 || !sink.write("<", 1))
                                                     return false;
                                                 return Hold(1.0);
                                             });
            return;
        case Fault::ServerError:
            log("500");
            res.status = 500;
            res.set_content("the studio host was told to fail", "text/plain");
            return;
        case Fault::NotFound:
            log("404");
            res.status = 404;
            res.set_content("not here", "text/plain");
            return;
        case Fault::Truncated:
            log("truncated");
            // Announces 1000 bytes, sends 20 and returns false to abandon the response, leaving
            // the client 980 bytes short.
            res.set_content_provider(1000, "application/xml",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write("<GameData><PopUpLvls", 20);
                                         return false;
                                     });
            return;
        case Fault::NotXml:
            log("not xml");
            res.set_content("{\"this\": \"is not XML\"", "application/xml");
            return;
        case Fault::Oversize:
            log("oversize");
            res.set_content(std::string(options_.oversizeBytes, ' '), "application/xml");
            return;
        case Fault::RedirectLoop:
            log("redirect to itself");
            res.set_redirect(req.path);
            return;
    }
    // Comes after the faults so that a fault set on "location" can hit this query too.
    if (req.path == "/location") {
        log("location " + country);
        res.set_content("{\"status\":\"success\",\"country\":\"" + country + "\"}",
                        "application/json");
        return;
    }
    if (fault == Fault::OverrideMissing) {
        log("404 (override missing)");
        res.status = 404;
        return;
    }
    const auto file = Resolve(options_.folder, req.path);
    std::error_code ec;
    // If the size cannot be read, file_size returns the largest value of its type, which also ends
    // in the 404.
    if (!file || fs::file_size(*file, ec) > kMaxServedBytes) {
        log("404");
        res.status = 404;
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string body = WithBase(std::move(read).str(), *file, BaseUrl());
    log("200 (" + std::to_string(body.size()) + " bytes)");
    res.set_content(body, ContentType(*file));
}

}  // namespace studio
