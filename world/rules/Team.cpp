/*
 * Keeps a team's resources as a settled and a pending amount, and its spare weapons as a count for
 * each type. Gains, costs and returned payments change only the pending amount;
 * UpdateResourceCounters later moves it into the settled one without changing their sum. Pay goes
 * through Spend and records what really left the stock, which ReturnPayment needs to undo it. The
 * equipment store is written to and read back from a single text.
 */
#include "world/rules/Team.h"

#include <string_view>
#include <vector>

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "platform/ParseNumber.h"
#include "units/stats/WeaponTypes.h"

namespace
{
	constexpr uint32_t kStartingAmount = 150;

	// Narrows the view without copying, so the result is valid only as long as the text it looks
	// into.
	std::string_view TrimBlanks(std::string_view text)
	{
		const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
		while (!text.empty() && isBlank(text.front()))
			text.remove_prefix(1);
		while (!text.empty() && isBlank(text.back()))
			text.remove_suffix(1);
		return text;
	}

	// Blanks around the digits are tolerated; anything else is refused
	// rather than read as 0.
	bool ParseSavedNumber(std::string_view text, uint32_t maxValue, uint32_t& value)
	{
		return ParseDecimalU32(TrimBlanks(text), maxValue, value);
	}
}

CTeam::CTeam(bool bPlayerTeam) : m_bPlayerTeam(bPlayerTeam)
{
	// The statistics must exist before AddResources runs below, or the player's starting stock
	// would not be counted as gained.
	if (m_bPlayerTeam)
		m_spStats = std::make_shared<PlayerStats>();
	ResourceAmounts start;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
		start[resource] = kStartingAmount;
	AddResources(start);
}

CTeam::~CTeam() = default;

void CTeam::Reset()
{
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		m_uiSettled[resource] = 0;
		m_uiPending[resource] = 0;
	}
	if (m_spStats)
		m_spStats->Clear();
}

void CTeam::AddResources(const ResourceAmounts& amounts)
{
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		// Unsigned wrap-around gives the right signed result: a pending -30 plus a gain of 50
		// reads as 20.
		m_uiPending[resource] += amounts[resource];
		if (m_spStats)
			(*m_spStats)[GainedStat(static_cast<EResourceType>(resource))] += amounts[resource];
	}
}

void CTeam::Spend(EResourceType resource, uint32_t amount)
{
	// The resource indexes the arrays below, so an unknown one has to stop here.
	if (resource >= kResourceTypeCount)
	{
		CKelvraLog::GetInstance()->Error(FormatString("CTeam::Spend called for unknown resource %u", resource));
		return;
	}
	// Taking more than the team has would wrap its stock round to billions.
	const int64_t available = static_cast<int64_t>(m_uiSettled[resource]) + GetPendingDelta(resource);
	// Compared in 64 bits with pending read as signed: 50 settled and -40 pending leave 10, so a
	// cost of 11 is refused.
	if (static_cast<int64_t>(amount) > available)
	{
		CKelvraLog::GetInstance()->Error(FormatString(
			"CTeam::Spend refused: %u of resource %u asked for, but only %lld available", amount, resource,
			static_cast<long long>(available < 0 ? 0 : available)));
		return;
	}
	if (m_uiSettled[resource] >= amount)
	{
		// The settled amount stays as it is for now and rolls down in later ticks.
		m_uiPending[resource] -= amount;
		if (m_spStats)
			(*m_spStats)[SpentStat(resource)] += amount;
	}
	else
	{
		// Reached only with a positive pending delta. With 30 settled, 120 pending and a cost of
		// 100, pending falls to 90: the team is left with 120, and 30 was taken.
		m_uiPending[resource] -= m_uiSettled[resource];
	}
}

TeamPayment CTeam::Pay(const ResourceAmounts& cost)
{
	TeamPayment payment;
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		const EResourceType eResource = static_cast<EResourceType>(resource);
		const uint32_t availableBefore = GetAvailableAmount(eResource);
		const uint32_t spentBefore = m_spStats ? (*m_spStats)[SpentStat(eResource)] : 0;
		Spend(eResource, cost[resource]);
		// Measured rather than copied from the cost, because Spend may take less or refuse. For 30
		// settled, 120 pending and a cost of 100, this records 30 taken and 0 counted.
		payment.m_Taken[resource] = availableBefore - GetAvailableAmount(eResource);
		if (m_spStats)
			payment.m_Counted[resource] = (*m_spStats)[SpentStat(eResource)] - spentBefore;
	}
	return payment;
}

void CTeam::ReturnPayment(const TeamPayment& payment)
{
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		// Goes straight to pending instead of through AddResources, which would raise the gained
		// statistics.
		m_uiPending[resource] += payment.m_Taken[resource];
		if (!m_spStats)
			continue;
		// Held at 0: the statistics may have been reset since the payment.
		uint32_t& spent = (*m_spStats)[SpentStat(static_cast<EResourceType>(resource))];
		// With 40 counted but only 25 left in the statistic, 25 is subtracted; a plain subtraction
		// would wrap.
		spent -= payment.m_Counted[resource] < spent ? payment.m_Counted[resource] : spent;
	}
}

