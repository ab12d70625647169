#include "world/rules/OptionsFile.h"

#include <algorithm>
#include <charconv>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "world/MapFile.h"
#include "world/TextLineSource.h"
#include "world/WorldMap.h"
#include "world/generation/Biomes.h"
#include "world/rules/DayNightCycle.h"
#include "world/rules/GameLogic.h"
#include "world/rules/SaveSlots.h"
#include "world/rules/Team.h"

namespace
{
// The statistics lines 14 to 24, in file order.
constexpr EPlayerStat kStatisticLines[] = {
	ePlayerStatObjectsBuilt, ePlayerStatBlocksMined, ePlayerStatSupplyShipTrades, ePlayerStatTicksPlayed,
	ePlayerStatUnitsGained,  ePlayerStatUnitsLost,   ePlayerStatKills,            ePlayerStatWeaponsLooted,
	ePlayerStatEnemyBasesNeutralised, ePlayerStatAlarmsTriggered, ePlayerStatUnitsMutated,
};

// The longest line the game writes is the equipment store: at most one
// "type,count/" entry for each of the seventeen weapon types, 14 characters
// each, 238 in all; a line of seven amounts is 76. Anything longer is no
// line of an options file and is refused without being held.
constexpr size_t kMaxOptionsLineLength = 256;
// The 26 lines of schema 10 and the terminator, each with its line end.
constexpr uint64_t kMaxOptionsFileBytes = 27 * (kMaxOptionsLineLength + 2);

class COptionsWriter
{
public:
	explicit COptionsWriter(std::string& text) : m_strText(text) {}

	void Number(uint32_t value)
	{
		char digits[12];
		const auto result = std::to_chars(digits, digits + sizeof(digits), value);
		m_strText.append(digits, result.ptr);
	}
	void Numbers(const uint32_t* values, size_t count)
	{
		for (size_t i = 0; i < count; ++i)
		{
			if (i != 0)
				m_strText.push_back(',');
			Number(values[i]);
		}
		EndLine();
	}
	void Line(std::string_view text)
	{
		m_strText.append(text);
		EndLine();
	}
	void NumberLine(uint32_t value)
	{
		Number(value);
		EndLine();
	}
	void EndLine() { m_strText.append("\r\n"); }

private:
	std::string& m_strText;
};

void AvailableAmounts(const CTeam& team, uint32_t (&amounts)[kResourceTypeCount])
{
	for (uint32_t r = 0; r < kResourceTypeCount; ++r)
		amounts[r] = team.GetAvailableAmount(static_cast<EResourceType>(r));
}

// Reads the lines of the file and remembers the number of the last one, for
// the Error entries ("opts.wrd line 5: ...").
class COptionsReader
{
public:
	explicit COptionsReader(CTextLineSource& source) : m_Source(source) {}

	// An overlong line reads as a line that cannot be parsed, with an
	// Error entry of its own.
	bool Next(std::string_view& line)
	{
		bool bTooLong = false;
		if (!m_Source.NextLine(line, bTooLong))
			return false;
		if (bTooLong)
		{
			m_bTooLong = true;
			CKelvraLog::GetInstance()->Error(
				AtLine(FormatString("longer than the %zu characters of any line the game writes",
				                    kMaxOptionsLineLength)));
			line = kUnreadableLine;
		}
		return true;
	}

	// A line of count numbers separated by ",": false unless each is one.
	bool Numbers(uint32_t* values, size_t count)
	{
		std::string_view line;
		if (!Next(line))
			return false;
		std::vector<std::string> pieces;
		SplitString(pieces, std::string(line), ',');
		if (pieces.size() != count)
			return false;
		for (size_t i = 0; i < count; ++i)
			if (!ReadSavedNumber(pieces[i], values[i]))
				return false;
		return true;
	}

	bool Number(uint32_t& value) { return Numbers(&value, 1); }

	// "opts.wrd line N: " and the message, N the line read last.
	std::string AtLine(std::string_view message) const
	{
		return DescribeAtLine(SaveOptionsFileName, m_Source.GetLineNumber(), message);
	}

