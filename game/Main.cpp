#include "game/GameProgram.h"

int main(int argc, char** argv)
{
	return RunGameProgram(argc, argv);
}
