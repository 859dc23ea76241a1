#include "sdk/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Resources.h"

namespace sdk::remoteconfig {

namespace {

FetchResult Faulted(std::string error) {
    return {FetchStatus::Faulted, std::move(error)};
}

// Values are turned back into text recursively, so nesting is bounded before that; and each key costs
// far more in memory than its text, so the count is bounded while parsing, before the keys pile up.
nlohmann::json ParseBounded(const std::string& text) {
    std::size_t keys = 0;
    return nlohmann::json::parse(text, [&keys](int depth, nlohmann::json::parse_event_t event,
                                               nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= RemoteConfig::MaxDepth)
            throw nlohmann::json::parse_error::create(
                101, 0, "nested deeper than " + std::to_string(RemoteConfig::MaxDepth) + " levels", nullptr);
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && ++keys > RemoteConfig::MaxKeys)
            throw nlohmann::json::parse_error::create(
                101, 0, "more than " + std::to_string(RemoteConfig::MaxKeys) + " keys", nullptr);
        return true;
    });
}

std::string DefaultText(const RemoteConfig::DefaultValue& value) {
    if (auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

// A routine stopped while its request is under way ends the request too.
struct AbortUnlessDone {
    std::shared_ptr<engine::HttpOperation> op;
    ~AbortUnlessDone() {
        if (op && !op->isDone()) op->Abort();
    }
};

}  // namespace

RemoteConfig& RemoteConfig::Instance() {
    static RemoteConfig instance;
    return instance;
}

RemoteConfig::~RemoteConfig() {
    StopRoutines();
}

void RemoteConfig::Start(engine::Routine routine) {
    std::erase_if(routines_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    auto handle = engine::Engine::Current().StartRoutine(std::move(routine));
    if (handle.IsRunning()) routines_.push_back(std::move(handle));
}

bool RemoteConfig::Current(int resetGeneration) const {
    std::lock_guard lock(mutex_);
    return resetGeneration == resetGeneration_;
}

void RemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    int generation;
    {
        std::lock_guard lock(mutex_);
        generation = resetGeneration_;
    }
    Start(ReportDependencies(generation, std::move(onDone)));
}

engine::Routine RemoteConfig::ReportDependencies(int generation, std::function<void(DependencyStatus)> onDone) {
    co_await engine::NextFrame();
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        if (generation != resetGeneration_) co_return;
        status = dependencyStatus_;
        if (status == DependencyStatus::Available) setUp_ = true;
    }
    if (onDone) onDone(status);
}

bool RemoteConfig::isSetUp() const {
    std::lock_guard lock(mutex_);
    return setUp_;
}

// Call with mutex_ held; setUp_ is read here without locking.
void RemoteConfig::RequireSetUp(const char* what) const {
    if (!setUp_)
        throw std::runtime_error(std::string("Remote config is not set up (") + what +
                                 "): its dependency check has not reported it available");
}

void RemoteConfig::SetDefaults(const Defaults& defaults) {
    std::lock_guard lock(mutex_);
    RequireSetUp("SetDefaults");
    // The new defaults replace the old set; they are not merged into it.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                              std::function<void(const FetchResult&)> onDone) {
    FetchPlan plan;
    {
        std::lock_guard lock(mutex_);
        RequireSetUp("FetchAsync");
        ++fetchCount_;
        plan = {cacheExpiration,      latency_,          neverComplete_,
                std::move(failNext_), cancelGeneration_, resetGeneration_};
        failNext_.reset();
    }
    const int serial = NoteFetchStarted();
    bool throttled = false;
    {
        std::lock_guard lock(mutex_);
        if (throttleNext_) {
            throttled = true;
            plan.failure = "Fetch throttled";
        }
    }
    auto done = [this, serial, throttled, onDone = std::move(onDone)](const FetchResult& result) {
        NoteFetchEnded(serial, result, throttled);
        if (onDone) onDone(result);
    };
    Start(RunFetch(std::move(plan), std::move(done)));
}

