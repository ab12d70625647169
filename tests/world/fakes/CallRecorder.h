#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/KelvraUtilities.h"
#include "world/EntityPos.h"

// The call log the recording fakes share: one line of text per call.
class CCallRecorder
{
public:
	std::vector<std::string> m_vecCalls;

	static std::string Pos(const EntityPos& pos) { return FormatString("%u,%u,%u", pos.x, pos.y, pos.z); }

	size_t Count(const std::string& call) const
	{
		return static_cast<size_t>(std::count(m_vecCalls.begin(), m_vecCalls.end(), call));
	}

protected:
	void Record(const std::string& call) { m_vecCalls.push_back(call); }
	void Record(const std::string& name, const EntityPos& pos) { Record(name + " " + Pos(pos)); }
};
