#include "engine/net/HttpTransferWeb.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Format.h"

namespace engine {

namespace fs = std::filesystem;

// The page's side: one entry per fetch, read back by the polls below. The body is read as a stream
// so that an answer over the limit is cut off as it grows, not after it has filled memory.
EM_JS(int, ballsort_fetch_start,
      (const char* url, const char* headersJson, double timeoutMs, double maxBytes, double lowBytes,
       double lowSeconds),
      {
          var fetches = Module.ballsortFetches || (Module.ballsortFetches = {next : 1, all : new Map()});
          var id = fetches.next++;
          var e = {
              done : false,
              status : 0,
              error : "",
              over : false,
              chunks : [],
              size : 0,
              controller : new AbortController(),
              why : ""
          };
          fetches.all.set(id, e);
          var abort = function(why) {
              if (e.done || e.why) return;
              e.why = why;
              e.controller.abort();
          };
          var timer = timeoutMs > 0 ? setTimeout(
                                          function() { abort("Timeout was reached"); }, timeoutMs)
                                    : 0;
          var ticker = 0;
          if (lowBytes > 0 && lowSeconds > 0) {
              var seen = 0, slow = 0;
              ticker = setInterval(
                  function() {
                      slow = e.size - seen < lowBytes ? slow + 1 : 0;
                      seen = e.size;
                      if (slow >= lowSeconds) abort("Operation too slow");
                  },
                  1000);
          }
          var finish = function(error) {
              clearTimeout(timer);
              clearInterval(ticker);
              if (error) e.error = error;
              e.done = true;
          };
          var tooLarge = function() {
              e.over = true;
              abort("over");
              finish("over");
          };
          var headers = JSON.parse(UTF8ToString(headersJson));
          fetch(UTF8ToString(url), {
              headers : headers,
              redirect : "error",
              credentials : "omit",
              cache : "no-store",
              signal : e.controller.signal
          })
              .then(async function(r) {
                  e.status = r.status;
                  if (Number(r.headers.get("Content-Length") || 0) > maxBytes) return tooLarge();
                  var reader = r.body.getReader();
                  for (;;) {
                      var part = await reader.read();
                      if (part.done) break;
                      e.size += part.value.length;
                      if (e.size > maxBytes) return tooLarge();
                      e.chunks.push(part.value);
                  }
                  finish("");
              })
              .catch(function(err) {
                  if (!e.done)
                      finish(e.why || "Could not fetch: " + (err && err.message ? err.message : err));
              });
          return id;
      });

EM_JS(int, ballsort_fetch_state, (int id), {
    var e = Module.ballsortFetches.all.get(id);
    if (!e) return -1;
    if (!e.done) return 0;
    return e.over ? 3 : e.error ? 2 : 1;
});

EM_JS(int, ballsort_fetch_status, (int id), { return Module.ballsortFetches.all.get(id).status; });

EM_JS(char*, ballsort_fetch_error, (int id), {
    var text = Module.ballsortFetches.all.get(id).error;
    return Module.ballsortNewString(text);
});

EM_JS(double, ballsort_fetch_size, (int id), { return Module.ballsortFetches.all.get(id).size; });

// Copies the body into `out` and lets the page's copy go.
EM_JS(void, ballsort_fetch_take, (int id, unsigned char* out), {
    var e = Module.ballsortFetches.all.get(id);
    var at = out;
    for (var i = 0; i < e.chunks.length; ++i) {
        HEAPU8.set(e.chunks[i], at);
        at += e.chunks[i].length;
    }
    e.chunks = [];
});

EM_JS(void, ballsort_fetch_forget, (int id), {
    var e = Module.ballsortFetches.all.get(id);
    if (!e) return;
    if (!e.done) {
        e.why = "aborted";
        e.controller.abort();
    }
    Module.ballsortFetches.all.delete(id);
});

namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& body) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool wrote = body.empty() || std::fwrite(body.data(), 1, body.size(), f) == body.size();
    return std::fclose(f) == 0 && wrote;
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, std::string filePath)
    : request_(std::move(request)), filePath_(std::move(filePath)) {}

HttpTransfer::~HttpTransfer() {
    if (id_) ballsort_fetch_forget(id_);
}

bool HttpTransfer::Prepare() {
    // The one place every request passes, from every client, before any name is looked up.
    if (auto refusal = request_.Refusal(); !refusal.empty()) {
        Fail(std::move(refusal));
        return false;
    }
    // The browser sends its own User-Agent; a page cannot change it.
    std::string headers = "[";
    for (const auto& [name, value] : request_.headers) {
        if (headers.size() > 1) headers += ",";
        headers += "[" + JsonString(name) + "," + JsonString(value) + "]";
    }
    headers += "]";
    id_ = ballsort_fetch_start(request_.url.c_str(), headers.c_str(), request_.timeoutSeconds * 1000,
                               double(request_.maxBodyBytes), double(request_.lowSpeedBytesPerSecond),
                               double(request_.lowSpeedSeconds));
    return true;
}

bool HttpTransfer::Ended() const {
    return id_ && ballsort_fetch_state(id_) != 0;
}

void HttpTransfer::Finish() {
    const int state = ballsort_fetch_state(id_);
    response_.responseCode = ballsort_fetch_status(id_);
    if (state == 3) {
        Fail(Format("Response body is larger than the limit of {0} bytes", request_.maxBodyBytes));
    } else if (state != 1) {
        char* error = ballsort_fetch_error(id_);
        Fail(error);
        std::free(error);
    } else {
        response_.done = true;
        const long code = response_.responseCode;
        if (code >= 400) response_.error = "HTTP " + std::to_string(code);
        response_.body.resize(std::size_t(ballsort_fetch_size(id_)));
        ballsort_fetch_take(id_, response_.body.data());
        if (!filePath_.empty()) {
            std::vector<std::uint8_t> body;
            body.swap(response_.body);
            if (code >= 200 && code < 300) {
                // Written beside (or in the temporary folder) and renamed: a failure leaves no partial file.
                std::error_code ec;
                if (auto parent = fs::path(filePath_).parent_path(); !parent.empty())
                    fs::create_directories(parent, ec);
                if (!request_.tempFolder.empty()) fs::create_directories(request_.tempFolder, ec);
                const std::string temp =
                    (request_.tempFolder.empty()
                         ? filePath_
                         : (fs::path(request_.tempFolder) / fs::path(filePath_).filename()).string()) +
                    ".part-" + std::to_string(id_);
                if (!WriteFile(temp, body)) {
                    fs::remove(temp, ec);
                    Fail("Cannot write " + filePath_);
                } else if (fs::rename(temp, filePath_, ec); ec) {
                    fs::remove(temp, ec);
                    Fail("Cannot write " + filePath_);
                } else {
                    response_.filePath = filePath_;
                }
            }
        }
    }
    ballsort_fetch_forget(id_);
    id_ = 0;
}

void HttpTransfer::Abort() {
    if (id_) ballsort_fetch_forget(id_);
    id_ = 0;
    Fail("Request aborted");
}

void HttpTransfer::Fail(std::string error) {
    response_.done = true;
    response_.transportError = true;
    response_.error = std::move(error);
    response_.body.clear();
    response_.filePath.clear();
}

}  // namespace engine
