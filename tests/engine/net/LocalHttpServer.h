#pragma once
// A cpp-httplib server on 127.0.0.1 at a free port, run on its own thread for one test. Register the
// handlers on `server`, then Start().
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LocalHttpServer {
public:
    // One request per connection: a kept-alive client connection would hold up stop() for seconds.
    LocalHttpServer() { server.set_keep_alive_max_count(1); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer() {
        Release();
        if (!thread_.joinable()) return;
        // stop() is only heard once the accept loop runs.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
        thread_.join();
    }

    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // For handlers that must outlast a client's time-out: they wait here until the test ends.
    void HoldUntilReleased() {
        std::unique_lock lock(mutex_);
        released_cv_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_cv_.notify_all();
    }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
};
