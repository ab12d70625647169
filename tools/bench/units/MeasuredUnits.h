#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "units/EntityType.h"
#include "units/entity/CharacterEntity.h"
#include "world/EntityPos.h"

// What the units a scenario made did in their think steps: how often each
// thought and how long every think of the current tick took.
class CThinkLog
{
public:
	// A new unit's index.
	uint32_t Register() { m_vecThinks.push_back(0); return static_cast<uint32_t>(m_vecThinks.size() - 1); }
	uint32_t GetThinks(uint32_t unit) const { return m_vecThinks[unit]; }

	void BeginTick()
	{
		m_uTickThinks = 0;
		m_iFirstThinkStart = 0;
		m_iLongestThink = 0;
	}
	void OnThink(uint32_t unit, int64_t start, int64_t end)
	{
		++m_vecThinks[unit];
		if (m_uTickThinks++ == 0)
			m_iFirstThinkStart = start;
		if (end - start > m_iLongestThink)
			m_iLongestThink = end - start;
	}
	uint32_t GetTickThinks() const { return m_uTickThinks; }
	// The counter at the start of the tick's first think; 0 without one.
	int64_t GetFirstThinkStart() const { return m_iFirstThinkStart; }
	int64_t GetLongestThink() const { return m_iLongestThink; }

private:
	std::vector<uint32_t> m_vecThinks;
	uint32_t m_uTickThinks = 0;
	int64_t m_iFirstThinkStart = 0;
	int64_t m_iLongestThink = 0;
};

// A unit of a real class whose think steps are counted and timed; it
// behaves exactly as the class does.
template <typename TUnit>
class CMeasuredUnit final : public TUnit
{
public:
	CMeasuredUnit(std::shared_ptr<EntityPos> spPosition, CThinkLog& log)
		: TUnit(std::move(spPosition)), m_Log(log), m_uIndex(log.Register())
	{
	}

	void Update() override
	{
		const int64_t start = QueryPerformanceCounterTicks();
		TUnit::Update();
		m_Log.OnThink(m_uIndex, start, QueryPerformanceCounterTicks());
	}

	uint32_t GetIndex() const { return m_uIndex; }

private:
	CThinkLog& m_Log;
	uint32_t m_uIndex;
};

// A measured unit of the kind, as the game's spawn makes it (new-unit
// constructor); its index in the log is the number of units made before it.
std::shared_ptr<ICharacterEntity> MakeMeasuredUnit(EEntityType type, const EntityPos& pos, CThinkLog& log);
