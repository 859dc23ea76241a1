#pragma once
// One app run of the board for behaviour tests on the shared headless world (a resources folder of its own
// with skin 0's ball descriptions and the level files each test writes), the real board scene, and drags
// through the input driver.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/art/BallSkins.h"
#include "app/scene/BoardLayout.h"
#include "app/scene/BoardScene.h"
#include "base/SharedInstances.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "flow/GameController.h"
#include "game/BallController.h"
#include "game/BoxController.h"
#include "game/LevelController.h"
#include "kit/SoundController.h"
#include "progress/PlayerProgress.h"
#include "support/HeadlessWorld.h"

namespace boardtest {

// A screen the board's tests run on, in pixels, and its name in the tests' names.
struct ScreenSize {
    int width, height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

using engine::Vector2;
using engine::Vector3;
using Zest::BallController;
using Zest::BoxController;
using Zest::GameState;

class BoardWorld : public ::testing::Test, public testsupport::HeadlessWorld {
protected:
    BoardWorld() : testsupport::HeadlessWorld(Options()) { WriteSkin(0); }
    ~BoardWorld() override {
        // The scene ends before the process-wide state it used is reset.
        input.reset();
        engine.reset();
        Zest::GameController::GameState = GameState::NONE;
    }

    // A headless renderer of this size, before the scene is built, so the art gets drawn.
    void Render(int width = 540, int height = 1170) {
        engine::RenderSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        std::string error;
        ASSERT_TRUE(renderer().Init(settings, &error)) << error;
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

    // A level's board played as the flow plays it.
    void LoadLevel(int levelId) { game->LoadLevel(levelId); }
    // The shop's selection, as the flow hands it to the board.
    void ChangeBalls(int collectionId) {
        level->ChangeBalls(collectionId, game->LevelBoard(Zest::PlayerProgress::Level()));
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
        for (const char* name : {"ball_pick", "ball_drop", "denied", "ball_return"})
            WriteResource(std::string("Sounds/") + name + ".wav", "not a sound");
        return Zest::SharedInstances::Make<Zest::SoundController>(*engine::GameObject::Create("Sound"));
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

    // No renderer until a test asks for one of its size (Render); resources of its own.
    static testsupport::HeadlessOptions Options() {
        testsupport::HeadlessOptions options;
        options.render = false;
        options.ownResources = true;
        options.tag = "board";
        options.beforeLaunch = [] { Zest::GameController::GameState = GameState::NONE; };
        return options;
    }

    app::scene::BoardScene scene;
    Zest::GameController* game = nullptr;
    Zest::LevelController* level = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace boardtest