engine::Routine RemoteConfig::RunFetch(FetchPlan plan, std::function<void(const FetchResult&)> onDone) {
    auto canceled = [this, &plan] {
        std::lock_guard lock(mutex_);
        return cancelGeneration_ != plan.cancelGeneration;
    };
    if (plan.neverComplete)
        co_await engine::WaitUntil(canceled);
    else
        co_await engine::WaitForSecondsRealtime(float(plan.latency));
    FetchResult result;
    std::string source;
    bool readSource = false;
    {
        std::lock_guard lock(mutex_);
        if (resetGeneration_ != plan.resetGeneration) co_return;
        const bool fresh = plan.cacheExpiration.count() > 0 && lastFetch_ &&
                           std::chrono::steady_clock::now() - *lastFetch_ < plan.cacheExpiration;
        if (cancelGeneration_ != plan.cancelGeneration) {
            result = {FetchStatus::Canceled, {}};
        } else if (plan.failure) {
            result = Faulted(*plan.failure);
        } else if (!fresh) {
            readSource = true;
            source = source_;
        }
    }
    if (readSource) {
        std::string text;
        if (IsHttpSource(source)) {
            co_await ReadHttpSource(source, plan.resetGeneration, result, text);
            if (!Current(plan.resetGeneration)) co_return;
        } else {
            result = ReadSource(source, text);
        }
        std::map<std::string, std::string> values;
        if (result.IsCompleted()) result = ParseSource(text, values);
        std::lock_guard lock(mutex_);
        if (result.IsCompleted()) {
            engine::Log::Info("Remote config: fetched " + std::to_string(values.size()) + " values");
            fetched_ = std::move(values);
            lastFetch_ = std::chrono::steady_clock::now();
        }
    }
    if (result.IsFaulted()) engine::Log::Warning("Remote config: fetch failed: " + result.error);
    if (result.IsCanceled()) engine::Log::Info("Remote config: fetch canceled");
    if (!onDone) co_return;
    try {
        onDone(result);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Remote config fetch callback raised: ") + e.what());
    } catch (...) {
        engine::Log::Error("Remote config fetch callback raised an unknown error");
    }
}

engine::Routine RemoteConfig::ReadHttpSource(std::string address, int resetGeneration, FetchResult& result,
                                             std::string& text) {
    AbortUnlessDone read{engine::HttpClient::Current().Get(
        {.url = address, .timeoutSeconds = HttpTimeoutSeconds, .maxBodyBytes = MaxSourceBytes})};
    httpReads_.push_back(read.op);
    co_await read.op->Wait();
    std::erase(httpReads_, read.op);
    if (!Current(resetGeneration)) co_return;
    const auto& response = read.op->response();
    if (!response.succeeded()) {
        result = Faulted(response.error.empty() ? "HTTP " + std::to_string(response.responseCode) : response.error);
        co_return;
    }
    text = response.text();
    result = {};
}

bool RemoteConfig::IsHttpSource(const std::string& source) {
    std::string head = source.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return head.starts_with("http://") || head.starts_with("https://");
}

FetchResult RemoteConfig::ReadSource(const std::string& source, std::string& text) {
    if (source.empty()) {
        auto shipped = engine::Resources::LoadText("RemoteConfig");
        if (!shipped) return Faulted("resources/RemoteConfig.json not found");
        text = std::move(*shipped);
    } else {
        // Only a regular file: a FIFO or a device named here must not hold the fetch for ever.
        std::string error;
        auto all = engine::FileReader::Read(source, MaxSourceBytes, &error);
        if (!all) return Faulted(error);
        text = std::move(*all);
    }
    return {};
}

