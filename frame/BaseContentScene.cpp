/*
 * Builds the parts that content pages share and ties them to the book-wide event dispatcher. init
 * creates the navigation bar without attaching it; that is left to initGUI. createHBView nests its
 * scroll view inside the frame sprite, while createVBView gives every picture its own frame and
 * adds the view straight to the scene. hbBgSprite is null until createHBView has run, so a fade
 * started earlier leaves the text frame out.
 */
#include "frame/BaseContentScene.h"

#include <algorithm>

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "engine/input/KeyListener.h"
#include "engine/platform/FileUtils.h"
#include "frame/SceneRegistry.h"

namespace {

constexpr const char* kCommonImages = "Images/Scenes/CommonImages/";

// Drops the null entries and keeps the order of the rest, so later pages move up: with the second
// of three missing, the third becomes the second.
std::vector<engine::Node*> present(const std::vector<engine::Node*>& nodes) {
    std::vector<engine::Node*> kept;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(kept), [](engine::Node* n) { return n; });
    return kept;
}

}  // namespace

BaseContentScene::BaseContentScene() : isTouchReady(true) {}

bool BaseContentScene::init() {
    if (!BaseScene::init()) return false;
    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    // Has to come before this page registers anything, since the dispatcher is shared and a later
    // call would also remove the page's own listeners.
    dispatcher.removeAllEventListeners();

    sceneGUI = SceneGUI::create();
    if (!sceneGUI) return false;
    sceneGUI->isEffect = isEffect;

    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    keyListener_ = dispatcher.listenWithSceneGraphPriority(keys, this);
    return true;
}

void BaseContentScene::runFadeInAction(engine::Action* action) {
    if (!hbBgSprite || !action) return;
    // Starts from clear so the fade has something to do. A clone runs, which lets the caller hand
    // the same action to other nodes.
    hbBgSprite->setOpacity(0);
    hbBgSprite->runAction(action->clone());
}

// If the registry returns no cover, the page simply stays on screen.
void BaseContentScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    // The cover registers itself by name; this is the one place that leads there.
    if (engine::Scene* cover = SceneRegistry::instance().createNamed(kCoverName))
        engine::Director::instance().replaceScene(engine::slideInFromLeft(kBackTransitionSeconds, cover));
}

void BaseContentScene::createBGWithFile(const std::string& path) {
    bgSprite = engine::Sprite::create(GET_RESOURCES_ABSOLUTE_PATH(TextObject::create(path)));
    // Without the picture, bgSprite stays null and the page goes on without a background.
    if (!bgSprite) return;
    bgSprite->setAnchorPoint({0, 0});
    bgSprite->setPosition(0, 0);
    addChild(bgSprite, 0);
}

Qel_CustomScrollView* BaseContentScene::createHBView(const std::vector<engine::Node*>& allNodes) {
    // The frame is read from the writable folder, unlike the background, which goes through
    // GET_RESOURCES_ABSOLUTE_PATH.
    std::string path = engine::FileUtils::instance().getWritablePath() + kCommonImages + "common_HB.png";
    engine::log("file path: %s", path.c_str());
    std::vector<engine::Node*> nodes = present(allNodes);
    hbBgSprite = engine::Sprite::create(path);
    if (!hbBgSprite) return nullptr;
    // Anchored by its top-left corner, so the frame hangs down from y = 220: a picture 200 high
    // covers 20 to 220.
    hbBgSprite->setAnchorPoint({0, 1});
    hbBgSprite->setPosition(17, 220);
    addChild(hbBgSprite, 2);
    if (nodes.empty()) {
        engine::logWarning("text panel: no page to show");
        return nullptr;
    }

    Qel_CustomScrollView* view = Qel_CustomScrollView::create();
    if (!view) return nullptr;
    view->setAnchorPoint({0, 1});
    view->setPosition(20, 20);

    // Every page takes the tallest page's height, so each can scroll as far as that one needs.
    float height = nodes.front()->getContentSize().height;
    for (engine::Node* node : nodes)
        height = std::max(height, static_cast<float>(static_cast<int>(node->getContentSize().height)));
    // The width is the first page's alone; a wider page later in the list does not enlarge it.
    engine::Size pageSize(nodes.front()->getContentSize().width, height);

    // The scrolling window is smaller than the frame by 40 each way: a frame of 400 by 200 leaves
    // 360 by 160.
    const engine::Size& frame = hbBgSprite->getContentSize();
    view->initScrollView({frame.width - 40, frame.height - 40}, Qel_CustomScrollView::Direction::Both,
                         SCROLLVIEW_TYPE_HB);
    // Counts the pages that loaded, so a missing picture leaves no empty page at the end.
    view->initContainer(pageSize, static_cast<int>(nodes.size()));
    for (engine::Node* node : nodes) view->addNode(node);
    hbBgSprite->addChild(view);
    return view;
}

engine::Texture* BaseContentScene::createVBViewBg(VB_TYPE type) {
    // Stays null for a number outside the three cases, which an enum variable can still hold; the
    // check after the switch catches it.
    const char* name = nullptr;
    switch (type) {
        case VB_TYPE_LONG:
            name = "common_VB_long.png";
            break;
        case VB_TYPE_SHORT:
            name = "common_VB_short.png";
            break;
        case VB_TYPE_SHORT_BEHIND:
            name = "VB_4_6short.png";
            break;
    }
    if (!name) {
        engine::logWarning("picture panel: no frame for type %d", static_cast<int>(type));
        return nullptr;
    }
    return CREATE_TEXTURE2D(TextObject::createWithFormat("%s%s", kCommonImages, name));
}

Qel_CustomScrollView* BaseContentScene::createVBView(const std::vector<engine::Node*>& allNodes,
                                                     VB_TYPE type) {
    std::vector<engine::Node*> nodes = present(allNodes);
    engine::Texture* texture = createVBViewBg(type);
    if (!texture) return nullptr;
    if (nodes.empty()) {
        engine::logWarning("picture panel: no picture to show");
        return nullptr;
    }
    engine::Size pageSize = nodes.front()->getContentSize();
    engine::Size frame = texture->getContentSize();
    engine::Size visible = AppConfig::getInstance()->getVisiableSize();

    Qel_CustomScrollView* view = Qel_CustomScrollView::create();
    if (!view) return nullptr;
    // Measured back from the top-right corner of the visible area. With 1024 by 768 visible and a
    // frame of 500 by 300, the position is (507, 448).
    view->setPosition(visible.width - frame.width - 17, visible.height - frame.height - 20);
    view->initScrollView(frame, Qel_CustomScrollView::Direction::Horizontal, SCROLLVIEW_TYPE_VB);
    view->initContainer(pageSize, static_cast<int>(nodes.size()));

    for (engine::Node* node : nodes) {
        // Each picture gets a new frame sprite on the one shared texture, so the frame scrolls
        // along with its picture.
        engine::Sprite* page = engine::Sprite::createWithTexture(texture);
        if (!page) continue;
        const engine::Size& size = page->getContentSize();
        if (type == VB_TYPE_LONG) {
            // The long frame holds its picture by the top-right corner, 20 in from both edges; the
            // short ones hold it by the top-left corner, 22 in.
            node->setPosition(size.width - 20, size.height - 20);
            node->setAnchorPoint({1, 1});
            page->addChild(node);
        } else {
            node->setPosition(22, size.height - 22);
            node->setAnchorPoint({0, 1});
            // The negative z-order puts the picture beneath its own frame.
            page->addChild(node, type == VB_TYPE_SHORT_BEHIND ? -1 : 0);
        }
        view->addNode(page);
    }
    addChild(view, 2);
    return view;
}
