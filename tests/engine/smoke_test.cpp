/*
 * Checks that a scene can be created and the director reset without a fixture.
 */
#include <gtest/gtest.h>
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
TEST(Smoke, Builds) { EXPECT_NE(engine::Scene::create(), nullptr); engine::Director::instance().reset(); }
