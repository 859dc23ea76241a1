#pragma once
// A request in flight, kept by whoever started it. Done once the answer (or the failure) is in;
// the frame that sees it done is the one that ran its callback.
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpClient;
class HttpTransfer;

class HttpOperation : public std::enable_shared_from_this<HttpOperation> {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    ~HttpOperation();
    HttpOperation(const HttpOperation&) = delete;
    HttpOperation& operator=(const HttpOperation&) = delete;

    bool isDone() const { return response_.done; }
    const HttpResponse& response() const { return response_; }
    // Ends the request at once as a transport error; its callback is not run.
    void Abort();
    // For routines: co_await op->Wait();
    WaitUntil Wait();

private:
    friend class HttpClient;
    HttpOperation(std::unique_ptr<HttpTransfer> transfer, Callback onDone, HttpClient* client);
    // Takes the transfer's final response and lets the transfer go.
    void Complete();
    void Notify();

    std::unique_ptr<HttpTransfer> transfer_;
    Callback onDone_;
    // The client that drives the transfer; it clears this when it lets go of the operation.
    HttpClient* client_;
    HttpResponse response_;
};

}  // namespace engine
