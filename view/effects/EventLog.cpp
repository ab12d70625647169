/*
 * Queues the game's messages and lets them run out. Both add methods append an entry with the same
 * full lifetime, and Update counts every entry down, so they expire in the order they came and it
 * is enough to look at the front. The power core alarm uses the same queue, but a cooldown of its
 * own limits how often it is posted.
 */
#include "view/effects/EventLog.h"

void CEventLog::AddEvent(const std::string& text, uint32_t kind)
{
	auto spEntry = std::make_shared<EventEntry>();
	spEntry->m_strText = text;
	spEntry->m_uiLifetime = kLifetime;
	spEntry->m_uiKind = kind;
	m_dqEvents.push_back(std::move(spEntry));
}

void CEventLog::AddEventAt(const std::string& text, const EntityPos& source, uint32_t kind)
{
	auto spEntry = std::make_shared<EventEntry>();
	spEntry->m_strText = text;
	spEntry->m_uiLifetime = kLifetime;
	spEntry->m_Source = source;
	spEntry->m_uiKind = kind;
	spEntry->m_bHasSource = true;
	m_dqEvents.push_back(std::move(spEntry));
}

bool CEventLog::OnPowerCoreUnderAttack(const EntityPos& pos)
{
	if (m_iAlarmCooldown > 0)
		return false;
	// Update takes one off per tick, so the alarm is refused for the next 99 updates and can be
	// posted again after the hundredth.
	m_iAlarmCooldown = kAlarmCooldown;
	AddEventAt("Powercore under attack!", pos, eEventKindAlert);
	return true;
}

void CEventLog::Update()
{
	if (m_iAlarmCooldown > 0)
		--m_iAlarmCooldown;
	for (const auto& spEntry : m_dqEvents)
		if (spEntry->m_uiLifetime > 0)
			--spEntry->m_uiLifetime;
	while (!m_dqEvents.empty() && m_dqEvents.front()->m_uiLifetime == 0)
		m_dqEvents.pop_front();
}

std::shared_ptr<EventEntry> CEventLog::GetOldestEvent() const
{
	// The caller shares ownership, so the entry outlives its removal from the queue.
	return m_dqEvents.empty() ? nullptr : m_dqEvents.front();
}

void CEventLog::RemoveOldestEvent()
{
	if (!m_dqEvents.empty())
		m_dqEvents.pop_front();
}

ColourRGB CEventLog::GetKindColour(uint32_t kind)
{
	switch (kind)
	{
	case eEventKindNotice: return {238, 238, 238};
	case eEventKindRefusal:
	case eEventKindDanger: return {244, 164, 96};
	case eEventKindAlert: return {255, 0, 0};
	default: return {50, 151, 255};
	}
}
