#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/ColourRGB.h"
#include "world/EntityPos.h"

// One line of the event log.
struct EventEntry
{
	std::string m_strText;
	uint32_t m_uiLifetime = 0; // ticks left
	EntityPos m_Source;        // where it happened, when m_bHasSource
	uint32_t m_uiKind = 0;
	bool m_bHasSource = false;
};

// The kinds of line; each has its colour, and the game screen plays an alert
// sample with kinds 2 and 4 when they come through its services.
enum EEventKind : uint32_t
{
	eEventKindNotice = 0,      // tips, "Screenshot saved"
	eEventKindInformation = 1, // "Game paused", promotions
	eEventKindRefusal = 2,     // shortages and invalid orders
	eEventKindDanger = 3,      // " was killed!", " under fire!"
	eEventKindAlert = 4,       // "Powercore under attack!"
};

// The short-lived lines at the bottom of the game screen, oldest first. Every
// line lives kLifetime ticks of play; they all age together, so the front is
// always the first to go. The number of lines is not limited.
class CEventLog
{
public:
	static constexpr uint32_t kLifetime = 100;
	static constexpr int kAlarmCooldown = 100;

	void AddEvent(const std::string& text, uint32_t kind);
	void AddEventAt(const std::string& text, const EntityPos& source, uint32_t kind);
	// Posts "Powercore under attack!" unless an alarm was posted within the
	// last kAlarmCooldown ticks; true when it posted.
	bool OnPowerCoreUnderAttack(const EntityPos& pos);
	// One tick of play: the alarm cooldown and every line age by one; lines
	// whose time is up leave from the front.
	void Update();

	const std::deque<std::shared_ptr<EventEntry>>& GetEvents() const { return m_dqEvents; }
	size_t GetEventCount() const { return m_dqEvents.size(); }
	bool IsEmpty() const { return m_dqEvents.empty(); }
	// The oldest line, null when empty.
	std::shared_ptr<EventEntry> GetOldestEvent() const;
	void RemoveOldestEvent();
	int GetAlarmCooldown() const { return m_iAlarmCooldown; }

	// The colour a line of the kind is drawn in; unknown kinds look like kind 1.
	static ColourRGB GetKindColour(uint32_t kind);

private:
	std::deque<std::shared_ptr<EventEntry>> m_dqEvents;
	int m_iAlarmCooldown = 0;
};
