#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempDataFolder.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/engine/platform/ScopedAppInfo.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Frames until the condition holds; the deadline only keeps a broken build from hanging.
bool RunUntil(Engine& e, const std::function<bool()>& condition) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the first frame, so an operation that is already done costs
    // no frame. Running out of time returns false and leaves it to the caller to fail the test.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        e.Frame();
        // The frames are not paced by a display here; the pause gives the server's threads time to
        // answer instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A port that refuses connections: bound, never listening, held for the test.
class ClosedPort {
public:
    // The port stays 0 in the zeroed address, which asks the system to choose a free one;
    // getsockname then tells which it was. Since listen is never called, a connection attempt is
    // refused at once and does not have to time out.
    ClosedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Passed in as the room available and overwritten with the size used, so it must be set
        // before the call.
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // The address holds the port in network byte order, while Url needs the plain number.
        port_ = ntohs(addr.sin_port);
    }
    // Until this runs no other program can be given the port, so the object has to outlive the
    // requests sent to it.
    ~ClosedPort() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_;
    int port_ = 0;
};

// Has no behaviour of its own; a routine needs a component to run on, and this is that component.
class Host : public Script<Host> {};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() { Log::SetEchoToStderr(false); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // wait the caller still gets whatever response the operation holds. It is returned as a copy,
    // since the operation may be gone once op is.
    HttpResponse Fetch(HttpRequest request) {
        auto op = client().Get(std::move(request));
        EXPECT_TRUE(RunUntil(engine, [&] { return op->isDone(); }));
        return op->response();
    }
    HttpClient& client() { return HttpClient::Current(); }

    // The server outlives the engine, whose client holds connections to it.
    LocalHttpServer local;
    // Members are destroyed in reverse order, so being declared after the server makes the engine
    // go first.
    Engine engine;
};

TEST_F(HttpClientTest, SuccessDeliversBodyAndSendsRequestHeaders) {
    // Written by the handler while the request is served and read only after the operation is
    // done.
    std::string receivedToken;
    local.server.Get("/games", [&](const httplib::Request& req, httplib::Response& res) {
        receivedToken = req.get_header_value("token");
        res.set_content("{\"ok\":true}", "application/json");
    });
    local.Start();

    int calls = 0;
    HttpResponse seen;
    // The answer is asked for both ways at once, by callback and through the operation, and both
    // must show the same text.
    auto op =
        client().Get({.url = local.Url("/games"), .headers = {{"token", "abc123"}}, .timeoutSeconds = 10},
                     [&](const HttpResponse& r) {
                         ++calls;
                         seen = r;
                     });
    EXPECT_FALSE(op->isDone());  // never finished inside the call
    ASSERT_TRUE(RunUntil(engine, [&] { return op->isDone(); }));

    const auto& r = op->response();
    EXPECT_TRUE(r.succeeded());
    EXPECT_FALSE(r.transportError);
    EXPECT_EQ(r.responseCode, 200);
    EXPECT_EQ(r.text(), "{\"ok\":true}");
    EXPECT_EQ(r.body, (std::vector<std::uint8_t>{'{', '"', 'o', 'k', '"', ':', 't', 'r', 'u', 'e', '}'}));
    EXPECT_EQ(receivedToken, "abc123");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.text(), r.text());
    // Further frames would bring out a callback that is run a second time for the same answer.
    engine.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, TheUserAgentIsTheProgramsNameAndVersion) {
    std::vector<std::string> agents;
    local.server.Get("/agent", [&](const httplib::Request& req, httplib::Response& res) {
        agents.push_back(req.get_header_value("User-Agent"));
        res.set_content("ok", "text/plain");
    });
    local.Start();
    // The spaces go and the rest stays, so "Test Game" becomes TestGame and version "1 0" becomes
    // 10. The name "( )" has nothing left after that and falls back to Game, as an empty one does;
    // an empty version reads 0.0.0.
    struct Case {
        const char* name;
        AppInfo info;
        const char* agent;
    } cases[] = {
        {"NothingGiven", {}, "Game/0.0.0"},
        {"SpacesLeftOut", {.name = "Test Game", .version = "2.5.1"}, "TestGame/2.5.1"},
        {"NoTokenCharacters", {.name = "( )", .version = "1 0"}, "Game/10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In force until the end of this pass, so it covers both the direct call and the request
        // that is sent.
        ScopedAppInfo info(c.info);
        EXPECT_EQ(HttpClient::UserAgent(), c.agent);
        EXPECT_TRUE(Fetch({.url = local.Url("/agent"), .timeoutSeconds = 10}).succeeded());
        // Stops the test here if the request never arrived, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(agents.empty());
        EXPECT_EQ(agents.back(), c.agent);
    }
    // One entry per case: no request was repeated or lost.
    EXPECT_EQ(agents.size(), std::size(cases));
}

TEST_F(HttpClientTest, ErrorStatusIsAnHttpErrorNotATransportError) {
    local.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such thing", "text/plain");
    });
    local.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("server fault", "text/plain");
    });
    local.Start();

    struct Row {
        const char* path;
        long code;
        const char* body;
    };
    // Both rows run the same checks, so the split does not depend on whether the client or the
    // server is to blame. The server's body is kept, and the error text is made from the code, as
    // in "HTTP 404".
    for (const Row& row : {Row{"/missing", 404, "no such thing"}, Row{"/broken", 500, "server fault"}}) {
        SCOPED_TRACE(row.path);
        auto r = Fetch({.url = local.Url(row.path)});
        EXPECT_TRUE(r.done);
        EXPECT_FALSE(r.transportError);
        EXPECT_TRUE(r.isHttpError());
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.responseCode, row.code);
        EXPECT_EQ(r.text(), row.body);
        EXPECT_EQ(r.error, "HTTP " + std::to_string(row.code));
    }
}

