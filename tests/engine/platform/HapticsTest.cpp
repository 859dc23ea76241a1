/*
 * With a headless renderer, pulses still add to the count, though there is no device and nothing
 * is logged; the renderer has to be initialised as headless before the pulses are asked for.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

TEST(PlatformHaptics, HeadlessPulsesAreCountedAndPlayNothing) {
    Engine engine;
    LogCapture log;
    RenderSettings settings;
    settings.headless = true;
    ASSERT_TRUE(engine.GetService<Renderer>().Init(settings));

    Haptics& haptics = Haptics::Get();
    haptics.PlayMedium();
    haptics.PlayMedium();
    EXPECT_EQ(haptics.pulseCount(), 2);
    EXPECT_FALSE(haptics.hasDevice());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
