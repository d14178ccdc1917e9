// The parental gate on stand-in pictures: the questions a seed gives, the box laid out by its
// question, every way of answering (the right digits, a wrong one at each place, the close button,
// a touch beside the box, a key left by sliding off), the touches it keeps from everything under
// it, one gate at a time, and a gate that cannot be shown opening nothing.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "frame/GateQuestion.h"
#include "frame/GateRandom.h"
#include "frame/ParentalGate.h"

namespace {

// With the seed fixed at 1 the draws are repeatable, so the count at the end does not hang on
// luck. A thousand draws over seven values give each about 143 turns, so a value left out would
// mean the source cannot reach it.
TEST(GateRandom, DrawsStayBelowTheirBoundAndAZeroBoundGivesZero) {
    GateRandom random(1);
    EXPECT_EQ(random.below(0), 0u);
    EXPECT_EQ(random.below(1), 0u);
    std::set<uint32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        uint32_t n = random.below(7);
        ASSERT_LT(n, 7u);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 7u);
}

// Two sources given the same seed must draw alike, because the gate tests below foresee a gate's
// question by drawing it from a source of their own.
TEST(GateQuestion, ASeedGivesOneQuestionAndKeypadDifferentDigitsFromOneToNine) {
    std::set<std::vector<int>> questions;
    for (uint32_t seed = 0; seed < 50; ++seed) {
        GateRandom first(seed), again(seed);
        GateQuestion question = GateQuestion::draw(first), repeated = GateQuestion::draw(again);
        EXPECT_EQ(question.digits, repeated.digits) << seed;
        EXPECT_EQ(question.keypad, repeated.keypad) << seed;

        // A set drops duplicates, so three members mean three different digits. It is also
        // ordered, so its first and last members are the smallest and the largest digit.
        std::set<int> digits(question.digits.begin(), question.digits.end());
        EXPECT_EQ(digits.size(), 3u) << seed;
        EXPECT_GE(*digits.begin(), 1);
        EXPECT_LE(*digits.rbegin(), 9);
        // Sorting a copy and comparing it with 0 to 9 shows that no digit is missing or doubled on
        // the keypad. The 0 has a key although no question asks for it.
        std::array<int, 10> sorted = question.keypad;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << seed;
        questions.insert({question.digits.begin(), question.digits.end()});
    }
    // Three different digits out of nine, in order, make 9 * 8 * 7 = 504 questions. Fifty seeds
    // may therefore meet now and then, about two pairs on average, and the bound of 40 leaves room
    // for that.
    EXPECT_GT(questions.size(), 40u) << "the seeds ask the same few questions";
}

// Every digit turns up on every key and at every place of the question: the reader cannot learn
// where the answer lies.
TEST(GateQuestion, EveryDigitComesOnEveryKeyAndAtEveryPlace) {
    // One source runs through the whole loop without a new seed, so this looks at the spread of
    // successive draws, where the test above looks at the first draw of different seeds.
    GateRandom random(2024);
    std::set<std::pair<int, int>> onKeys, atPlaces;
    for (int i = 0; i < 2000; ++i) {
        GateQuestion question = GateQuestion::draw(random);
        for (int k = 0; k < GateQuestion::kKeys; ++k) onKeys.insert({k, question.keypad[k]});
        for (int p = 0; p < GateQuestion::kLength; ++p) atPlaces.insert({p, question.digits[p]});
    }
    // Ten keys with ten digits make 100 pairs, and three places with the digits 1 to 9 make 27. In
    // 2000 questions each pair is due about 200 times, so a missing one points to a biased
    // shuffle.
    EXPECT_EQ(onKeys.size(), 100u);
    EXPECT_EQ(atPlaces.size(), 27u);
}

class ParentalGateTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        writeGatePictures();
        // A gate draws its question from the shared source. Seeding it before each test makes the
        // first question the one that a separate GateRandom(7) gives.
        GateRandom::shared().seed(7);
    }
    /// A gate over a host on the stage, counting how often what it guards runs.
    ParentalGate* openGate() {
        engine::Scene* scene = stage();
        host_ = engine::Layer::create();
        scene->addChild(host_);
        // The count starts again with each gate, so passes_ speaks for the gate opened last
        // through this helper.
        passes_ = 0;
        return ParentalGate::open(host_, [this] { ++passes_; });
    }
    // The key pictures lie two levels down, as children of the gate's children. They are told
    // apart by the end of the resource name, so the folder does not matter; the result is null
    // when no key carries the digit.
    static engine::Sprite* keyOf(ParentalGate* gate, int digit) {
        for (engine::Node* node : gate->getChildren())
            for (engine::Node* part : node->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(part))
                    if (sprite->getResourceName().ends_with("gate_key_" + std::to_string(digit) + ".png"))
                        return sprite;
        return nullptr;
    }
    // Picks the lowest digit that differs from the one asked at that place. Questions use 1 to 9,
    // so this comes out as 0, a digit that has a key but is wrong at whichever place it is tapped.
    // The -1 only closes the function.
    static int wrongDigit(const GateQuestion& question, int place) {
        for (int d = 0; d <= 9; ++d)
            if (d != question.digits[place]) return d;
        return -1;
    }

    engine::Layer* host_ = nullptr;
    int passes_ = 0;
};

