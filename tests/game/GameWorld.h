#pragma once
// One app run for the game's component tests on the shared headless world (no renderer, a resources
// folder of its own that WriteResource fills), with builders for a small board (a grid, a box template,
// ball templates, the level controller) and readers of what it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/BallController.h"
#include "game/BallTemplateLibrary.h"
#include "game/BoxController.h"
#include "game/ColliderTrigger.h"
#include "game/LevelController.h"
#include "progress/PlayerProgress.h"
#include "puzzle/LevelSource.h"
#include "support/HeadlessWorld.h"
#include "zest/ZestABTest.h"

namespace gametest {

class GameWorld : public ::testing::Test, public testsupport::HeadlessWorld {
protected:
    GameWorld() : testsupport::HeadlessWorld(Options()) {}
    ~GameWorld() override {
        input.reset();
        engine.reset();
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

    // A board in a row along x, with its level controller. Ball templates must be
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
    }

    // The board of a level at the A/B difficulty, as the flow asks the level source for it.
    Zest::Data LevelBoard(int levelId) { return source.Load(levelId, Zest::ZestABTest::Difficulty()); }
    void LoadLevel(int levelId) { level->PlayBoard(LevelBoard(levelId)); }
    // The shop's selection: the current level again with the skin's balls.
    void ChangeBalls(int collectionId) {
        level->ChangeBalls(collectionId, LevelBoard(Zest::PlayerProgress::Level()));
    }

    Zest::BoxController* AddBox(int capacity, const std::vector<int>& ids) {
        level->InitBox(capacity, ids);
        return level->Boxes().back().get();
    }

    // The ball ids of every box, bottom first, as the level's board holds them.
    std::vector<std::vector<int>> BoardIds() const {
        std::vector<std::vector<int>> out;
        const Zest::Board& board = level->GetBoard();
        for (int i = 0; i < board.BoxCount(); ++i) out.push_back(board.Balls(i));
        return out;
    }
    // The same read off the boxes and balls in the scene, to hold the view against the board.
    std::vector<std::vector<int>> ShownIds() const {
        std::vector<std::vector<int>> out;
        for (const auto& box : level->Boxes()) {
            std::vector<int>& ids = out.emplace_back();
            for (Zest::BallController* ball : box->GetBalls()) ids.push_back(ball->BallId());
        }
        return out;
    }

    engine::GridLayoutGroup* grid = nullptr;
    Zest::LevelController* level = nullptr;
    Zest::LevelSource source{Zest::ZestABTest::DefaultDifficulty};

private:
    static testsupport::HeadlessOptions Options() {
        testsupport::HeadlessOptions options;
        options.render = false;
        options.ownResources = true;
        options.tag = "game";
        return options;
    }
};

}  // namespace gametest
