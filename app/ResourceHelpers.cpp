/*
 * Joins asset names to the writable directory and hands the paths to the engine's texture, sprite
 * and audio calls. A null TextObject counts as an empty name, so the path is then the directory
 * itself. SHIPPED_ASSET_PATH() goes another way and looks along the search paths instead.
 */
#include "app/ResourceHelpers.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

const char* GET_RESOURCES_ABSOLUTE_PATH(TextObject* name) {
    TextObject* path = TextObject::createWithFormat(
        "%s%s", engine::FileUtils::instance().getWritablePath().c_str(), name ? name->getCString() : "");
    engine::log("file path: [ %s ]", path->getCString());
    // The pointer refers to the text of `path`, not of `name`, so it stays valid for as long as
    // the autorelease pool holds `path`.
    return path->getCString();
}

engine::Texture* CREATE_TEXTURE2D(TextObject* name) {
    // The pointer is used up within this one expression, before the pool lets the text go.
    return engine::TextureCache::instance().addImage(GET_RESOURCES_ABSOLUTE_PATH(name));
}

std::string GET_FULL_PATH_FILE(const std::string& name) {
    std::string path = engine::FileUtils::instance().getWritablePath() + name;
    engine::log("file path: %s", path.c_str());
    return path;
}

engine::Sprite* CREATE_SPRITE(TextObject* name) {
    return engine::Sprite::create(GET_FULL_PATH_FILE(name ? name->str() : std::string()));
}

void PRELOAD_EFFECT(const std::string& name) {
    engine::AudioEngine::instance().preloadEffect(GET_FULL_PATH_FILE(name));
}

unsigned PLAY_EFFECT(const std::string& name) {
    return engine::AudioEngine::instance().playEffect(GET_FULL_PATH_FILE(name), false, 1.0f, 0.0f, 1.0f);
}

void setPosAndAnchorPointAndTag(engine::Node* node, const engine::Vec2& position, const engine::Vec2& anchor,
                                int tag) {
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    node->setTag(tag);
}

float convertUIToOpenGLWithYValue(float y) {
    // With a visible height of 768, a y of 100 from the top becomes 668 from the bottom. The same
    // subtraction turns it back.
    return engine::Director::instance().getVisibleSize().height - y;
}

void GOTO_SCENE(engine::Scene* scene) {
    engine::Director::instance().replaceScene(scene);
}

std::string SHIPPED_ASSET_PATH(const std::string& name) {
    std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    return path.empty() ? name : path;
}
