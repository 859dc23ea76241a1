#include "app/art/TubeArt.h"

#include <gtest/gtest.h>

#include "ArtTestWorld.h"
#include "app/art/Palette.h"
#include "app/art/TubeRim.h"
#include "engine/core/GameObject.h"

using app::art::Palette;
using app::art::TubeArt;
using arttest::Near;
using arttest::Over;
using arttest::World;

// The parts in the palette's glass colours: the body is glass between two rim-coloured walls and
// alike in every row (so stretching it changes nothing), the bottom is round, the lip is rim colour.
TEST(ArtTube, PartsAreGlassColouredAndTheBodyStretchesCleanly) {
    World w;
    ASSERT_TRUE(w.ok);
    const int ppu = 100;
    auto body = TubeArt::Draw(TubeArt::Part::Body, ppu);
    auto bottom = TubeArt::Draw(TubeArt::Part::Bottom, ppu);
    auto rim = TubeArt::Draw(TubeArt::Part::Rim, ppu);
    auto highlight = TubeArt::Draw(TubeArt::Part::Highlight, ppu);
    ASSERT_TRUE(body && bottom && rim && highlight);
    EXPECT_EQ(body->width(), ppu);
    EXPECT_EQ(body->height(), ppu);
    EXPECT_EQ(bottom->height(), ppu / 2);
    EXPECT_EQ(rim->width(), 112);
    w.Show({{body, 0, 0}, {bottom, 0, float(ppu)}, {rim, 200, 0}, {highlight, 400, 0}});

    const float wall = TubeArt::Wall * ppu;
    for (float y : {1.0f, 50.0f, 98.0f}) {
        EXPECT_TRUE(Near(w.Pixel(50, y), Over(Palette::TubeGlassFill)));
        EXPECT_TRUE(Near(w.Pixel(wall / 2, y), Over(Palette::TubeGlassRim)));
        EXPECT_TRUE(Near(w.Pixel(ppu - wall / 2, y), Over(Palette::TubeGlassRim)));
    }
    // Bottom: glass inside the round, the wall at its lowest point, clear in the corners.
    EXPECT_TRUE(Near(w.Pixel(50, ppu + 20.0f), Over(Palette::TubeGlassFill)));
    EXPECT_TRUE(Near(w.Pixel(50, ppu + 50 - wall / 2), Over(Palette::TubeGlassRim), 12.0f / 255));
    EXPECT_TRUE(w.Transparent(2, ppu + 48.0f));
    EXPECT_TRUE(w.Transparent(ppu - 2.0f, ppu + 48.0f));
    // Lip: rim colour in the middle, rounded ends.
    EXPECT_TRUE(Near(w.Pixel(256, 7), Over(Palette::TubeGlassRim)));
    EXPECT_TRUE(w.Transparent(200, 0));
    // Highlight: a light stripe left of the middle, nothing on the right.
    EXPECT_FALSE(w.Transparent(21, 50));
    EXPECT_TRUE(w.Transparent(470, 50));
}

TEST(ArtTube, SpritesArePlacedForTheBoxAndTheRimFollowsThePipe) {
    World w;
    ASSERT_TRUE(w.ok);
    const auto body = TubeArt::Sprite(TubeArt::Part::Body, 100);
    EXPECT_EQ(body.worldSize(), engine::Vector2(TubeArt::Width, 1));
    EXPECT_EQ(body.pivot, engine::Vector2(0.5f, 0));
    EXPECT_EQ(TubeArt::Sprite(TubeArt::Part::Bottom, 100).worldSize(),
              engine::Vector2(TubeArt::Width, TubeArt::BottomHeight));
    EXPECT_EQ(TubeArt::Sprite(TubeArt::Part::Rim, 100).pivot, engine::Vector2(0.5f, 0.5f));

    auto* box = engine::GameObject::Create("Box");
    auto* pipe = engine::GameObject::Create("Pipe");
    auto* lip = engine::GameObject::Create("Rim");
    pipe->transform()->SetParent(box->transform(), false);
    lip->transform()->SetParent(box->transform(), false);
    pipe->transform()->SetLocalPosition({0, TubeArt::BottomHeight, 0});
    auto* follow = lip->AddComponent<app::art::TubeRim>();
    follow->pipe = pipe->transform();
    // A capacity-5 box as the board sets it: pipe height BallDistance x capacity.
    pipe->transform()->SetLocalScale({1, 0.85f * 5, 1});
    w.engine.Frame();
    EXPECT_FLOAT_EQ(lip->transform()->localPosition().y, TubeArt::BottomHeight + 4.25f);
    pipe->transform()->SetLocalScale({1, 0.85f * 3, 1});
    w.engine.Frame();
    EXPECT_FLOAT_EQ(lip->transform()->localPosition().y, TubeArt::BottomHeight + 2.55f);
}
