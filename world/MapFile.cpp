/*
 * Reads and writes a world as text: a schema line, a line of dimensions, one line for each
 * non-empty cell and the terminator TER. Reading from memory and from a file meet in ReadMap,
 * which checks the dimensions before it allocates, fills the cells line by line and lights the
 * lamps last. Writing goes through WriteMap into a sink, and WriteMapFile puts the text in a
 * temporary file that takes the target's name when complete. A failed read may leave the world
 * allocated and partly filled. The stream functions at the end read single lines of the same
 * style.
 */
#include "world/MapFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "platform/NewFile.h"
#include "platform/SystemError.h"
#include "world/SerialisationObserver.h"
#include "world/TextLineSource.h"
#include "world/TextSink.h"
#include "world/WorldMap.h"

namespace
{
	// The base bit keeps the flags a printable character, from 0x40 to 0x5F, which can be neither
	// the comma between fields nor a line end.
	constexpr uint8_t kFlagsBase = 0x40;
	constexpr uint8_t kFlagDownLeft = 1;
	constexpr uint8_t kFlagDownRight = 2;
	constexpr uint8_t kFlagUpLeft = 4;
	constexpr uint8_t kFlagUpRight = 8;
	constexpr uint8_t kFlagHidden = 0x10;

	// No valid line comes near this; a longer one is refused rather than held.
	constexpr size_t kMaxLineLength = 4096;

	void LogError(const char* message) { CKelvraLog::GetInstance()->Error(message); }

	// Splits at the separator like SplitString: a piece before every
	// separator (possibly empty), then the rest only when it is not empty.
	// Stores at most maxPieces pieces; the count tells whether there were
	// exactly the expected number.
	size_t SplitFields(std::string_view line, char separator, std::string_view* pieces, size_t maxPieces)
	{
		size_t count = 0;
		size_t start = 0;
		for (;;)
		{
			const size_t end = line.find(separator, start);
			if (end == std::string_view::npos && start == line.size())
				return count;
			// Pieces beyond maxPieces are counted but not stored, and the count stops at maxPieces
			// + 1. With three expected, "3|4|" gives 2 and "3|4|5|" gives 3, because an empty rest
			// does not count.
			if (count < maxPieces)
				pieces[count] = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
			++count;
			if (end == std::string_view::npos || count > maxPieces)
				return count;
			start = end + 1;
		}
	}

	bool IsLeadingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

