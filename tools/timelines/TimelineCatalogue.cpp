/*
 * Pairs each timeline file name with the function that builds its document, in one list made on
 * first use and shared by later calls.
 */
#include "TimelineCatalogue.h"

namespace book {

const std::vector<TimelineSpec>& timelineCatalogue() {
    static const std::vector<TimelineSpec> catalogue = [] {
        std::vector<TimelineSpec> c{
            {"kvob_main_en.csb", buildCover},
            {"KVOB_ship.csb", buildIndexShip},
            {"intro.csb", buildIntro},
            {"start_bot1.csb", buildStartBot1},
            {"start_bot2.csb", buildStartBot2},
            {"p4.csb", buildMoonPhase},
            {"kvob_ending.csb", buildEnding},
            {"ending_bot1.csb", buildEndingBot1},
            {"ending_bot2.csb", buildEndingBot2},
        };
        // Captures the name by copy, because the builder runs after the loop's string is gone.
        for (const std::string& f : pageRobotFiles()) c.push_back({f, [f] { return buildPageRobot(f); }});
        return c;
    }();
    return catalogue;
}

}  // namespace book