TEST_F(ParentalGateTest, ASeededSourceAsksItsQuestionOnItsKeypad) {
    GateRandom expected(7);
    GateQuestion question = GateQuestion::draw(expected);
    ParentalGate* gate = openGate();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->getQuestion().digits, question.digits);
    EXPECT_EQ(gate->getQuestion().keypad, question.keypad);
    EXPECT_EQ(gate->getParent(), host_);
    EXPECT_EQ(gate->getLocalZOrder(), ParentalGate::kZOrder);
    // The words in the language of the book, in the question's order, left to right.
    std::vector<float> wordX;
    // The words are looked up in question order and their x positions collected in that same
    // order, so a sorted list afterwards means they read from left to right.
    for (int digit : question.digits) {
        bool found = false;
        for (engine::Node* node : gate->getChildren())
            for (engine::Node* part : node->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(part))
                    if (sprite->getResourceName().ends_with("gate_word_" + std::to_string(digit) + ".png")) {
                        wordX.push_back(sprite->getPositionX());
                        found = true;
                    }
        EXPECT_TRUE(found) << digit;
    }
    EXPECT_TRUE(std::is_sorted(wordX.begin(), wordX.end()));
    // The keys in keypad order: two rows of five, left to right, the first row above.
    for (int k = 1; k < GateQuestion::kKeys; ++k) {
        // Each key is compared with the one before it. From key 4 to key 5 the row changes, so
        // there the new key must lie lower, with y growing upwards; elsewhere it must lie further
        // right.
        engine::Vec2 before = gate->keyPosition(question.keypad[k - 1]),
                     at = gate->keyPosition(question.keypad[k]);
        if (k == 5)
            EXPECT_LT(at.y, before.y);
        else
            EXPECT_GT(at.x, before.x);
    }
    EXPECT_TRUE(logged("parental gate: open"));
}

