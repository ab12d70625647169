#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// Rebuilds the units through the manager and puts living ones back into their
// hot-key groups. Any damage (an unknown kind, a facing, weapon, level or group
// out of range, a position outside the world or taken twice) is an Error entry
// and a false result; units made before it stay.
bool ReadEntitiesText(std::string_view text, CEntityManager& entityManager, CGameLogic& gameLogic);
bool ReadEntitiesFile(CEntityManager& entityManager, const std::string& path, CGameLogic& gameLogic);
