#include "app/App.h"

#include "app/Autoplay.h"
#include "app/ProductInfo.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "daily/DailyDate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/UtcClock.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/FontLibrary.h"
#include "flow/GameController.h"
#include "sdk/mediation/IronSource.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "zest/ZestBehaviour.h"
#include "zest/crosspromo/CrossPromoSettings.h"

#include <SDL_ttf.h>

#include <cstdlib>

namespace app {

std::function<void(const AppOptions&)> App::BuildScene;

namespace {
// Headless runs without --frames stop after ten seconds of simulated time.
constexpr int DefaultHeadlessFrames = 600;
// The window's rest is broken at least this often, for what the engine's timers do not know about
// (work finished on another thread, a timer kept outside them, a stop signal): a frame that finds
// nothing changed costs some 50 us and draws nothing.
constexpr double LongestRestSeconds = 0.25;
// The page's rest is broken this often: it has no other threads and no stop signals, but clocks read
// outside the engine's timers (the daily challenge's time left, in minutes, and its day) move on. A
// page frame that finds nothing changed costs well under a millisecond.
constexpr double PageLongestRestSeconds = 1.0;
// The window's end reports how many frames were presented in this many seconds before it.
constexpr double PresentWindowSeconds = 20.0;
using Steady = std::chrono::steady_clock;
}  // namespace

int App::Run() {
    // Before anything slow, so that a stop asked for during start-up is not lost.
    engine::StopSignals::Install();
    const int code = RunUntilStopped();
    engine::StopSignals::Uninstall();
    ForgetRun();
    return code;
}

// What a run set up outside its engine goes back to how a fresh process has it, so that what runs next in
// this process (the tests run the program many times in one, among scenes of their own) finds no trace.
void App::ForgetRun() {
    engine::Application::SetPersistentDataPath("");
    engine::Resources::SetRoot("");
    engine::Application::SetForcedOffline(false);
    engine::Application::SetForcedOnline(false);
    engine::Application::SetEditor(false);
    engine::Application::SetDevelopmentBuild(false);
    Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride("");
    sdk::remoteconfig::RemoteConfig::Instance().Reset();
    sdk::mediation::IronSource::ResetDefaults();
}

int App::RunUntilStopped() {
    // The game's own state as a fresh process has it, whatever ran in this process before.
    Zest::GameController::GameState = Zest::GameState::NONE;
    Zest::ZestBehaviour::startCalled = false;
    engine::Application::SetInfo(ProductInfo());
    // Empty: the default folders, whatever this process was told before.
    engine::Application::SetPersistentDataPath(options_.dataDir);
    engine::Resources::SetRoot(options_.resourcesDir);
    // Before anything is written to the folder: a second copy leaves it as it found it.
    engine::DataFolderLock lock;
    if (lock.Acquire(engine::Application::persistentDataPath()) == engine::DataFolderLock::Result::Busy)
        return RefuseSecondCopy();
    engine::Application::SetForcedOffline(options_.offline);
    if (options_.online) engine::Application::SetForcedOnline(true);
    engine::Application::SetEditor(options_.editor);
    engine::Application::SetDevelopmentBuild(options_.developmentBuild);
    if (!options_.promoUrl.empty())
        Zest::CrossPromo::CrossPromoSettings::SetBaseUrlOverride(options_.promoUrl);
    if (options_.seed) engine::Random::InitState(*options_.seed);
    if (!options_.remoteConfig.empty())
        sdk::remoteconfig::RemoteConfig::Instance().SetSource(options_.remoteConfig);
    // Headless runs are silent even on a machine with a sound card.
    if (options_.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The stop signals are ours (SDL would turn them into a quit event only the window loop reads).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::Log::SetFile(engine::Application::persistentDataPath() + "/logs/ballsort.log");

    std::unique_ptr<engine::Clock> clock;
    if (options_.headless)
        clock = std::make_unique<engine::SimulatedClock>();
    else
        clock = std::make_unique<engine::RealTimeClock>();
    engine::Engine engine(std::move(clock));
    // The run's day, running on with this engine's clock.
    if (options_.date) engine::UtcClock::Set(*options_.date * Zest::DailyDate::SecondsPerDay);
    // A stop signal ends the run after the frame it arrives in, headless or in the window, the way
    // closing the window does: every value is already stored, the store is closed below.
    engine.AddSystem(engine::Phase::Input, [&engine] {
        if (const int signal = engine::StopSignals::Received(); signal != 0 && !engine.quitRequested()) {
            engine::Log::Info(std::string("Stopping on ") + engine::StopSignals::Name(signal));
            engine.Quit();
        }
    });

    auto& renderer = engine.GetService<engine::Renderer>();
    std::string error;
    engine::RenderSettings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.headless = options_.headless;
    // Headless, a frame is drawn only when its pixels are read (screenshots): long runs stay fast.
    settings.drawEveryFrame = !options_.headless;
    if (!renderer.Init(settings, &error)) {
        std::fprintf(stderr,
                     "ballsort: cannot open a window (%s).\n"
                     "Run with --headless to play without a display (simulated clock, screenshots).\n",
                     error.c_str());
        return 1;
    }
    engine.GetService<engine::Input>();
    if (BuildScene) BuildScene(options_);

    int code = options_.headless ? RunHeadless(engine, renderer) : RunWindow(engine, renderer);
    engine::SettingsStore::Close();
    if (const int signal = engine::StopSignals::Received())
        engine::Log::Info(std::string("Stopped on ") + engine::StopSignals::Name(signal));
    return code;
}

int App::RefuseSecondCopy() {
    std::fprintf(stderr, "ballsort: %s (%s)\n", engine::DataFolderLock::AlreadyRunning,
                 engine::Log::Escape(engine::Application::persistentDataPath()).c_str());
    if (options_.headless) return AlreadyRunningExitCode;
    // The window says it too, for a player who started the game from a menu and sees no terminal; the
    // engine's own lines stay out of the one line said above.
    engine::Log::SetEchoToStderr(false);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::Engine engine(std::make_unique<engine::RealTimeClock>());
    auto& renderer = engine.GetService<engine::Renderer>();
    engine::RenderSettings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    if (!renderer.Init(settings)) return AlreadyRunningExitCode;
    std::shared_ptr<engine::Texture> text;
    if (TTF_Font* font = engine.GetService<engine::FontLibrary>().Get(engine::FontLibrary::DejaVuSans, 32)) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, engine::DataFolderLock::AlreadyRunning,
                                                              SDL_Color{255, 255, 255, 255},
                                                              Uint32(renderer.pixelWidth() * 8 / 10));
        text = engine::Texture::FromSurface(surface);
        SDL_FreeSurface(surface);
    }
    renderer.AddPass(engine::RenderOrder::Developer, [&text](engine::Renderer& r) {
        if (!text) return;
        const float w = float(text->width()), h = float(text->height());
        r.DrawTexture(*text, {(float(r.pixelWidth()) - w) / 2, (float(r.pixelHeight()) - h) / 2, w, h},
                      engine::Color::white());
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() < until && engine::StopSignals::Received() == 0) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) closed = true;
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return AlreadyRunningExitCode;
}

