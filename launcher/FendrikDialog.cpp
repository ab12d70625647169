/*
 * Builds and runs the launcher's GTK window, from the stored options and version numbers to the
 * start of the game. The constructor creates the controls, DoModal fills them and enters the main
 * loop, and OnCancel leaves it, whether through Escape, the window's close button or a successful
 * start. One worker thread fetches the latest version; it touches no widget, but leaves its result
 * under a mutex and posts an idle callback that shows it on the main thread. Closing and
 * destruction both join that worker and drop pending callbacks, since these hold a raw pointer to
 * the dialog.
 */
#include "launcher/FendrikDialog.h"

#include "engine/KelvraLog.h"
#include "launcher/GameCommandLine.h"
#include "launcher/LauncherImages.h"
#include "launcher/LauncherMessage.h"
#include "launcher/LauncherSettings.h"
#include "launcher/ResolutionList.h"
#include "platform/Random.h"
#include "platform/SpawnProcess.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
GtkWidget* CreateLeftLabel(const char* text)
{
	GtkWidget* label = gtk_label_new(text);
	gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
	return label;
}

GtkWidget* CreateVolumeSlider()
{
	GtkWidget* slider = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, kMaxVolume, 1);
	gtk_scale_set_draw_value(GTK_SCALE(slider), FALSE);
	gtk_range_set_round_digits(GTK_RANGE(slider), 0);
	// The arrow keys and the page step both move the slider by one.
	gtk_range_set_increments(GTK_RANGE(slider), 1, 1);
	gtk_widget_set_size_request(slider, 120, -1);
	return slider;
}

uint32_t SliderPosition(GtkWidget* slider)
{
	// Rounds to the nearest whole step, so 49.6 reads as 50. The limits below keep the result
	// within 0 to kMaxVolume and keep a negative value out of the unsigned cast.
	const double value = std::lround(gtk_range_get_value(GTK_RANGE(slider)));
	return value < 0 ? 0u : static_cast<uint32_t>(std::min<double>(value, kMaxVolume));
}

bool IsChecked(GtkWidget* box)
{
	return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box));
}

// GTK calls plain functions, not members. Each handler given as the template argument yields one
// such function, and the dialog travels as the user data.
template <void (CFendrikDlg::*Handler)()>
void ForwardClick(GtkWidget*, gpointer self)
{
	(static_cast<CFendrikDlg*>(self)->*Handler)();
}
}

CFendrikDlg::CFendrikDlg(const FendrikDialogConfig& config)
	: m_config(config)
	, m_registryKey(CLauncherRegistryKey::kLauncherKeyPath)
{
	// The cache-breaking number of the versions address comes from here.
	SRand(static_cast<uint32_t>(std::time(nullptr)));
	BuildControls();
}

CFendrikDlg::~CFendrikDlg()
{
	// Comes first because the worker uses members of this object, and destroying a std::thread
	// that is still joinable ends the program.
	StopVersionCheck();
	// OnCancel only hides the window, so it is destroyed here.
	if (m_pWindow)
		gtk_widget_destroy(m_pWindow);
}