TEST_F(HttpClientTest, TimeOutIsATransportError) {
    local.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        local.HoldUntilReleased();
        res.set_content("late", "text/plain");
    });
    local.Start();

    // The handler is held for longer than these 0.2 seconds, so the client's own limit ends the
    // request. No status has arrived by then, which is why the code below is 0.
    auto r = Fetch({.url = local.Url("/slow"), .timeoutSeconds = 0.2});
    EXPECT_TRUE(r.transportError);
    EXPECT_FALSE(r.isHttpError());
    EXPECT_EQ(r.responseCode, 0);
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportError) {
    // Lives to the end of the test, so the port is still held while the request is made.
    ClosedPort closed;
    auto r = Fetch({.url = closed.Url(), .timeoutSeconds = 10});
    EXPECT_TRUE(r.transportError);
    EXPECT_EQ(r.responseCode, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, BodyOverTheLimitFails) {
    // 1000 bytes lie above the first limit of 500 and exactly on the second of 1000, which shows
    // that a body as long as the limit is still accepted.
    const std::string big(1000, 'x');
    local.server.Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "text/plain");
    });
    // No length announced: the limit must hold while the body streams in.
    local.server.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        // The provider runs after the handler has returned, so it may refer only to things that
        // live longer, such as big in the test body.
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            // Ten pieces of 100 bytes make the same 1000. The sixth brings the total to 600, past
            // the limit of 500, with more still to come.
            for (int i = 0; i < 10; ++i) sink.write(big.data(), 100);
            // Marks the end of the body; without it the provider would be called again for more.
            sink.done();
            return true;
        });
    });
    local.Start();

    for (const char* path : {"/sized", "/chunked"}) {
        SCOPED_TRACE(path);
        auto r = Fetch({.url = local.Url(path), .maxBodyBytes = 500});
        EXPECT_TRUE(r.transportError);
        EXPECT_FALSE(r.succeeded());
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find("limit"), std::string::npos) << r.error;
        // The same answer within the limit is fine.
        auto ok = Fetch({.url = local.Url(path), .maxBodyBytes = 1000});
        EXPECT_TRUE(ok.succeeded()) << ok.error;
        EXPECT_EQ(ok.text(), big);
    }
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSent) {
    // No server is started, as none of these may lead to a connection. The last entry has no
    // scheme at all and is refused like the others.
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/file", "gopher://127.0.0.1/", "127.0.0.1/x"}) {
        SCOPED_TRACE(url);
        int calls = 0;
        auto op = client().Get({.url = url}, [&](const HttpResponse&) { ++calls; });
        ASSERT_TRUE(RunUntil(engine, [&] { return op->isDone(); }));
        EXPECT_TRUE(op->response().transportError);
        EXPECT_NE(op->response().error.find("Unsupported URL"), std::string::npos);
        // A refused URL is reported like any other failure, with one callback, so callers need no
        // separate path for it.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsRefused) {
    // The first request is plain http and passes the check on the URL, so the refusal has to come
    // when the redirect is followed.
    local.server.Get("/hop", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    local.Start();

    auto r = Fetch({.url = local.Url("/hop")});
    EXPECT_TRUE(r.transportError);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWithoutHeaders) {
    int targetHits = 0;
    local.server.Get("/hop", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(local.Url("/target"));
    });
    local.server.Get("/target", [&](const httplib::Request&, httplib::Response& res) {
        ++targetHits;
        res.set_content("arrived", "text/plain");
    });
    local.Start();

    // Without headers the redirect is followed, and the caller sees only the final answer.
    auto plain = Fetch({.url = local.Url("/hop")});
    EXPECT_TRUE(plain.succeeded());
    EXPECT_EQ(plain.text(), "arrived");
    EXPECT_EQ(targetHits, 1);

    // The token must not travel to wherever the redirect points.
    auto withToken = Fetch({.url = local.Url("/hop"), .headers = {{"token", "secret"}}});
    EXPECT_FALSE(withToken.transportError);
    // The redirect itself becomes the answer. The exchange worked, so it is no transport error,
    // yet 302 is not a success either, and the unchanged hit count proves that the target was not
    // asked.
    EXPECT_EQ(withToken.responseCode, 302);
    EXPECT_FALSE(withToken.succeeded());
    EXPECT_EQ(targetHits, 1);
}

