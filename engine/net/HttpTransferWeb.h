#pragma once
// The browser's HttpTransfer (engine/platform/Platform.h): one request on the page's fetch, with
// redirect "error" (no redirect is ever followed), the request's time-out, low-speed limit and body
// limit enforced on the page, and the body kept in memory or moved into a file on success. The
// client polls it once a frame; nothing waits for it.
#include <cstddef>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpTransfer {
public:
    // An empty file path keeps the body in memory.
    HttpTransfer(HttpRequest request, std::string filePath);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Checks the request and hands it to the page; false when it cannot be sent (the response says why).
    bool Prepare();
    // The page has the whole answer, or the failure.
    bool Ended() const;
    // Takes the ending from the page: fills the response, moves a downloaded file into place.
    void Finish();
    void Abort();
    HttpResponse& response() { return response_; }

private:
    void Fail(std::string error);

    HttpRequest request_;
    std::string filePath_;
    int id_ = 0;  // the page's fetch; 0 when none is running
    HttpResponse response_;
};

}  // namespace engine