	// Leading white space, an optional sign and the digits after it, from p
	// up to the first other character; returns where it stopped. A negative
	// number wraps like an unsigned negation. bOverflow: the digits do not
	// fit into 32 bits (the value is then 0); bDigits: there was at least one.
	const char* ScanLenientNumber(const char* p, const char* pEnd, uint32_t& value, bool& bOverflow, bool& bDigits)
	{
		while (p < pEnd && IsLeadingSpace(*p))
			++p;
		bool bNegative = false;
		if (p < pEnd && (*p == '+' || *p == '-'))
		{
			bNegative = *p == '-';
			++p;
		}
		const char* const pDigits = p;
		uint64_t magnitude = 0;
		bOverflow = false;
		for (; p < pEnd && *p >= '0' && *p <= '9'; ++p)
		{
			// Digits after an overflow are still consumed, so the returned pointer stands behind
			// the whole number.
			if (bOverflow)
				continue;
			magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
			if (magnitude > 0xFFFFFFFFull)
				bOverflow = true;
		}
		// "-1" becomes 4294967295; a sign with nothing behind it has no digits and gives 0.
		bDigits = p != pDigits;
		if (bOverflow)
			value = 0;
		else
			value = bNegative ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude);
		return p;
	}

	enum class EFieldsResult
	{
		eOk,
		eWrongCount,
		eOverflow,
		eNotANumber,
	};

	// One pass over a block line: seven comma-separated fields, each read as
	// a lenient number except the sixth, whose first character is the flags.
	// A number field without a single digit is refused rather than read as 0:
	// the writer never writes one, so such a line is a damaged file.
	EFieldsResult ReadBlockFields(std::string_view line, uint32_t (&values)[7], uint8_t& flags)
	{
		const char* p = line.data();
		const char* const pEnd = p + line.size();
		bool bOverflow = false;
		bool bNotANumber = false;
		for (int field = 0;; ++field)
		{
			if (field >= 7)
				return EFieldsResult::eWrongCount;
			if (field == 5)
			{
				// The flags are one raw character, not a number; an empty field means no flags.
				flags = (p < pEnd && *p != ',') ? static_cast<uint8_t>(*p) : 0;
			}
			else
			{
				bool bFieldOverflow = false;
				bool bDigits = false;
				p = ScanLenientNumber(p, pEnd, values[field], bFieldOverflow, bDigits);
				bOverflow = bOverflow || bFieldOverflow;
				bNotANumber = bNotANumber || !bDigits;
			}
			// Whatever follows the number in its field is skipped, so "12abc" reads as 12.
			while (p < pEnd && *p != ',')
				++p;
			if (p < pEnd)
				++p; // the comma
			// An empty piece after the last comma does not count, as with
			// SplitString.
			if (p == pEnd)
			{
				// The line ended in this field, so its index must be 6, the seventh. The count is
				// judged before overflow and missing digits, which were gathered on the way.
				if (field != 6)
					return EFieldsResult::eWrongCount;
				if (bOverflow)
					return EFieldsResult::eOverflow;
				return bNotANumber ? EFieldsResult::eNotANumber : EFieldsResult::eOk;
			}
		}
	}

	// Nothing in the world or in the two lists changes until every check has passed. Light sources
	// are collected here and lit by ReadMap.
	bool ParseBlockLine(CWorldMap& world, std::string_view line, std::vector<LightSource>& sources, std::vector<bool>& seen)
	{
		uint32_t values[7] = {};
		uint8_t flags = 0;
		switch (ReadBlockFields(line, values, flags))
		{
		case EFieldsResult::eWrongCount:
			LogError("Error decoding block line from map file, incorrect number of tokens");
			return false;
		case EFieldsResult::eOverflow:
			LogError("Error decoding block line from map file, a number does not fit into 32 bits");
			return false;
		case EFieldsResult::eNotANumber:
			LogError("Error decoding block line from map file, a field is not a number");
			return false;
		case EFieldsResult::eOk:
			break;
		}
		const uint32_t level = values[0];
		const uint32_t column = values[1];
		const uint32_t row = values[2];
		const uint32_t type = values[3];
		const uint32_t sprite = values[4];
		const uint32_t integrity = values[6];
		if (!world.IsInside(level, column, row))
		{
			LogError("Error decoding block line from map file, the cell lies outside the world dimensions");
			return false;
		}
		if (!IsValidBlockType(type))
		{
			LogError("Error decoding block line from map file, unknown block type");
			return false;
		}
		if (!IsValidWorldSprite(sprite))
		{
			LogError("Error decoding block line from map file, unknown sprite");
			return false;
		}
		if (integrity > CWorldBlock::kFullIntegrity)
		{
			LogError("Error decoding block line from map file, integrity above 100");
			return false;
		}
		const uint64_t cell = world.CellIndex(level, column, row);
		// The index is within seen because IsInside passed above. A second line for a lamp would
		// also put it into sources twice and so light it twice.
		if (seen[cell])
		{
			LogError("Error decoding block line from map file, a second line for one cell");
			return false;
		}
		seen[cell] = true;

		const EntityPos pos(column, row, level);
		CWorldBlock* pBlock = &world.GetCells()[cell];
		pBlock->SetType(static_cast<EBlockType>(type));
		const EWorldSprites eSprite = static_cast<EWorldSprites>(sprite);
		if (IsLightEmittingSprite(eSprite))
			sources.push_back({pos, eSprite});
		world.SetBlockSprite(pos, eSprite, false);

		if (flags & kFlagUpLeft)
			pBlock->SetExposureUpLeft(true);
		if (flags & kFlagUpRight)
			pBlock->SetExposureUpRight(true);
		if (flags & kFlagDownLeft)
			pBlock->SetExposureDownLeft(true);
		if (flags & kFlagDownRight)
			pBlock->SetExposureDownRight(true);
		pBlock->SetHidden((flags & kFlagHidden) != 0);
		pBlock->SetIntegrity(integrity);
		return true;
	}

	bool ReadMap(CWorldMap& world, CTextLineSource& source, const MapDimensionsCallback& onDimensions,
	             ISerialisationObserver* pObserver, const MapSizeLimit& limit)
	{
		std::string_view line;
		bool bTooLong = false;
		if (!source.NextLine(line, bTooLong) || bTooLong || line.size() < 2 || line[0] != '-')
		{
			LogError("Incorrect header format encountered loading map file.");
			return false;
		}
		uint32_t schema = 0;
		if (!ReadLenientNumberChecked(line.substr(1), schema) || schema != kMapFileSchema)
		{
			LogError("Unsupported schema encountered loading map file");
			return false;
		}

		// A missing or overlong dimension line becomes an empty one, which splits into 0 pieces
		// and fails the test below.
		if (!source.NextLine(line, bTooLong) || bTooLong)
			line = std::string_view();
		std::string_view pieces[3];
		if (SplitFields(line, '|', pieces, 3) != 3)
		{
			LogError("Incorrect entity header format detected");
			return false;
		}
		uint32_t columns = 0, rows = 0, levels = 0;
		if (!ReadLenientNumberChecked(pieces[0], columns) || !ReadLenientNumberChecked(pieces[1], rows) ||
		    !ReadLenientNumberChecked(pieces[2], levels) || columns == 0 || rows == 0 || levels == 0)
		{
			LogError("Error decoding world dimensions");
			return false;
		}
		// Wraps only when a size is over its limit, which the test below refuses anyway.
		const uint64_t cells = static_cast<uint64_t>(columns) * rows * levels;
		if (levels > CWorldMap::kMaxLevels || columns > CWorldMap::kMaxColumns || rows > CWorldMap::kMaxRows ||
		    cells > CWorldMap::kMaxCells)
		{
			CKelvraLog::GetInstance()->Error(FormatString(
				"Error decoding world dimensions, %u x %u x %u is beyond the limits of a world", columns, rows, levels));
			return false;
		}
		const auto lower = [](auto callerLimit, auto worldLimit) {
			// A caller's limit of 0 means none of its own, and one larger than the world's has no
			// effect, so a caller can tighten the limits but not widen them.
			return callerLimit != 0 ? std::min<decltype(worldLimit)>(callerLimit, worldLimit) : worldLimit;
		};
		const uint32_t columnLimit = lower(limit.uiColumns, CWorldMap::kMaxColumns);
		const uint32_t rowLimit = lower(limit.uiRows, CWorldMap::kMaxRows);
		const uint32_t levelLimit = lower(limit.uiLevels, CWorldMap::kMaxLevels);
		const uint64_t cellLimit = lower(limit.uiCells, CWorldMap::kMaxCells);
		if (columns > columnLimit || rows > rowLimit || levels > levelLimit || cells > cellLimit)
		{
			CKelvraLog::GetInstance()->Error(
				FormatString("Error decoding world dimensions, %u x %u x %u is beyond the limits of %u x %u x %u "
			                 "in %llu cells for this file",
			                 columns, rows, levels, columnLimit, rowLimit, levelLimit,
			                 static_cast<unsigned long long>(cellLimit)));
			return false;
		}

		// The caller hears the dimensions after they passed the limits and before the memory is
		// taken.
		if (onDimensions)
			onDimensions(columns, rows);
		if (!world.AllocateWorld(levels, columns, rows))
			return false;

		std::vector<LightSource> sources;
		std::vector<bool> seen(static_cast<size_t>(cells), false);
		bool bTerminated = false;
		uint32_t lastPercent = 0;
		const uint64_t length = source.GetLength();
		while (source.NextLine(line, bTooLong))
		{
			if (bTooLong)
			{
				LogError("Error decoding block line from map file, the line is too long");
				return false;
			}
			if (line.empty())
				continue;
			if (line == "TER")
			{
				bTerminated = true;
				break;
			}
			if (!ParseBlockLine(world, line, sources, seen))
				return false;
			if (pObserver != nullptr && length != 0)
			{
				// The position is capped at the length so the result stays within 100, and the
				// observer hears only rising values.
				const uint64_t position = std::min(source.GetPosition(), length);
				const uint32_t percent = static_cast<uint32_t>(position * 100 / length);
				if (percent > lastPercent)
				{
					lastPercent = percent;
					pObserver->SetSerialisationProgress(percent);
				}
			}
		}

		// Lamps are lit after the last block line because their reach depends on the blocks in the
		// way; lit earlier, they would shine through blocks still to be read.
		for (const LightSource& light : sources)
			world.UpdateBlockAndAbove(light.pos, true, light.sprite);

		if (!bTerminated)
		{
			LogError("Terminator not encountered when loading map file");
			return false;
		}
		return true;
	}

	// Decimal digits without a terminator; returns the end. A line never
	// needs more than 10 digits and a sign per number.
	char* WriteDecimal(char* p, uint32_t value)
	{
		// The digits come out lowest first and are copied back in reverse: 305 is stored as 5, 0,
		// 3. The loop runs once even for 0, which gives "0".
		char digits[10];
		int count = 0;
		do
		{
			digits[count++] = static_cast<char>('0' + value % 10);
			value /= 10;
		} while (value != 0);
		while (count > 0)
			*p++ = digits[--count];
		return p;
	}

	char* WriteSignedDecimal(char* p, int32_t value)
	{
		if (value < 0)
		{
			*p++ = '-';
			// Negating as unsigned also covers the smallest int32, -2147483648, whose negative
			// does not fit into an int32.
			return WriteDecimal(p, 0u - static_cast<uint32_t>(value));
		}
		return WriteDecimal(p, static_cast<uint32_t>(value));
	}

	// Goes through each column and row from the lowest level up. A world that is not allocated
	// gives the dimensions 0|0|0 and no cells, which ReadMap refuses.
	void WriteMap(const CWorldMap& world, CTextSink& sink, const MapWriteProgress& onProgress = MapWriteProgress())
	{
		const uint32_t columns = world.GetColumns();
		const uint32_t rows = world.GetRows();
		const uint32_t levels = world.IsAllocated() ? world.GetLevels() : 0;
		sink.AppendChar('-');
		sink.AppendNumber(kMapFileSchema);
		sink.EndLine();
		sink.AppendNumber(world.IsAllocated() ? columns : 0);
		sink.AppendChar('|');
		sink.AppendNumber(world.IsAllocated() ? rows : 0);
		sink.AppendChar('|');
		sink.AppendNumber(levels);
		sink.EndLine();
		if (world.IsAllocated())
		{
			const uint64_t planeSize = static_cast<uint64_t>(columns) * rows;
			const CWorldBlock* pCells = world.GetCells();
			for (uint32_t x = 0; x < columns; ++x)
			{
				for (uint32_t y = 0; y < rows; ++y)
				{
					const CWorldBlock* pCell = pCells + static_cast<uint64_t>(x) * rows + y;
					// The same column and row one level higher lies a whole plane further on in
					// the cells.
					for (uint32_t z = 0; z < levels; ++z, pCell += planeSize)
					{
						// Empty cells are left out, so a reader sees them only as cells that no
						// line names.
						if (pCell->IsEmpty())
							continue;
						// The whole line is built on the stack and appended once.
						char line[80];
						// The longest line fits: four unsigned numbers take 40 characters, two
						// signed ones 22, the flags 1, six commas 6 and the line end 2, 71 in all.
						char* p = line;
						p = WriteDecimal(p, z);
						*p++ = ',';
						p = WriteDecimal(p, x);
						*p++ = ',';
						p = WriteDecimal(p, y);
						*p++ = ',';
						p = WriteSignedDecimal(p, static_cast<int32_t>(pCell->GetType()));
						*p++ = ',';
						p = WriteSignedDecimal(p, static_cast<int32_t>(pCell->GetSprite()));
						*p++ = ',';
						*p++ = GetBlockFlagsCharacter(*pCell);
						*p++ = ',';
						p = WriteDecimal(p, pCell->GetIntegrity());
						*p++ = '\r';
						*p++ = '\n';
						sink.Append(std::string_view(line, static_cast<size_t>(p - line)));
					}
				}
				// Progress counts all cells of the finished columns, empty ones included, so the
				// last call reports the whole world.
				if (onProgress)
					onProgress(static_cast<uint64_t>(x + 1) * rows * levels);
				// A file that can take no more is not worth the rest of the world.
				if (!sink.IsOk())
					return;
			}
		}
		// Not reached once the sink has failed, so a text cut short there lacks the terminator and
		// ReadMap refuses it.
		sink.Append("TER");
	}
}