// Called after a frame with the number of frames run so far, counted from 1. With paths a.png and
// b.png and frames 60 and 120, a.png is saved after frame 60 and b.png after frame 120, and last
// plays no part. A failed save is logged and the run goes on.
void App::TakeScheduledScreenshots(engine::Renderer& renderer, long frame, bool last) {
    // One index serves both lists: ParseOptions refuses a non-empty screenshotFrames whose length
    // differs from screenshots.
    for (std::size_t i = 0; i < options_.screenshots.size(); ++i) {
        // Without --screenshot-at, the screenshot is of the last frame.
        bool due = options_.screenshotFrames.empty() ? last : options_.screenshotFrames[i] == frame;
        if (!due) continue;
        if (renderer.SaveScreenshot(options_.screenshots[i]))
            engine::Log::Info("Screenshot saved: " + options_.screenshots[i]);
        else
            engine::Log::Error("Could not save the screenshot " + options_.screenshots[i]);
    }
}

// Headless frames run far faster than the wall clock. A fetch of remote values from a file waits on the
// simulated clock like everything else, so a run sees the values a player's device would have received
// in time; a fetch over the network is not waited for (a frame never waits on the network).
void App::WaitForRemoteValues() const {
    if (sdk::remoteconfig::RemoteConfig::IsHttpSource(options_.remoteConfig)) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::StopSignals::Received() == 0 &&
           !sdk::remoteconfig::RemoteConfig::Instance().WaitForFetches(std::chrono::milliseconds(20)) &&
           std::chrono::steady_clock::now() < until) {
    }
}

