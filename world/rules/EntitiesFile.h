#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "world/TextSink.h"

class CEntityManager;
class CGameLogic;

// "ent.wrd": one line per unit, living or dead, in the manager's list order:
// type, statistics, name, weapon, facing, level, column, row, hot-key group.
// Schema 7 is written; 6 (without the group) and 7 are read.

constexpr uint32_t kEntitiesFileSchema = 7;

// Told after each unit's line has been built, with the units written so far.
using EntitiesWriteProgress = std::function<void(uint64_t unitsWritten)>;

std::string WriteEntitiesText(const CEntityManager& entityManager,
                              const EntitiesWriteProgress& onProgress = EntitiesWriteProgress());
// The same text handed to the writer piece by piece through a bounded
// buffer; false when the writer refused a piece.
bool WriteEntitiesChunks(const CEntityManager& entityManager, const TextChunkWriter& writer,
                         const EntitiesWriteProgress& onProgress = EntitiesWriteProgress());

// Rebuilds the units through the manager and puts living ones back into their
// hot-key groups. Any damage (an unknown kind, a facing, weapon, level or group
// out of range, a statistic above what a unit of the game can reach, a
// position outside the world or taken twice, a line longer than any unit
// line) is an Error entry naming the line ("ent.wrd line 12: ...") and a false
// result; units made before it stay. The world's map must be read first.
bool ReadEntitiesText(std::string_view text, CEntityManager& entityManager, CGameLogic& gameLogic);
// The same from the file, read line by line. A file that cannot be opened, or
// is larger than the most the game writes for the world (a unit line for
// every cell), is refused before a line is read, with an Error entry that
// says why.
bool ReadEntitiesFile(CEntityManager& entityManager, const std::string& path, CGameLogic& gameLogic);
