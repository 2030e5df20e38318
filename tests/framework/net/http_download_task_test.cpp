// Resumable downloads against a scripted loopback server: the tail, resuming, the replies that restart or
// fail, cuts, lying servers, empty resources, a full disk, a locked target and the progress rule.
#include "framework/net/http_download_task.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/file_stream.h"
#include "engine/platform/fs.h"
#include "framework/core/runloop.h"
#include "framework/net/download_manager.h"
#include "framework/net/http_request.h"
#include "tests/framework/net/net_fixture.h"
#include "tests/support/raw_socket_server.h"

namespace {

namespace fsys = std::filesystem;
using testsupport::RawConnection;
using testsupport::RawSocketServer;

std::string Slurp(const fsys::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Resource(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

// How the scripted server answers a request for bytes W- of its resource.
enum class Reply { kHonour, kIgnoreRange, kOtherTotal, kOtherStart, k416, k404, kCut, kMoreThanAnnounced };

class HttpDownloadTaskTest : public NetFixture {
  protected:
    HttpDownloadTaskTest() {
        Online();
        root = fsys::path(::testing::TempDir()) / ("download_" + std::to_string(::getpid()));
        fsys::remove_all(root);
        fsys::create_directories(root);
        Lum::Runloop::Instance();
    }
    ~HttpDownloadTaskTest() override { fsys::remove_all(root); }

    // Answers with the first reply of `replies` still left, then honours every later request.
    void Serve(const std::string& resource, std::vector<Reply> replies) {
        content = resource;
        script = std::move(replies);
        server = std::make_unique<RawSocketServer>([this](RawConnection& c) {
            const std::string head = c.ReadRequest();
            std::int64_t from = 0;
            if (const auto at = head.find("Range: bytes="); at != std::string::npos)
                from = std::stoll(head.substr(at + 13));
            Reply reply = Reply::kHonour;
            {
                std::lock_guard lock(guard);
                ranges.push_back(from);
                if (!script.empty()) {
                    reply = script.front();
                    script.erase(script.begin());
                }
            }
            const auto n = static_cast<std::int64_t>(content.size());
            const auto range = [&](std::int64_t a, std::int64_t total, std::size_t bytes) {
                return "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(a) + "-" +
                       std::to_string(n - 1) + "/" + std::to_string(total) + "\r\nContent-Length: " +
                       std::to_string(bytes) + "\r\nConnection: close\r\n\r\n";
            };
            switch (reply) {
                case Reply::kHonour:
                    c.Send(range(from, n, content.size() - from) + content.substr(from));
                    break;
                case Reply::kIgnoreRange:
                    c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(n) + "\r\nConnection: close\r\n\r\n" +
                           content);
                    break;
                case Reply::kOtherTotal:
                    c.Send(range(from, n + 1, content.size() - from) + content.substr(from));
                    break;
                case Reply::kOtherStart:
                    c.Send(range(from + 5, n, content.size() - from - 5) + content.substr(from + 5));
                    break;
                case Reply::k416:
                    c.Send("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    break;
                case Reply::k404:
                    c.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    break;
                case Reply::kCut:
                    c.Send(range(from, n, content.size() - from) + content.substr(from, 3000));
                    break;
                case Reply::kMoreThanAnnounced:
                    c.Send("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-" + std::to_string(n - 1) + "/" +
                           std::to_string(n) + "\r\nContent-Length: " + std::to_string(n + 10) +
                           "\r\nConnection: close\r\n\r\n" + content + "0123456789");
                    break;
            }
        });
    }

    struct Outcome {
        int finishes = 0;
        std::optional<Lum::Error> error;
        std::vector<std::pair<int, int>> progress;
    };
    Outcome Download(const std::string& name, std::int64_t expected = -1) {
        Outcome outcome;
        Lum::DownloadManager::Instance()->StartDownLoad(
            server->Url("/" + name), Target(name),
            [&](Lum::HttpDownloadTask&, const std::optional<Lum::Error>& error) {
                ++outcome.finishes;
                outcome.error = error;
            },
            [&](Lum::HttpDownloadTask&, int cur, int total) { outcome.progress.emplace_back(cur, total); }, expected);
        Settle([&] { return outcome.finishes > 0; }, 400);
        return outcome;
    }
    std::string Target(const std::string& name) const { return (root / name).string(); }
    // A temporary file of `data` bytes of the resource with a tail saying (total, written).
    void Partial(const std::string& name, std::size_t data, std::int64_t total, std::int64_t written,
                 bool tagged = true) {
        std::ofstream out(Target(name) + ".download", std::ios::binary);
        out << content.substr(0, data);
        auto tail = Lum::HttpDownloadTask::MakeTail(total, written);
        if (!tagged) tail[0] = 'X';
        out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    }
    std::vector<std::int64_t> Ranges() {
        std::lock_guard lock(guard);
        return ranges;
    }

    fsys::path root;
    std::string content;
    std::mutex guard;
    std::vector<Reply> script;
    std::vector<std::int64_t> ranges;
    std::unique_ptr<RawSocketServer> server;
};

TEST_F(HttpDownloadTaskTest, TheTailRoundTripsByteForByte) {
    const auto tail = Lum::HttpDownloadTask::MakeTail(0x0102030405060708, 5000);
    EXPECT_EQ(std::string(tail.begin(), tail.begin() + 4), "Vexa");
    EXPECT_EQ(tail[4], 0x08);
    EXPECT_EQ(tail[11], 0x01);
    EXPECT_EQ(tail[12], 0x88);  // 5000 = 0x1388, little-endian
    EXPECT_EQ(tail[13], 0x13);
    const std::string path = Target("tail.bin");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(5000, 'x');
        const auto t = Lum::HttpDownloadTask::MakeTail(9000, 5000);
        out.write(reinterpret_cast<const char*>(t.data()), 20);
    }
    engine::FileStream file(path, engine::FileMode::Open, engine::FileAccess::Read);
    const auto read = Lum::HttpDownloadTask::ReadTail(file);
    EXPECT_TRUE(read.resumable);
    EXPECT_EQ(read.total, 9000);
    EXPECT_EQ(read.written, 5000);
}

TEST_F(HttpDownloadTaskTest, AResumeAsksForTheRestAndEndsByteIdenticalWithoutTail) {
    Serve(Resource(5000), {});
    Partial("a.bin", 1000, 5000, 1000);
    const Outcome o = Download("a.bin");
    ASSERT_FALSE(o.error) << o.error->Description();
    EXPECT_EQ(Ranges(), std::vector<std::int64_t>{1000});
    EXPECT_EQ(Slurp(Target("a.bin")), content);
    EXPECT_FALSE(fsys::exists(Target("a.bin") + ".download"));
    // Progress: at most once a percent, in order, ending at the total.
    ASSERT_FALSE(o.progress.empty());
    for (std::size_t i = 1; i < o.progress.size(); ++i) EXPECT_GT(o.progress[i].first, o.progress[i - 1].first);
    EXPECT_EQ(o.progress.back(), (std::pair<int, int>{5000, 5000}));
}

TEST_F(HttpDownloadTaskTest, TemporaryFilesThatCannotBeResumedStartFromZero) {
    struct Case {
        const char* what;
        std::size_t data;
        std::int64_t total, written;
        bool tagged;
    };
    const Case cases[] = {
        {"written is not the length - 20", 1000, 5000, 999, true},
        {"no tag", 1000, 5000, 1000, false},
        {"written reaches the total", 1000, 1000, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(Resource(5000), {});
        Partial("b.bin", c.data, c.total, c.written, c.tagged);
        const Outcome o = Download("b.bin");
        ASSERT_FALSE(o.error) << o.error->Description();
        EXPECT_EQ(Ranges(), std::vector<std::int64_t>{0});
        EXPECT_EQ(Slurp(Target("b.bin")), content);
        server.reset();
        ranges.clear();
    }
    // Shorter than a tail.
    Serve(Resource(5000), {});
    std::ofstream(Target("c.bin") + ".download", std::ios::binary) << "short";
    ASSERT_FALSE(Download("c.bin").error);
    EXPECT_EQ(Ranges(), std::vector<std::int64_t>{0});
}

TEST_F(HttpDownloadTaskTest, RepliesThatRestartOrFail) {
    struct Case {
        const char* what;
        Reply reply;
        std::vector<std::int64_t> ranges;
        int code;  // 0: succeeds
    };
    const Case cases[] = {
        {"206 with another total", Reply::kOtherTotal, {1000, 0}, 0},
        {"206 with another start", Reply::kOtherStart, {1000, 0}, 0},
        {"200 that ignores the range", Reply::kIgnoreRange, {1000}, 0},
        {"416", Reply::k416, {1000}, 416},
        {"404", Reply::k404, {1000}, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(Resource(5000), {c.reply});
        Partial("r.bin", 1000, 5000, 1000);
        const Outcome o = Download("r.bin");
        EXPECT_EQ(Ranges(), c.ranges);
        if (c.code == 0) {
            ASSERT_FALSE(o.error) << o.error->Description();
            EXPECT_EQ(Slurp(Target("r.bin")), content);
        } else {
            ASSERT_TRUE(o.error);
            EXPECT_EQ(o.error->Code(), c.code);
            EXPECT_FALSE(fsys::exists(Target("r.bin")));
        }
        if (c.code == 416) {
            EXPECT_FALSE(fsys::exists(Target("r.bin") + ".download")) << "starts from 0 next time";
        }
        if (c.code == 404) {
            EXPECT_EQ(fsys::file_size(Target("r.bin") + ".download"), 1020u) << "kept as it was";
        }
        fsys::remove(Target("r.bin"));
        fsys::remove(Target("r.bin") + ".download");
        server.reset();
        ranges.clear();
    }
}

TEST_F(HttpDownloadTaskTest, ACutLeavesAResumableFileThatTheNextTaskFinishes) {
    Serve(Resource(20000), {Reply::kCut});
    const Outcome cut = Download("cut.bin");
    ASSERT_TRUE(cut.error);
    EXPECT_FALSE(fsys::exists(Target("cut.bin")));
    {
        engine::FileStream file(Target("cut.bin") + ".download", engine::FileMode::Open, engine::FileAccess::Read);
        const auto tail = Lum::HttpDownloadTask::ReadTail(file);
        EXPECT_TRUE(tail.resumable);
        EXPECT_EQ(tail.written, 3000);
    }
    const Outcome rest = Download("cut.bin");
    ASSERT_FALSE(rest.error) << rest.error->Description();
    EXPECT_EQ(Ranges(), (std::vector<std::int64_t>{0, 3000}));
    EXPECT_EQ(Slurp(Target("cut.bin")), content);
}

TEST_F(HttpDownloadTaskTest, MoreBytesThanAnnouncedStopAndDropTheTemporaryFile) {
    Serve(Resource(100), {Reply::kMoreThanAnnounced});
    const Outcome o = Download("more.bin");
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->Description(), "more bytes than announced");
    EXPECT_FALSE(fsys::exists(Target("more.bin")));
    EXPECT_FALSE(fsys::exists(Target("more.bin") + ".download"));
}

TEST_F(HttpDownloadTaskTest, AZeroLengthResourceMakesAnEmptyTarget) {
    Serve("", {Reply::kIgnoreRange});
    const Outcome o = Download("empty.bin");
    ASSERT_FALSE(o.error) << o.error->Description();
    EXPECT_TRUE(fsys::exists(Target("empty.bin")));
    EXPECT_EQ(fsys::file_size(Target("empty.bin")), 0u);
    EXPECT_TRUE(o.progress.empty());
}

TEST_F(HttpDownloadTaskTest, AFullDiskStaysResumableAtTheLastWholeChunk) {
    Serve(Resource(60000), {});
    {
        engine::fs::ScopedWriteLimit limit(root.string(), 60000 + 20);  // the tails do not fit too
        const Outcome o = Download("full.bin");
        ASSERT_TRUE(o.error);
        EXPECT_NE(o.error->Description().find("No space left on device"), std::string::npos) << o.error->Description();
        engine::FileStream file(Target("full.bin") + ".download", engine::FileMode::Open, engine::FileAccess::Read);
        const auto tail = Lum::HttpDownloadTask::ReadTail(file);
        EXPECT_TRUE(tail.resumable);
        EXPECT_GT(tail.written, 0);
    }
    const Outcome rest = Download("full.bin");
    ASSERT_FALSE(rest.error) << rest.error->Description();
    EXPECT_EQ(Slurp(Target("full.bin")), content);

    // Not even the missing bytes fit: refused before anything is written.
    Serve(Resource(60000), {});
    engine::fs::ScopedWriteLimit tiny(root.string(), 100);
    const Outcome refused = Download("none.bin");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->Description(), "not enough free space: need 60000 bytes");
}

TEST_F(HttpDownloadTaskTest, ASecondTaskOnTheSameTargetIsRefusedAndSizesAreChecked) {
    Serve(Resource(5000), {});
    {
        engine::FileStream other(Target("held.bin") + ".download", engine::FileMode::OpenOrCreate,
                                 engine::FileAccess::ReadWrite, true);
        const Outcome o = Download("held.bin");
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->Code(), -1);
        EXPECT_NE(o.error->Description().find("file is in use"), std::string::npos) << o.error->Description();
        EXPECT_TRUE(Ranges().empty()) << "nothing was asked";
    }
    const Outcome wrong = Download("sized.bin", 4999);
    ASSERT_TRUE(wrong.error);
    EXPECT_EQ(wrong.error->Description(), "size differs from the manifest");
    EXPECT_FALSE(fsys::exists(Target("sized.bin")));
    ASSERT_FALSE(Download("sized.bin", 5000).error);
}

TEST_F(HttpDownloadTaskTest, AMillionBytesReportAtMostAHundredTimes) {
    Serve(Resource(1000000), {});
    const Outcome o = Download("big.bin");
    ASSERT_FALSE(o.error) << o.error->Description();
    EXPECT_LE(o.progress.size(), 100u);
    EXPECT_GE(o.progress.size(), 90u);
    for (std::size_t i = 1; i < o.progress.size(); ++i) EXPECT_GT(o.progress[i].first, o.progress[i - 1].first);
    EXPECT_EQ(Slurp(Target("big.bin")), content);
}

TEST_F(HttpDownloadTaskTest, TheManagerHostsTheRunLoopAndAnEmptyPathFails) {
    Lum::DownloadManager* manager = Lum::DownloadManager::Instance();
    EXPECT_EQ(manager->object().name(), "RunLoop");
    EXPECT_NE(manager->GetComponent<Lum::Runloop>(), nullptr);
    Outcome o;
    auto task = std::make_shared<Lum::HttpDownloadTask>();
    task->OnTaskFinishCallback([&](Lum::HttpDownloadTask&, const std::optional<Lum::Error>& e) {
        ++o.finishes;
        o.error = e;
    });
    task->Start("http://127.0.0.1:1/x");
    Settle([&] { return o.finishes > 0; });
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->Description(), "File path is empty");
}

}  // namespace

