#pragma once
// One app run of the board for behaviour tests: a fresh engine on the simulated clock, a data folder with
// its own settings store, a resources folder of its own (skin 0's ball descriptions, and the level files
// each test writes), quiet standard error, the real board scene, and drags through the input driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/art/BallSkins.h"
#include "app/scene/BoardLayout.h"
#include "app/scene/BoardScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "flow/GameController.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "kit/SoundController.h"

namespace boardtest {

using engine::Vector2;
using engine::Vector3;
using Zest::BallController;
using Zest::BoxController;
using Zest::GameState;

class BoardWorld : public ::testing::Test {
protected:
    BoardWorld() : folder(MakeFolder()) {
        engine::Log::SetEchoToStderr(false);
        engine::Application::SetPersistentDataPath((folder / "data").string());
        engine::SettingsStore::Open((folder / "data" / "settings.db").string());
        std::filesystem::create_directories(folder / "resources");
        engine::Resources::SetRoot((folder / "resources").string());
        WriteSkin(0);
        Zest::GameController::GameState = GameState::NONE;
        engine = std::make_unique<engine::Engine>();
        input = std::make_unique<engine::InputDriver>(*engine);
    }
    ~BoardWorld() override {
        input.reset();
        engine.reset();
        Zest::BallTemplateLibrary::SetLoader(nullptr);
        Zest::GameController::GameState = GameState::NONE;
        engine::SettingsStore::Close();
        engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A headless renderer of this size, before the scene is built, so the art gets drawn.
    void Render(int width = 540, int height = 1170) {
        engine::RenderSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(engine->GetService<engine::Renderer>().Init(settings, &error)) << error;
    }

    // The board scene, its first frame run (every component has had its first run).
    void Build() {
        scene = app::scene::BuildBoardScene();
        game = scene.gameController;
        level = scene.levelController;
        camera = scene.gameCamera;
        RunFrames(1);
    }
    // The start-up's hand-over: READY, the current level on the board.
    void Start() {
        game->SetupFinishedAndStartGame();
        RunFrames(1);
    }

    void RunFrames(int frames) { engine->RunFrames(frames); }
    void RunSeconds(double seconds) { RunFrames(int(std::lround(seconds * 60))); }

    void WriteResource(const std::string& path, const std::string& text) {
        auto file = folder / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteLevel(int id, const std::string& json, int difficulty = 2) {
        WriteResource("Levels/Difficulty_" + std::to_string(difficulty) + "/" + std::to_string(id) + ".json",
                      json);
    }
    // Level files first..last, each a two-box board whose first ball is the level's id mod 12.
    void WriteLevels(int first, int last) {
        for (int id = first; id <= last; ++id) {
            const std::string a = std::to_string(id % 12), b = std::to_string((id + 1) % 12);
            WriteLevel(id, "{\"EmptyBoxes\":1,\"Boxes\":[[" + a + "," + b + "],[" + b + "," + a + "]]}");
        }
    }
    void WriteSkin(int skin) {
        for (int id = 0; id < app::art::BallSkins::BallsPerSkin; ++id)
            WriteResource(app::art::BallSkins::ResourcePath(skin, id) + ".json",
                          app::art::BallSkins::Describe(skin, id).ToText());
    }

    // The board's sounds (stand-in files: each gets a silent source) and a controller to count them.
    Zest::SoundController* AddSounds() {
        for (const char* name : {"ball_pick", "ball_drop", "denied"})
            WriteResource(std::string("Sounds/") + name + ".wav", "not a sound");
        return engine::GameObject::Create("Sound")->AddComponent<Zest::SoundController>();
    }

    std::vector<BoxController*> Boxes() const {
        std::vector<BoxController*> out;
        for (const auto& box : level->Boxes()) out.push_back(box.get());
        return out;
    }
    static std::vector<int> Ids(const BoxController* box) {
        std::vector<int> ids;
        for (BallController* ball : box->GetBalls()) ids.push_back(ball->BallId());
        return ids;
    }
    static std::vector<bool> Touchable(const BoxController* box) {
        std::vector<bool> on;
        for (BallController* ball : box->GetBalls())
            on.push_back(ball->GetComponent<engine::Collider>()->enabled());
        return on;
    }

    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The middle of a box's tube on screen.
    Vector2 TubeMiddle(const BoxController* box) const {
        return ScreenOf(box->Pipe()->TransformPoint({0, 0.5f, 0}));
    }

    // Presses on the ball and moves the finger by `offset` (screen pixels) over `frames` frames, then a few
    // small moves at the end so the ball settles under the finger; the finger stays down.
    void PickAndMove(const BallController* ball, Vector2 offset, int frames = 20) {
        const Vector2 from = ScreenOf(ball->transform()->position());
        input->Press(from);
        MoveFinger(from, from + offset, frames);
    }
    void MoveFinger(Vector2 from, Vector2 to, int frames = 20) {
        for (int i = 1; i <= frames; ++i) input->MoveTo(Vector2::Lerp(from, to, float(i) / float(frames)));
        for (int i = 0; i < 8; ++i) input->MoveTo(to + Vector2{0, (i % 2) ? 0.5f : -0.5f});
        input->MoveTo(to);
        // Let the physics see the ball where it now is.
        RunFrames(3);
    }
    // Drags the ball by the screen offset between two boxes and lets go.
    void DragBall(const BallController* ball, const BoxController* from, const BoxController* to) {
        PickAndMove(ball, ScreenOf(to->transform()->position()) - ScreenOf(from->transform()->position()));
        input->Release();
    }
    // Drags the top ball of one box onto another and lets the drop play out.
    void Move(BoxController* from, BoxController* to) {
        DragBall(from->GetBalls().back(), from, to);
        RunSeconds(0.5);
    }

    static std::filesystem::path MakeFolder() {
        std::random_device rd;
        auto dir = std::filesystem::temp_directory_path() /
                   ("ballsort-board-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputDriver> input;
    app::scene::BoardScene scene;
    Zest::GameController* game = nullptr;
    Zest::LevelController* level = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace boardtest
