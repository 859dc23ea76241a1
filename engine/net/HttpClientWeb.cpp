#include <algorithm>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransferWeb.h"

// The browser's client (engine/platform/Platform.h): the page's fetch runs the transfers; each frame's
// poll reports the ones that ended.
namespace engine {

HttpClient::HttpClient() : engine_(&Engine::Current()), multi_(nullptr) {
    systemId_ = engine_->AddSystem(Phase::Input, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    engine_->RemoveSystem(systemId_);
    for (auto& op : active_) {
        op->transfer_->Abort();
        op->onDone_ = nullptr;
        op->Complete();
    }
    for (auto& op : refused_) {
        op->onDone_ = nullptr;
        op->Complete();
    }
    active_.clear();
    refused_.clear();
}

std::shared_ptr<HttpOperation> HttpClient::Get(HttpRequest request, HttpOperation::Callback onDone) {
    return Start(std::make_unique<HttpTransfer>(std::move(request), std::string()), std::move(onDone));
}

std::shared_ptr<HttpOperation> HttpClient::Download(HttpRequest request, std::string filePath,
                                                    HttpOperation::Callback onDone) {
    return Start(std::make_unique<HttpTransfer>(std::move(request), std::move(filePath)), std::move(onDone));
}

// The page never blocks: what a transfer has to say reaches the next frame's poll.
void HttpClient::WaitForActivity(double) {}

// The page has no thread that may wait.
HttpResponse HttpClient::GetBlocking(HttpRequest, std::stop_token) {
    HttpResponse response;
    response.done = true;
    response.transportError = true;
    response.error = "A blocking request cannot run in the browser";
    return response;
}

std::shared_ptr<HttpOperation> HttpClient::Start(std::unique_ptr<HttpTransfer> transfer,
                                                 HttpOperation::Callback onDone) {
    const bool ready = transfer->Prepare();
    std::shared_ptr<HttpOperation> op(new HttpOperation(std::move(transfer), std::move(onDone), this));
    (ready ? active_ : refused_).push_back(op);
    return op;
}

void HttpClient::Forget(HttpOperation* op) {
    auto same = [op](const std::shared_ptr<HttpOperation>& p) { return p.get() == op; };
    std::erase_if(active_, same);
    std::erase_if(refused_, same);
}

void HttpClient::Poll() {
    std::vector<std::shared_ptr<HttpOperation>> finished;
    finished.swap(refused_);
    for (auto it = active_.begin(); it != active_.end();) {
        if ((*it)->transfer_->Ended()) {
            (*it)->transfer_->Finish();
            finished.push_back(std::move(*it));
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& op : finished) op->Complete();
    // Callbacks last: they may start or abort other requests.
    for (auto& op : finished) op->Notify();
}

}  // namespace engine