// The step for Autoplay, which owns the loop, so the count lives in frame_ between calls. Here
// --frames only marks the last frame for screenshots; it does not end the play.
void App::HeadlessFrame(engine::Engine& engine, engine::Renderer& renderer) {
    WaitForRemoteValues();
    engine.Frame();
    ++frame_;
    TakeScheduledScreenshots(renderer, frame_, options_.frames >= 0 && frame_ == options_.frames);
}

int App::RunHeadless(engine::Engine& engine, engine::Renderer& renderer) {
    if (options_.autoplay > 0) {
        Autoplay autoplay(engine, options_.autoplay, [&] { HeadlessFrame(engine, renderer); });
        autoplay.SetLinger(options_.autoplayLinger);
        autoplay.SetDaily(options_.daily);
        int code = autoplay.Run();
        if (options_.frames < 0) TakeScheduledScreenshots(renderer, frame_, true);
        return code;
    }
    int frames = options_.frames >= 0 ? options_.frames : DefaultHeadlessFrames;
    for (int i = 1; i <= frames && !engine.quitRequested(); ++i) {
        WaitForRemoteValues();
        engine.Frame();
        TakeScheduledScreenshots(renderer, i, i == frames);
    }
    return 0;
}

std::string App::ScreenshotInDataFolder() const {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    auto dir = std::filesystem::path(engine::Application::persistentDataPath()) / "screenshots";
    std::error_code ec;
    // The error_code form does not throw; a folder that cannot be made shows up as a failed
    // SaveScreenshot.
    std::filesystem::create_directories(dir, ec);
    return (dir / (std::string("ballsort-") + stamp + ".png")).string();
}

int App::RunWindow(engine::Engine& engine, engine::Renderer& renderer) {
    next_ = std::chrono::steady_clock::now();
    int code = 0;
    // Autoplay runs frames from its own loop; where the frames come from the platform instead (the
    // browser), the game is played by hand.
    const bool autoplay = options_.autoplay > 0 && engine::FrameLoop::RunsInPlace();
    if (options_.autoplay > 0 && !autoplay)
        engine::Log::Error(
            "--autoplay is not available on this platform (its frames are not run in place); "
            "play goes on by hand");
    if (autoplay) {
        Autoplay player(engine, options_.autoplay, [&] {
            if (!WindowFrame(engine, renderer)) engine.Quit();
        });
        player.SetLinger(options_.autoplayLinger);
        player.SetDaily(options_.daily);
        code = player.Run();
    } else {
        engine::FrameLoop::Run([&] { return !engine.quitRequested() && WindowFrame(engine, renderer); });
    }
    engine::Log::Info("Window: " + std::to_string(presented_) + " frames presented, " +
                      std::to_string(presents_.size()) + " in the last " +
                      std::to_string(int(PresentWindowSeconds)) + " s");
    return code;
}