void CFendrikDlg::BuildControls()
{
	m_pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
	gtk_window_set_title(GTK_WINDOW(m_pWindow), "Tavrok Launcher");
	gtk_window_set_resizable(GTK_WINDOW(m_pWindow), FALSE);
	gtk_window_set_position(GTK_WINDOW(m_pWindow), GTK_WIN_POS_CENTER);
	if (GdkPixbuf* icon = CreateProgramIcon(m_config.m_strProgramFolder + "res/", 48))
	{
		gtk_window_set_icon(GTK_WINDOW(m_pWindow), icon);
		// The window holds its own reference to the icon.
		g_object_unref(icon);
	}
	// A connected handler runs before the window's own key handling, so OnKeyPress sees Enter
	// before the focused control does.
	g_signal_connect(m_pWindow, "key-press-event", G_CALLBACK(OnKeyPress), this);
	g_signal_connect(m_pWindow, "delete-event", G_CALLBACK(OnDeleteEvent), this);

	GtkWidget* page = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
	gtk_container_set_border_width(GTK_CONTAINER(page), 10);
	gtk_container_add(GTK_CONTAINER(m_pWindow), page);
	gtk_box_pack_start(GTK_BOX(page), CreateBannerWidget(m_config.m_strProgramFolder + "res/"), FALSE, FALSE, 0);

	// The values of both groups start at one common column.
	GtkSizeGroup* labelColumn = gtk_size_group_new(GTK_SIZE_GROUP_HORIZONTAL);
	// Labels made here share one size group and all get the width of the widest, although they sit
	// in two separate grids.
	const auto columnLabel = [labelColumn](const char* text) {
		GtkWidget* label = CreateLeftLabel(text);
		gtk_size_group_add_widget(labelColumn, label);
		return label;
	};

	GtkWidget* versions = gtk_frame_new("Versions");
	GtkWidget* versionGrid = gtk_grid_new();
	gtk_container_set_border_width(GTK_CONTAINER(versionGrid), 8);
	gtk_grid_set_row_spacing(GTK_GRID(versionGrid), 4);
	gtk_grid_set_column_spacing(GTK_GRID(versionGrid), 12);
	m_txtInstalledVersion = CreateLeftLabel("...");
	m_txtLatestVersion = CreateLeftLabel("...");
	m_btnDownloadUpdate = gtk_button_new_with_mnemonic("Download _Update");
	// Stays grey until UpdateDownloadButton finds a newer version.
	gtk_widget_set_sensitive(m_btnDownloadUpdate, FALSE);
	gtk_grid_attach(GTK_GRID(versionGrid), columnLabel("Currently installed:"), 0, 0, 1, 1);
	gtk_grid_attach(GTK_GRID(versionGrid), m_txtInstalledVersion, 1, 0, 1, 1);
	gtk_grid_attach(GTK_GRID(versionGrid), columnLabel("Latest version:"), 0, 1, 1, 1);
	gtk_grid_attach(GTK_GRID(versionGrid), m_txtLatestVersion, 1, 1, 1, 1);
	gtk_grid_attach(GTK_GRID(versionGrid), m_btnDownloadUpdate, 1, 2, 1, 1);
	gtk_container_add(GTK_CONTAINER(versions), versionGrid);
	gtk_box_pack_start(GTK_BOX(page), versions, FALSE, FALSE, 0);

	GtkWidget* options = gtk_frame_new("Game Options");
	GtkWidget* optionGrid = gtk_grid_new();
	gtk_container_set_border_width(GTK_CONTAINER(optionGrid), 8);
	gtk_grid_set_row_spacing(GTK_GRID(optionGrid), 6);
	gtk_grid_set_column_spacing(GTK_GRID(optionGrid), 12);
	m_cboResolution = gtk_combo_box_text_new();
	m_chkFullscreen = gtk_check_button_new_with_label("Fullscreen mode");
	m_chkForceOpenGL = gtk_check_button_new_with_label("Force OpenGL mode");
	gtk_widget_set_sensitive(m_chkForceOpenGL, FALSE);
	m_chkDebug = gtk_check_button_new_with_mnemonic("Show in game _debug information");
	m_sldSFXVolume = CreateVolumeSlider();
	m_sldMusicVolume = CreateVolumeSlider();
	gtk_grid_attach(GTK_GRID(optionGrid), columnLabel("Resolution"), 0, 0, 1, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), m_cboResolution, 1, 0, 1, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), m_chkFullscreen, 0, 1, 2, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), m_chkForceOpenGL, 0, 2, 2, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), m_chkDebug, 0, 3, 2, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), columnLabel("Sound Effect Volume"), 0, 4, 1, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), m_sldSFXVolume, 1, 4, 1, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), columnLabel("Music Volume"), 0, 5, 1, 1);
	gtk_grid_attach(GTK_GRID(optionGrid), m_sldMusicVolume, 1, 5, 1, 1);
	gtk_container_add(GTK_CONTAINER(options), optionGrid);
	// The labels in the group keep it alive, so the creator's reference can go.
	g_object_unref(labelColumn);
	gtk_box_pack_start(GTK_BOX(page), options, FALSE, FALSE, 0);

	GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
	m_btnVisitForum = gtk_button_new_with_mnemonic("Visit _Forum");
	// Keeps gtk_widget_show_all from showing the button until OnInitDialog clears this mark.
	gtk_widget_set_no_show_all(m_btnVisitForum, TRUE);
	m_btnPlayGame = gtk_button_new_with_mnemonic("_Play Game");
	gtk_widget_set_sensitive(m_btnPlayGame, FALSE);
	// Without this the button could not become the window's default in OnInitDialog.
	gtk_widget_set_can_default(m_btnPlayGame, TRUE);
	gtk_box_pack_start(GTK_BOX(buttons), m_btnVisitForum, FALSE, FALSE, 0);
	gtk_box_pack_end(GTK_BOX(buttons), m_btnPlayGame, FALSE, FALSE, 0);
	gtk_box_pack_start(GTK_BOX(page), buttons, FALSE, FALSE, 0);

	g_signal_connect(m_btnPlayGame, "clicked", G_CALLBACK(ForwardClick<&CFendrikDlg::OnBnClickedPlayGame>), this);
	g_signal_connect(m_btnDownloadUpdate, "clicked",
	                 G_CALLBACK(ForwardClick<&CFendrikDlg::OnBnClickedDownloadUpdate>), this);
	g_signal_connect(m_btnVisitForum, "clicked", G_CALLBACK(ForwardClick<&CFendrikDlg::OnBnClickedVisitForum>), this);
	g_signal_connect(m_chkFullscreen, "toggled", G_CALLBACK(ForwardClick<&CFendrikDlg::OnBnClickedFullscreen>), this);
}

