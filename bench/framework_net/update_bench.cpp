// The update's two heavy steps against their raw libraries, in the same run:
// - a 64 MiB download from a loopback server through Lum::DownloadManager (thread-pool worker, the resumable
//   temporary file with its tail per chunk, the rename, run-loop delivery) against a raw libcurl easy-handle
//   loop writing the same file from the same server (target at most 1.5x);
// - Lum::Unzip of an archive of 2,000 small files and one 32 MiB file (temporary names renamed over, folders
//   walked without following links) against a raw libzip loop (zip_fopen_index, zip_fread into files) into a
//   fresh folder (target at most 1.5x).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/core.h>
#include <httplib.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/runloop.h"
#include "framework/net/download_manager.h"
#include "framework/net/unzip.h"

// The run's one World (main.cpp): the manager and its run loop live on it.
engine::World& NetBenchWorld();

namespace {

namespace fsys = std::filesystem;

constexpr std::size_t kDownloadBytes = 64u << 20;
constexpr int kSmallFiles = 2000;
constexpr std::size_t kBigFileBytes = 32u << 20;

// Text-like bytes: compressible as resources are, never one repeated block.
std::string Bytes(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        s[i] = static_cast<char>('a' + (x >> 27) % 16);
    }
    return s;
}

fsys::path Scratch() {
    static const fsys::path folder = [] {
        fsys::path p = fsys::temp_directory_path() / fmt::format("nightbar-update-bench-{}", ::getpid());
        fsys::remove_all(p);
        fsys::create_directories(p);
        return p;
    }();
    return folder;
}

