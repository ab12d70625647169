#include "tests/e2e/PlayerInput.h"

#include "platform/SpawnProcess.h"

#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

bool RunXdotool(const std::vector<std::string>& arguments)
{
	pid_t pid = -1;
	if (SpawnProcess("xdotool", arguments, "", &pid) != 0)
		return false;
	int status = 0;
	if (::waitpid(pid, &status, 0) != pid)
		return false;
	return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}

bool CPlayerInput::MovePointer(int x, int y)
{
	// The screens act on the pointer's motion; a move to where the pointer
	// already is makes none, so it goes by a neighbouring pixel first.
	if (x == m_iLastX && y == m_iLastY &&
	    !RunXdotool({"mousemove", "--window", std::to_string(m_uWindow), std::to_string(x + 1), std::to_string(y)}))
		return false;
	if (!RunXdotool({"mousemove", "--window", std::to_string(m_uWindow), std::to_string(x), std::to_string(y)}))
		return false;
	m_iLastX = x;
	m_iLastY = y;
	// The program reads the motion before anything that follows it.
	std::this_thread::sleep_for(150ms);
	return true;
}

bool CPlayerInput::Click(int x, int y, int button)
{
	return MovePointer(x, y) && RunXdotool({"click", std::to_string(button)});
}

bool CPlayerInput::PressLeftButton()
{
	return RunXdotool({"mousedown", "1"});
}

bool CPlayerInput::MovePointerInSteps(int toX, int toY)
{
	const int fromX = m_iLastX < 0 ? toX : m_iLastX;
	const int fromY = m_iLastY < 0 ? toY : m_iLastY;
	constexpr int kSteps = 6;
	for (int step = 1; step <= kSteps; ++step)
		if (!MovePointer(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps))
			return false;
	return true;
}

bool CPlayerInput::ReleaseLeftButton()
{
	const bool bReleased = RunXdotool({"mouseup", "1"});
	std::this_thread::sleep_for(150ms);
	return bReleased;
}

bool CPlayerInput::PressKey(const std::string& key, int times)
{
	// The strokes come a little apart, so that each one is a press of its
	// own for the game.
	std::vector<std::string> arguments{"key", "--delay", "90"};
	for (int i = 0; i < times; ++i)
		arguments.push_back(key);
	const bool bDone = RunXdotool(arguments);
	std::this_thread::sleep_for(150ms);
	return bDone;
}
