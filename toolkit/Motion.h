// The one switch for everything that moves: the user's "show animations" setting, read
// from the platform at the moment an animation would start (a change counts from the next
// one). When it is off, an animation ends on its first tick instead of after its duration:
// the same events, handlers and end states follow in the same order; only the frames
// between are skipped.
#pragma once

namespace dw {

bool MotionWanted();

}  // namespace dw
