#pragma once
#include "launcher/HttpDownload.h"
#include "launcher/LauncherOptions.h"
#include "launcher/LauncherRegistryKey.h"
#include "launcher/VersionCheck.h"

#include <gtk/gtk.h>
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Where the dialog finds the game and the maker's web server.
struct FendrikDialogConfig
{
	std::string m_strProgramFolder;          // the game program's folder, ending with '/'
	std::string m_strGameProgram = "tavrok"; // file name inside that folder
	std::string m_strWebServer;
	DownloadLimits m_downloadLimits;
	// The entries of the resolution list; empty means the system's display
	// modes.
	std::optional<std::vector<std::string>> m_oResolutions;
};

// The controls of the dialog by their ids.
enum EFendrikControl
{
	eControlDownloadUpdate = 1001,
	eControlPlayGame = 1004,
	eControlDebug = 1006,
	eControlInstalledVersion = 1007,
	eControlLatestVersion = 1008,
	eControlVisitForum = 1009,
	eControlResolution = 1014,
	eControlForceOpenGL = 1016,
	eControlFullscreen = 1017,
	eControlSFXVolume = 1020,
	eControlMusicVolume = 1021,
};

// The launcher's one dialog: versions, game options and Play Game. The
// options are read from the registry when it opens and written on every way
// out; Play Game starts the game and closes the dialog.
class CFendrikDlg
{
public:
	explicit CFendrikDlg(const FendrikDialogConfig& config);
	~CFendrikDlg();
	CFendrikDlg(const CFendrikDlg&) = delete;
	CFendrikDlg& operator=(const CFendrikDlg&) = delete;

	// Shows the dialog and runs until it closes.
	void DoModal();

	GtkWidget* GetControl(EFendrikControl id) const;
	GtkWindow* GetWindow() const { return GTK_WINDOW(m_pWindow); }

	// The state the option controls show now.
	LauncherDialogState GetDialogState() const;

	// The game's process id once Play Game has started it.
	std::optional<pid_t> GetLaunchedGamePid() const { return m_oGamePid; }

	// Called on the main thread once the latest version is shown.
	void SetVersionCheckObserver(std::function<void()> observer) { m_fnVersionCheckDone = std::move(observer); }

	// Called on the main thread when the program that opens the forum page
	// has ended.
	void SetForumOpenerObserver(std::function<void()> observer) { m_fnForumOpenerDone = std::move(observer); }

	// Closes the dialog, storing the options shown.
	void OnCancel();

private:
	void OnBnClickedPlayGame();
	void OnBnClickedDownloadUpdate();
	void OnBnClickedVisitForum();
	void OnBnClickedFullscreen();
	void OnOK();
	void BuildControls();
	void OnInitDialog();
	void ReadInstalledVersion();
	void CheckLatestVersion();
	void ApplyLatestVersion(const LatestVersion& latest);
	void UpdateDownloadButton();
	void ApplyDialogState(const LauncherDialogState& state);
	void StopVersionCheck();
	std::optional<std::string> GetSelectedResolutionText() const;

	static gboolean OnVersionCheckResult(gpointer self);
	static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
	static gboolean OnDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer self);
	static void OnForumOpenerExited(GPid pid, gint status, gpointer self);

	FendrikDialogConfig m_config;
	bool m_bClosed = false;
	CLauncherRegistryKey m_registryKey;
	VersionNumbers m_aiInstalledVersion {};
	VersionNumbers m_aiLatestVersion {};

	GtkWidget* m_pWindow = nullptr;
	GtkWidget* m_btnPlayGame = nullptr;
	GtkWidget* m_btnDownloadUpdate = nullptr;
	GtkWidget* m_btnVisitForum = nullptr;
	GtkWidget* m_chkDebug = nullptr;
	GtkWidget* m_chkForceOpenGL = nullptr;
	GtkWidget* m_chkFullscreen = nullptr;
	GtkWidget* m_cboResolution = nullptr;
	GtkWidget* m_sldSFXVolume = nullptr;
	GtkWidget* m_sldMusicVolume = nullptr;
	GtkWidget* m_txtInstalledVersion = nullptr;
	GtkWidget* m_txtLatestVersion = nullptr;

	std::thread m_versionThread;
	std::atomic<bool> m_bCancelVersionCheck {false};
	std::mutex m_csVersionResult;
	LatestVersion m_latestResult; // handed from the worker, under the lock

	std::optional<pid_t> m_oGamePid;
	std::function<void()> m_fnVersionCheckDone;
	std::function<void()> m_fnForumOpenerDone;
};