TEST_F(ParentalGateTest, OnlyTheRightDigitsInOrderRunWhatTheGateGuards) {
    enum class Answer {
        Right,
        WrongFirst,
        WrongSecond,
        WrongLast,
        Close,
        Beside,
        OnTheBoxThenRight,
        SlidOff
    };
    struct Case {
        const char* name;
        Answer answer;
        bool runs;
        // The log line that ends the case, or null where the gate is expected to stay open.
        const char* line;
    } cases[] = {
        {"the right digits", Answer::Right, true, "parental gate: passed"},
        {"a wrong first digit", Answer::WrongFirst, false, "parental gate: wrong answer"},
        {"a wrong second digit", Answer::WrongSecond, false, "parental gate: wrong answer"},
        {"a wrong last digit", Answer::WrongLast, false, "parental gate: wrong answer"},
        {"the close button", Answer::Close, false, "parental gate: closed"},
        {"a touch beside the box", Answer::Beside, false, "parental gate: closed"},
        {"a touch on the box between the keys, then the digits", Answer::OnTheBoxThenRight, true,
         "parental gate: passed"},
        {"a key left by sliding off it", Answer::SlidOff, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines left by an earlier case would satisfy the check on the log below, so each case
        // begins with an empty log.
        frametest::loggedLines().clear();
        ParentalGate* gate = openGate();
        ASSERT_TRUE(gate);
        // An answered or closed gate is taken off its parent. This reference keeps it alive so
        // that getParent() can still be asked afterwards.
        engine::RefPtr<ParentalGate> kept(gate);
        const GateQuestion question = gate->getQuestion();
        std::vector<int> right(question.digits.begin(), question.digits.end());
        switch (c.answer) {
            case Answer::Right:
                answerGate(gate, right);
                break;
            case Answer::WrongFirst:
                // A single digit is enough here: the gate ends at the first wrong one and does not
                // wait for three.
                answerGate(gate, {wrongDigit(question, 0)});
                break;
            case Answer::WrongSecond:
                answerGate(gate, {right[0], wrongDigit(question, 1)});
                break;
            case Answer::WrongLast:
                answerGate(gate, {right[0], right[1], wrongDigit(question, 2)});
                break;
            case Answer::Close:
                tap(gate->closePosition().x, gate->closePosition().y);
                break;
            case Answer::Beside:
                tap(20, 20);
                break;
            case Answer::OnTheBoxThenRight:
                // The point works out to (512, 494), on the box but on no key. The gate must take
                // the touch without closing or counting it as a digit.
                tap(512, 384 + 230 - 120);  // the prompt's lines
                EXPECT_EQ(shownGate(), gate);
                answerGate(gate, right);
                break;
            // Pressing darkens the key. Moving 200 pixels away before the release must give it
            // back its full colour and enter nothing, so a finger can take back a press.
            case Answer::SlidOff: {
                engine::Vec2 key = gate->keyPosition(right[0]);
                down(key.x, key.y);
                EXPECT_EQ(keyOf(gate, right[0])->getColor(), (engine::Color3B{150, 150, 150}));
                move(key.x, key.y + 200);
                up(key.x, key.y + 200);
                frames(1);
                EXPECT_EQ(keyOf(gate, right[0])->getColor(), (engine::Color3B{255, 255, 255}));
                EXPECT_EQ(gate->getEnteredCount(), 0);
                break;
            }
        }
        EXPECT_EQ(passes_, c.runs ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(logged(c.line));
            EXPECT_FALSE(gate->getParent()) << "the gate stays";
            EXPECT_FALSE(shownGate());
        } else {
            EXPECT_EQ(shownGate(), gate);
        }
        // The slid-off case leaves its gate open, so the director is reset before the next case
        // builds a new stage.
        engine::Director::instance().reset();
    }
}

TEST_F(ParentalGateTest, WhileOpenItKeepsEveryTouchFromEverythingUnderIt) {
    std::vector<std::string> heard;
    auto listenerAt = [&heard](int priority, const std::string& name) {
        auto* listener = engine::TouchListener::create();
        // Both listeners claim the touch, yet the last tap below reaches both, so claiming does
        // not hide it from the other. The silence before that is the gate's doing.
        listener->onTouchBegan = [&heard, name](engine::Touch*) {
            heard.push_back(name);
            return true;
        };
        return dispatcher().listenWithFixedPriority(listener, priority);
    };
    auto guide = listenerAt(-20, "guide");  // the first of the book's own listeners
    auto page = listenerAt(-10, "page");
    // The gate opens after the two listeners are in place, so it has to come before them by
    // priority and not by being registered first.
    ParentalGate* gate = openGate();
    ASSERT_TRUE(gate);
    tap(512, 494);  // on the box
    // The tap that closes the gate is kept from the page as well; only the next one, at the same
    // point, gets through.
    tap(20, 20);    // beside it: the gate closes
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(shownGate());
    tap(20, 20);
    EXPECT_EQ(heard, (std::vector<std::string>{"guide", "page"}));
}

TEST_F(ParentalGateTest, ASecondGateReplacesTheFirstWhoseLinkStaysClosed) {
    ParentalGate* first = openGate();
    ASSERT_TRUE(first);
    engine::RefPtr<ParentalGate> kept(first);
    int secondPasses = 0;
    // Opened directly on the same host, since openGate() would build a new stage and set passes_
    // back to zero, hiding a late run of the first link.
    ParentalGate* second = ParentalGate::open(host_, [&secondPasses] { ++secondPasses; });
    ASSERT_TRUE(second);
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(shownGate(), second);
    passGate(second);
    EXPECT_EQ(passes_, 0);
    EXPECT_EQ(secondPasses, 1);
}

TEST_F(ParentalGateTest, WithoutItsPicturesTheGateDoesNotOpenAndNothingRuns) {
    struct Case {
        const char* missing;
        bool everyQuestion;  // the gate cannot open at all, or only for the questions that need it
    } cases[] = {{"gate_box.png", true}, {"gate_key_4.png", true}, {"gate_word_3.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // Writing the whole set again brings back the picture that the previous case removed.
        writeGatePictures();
        std::filesystem::remove(appDir() + ParentalGate::kFolder + c.missing);
        // A texture still in the cache would stand in for the removed file and let the gate open.
        engine::TextureCache::instance().removeUnusedTextures();
        int refused = 0, passed = 0;
        for (uint32_t seed = 0; seed < 40; ++seed) {
            GateRandom::shared().seed(seed);
            engine::Scene* scene = stage();
            engine::Layer* host = engine::Layer::create();
            scene->addChild(host);
            ParentalGate* gate = ParentalGate::open(host, [&passed] { ++passed; });
            if (gate) {
                passGate(gate);
                continue;
            }
            ++refused;
            // A refused gate must leave nothing behind: a child would stay on the page, and a
            // leftover listener could go on taking its touches.
            EXPECT_FALSE(host->getChildByName(ParentalGate::kName));
            EXPECT_EQ(dispatcher().listenerCount(), 0u);
        }
        EXPECT_TRUE(logged("parental gate: cannot be shown; the link stays closed"));
        if (c.everyQuestion) {
            // The keypad shows all ten digits whatever the question, so a missing key picture
            // stops every seed, just as a missing box does.
            EXPECT_EQ(refused, 40);
        } else {
            EXPECT_GT(refused, 0);
            // A word picture is needed only when its digit is asked, for about one question in
            // three. Each seed must then either refuse or open and pass once, so the two counts
            // add up to 40.
            EXPECT_EQ(passed, 40 - refused);
        }
        engine::Director::instance().reset();
    }
}

}  // namespace
