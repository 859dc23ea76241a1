#pragma once
// One libcurl transfer: the easy handle with our options, the body sink (memory, or a temporary file
// moved into place on success) and the response it turns into. The client drives it through its
// multi handle; worker threads can run it blocking.
#include <curl/curl.h>

#include <cstddef>
#include <cstdio>
#include <stop_token>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class HttpTransfer {
public:
    // What a request says when the program runs forced offline.

    // libcurl's process-wide set-up, once; every transfer and the client's multi handle need it.
    static void GlobalInit();

    // An empty file path keeps the body in memory.
    HttpTransfer(HttpRequest request, std::string filePath);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets the handle up; false when the request cannot be sent, the response then says why.
    bool Prepare();
    CURL* handle() const { return easy_; }
    // Runs to the end on the calling thread; a stop request aborts it.
    void Perform(std::stop_token stop);
    // The transfer ended with this result: fills the response, moves a downloaded file into place.
    void Finish(CURLcode result);
    void Abort();
    HttpResponse& response() { return response_; }

private:
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    void Fail(std::string error);
    void DiscardFile();

    HttpRequest request_;
    std::string filePath_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::size_t received_ = 0;
    bool overLimit_ = false;
    bool writeFailed_ = false;
    std::stop_token stop_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    HttpResponse response_;
};

}  // namespace engine
