// TimelineLoader: builds what pages use from timeline files (".csb"): a new node tree per call,
// and a Timeline to run on it. Names are bare names looked up along the search paths (or
// absolute paths). Pictures of sprites and buttons are bare names too (or sprite-frame names).
// A file that is missing, truncated, corrupt or of a newer version gives null and one log line.
//
//   Node* tree = TimelineLoader::loadNodeTree("p10.csb");
//   page->addChild(tree);
//   Node* robot = tree->getChildByName("bot1_04_master_con");
//   Timeline* timeline = TimelineLoader::loadTimeline("p10.csb");
//   robot->runAction(timeline);        // animates the robot's subtree while it is on stage
//   timeline->play(0, 200, false);     // one-shot; poll timeline->getCurrentFrame()
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineDocument.h"

namespace engine {

class TimelineLoader {
  public:
    /// A new tree (autoreleased), or null.
    static Node* loadNodeTree(const std::string& name);
    /// A new timeline (autoreleased, not running), or null.
    static Timeline* loadTimeline(const std::string& name);

    /// The same from a document already in memory.
    static Node* buildNodeTree(const timeline::Document& document);
    static Timeline* buildTimeline(const timeline::Document& document);

  private:
    static std::optional<timeline::Document> read(const std::string& name);
};

}  // namespace engine