// The first host stops answering (before its headers, or mid-body); the task goes on at the fallback host
// from the bytes it already has.
TEST_F(HttpDownloadTaskTest, TheFallbackHostAfterATimeOutKeepsTheBytesWritten) {
    struct Case {
        const char* what;
        std::size_t sentBeforeStall;  // SIZE_MAX: the headers never come
        std::int64_t resumedFrom;
    };
    const Case cases[] = {{"header time-out", SIZE_MAX, 1000}, {"read time-out mid-body", 2000, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Serve(Resource(5000), {});
        std::vector<std::int64_t> firstRanges;
        RawSocketServer stalling([&](RawConnection& conn) {
            const std::string head = conn.ReadRequest();
            std::int64_t from = 0;
            if (const auto at = head.find("Range: bytes="); at != std::string::npos) from = std::stoll(head.substr(at + 13));
            {
                std::lock_guard lock(guard);
                firstRanges.push_back(from);
            }
            if (c.sentBeforeStall != SIZE_MAX) {
                const auto n = static_cast<std::int64_t>(content.size());
                conn.Send("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(from) + "-" +
                          std::to_string(n - 1) + "/" + std::to_string(n) +
                          "\r\nContent-Length: " + std::to_string(n - from) + "\r\n\r\n" +
                          content.substr(static_cast<std::size_t>(from), c.sentBeforeStall));
            }
            conn.HoldUntilClosed();
        });
        Partial("f.bin", 1000, 5000, 1000);
        Lum::HttpRequest request(stalling.Url("/f.bin"));
        request.SetGetMethod();
        request.Timeout(1);
        request.CandidateHosts("127.0.0.1:" + std::to_string(server->Port()));
        auto task = std::make_shared<Lum::HttpDownloadTask>();
        task->SavePath(Target("f.bin"));
        task->SetReadTimeoutMs(400);
        Outcome o;
        task->OnTaskFinishCallback([&](Lum::HttpDownloadTask&, const std::optional<Lum::Error>& e) {
            ++o.finishes;
            o.error = e;
        });
        task->Start(std::move(request));
        Settle([&] { return o.finishes > 0; }, 400);
        ASSERT_EQ(o.finishes, 1);
        ASSERT_FALSE(o.error) << o.error->Description();
        {
            std::lock_guard lock(guard);
            EXPECT_EQ(firstRanges, std::vector<std::int64_t>{1000});
        }
        EXPECT_EQ(Ranges(), std::vector<std::int64_t>{c.resumedFrom});
        EXPECT_EQ(Slurp(Target("f.bin")), content);
        EXPECT_FALSE(fsys::exists(Target("f.bin") + ".download"));
        fsys::remove(Target("f.bin"));
        server.reset();
        ranges.clear();
    }
}
