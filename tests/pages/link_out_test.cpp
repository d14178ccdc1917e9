// Every link that leaves the book, on the generated pictures: the cover's info box (contact mail,
// more apps, social page) and the ending's three buttons (more apps, facebook, contact us). Each
// opens the parental gate and nothing else; a wrong digit, the close button or a touch beside the
// box open nothing; the right digits open exactly its link, through the host bridge; on the desktop
// the opener program is started only then.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "app/host/desktop/DesktopHostBridge.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "frame/CoverScene.h"
#include "frame/InfoLayer.h"
#include "pages/P27.h"
#include "tests/pages/LatePagesFixture.h"

namespace {

namespace fs = std::filesystem;

class LinkOutTest : public pagetest::LatePagesTest {
  protected:
    void SetUp() override {
        LatePagesTest::SetUp();
        // The cover's pictures ship with the app.
        fs::create_symlink(fs::path(ASTRELLE_ASSETS_DIR) / "Images" / "CoverImages",
                           appDir() + "Images/CoverImages");
    }

    /// The cover with its info box slid in.
    void toInfoBox() {
        engine::Director::instance().runWithScene(CoverScene::createScene());
        frames(1);
        tap(985, 440);  // the info button
        seconds(0.5);
    }
    /// The middle of one of the info box's link buttons.
    static engine::Vec2 infoLink(int tag) {
        auto* cover =
            dynamic_cast<CoverScene*>(engine::Director::instance().getRunningScene()->getChildren()[0]);
        for (engine::Node* child : cover->infoLayer->infoBox->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (engine::Node* item = menu->getChildByTag(tag)) return centreOf(item);
        return {-1, -1};
    }
    /// The ending with its buttons live.
    void toEndingButtons() {
        setSettings(LNG_EN, true, true);
        ending_ = runPage<P27>(27);
        seconds(23.0 + 66 / 60.0 + 0.5);
    }
    engine::Vec2 endingButton(const char* name) const {
        return centreOf(ending_->controlNode->getChildByName(name));
    }

    P27* ending_ = nullptr;
};

struct LinkControl {
    const char* name;
    bool onCover;  // else on the ending
    int infoTag;
    const char* endingButton;
    std::string request;
};

const std::string kMail =
    "mail hello@astrelle.example Pelloran : Please write any inquiry or bug report! Please write any inquiry "
    "or bug report! \n";
const LinkControl kControls[] = {
    {"the info box's contact", true, InfoLayer::kContactTag, nullptr, kMail},
    {"the info box's more apps", true, InfoLayer::kMoreAppsTag, nullptr, "web https://astrelle.example/apps"},
    {"the info box's social page", true, InfoLayer::kSocialPageTag, nullptr,
     "web https://astrelle.example/social"},
    {"the ending's more apps", false, 0, "end_btn_y", "web https://astrelle.example/apps"},
    {"the ending's facebook", false, 0, "end_btn_f", "web https://astrelle.example/social"},
    {"the ending's contact us", false, 0, "end_btn_e", kMail},
};

enum class Answer { WrongDigit, CloseButton, BesideTheBox, RightDigits };

TEST_F(LinkOutTest, EveryLinkOpensTheGateAndOnlyTheRightDigitsOpenTheLink) {
    for (const LinkControl& control : kControls) {
        SCOPED_TRACE(control.name);
        engine::Director::instance().reset();
        host->opened.clear();
        if (control.onCover)
            toInfoBox();
        else
            toEndingButtons();
        for (Answer answer :
             {Answer::WrongDigit, Answer::CloseButton, Answer::BesideTheBox, Answer::RightDigits}) {
            SCOPED_TRACE(static_cast<int>(answer));
            engine::Vec2 at =
                control.onCover ? infoLink(control.infoTag) : endingButton(control.endingButton);
            tap(at.x, at.y);
            if (!control.onCover) seconds(1.05);  // the ending's buttons act after their delay
            ParentalGate* gate = shownGate();
            ASSERT_TRUE(gate);
            frames(30);
            EXPECT_TRUE(host->opened.empty()) << "opened before the gate was passed";
            const GateQuestion& question = gate->getQuestion();
            switch (answer) {
                case Answer::WrongDigit:
                    answerGate(gate, {question.digits[0], (question.digits[1] + 1) % 10});
                    break;
                case Answer::CloseButton:
                    tap(gate->closePosition().x, gate->closePosition().y);
                    break;
                case Answer::BesideTheBox:
                    tap(100, 700);
                    break;
                case Answer::RightDigits:
                    passGate(gate);
                    break;
            }
            EXPECT_FALSE(shownGate());
            frames(30);
            if (answer == Answer::RightDigits)
                EXPECT_EQ(host->opened, std::vector<std::string>{control.request});
            else
                EXPECT_TRUE(host->opened.empty());
        }
    }
}

// On the desktop the host bridge starts the opener program (xdg-open) with the address: only once
// the gate has been passed.
TEST_F(LinkOutTest, TheDesktopOpenerRunsOnlyOnceTheGateIsPassed) {
    const std::string opener = (folder / "opener").string(), record = opener + ".log";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    DesktopHostBridge::Options options;
    options.opener = opener;
    VeskJNICalls::setBridge(std::make_unique<DesktopHostBridge>(options));

    toInfoBox();
    engine::Vec2 moreApps = infoLink(InfoLayer::kMoreAppsTag);
    tap(moreApps.x, moreApps.y);
    ASSERT_TRUE(shownGate());
    const GateQuestion wrong = shownGate()->getQuestion();
    answerGate(shownGate(), {wrong.digits[1]});  // the second digit first
    ASSERT_FALSE(shownGate());
    tap(moreApps.x, moreApps.y);
    ASSERT_TRUE(shownGate());
    passGate(shownGate());

    // The opener runs on its own: wait (up to 5 s) for what it was given.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "https://astrelle.example/apps\n");
}

}  // namespace