FetchResult RemoteConfig::ParseSource(const std::string& text, std::map<std::string, std::string>& out) {
    try {
        const auto json = ParseBounded(text);
        if (!json.is_object()) return Faulted("Remote config source is not a JSON object");
        for (const auto& [key, value] : json.items()) {
            if (value.is_null()) continue;
            out[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    } catch (const nlohmann::json::exception& e) {
        return Faulted(std::string("Remote config source is not valid JSON: ") + e.what());
    }
    return {};
}

bool RemoteConfig::Activate() {
    std::lock_guard lock(mutex_);
    RequireSetUp("Activate");
    // False means that no fetch has delivered values since the last activation.
    if (!fetched_) return false;
    // The whole active set is replaced, so a key that the new fetch lacks falls back to its
    // default.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> onDone) {
    int generation;
    {
        std::lock_guard lock(mutex_);
        RequireSetUp("ActivateAsync");
        generation = resetGeneration_;
    }
    Start(RunActivate(generation, std::move(onDone)));
}

engine::Routine RemoteConfig::RunActivate(int generation, std::function<void(bool)> onDone) {
    co_await engine::NextFrame();
    if (!Current(generation)) co_return;
    const bool activated = Activate();
    if (onDone) onDone(activated);
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    RequireSetUp("GetValue");
    // An active value hides the default of the same key; a key in neither yields an empty
    // StaticValue, which LongValue reads as 0.
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

void RemoteConfig::SetSource(std::string source) {
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

std::string RemoteConfig::source() const {
    std::lock_guard lock(mutex_);
    return source_;
}

void RemoteConfig::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    dependencyStatus_ = status;
}

void RemoteConfig::SetFetchLatency(double seconds) {
    std::lock_guard lock(mutex_);
    latency_ = std::max(0.0, seconds);
}

void RemoteConfig::FailNextFetch(std::string error) {
    std::lock_guard lock(mutex_);
    failNext_ = std::move(error);
}

void RemoteConfig::SetNeverCompleteFetches(bool on) {
    std::lock_guard lock(mutex_);
    neverComplete_ = on;
}

void RemoteConfig::CancelPendingFetches() {
    {
        std::lock_guard lock(mutex_);
        ++cancelGeneration_;
    }
}

int RemoteConfig::fetchCount() const {
    std::lock_guard lock(mutex_);
    return fetchCount_;
}

void RemoteConfig::Reset() {
    StopRoutines();
    std::lock_guard lock(mutex_);
    setUp_ = false;
    dependencyStatus_ = DependencyStatus::Available;
    defaults_.clear();
    active_.clear();
    fetched_.reset();
    lastFetch_.reset();
    source_.clear();
    latency_ = DefaultFetchLatency;
    failNext_.reset();
    neverComplete_ = false;
    fetchCount_ = 0;
    info_ = {};
    fetchSerial_ = 0;
    throttleNext_.reset();
    ++resetGeneration_;
}

bool RemoteConfig::WaitForFetches(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::erase_if(httpReads_, [](const auto& op) { return op->isDone(); });
        if (httpReads_.empty()) return true;
        const std::chrono::duration<double> left = until - std::chrono::steady_clock::now();
        if (left.count() <= 0) return false;
        auto& client = engine::HttpClient::Current();
        client.WaitForActivity(left.count());
        client.Poll();
    }
}

void RemoteConfig::StopRoutines() {
    std::vector<engine::RoutineHandle> routines;
    routines.swap(routines_);
    // Without a running engine there is nothing left to stop: the engine took its routines with it.
    if (engine::Engine::HasCurrent())
        for (auto& routine : routines) routine.Stop();
    httpReads_.clear();
}

void RemoteConfig::MergeDefaults(const Defaults& defaults) {
    std::lock_guard lock(mutex_);
    RequireSetUp("SetDefaults");
    for (const auto& [key, value] : defaults) defaults_.try_emplace(key, DefaultText(value));
}

std::vector<std::string> RemoteConfig::GetKeys() const {
    std::lock_guard lock(mutex_);
    RequireSetUp("Keys");
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults_) keys.push_back(key);
    for (const auto& [key, value] : active_)
        if (!defaults_.count(key)) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

FetchInfo RemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void RemoteConfig::ThrottleNextFetch(std::chrono::seconds duration) {
    std::lock_guard lock(mutex_);
    throttleNext_ = duration;
}

int RemoteConfig::NoteFetchStarted() {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Pending;
    return ++fetchSerial_;
}

void RemoteConfig::NoteFetchEnded(int serial, const FetchResult& result, bool throttled) {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::system_clock::now();
    if (throttled && throttleNext_) {
        info_.throttledEndTime = now + *throttleNext_;
        throttleNext_.reset();
    }
    // An earlier fetch ending while a later one runs leaves the status pending.
    if (serial != fetchSerial_) return;
    if (result.IsCompleted()) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFetchFailureReason = FetchFailureReason::None;
        info_.fetchTime = now;
    } else if (result.IsCanceled()) {
        // A canceled fetch leaves nothing fetched; it still counts as the one that did not succeed.
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
    } else {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
    }
}

}  // namespace sdk::remoteconfig
