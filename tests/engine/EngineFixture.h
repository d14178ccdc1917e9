// A fixture that leaves the director clean after each test and steps frames on simulated time.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::instance().reset();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::setLogToStderr(true);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().stepFrame();
    }
    /// A running scene to put nodes on stage.
    static engine::Scene* stage() {
        auto& director = engine::Director::instance();
        if (!director.getRunningScene()) director.runWithScene(engine::Scene::create());
        return director.getRunningScene();
    }
};

}  // namespace enginetest
