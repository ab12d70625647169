#include "world/rules/EntitiesFile.h"

#include <charconv>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/FileSystem.h"
#include "units/manager/EntityManager.h"
#include "world/MapFile.h"
#include "world/WorldMap.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SaveSlots.h"

namespace
{
void AppendNumber(std::string& text, int64_t value)
{
	char digits[24];
	const auto result = std::to_chars(digits, digits + sizeof(digits), value);
	text.append(digits, result.ptr);
}

// A unit line names nine values; the reader refuses what no game writes.
bool ReadUnitLine(const std::vector<std::string>& pieces, uint32_t schema, CEntityManager& entityManager,
                  CGameLogic& gameLogic)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	uint32_t type = 0, weapon = 0, facing = 0, z = 0, x = 0, y = 0, group = 0;
	EntityStats stats;
	if (!ParseEntityStats(pieces[1], stats))
	{
		pLog->Error("Error initiliasing entity from stats stream");
		return false;
	}
	if (!ReadSavedNumber(pieces[0], type) || !ReadSavedNumber(pieces[3], weapon) ||
	    !ReadSavedNumber(pieces[4], facing) || !ReadSavedNumber(pieces[5], z) || !ReadSavedNumber(pieces[6], x) ||
	    !ReadSavedNumber(pieces[7], y) || (schema >= 7 && !ReadSavedNumber(pieces[8], group)))
	{
		pLog->Error("Error decoding entity line, a value is not a number");
		return false;
	}
	if (!IsValidWeaponType(weapon) || facing > 7 || group > CGameLogic::kHotKeyGroupCount)
	{
		pLog->Error(FormatString("Error decoding entity line, weapon [%u], facing [%u] or group [%u] out of range",
		                         weapon, facing, group));
		return false;
	}
	const CWorldMap* pWorld = entityManager.GetWorldMap();
	if (!pWorld || !pWorld->IsInside(z, x, y))
	{
		pLog->Error(FormatString("Error decoding entity line, position [%u][%u][%u] lies outside the world", x, y, z));
		return false;
	}
	std::shared_ptr<ICharacterEntity> spEntity;
	entityManager.RecreateEntity(stats, facing, x, y, z, static_cast<EEntityType>(type), pieces[2],
	                             static_cast<EWeaponType>(weapon), spEntity);
	if (!spEntity)
	{
		pLog->Error("Error recreating entity memory object");
		return false;
	}
	return gameLogic.RestoreHotKeyGroup(group, spEntity);
}
}

std::string WriteEntitiesText(const CEntityManager& entityManager, const EntitiesWriteProgress& onProgress)
{
	std::string text = "-7\r\n";
	uint64_t written = 0;
	for (const auto& spEntity : entityManager.GetEntities())
	{
		ICharacterEntity& unit = *spEntity;
		const EntityPos& pos = unit.GetPosition();
		AppendNumber(text, static_cast<int32_t>(unit.GetEntityType()));
		text.push_back(',');
		text.append(SerialiseEntityStats(unit.GetStats()));
		text.push_back(',');
		text.append(unit.GetName());
		text.push_back(',');
		AppendNumber(text, static_cast<int32_t>(unit.GetWeapon().m_eType));
		const uint32_t values[] = {unit.GetDirection(), pos.z, pos.x, pos.y, unit.GetHotKeyGroup()};
		for (uint32_t value : values)
		{
			text.push_back(',');
			AppendNumber(text, value);
		}
		if (onProgress)
			onProgress(++written);
		text.append("\r\n");
	}
	text.append(SaveFileTerminator);
	return text;
}

bool ReadEntitiesText(std::string_view text, CEntityManager& entityManager, CGameLogic& gameLogic)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	size_t offset = 0;
	auto nextLine = [&](std::string_view& line)
	{
		if (offset >= text.size())
			return false;
		size_t end = text.find('\n', offset);
		if (end == std::string_view::npos)
			end = text.size();
		line = text.substr(offset, end - offset);
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		offset = end + 1;
		return true;
	};

	std::string_view line;
	uint32_t schema = 0;
	if (!nextLine(line) || line.size() < 2 || line[0] != '-' || !ReadSavedNumber(line.substr(1), schema))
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
	while (nextLine(line))
	{
		if (line.empty())
			continue;
		if (line == SaveFileTerminator)
			return true;
		std::vector<std::string> pieces;
		SplitString(pieces, std::string(line), ',');
		if (pieces.size() != fields)
		{
			pLog->Error("Error decoding entity line, incorrect number of tokens");
			return false;
		}
		if (!ReadUnitLine(pieces, schema, entityManager, gameLogic))
			return false;
	}
	pLog->Error("Terminator not encountered when processing entity entries file.");
	return false;
}

bool ReadEntitiesFile(CEntityManager& entityManager, const std::string& path, CGameLogic& gameLogic)
{
	std::string text;
	if (!ReadWholeFile(path, text))
	{
		CKelvraLog::GetInstance()->Error("Incorrect entities file schema or format");
		return false;
	}
	return ReadEntitiesText(text, entityManager, gameLogic);
}
