#include "world/EntityPos.h"

// Everything about positions is constexpr in the header; these checks pin the
// ordering and key rules that tables all over the program rely on.
static_assert(EntityPos(5, 3, 9) < EntityPos(5, 4, 0));
static_assert(EntityPos(5, 4, 0) < EntityPos(6, 0, 0));
static_assert(GetEntityPosKey(EntityPos(0, 256, 0)) == GetEntityPosKey(EntityPos(1, 0, 0)));
static_assert(!IsValidEntityPos(EntityPos()));