GtkWidget* CFendrikDlg::GetControl(EFendrikControl id) const
{
	switch (id)
	{
	case eControlDownloadUpdate: return m_btnDownloadUpdate;
	case eControlPlayGame: return m_btnPlayGame;
	case eControlDebug: return m_chkDebug;
	case eControlInstalledVersion: return m_txtInstalledVersion;
	case eControlLatestVersion: return m_txtLatestVersion;
	case eControlVisitForum: return m_btnVisitForum;
	case eControlResolution: return m_cboResolution;
	case eControlForceOpenGL: return m_chkForceOpenGL;
	case eControlFullscreen: return m_chkFullscreen;
	case eControlSFXVolume: return m_sldSFXVolume;
	case eControlMusicVolume: return m_sldMusicVolume;
	}
	// Reached only by a number that is none of the listed ids.
	return nullptr;
}

void CFendrikDlg::DoModal()
{
	// Runs before the window is shown, so it appears with the stored options already set.
	OnInitDialog();
	gtk_widget_show_all(m_pWindow);
	gtk_widget_grab_focus(m_btnPlayGame);
	// OnCancel may have run before the loop started. It had no loop to quit then, and entering one
	// now would leave nothing to end it.
	if (!m_bClosed)
		gtk_main();
}

void CFendrikDlg::OnInitDialog()
{
	ReadInstalledVersion();
	// The download runs beside the dialog so that it stays responsive; its
	// result arrives through the main loop.
	CheckLatestVersion();

	gtk_widget_set_sensitive(m_btnPlayGame, TRUE);
	gtk_widget_set_no_show_all(m_btnVisitForum, FALSE);
	gtk_widget_show(m_btnVisitForum);
	gtk_widget_grab_default(m_btnPlayGame);

	const std::vector<std::string> resolutions =
		m_config.m_oResolutions ? *m_config.m_oResolutions : GetDisplayModeList();
	for (const std::string& text : resolutions)
		gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_cboResolution), text.c_str());

	// The list must be filled by now, because the stored choice is applied as an index into it.
	// The entry count goes along with the stored options for that reason.
	ApplyDialogState(ApplyStoredOptions(m_registryKey.ReadOptions(), resolutions.size()));
}

