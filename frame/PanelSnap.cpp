/*
 * Computes where a paged panel goes while dragged and where it settles on release. The step
 * functions reject or clamp an offset so it stays within the pages; the snap functions choose a
 * resting page or height. No state is kept, so the caller passes in the current page and the
 * previous duration.
 */
#include "frame/PanelSnap.h"

#include <algorithm>
#include <cmath>

namespace panelsnap {

// Four pages in a 1000 wide window give -3000.
float minOffsetX(int nodeCount, float viewWidth) {
    return -(static_cast<float>(nodeCount - 1) * viewWidth);
}

std::optional<float> sidewaysStep(int ox, float dx, int nodeCount, float viewWidth) {
    if (ox > 0) return std::nullopt;
    float minX = minOffsetX(nodeCount, viewWidth);
    if (static_cast<float>(ox) < minX) return std::nullopt;
    if (std::fabs(dx) < kSidewaysThreshold) return std::nullopt;
    // Only the sign of dx counts. From -10 a step right reaches 20, which the clamp brings back to
    // 0.
    float x = static_cast<float>(dx < 0 ? ox - kSidewaysStep : ox + kSidewaysStep);
    x = std::min(x, 0.0f);
    x = std::max(x, minX);
    return x;
}

std::optional<float> verticalStep(int oy, float dy, float viewHeight, float pageHeight) {
    if (oy < 0) return std::nullopt;
    if (static_cast<float>(oy) < viewHeight - pageHeight) return std::nullopt;
    float y = static_cast<float>(dy > 0 ? oy + kVerticalStep : oy - kVerticalStep);
    y = std::max(y, 0.0f);
    y = std::min(y, pageHeight - viewHeight);
    return y;
}

SidewaysSnap snapSideways(int ox, float d, int curPage, int nodeCount, float viewWidth,
                          float previousDuration) {
    if (ox == 0) return {0, previousDuration};
    int width = static_cast<int>(viewWidth);
    // A window under one pixel wide has no pages to snap between.
    int r = width != 0 ? ox % width : 0;
    float absR = static_cast<float>(std::abs(r));
    // The remainder keeps the sign of ox: at -1300 with width 1000 it is -300, past the fifth
    // (200). With d = -250 the page advances and the remaining 700 pixels take 0.5 s.
    bool farEnough = std::fabs(d) > kPageTurnTravel && absR > viewWidth / 5;
    if (d < 0) {
        if (farEnough && curPage < nodeCount - 1) ++curPage;
        return {curPage, std::fabs(static_cast<float>(r) + viewWidth) / kSnapSpeed};
    }
    if (d > 0) {
        if (farEnough && curPage > 0) --curPage;
        return {curPage, absR / kSnapSpeed};
    }
    return {curPage, previousDuration};
}

float snapVertical(int oy, float lastDy, float viewHeight, float pageHeight) {
    float over = pageHeight - viewHeight;
    // With an overflow of 300, an offset of 120 is past the third (100): a last step below zero
    // goes to 0, any other, zero included, to 300.
    if (std::fabs(static_cast<float>(oy)) > std::fabs(over) / 3) return lastDy < 0 ? 0.0f : over;
    return static_cast<float>(oy);
}

bool slideSoundWindow(int ox) {
    return -1900 < ox && ox < 0;
}

}  // namespace panelsnap
