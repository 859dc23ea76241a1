#include "zest/TestFirebaseRemoteConfig.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/DevScreens.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace Zest {

using sdk::remoteconfig::DependencyStatus;
using sdk::remoteconfig::FetchFailureReason;
using sdk::remoteconfig::LastFetchStatus;
using sdk::remoteconfig::RemoteConfig;

namespace {

std::string TimeText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    return engine::DateTimeText(local);
}

}  // namespace

// Written out because some members must not be copied: the new object gets its own pending list,
// so results fetched by the source stay with the source, and its window id is 0 until its own
// Start. A new field has to be added here by hand, or copies get its default.
TestFirebaseRemoteConfig::TestFirebaseRemoteConfig(const TestFirebaseRemoteConfig& other)
    : Script<TestFirebaseRemoteConfig>(other),
      fb_GUISkin(other.fb_GUISkin),
      guiTop(other.guiTop),
      controlsScrollViewVector(other.controlsScrollViewVector),
      scrollViewVector(other.scrollViewVector),
      UIEnabled(other.UIEnabled),
      logText(other.logText),
      dependencyStatus(other.dependencyStatus),
      isFirebaseInitialized(other.isFirebaseInitialized) {}

void TestFirebaseRemoteConfig::Start() {
    auto& screens = engine::Engine::Current().GetService<engine::DevScreens>();
    if (!screens.initialized()) screens.Init();
    // Both callbacks hold a handle and test it before use, since either may be called after this
    // object is destroyed.
    engine::Handle<TestFirebaseRemoteConfig> self(this);
    windowId_ = screens.Add([self] {
        if (self) self->OnGUI();
    });
    RemoteConfig::Instance().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status == DependencyStatus::Available)
            self->InitializeFirebase();
        else
            engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                               sdk::remoteconfig::DependencyStatusName(status));
    });
}

void TestFirebaseRemoteConfig::OnDestroy() {
    if (auto* screens = engine::Engine::Current().FindService<engine::DevScreens>())
        screens->Remove(windowId_);
}

