#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/EntityPos.h"
#include "world/MapFile.h"

class CColumnBandPool;
class CWorldMap;
class ISFXInterface;

// Prefabs are hand-built pieces of world in the map file format: the human
// bases that generation scatters ("maps\structures\*.pfb") and the player's
// drop ship ("maps\dropships\dropship_advanced.pfb"). Each is read into a
// temporary world map and stamped cell by cell into the game world.

// A prefab's top must stay below this level of the world.
constexpr uint32_t kPrefabHeightLimit = 23;

// Generation stamps structures into base cells of 32 columns x 64 rows, the
// same in every world size (8 x 8 cells in the small 256 x 512 world, 32 x 32
// in the huge 1024 x 2048 one), with the structure's row 0 on the cell's row
// 1, since the stamp makes the row odd.
constexpr uint32_t kPlacementCellColumns = 32;
constexpr uint32_t kPlacementCellRows = 64;

// The largest prefab there is room for: 32 x 63 fills a base cell from its
// row 1 without reaching into the next cell's structure or base, whose rules
// (a control core silencing its spawn points, an alarm calling them) go by
// base cell. The drop ship has the same room: it lands on the corner of the
// centre cell, which is kept free for it. At most 23 levels, so that the top
// stays below level 23 of the world, which has 24 in every size. One
// placement thus stamps at most 46,368 cells, whatever a file claims; a
// larger file is no structure and is refused from its dimension line, before
// any of its cells is read.
constexpr uint32_t kPrefabMaxColumns = kPlacementCellColumns;
constexpr uint32_t kPrefabMaxRows = kPlacementCellRows - 1;
constexpr uint32_t kPrefabMaxLevels = kPrefabHeightLimit;
inline constexpr MapSizeLimit kPrefabSizeLimit(kPrefabMaxColumns, kPrefabMaxRows, kPrefabMaxLevels);

// Folder names as the game builds them; the file layer maps the separators.
extern const char* const kStructurePrefabFolder; // "maps\structures\"
extern const char* const kDropshipPrefabPath;     // "maps\dropships\dropship_advanced.pfb"

// Reads each prefab file once and hands out the parsed map for every later
// placement; a stamp only reads it, so a reused prefab stamps exactly what a
// fresh read would. A file that cannot be used is refused once with an Error
// entry naming it, and stays refused.
class CPrefabLibrary
{
public:
	// limit: the largest file it reads (a tool or test may lift it).
	explicit CPrefabLibrary(const MapSizeLimit& limit = kPrefabSizeLimit) : m_Limit(limit) {}

	// The parsed prefab, or null when the file is unreadable, malformed, or
	// larger than the limit.
	const CWorldMap* GetPrefab(const std::string& strPath, ISFXInterface* pEffects);
	// Off: every request for a usable file reads it again (the plain
	// behaviour); a refused file stays refused either way.
	void SetCaching(bool bCache) { m_bCaching = bCache; }
	// How many files were actually read (for tests of the reuse).
	uint32_t GetReadCount() const { return m_uiReadCount; }

private:
	std::unordered_map<std::string, std::unique_ptr<CWorldMap>> m_mapPrefabs; // null: refused
	MapSizeLimit m_Limit;
	uint32_t m_uiReadCount = 0;
	bool m_bCaching = true;
};

// The footprint's placement level and whether it is mostly water.
struct PrefabSite
{
	uint32_t uiLevel = 0;    // floor of the mean surface level
	bool bUnsuitable = false; // more than 70 % of the surface cells are water
};
PrefabSite CanPlacePrefab(const CWorldMap& world, uint32_t column, uint32_t row, uint32_t width, uint32_t height);

// Copies a prefab into the world with its row 0 on an odd world row (pos.y
// is made odd). Empty prefab cells on its level 0 keep the terrain; empty
// cells above carve it. Relights the footprint and adds the light of the
// stamped light sources. Special blocks are registered later, in one walk.
// With a pool, the light sources' reach tests run on its workers (the world
// is the same).
void StampPrefab(const CWorldMap& prefab, CWorldMap& world, EntityPos& pos, bool bReveal,
                 CColumnBandPool* pPool = nullptr);

enum class EPrefabOutcome
{
	ePlaced,
	eSiteUnsuitable, // the site check skipped it
	eRefused,        // the prefab file could not be used
};

struct PrefabPlacement
{
	EPrefabOutcome eOutcome = EPrefabOutcome::eRefused;
	EntityPos pos;    // where its level-0 corner landed (row made odd)
	uint32_t uiColumns = 0;
	uint32_t uiRows = 0;
	uint32_t uiLevels = 0;
	PrefabSite site;  // what the site check found before the stamp
};

// Reads (through the library) and stamps the prefab at pos's column and row;
// pos.z becomes the computed level, capped so that the top stays below
// level 23. With bCheckSite a mostly-water site is skipped.
PrefabPlacement LoadPrefab(CWorldMap& world, CPrefabLibrary& library, const std::string& strPath, EntityPos& pos,
                           ISFXInterface* pEffects, bool bReveal, bool bCheckSite, CColumnBandPool* pPool = nullptr);

// Places the drop ship at (column, row), revealed and without a site check.
// level becomes its bottom level in the world. False, with an Error entry,
// when the drop ship's file cannot be used: the world then has no drop ship
// and the caller must not start play in it. strDataFolder is prefixed to the
// game's relative paths (empty: the working folder).
bool PlaceDropship(CWorldMap& world, uint32_t column, uint32_t row, uint32_t& level,
                   const std::string& strDataFolder = std::string());

// The structure scattering of generation: for each 32 x 64 placement cell
// but the centre one, with a chance of one half, a structure prefab picked
// at random. publishPercent receives the stage's percentage after each cell.
// Returns every placement that was tried.
std::vector<PrefabPlacement> PlaceStructures(CWorldMap& world, CPrefabLibrary& library,
                                             const std::string& strDataFolder,
                                             const std::function<void(uint32_t)>& publishPercent,
                                             CColumnBandPool* pPool = nullptr);
