#pragma once

namespace tessel {

class Picture;

// Copies the w x h rectangle of source at (sx, sy) one to one into target at
// (dx, dy), ignoring both masks: the target's pixels are replaced. Whatever falls
// outside either picture is left out.
void CopyPixels(const Picture& source, int sx, int sy, int w, int h, Picture& target, int dx, int dy);

}  // namespace tessel
