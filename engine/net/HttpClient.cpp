#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/net/HttpTransfer.h"

namespace engine {

HttpClient::HttpClient() : engine_(&Engine::Current()) {
    HttpTransfer::GlobalInit();
    multi_ = curl_multi_init();
    systemId_ = engine_->AddSystem(Phase::Input, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    // Goes first, so that the engine cannot poll a client that is being taken apart.
    engine_->RemoveSystem(systemId_);
    // Whoever still holds an operation sees it end as aborted; nobody is called back any more.
    for (auto& op : active_) {
        // The easy handle must leave the multi handle before Complete destroys the transfer that
        // owns it.
        curl_multi_remove_handle(multi_, op->transfer_->handle());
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
    curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpOperation> HttpClient::Get(HttpRequest request, HttpOperation::Callback onDone) {
    return Start(std::make_unique<HttpTransfer>(std::move(request), std::string()), std::move(onDone));
}

std::shared_ptr<HttpOperation> HttpClient::Download(HttpRequest request, std::string filePath,
                                                    HttpOperation::Callback onDone) {
    return Start(std::make_unique<HttpTransfer>(std::move(request), std::move(filePath)), std::move(onDone));
}

HttpResponse HttpClient::GetBlocking(HttpRequest request, std::stop_token stop) {
    HttpTransfer transfer(std::move(request), {});
    // When Prepare fails, the response already holds the reason and nothing is sent.
    if (transfer.Prepare()) transfer.Perform(std::move(stop));
    return std::move(transfer.response());
}

std::shared_ptr<HttpOperation> HttpClient::Start(std::unique_ptr<HttpTransfer> transfer,
                                                 HttpOperation::Callback onDone) {
    const bool ready = transfer->Prepare();
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<HttpOperation> op(new HttpOperation(std::move(transfer), std::move(onDone), this));
    if (ready && curl_multi_add_handle(multi_, op->transfer_->handle()) == CURLM_OK) {
        active_.push_back(op);
    } else {
        // A failed Prepare has already filled in the error; only a handle that curl turned down
        // needs one here.
        if (ready) op->transfer_->Abort();
        // Waiting for the poll means the callback cannot run before the caller has its operation.
        refused_.push_back(op);
    }
    return op;
}

// Used when an operation aborts itself. A refused one was never added to the multi handle, so
// leaving the list is enough.
void HttpClient::Forget(HttpOperation* op) {
    auto same = [op](const std::shared_ptr<HttpOperation>& p) { return p.get() == op; };
    if (auto it = std::find_if(active_.begin(), active_.end(), same); it != active_.end()) {
        curl_multi_remove_handle(multi_, op->transfer_->handle());
        active_.erase(it);
    }
    std::erase_if(refused_, same);
}

void HttpClient::WaitForActivity(double maxSeconds) {
    if (active_.empty() || maxSeconds <= 0) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    if (running < int(active_.size())) return;  // one has ended: the next poll reports it
    curl_multi_poll(multi_, nullptr, 0, int(std::ceil(maxSeconds * 1000)), nullptr);
}

void HttpClient::Poll() {
    std::vector<std::shared_ptr<HttpOperation>> finished;
    // Requests refused during this poll's callbacks land in the emptied list and wait for the next
    // poll.
    finished.swap(refused_);
    if (!active_.empty()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Read before the handle is removed, because removal makes the message invalid.
            const CURLcode result = msg->data.result;
            auto it = std::find_if(active_.begin(), active_.end(),
                                   [easy](const auto& op) { return op->transfer_->handle() == easy; });
            if (it == active_.end()) continue;
            // This copy keeps the operation alive once the list drops what may be its last
            // reference.
            auto op = *it;
            active_.erase(it);
            curl_multi_remove_handle(multi_, easy);
            op->transfer_->Finish(result);
            finished.push_back(std::move(op));
        }
    }
    // All are completed before the first callback, so a callback that looks at another request
    // finished in this poll sees it done.
    for (auto& op : finished) op->Complete();
    // Callbacks last: they may start or abort other requests.
    for (auto& op : finished) op->Notify();
}

}  // namespace engine
