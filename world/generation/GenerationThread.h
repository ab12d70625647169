#pragma once

class CWorldMap;

// The generation job's thread entry, given the world map whose size the game
// screen has stored (running already set). Seeds this thread's random
// generator with the time, builds the world, then clears running and sets
// done under the map's lock. 0 at once for no map, else 1.
unsigned GenerationThread(CWorldMap* pWorld);
