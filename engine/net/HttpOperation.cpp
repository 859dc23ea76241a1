#include "engine/net/HttpOperation.h"

#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#ifdef __EMSCRIPTEN__
#include "engine/net/HttpTransferWeb.h"
#else
#include "engine/net/HttpTransfer.h"
#endif

namespace engine {

HttpOperation::HttpOperation(std::unique_ptr<HttpTransfer> transfer, Callback onDone, HttpClient* client)
    : transfer_(std::move(transfer)), onDone_(std::move(onDone)), client_(client) {}

HttpOperation::~HttpOperation() = default;

void HttpOperation::Abort() {
    if (response_.done) return;
    auto keep = shared_from_this();  // the client may hold the last other reference
    if (client_) client_->Forget(this);
    client_ = nullptr;
    onDone_ = nullptr;
    // Comes after Forget, so the handle is no longer in the multi handle when Complete destroys
    // the transfer.
    if (transfer_) transfer_->Abort();
    Complete();
}

WaitUntil HttpOperation::Wait() {
    // The captured pointer keeps the operation alive while a routine waits.
    return WaitUntil([self = shared_from_this()] { return self->isDone(); });
}

void HttpOperation::Complete() {
    if (transfer_) {
        response_ = std::move(transfer_->response());
        transfer_.reset();
    }
    response_.done = true;
    client_ = nullptr;
}

void HttpOperation::Notify() {
    if (!onDone_) return;
    // Moved out first, so it runs at most once and its captures are freed afterwards.
    auto callback = std::move(onDone_);
    onDone_ = nullptr;
    Scene::Guard("HTTP completion", [&] { callback(response_); });
}

}  // namespace engine
