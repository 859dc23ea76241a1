#pragma once
// A local promotion service for development and tests: answers the listing request (both header forms
// of the token), serves a folder of videos and counts the tracking requests. It can be told to answer
// the listing or the videos badly: 404, 500, an empty or unreadable body, a stall, a huge or a slow
// body, or a redirect. Listens on 127.0.0.1 only; HTTPS when given a certificate and its key.
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace promoserver {

enum class Fault { None, NotFound, ServerError, EmptyBody, BadBody, Stall, HugeBody, SlowBody, Redirect };

// "none", "404", "500", "empty", "bad", "stall", "huge", "slow", "redirect"; false when unknown.
bool ParseFault(const std::string& text, Fault& fault);

struct PromoServerOptions {
    int port = 0;  // 0: a free port
    std::string videosFolder;
    // The listing's JSON text; "{base}" stands for the server's own address. Empty: one asset per video
    // of the folder, in name order.
    std::string listing;
    int firstTimeVideosInCache = 3;
    int bufferVideos = 1;
    std::string token;
    // HTTPS when both are given (PEM files).
    std::string certFile;
    std::string keyFile;
};

class PromoServer {
public:
    explicit PromoServer(PromoServerOptions options);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // Binds and serves on a thread of its own; false when it cannot listen.
    bool Start();
    // Ends every held answer and stops.
    void Stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https).
    std::string Base() const;
    // The listing's base address, the one the game is given ("<Base>/api").
    std::string ApiUrl() const { return Base() + "/api"; }

    void SetListingFault(Fault fault) { listingFault_ = fault; }
    void SetVideoFault(Fault fault) { videoFault_ = fault; }

    // Requests seen, by kind: "listing", "listing-refused" (wrong token), "video", "click", "impression";
    // "video-with-token", "click-with-token", "impression-with-token" for those that carried a token.
    int Count(const std::string& kind) const;
    // The last listing request's query, "bundleId=<..>&os=<..>".
    std::string LastListingQuery() const;

    // The listing built from the folder, with the base address filled in.
    std::string Listing() const;

private:
    void Routes();
    void Add(const std::string& kind);
    static bool CarriesToken(const httplib::Request& req);
    bool TokenOk(const std::string& tokenHeader, const std::string& authorization) const;

    PromoServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<Fault> listingFault_{Fault::None};
    std::atomic<Fault> videoFault_{Fault::None};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, int> counts_;
    std::string lastQuery_;
};

}  // namespace promoserver
