#include "launcher/FendrikApp.h"

int main(int argc, char** argv)
{
	return RunFendrikApp(argc, argv);
}
