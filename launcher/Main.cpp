#include "launcher/FendrikApp.h"
#include "platform/Process.h"

int main(int argc, char** argv)
{
	// Before anything is written: a file past the file-size limit fails to
	// be written instead of ending the launcher.
	IgnoreFileSizeLimitSignal();
	CFendrikApp app;
	return app.InitInstance(argc, argv) ? 0 : 1;
}