TEST_F(HttpClientTest, AbortEndsAtOnceWithoutCallback) {
    local.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        local.HoldUntilReleased();
        res.set_content("late", "text/plain");
    });
    local.Start();

    int calls = 0;
    auto op = client().Get({.url = local.Url("/slow")}, [&](const HttpResponse&) { ++calls; });
    // Gives the request two frames to get under way, so that the abort meets one in progress.
    engine.RunFrames(2);
    op->Abort();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->response().transportError);
    // The client has let go of the operation by the time Abort returns, with no frame in between.
    EXPECT_EQ(client().activeCount(), 0u);
    // Lets the held handler send its late answer. The frames that follow give it the chance to
    // arrive, and it must not wake the callback.
    local.Release();
    engine.RunFrames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, RoutineWaitsForTheAnswer) {
    local.server.Get("/value", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("42", "text/plain");
    });
    local.Start();

    std::string got;
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine. It
    // therefore has a name and stays in scope until the routine has finished; calling a temporary
    // would leave the captures dangling.
    auto body = [&]() -> Routine {
        auto op = client().Get({.url = local.Url("/value")});
        // The routine is suspended here over as many frames as the answer takes, and op, kept in
        // the coroutine, holds on to the operation meanwhile.
        co_await op->Wait();
        got = op->response().text();
    };
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto handle = host->StartRoutine(body());
    ASSERT_TRUE(RunUntil(engine, [&] { return !handle.IsRunning(); }));
    EXPECT_EQ(got, "42");
}

// Written without the fixture, because the engine has to be destroyed in the middle of the test
// while the server and the operation live on.
TEST(HttpClientLifetime, OperationsOutlivingTheEngineReadAsAborted) {
    Log::SetEchoToStderr(false);
    LocalHttpServer local;
    local.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        local.HoldUntilReleased();
        res.set_content("late", "text/plain");
    });
    local.Start();

    int calls = 0;
    std::shared_ptr<HttpOperation> op;
    {
        // Destroyed at the end of this block with the request still held by the server. That must
        // finish the operation as failed without running its callback, so code that kept the
        // pointer does not wait forever.
        Engine engine;
        op = HttpClient::Current().Get({.url = local.Url("/slow")}, [&](const HttpResponse&) { ++calls; });
        engine.RunFrames(2);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->response().transportError);
    EXPECT_EQ(calls, 0);
    op->Abort();  // harmless once the client is gone
}

TEST(HttpBlocking, WorkerThreadGetsTheAnswerAndCanBeStopped) {
    LocalHttpServer local;
    local.server.Get("/value", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("v=" + req.get_header_value("x-test"), "text/plain");
    });
    local.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        local.HoldUntilReleased();
        res.set_content("late", "text/plain");
    });
    local.Start();

    HttpResponse fast;
    // Joined on the spot, so fast is complete and can be read without a lock. No Engine exists in
    // this test; the blocking call does its work on the calling thread.
    std::thread([&] {
        fast = HttpClient::GetBlocking({.url = local.Url("/value"), .headers = {{"x-test", "1"}}});
    }).join();
    EXPECT_TRUE(fast.succeeded());
    EXPECT_EQ(fast.text(), "v=1");

    // Tells the test that the worker is running, so the stop is not requested before the thread
    // has begun.
    std::atomic<bool> started{false};
    HttpResponse stopped;
    // jthread passes its own stop token as the first argument, and request_stop below signals
    // through that token.
    std::jthread worker([&](std::stop_token stop) {
        started = true;
        stopped = HttpClient::GetBlocking({.url = local.Url("/slow")}, stop);
    });
    while (!started) std::this_thread::yield();
    // May come just before the request goes out or while it waits. Either way the call must
    // return, since the handler is still held and no answer is coming.
    worker.request_stop();
    // Only after the join may stopped be read, because the worker writes it.
    worker.join();
    EXPECT_TRUE(stopped.transportError);
}

