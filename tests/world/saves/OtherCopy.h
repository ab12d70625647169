#pragma once
#include <functional>

#include <sys/types.h>

// Another copy of the game, as a forked child that runs the body until the
// test lets it go. The body is run once after the child tells it has
// started, and is told whether to go on.
class COtherCopy
{
public:
	// fnStart runs first, then fnEachTurn again and again until Finish; the
	// child's exit code is 0 unless a turn returned false.
	COtherCopy(const std::function<void()>& fnStart, const std::function<bool()>& fnEachTurn);
	~COtherCopy() { Finish(); }

	bool Started() const { return m_bStarted; }

	// Lets the child go and waits for it: true when it ran at least one
	// turn and every turn went as it should.
	bool Finish();

private:
	pid_t m_Child = -1;
	int m_hFinish = -1;
	bool m_bStarted = false;
	bool m_bGood = false;
	unsigned m_uiTurns = 0;
};