std::string FormatMapHeader(uint32_t columns, uint32_t rows, uint32_t levels)
{
	return FormatString("-%u\n%u|%u|%u\n", kMapFileSchema, columns, rows, levels);
}

// Up-left exposure on a hidden block gives 0x40 | 0x04 | 0x10 = 0x54, the letter T.
char GetBlockFlagsCharacter(const CWorldBlock& block)
{
	uint8_t flags = kFlagsBase;
	if (block.GetExposureUpLeft())
		flags |= kFlagUpLeft;
	if (block.GetExposureUpRight())
		flags |= kFlagUpRight;
	if (block.GetExposureDownLeft())
		flags |= kFlagDownLeft;
	if (block.GetExposureDownRight())
		flags |= kFlagDownRight;
	if (block.IsHidden())
		flags |= kFlagHidden;
	return static_cast<char>(flags);
}

// Has the fields of a WriteMap block line in the same order but ends in a plain line feed instead
// of carriage return and line feed.
std::string WriteBlockLine(const CWorldBlock& block, const EntityPos& pos)
{
	return FormatString("%u,%u,%u,%d,%d,%c,%u\n", pos.z, pos.x, pos.y, static_cast<int>(block.GetType()),
	                    static_cast<int>(block.GetSprite()), GetBlockFlagsCharacter(block), block.GetIntegrity());
}