class FileServer {
  public:
    FileServer() : body_(Bytes(kDownloadBytes, 7)) {
        server_.set_tcp_nodelay(true);
        // Served from the one buffer, whole or by range, so neither side pays for a copy per request.
        server_.Get("/big.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(body_.size(), "application/octet-stream",
                                     [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         return sink.write(body_.data() + offset, std::min<std::size_t>(length, 1 << 20));
                                     });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FileServer() {
        while (!server_.is_running()) std::this_thread::yield();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big.bin"; }

  private:
    std::string body_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

FileServer& Server() {
    static auto* server = new FileServer();
    return *server;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

void BM_RawCurlDownload64MiB(benchmark::State& state) {
    const std::string url = Server().Url();
    const std::string target = (Scratch() / "raw.bin").string();
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        std::FILE* file = std::fopen(target.c_str(), "wb");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        curl_easy_setopt(curl, CURLOPT_RANGE, "0-");  // the same request the download manager sends
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("raw download failed");
        std::fclose(file);
        state.PauseTiming();
        if (fsys::file_size(target) != kDownloadBytes) state.SkipWithError("raw download short");
        fsys::remove(target);
        state.ResumeTiming();
    }
    curl_easy_cleanup(curl);
}

void BM_DownloadManager64MiB(benchmark::State& state) {
    engine::World& world = NetBenchWorld();
    engine::Console().SetCapture(false);
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::HttpClientSettings::SetLoopbackOnly(true);
    Lum::DownloadManager* manager = Lum::DownloadManager::Instance();
    const std::string url = Server().Url();
    const std::string target = (Scratch() / "managed.bin").string();
    for (auto _ : state) {
        bool done = false;
        std::optional<Lum::Error> failure;
        manager->StartDownLoad(
            url, target,
            [&](Lum::HttpDownloadTask&, const std::optional<Lum::Error>& error) {
                done = true;
                failure = error;
            },
            nullptr, static_cast<std::int64_t>(kDownloadBytes));
        // The work is on the pool: the main thread waits for it rather than spinning against it.
        while (!done) {
            engine::ThreadPool::Global().WaitIdle();
            world.Step(0.02);
        }
        if (failure) state.SkipWithError(failure->Description().c_str());
        state.PauseTiming();
        if (fsys::file_size(target) != kDownloadBytes) state.SkipWithError("managed download short");
        fsys::remove(target);
        state.ResumeTiming();
    }
    engine::HttpClientSettings::Reset();
    engine::Network::Reset();
}

// 2,000 small files in 20 folders (folder entries first) and one 32 MiB file, deflated.
const std::string& Archive() {
    static const std::string path = [] {
        const std::string p = (Scratch() / "set.zip").string();
        int error = 0;
        zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        std::vector<std::string> keep;
        keep.reserve(kSmallFiles + 1);
        for (int d = 0; d < 20; ++d) zip_dir_add(z, fmt::format("d{:02}/", d).c_str(), ZIP_FL_ENC_UTF_8);
        for (int i = 0; i < kSmallFiles; ++i) {
            keep.push_back(Bytes(200 + static_cast<std::size_t>(i % 7) * 300, static_cast<unsigned>(i)));
            zip_file_add(z, fmt::format("d{:02}/f{:04}.txt", i % 20, i).c_str(),
                         zip_source_buffer(z, keep.back().data(), keep.back().size(), 0), ZIP_FL_ENC_UTF_8);
        }
        keep.push_back(Bytes(kBigFileBytes, 99));
        zip_file_add(z, "big.bin", zip_source_buffer(z, keep.back().data(), keep.back().size(), 0), ZIP_FL_ENC_UTF_8);
        zip_close(z);
        return p;
    }();
    return path;
}

void FreshFolder(const fsys::path& folder) {
    fsys::remove_all(folder);
    fsys::create_directories(folder);
}

void BM_RawLibzipUnpack(benchmark::State& state) {
    const std::string archive = Archive();
    const fsys::path dest = Scratch() / "raw_out";
    std::vector<char> block(8192);
    for (auto _ : state) {
        state.PauseTiming();
        FreshFolder(dest);
        state.ResumeTiming();
        int error = 0;
        zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
        const zip_int64_t n = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < n; ++i) {
            const std::string name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
            const fsys::path out = dest / name;
            if (name.back() == '/') {
                fsys::create_directories(out);
                continue;
            }
            zip_file_t* entry = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
            std::FILE* file = std::fopen(out.c_str(), "wb");
            zip_int64_t got = 0;
            while ((got = zip_fread(entry, block.data(), block.size())) > 0)
                std::fwrite(block.data(), 1, static_cast<std::size_t>(got), file);
            std::fclose(file);
            zip_fclose(entry);
        }
        zip_close(z);
    }
}

void BM_UnzipJob(benchmark::State& state) {
    engine::World& world = NetBenchWorld();
    engine::Console().SetCapture(false);
    Lum::Runloop::Instance();
    const std::string archive = Archive();
    const fsys::path dest = Scratch() / "job_out";
    for (auto _ : state) {
        state.PauseTiming();
        FreshFolder(dest);
        state.ResumeTiming();
        bool done = false;
        std::optional<Lum::Error> failure;
        auto job = Lum::Unzip::Create(archive, dest.string());
        job->Start("meta.json",
                   [&](Lum::Unzip&, const std::optional<Lum::Error>& error) {
                       done = true;
                       failure = error;
                   },
                   nullptr);
        // The work is on the pool: the main thread waits for it rather than spinning against it.
        while (!done) {
            engine::ThreadPool::Global().WaitIdle();
            world.Step(0.02);
        }
        if (failure) state.SkipWithError(failure->Description().c_str());
    }
}

}  // namespace

// Fixed iterations: the managed cases wait on the pool and use almost no CPU on this thread, so a CPU-timed
// count would run them far more often and load the disk's write-back unevenly.
BENCHMARK(BM_RawCurlDownload64MiB)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_DownloadManager64MiB)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_RawLibzipUnpack)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_UnzipJob)->Unit(benchmark::kMillisecond)->Iterations(4);

// Removes the scratch folder once the run is over.
void RemoveUpdateBenchScratch() {
    std::error_code ec;
    fsys::remove_all(Scratch(), ec);
}
