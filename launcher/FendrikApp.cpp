/*
 * Sets up the log, opens the display and runs the dialog, blocking until it closes.
 */
#include "launcher/FendrikApp.h"

#include "engine/KelvraLog.h"
#include "engine/KelvraUtilities.h"
#include "launcher/FendrikDialog.h"
#include "launcher/LauncherSettings.h"
#include "platform/FileSystem.h"

#include <gtk/gtk.h>

#include <cstdio>

bool CFendrikApp::InitInstance(int& argc, char**& argv)
{
	CKelvraLog* log = CKelvraLog::GetInstance();
	log->SetLogFolder(GetHomeFolder("Tavrok") + CKelvraLog::kLogFolderName);
	log->SetApplicationName("TavrokLauncher");
	// Told only now: the log's own folder was found by that lookup.
	if (const std::string problem = GetDocumentsFolderProblem(); !problem.empty())
		log->Warning(problem);

	// Unlike gtk_init, this returns on failure instead of ending the process, so the error can
	// still reach the log configured above.
	if (!gtk_init_check(&argc, &argv))
	{
		std::fprintf(stderr, "Tavrok Launcher: no display to show the launcher on.\n");
		log->Error("Unable to open the display for the launcher dialog");
		return false;
	}

	// Must be complete before the dialog is built, as the constructor already uses the program
	// folder.
	FendrikDialogConfig config;
	config.m_strProgramFolder = GetProgramFolder();
	config.m_strWebServer = LoadLauncherSettings().m_strWebServer;

	CFendrikDlg dialog(config);
	dialog.DoModal();
	return true;
}
