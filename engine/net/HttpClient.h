#pragma once
// HTTP and HTTPS for the game: requests run on libcurl's multi interface, advanced once a frame in
// the input phase, so no frame ever waits on the network. Completion callbacks run in that phase.
//
//   auto op = HttpClient::Current().Get({.url = url, .timeoutSeconds = 10});
//   co_await op->Wait();
//   if (op->response().succeeded()) ...
#include <cstddef>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpTransfer;

class HttpClient : public Service {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The running engine's client.
    static HttpClient& Current() { return Engine::Current().GetService<HttpClient>(); }

    std::shared_ptr<HttpOperation> Get(HttpRequest request, HttpOperation::Callback onDone = {});
    // GET into a file: the body goes to a temporary file beside it, renamed over the path only when the
    // answer is a success, so a failure leaves no partial file (and an older file untouched).
    std::shared_ptr<HttpOperation> Download(HttpRequest request, std::string filePath,
                                            HttpOperation::Callback onDone = {});
    // For worker threads only: runs the GET on the calling thread and returns its outcome. A stop
    // request ends it as aborted.
    static HttpResponse GetBlocking(HttpRequest request, std::stop_token stop = {});

    // What every request sends as its User-Agent: the product name and version the program gave,
    // "Name/1.2.3", with what an HTTP token cannot hold (spaces) left out.
    static std::string UserAgent();

    // Advances the transfers and reports the finished ones; the engine calls it once a frame.
    void Poll();
    // For a headless driver between frames, whose simulated frames run far ahead of the network: blocks
    // until a transfer under way has news (or the time passes); the next Poll reports it.
    void WaitForActivity(double maxSeconds);
    std::size_t activeCount() const { return active_.size() + refused_.size(); }
    // Transfers under way are polled a few times a second while the loop rests.
    double SecondsUntilDue() const override { return activeCount() > 0 ? PollInterval : NothingDue; }
    static constexpr double PollInterval = 0.05;

private:
    friend class HttpOperation;
    std::shared_ptr<HttpOperation> Start(std::unique_ptr<HttpTransfer> transfer,
                                         HttpOperation::Callback onDone);
    void Forget(HttpOperation* op);

    Engine* engine_;
    int systemId_;
    void* multi_;  // CURLM
    std::vector<std::shared_ptr<HttpOperation>> active_;
    // Refused before sending; reported at the next poll like any other ending.
    std::vector<std::shared_ptr<HttpOperation>> refused_;
};

}  // namespace engine
