// The listener handle: a node's listener goes with the node without any removal of its own, a
// moved handle keeps the registration, and a handle leaves alone what it does not own.
#include <functional>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/ListenerHandle.h"

namespace inputtest {
namespace {

using engine::ListenerHandle;
using engine::TouchListener;

/// What the owners heard, kept outside them: an owner's listener outliving its owner would write
/// through a dangling `this` before it got here.
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}
/// Run by an owner's listener when a touch begins; outside the owner, which it may destroy.
std::function<void()>& whenBegan() {
    static std::function<void()> action;
    return action;
}

/// A node whose touch listener captures `this` and is kept in a handle, and nothing else: no
/// destructor of its own removes anything.
class Owner : public engine::Layer {
  public:
    static Owner* create(const std::string& name) {
        Owner* owner = engine::createAutoreleased<Owner>();
        if (owner) owner->name_ = name;
        return owner;
    }
    /// At a fixed priority, or (priority 0) bound to `target`.
    void listen(int priority, engine::Node* target) {
        auto* listener = TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            heard().push_back(name_ + ":began");
            if (whenBegan()) whenBegan()();
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch*) { heard().push_back(name_ + ":ended"); };
        auto& dispatcher = engine::Director::instance().getEventDispatcher();
        handle = priority != 0 ? dispatcher.listenWithFixedPriority(listener, priority)
                               : dispatcher.listenWithSceneGraphPriority(listener, target);
    }

    ListenerHandle<TouchListener> handle;

  private:
    std::string name_;
};

class ListenerHandleTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        heard().clear();
        whenBegan() = nullptr;
    }
    void TearDown() override {
        whenBegan() = nullptr;
        InputTest::TearDown();
    }
    /// A listener that records under `name` and claims.
    static TouchListener* recorder(const std::string& name) {
        auto* listener = TouchListener::create();
        listener->onTouchBegan = [name](engine::Touch*) {
            heard().push_back(name + ":began");
            return true;
        };
        return listener;
    }
};

// The fixed priority, and a scene-graph listener bound to a node that outlives the owner (the scene):
// neither goes with the owner by the node rule.
TEST_F(ListenerHandleTest, AnOwnersListenerGoesWithTheOwner) {
    struct Case {
        const char* name;
        int priority;
    };
    const Case cases[] = {{"fixed priority", -5}, {"bound to the scene", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard().clear();
        Owner* owner = Owner::create("owner");
        scene->addChild(owner);
        owner->listen(c.priority, scene);
        engine::RefPtr<TouchListener> listener(owner->handle.get());
        frame();
        tap(10, 10);
        EXPECT_EQ(heard(), (std::vector<std::string>{"owner:began", "owner:ended"}));

        owner->removeFromParent();  // the scene held the only reference
        EXPECT_FALSE(listener->isRegistered());
        EXPECT_EQ(dispatcher().listenerCount(), 0u);
        heard().clear();
        tap(10, 10);
        EXPECT_TRUE(heard().empty());
    }
}

TEST_F(ListenerHandleTest, AMovedHandleKeepsTheRegistration) {
    TouchListener* first = recorder("first");
    ListenerHandle<TouchListener> a = dispatcher().listenWithFixedPriority(first, -5);
    ListenerHandle<TouchListener> b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.get(), first);
    a.reset();  // the moved-from handle owns nothing to remove
    EXPECT_TRUE(first->isRegistered());
    tap(10, 10);
    EXPECT_EQ(heard(), (std::vector<std::string>{"first:began"}));

    // Given another registration, a handle lets go of its own.
    TouchListener* second = recorder("second");
    ListenerHandle<TouchListener> c = dispatcher().listenWithFixedPriority(second, -3);
    c = std::move(b);
    EXPECT_FALSE(second->isRegistered());
    EXPECT_TRUE(first->isRegistered());
    EXPECT_EQ(c.get(), first);

    // A handle moved into a container and out again still owns it.
    std::vector<ListenerHandle<TouchListener>> kept;
    kept.push_back(std::move(c));
    EXPECT_TRUE(first->isRegistered());
    kept.clear();
    EXPECT_FALSE(first->isRegistered());
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(ListenerHandleTest, AHandleLeavesAloneWhatItDoesNotOwn) {
    // Removed meanwhile by a page being built: the handle has nothing left to do.
    {
        ListenerHandle<TouchListener> handle = dispatcher().listenWithFixedPriority(recorder("gone"), -5);
        dispatcher().removeAllEventListeners();
        TouchListener* other = recorder("other");
        dispatcher().addEventListenerWithFixedPriority(other, -5);
        handle.reset();
        EXPECT_TRUE(other->isRegistered());
        dispatcher().removeAllEventListeners();
    }
    // Refused registrations give empty handles, and the registration already there stays.
    TouchListener* registered = recorder("registered");
    dispatcher().addEventListenerWithFixedPriority(registered, -5);
    {
        ListenerHandle<TouchListener> again = dispatcher().listenWithFixedPriority(registered, -7);
        ListenerHandle<TouchListener> priorityZero =
            dispatcher().listenWithFixedPriority(recorder("zero"), 0);
        ListenerHandle<TouchListener> noNode =
            dispatcher().listenWithSceneGraphPriority(recorder("x"), nullptr);
        EXPECT_FALSE(again);
        EXPECT_FALSE(priorityZero);
        EXPECT_FALSE(noNode);
    }
    EXPECT_TRUE(registered->isRegistered());
    EXPECT_EQ(registered->getFixedPriority(), -5);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

// An owner destroyed by its own listener in the middle of a touch: its listener hears nothing more,
// the listeners after it still hear the touch.
TEST_F(ListenerHandleTest, AnOwnerDestroyedDuringADispatchHearsNoMore) {
    Owner* owner = Owner::create("owner");
    scene->addChild(owner);
    owner->listen(-5, nullptr);
    whenBegan() = [owner] { owner->removeFromParent(); };
    dispatcher().addEventListenerWithFixedPriority(recorder("after"), -1);
    frame();
    tap(10, 10);
    EXPECT_EQ(heard(), (std::vector<std::string>{"owner:began", "after:began"}));
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

}  // namespace
}  // namespace inputtest
