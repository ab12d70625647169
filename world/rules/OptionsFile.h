#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class CGameLogic;
class CTeam;
class CWorldMap;

// "opts.wrd": the camera, the drop ship's landing place, both teams'
// resources, climate and seed, score, the day/night cycle, the player's
// equipment and statistics. Schema 10 is written; 7 to 10 are read.

constexpr uint32_t kOptionsFileSchema = 10;

struct SavedCamera
{
	uint32_t column = 0;
	uint32_t row = 0;
	uint32_t layer = 0;
};

// False, with nothing built, when the player team has no statistics.
bool WriteOptionsText(const CWorldMap& world, const CTeam& playerTeam, const CTeam& enemyTeam,
                      const CGameLogic& gameLogic, const SavedCamera& camera, std::string& text);

// Applies the file to the objects of a fresh game: every problem is an Error
// entry and a false result. Values that a damaged file could make dangerous
// are checked: a climate outside 1..4 fails, a resource amount above what the
// stores of the world could hold fails (naming the line, "opts.wrd line 5:
// ..."), a line longer than any the game writes fails, an impossible
// day/night cycle is replaced by a random one, and the camera is kept inside
// the world (whose map must already be read).
bool ReadOptionsText(std::string_view text, CGameLogic& gameLogic, CTeam& playerTeam, CWorldMap& world,
                     CTeam& enemyTeam, SavedCamera& camera);
// The same from the file, read line by line. A file that cannot be opened, or
// is larger than any options file the game writes, is refused before a line
// is read, with an Error entry that says why.
bool ReadOptionsFile(CGameLogic& gameLogic, CTeam& playerTeam, CWorldMap& world, CTeam& enemyTeam,
                     const std::string& path, SavedCamera& camera);
