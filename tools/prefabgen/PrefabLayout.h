#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A prefab described the way a person draws it: one character picture per
// level and a legend that says which block and object each character stands
// for. A layout is either drawn directly on the game's staggered grid
// (columns across, rows down) or as a floor plan whose text axes are the two
// diagonal axes of the isometric view, which the tool turns into grid cells.

struct PrefabKey
{
	uint32_t uiType = 0;   // block type; 0 leaves the cell empty
	uint32_t uiSprite = 0; // object standing on the block
};

struct PrefabCell
{
	uint32_t uiLevel = 0;
	uint32_t uiColumn = 0;
	uint32_t uiRow = 0;
	PrefabKey key;
};

struct PrefabGrid
{
	uint32_t uiColumns = 0;
	uint32_t uiRows = 0;
	uint32_t uiLevels = 0;
	std::vector<PrefabCell> vecCells; // non-empty cells only, in file order
};

class CPrefabLayout
{
public:
	// Reads a layout source. Files named by "legend" lines are read relative
	// to the source's folder. False with a message naming the line on error.
	bool Load(const std::string& strPath, std::string& strError);

	// Turns the pictures into grid cells. False with a message when two plan
	// cells meet in one grid cell or the result is empty.
	bool Build(PrefabGrid& grid, std::string& strError) const;

	// Reads a layout given as text; legend files are looked up in strFolder
	// and messages name strName.
	bool ParseText(const std::string& strText, const std::string& strFolder,
	               const std::string& strName, std::string& strError);

private:
	bool m_bPlan = true;
	uint32_t m_uiLevels = 0;
	std::map<char, PrefabKey> m_mapKeys;
	std::vector<std::vector<std::string>> m_vecLevels; // picture lines per level
};

// The map file text of a grid: schema line, dimension line, one block line
// per non-empty cell (column outermost, then row, then level), "TER" last.
// Lines end with carriage return and line feed; the terminator has none.
std::string FormatPrefabFile(const PrefabGrid& grid);

// Reads a whole file as bytes; false when it cannot be opened.
bool ReadTextFile(const std::string& strPath, std::string& strText);
