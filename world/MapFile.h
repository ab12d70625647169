#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

#include "world/EntityPos.h"
#include "world/TextSink.h"

class CWorldBlock;
class CWorldMap;
class ISerialisationObserver;

// The plain-text block-world format of saved worlds ("map.wrd") and prefab
// files (".pfb"): a schema line "-6", a dimension line "columns|rows|levels",
// one line "level,column,row,type,sprite,flags,integrity" per non-empty cell
// and a terminator line "TER". Lines end with CR LF; the last has none.

constexpr uint32_t kMapFileSchema = 6;

// The schema and dimension lines, each ending with a line feed.
std::string FormatMapHeader(uint32_t columns, uint32_t rows, uint32_t levels);
// One block line, line feed included.
std::string WriteBlockLine(const CWorldBlock& block, const EntityPos& pos);
// 0x40 plus the exposure and hidden bits.
char GetBlockFlagsCharacter(const CWorldBlock& block);

// Leading white space and one sign allowed, the digits up to the first other
// character count, no digits reads as 0, a negative value wraps.
uint32_t ReadLenientNumber(std::string_view text);
// The same, false when the digits do not fit into 32 bits.
bool ReadLenientNumberChecked(std::string_view text, uint32_t& value);

// The lenient reading for the saved-world readers, which refuse damage: false,
// value untouched, for a text without digits or digits beyond 32 bits.
bool ReadSavedNumber(std::string_view text, uint32_t& value);

// Called with the column and row counts once the dimension line is read,
// before the grid is built (the load sizes the entity container with it).
using MapDimensionsCallback = std::function<void(uint32_t columns, uint32_t rows)>;

// The largest map a read accepts, below the limits of every world: a field
// of 0 leaves that one to the world's limit. A bare number limits the cells
// alone. The dimension line is checked against it before any cell is read.
struct MapSizeLimit
{
	uint32_t uiColumns = 0;
	uint32_t uiRows = 0;
	uint32_t uiLevels = 0;
	uint64_t uiCells = 0;

	constexpr MapSizeLimit() = default;
	constexpr MapSizeLimit(uint64_t cells) : uiCells(cells) {} // implicit: a cell count is a limit
	constexpr MapSizeLimit(uint32_t columns, uint32_t rows, uint32_t levels)
		: uiColumns(columns), uiRows(rows), uiLevels(levels), uiCells(static_cast<uint64_t>(columns) * rows * levels)
	{
	}
};

// Reads a map file into the world (whose grid it replaces), line by line.
// False, with an Error log entry naming the problem, for a file that cannot
// be opened (saying why) or is not a well-formed map; the world then holds
// what was read so far. limit lowers the size limit (a prefab is small).
bool ReadMapFile(CWorldMap& world, const std::string& path,
                 const MapDimensionsCallback& onDimensions = MapDimensionsCallback(),
                 ISerialisationObserver* pObserver = nullptr, const MapSizeLimit& limit = MapSizeLimit());
// The same from text in memory. limit lowers the size limit (a test harness
// keeps its allocations small).
bool ReadMapText(CWorldMap& world, std::string_view text,
                 const MapDimensionsCallback& onDimensions = MapDimensionsCallback(),
                 ISerialisationObserver* pObserver = nullptr, const MapSizeLimit& limit = MapSizeLimit());

// Told how many cells (empty or not) have been visited, after each column.
using MapWriteProgress = std::function<void(uint64_t cellsVisited)>;

// The whole file text of a world: header, block lines in column, row, level
// order, "TER". Lines end with CR LF.
std::string WriteMapText(const CWorldMap& world, const MapWriteProgress& onProgress = MapWriteProgress());
// The same text handed to the writer piece by piece through a buffer of
// about a megabyte, however large the world; false when the writer refused a
// piece, after which the rest of the world is not visited.
bool WriteMapChunks(const CWorldMap& world, const TextChunkWriter& writer,
                    const MapWriteProgress& onProgress = MapWriteProgress());
// Writes the file through a temporary beside it, made anew (never written
// through a link) and flushed to the disk before the rename; false, with an
// Error entry naming the path and the cause, when it cannot.
bool WriteMapFile(const CWorldMap& world, const std::string& path);

// Line helpers shared with the other saved-world readers. A line is read up
// to its line feed, and a carriage return before it is dropped.
bool ReadTextLine(std::istream& stream, std::string& line);
// At the end false; else one line that must be at least two characters and
// begin with "-"; the schema is the lenient number of the rest.
bool ReadSchemaHeader(std::istream& stream, uint32_t& schema);
// At the end false with the number untouched; else the number is set to 0,
// and an empty line gives false, any other its lenient number and true.
bool ReadNumberLine(std::istream& stream, uint32_t& number);
// At the end false; else true when the line read is exactly "TER".
bool IsTerminatorLine(std::istream& stream);