void CFendrikDlg::ReadInstalledVersion()
{
	// The leading :: picks the free function; without it the name would mean this method.
	const InstalledVersion installed = ::ReadInstalledVersion(m_config.m_strProgramFolder + m_config.m_strGameProgram);
	m_aiInstalledVersion = installed.m_aiVersion;
	gtk_label_set_text(GTK_LABEL(m_txtInstalledVersion), installed.m_strText.c_str());
}

// Starts the worker and returns at once. It may run only once per dialog: assigning to a
// std::thread that is still joinable ends the program. The number put into the address lies
// between 1 and 1000, as 2999 % 1000 + 1 is 1000.
void CFendrikDlg::CheckLatestVersion()
{
	// Built on the main thread, whose generator the constructor seeded.
	const std::string url = BuildVersionsUrl(m_config.m_strWebServer, Rand() % 1000 + 1);
	const DownloadLimits limits = m_config.m_downloadLimits;
	// The address and limits are captured by value, so the worker does not read m_config. The
	// cancel flag goes by address, which lets a later StopVersionCheck reach a check already under
	// way.
	m_versionThread = std::thread([this, url, limits] {
		const LatestVersion latest = ::CheckLatestVersion(url, limits, &m_bCancelVersionCheck);
		{
			std::lock_guard<std::mutex> lock(m_csVersionResult);
			m_latestResult = latest;
		}
		// Posted only after the result is stored and the lock released. g_idle_add may be called
		// from another thread, and the callback then runs in the main loop, where widgets may be
		// changed.
		g_idle_add(&CFendrikDlg::OnVersionCheckResult, this);
	});
}

gboolean CFendrikDlg::OnVersionCheckResult(gpointer self)
{
	CFendrikDlg* dialog = static_cast<CFendrikDlg*>(self);
	LatestVersion latest;
	{
		// Held just for the copy, so the labels are updated and the observer runs without the
		// lock.
		std::lock_guard<std::mutex> lock(dialog->m_csVersionResult);
		latest = dialog->m_latestResult;
	}
	if (!dialog->m_bClosed)
		dialog->ApplyLatestVersion(latest);
	// Makes the callback run once; otherwise the loop would call it again whenever idle.
	return G_SOURCE_REMOVE;
}

void CFendrikDlg::ApplyLatestVersion(const LatestVersion& latest)
{
	m_aiLatestVersion = latest.m_aiVersion;
	gtk_label_set_text(GTK_LABEL(m_txtLatestVersion), latest.m_strText.c_str());
	UpdateDownloadButton();
	// Comes last, so the observer finds the label and the button already up to date.
	if (m_fnVersionCheckDone)
		m_fnVersionCheckDone();
}

void CFendrikDlg::UpdateDownloadButton()
{
	// Only switches the button on; nothing here greys it again.
	if (IsUpdateAvailable(m_aiInstalledVersion, m_aiLatestVersion))
		gtk_widget_set_sensitive(m_btnDownloadUpdate, TRUE);
}

// Can be called twice, as happens when OnCancel is followed by the destructor: the second time
// there is no thread to join and no callback left to remove.
void CFendrikDlg::StopVersionCheck()
{
	// Set before the join, so the worker can see it while this thread waits.
	m_bCancelVersionCheck = true;
	// The join has to precede the removal below. A worker still running could post its callback
	// after the removal, and that would reach a dialog that may be gone. Each removal call takes
	// out one source, hence the loop.
	if (m_versionThread.joinable())
		m_versionThread.join();
	// A result the worker posted but the loop has not delivered is dropped,
	// and so is the watch of a forum page opener still running.
	while (g_source_remove_by_user_data(this))
	{
	}
}