void App::Rest(engine::Engine& engine) {
    const auto start = Steady::now();
    const double due = engine.SecondsUntilDue();
    double slept = 0;
    while (slept < due && slept < LongestRestSeconds && !engine::StopSignals::Received()) {
        const double wait = std::min(due, LongestRestSeconds) - slept;
        // Whole milliseconds, rounded up: waking a little late finds the timer due, early would not.
        const int ms = std::max(1, int(std::ceil(wait * 1000)));
        if (SDL_WaitEventTimeout(nullptr, ms) == 1) break;
        slept = std::chrono::duration<double>(Steady::now() - start).count();
    }
    slept = std::chrono::duration<double>(Steady::now() - start).count();
    engine.PassTime(slept);
}

// The page's rest: its frames stop until an event, the next thing due or the page's cap. What it
// fetches or plays asks for frames through the engine (the HTTP client's polls, the video player's
// requests).
bool App::RestOver(engine::Engine& engine) {
    if (!restSince_) {
        if (engine.IsMoving()) return true;
        restSince_ = Steady::now();
    }
    // The engine's clock stands still during the rest, so what is due is as far away as at its start.
    const double slept = std::chrono::duration<double>(Steady::now() - *restSince_).count();
    SDL_PumpEvents();
    const bool input = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    const double due = std::min(engine.SecondsUntilDue(), PageLongestRestSeconds);
    if (!input && slept < due && !engine::StopSignals::Received()) {
        engine::FrameLoop::IdleFor(due - slept);
        return false;
    }
    restSince_.reset();
    engine.PassTime(slept);
    return true;
}

void App::CountPresents(engine::Renderer& renderer) {
    const auto now = Steady::now();
    for (; presented_ < renderer.framesPresented(); ++presented_) presents_.push_back(now);
    const auto window =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(PresentWindowSeconds));
    while (!presents_.empty() && now - presents_.front() > window) presents_.pop_front();
}

bool App::WindowFrame(engine::Engine& engine, engine::Renderer& renderer) {
    auto& input = engine.GetService<engine::Input>();
    // Where the platform runs the frames (the browser) it also paces them: no sleeping here, the rest
    // lets its calls go by until something is due.
    if (engine::FrameLoop::RunsInPlace()) {
        if (!engine.IsMoving()) {
            Rest(engine);
            next_ = Steady::now();
        }
    } else if (!RestOver(engine)) {
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
                    engine.Quit();
                    continue;
                }
                if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
                    std::string path = ScreenshotInDataFolder();
                    if (renderer.SaveScreenshot(path)) engine::Log::Info("Screenshot saved: " + path);
                    continue;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        engine.SetApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        engine.SetApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        minimized_ = false;
                        break;
                    // A page in a background tab (the browser sends these on visibilitychange).
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden_ = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        hidden_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        renderer.Resize(e.window.data1, e.window.data2);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The window system may have lost what was shown.
                        renderer.Invalidate();
                        break;
                    default:
                        break;
                }
                // Out of focus, minimized or hidden, the game and its ads pause; all back, they go on.
                engine.SetApplicationPaused(!focused_ || minimized_ || hidden_);
                continue;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                renderer.Invalidate();
                break;
            default:
                break;
        }
        int ww = 1, wh = 1;
        SDL_GetWindowSize(renderer.window(), &ww, &wh);
        input.HandleSdlEvent(e, float(renderer.outputWidth()) / float(std::max(ww, 1)),
                             float(renderer.outputHeight()) / float(std::max(wh, 1)));
    }
    if (engine.quitRequested()) return false;
    engine.Frame();
    ++frame_;
    CountPresents(renderer);
    bool last = options_.frames >= 0 && frame_ >= options_.frames;
    TakeScheduledScreenshots(renderer, frame_, last);
    if (last) return false;
    // At rest the next call sleeps instead.
    if (!engine.IsMoving() || !engine::FrameLoop::RunsInPlace()) return true;
    // Pace to 60 frames a second when the renderer does not wait for the display.
    next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / 60));
    auto now = std::chrono::steady_clock::now();
    if (next_ > now)
        std::this_thread::sleep_until(next_);
    else if (now - next_ > std::chrono::milliseconds(250))
        next_ = now;
    return true;
}

}  // namespace app
