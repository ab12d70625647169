#pragma once
#include <cstdint>

// One axis of a camera pan step, in pixels, for the remaining distance:
// 40 percent of the way rounded up, but at least 4 pixels, or the rest of the
// way when that is 4 or less to the right. To the left the last few pixels
// overshoot by up to 3 and come back in the next step; the last one or two,
// which rounding up would leave unmoved, are taken at once.
int64_t ComputePanStep(int64_t distance);
