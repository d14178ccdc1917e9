// TimelineCatalogue: every timeline file of the book by name, and how to build its document.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/timeline/TimelineDocument.h"

namespace book {

struct TimelineSpec {
    std::string file;  // bare name, e.g. "p10.csb"
    std::function<engine::timeline::Document()> build;
};

const std::vector<TimelineSpec>& timelineCatalogue();

// The builders, one file of the book each.
engine::timeline::Document buildCover();       // "kvob_main_en.csb"
engine::timeline::Document buildIndexShip();   // "KVOB_ship.csb"
engine::timeline::Document buildIntro();       // "intro.csb"
engine::timeline::Document buildStartBot1();   // "start_bot1.csb"
engine::timeline::Document buildStartBot2();   // "start_bot2.csb"
engine::timeline::Document buildMoonPhase();   // "p4.csb"
engine::timeline::Document buildEnding();      // "kvob_ending.csb"
engine::timeline::Document buildEndingBot1();  // "ending_bot1.csb"
engine::timeline::Document buildEndingBot2();  // "ending_bot2.csb"
/// A content page's robot timeline ("P2.csb", "P6.csb" to "P17.csb").
engine::timeline::Document buildPageRobot(const std::string& file);
/// The files buildPageRobot knows.
std::vector<std::string> pageRobotFiles();

}  // namespace book