void CFendrikDlg::ApplyDialogState(const LauncherDialogState& state)
{
	gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_chkFullscreen), state.m_bFullscreen);
	gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_chkForceOpenGL), state.m_bForceOpenGL);
	gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_chkDebug), state.m_bDebug);
	// Follows the fullscreen box on purpose: changing that box emits "toggled", and
	// OnBnClickedFullscreen then sets this same sensitivity. Set here, the value from the state
	// wins.
	gtk_widget_set_sensitive(m_chkForceOpenGL, state.m_bForceOpenGLEnabled);
	// An index of -1 leaves no entry chosen.
	gtk_combo_box_set_active(GTK_COMBO_BOX(m_cboResolution), state.m_iResolutionIndex);
	gtk_range_set_value(GTK_RANGE(m_sldSFXVolume), state.m_uiSFXVolume);
	gtk_range_set_value(GTK_RANGE(m_sldMusicVolume), state.m_uiMusicVolume);
}

LauncherDialogState CFendrikDlg::GetDialogState() const
{
	LauncherDialogState state;
	state.m_bFullscreen = IsChecked(m_chkFullscreen);
	state.m_bForceOpenGL = IsChecked(m_chkForceOpenGL);
	// Reported apart from the tick, since a greyed box can still be ticked.
	state.m_bForceOpenGLEnabled = gtk_widget_get_sensitive(m_chkForceOpenGL);
	state.m_bDebug = IsChecked(m_chkDebug);
	state.m_iResolutionIndex = gtk_combo_box_get_active(GTK_COMBO_BOX(m_cboResolution));
	state.m_uiSFXVolume = SliderPosition(m_sldSFXVolume);
	state.m_uiMusicVolume = SliderPosition(m_sldMusicVolume);
	return state;
}

std::optional<std::string> CFendrikDlg::GetSelectedResolutionText() const
{
	// Gives a newly allocated string that must be freed, or null when no entry is chosen.
	gchar* text = gtk_combo_box_text_get_active_text(GTK_COMBO_BOX_TEXT(m_cboResolution));
	if (!text)
		return std::nullopt;
	std::string selected = text;
	g_free(text);
	return selected;
}

void CFendrikDlg::OnBnClickedFullscreen()
{
	// Changes only whether the box can be clicked; its tick stays as it was.
	gtk_widget_set_sensitive(m_chkForceOpenGL, IsChecked(m_chkFullscreen));
}

void CFendrikDlg::OnBnClickedPlayGame()
{
	// Once the dialog is closing, a further click must not start a second game.
	if (m_bClosed)
		return;
	// Counted before the start is tried, so a failed start counts too.
	m_registryKey.IncrementLaunchCounter();

	const LauncherDialogState state = GetDialogState();
	GameLaunchOptions options;
	options.m_bFullscreen = state.m_bFullscreen;
	options.m_bDebug = state.m_bDebug;
	options.m_bForceOpenGL = state.m_bForceOpenGL;
	// Fills in width and height through references; the text is absent when no entry is chosen.
	ResolveGameResolution(GetSelectedResolutionText(), options.m_uiWidth, options.m_uiHeight);
	options.m_uiSFXVolume = state.m_uiSFXVolume;
	options.m_uiMusicVolume = state.m_uiMusicVolume;
	const std::vector<std::string> arguments = BuildGameArguments(options);

	// The game reads its data from its working folder, the folder that holds
	// both programs.
	const std::string folder = m_config.m_strProgramFolder;
	pid_t pid = 0;
	const int error = SpawnProcess(folder + m_config.m_strGameProgram, arguments, folder, &pid);
	if (error == 0)
	{
		// Kept before closing, so GetLaunchedGamePid can answer after DoModal has returned.
		m_oGamePid = pid;
		CKelvraLog::GetInstance()->Info("Started the game with the command line " + JoinCommandLine(arguments));
		// Stores the options and ends the main loop, just as closing by hand does.
		OnCancel();
		return;
	}
	// After a failed start the dialog stays open with its options unchanged, so the player can try
	// again. Error 2, for instance, is shown as "error code [2]".
	const std::string message = "Unable to launch game, error code [" + std::to_string(error) + "] returned from OS.";
	ShowLauncherMessage(GTK_WINDOW(m_pWindow), message);
	CKelvraLog::GetInstance()->Error(message);
}