	bool HadOverlongLine() const { return m_bTooLong; }

private:
	// Matches no line the reader accepts, "TER" included.
	static constexpr std::string_view kUnreadableLine = "\x01";
	CTextLineSource& m_Source;
	bool m_bTooLong = false;
};

// The most of one resource a team can hold: what a store holds with a silo
// in every cell of the world (no world has room for more silos), and never
// more than the rules' 32-bit capacity can count. The new game's stock of
// 150 and what a cancelled build gives back lie far below it. The map is read
// before this file, so the world's size is known.
uint32_t GetLargestResourceAmount(const CWorldMap& world)
{
	const uint64_t mostSilos = std::min<uint64_t>(
		world.GetCellCount(), (UINT32_MAX - CGameLogic::kBaseStorageCapacity) / CGameLogic::kStoragePerSilo);
	return static_cast<uint32_t>(CGameLogic::kBaseStorageCapacity + CGameLogic::kStoragePerSilo * mostSilos);
}

// A line of seven amounts, each within what the team's stores can hold.
bool ReadResourceAmounts(COptionsReader& in, const CWorldMap& world, const char* pszTeam,
                         uint32_t (&amounts)[kResourceTypeCount])
{
	if (!in.Numbers(amounts, kResourceTypeCount))
		return false;
	const uint32_t largest = GetLargestResourceAmount(world);
	for (uint32_t r = 0; r < kResourceTypeCount; ++r)
		if (amounts[r] > largest)
		{
			CKelvraLog::GetInstance()->Error(in.AtLine(FormatString(
				"Unable to parse %s resources, amount %u [%u] is above the [%u] the stores of this world can hold",
				pszTeam, r + 1, amounts[r], largest)));
			return false;
		}
	return true;
}

void ApplyResources(CTeam& team, const uint32_t (&amounts)[kResourceTypeCount])
{
	ResourceAmounts gained;
	for (uint32_t r = 0; r < kResourceTypeCount; ++r)
		gained[r] = amounts[r];
	team.Reset();
	team.AddResources(gained);
}

// A camera outside the world would draw nothing and pick nothing: keep it in,
// on an even row as the view keeps it.
void ClampCamera(const CWorldMap& world, SavedCamera& camera)
{
	const SavedCamera read = camera;
	if (world.GetColumns() > 0 && camera.column >= world.GetColumns())
		camera.column = world.GetColumns() - 1;
	if (world.GetRows() > 0 && camera.row >= world.GetRows())
		camera.row = world.GetRows() - 1;
	camera.row &= ~1u;
	if (camera.layer > world.GetLevels())
		camera.layer = world.GetLevels();
	if (read.column != camera.column || read.row != camera.row || read.layer != camera.layer)
		CKelvraLog::GetInstance()->Warning(FormatString(
			"Saved view settings [%u][%u][%u] lay outside the world and were moved to [%u][%u][%u]", read.column,
			read.row, read.layer, camera.column, camera.row, camera.layer));
}
}

bool WriteOptionsText(const CWorldMap& world, const CTeam& playerTeam, const CTeam& enemyTeam,
                      const CGameLogic& gameLogic, const SavedCamera& camera, std::string& text)
{
	const PlayerStats* pStats = playerTeam.GetStats();
	if (!pStats)
	{
		CKelvraLog::GetInstance()->Error("Unable to get player teams stats to serialise out data");
		return false;
	}
	text.clear();
	COptionsWriter out(text);
	out.Line("-10");
	out.Line("|Name not set");
	const uint32_t view[] = {camera.column, camera.row, camera.layer};
	out.Numbers(view, 3);
	const EntityPos& landing = gameLogic.GetLandingPosition();
	const uint32_t origin[] = {landing.x, landing.y, landing.z};
	out.Numbers(origin, 3);
	uint32_t amounts[kResourceTypeCount];
	AvailableAmounts(playerTeam, amounts);
	out.Numbers(amounts, kResourceTypeCount);
	AvailableAmounts(enemyTeam, amounts);
	out.Numbers(amounts, kResourceTypeCount);
	out.NumberLine(world.GetClimate());
	out.NumberLine(world.GetSeed());
	out.NumberLine((*pStats)[ePlayerStatScore]);
	out.NumberLine(gameLogic.GetDayLength());
	out.NumberLine(gameLogic.GetCycleLength());
	out.NumberLine(gameLogic.GetCycleTick());
	out.Line(playerTeam.SerialiseEquipmentStore());
	for (EPlayerStat stat : kStatisticLines)
		out.NumberLine((*pStats)[stat]);
	out.Numbers(&(*pStats)[GainedStat(eResourceBiomass)], kResourceTypeCount);
	out.Numbers(&(*pStats)[SpentStat(eResourceBiomass)], kResourceTypeCount);
	text.append(SaveFileTerminator);
	return true;
}

