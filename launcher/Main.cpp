#include "launcher/FendrikApp.h"

int main(int argc, char** argv)
{
	CFendrikApp app;
	return app.InitInstance(argc, argv) ? 0 : 1;
}
