#include "app/scene/BoardScene.h"

#include "app/art/Palette.h"
#include "app/art/TubeArt.h"
#include "app/art/TubeRim.h"
#include "app/art/UiArt.h"
#include "app/scene/BallTemplateFactory.h"
#include "app/scene/BoardLayout.h"
#include "app/scene/GridRelayout.h"
#include "app/scene/SortedSprite.h"
#include "app/scene/Widgets.h"
#include "base/SharedInstances.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "game/BackgroundController.h"
#include "game/BallTemplateLibrary.h"
#include "game/BoxController.h"
#include "game/CameraController.h"
#include "game/ColliderTrigger.h"
#include "game/GameCanvas.h"
#include "game/Layers.h"
#include "game/LevelController.h"
#include "game/PlayerController.h"
#include "game/Tags.h"
#include "game/WorldSpaceCanvasScaler.h"

namespace app::scene {

using namespace engine;
using art::Palette;
using art::TubeArt;
using art::UiArt;

namespace {

// A tube part placed on `parent` as TubeArt describes; its picture only when it can be drawn.
template <class R = SpriteRenderer>
R* AddTubePart(const char* name, Transform* parent, TubeArt::Part part, int sortingOrder) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<R>();
    r->sortingOrder = sortingOrder;
    if (CanDraw()) r->sprite = TubeArt::Sprite(part, BoardLayout::ArtPixelsPerUnit);
    return r;
}

Camera* BuildGameCamera() {
    GameObject* go = GameObject::Create("GameCamera");
    go->SetTag("MainCamera");
    go->transform()->SetEulerAngles({BoardLayout::CameraPitch, 0, 0});
    go->transform()->SetPosition(BoardLayout::CameraTarget -
                                 BoardLayout::CameraForward() * BoardLayout::CameraDistance);
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = BoardLayout::CameraSize;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 200;
    camera->backgroundColor = Palette::BackgroundBottom;
    return camera;
}

// The interface draws through its own canvases; this camera only stands for the interface's view.
Camera* BuildUiCamera() {
    GameObject* go = GameObject::Create("UICamera");
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->depth = 1;
    camera->cullingMask = 1 << LayerMask::NameToLayer("UI");
    return camera;
}

GridLayoutGroup* BuildGameCanvas(Camera* camera, BoardScene& scene) {
    GameObject* go = GameObject::Create("GameCanvas");
    RectTransform* rect = RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    // Placed after it is a world canvas (an overlay canvas places itself on the screen). Lying on the
    // floor: canvas y runs away from the camera, so the grid's rows are one behind the other.
    rect->SetLocalScale({1, 1, 1});
    rect->SetPosition({0, 0, 0});
    rect->SetLocalEulerAngles({90, 0, 0});
    auto* scaler = go->AddComponent<Zest::WorldSpaceCanvasScaler>();
    scaler->cv = canvas;
    scaler->rt = rect;

    GameObject* gridObject = GameObject::Create("Grid", go->transform());
    RectTransform::Of(gridObject)->Stretch();
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = BoardLayout::CellSize;
    grid->spacing = BoardLayout::Spacing;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = BoardLayout::Rows;
    grid->childAlignment = TextAnchor::MiddleCenter;
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = GridLayoutGroup::Axis::Horizontal;
    // Laid out when the boxes change, not every frame (see GridRelayout).
    grid->SetEnabled(false);
    auto* relayout = gridObject->AddComponent<GridRelayout>();
    relayout->grid = grid;
    relayout->camera = camera;
    relayout->itemWidth = TubeArt::RimWidth;
    relayout->sideMargin = BoardLayout::SideMargin;
    relayout->rowGap = BoardLayout::RowGap;
    relayout->clearTop = BoardLayout::ClearTop;
    relayout->clearBottom = BoardLayout::ClearBottom;
    relayout->referenceWidth = BoardLayout::ReferenceWidth;
    relayout->bannerHeight = BoardLayout::BannerHeight;
    relayout->minScale = BoardLayout::MinBoxScale;
    relayout->maxScale = BoardLayout::MaxBoxScale;
    scene.gridRelayout = relayout;

    auto* gameCanvas = Zest::SharedInstances::Make<Zest::GameCanvas>(*go);
    gameCanvas->grid = grid;
    gameCanvas->gameCamera = camera;
    scene.gameCanvas = gameCanvas;
    return grid;
}

ParticleSystem* AddClearBoxParticle(Transform* parent) {
    auto* particle = GameObject::Create("ClearBoxParticle", parent)->AddComponent<ParticleSystem>();
    particle->bursts = {{0, 24}};
    particle->maxParticles = 48;
    particle->startLifetime = {0.5f, 0.9f};
    particle->startSpeed = {1.5f, 3};
    particle->startSize = {0.12f, 0.22f};
    particle->endSizeFactor = 0.4f;
    particle->gravity = {0, -3, 0};
    particle->startColor = Palette::Coins;
    particle->endColor = Palette::Coins.WithAlpha(0);
    particle->sortingOrder = 5;
    return particle;
}

Zest::BoxController* BuildBoxTemplate() {
    GameObject* root = GameObject::CreateTemplate("Box");
    auto* box = root->AddComponent<Zest::BoxController>();
    Transform* t = root->transform();

    AddTubePart("Bottom", t, TubeArt::Part::Bottom, 0);
    GameObject* pipe = GameObject::Create("Pipe", t);
    pipe->transform()->SetLocalPosition({0, TubeArt::BottomHeight, 0});
    AddTubePart("Body", pipe->transform(), TubeArt::Part::Body, 0);
    // The highlight and the rim sort by the tube's top, a little behind it (see SortedSprite).
    const Vector3 behind = BoardLayout::CameraForward() * BoardLayout::GlassSortBehindTop;
    auto* highlight = AddTubePart<SortedSprite>("Highlight", pipe->transform(), TubeArt::Part::Highlight, 3);
    highlight->sortingPoint = {0, 1, 0};
    highlight->sortingOffset = behind;
    GameObject* drop = GameObject::Create("DropBallFrom", pipe->transform());
    drop->transform()->SetLocalPosition({0, BoardLayout::DropBallFromOnPipe, 0});

    auto* rim = AddTubePart<SortedSprite>("Rim", t, TubeArt::Part::Rim, 3);
    rim->sortingOffset = behind;
    rim->gameObject()->AddComponent<art::TubeRim>()->pipe = pipe->transform();

    GameObject* trigger = GameObject::Create("Trigger", t);
    auto* volume = trigger->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->center = BoardLayout::TriggerCenter;
    volume->size = BoardLayout::TriggerSize;

    box->footprintHalfWidth = BoardLayout::FootprintHalfWidth;
    box->footprintBelow = BoardLayout::FootprintBelow;
    box->footprintAbove = BoardLayout::FootprintAbove;
    box->pipe = pipe->transform();
    box->boxTrigger = trigger->AddComponent<Zest::ColliderTrigger>();
    box->dropBallFrom = drop->transform();
    box->clearBoxParticle = AddClearBoxParticle(t);
    return box;
}

ParticleSystem* BuildWinParticle() {
    GameObject* go = GameObject::Create("WinParticle");
    go->transform()->SetPosition({0, 7, 0});
    auto* particle = go->AddComponent<ParticleSystem>();
    particle->bursts = {{0, 70}, {0.3f, 50}};
    particle->maxParticles = 160;
    particle->startLifetime = {1.0f, 1.6f};
    particle->startSpeed = {3, 7};
    particle->startSize = {0.18f, 0.32f};
    particle->endSizeFactor = 0.6f;
    particle->gravity = {0, -6, 0};
    particle->startColor = Palette::Coins;
    particle->endColor = Palette::PrimaryButton.WithAlpha(0);
    particle->sortingOrder = 10;
    return particle;
}

}  // namespace

