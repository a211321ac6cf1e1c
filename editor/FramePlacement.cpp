/*
 * Converts window rectangles between screen coordinates and a stored form that is relative to the
 * work area of the monitor nearest their top-left corner, and keeps floating bars, tool-bar rows
 * and scene sizes within bounds. NearestMonitor is the shared first step: restoring, storing and
 * keeping on screen each pick a monitor by the rectangle's top-left corner. Storing subtracts the
 * work area's offset from its monitor's origin, and restoring adds it back on whichever monitor
 * exists now.
 */
#include "editor/FramePlacement.h"

#include "editor/EditLimits.h"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// Half-open test: the right and bottom edges lie outside, matching how widths are taken as right
// minus left.
bool contains(const CRectI& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Squared distance to the nearest pixel inside r, with 64-bit terms so squaring large offsets
// cannot overflow; for left 0, right 100 and x 150, dx is 150 - 99 = 51.
int64_t distanceSquared(const CRectI& r, int x, int y) {
    const int64_t dx = x < r.left ? int64_t(r.left) - x : (x >= r.right ? int64_t(x) - (r.right - 1) : 0);
    const int64_t dy = y < r.top ? int64_t(r.top) - y : (y >= r.bottom ? int64_t(y) - (r.bottom - 1) : 0);
    return dx * dx + dy * dy;
}
}  // namespace

bool SoundPlacement(const CRectI& r) {
    return r.Width() >= 100 && r.Height() >= 100 && r.Width() <= 32767 && r.Height() <= 32767;
}

int NearestMonitor(int x, int y, const std::vector<MonitorArea>& monitors) {
    int best = -1;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (size_t i = 0; i < monitors.size(); ++i) {
        // A containing monitor wins at once, the earliest one where monitors overlap; between
        // equally distant monitors the strict less-than keeps the earlier index.
        if (contains(monitors[i].monitor, x, y)) return static_cast<int>(i);
        const int64_t d = distanceSquared(monitors[i].monitor, x, y);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool RestorePlacement(const CRectI& stored, const std::vector<MonitorArea>& monitors, CRectI& screen) {
    const int i = NearestMonitor(stored.left, stored.top, monitors);
    if (i < 0) return false;
    const MonitorArea& m = monitors[i];
    // Offset of the work area inside its monitor; a 40-pixel panel along the top gives dy 40, so a
    // stored top of 0 restores at screen top 40.
    const int dx = m.work.left - m.monitor.left;
    const int dy = m.work.top - m.monitor.top;
    int left = stored.left + dx, top = stored.top + dy;
    // The shifted corner is tested against the work area, not the monitor, so a corner under a
    // panel also falls back to the work area's corner.
    if (!contains(m.work, left, top)) {
        left = m.work.left;
        top = m.work.top;
    }
    // A window left larger than this work area (a larger screen's) is cut to
    // it, and that side starts at the work area's edge: its title-bar buttons,
    // status bar and size grip would lie past the screen. A smaller window
    // stays where its user left it, even partly past the screen.
    int w = stored.Width(), h = stored.Height();
    if (w > m.work.Width()) {
        w = m.work.Width();
        left = m.work.left;
    }
    if (h > m.work.Height()) {
        h = m.work.Height();
        top = m.work.top;
    }
    screen = CRectI{left, top, left + w, top + h};
    return true;
}

CRectI StorePlacement(const CRectI& screen, const std::vector<MonitorArea>& monitors) {
    const int i = NearestMonitor(screen.left, screen.top, monitors);
    if (i < 0) return screen;
    const MonitorArea& m = monitors[i];
    const int dx = m.work.left - m.monitor.left;
    const int dy = m.work.top - m.monitor.top;
    return CRectI{screen.left - dx, screen.top - dy, screen.right - dx, screen.bottom - dy};
}

CRectI KeepOnScreen(const CRectI& wanted, const std::vector<MonitorArea>& monitors) {
    const int i = NearestMonitor(wanted.left, wanted.top, monitors);
    if (i < 0) return wanted;
    const CRectI& work = monitors[i].work;
    auto fit = [](int start, int length, int low, int high) {
        // The bar is first pulled back so it ends at high, then max lets low win; on work 0..1000
        // a 300-wide bar at 900 moves to 700, while a 1200-wide bar gets min(900, -200) = -200 and
        // is raised to 0.
        start = std::min(start, high - length);
        return std::max(start, low);
    };
    const int left = fit(wanted.left, wanted.Width(), work.left, work.right);
    const int top = fit(wanted.top, wanted.Height(), work.top, work.bottom);
    return CRectI{left, top, left + wanted.Width(), top + wanted.Height()};
}

void ShareBarRow(int rowWidth, int least, int& first, int& second) {
    // The lower bound min(least, width) never exceeds the bar's own width, so each clamp has a
    // valid range. Row 500, least 40, both 300: second becomes 200 and first stays 300; row 300:
    // second drops to 40, first to 260.
    second = std::clamp(rowWidth - first, std::min(least, second), second);
    first = std::clamp(rowWidth - second, std::min(least, first), first);
}

int RestoredShowCommand(int stored) {
    // Every value except the maximised one, minimised included, restores as normal.
    return stored == KV_SW_SHOWMAXIMIZED ? KV_SW_SHOWMAXIMIZED : KV_SW_SHOWNORMAL;
}

bool KeepAspectSize(int cx, int cy, int sceneWidth, double aspect, int& outWidth, int& outHeight) {
    // The negated comparison also turns a NaN aspect away.
    if (!(aspect > 0.0) || !std::isfinite(aspect) || cx <= 0 || cy <= 0) return false;
    // At 800 x 450 with aspect 16/9, 800 - 450 x 16/9 is 0, so nothing changes.
    if (std::fabs(cx - cy * aspect) < 0.5) return false;
    // An unchanged width means the height was dragged: scene width 800, cy 600 and aspect 2 give
    // width 1200; the cast truncates.
    if (cx == sceneWidth) {
        outHeight = cy;
        outWidth = static_cast<int>(cy * aspect);
    } else {
        outWidth = cx;
        outHeight = static_cast<int>(cx / aspect);
    }
    // Truncation can leave zero, as cx 1 with aspect 2 gives height 0, which reports false.
    return outWidth > 0 && outHeight > 0;
}

void HoldSceneSize(int& width, int& height, int minSide, double aspect) {
    const bool keep = aspect > 0.0 && std::isfinite(aspect);
    auto hold = [&](int side) { return std::clamp(side, minSide, kMaxSceneSide); };
    // The width is capped first, then the height test also catches a height recomputed from it;
    // std::clamp below needs minSide at most kMaxSceneSide.
    if (keep && width > kMaxSceneSide) {
        width = kMaxSceneSide;
        height = static_cast<int>(std::min(width / aspect, double(kMaxSceneSide)));
    }
    if (keep && height > kMaxSceneSide) {
        height = kMaxSceneSide;
        width = static_cast<int>(std::min(height * aspect, double(kMaxSceneSide)));
    }
    // Without a usable aspect, or when a side is below minSide, each side is clamped on its own
    // and the aspect is not kept.
    width = hold(width);
    height = hold(height);
}