// False only when the digits overflow, and value is then 0. Text without digits also gives 0 but
// counts as read.
bool ReadLenientNumberChecked(std::string_view text, uint32_t& value)
{
	bool bOverflow = false;
	bool bDigits = false;
	ScanLenientNumber(text.data(), text.data() + text.size(), value, bOverflow, bDigits);
	return !bOverflow;
}

// The strict form: digits are required, and value keeps its old content on failure, which is why
// the number goes into a local first.
bool ReadSavedNumber(std::string_view text, uint32_t& value)
{
	bool bOverflow = false;
	bool bDigits = false;
	uint32_t read = 0;
	ScanLenientNumber(text.data(), text.data() + text.size(), read, bOverflow, bDigits);
	if (!bDigits || bOverflow)
		return false;
	value = read;
	return true;
}

// Overflow and missing digits both give 0 and cannot be told apart from a real 0.
uint32_t ReadLenientNumber(std::string_view text)
{
	uint32_t value = 0;
	ReadLenientNumberChecked(text, value);
	return value;
}

bool ReadMapText(CWorldMap& world, std::string_view text, const MapDimensionsCallback& onDimensions,
                 ISerialisationObserver* pObserver, const MapSizeLimit& limit)
{
	CMemoryLineSource source(text, kMaxLineLength);
	return ReadMap(world, source, onDimensions, pObserver, limit);
}

