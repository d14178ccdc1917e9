// The arithmetic of the paged panels (Qel_CustomScrollView): one drag step per move event and the
// snap when the finger lifts. Offsets are the container's position inside the window: x is 0 on the
// first page and -(n x window width) on page n; y grows as a tall text page is pushed up.
// Pure functions, so the rules can be read (and checked) apart from touches and actions.
#pragma once

#include <optional>

namespace panelsnap {

/// Content moves this far per accepted sideways move event, whatever the finger's travel.
constexpr int kSidewaysStep = 30;
/// A move event's sideways difference must reach this before the content moves.
constexpr float kSidewaysThreshold = 20;
/// Content moves this far per accepted vertical move event.
constexpr int kVerticalStep = 5;
/// Finger travel (from where the touch began) beyond which a release may change the page.
constexpr float kPageTurnTravel = 210;
/// Snap speed in pixels per second.
constexpr float kSnapSpeed = 1400;
/// Duration of the vertical snap.
constexpr float kVerticalSnapDuration = 0.2f;

/// The leftmost offset: the last page in the window.
float minOffsetX(int nodeCount, float viewWidth);

/// The new x offset for a sideways move event, or nothing when the event is not taken (offset
/// outside the pages, or a difference under the threshold).
std::optional<float> sidewaysStep(int ox, float dx, int nodeCount, float viewWidth);

/// The new y offset for a vertical move event, or nothing when the event is not taken (offset
/// below 0, or a page no taller than the window).
std::optional<float> verticalStep(int oy, float dy, float viewHeight, float pageHeight);

struct SidewaysSnap {
    int page;        // the page to snap to
    float duration;  // seconds
};

/// The page and duration of the sideways snap for a release at offset ox after a finger travel of
/// d pixels (end x minus start x). At offset 0 the page is 0 and the duration stays as it was.
SidewaysSnap snapSideways(int ox, float d, int curPage, int nodeCount, float viewWidth,
                          float previousDuration);

/// The y offset a vertical snap goes to: the top (0) or the bottom (the overflow) once the text has
/// moved past a third of the overflow, following the finger's last step; else where it is.
float snapVertical(int oy, float lastDy, float viewHeight, float pageHeight);

/// The slide sound plays for releases strictly between -1900 and 0.
bool slideSoundWindow(int ox);

}  // namespace panelsnap
