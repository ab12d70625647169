#include "game/GameProgram.h"
#include "platform/Process.h"

int main(int argc, char** argv)
{
	// Before anything is written: a save past the file-size limit must fail
	// as a save, not end the game with the session in it.
	IgnoreFileSizeLimitSignal();
	return RunGameProgram(argc, argv);
}