bool ReadMapFile(CWorldMap& world, const std::string& path, const MapDimensionsCallback& onDimensions,
                 ISerialisationObserver* pObserver, const MapSizeLimit& limit)
{
	// A map's size is bounded by its dimension line, read first; the file
	// itself is read piece by piece.
	constexpr uint64_t kAnySize = UINT64_MAX;
	FilePointer file;
	const ESavedFileOpen opened = OpenSavedFile(path, kAnySize, file);
	if (opened != ESavedFileOpen::eOpened)
	{
		CKelvraLog::GetInstance()->Error(DescribeSavedFileOpenFailure(opened, "map file", path, kAnySize));
		return false;
	}
	// The source takes over the open file, so file is not used after this line.
	CFileLineSource source(std::move(file), kMaxLineLength);
	return ReadMap(world, source, onDimensions, pObserver, limit);
}

std::string WriteMapText(const CWorldMap& world, const MapWriteProgress& onProgress)
{
	std::string text;
	CTextSink sink(text);
	WriteMap(world, sink, onProgress);
	sink.Finish();
	return text;
}

bool WriteMapChunks(const CWorldMap& world, const TextChunkWriter& writer, const MapWriteProgress& onProgress)
{
	CTextSink sink(writer);
	WriteMap(world, sink, onProgress);
	// The result comes from Finish, because WriteMap returns nothing even when it stops early.
	return sink.Finish();
}

