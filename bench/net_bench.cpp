// Per-frame cost of the web client and of reading a configuration-sized XML document: both
// run on the main thread inside a frame, which has to stay well under 50 ms.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/net/WebClient.h"
#include "platform/xml/XmlDocument.h"

namespace {

// Connections to this port are accepted by the kernel and never answered.
struct SilentPort {
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 64);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/a.xml";
    }
    ~SilentPort() { ::close(fd); }
    int fd = -1;
    std::string url;
};

// One frame's Poll with N requests waiting on a host that does not answer.
void BM_PollWithWaitingRequests(benchmark::State& state) {
    SilentPort port;
    sluice::WebClient client;
    std::vector<sluice::WebRequest> requests;
    for (int i = 0; i < state.range(0); ++i) requests.push_back(client.GetText(port.url));
    for (int i = 0; i < 20; ++i) client.Poll();  // past the connects
    for (auto _ : state) client.Poll();
    state.counters["waiting"] = static_cast<double>(client.ActiveCount());
}
BENCHMARK(BM_PollWithWaitingRequests)->Arg(1)->Arg(16);

// Parsing a document the size of a large common configuration (about 200 elements).
void BM_ParseConfigurationDocument(benchmark::State& state) {
    std::string text = "<GameData>\n";
    for (int i = 0; i < 200; ++i)
        text += "  <AdIn" + std::to_string(i) +
                " pages=\"1_2_3_4_5_6\" startFrom=\"3\" moregames=\"1\"/>\n";
    text += "</GameData>\n";
    for (auto _ : state) {
        sluice::XmlDocument doc = sluice::XmlDocument::Parse(text);
        benchmark::DoNotOptimize(doc.Root().Children().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseConfigurationDocument);

}  // namespace