void TestFirebaseRemoteConfig::InitializeFirebase() {
    // Added beside the game's defaults, never in their place.
    RemoteConfig::Instance().MergeDefaults({{"Difficulty", std::int64_t{0}}});
    DebugLog("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
}

std::string TestFirebaseRemoteConfig::Trimmed(std::string log) {
    if (log.size() <= std::size_t(kMaxLogSize)) return log;
    std::size_t from = log.size() - std::size_t(kMaxLogSize);
    // Not inside a character.
    while (from < log.size() && (static_cast<unsigned char>(log[from]) & 0xC0) == 0x80) ++from;
    std::string tail = log.substr(from);
    // A cut just after a line break keeps the first line whole: nothing of it is lost.
    if (log[from - 1] == '\n') return tail;
    const std::size_t lineBreak = tail.find('\n');
    if (lineBreak != std::string::npos && lineBreak + 1 < tail.size()) tail.erase(0, lineBreak + 1);
    return tail;
}

void TestFirebaseRemoteConfig::DebugLog(const std::string& text) {
    engine::Log::Info(text);
    logText = Trimmed(logText + text + "\n");
    scrollToEnd_ = true;
}

void TestFirebaseRemoteConfig::DisplayData() {
    DebugLog("Current Data:");
    DebugLog("Difficulty: " + std::to_string(RemoteConfig::Instance().GetValue("Difficulty").LongValue()));
}

void TestFirebaseRemoteConfig::DisplayAllKeys() {
    DebugLog("Current Keys:");
    for (const std::string& key : RemoteConfig::Instance().GetKeys()) DebugLog("    " + key);
}

void TestFirebaseRemoteConfig::FetchDataAsync() {
    DebugLog("Fetching data...");
    RemoteConfig::Instance().FetchAsync(std::chrono::seconds(0),
                                        [pending = pending_](const sdk::remoteconfig::FetchResult& r) {
                                            std::lock_guard lock(pending->mutex);
                                            pending->results.push_back(r);
                                        });
}

void TestFirebaseRemoteConfig::Update() {
    std::vector<sdk::remoteconfig::FetchResult> results;
    {
        // The swap empties the shared list in one short step. Logging and activation then run with
        // the lock released, so a fetch callback does not wait for them.
        std::lock_guard lock(pending_->mutex);
        results.swap(pending_->results);
    }
    for (const auto& r : results) FetchComplete(r);
}

void TestFirebaseRemoteConfig::FetchComplete(const sdk::remoteconfig::FetchResult& result) {
    if (result.IsCanceled())
        DebugLog("Fetch canceled.");
    else if (result.IsFaulted())
        DebugLog("Fetch encountered an error.");
    else
        DebugLog("Fetch completed successfully!");

    // The lines above report how this call ended; the service's own last fetch status decides what
    // happens next. A canceled or faulted call therefore still reaches the switch.
    RemoteConfig& config = RemoteConfig::Instance();
    const sdk::remoteconfig::FetchInfo info = config.Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Fetching alone leaves GetValue on the old values; Activate puts the fetched ones in
            // use.
            config.Activate();
            DebugLog(engine::Format("Remote data loaded and ready (last fetch time {0}).",
                                    TimeText(info.fetchTime)));
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                DebugLog("Fetch throttled until " + TimeText(info.throttledEndTime));
            else
                DebugLog("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
    }
}

void TestFirebaseRemoteConfig::OnGUI() {
    ImGuiIO& io = ImGui::GetIO();
    // The clamp keeps the height computed next from going negative when guiTop reports more than
    // the display has.
    const float top = guiTop ? std::clamp(guiTop(), 0.0f, io.DisplaySize.y) : 0.0f;
    const ImVec2 screen(io.DisplaySize.x, io.DisplaySize.y - top);
    ImGui::SetNextWindowPos(ImVec2(0, top));
    ImGui::SetNextWindowSize(screen);
    ImGui::Begin("TestFirebaseRemoteConfig", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetWindowFontScale(fb_GUISkin.fontScale);
    if (dependencyStatus != DependencyStatus::Available) {
        ImGui::TextUnformatted("One or more Firebase dependencies are not present.");
        ImGui::TextUnformatted((std::string("Current dependency status: ") +
                                sdk::remoteconfig::DependencyStatusName(dependencyStatus))
                                   .c_str());
        ImGui::End();
        return;
    }
    const ImVec2 area = ImGui::GetContentRegionAvail();
    // Judged on the area left below the top, not on the display: 1080 by 1200 with a top of 200
    // leaves 1080 by 1000, which counts as landscape and puts the log beside the buttons. A square
    // does as well.
    lastPortrait_ = screen.x < screen.y;
    const ImVec2 half = lastPortrait_ ? ImVec2(area.x, area.y / 2) : ImVec2(area.x / 2, area.y);

    ImGui::BeginChild("controls", half, true);
    if (UIEnabled) {
        const ImVec2 button(ImGui::GetContentRegionAvail().x, fb_GUISkin.buttonHeight);
        // The button actions run before the log is drawn further down, so their lines show in the
        // same pass.
        if (ImGui::Button("Display Current Data", button)) DisplayData();
        if (ImGui::Button("Display All Keys", button)) DisplayAllKeys();
        if (ImGui::Button("Fetch Remote Data", button)) FetchDataAsync();
    }
    controlsScrollViewVector = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();

    if (!lastPortrait_) ImGui::SameLine();
    ImGui::BeginChild("log", ImGui::GetContentRegionAvail(), true);
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(logText.c_str(), logText.c_str() + logText.size());
    ImGui::PopTextWrapPos();
    // Applied after the text, so the scroll target is the last line; clearing the flag lets the
    // reader scroll back until the next message.
    if (scrollToEnd_) {
        ImGui::SetScrollHereY(1.0f);
        scrollToEnd_ = false;
    }
    scrollViewVector = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
    ImGui::End();
}

}  // namespace Zest
