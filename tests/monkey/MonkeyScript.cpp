#include "MonkeyScript.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace monkey {

namespace {

struct Point {
    double x, y;
};

// Where the book's controls stand (design points, y up): the navigation bar, the cover's start,
// map, info and settings buttons and their boxes' links and options, the parental gate's keys and
// close button, the map's stops, the pages' words, robots, Suns, sliders and levers.
const Point kHotPoints[] = {
    {32, 32},   {992, 32},  {512, 745}, {512, 280}, {510, 708}, {985, 440}, {984, 330}, {85, 440},
    {566, 330}, {364, 119}, {572, 119}, {781, 119}, {900, 640}, {960, 640}, {900, 532}, {900, 426},
    {900, 320}, {344, 274}, {428, 274}, {512, 274}, {596, 274}, {680, 274}, {344, 202}, {428, 202},
    {512, 202}, {596, 202}, {680, 202}, {778, 570}, {370, 298}, {288, 90},  {600, 400}, {800, 300},
    {900, 635}, {883, 626}, {70, 330},  {313, 488}, {50, 280},  {400, 250}, {760, 560}, {320, 509},
    {540, 509}, {512, 384}, {900, 300}, {150, 600}, {700, 150}, {250, 150},
};

constexpr double kScreenW = 1024, kScreenH = 768;

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

class Writer {
  public:
    explicit Writer(Dice& dice) : dice_(dice) {}

    Point anywhere() {
        // A little beyond the edges too: fingers start and end off the design area.
        return {dice_.between(-30, kScreenW + 30), dice_.between(-30, kScreenH + 30)};
    }
    Point somewhere() {
        if (!dice_.chance(0.45)) return anywhere();
        const Point& hot = kHotPoints[dice_.below(std::size(kHotPoints))];
        return {hot.x + dice_.between(-8, 8), hot.y + dice_.between(-8, 8)};
    }
    void line(const std::string& text) { out_ << text << "\n"; }
    void at(const char* command, Point p) {
        line(std::string(command) + " " + number(p.x) + " " + number(p.y));
    }

    void tap() { at("tap", somewhere()); }
    void drag() {
        Point from = somewhere(), to = dice_.chance(0.5) ? somewhere() : anywhere();
        line("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " " +
             number(dice_.between(0.05, 1.0)));
    }
    /// Touch sequences a real screen rarely sends: a finger that never lifts, lifts without having
    /// come down, moves without touching, comes down twice, or holds still for a long press.
    void rawTouches() {
        switch (dice_.below(6)) {
            case 0:
                at("down", somewhere());
                break;
            case 1:
                at("up", somewhere());
                break;
            case 2:
                at("move", somewhere());
                break;
            case 3:
                at("down", somewhere());
                at("down", somewhere());
                at("up", somewhere());
                break;
            case 4: {
                Point p = somewhere();
                at("down", p);
                line("wait " + number(dice_.between(0.3, 1.2)));
                at("up", p);
                break;
            }
            default: {
                at("down", somewhere());
                for (uint64_t i = 0, n = 1 + dice_.below(8); i < n; ++i) at("move", anywhere());
                if (dice_.chance(0.5)) at("up", anywhere());
                break;
            }
        }
    }
    /// One press, now and then two or three in a row, then long enough for the cover to forget them
    /// (it quits on a second press within 3 s: most runs should reach their way out).
    void backBurst() {
        uint64_t presses = dice_.chance(0.85) ? 1 : 2 + dice_.below(2);
        for (uint64_t i = 0; i < presses; ++i) line("key back");
        line("wait 3.2");
    }
    void tilt() {
        auto component = [this] {
            const double scales[] = {1, 3, 20, 1000, 1e6};
            return dice_.between(-1, 1) * scales[dice_.below(std::size(scales))];
        };
        for (uint64_t i = 0, n = 1 + dice_.below(12); i < n; ++i)
            line("accel " + number(component()) + " " + number(component()) + " " + number(component()));
    }
    void pause() {
        if (dice_.chance(0.6))
            line("frames " + std::to_string(1 + dice_.below(10)));
        else if (dice_.chance(0.85))
            line("wait " + number(dice_.between(0.1, 3)));
        else
            line("wait " + number(dice_.between(5, 12)));  // films and flights run their course
    }
    void event() {
        uint64_t roll = dice_.below(100);
        if (roll < 38)
            tap();
        else if (roll < 52)
            drag();
        else if (roll < 62)
            rawTouches();
        else if (roll < 65)
            backBurst();
        else if (roll < 74)
            tilt();
        else
            pause();
    }
    std::string text() const { return out_.str(); }

  private:
    Dice& dice_;
    std::ostringstream out_;
};

}  // namespace

uint64_t Dice::below(uint64_t bound) {
    if (bound == 0) return 0;
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = max - (max % bound + 1) % bound;  // draws above it would favour the low numbers
    uint64_t drawn = engine_();
    while (drawn > limit) drawn = engine_();
    return drawn % bound;
}

double Dice::between(double low, double high) {
    return low + (high - low) * static_cast<double>(below(1001)) / 1000.0;
}

uint64_t runSeed(uint64_t campaign, const std::string& scene, int index) {
    // FNV-1a over the scene's name, mixed with the campaign and the run's index.
    uint64_t h = 1469598103934665603ull ^ campaign;
    for (unsigned char c : scene) h = (h ^ c) * 1099511628211ull;
    return (h ^ static_cast<uint64_t>(index)) * 0x9E3779B97F4A7C15ull;
}

MonkeyScript makeScript(const ScriptPlan& plan) {
    Dice dice(plan.seed);
    Writer w(dice);
    w.line("# random-input run: scene " + plan.scene + ", seed " + std::to_string(plan.seed));
    w.line("frames 2");
    for (int i = 0; i < plan.events; ++i) w.event();
    // The way out. Fingers up, pop-ups and guides given time to settle, then the next button,
    // pressed a few times (the first presses may only close what stands over the page).
    w.line("# the way out");
    w.line("up 512 384");
    w.line("wait 3");
    w.line(std::string("dump ") + kBeforeDump);
    for (int i = 0; i < 3; ++i) {
        w.line("tap 992 32");
        w.line("wait 0.8");
    }
    w.line(std::string("dump ") + kAfterNavDump);
    // The back key leads every screen to the cover, where two presses within 3 s end the book.
    w.line("key back");
    w.line("wait 1.6");
    w.line("key back");
    w.line("frames 10");
    w.line("key back");
    w.line("wait 1");
    w.line(std::string("dump ") + kTrappedDump);
    return {w.text(), plan.events};
}

}  // namespace monkey