void CFendrikDlg::OnBnClickedDownloadUpdate()
{
	// The button only shows this advice; no download starts here.
	ShowLauncherMessage(GTK_WINDOW(m_pWindow),
	                    "This is a Steam build of Tavrok. To get the latest verion, quit the game and launcher and "
	                    "allow Steam to automatically perform the update.");
}

void CFendrikDlg::OnBnClickedVisitForum()
{
	const std::string url = m_config.m_strWebServer + kForumPath;
	pid_t pid = 0;
	const int error = SpawnProcess("xdg-open", {url}, "", &pid);
	// A failure goes to the log alone, without a message to the player, and there is no process to
	// watch.
	if (error != 0)
	{
		CKelvraLog::GetInstance()->Warning("Unable to open the forum page " + url + ", error code [" +
		                                   std::to_string(error) + "] returned from OS.");
		return;
	}
	// Reaped by the main loop when the opener ends; the watch goes with the
	// dialog.
	g_child_watch_add(pid, &CFendrikDlg::OnForumOpenerExited, this);
}

void CFendrikDlg::OnForumOpenerExited(GPid pid, gint, gpointer self)
{
	g_spawn_close_pid(pid);
	CFendrikDlg* dialog = static_cast<CFendrikDlg*>(self);
	// The observer is optional. GLib drops a child watch after it has fired, so this runs once for
	// each opener.
	if (dialog->m_fnForumOpenerDone)
		dialog->m_fnForumOpenerDone();
}

void CFendrikDlg::OnOK()
{
	// Enter follows the same rule as a click: it does nothing while Play Game is grey, as it is
	// until OnInitDialog enables it.
	if (gtk_widget_get_sensitive(m_btnPlayGame))
		OnBnClickedPlayGame();
}

void CFendrikDlg::OnCancel()
{
	// Several ways out lead here; only the first stores the options and stops the loop.
	if (m_bClosed)
		return;
	// Set before anything else, so that later clicks on Play Game and late version results are
	// ignored.
	m_bClosed = true;
	// Written before the worker is joined, which may take a moment.
	m_registryKey.WriteOptions(CollectOptionsToStore(GetDialogState()));
	StopVersionCheck();
	gtk_widget_hide(m_pWindow);
	// The level is 0 when the dialog is closed outside a running loop, and there is then nothing
	// to quit.
	if (gtk_main_level() > 0)
		gtk_main_quit();
}

gboolean CFendrikDlg::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self)
{
	CFendrikDlg* dialog = static_cast<CFendrikDlg*>(self);
	switch (event->keyval)
	{
	case GDK_KEY_Escape:
		dialog->OnCancel();
		return TRUE;
	// The main, keypad and ISO Enter keys send different key values, so each is listed.
	case GDK_KEY_Return:
	case GDK_KEY_KP_Enter:
	case GDK_KEY_ISO_Enter:
	{
		// Download Update and Visit Forum take Enter themselves when they
		// have the focus; anywhere else Enter is the dialog's OK.
		GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->m_pWindow));
		if (focus && (focus == dialog->m_btnDownloadUpdate || focus == dialog->m_btnVisitForum))
			return FALSE;
		dialog->OnOK();
		return TRUE;
	}
	default:
		// Passes the key on to GTK, which keeps Tab, mnemonics and the sliders' arrow keys
		// working.
		return FALSE;
	}
}

gboolean CFendrikDlg::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self)
{
	static_cast<CFendrikDlg*>(self)->OnCancel();
	// Stops GTK from destroying the window itself; m_pWindow must stay valid until the destructor.
	return TRUE;
}
