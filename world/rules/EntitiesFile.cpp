/*
 * Saves the units of a world as text, one comma-separated line each between a schema line and a
 * terminator, and reads them back by recreating each unit in the entity manager. Text in memory
 * and files share one reader and one writer; only the line source or the sink differs. The world
 * map must be allocated before reading, because positions are checked against it and the file size
 * limit comes from its cell count. Reading stops at the first bad line and returns false, while
 * units from earlier lines stay in the manager.
 */
#include "world/rules/EntitiesFile.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "units/manager/EntityManager.h"
#include "world/MapFile.h"
#include "world/TextLineSource.h"
#include "world/TextSink.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SaveSlots.h"

namespace
{
// The longest unit line the game writes: a type of up to 11 characters, the
// seventeen statistics of up to 10 digits with their 16 separators, a name
// (the fixed word of a unit kind, at most 8 letters), a weapon of up to 11
// characters, a facing and a group of one digit, three coordinates of up to
// 10 digits and eight commas: 256 characters. The limit leaves room; a
// line beyond it is no unit line, and is refused without being held.
constexpr size_t kMaxUnitLineLength = 512;
// "-7" and "TER" with their line ends.
constexpr uint64_t kEntitiesFileFrame = 16;

// Error entries name the file and the line: "ent.wrd line 12: ...".
std::string AtLine(uint64_t line, std::string_view message)
{
	return DescribeAtLine(SaveEntitiesFileName, line, message);
}

// A unit line names nine values; the reader refuses what no game writes.
bool ReadUnitLine(const std::vector<std::string>& pieces, uint32_t schema, uint64_t lineNumber,
                  CEntityManager& entityManager, CGameLogic& gameLogic)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	uint32_t type = 0, weapon = 0, facing = 0, z = 0, x = 0, y = 0, group = 0;
	EntityStats stats;
	// All the statistics sit in one piece, because their own separators are not commas and the
	// split leaves them whole.
	if (!ParseEntityStats(pieces[1], stats))
	{
		pLog->Error(AtLine(lineNumber, "Error initiliasing entity from stats stream"));
		return false;
	}
	StatBeyondReach beyond;
	// Numbers that parse can still be too high for a unit, so they are refused here, before
	// anything is created.
	if (FindStatBeyondReach(stats, beyond))
	{
		pLog->Error(AtLine(lineNumber, FormatString("Error initiliasing entity from stats stream, %s [%u] is above the "
		                                            "[%u] a unit can reach",
		                                            beyond.m_pszField, beyond.m_uiValue, beyond.m_uiLimit)));
		return false;
	}
	// The pieces run type, statistics, name, weapon, facing, z, x, y, group. A schema 6 line has
	// no ninth piece, so the schema test must come before pieces[8] is touched; its group stays 0.
	if (!ReadSavedNumber(pieces[0], type) || !ReadSavedNumber(pieces[3], weapon) ||
	    !ReadSavedNumber(pieces[4], facing) || !ReadSavedNumber(pieces[5], z) || !ReadSavedNumber(pieces[6], x) ||
	    !ReadSavedNumber(pieces[7], y) || (schema >= 7 && !ReadSavedNumber(pieces[8], group)))
	{
		pLog->Error(AtLine(lineNumber, "Error decoding entity line, a value is not a number"));
		return false;
	}
	// The group may equal kHotKeyGroupCount, so its valid values are 0 up to and including the
	// count.
	if (!IsValidWeaponType(weapon) || facing > 7 || group > CGameLogic::kHotKeyGroupCount)
	{
		pLog->Error(AtLine(lineNumber,
		                   FormatString("Error decoding entity line, weapon [%u], facing [%u] or group [%u] out of range",
		                                weapon, facing, group)));
		return false;
	}
	const CWorldMap* pWorld = entityManager.GetWorldMap();
	if (!pWorld || !pWorld->IsInside(z, x, y))
	{
		pLog->Error(AtLine(lineNumber, FormatString("Error decoding entity line, position [%u][%u][%u] lies outside "
		                                            "the world",
		                                            x, y, z)));
		return false;
	}
	std::shared_ptr<ICharacterEntity> spEntity;
	// Takes the position as x, y, z, although the line and IsInside have it as z, x, y. The new
	// unit comes back through spEntity, and a null pointer there is the sign of failure.
	entityManager.RecreateEntity(stats, facing, x, y, z, static_cast<EEntityType>(type), pieces[2],
	                             static_cast<EWeaponType>(weapon), spEntity);
	if (!spEntity)
	{
		pLog->Error(AtLine(lineNumber, "Error recreating entity memory object"));
		return false;
	}
	// Comes last because it needs the finished unit; its result decides whether the whole line is
	// accepted.
	return gameLogic.RestoreHotKeyGroup(group, spEntity);
}

