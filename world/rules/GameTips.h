#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The one-line hints of the game, and the countdown to the next one the
// rules object posts to the event log. The loading and saving screens build
// a short-lived one whenever they want a tip to show.
class CGameTips
{
public:
	static constexpr uint32_t kTicksBetweenTips = 12000;
	// Where the first tip sends the player.
	static constexpr const char* kForumAddress = "https://forum.example.org/tavrok";

	// The countdown starts at kTicksBetweenTips.
	CGameTips();
	CGameTips(const CGameTips&) = delete;
	CGameTips& operator=(const CGameTips&) = delete;

	const std::vector<std::string>& GetTips() const { return m_vecTips; }
	size_t GetTipCount() const { return m_vecTips.size(); }

	// A tip picked at random; every tip is as likely, and the same one may
	// come twice in a row.
	const std::string& ChooseTip() const;

	// ---- countdown ------------------------------------------------------
	uint32_t GetTicksToNextTip() const { return m_uiTicksToNextTip; }
	// One tick of play. True when a tip is due: the countdown has reached 0,
	// and it stays at 0 until RestartCountdown.
	bool CountDown();
	void RestartCountdown() { m_uiTicksToNextTip = kTicksBetweenTips; }

private:
	uint32_t m_uiTicksToNextTip = kTicksBetweenTips;
	std::vector<std::string> m_vecTips;
};
