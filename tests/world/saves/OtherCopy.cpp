/*
 * Forks a child that works in turns and ties it to the parent with two pipes: a byte on one
 * reports the start, and closing the other ends the turns.
 */
#include "tests/world/saves/OtherCopy.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

COtherCopy::COtherCopy(const std::function<void()>& fnStart, const std::function<bool()>& fnEachTurn)
{
	int started[2];
	int finish[2];
	if (::pipe(started) != 0 || ::pipe(finish) != 0)
		return;
	m_Child = ::fork();
	if (m_Child == 0)
	{
		::close(started[0]);
		::close(finish[1]);
		fnStart();
		const char ready = 'y';
		(void)!::write(started[1], &ready, 1);
		bool bAllGood = true;
		pollfd told {finish[0], POLLIN, 0};
		while (::poll(&told, 1, 0) == 0)
		{
			// The call stands first so that a turn still runs after an earlier one failed.
			bAllGood = fnEachTurn() && bAllGood;
			++m_uiTurns;
		}
		::_exit(bAllGood && m_uiTurns > 0 ? 0 : 1);
	}
	::close(started[1]);
	::close(finish[0]);
	m_hFinish = finish[1];
	char ready = 0;
	// A child that dies before writing gives end of file, so read returns 0.
	m_bStarted = m_Child > 0 && ::read(started[0], &ready, 1) == 1;
	::close(started[0]);
}

bool COtherCopy::Finish()
{
	if (m_hFinish >= 0)
		::close(m_hFinish);
	m_hFinish = -1;
	if (m_Child <= 0)
		return false;
	int status = 0;
	const bool bReaped = ::waitpid(m_Child, &status, 0) == m_Child;
	m_Child = -1;
	m_bGood = bReaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
	return m_bGood;
}
