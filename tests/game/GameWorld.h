#pragma once
// One app run for the game's component tests: a fresh engine on the simulated clock, a data folder with
// its own settings store, a resources folder of its own, quiet standard error, and builders for a small
// board (a grid, a box template, ball templates, the level and game controllers).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/BoxController.h"
#include "game/ColliderTrigger.h"
#include "flow/GameController.h"
#include "game/LevelController.h"

namespace gametest {

class GameWorld : public ::testing::Test {
protected:
    GameWorld() : folder(MakeFolder()) {
        engine::Log::SetEchoToStderr(false);
        engine::Application::SetPersistentDataPath((folder / "data").string());
        engine::SettingsStore::Open((folder / "data" / "settings.db").string());
        std::filesystem::create_directories(folder / "resources");
        engine::Resources::SetRoot((folder / "resources").string());
        Zest::GameController::GameState = Zest::GameState::NONE;
        engine = std::make_unique<engine::Engine>();
    }
    ~GameWorld() override {
        engine.reset();
        Zest::BallTemplateLibrary::SetLoader(nullptr);
        Zest::GameController::GameState = Zest::GameState::NONE;
        engine::SettingsStore::Close();
        engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void RunFrames(int frames) { engine->RunFrames(frames); }
    void RunSeconds(double seconds) { RunFrames(int(seconds * 60 + 0.5)); }

    void WriteResource(const std::string& path, const std::string& text) {
        auto file = folder / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A ball template with the given id-independent numbers; slots 1 apart from 0.5 up.
    Zest::BallController* MakeBallTemplate(const std::string& name) {
        engine::GameObject* go = engine::GameObject::CreateTemplate(name);
        auto* ball = go->AddComponent<Zest::BallController>();
        ball->BallHeight = 1;
        ball->BallStartY = 0.5f;
        ball->BallDistance = 1;
        go->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        go->SetTag("Ball");
        return ball;
    }

    // Templates for ball ids 0..count-1, served for the folder of skin 0.
    std::vector<Zest::BallController*> MakeSkin(int count) {
        std::vector<Zest::BallController*> skin;
        for (int i = 0; i < count; ++i) skin.push_back(MakeBallTemplate("Ball" + std::to_string(i)));
        Zest::BallTemplateLibrary::SetLoader([skin](const std::string& folder) {
            return folder == "Balls/0" ? skin : std::vector<Zest::BallController*>{};
        });
        return skin;
    }

    Zest::BoxController* MakeBoxTemplate() {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Box");
        auto* box = go->AddComponent<Zest::BoxController>();
        box->pipe = engine::GameObject::Create("Pipe", go->transform())->transform();
        engine::GameObject* trigger = engine::GameObject::Create("Trigger", go->transform());
        auto* volume = trigger->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->center = {0, 3, 0};
        volume->size = {1.8f, 8, 1};
        box->boxTrigger = trigger->AddComponent<Zest::ColliderTrigger>();
        engine::GameObject* drop = engine::GameObject::Create("DropBallFrom", go->transform());
        drop->transform()->SetLocalPosition({0, 6, 0});
        box->dropBallFrom = drop->transform();
        box->clearBoxParticle =
            engine::GameObject::Create("ClearBox", go->transform())->AddComponent<engine::ParticleSystem>();
        return box;
    }

    // A board in a row along x, with the level and game controllers wired. Ball templates must be
    // registered first (MakeSkin).
    void MakeBoard() {
        engine::GameObject* gridObject = engine::GameObject::Create("Grid");
        auto* rect = engine::RectTransform::Of(gridObject);
        rect->SetSizeDelta({20, 10});
        grid = gridObject->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {2, 8};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
        grid->childAlignment = engine::TextAnchor::MiddleCenter;
        level = engine::GameObject::Create("LevelController")->AddComponent<Zest::LevelController>();
        level->boxTemplates = {MakeBoxTemplate()};
        level->gridParent = grid;
        game = engine::GameObject::Create("GameController")->AddComponent<Zest::GameController>();
        game->LevelController = level;
    }

    Zest::BoxController* AddBox(int capacity, const std::vector<int>& ids) {
        level->InitBox(capacity, ids);
        return level->Boxes().back().get();
    }

    static std::filesystem::path MakeFolder() {
        std::random_device rd;
        auto dir = std::filesystem::temp_directory_path() /
                   ("ballsort-game-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    engine::GridLayoutGroup* grid = nullptr;
    Zest::LevelController* level = nullptr;
    Zest::GameController* game = nullptr;
};

}  // namespace gametest