namespace
{
bool ReadOptions(CTextLineSource& source, CGameLogic& gameLogic, CTeam& playerTeam, CWorldMap& world,
                 CTeam& enemyTeam, SavedCamera& camera)
{
	CKelvraLog* pLog = CKelvraLog::GetInstance();
	COptionsReader in(source);
	std::string_view line;
	uint32_t schema = 0;
	if (!in.Next(line) || line.size() < 2 || line[0] != '-' || !ReadSavedNumber(line.substr(1), schema))
	{
		pLog->Error("Incorrect options file schema or format");
		return false;
	}
	if (schema < 7)
	{
		pLog->Error("Unsupported or missing schema encountered loading options file.");
		return false;
	}
	bool bResult = true;
	in.Next(line); // the name line, never read

	uint32_t view[3] = {};
	if (in.Numbers(view, 3))
	{
		camera = {view[0], view[1], view[2]};
		ClampCamera(world, camera);
	}
	else
	{
		pLog->Error("Unable to read view settings");
		bResult = false;
	}

	uint32_t origin[3] = {};
	if (in.Numbers(origin, 3))
	{
		gameLogic.SetLandingPosition(EntityPos(origin[0], origin[1], origin[2]));
		gameLogic.SetLoaded(true);
	}
	else
	{
		pLog->Error("Unable to read dropship origin");
		bResult = false;
	}

	uint32_t amounts[kResourceTypeCount] = {};
	if (ReadResourceAmounts(in, world, "player", amounts))
		ApplyResources(playerTeam, amounts);
	else
	{
		pLog->Error("Unable to parse player resources");
		bResult = false;
	}
	if (ReadResourceAmounts(in, world, "enemy", amounts))
		ApplyResources(enemyTeam, amounts);
	else
	{
		pLog->Error("Unable to parse enemy resources");
		bResult = false;
	}

	uint32_t climate = 0, seed = 0, score = 0;
	if (!in.Number(climate) || climate < 1 || climate > 4)
	{
		pLog->Error(FormatString("Unable to read a climate of 1 to 4 from the options file [%u]", climate));
		bResult = false;
	}
	if (bResult)
		world.SetClimate(climate);
	bResult = in.Number(seed) && bResult;
	// The biomes follow from the seed and the climate: a loaded world needs
	// its noise back, or every column would read as grassland.
	if (bResult)
		CreateNoiseGenerator(world, seed);
	bResult = in.Number(score) && bResult;
	if (bResult && playerTeam.GetStats())
		(*playerTeam.GetStats())[ePlayerStatScore] = score;

	if (schema == 7)
	{
		gameLogic.RandomiseDayNightCycle(false);
		pLog->Info("Schema 7 options file detected - generating Day / Night cycle information for world");
	}
	else
	{
		uint32_t dayLength = 0, cycleLength = 0, cycleTick = 0;
		const bool bRead = in.Number(dayLength) && in.Number(cycleLength) && in.Number(cycleTick);
		bResult = bRead && bResult;
		if (bResult && IsValidDayNightCycle(dayLength, cycleLength, cycleTick))
			gameLogic.InitialiseDayNightCycle(dayLength, cycleLength, cycleTick, false);
		else
		{
			pLog->Error("Unable to load in and therefore initialise DayNightCycle information. Generating new data");
			gameLogic.RandomiseDayNightCycle(false);
		}
	}

	if (schema >= 9)
	{
		std::string_view equipment;
		if (!in.Next(equipment))
			equipment = std::string_view();
		bResult = playerTeam.DeserialiseEquipmentStore(std::string(equipment)) && bResult;
	}

	if (schema >= 10)
	{
		PlayerStats* pStats = playerTeam.GetStats();
		if (!pStats)
			bResult = false;
		else
		{
			for (EPlayerStat stat : kStatisticLines)
			{
				uint32_t value = 0;
				if (in.Number(value))
					(*pStats)[stat] = value;
				else
					bResult = false;
			}
			uint32_t totals[kResourceTypeCount] = {};
			if (in.Numbers(totals, kResourceTypeCount))
				for (uint32_t r = 0; r < kResourceTypeCount; ++r)
					(*pStats)[GainedStat(static_cast<EResourceType>(r))] = totals[r];
			else
			{
				pLog->Error("Unable to parse total resources gained");
				bResult = false;
			}
			if (in.Numbers(totals, kResourceTypeCount))
				for (uint32_t r = 0; r < kResourceTypeCount; ++r)
					(*pStats)[SpentStat(static_cast<EResourceType>(r))] = totals[r];
			else
			{
				pLog->Error("Unable to parse total resources spent");
				bResult = false;
			}
		}
	}

	if (!in.Next(line) || line != SaveFileTerminator)
		bResult = false;
	return bResult && !in.HadOverlongLine();
}
}

bool ReadOptionsText(std::string_view text, CGameLogic& gameLogic, CTeam& playerTeam, CWorldMap& world,
                     CTeam& enemyTeam, SavedCamera& camera)
{
	CMemoryLineSource source(text, kMaxOptionsLineLength);
	return ReadOptions(source, gameLogic, playerTeam, world, enemyTeam, camera);
}

bool ReadOptionsFile(CGameLogic& gameLogic, CTeam& playerTeam, CWorldMap& world, CTeam& enemyTeam,
                     const std::string& path, SavedCamera& camera)
{
	FilePointer file;
	const ESavedFileOpen opened = OpenSavedFile(path, kMaxOptionsFileBytes, file);
	if (opened != ESavedFileOpen::eOpened)
	{
		CKelvraLog::GetInstance()->Error(
			DescribeSavedFileOpenFailure(opened, "saved options file", path, kMaxOptionsFileBytes));
		return false;
	}
	CFileLineSource source(std::move(file), kMaxOptionsLineLength);
	return ReadOptions(source, gameLogic, playerTeam, world, enemyTeam, camera);
}
