/*
 * Checks the order in which a node tree is drawn and the clip rectangle that reaches its quads.
 * The tests call visit() on a root with a local draw list, so neither the stage nor a frame is
 * needed, and autoreleased nodes stay alive to the end of the test. Probe nodes add their label to
 * a shared vector when drawn, which turns the visit order into a list to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Records the order in which nodes are drawn.
class Probe : public Node {
  public:
    // The vector is only borrowed and has to outlive the visits that draw the probe.
    static Probe* make(std::vector<std::string>* out, std::string label) {
        auto* p = new Probe();
        p->out_ = out;
        p->label_ = std::move(label);
        p->autorelease();
        return p;
    }
    void draw(DrawList&, const Affine&, uint8_t, const Color3B&) override { out_->push_back(label_); }

  private:
    std::vector<std::string>* out_ = nullptr;
    std::string label_;
};
}  // namespace

class VisitOrder : public EngineTest {};

TEST_F(VisitOrder, ZOrderThenArrivalWithNegativeChildrenBeforeTheParent) {
    std::vector<std::string> drawn;
    Probe* root = Probe::make(&drawn, "root");
    root->addChild(Probe::make(&drawn, "z1-first"), 1);
    root->addChild(Probe::make(&drawn, "z-1"), -1);
    root->addChild(Probe::make(&drawn, "z0"), 0);
    root->addChild(Probe::make(&drawn, "z1-second"), 1);
    // Added last, yet drawn first, since -5 is the lowest z. Its child follows straight away
    // because a subtree is finished before the next sibling starts.
    Probe* back = Probe::make(&drawn, "z-5");
    root->addChild(back, -5);
    back->addChild(Probe::make(&drawn, "z-5/child"), 0);

    DrawList list;
    root->visit(list, VisitState{});
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"z-5", "z-5/child", "z-1", "root", "z0", "z1-first", "z1-second"}));
}

TEST_F(VisitOrder, ReorderingMovesAChildBehindItsNewEquals) {
    std::vector<std::string> drawn;
    Probe* root = Probe::make(&drawn, "root");
    Probe* a = Probe::make(&drawn, "a");
    root->addChild(a, 2);
    root->addChild(Probe::make(&drawn, "b"), 2);
    root->addChild(Probe::make(&drawn, "c"), 3);
    // Without this call a would come before b, as it was added first.
    root->reorderChild(a, 2);  // same z, but it arrives again
    DrawList list;
    root->visit(list, VisitState{});
    EXPECT_EQ(drawn, (std::vector<std::string>{"root", "b", "a", "c"}));
}

TEST_F(VisitOrder, InvisibleNodesHideTheirSubtreeAndDrawOrderFollowsTheVisit) {
    std::vector<std::string> drawn;
    Probe* root = Probe::make(&drawn, "root");
    Probe* hidden = Probe::make(&drawn, "hidden");
    Probe* shown = Probe::make(&drawn, "shown");
    root->addChild(hidden, 5);
    hidden->addChild(Probe::make(&drawn, "hidden/child"));
    root->addChild(shown, 1);
    // The child's own flag is left alone; the parent's flag skips the whole branch.
    hidden->setVisible(false);
    // The counter behind drawOrder() is shared between nodes, so it restarts before the visit that
    // is checked.
    Node::resetDrawOrder();
    DrawList list;
    root->visit(list, VisitState{});
    EXPECT_EQ(drawn, (std::vector<std::string>{"root", "shown"}));
    EXPECT_GT(shown->drawOrder(), root->drawOrder());
}

TEST_F(VisitOrder, ClippingIntersectsNestedRectangles) {
    Node* outer = Node::create();
    outer->setContentSize({100, 100});
    outer->setClippingToBounds(true);
    Node* inner = Node::create();
    inner->setContentSize({100, 100});
    inner->setPosition(50, 50);
    inner->setClippingToBounds(true);
    outer->addChild(inner);

    struct Flat : Node {
        void draw(DrawList& list, const Affine& t, uint8_t, const Color3B&) override {
            DrawVertex v[4] = {{t.apply({0, 0}), {}, {}},
                               {t.apply({1, 0}), {}, {}},
                               {t.apply({1, 1}), {}, {}},
                               {t.apply({0, 1}), {}, {}}};
            list.addQuad(nullptr, BlendMode::Alpha, v);
        }
    };
    auto* leaf = new Flat();
    leaf->autorelease();
    inner->addChild(leaf);

    DrawList list;
    outer->visit(list, VisitState{});
    ASSERT_EQ(list.quads().size(), 1u);
    ASSERT_GE(list.quads()[0].clip, 0);
    // Outer covers 0 to 100 and inner 50 to 150 on both axes, so they share 50 to 100: a 50 x 50
    // square at (50, 50).
    EXPECT_EQ(list.clips()[list.quads()[0].clip], Rect(50, 50, 50, 50));
}
