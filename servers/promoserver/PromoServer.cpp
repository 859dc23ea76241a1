#include "servers/promoserver/PromoServer.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace promoserver {

namespace fs = std::filesystem;

bool ParseFault(const std::string& text, Fault& fault) {
    static const std::map<std::string, Fault> names{
        {"none", Fault::None},       {"404", Fault::NotFound},  {"500", Fault::ServerError},
        {"empty", Fault::EmptyBody}, {"bad", Fault::BadBody},   {"stall", Fault::Stall},
        {"huge", Fault::HugeBody},   {"slow", Fault::SlowBody}, {"redirect", Fault::Redirect}};
    auto it = names.find(text);
    if (it == names.end()) return false;
    fault = it->second;
    return true;
}

PromoServer::PromoServer(PromoServerOptions options) : options_(std::move(options)) {
    if (!options_.certFile.empty() && !options_.keyFile.empty())
        server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    else
        server_ = std::make_unique<httplib::Server>();
    // One request per connection: a kept-alive connection would hold up the stop.
    server_->set_keep_alive_max_count(1);
    Routes();
}

PromoServer::~PromoServer() {
    Stop();
}

bool PromoServer::Start() {
    if (!server_->is_valid()) return false;
    port_ = options_.port > 0 ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                              : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

void PromoServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    if (!thread_.joinable()) return;
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
    thread_.join();
}

std::string PromoServer::Base() const {
    const bool tls = !options_.certFile.empty() && !options_.keyFile.empty();
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

int PromoServer::Count(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

std::string PromoServer::LastListingQuery() const {
    std::lock_guard lock(mutex_);
    return lastQuery_;
}

// The service's secret belongs on the listing request only.
bool PromoServer::CarriesToken(const httplib::Request& req) {
    return req.has_header("token") || req.has_header("Authorization");
}

void PromoServer::Add(const std::string& kind) {
    std::lock_guard lock(mutex_);
    ++counts_[kind];
}

bool PromoServer::TokenOk(const std::string& tokenHeader, const std::string& authorization) const {
    if (options_.token.empty()) return true;
    return tokenHeader == options_.token || authorization == "Token " + options_.token;
}

std::string PromoServer::Listing() const {
    std::string text = options_.listing;
    if (text.empty()) {
        nlohmann::ordered_json root;
        root["promote_assets"] = nlohmann::ordered_json::array();
        std::vector<fs::path> files;
        std::error_code ec;
        if (!options_.videosFolder.empty())
            for (const auto& entry : fs::directory_iterator(options_.videosFolder, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        int id = 0;
        for (const auto& file : files) {
            ++id;
            const std::string name = file.filename().string();
            const std::string stem = file.stem().string();
            nlohmann::ordered_json asset;
            asset["id"] = id;
            asset["file_path"] = "promo/" + name;
            asset["file_url"] = "{base}/videos/" + name;
            asset["tracking_click"] = "{base}/track/click/" + std::to_string(id);
            asset["tracking_impression"] = "{base}/track/impression/" + std::to_string(id);
            asset["game"] = {{"name", "Game " + stem},
                             {"apple_id", 1000 + id},
                             {"bundle_id", "com.example." + stem},
                             {"url_scheme", stem}};
            root["promote_assets"].push_back(asset);
        }
        root["first_time_videos_in_cache"] = options_.firstTimeVideosInCache;
        root["buffer_videos"] = options_.bufferVideos;
        text = root.dump(2);
    }
    for (std::size_t at; (at = text.find("{base}")) != std::string::npos;) text.replace(at, 6, Base());
    return text;
}

namespace {

// Answers by the fault; false when the normal answer is to follow.
bool Faulty(Fault fault, httplib::Response& res, const std::string& redirectTo, std::mutex& mutex,
            std::condition_variable& released, bool& stopping) {
    switch (fault) {
        case Fault::None:
            return false;
        case Fault::NotFound:
            res.status = 404;
            res.set_content("not found", "text/plain");
            return true;
        case Fault::ServerError:
            res.status = 500;
            res.set_content("server error", "text/plain");
            return true;
        case Fault::EmptyBody:
            res.set_content("", "application/json");
            return true;
        case Fault::BadBody:
            res.set_content("{\"promote_assets\": [", "application/json");
            return true;
        case Fault::Stall: {
            // Headers never come; held until the server stops (or half a minute).
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(30), [&] { return stopping; });
            res.status = 503;
            return true;
        }
        case Fault::HugeBody:
            // An endless body, sent as fast as the client takes it.
            res.set_chunked_content_provider("application/octet-stream",
                                             [&](std::size_t, httplib::DataSink& sink) {
                                                 static const std::string block(64 * 1024, 'x');
                                                 {
                                                     std::lock_guard lock(mutex);
                                                     if (stopping) return false;
                                                 }
                                                 return sink.write(block.data(), block.size());
                                             });
            return true;
        case Fault::SlowBody:
            // A few bytes a second, for ever.
            res.set_chunked_content_provider(
                "application/octet-stream", [&](std::size_t, httplib::DataSink& sink) {
                    std::unique_lock lock(mutex);
                    if (released.wait_for(lock, std::chrono::milliseconds(500), [&] { return stopping; }))
                        return false;
                    lock.unlock();
                    return sink.write("x", 1);
                });
            return true;
        case Fault::Redirect:
            res.set_redirect(redirectTo);
            return true;
    }
    return false;
}

}  // namespace

void PromoServer::Routes() {
    // The browser build fetches from the page's origin: every answer allows any origin (the token, not
    // the origin, is what grants access), and the preflight the token header causes is answered.
    server_->set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
    });
    server_->Options(R"(.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET");
        res.set_header("Access-Control-Allow-Headers", "token, Authorization");
        res.set_header("Access-Control-Max-Age", "600");
    });
    const auto listing = [this](const httplib::Request& req, httplib::Response& res) {
        if (!TokenOk(req.get_header_value("token"), req.get_header_value("Authorization"))) {
            Add("listing-refused");
            res.status = 401;
            res.set_content("bad token", "text/plain");
            return;
        }
        Add("listing");
        {
            std::lock_guard lock(mutex_);
            lastQuery_ = "bundleId=" + req.get_param_value("bundleId") + "&os=" + req.get_param_value("os");
        }
        if (Faulty(listingFault_, res, Base() + "/elsewhere", mutex_, released_, stopping_)) return;
        res.set_content(Listing(), "application/json");
    };
    server_->Get("/api/", listing);
    server_->Get("/api", listing);
    server_->Get("/api/sdk/game/", listing);
    server_->Get(R"(/videos/([A-Za-z0-9_.-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Add("video");
        if (CarriesToken(req)) Add("video-with-token");
        if (Faulty(videoFault_, res, Base() + "/elsewhere", mutex_, released_, stopping_)) return;
        const std::string name = req.matches[1];
        if (name == "." || name == ".." || options_.videosFolder.empty()) {
            res.status = 404;
            return;
        }
        std::ifstream in(fs::path(options_.videosFolder) / name, std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        std::stringstream body;
        body << in.rdbuf();
        res.set_content(body.str(), name.ends_with(".webm") ? "video/webm" : "video/mp4");
    });
    server_->Get(R"(/track/(click|impression)/(\d+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     Add(req.matches[1]);
                     if (CarriesToken(req)) Add(std::string(req.matches[1]) + "-with-token");
                     res.set_content("ok", "text/plain");
                 });
}

}  // namespace promoserver