void RegisterLayers() {
    LayerMask::SetLayerName(8, Zest::Tags::Ball);
    LayerMask::SetLayerName(9, Zest::Layers::Player);
    LayerMask::SetLayerName(10, Zest::Layers::Obstacle);
    LayerMask::SetLayerName(11, Zest::Layers::Road);
    LayerMask::SetLayerName(12, Zest::Layers::Floor);
    LayerMask::SetLayerName(13, Zest::Layers::NotifyFalling);
    LayerMask::SetLayerName(14, Zest::Layers::Goal);
}

BoardScene BuildBoardScene() {
    RegisterLayers();
    Zest::BallTemplateLibrary::SetLoader(&BallTemplateFactory::Load);

    BoardScene scene;
    scene.gameCamera = BuildGameCamera();
    scene.cameraController =
        Zest::SharedInstances::Make<Zest::CameraController>(*scene.gameCamera->gameObject());
    scene.cameraController->myCamera = scene.gameCamera;
    scene.cameraController->distanceFromCamera = BoardLayout::CameraDistance;
    scene.uiCamera = BuildUiCamera();
    scene.grid = BuildGameCanvas(scene.gameCamera, scene);
    scene.boxTemplate = BuildBoxTemplate();
    scene.winParticle = BuildWinParticle();

    auto* unusedParticle = GameObject::Create("ClearBoxParticle")->AddComponent<ParticleSystem>();
    GameObject* destination = GameObject::Create("ClearBoxAnimDestination");
    destination->transform()->SetPosition({0, 9, 0});

    // Loads skin 0's templates as it is added.
    auto* level = GameObject::Create("LevelController")->AddComponent<Zest::LevelController>();
    level->boxTemplates = {scene.boxTemplate};
    level->clearBoxParticle = unusedParticle;
    level->clearBoxAnimDestination = destination->transform();
    level->gridParent = scene.grid;
    level->winParticle = scene.winParticle;
    level->HintArrowArt = [] { return CanDraw() ? UiArt::HintArrow() : nullptr; };
    scene.levelController = level;

    scene.playerController = GameObject::Create("Player")->AddComponent<Zest::PlayerController>();
    scene.backgroundController = GameObject::Create("Background")->AddComponent<Zest::BackgroundController>();

    auto* game = Zest::SharedInstances::Make<Zest::GameController>(*GameObject::Create("GameController"));
    game->LevelController = level;
    game->PlayerController = scene.playerController;
    game->BackgroundController = scene.backgroundController;
    game->CameraController = scene.cameraController;
    game->GameCamera = scene.gameCamera;
    game->UICamera = scene.uiCamera;
    scene.gameController = game;
    return scene;
}

}  // namespace app::scene
