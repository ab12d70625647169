#include "units/manager/EntityManager.h"

#include "platform/Clock.h"
#include "units/manager/EntityEffects.h"

// Every unit moves every tick; thinking, the expensive part, runs only while
// the tick's budget lasts, and a round of thinks restarts from the first
// unit every third tick, so that with time enough each unit thinks once in
// every three ticks.
void CEntityManager::Update(const EntityUpdateBudget& budget)
{
	// A unit's own movement never removes it, but it may remove others (a
	// looted corpse): the next node is read after each call, and the unit
	// is held while it moves.
	for (auto it = m_lstEntities.begin(); it != m_lstEntities.end();)
	{
		std::shared_ptr<ICharacterEntity> spEntity = *it;
		m_itMovementCursor = std::next(it);
		spEntity->UpdateMovement();
		it = m_itMovementCursor;
	}
	m_itMovementCursor = m_lstEntities.end();

	ThinkWhileTimeRemains(budget);

	if (++m_uUpdateTick < 3)
		return;
	m_uUpdateTick = 0;
	m_itUpdateCursor = m_lstEntities.begin();
	ThinkWhileTimeRemains(budget);
	if (m_itUpdateCursor == m_lstEntities.end())
		FreeFinishedEffectTrackers();
}

bool CEntityManager::HasThinkTime(const EntityUpdateBudget& budget)
{
	const int64_t now = m_pUpdateClock ? m_pUpdateClock->GetCounter() : QueryPerformanceCounterTicks();
	const int64_t frequency = m_pUpdateClock ? m_pUpdateClock->GetFrequency() : QueryPerformanceFrequencyTicks();
	if (frequency <= 0)
		return false;
	const double elapsed = static_cast<double>(now - budget.startCounter) / static_cast<double>(frequency);
	return elapsed < budget.budgetSeconds;
}

void CEntityManager::ThinkWhileTimeRemains(const EntityUpdateBudget& budget)
{
	while (m_itUpdateCursor != m_lstEntities.end() && HasThinkTime(budget))
	{
		// The cursor moves on before the think: a think may remove the
		// thinking unit, and removal moves the cursor past a removed node.
		std::shared_ptr<ICharacterEntity> spEntity = *m_itUpdateCursor;
		++m_itUpdateCursor;
		spEntity->Update();
	}
}

void CEntityManager::FreeFinishedEffectTrackers()
{
	for (auto it = m_lstEntityEffects.begin(); it != m_lstEntityEffects.end();)
	{
		if ((*it)->CanBeFreed())
			it = m_lstEntityEffects.erase(it);
		else
			++it;
	}
}