class HttpDownloadTest : public HttpClientTest {
protected:
    // The counterpart of Fetch for downloads. The limit can be lowered to make a transfer fail
    // partway.
    HttpResponse DownloadTo(const std::string& url, const fs::path& path,
                            std::size_t limit = HttpRequest::DefaultMaxBodyBytes) {
        auto op = client().Download({.url = url, .maxBodyBytes = limit}, path.string());
        EXPECT_TRUE(RunUntil(engine, [&] { return op->isDone(); }));
        return op->response();
    }
    // Lists files at any depth, relative to the temporary folder whatever dir is, and leaves
    // folders out. The names are sorted because directory iteration has no fixed order.
    std::vector<std::string> FilesIn(const fs::path& dir) {
        std::vector<std::string> names;
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Binary mode keeps the bytes exactly as they are on disk. A file that is not there reads as
    // an empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    const testsupport::TempDataFolder temp{"http"};
    // Taken from temp, so it must be declared after it: members are initialized in order of
    // declaration.
    const fs::path folder = temp.path();
};

TEST_F(HttpDownloadTest, WritesTheFileUnderNewFolders) {
    std::string video(200000, '\0');
    // Steps of 7 run through all 256 byte values, zeros included, so a body treated as text or cut
    // at a zero would not compare equal.
    for (std::size_t i = 0; i < video.size(); ++i) video[i] = char(i * 7);
    local.server.Get("/video.mp4", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(video, "video/mp4");
    });
    local.Start();

    // Neither cache nor games exists yet; the download has to create both.
    const fs::path target = folder / "cache" / "games" / "video.mp4";
    auto r = DownloadTo(local.Url("/video.mp4"), target);
    EXPECT_TRUE(r.succeeded()) << r.error;
    EXPECT_EQ(r.filePath, target.string());
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(Read(target), video);
    // The target is the only file, so nothing used during the transfer is left beside it.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"cache/games/video.mp4"}));
}

TEST_F(HttpDownloadTest, FailureLeavesNoPartialFileAndKeepsTheOldOne) {
    local.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    local.server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("video/mp4", [](std::size_t, httplib::DataSink& sink) {
            std::string part(4096, 'v');
            // Eight pieces of 4096 bytes make 32768. With the limit of 10000 the third piece, at
            // 12288, goes over, when part of the body has already arrived.
            for (int i = 0; i < 8; ++i) sink.write(part.data(), part.size());
            sink.done();
            return true;
        });
    });
    local.Start();
    ClosedPort closed;

    struct Row {
        const char* what;
        std::string url;
        std::size_t limit;
    };
    // The rows fail at three different stages: after a full answer with an error status, before
    // any connection, and in the middle of the body.
    const Row rows[] = {{"http error", local.Url("/missing"), HttpRequest::DefaultMaxBodyBytes},
                        {"refused", closed.Url(), HttpRequest::DefaultMaxBodyBytes},
                        {"over the limit midway", local.Url("/cut"), 10000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Nothing exists at this path, so any file found afterwards was left by the failed
        // download.
        const fs::path fresh = folder / "fresh.mp4";
        auto r = DownloadTo(row.url, fresh, row.limit);
        EXPECT_FALSE(r.succeeded());
        EXPECT_TRUE(r.filePath.empty());
        EXPECT_TRUE(FilesIn(folder).empty());

        const fs::path old = folder / "old.mp4";
        // The stream is a temporary and closes at the end of this statement, so the old content is
        // on disk before the download starts.
        std::ofstream(old, std::ios::binary) << "previous video";
        // The result is not looked at; this half is about the file that was already there, which
        // must survive with its content unchanged.
        DownloadTo(row.url, old, row.limit);
        EXPECT_EQ(Read(old), "previous video");
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"old.mp4"}));
        // The next row expects an empty folder after its first download, so the old file has to
        // go.
        fs::remove(old);
    }
}

}  // namespace