// The target keeps its old content until the rename, so a failed write does not damage an existing
// map.
bool WriteMapFile(const CWorldMap& world, const std::string& path)
{
	const std::string target = MapPath(path);
	const std::string temporary = target + ".writing";
	// What an earlier write left, a link put in its place included, goes
	// first: the temporary is then made anew and never written through.
	DeleteFilePath(temporary);
	CNewFile file;
	if (!file.Create(temporary))
	{
		CKelvraLog::GetInstance()->Error("WriteMapFile failed because the file could not be created: " + target + ": " +
		                                 DescribeSystemError(file.GetError()));
		return false;
	}
	const bool bWritten = WriteMapChunks(world, [&file](std::string_view chunk) { return file.Write(chunk); });
	// Finish comes first in the condition so that it runs even when a write has failed.
	const bool bFinished = file.Finish() && bWritten;
	if (!bFinished || !RenamePath(temporary, target))
	{
		// The error is taken before the temporary is deleted, as that call can overwrite errno.
		const int error = file.GetError() != 0 ? file.GetError() : errno;
		DeleteFilePath(temporary);
		CKelvraLog::GetInstance()->Error("WriteMapFile failed because the file could not be written: " + target + ": " +
		                                 DescribeSystemError(error));
		return false;
	}
	return true;
}

bool ReadTextLine(std::istream& stream, std::string& line)
{
	if (!std::getline(stream, line))
		return false;
	// Accepts both line endings: a carriage return left by a Windows line end is dropped.
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	return true;
}

// Checks the form and not the schema's value: a dash followed by no digits gives 0, so the caller
// has to compare the number.
bool ReadSchemaHeader(std::istream& stream, uint32_t& schema)
{
	std::string line;
	if (!ReadTextLine(stream, line))
		return false;
	if (line.size() < 2 || line[0] != '-')
		return false;
	schema = ReadLenientNumber(std::string_view(line).substr(1));
	return true;
}

bool ReadNumberLine(std::istream& stream, uint32_t& number)
{
	// At the end of the stream number is left as it was; a line that is empty sets it to 0 and
	// fails too.
	if (stream.peek() == std::char_traits<char>::eof())
		return false;
	number = 0;
	std::string line;
	if (!ReadTextLine(stream, line) || line.empty())
		return false;
	number = ReadLenientNumber(line);
	return true;
}

// Takes a line from the stream whether it matches or not.
bool IsTerminatorLine(std::istream& stream)
{
	std::string line;
	if (!ReadTextLine(stream, line))
		return false;
	return line == "TER";
}
