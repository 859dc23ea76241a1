#include "engine/net/HttpTransfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <limits>
#include <mutex>

#include "engine/core/Format.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string TempPathFor(const std::string& filePath, const std::string& tempFolder) {
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep two downloads of the same file apart: the third one in process
    // 4120 ends in ".part-4120-3". The counter is atomic because worker threads come here too.
    const std::string suffix = ".part-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    if (tempFolder.empty()) return filePath + suffix;
    return (fs::path(tempFolder) / fs::path(filePath).filename()).string() + suffix;
}

}  // namespace

void HttpTransfer::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransfer::HttpTransfer(HttpRequest request, std::string filePath)
    : request_(std::move(request)), filePath_(std::move(filePath)) {
    // Blocking requests need no client, so the set-up cannot be left to the client's constructor.
    GlobalInit();
}

HttpTransfer::~HttpTransfer() {
    DiscardFile();
    if (headers_) curl_slist_free_all(headers_);
    if (easy_) curl_easy_cleanup(easy_);
}

bool HttpTransfer::Prepare() {
    // The one place every request passes, from every client, before any name is looked up.
    if (auto refusal = request_.Refusal(); !refusal.empty()) {
        Fail(std::move(refusal));
        return false;
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        Fail("Could not create a transfer");
        return false;
    }
    if (!filePath_.empty()) {
        std::error_code ec;
        if (auto parent = fs::path(filePath_).parent_path(); !parent.empty())
            fs::create_directories(parent, ec);
        if (!request_.tempFolder.empty()) fs::create_directories(request_.tempFolder, ec);
        tempPath_ = TempPathFor(filePath_, request_.tempFolder);
        // Never through a link put in the temporary file's place.
        const int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        file_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!file_ && fd >= 0) ::close(fd);
        if (!file_) {
            tempPath_.clear();
            Fail("Cannot write " + filePath_);
            return false;
        }
    }

    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (request_.headers.empty()) {
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    }
    // Certificate and host name checks stay on, whatever the server.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Transfers also run on worker threads; signals would hit the wrong one.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // A name lookup still running when the transfer ends (an abort, the program's exit) is left to
    // finish on its own instead of being waited for: a resolver that never answers must not hold the exit.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    const std::string agent = HttpClient::UserAgent();
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, agent.c_str());
    if (request_.timeoutSeconds > 0)
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(1L, long(request_.timeoutSeconds * 1000)));
    if (request_.lowSpeedBytesPerSecond > 0 && request_.lowSpeedSeconds > 0) {
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, request_.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, request_.lowSpeedSeconds);
    }
    if (!request_.caFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, request_.caFile.c_str());
    // Stops early when the server announces a size over the limit; OnWrite covers the rest.
    const auto limit = std::min<std::size_t>(request_.maxBodyBytes, std::numeric_limits<curl_off_t>::max());
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit));
    for (const auto& [name, value] : request_.headers) {
        // "Name;" is how libcurl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers_ = curl_slist_append(headers_, line.c_str());
    }
    if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnWrite);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    return true;
}

void HttpTransfer::Perform(std::stop_token stop) {
    if (!easy_) return;
    stop_ = std::move(stop);
    if (!stop_.stop_possible()) {
        Finish(curl_easy_perform(easy_));
        return;
    }
    // A multi handle of its own, so that a stop wakes the wait at once instead of at the next progress
    // call (up to a second away while nothing arrives).
    CURLM* multi = curl_multi_init();
    if (!multi || curl_multi_add_handle(multi, easy_) != CURLM_OK) {
        if (multi) curl_multi_cleanup(multi);
        Finish(curl_easy_perform(easy_));
        return;
    }
    CURLcode result = CURLE_OK;
    {
        std::stop_callback wake(stop_, [multi] { curl_multi_wakeup(multi); });
        int running = 1;
        for (;;) {
            if (stop_.stop_requested()) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            if (CURLMsg* msg = curl_multi_info_read(multi, &left); msg && msg->msg == CURLMSG_DONE) {
                result = msg->data.result;
                break;
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
    curl_multi_remove_handle(multi, easy_);
    curl_multi_cleanup(multi);
    Finish(result);
}

std::size_t HttpTransfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    const std::size_t n = size * count;
    // received_ never passes the limit, so the subtraction cannot wrap as a sum could. With a
    // limit of 100 and 90 received, 10 more bytes pass and 11 do not.
    if (n > t->request_.maxBodyBytes - t->received_) {
        t->overLimit_ = true;
        // Returning less than was offered makes libcurl end the transfer with a write error; the
        // flag tells Finish the real cause.
        return 0;
    }
    t->received_ += n;
    if (t->file_) {
        if (std::fwrite(data, 1, n, t->file_) != n) {
            t->writeFailed_ = true;
            return 0;
        }
    } else {
        t->response_.body.insert(t->response_.body.end(), data, data + n);
    }
    return n;
}

void HttpTransfer::Finish(CURLcode result) {
    long code = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
    response_.responseCode = code;
    // The flags are tested before the result, since both cases reach here as the same write error.
    if (overLimit_ || result == CURLE_FILESIZE_EXCEEDED) {
        Fail(Format("Response body is larger than the limit of {0} bytes", request_.maxBodyBytes));
    } else if (writeFailed_) {
        Fail("Cannot write " + filePath_);
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        Fail("Request aborted");
    } else if (result != CURLE_OK) {
        std::string text = curl_easy_strerror(result);
        if (errorBuffer_[0]) text += std::string(": ") + errorBuffer_;
        Fail(text);
    } else {
        response_.done = true;
        // An error status is still an answer: the body stays and transportError remains false.
        if (code >= 400) response_.error = "HTTP " + std::to_string(code);
        if (file_) {
            // Closing writes out what is still buffered, so a full disk may show only here; the
            // file is moved only if this worked.
            const bool wrote = std::fclose(file_) == 0;
            file_ = nullptr;
            std::error_code ec;
            // A rename cannot cross file systems, so the temporary folder must be on the same one
            // as the target. For other statuses, such as 404, tempPath_ stays set and DiscardFile
            // below deletes the file.
            if (wrote && code >= 200 && code < 300) fs::rename(tempPath_, filePath_, ec);
            if (!wrote || ec) {
                Fail("Cannot write " + filePath_);
            } else if (code >= 200 && code < 300) {
                tempPath_.clear();
                response_.filePath = filePath_;
            }
        }
    }
    DiscardFile();
}

void HttpTransfer::Abort() {
    Fail("Request aborted");
}

// The status code is kept: a 200 whose body was too large has code 200 and transportError set.
void HttpTransfer::Fail(std::string error) {
    response_.done = true;
    response_.transportError = true;
    response_.error = std::move(error);
    response_.body.clear();
    response_.filePath.clear();
    DiscardFile();
}

// Can be called repeatedly, since each part clears what it has dealt with.
void HttpTransfer::DiscardFile() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        std::error_code ec;
        fs::remove(tempPath_, ec);
        tempPath_.clear();
    }
}

}  // namespace engine
