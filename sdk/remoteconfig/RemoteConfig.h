#pragma once
// Stand-in for the remote-configuration service: defaults registered by the game, values fetched from
// a JSON object (resources/RemoteConfig.json, a file or an http(s) address) and made active on request.
//
// Like the real service it is process-wide, its fetch completes later, after a latency, and every value
// operation raises until the dependency check has reported the service available. Its waits are routines
// of the running engine (the latency on the engine's real-time clock, an http source through the engine's
// HTTP client, polled each frame): nothing blocks a frame and no thread is started. State is guarded by
// one mutex, so any thread may read values; callbacks run on the main thread without the lock held.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/DependencyStatus.h"
#include "sdk/remoteconfig/FetchInfo.h"
#include "sdk/remoteconfig/FetchResult.h"

namespace sdk::remoteconfig {

class RemoteConfig {
public:
    using DefaultValue = std::variant<std::int64_t, std::string>;
    using Defaults = std::map<std::string, DefaultValue>;
    static constexpr double DefaultFetchLatency = 0.05;
    // An http source that does not answer in this time faults the fetch.
    static constexpr double HttpTimeoutSeconds = 30;
    // A source, file or http answer, longer than this faults the fetch; a file must be a regular one.
    static constexpr std::size_t MaxSourceBytes = engine::HttpRequest::DefaultMaxBodyBytes;
    // A source nested deeper than this faults the fetch as not valid JSON.
    static constexpr int MaxDepth = 64;
    // A source with more keys than this faults the fetch as not valid JSON.
    static constexpr std::size_t MaxKeys = 10000;

    static RemoteConfig& Instance();
    // A source fetched over the network (http or https), not read from a file.
    static bool IsHttpSource(const std::string& source);

    RemoteConfig() = default;
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Reports on a later frame of the running engine; an available status sets the service up.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    bool isSetUp() const;

    void SetDefaults(const Defaults& defaults);
    // Reads the source after the latency (seconds of the running engine's real time) and keeps what
    // it read as fetched values; onDone runs in the routine phase of the frame the fetch ends in. Within
    // `cacheExpiration` of a successful fetch the source is not read again. A failed fetch leaves every
    // value as it was.
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(const FetchResult&)> onDone);
    // Makes the last fetched values active; true when there were fetched values not yet active.
    bool Activate();
    // The same on the next frame, which runs onDone.
    void ActivateAsync(std::function<void(bool)> onDone);
    // The active fetched value, else the default, else a static value (0, "").
    ConfigValue GetValue(const std::string& key) const;

    // Where fetches read: empty for resources/RemoteConfig.json, an http(s) address, or a file path.
    void SetSource(std::string source);
    std::string source() const;

    // Scripting for tests.
    void SetDependencyStatus(DependencyStatus status);
    void SetFetchLatency(double seconds);
    void FailNextFetch(std::string error = "Scripted fetch failure");
    // Fetches started while on wait until canceled.
    void SetNeverCompleteFetches(bool on);
    // Ends every waiting fetch as canceled (one still in its latency at the latency's end).
    void CancelPendingFetches();
    // Blocks while a fetch waits on an http answer, until the answer is in (the fetch then ends on the
    // next frame) or the time-out passes; true when none is left waiting. For headless runs on the
    // simulated clock, whose frames run far ahead of the network.
    bool WaitForFetches(std::chrono::milliseconds timeout);
    int fetchCount() const;
    // A fresh service: not set up, no values, default scripting. Pending fetches and reports end without
    // calling back.
    void Reset();

    // For the diagnostic screen.
    // Adds defaults for keys that have none yet; the defaults already registered stay as they are.
    void MergeDefaults(const Defaults& defaults);
    // Every key with a default or an active value, in order.
    std::vector<std::string> GetKeys() const;
    FetchInfo Info() const;
    // Scripting for tests: the next fetch is refused as throttled for this long from its end.
    void ThrottleNextFetch(std::chrono::seconds duration);

private:
    // The serial of the fetch; only the latest one started decides the last fetch status.
    int NoteFetchStarted();
    void NoteFetchEnded(int serial, const FetchResult& result, bool throttled);

    struct FetchPlan {
        std::chrono::seconds cacheExpiration;
        double latency;
        bool neverComplete;
        std::optional<std::string> failure;
        int cancelGeneration;
        int resetGeneration;
    };
    engine::Routine RunFetch(FetchPlan plan, std::function<void(const FetchResult&)> onDone);
    engine::Routine ReadHttpSource(std::string address, int resetGeneration, FetchResult& result,
                                   std::string& text);
    // The shipped file or a file path.
    static FetchResult ReadSource(const std::string& source, std::string& text);
    static FetchResult ParseSource(const std::string& text, std::map<std::string, std::string>& out);
    engine::Routine ReportDependencies(int generation, std::function<void(DependencyStatus)> onDone);
    engine::Routine RunActivate(int generation, std::function<void(bool)> onDone);
    // Keeps the handle, so that Reset stops the routine.
    void Start(engine::Routine routine);
    bool Current(int resetGeneration) const;
    void RequireSetUp(const char* what) const;
    void StopRoutines();

    mutable std::mutex mutex_;
    bool setUp_ = false;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // read and not yet activated
    std::optional<std::chrono::steady_clock::time_point> lastFetch_;
    std::string source_;
    double latency_ = DefaultFetchLatency;
    std::optional<std::string> failNext_;
    bool neverComplete_ = false;
    int cancelGeneration_ = 0;
    int resetGeneration_ = 0;
    int fetchCount_ = 0;
    FetchInfo info_;
    int fetchSerial_ = 0;
    std::optional<std::chrono::seconds> throttleNext_;

    // Main thread only.
    std::vector<engine::RoutineHandle> routines_;
    std::vector<std::shared_ptr<engine::HttpOperation>> httpReads_;
};

}  // namespace sdk::remoteconfig