void CTeam::SpendBiomass(uint32_t amount) { Spend(eResourceBiomass, amount); }
void CTeam::SpendDirt(uint32_t amount) { Spend(eResourceDirt, amount); }
void CTeam::SpendSand(uint32_t amount) { Spend(eResourceSand, amount); }
void CTeam::SpendIce(uint32_t amount) { Spend(eResourceIce, amount); }
void CTeam::SpendStone(uint32_t amount) { Spend(eResourceStone, amount); }
void CTeam::SpendMinerals(uint32_t amount) { Spend(eResourceMinerals, amount); }
void CTeam::SpendRareMinerals(uint32_t amount) { Spend(eResourceRareMinerals, amount); }

void CTeam::UpdateResourceCounters()
{
	for (uint32_t resource = 0; resource < kResourceTypeCount; ++resource)
	{
		// Read as signed, so that a cost still to be settled shows up as a negative delta.
		const int32_t delta = static_cast<int32_t>(m_uiPending[resource]);
		if (delta == 0)
			continue;
		if (!m_bPlayerTeam)
		{
			m_uiSettled[resource] += m_uiPending[resource];
			m_uiPending[resource] = 0;
			continue;
		}
		// The step never exceeds the distance left, so the delta cannot overshoot 0. A delta of
		// 250 takes two steps of 100, four of 10 and ten of 1, which is 16 ticks.
		const uint32_t step = (delta > 100 || delta < -100) ? 100 : (delta > 10 || delta < -10) ? 10 : 1;
		if (delta > 0)
		{
			m_uiSettled[resource] += step;
			m_uiPending[resource] -= step;
		}
		else
		{
			m_uiSettled[resource] -= step;
			m_uiPending[resource] += step;
		}
	}
}

uint32_t CTeam::GetTeamScore() const
{
	if (!m_spStats)
	{
		CKelvraLog::GetInstance()->Warning("Unable to get team score!");
		return 0;
	}
	return (*m_spStats)[ePlayerStatScore];
}

void CTeam::AddEquipment(EWeaponType type, uint32_t count)
{
	// A type not stored before starts from 0.
	m_mapEquipment[type] += count;
}

void CTeam::RemoveEquipment(EWeaponType type)
{
	uint32_t& count = m_mapEquipment[type];
	// The count is unsigned, so taking one from 0 would wrap to the largest value.
	if (count > 0)
		--count;
}

uint32_t CTeam::GetEquipmentCount(EWeaponType type)
{
	return m_mapEquipment[type];
}

std::string CTeam::SerialiseEquipmentStore() const
{
	std::string text;
	// Entries with count 0 are written too: two of type 3 and none of type 5 give "3,2/5,0/".
	for (const auto& entry : m_mapEquipment)
		text += FormatString("%d,%u/", static_cast<int>(entry.first), entry.second);
	return text;
}

bool CTeam::DeserialiseEquipmentStore(const std::string& text)
{
	// Cleared first, since types missing from the saved text would otherwise keep their old
	// counts.
	if (!m_mapEquipment.empty())
	{
		CKelvraLog::GetInstance()->Error("Player team equipment store is not empty! Purging");
		m_mapEquipment.clear();
	}

	std::vector<std::string> elements;
	SplitString(elements, text, '/');
	std::vector<std::string> fields;
	for (const std::string& element : elements)
	{
		// SplitString leaves its output alone for an empty text.
		fields.clear();
		SplitString(fields, element, ',');
		if (fields.size() != 2)
		{
			CKelvraLog::GetInstance()->Error("Error decoding serialised equipment blob element");
			return false;
		}
		uint32_t type = 0;
		uint32_t count = 0;
		// The upper bound is what makes the cast to EWeaponType below valid.
		if (!ParseSavedNumber(fields[0], eWeaponLast, type))
		{
			CKelvraLog::GetInstance()->Error(FormatString(
				"DeserialiseEquipmentStore: Error decoding serialised equipment blob element, the weapon type is not a number from 0 to %u",
				static_cast<uint32_t>(eWeaponLast)));
			return false;
		}
		if (!ParseSavedNumber(fields[1], 0xFFFFFFFFu, count))
		{
			CKelvraLog::GetInstance()->Error(
				"DeserialiseEquipmentStore: Error decoding serialised equipment blob element, the count is not a number");
			return false;
		}
		// Assigned, not added: if a type appears twice, as in "3,2/3,5/", the last count stands,
		// here 5.
		m_mapEquipment[static_cast<EWeaponType>(type)] = count;
	}
	return true;
}