bool ReadEntities(CTextLineSource& source, CEntityManager& entityManager, CGameLogic& gameLogic)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	std::string_view line;
	bool bTooLong = false;
	uint32_t schema = 0;
	// The first line is a dash and the schema number, so "-7" gives 7. Anything else leaves the
	// schema at 0, which the next test refuses.
	if (!source.NextLine(line, bTooLong) || bTooLong || line.size() < 2 || line[0] != '-' ||
	    !ReadSavedNumber(line.substr(1), schema))
	{
		pLog->Error("Incorrect entities file schema or format");
		schema = 0;
	}
	if (schema != 6 && schema != 7)
	{
		pLog->Error("Unsupported or missing schema encountered loading entities file.");
		return false;
	}
	const size_t fields = schema == 6 ? 8 : 9;
	std::vector<std::string> pieces;
	while (source.NextLine(line, bTooLong))
	{
		// Tested before the text of the line is looked at, so an overlong line is never taken for
		// a blank one or for the terminator.
		if (bTooLong)
		{
			pLog->Error(AtLine(source.GetLineNumber(),
			                   FormatString("Error decoding entity line, longer than the %zu characters of any unit "
			                                "line",
			                                kMaxUnitLineLength)));
			return false;
		}
		if (line.empty())
			continue;
		// The only way to succeed. Whatever follows the terminator is not read, and a file cut
		// short before it fails after the loop.
		if (line == SaveFileTerminator)
			return true;
		pieces.clear();
		SplitString(pieces, std::string(line), ',');
		// The count must match exactly: a comma inside a name would add a piece and shift every
		// value after it.
		if (pieces.size() != fields)
		{
			pLog->Error(AtLine(source.GetLineNumber(), "Error decoding entity line, incorrect number of tokens"));
			return false;
		}
		if (!ReadUnitLine(pieces, schema, source.GetLineNumber(), entityManager, gameLogic))
			return false;
	}
	pLog->Error("Terminator not encountered when processing entity entries file.");
	return false;
}

// Every unit stands in a cell of its own, so a world holds at most one unit
// line per cell.
uint64_t GetLargestEntitiesFile(const CEntityManager& entityManager)
{
	const CWorldMap* pWorld = entityManager.GetWorldMap();
	const uint64_t cells = pWorld != nullptr && pWorld->IsAllocated() ? pWorld->GetCellCount() : 0;
	// The 2 leaves room for a line end. A world of 1000 cells allows 16 + 1000 * 514 = 514016
	// bytes; with no allocated world only the 16 bytes of the frame remain.
	return kEntitiesFileFrame + cells * (kMaxUnitLineLength + 2);
}
}

namespace
{
void WriteEntities(const CEntityManager& entityManager, CTextSink& sink, const EntitiesWriteProgress& onProgress)
{
	// Always schema 7, so each line below must carry nine values, the group included.
	sink.Append("-7");
	sink.EndLine();
	uint64_t written = 0;
	for (const auto& spEntity : entityManager.GetEntities())
	{
		ICharacterEntity& unit = *spEntity;
		const EntityPos& pos = unit.GetPosition();
		sink.AppendNumber(static_cast<int32_t>(unit.GetEntityType()));
		sink.AppendChar(',');
		sink.Append(SerialiseEntityStats(unit.GetStats()));
		sink.AppendChar(',');
		sink.Append(unit.GetName());
		sink.AppendChar(',');
		sink.AppendNumber(static_cast<int32_t>(unit.GetWeapon().m_eType));
		// This order must match pieces 4 to 8 in ReadUnitLine; a change to one needs the same
		// change in the other.
		const uint32_t values[] = {unit.GetDirection(), pos.z, pos.x, pos.y, unit.GetHotKeyGroup()};
		for (uint32_t value : values)
		{
			sink.AppendChar(',');
			sink.AppendNumber(value);
		}
		// Reports the count of units so far, starting at 1, before the line is ended and the sink
		// is checked.
		if (onProgress)
			onProgress(++written);
		sink.EndLine();
		// Gives up at the first sink failure and leaves out the terminator, so the reader cannot
		// take the partial output for a complete file.
		if (!sink.IsOk())
			return;
	}
	sink.Append(SaveFileTerminator);
}
}

std::string WriteEntitiesText(const CEntityManager& entityManager, const EntitiesWriteProgress& onProgress)
{
	std::string text;
	CTextSink sink(text);
	WriteEntities(entityManager, sink, onProgress);
	sink.Finish();
	return text;
}

bool WriteEntitiesChunks(const CEntityManager& entityManager, const TextChunkWriter& writer,
                         const EntitiesWriteProgress& onProgress)
{
	CTextSink sink(writer);
	WriteEntities(entityManager, sink, onProgress);
	// WriteEntities returns nothing, so a failed write reaches the caller only through this
	// result.
	return sink.Finish();
}

bool ReadEntitiesText(std::string_view text, CEntityManager& entityManager, CGameLogic& gameLogic)
{
	// The same line limit as for files, so both readers refuse the same overlong lines.
	CMemoryLineSource source(text, kMaxUnitLineLength);
	return ReadEntities(source, entityManager, gameLogic);
}

bool ReadEntitiesFile(CEntityManager& entityManager, const std::string& path, CGameLogic& gameLogic)
{
	// Worked out before the file is opened, so a file larger than this world could fill is refused
	// without reading its lines.
	const uint64_t maxBytes = GetLargestEntitiesFile(entityManager);
	FilePointer file;
	const ESavedFileOpen opened = OpenSavedFile(path, maxBytes, file);
	if (opened != ESavedFileOpen::eOpened)
	{
		CKelvraLog::GetInstance()->Error(DescribeSavedFileOpenFailure(opened, "saved entities file", path, maxBytes));
		return false;
	}
	// The source takes over the open file; the local pointer must not be used after this.
	CFileLineSource source(std::move(file), kMaxUnitLineLength);
	return ReadEntities(source, entityManager, gameLogic);
}
