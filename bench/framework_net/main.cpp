// 200 sequential default requests (thread-pool hop, libcurl, run-loop delivery) against 200 sequential raw
// libcurl calls on one reused handle, both to a loopback server answering GET /ping with 64 bytes
// (target at most 2x). Also 200 default requests started at once, without a target. The update's download
// and unzip benchmarks are in update_bench.cpp; their ratios are printed here too.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/core.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/thread_pool.h"
#include "framework/net/http_default_request.h"
#include "framework/net/http_task_transport.h"

// One World for the whole run, shared with update_bench.cpp: destroying it would destroy the run loop, after
// which no reply is delivered, and a second one would take the run loop's place.
engine::World& NetBenchWorld() {
    static auto* world = new engine::World();
    return *world;
}

namespace {

constexpr int kRequests = 200;

class PingServer {
  public:
    PingServer() {
        server_.set_keep_alive_max_count(100000);
        server_.set_tcp_nodelay(true);  // headers and body go out in two writes; Nagle would hold the second
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64, 'p'), "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~PingServer() {
        while (!server_.is_running()) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

PingServer& Server() {
    static PingServer server;
    return server;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void BM_RawCurl(benchmark::State& state) {
    const std::string url = Server().Url();
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
            if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("raw request failed");
        }
    }
    curl_easy_cleanup(curl);
}


// The platform client alone, on the benchmark thread: what the pool hop and run-loop delivery add is the
// difference to BM_DefaultRequestSequential.
void BM_ClientPerform(benchmark::State& state) {
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::HttpClientRequest request;
    request.url = Server().Url();
    request.timeoutMs = 1000;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            const engine::HttpClientResult result =
                engine::HttpClient().Perform(request, nullptr, [](std::string_view) { return engine::kHttpContinue; });
            if (result.failure != engine::kHttpOk) state.SkipWithError("client request failed");
        }
    }
    engine::Network::Reset();
}

struct NetScope {
    NetScope() : world(NetBenchWorld()) {
        engine::Console().SetCapture(false);
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::HttpClientSettings::SetLoopbackOnly(true);
        Lum::HttpDefaultRequest::SetTransport(std::make_shared<Lum::HttpTaskTransport>());
    }
    ~NetScope() {
        Lum::HttpDefaultRequest::ResetTransport();
        engine::HttpClientSettings::Reset();
        engine::Network::Reset();
    }
    engine::World& world;
};

void BM_DefaultRequestSequential(benchmark::State& state) {
    NetScope scope;
    const std::string url = Server().Url();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            bool done = false;
            Lum::HttpDefaultRequest request;
            request.StartGet(url, [&](const std::string&, const std::optional<Lum::Error>& error) {
                done = true;
                if (error) state.SkipWithError("default request failed");
            });
            while (!done) scope.world.Step(0.02);
        }
    }
}

void BM_DefaultRequestBurst(benchmark::State& state) {
    NetScope scope;
    const std::string url = Server().Url();
    for (auto _ : state) {
        int done = 0;
        std::vector<Lum::HttpDefaultRequest> requests(kRequests);
        for (auto& request : requests) {
            request.StartGet(url, [&](const std::string&, const std::optional<Lum::Error>&) { ++done; });
        }
        while (done < kRequests) scope.world.Step(0.02);
    }
}

}  // namespace

void RemoveUpdateBenchScratch();

BENCHMARK(BM_RawCurl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientPerform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultRequestSequential)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultRequestBurst)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Real time: the requests run on the thread pool and wait on the loopback server.
    bench::RatioReporter reporter(bench::RatioReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure(fmt::format("{} default requests through the real transport / {} raw libcurl calls",
                                    kRequests, kRequests),
                        reporter.Ratio("BM_DefaultRequestSequential", "BM_RawCurl"), bench::Goal::AtMost, 2);
    bench::ReportFigure("64 MiB download through the download manager / raw libcurl to a file",
                        reporter.Ratio("BM_DownloadManager64MiB/iterations:8", "BM_RawCurlDownload64MiB/iterations:8"), bench::Goal::AtMost,
                        1.5);
    bench::ReportFigure("unzip job, 2,000 small files and 32 MiB / raw libzip loop",
                        reporter.Ratio("BM_UnzipJob/iterations:4", "BM_RawLibzipUnpack/iterations:4"), bench::Goal::AtMost, 1.5);
    RemoveUpdateBenchScratch();
    engine::ThreadPool::Global().Shutdown();
    return 0;
}
