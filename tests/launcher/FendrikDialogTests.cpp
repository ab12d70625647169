// The launcher's dialog on a real display (the test run provides one through
// Xvfb): it opens, is driven through the toolkit, starts the stand-in game
// and closes.
#include "launcher/FendrikDialog.h"

#include "TestFolders.h"
#include "TestHttpServer.h"
#include "launcher/ResolutionList.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Tries to initialise the toolkit once per process; the static keeps the first answer for every
// later test. gtk_init_check reports a missing display where gtk_init would end the program, so
// the tests can skip instead.
bool IsToolkitAvailable()
{
	static const bool s_bAvailable = gtk_init_check(nullptr, nullptr);
	return s_bAvailable;
}

// Builds a key press by hand and gives it straight to the window, so it works whether or not the
// window has the display's focus. The window must be realized, or there is no GdkWindow to name in
// the event.
void SendKey(GtkWidget* window, guint keyval)
{
	GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
	// gdk_event_free drops a reference on the event's window, so the event needs one of its own.
	event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
	event->key.send_event = TRUE;
	event->key.time = GDK_CURRENT_TIME;
	event->key.keyval = keyval;
	// The toolkit's key bindings match the key code, not the key value.
	GdkKeymapKey* keys = nullptr;
	gint count = 0;
	// A key value can sit on several keys; the first one found is enough. Without any, the key
	// code stays 0.
	if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &count) &&
	    count > 0)
		event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
	g_free(keys);
	GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
	// The toolkit warns about key events that carry no device, and a new event has none.
	gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
	gtk_widget_event(window, event);
	gdk_event_free(event);
}

bool IsChecked(CFendrikDlg& dialog, EFendrikControl id)
{
	return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(dialog.GetControl(id)));
}

// Tells the control's own flag, without regard to whether a container around it is disabled.
bool IsEnabled(CFendrikDlg& dialog, EFendrikControl id)
{
	return gtk_widget_get_sensitive(dialog.GetControl(id));
}

std::string LabelText(CFendrikDlg& dialog, EFendrikControl id)
{
	return gtk_label_get_text(GTK_LABEL(dialog.GetControl(id)));
}

// Runs the dialog; should the test's own steps never close it, it is closed
// after a minute so that a fault shows as a failure, not as a hung run.
void RunDialog(CFendrikDlg& dialog)
{
	// Its own record, not the dialog: the dialog drops the sources that carry
	// it when it closes.
	struct Guard
	{
		// Points into RunDialog's caller; the record itself lives in RunDialog's stack frame.
		CFendrikDlg* m_pDialog;
	} guardData {&dialog};
	const guint guard = g_timeout_add_seconds(
		60,
		[](gpointer data) -> gboolean {
			ADD_FAILURE() << "the dialog was still open after a minute";
			static_cast<Guard*>(data)->m_pDialog->OnCancel();
			return G_SOURCE_REMOVE;
		},
		&guardData);
	dialog.DoModal();
	// The source holds the address of guardData, so it must not outlive this frame: a later
	// dialog's main loop would call it with a dangling pointer.
	g_source_remove(guard);
}

// Gives each test a folder of its own with the program folder, settings and game record inside it,
// and a local server for the version check. A test stores its settings first, then builds the
// dialog and hands it an observer. That observer runs inside RunDialog once the version check is
// over, and does the clicking; results are read after RunDialog returns.
class LauncherDialog : public testing::Test
{
protected:
	void SetUp() override
	{
		// A skip here also keeps the test's body from running; TearDown still runs, and unsetting
		// an unset variable does nothing.
		if (!IsToolkitAvailable())
			GTEST_SKIP() << "no display to open the dialog on";
		m_strLogPath = UseTestLogFolder();
		ASSERT_TRUE(CreateFolderPath(m_folder.Sub("program")));
		::setenv("TAVROK_STANDIN_RECORD", m_folder.Sub("record.txt").c_str(), 1);
		m_server.AddReply(std::string("/newer") + kVersionsPath, {200, "1.2.0.0\r\n", true, false});
		m_server.AddReply(std::string("/older") + kVersionsPath, {200, "0.8.7.9", true, false});
	}

	void TearDown() override { ::unsetenv("TAVROK_STANDIN_RECORD"); }

	void InstallStandInGame()
	{
		ASSERT_EQ(::symlink(TAVROK_STANDIN_GAME_PATH, m_folder.Sub("program/tavrok").c_str()), 0);
	}

	// An empty site leads to a closed port, so the version check fails. For resolutions, nullopt
	// leaves the dialog to ask the system for its modes, while an empty vector means that no mode
	// is listed.
	FendrikDialogConfig Config(const std::string& site, std::optional<std::vector<std::string>> resolutions)
	{
		FendrikDialogConfig config;
		config.m_strProgramFolder = m_folder.Sub("program") + "/";
		config.m_strWebServer = site.empty() ? "http://127.0.0.1:" + std::to_string(CTestHttpServer::ClosedPort())
		                                     : m_server.BaseUrl() + site;
		// Both limits stay far below RunDialog's minute, so a stalled download ends before the
		// guard steps in.
		config.m_downloadLimits.m_lConnectTimeoutMs = 2000;
		config.m_downloadLimits.m_lTotalTimeoutMs = 3000;
		config.m_oResolutions = std::move(resolutions);
		return config;
	}

	void Store(const std::map<std::string, uint32_t>& values)
	{
		CRegistryKey key;
		ASSERT_TRUE(key.Create("Software\\CorvasseSoftware\\Tavrok"));
		for (const auto& [name, value] : values)
			ASSERT_TRUE(key.SetDword(name, value));
	}

	// Reads the settings file itself rather than going through the key, so a test sees what really
	// reached the disk.
	std::map<std::string, uint32_t> Stored() const
	{
		return CRegistryKey::ParseValues(
			ReadTextFile(m_folder.Sub("config/registry/Software/CorvasseSoftware/Tavrok.reg")));
	}

	// Waits for the started game to end and gives what it recorded.
	std::string WaitForGameRecord(const CFendrikDlg& dialog)
	{
		// The game is a child of this process and its record is complete only once it has ended,
		// hence the wait before reading. The wait also reaps the child, so this works once per
		// started game. Failures come back as text, which then shows up in the caller's
		// comparison.
		const std::optional<pid_t> pid = dialog.GetLaunchedGamePid();
		if (!pid)
			return "no game started";
		int status = 0;
		if (::waitpid(*pid, &status, 0) != *pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
			return "the game did not end well";
		return ReadTextFile(m_folder.Sub("record.txt"));
	}

	// The record names the working folder with links resolved, and the test folder may itself lie
	// behind a link.
	std::string ProgramFolderRealPath() const
	{
		char* real = ::realpath(m_folder.Sub("program").c_str(), nullptr);
		const std::string path = real ? real : "";
		std::free(real);
		return path;
	}

	// The order matters: m_userFolders is built from m_folder, so it must come after it, and it is
	// destroyed before it.
	CTestFolder m_folder;
	CUserFoldersInTestFolder m_userFolders {m_folder};
	CTestHttpServer m_server;
	std::string m_strLogPath;
};

TEST_F(LauncherDialog, PlayGameStartsTheGameWithTheOptionsSetAndCloses)
{
	InstallStandInGame();
	Store({{"OptionFullscreen", 1}, {"OptionOpenGL", 1}, {"OptionResolution", 1}, {"OptionMusicVolume", 4},
	       {"OptionSFXVolume", 7}});
	CFendrikDlg dialog(Config("/newer", std::vector<std::string> {"1024x768", "1280x1024", "1920x1080"}));
	// Shows that the observer ran to the click; without it, checks that were never reached would
	// go unnoticed.
	bool pressed = false;
	dialog.SetVersionCheckObserver([&] {
		EXPECT_EQ(LabelText(dialog, eControlInstalledVersion), "0.8.8.1");
		EXPECT_EQ(LabelText(dialog, eControlLatestVersion), "1.2.0.0");
		EXPECT_TRUE(IsEnabled(dialog, eControlDownloadUpdate));
		EXPECT_TRUE(gtk_widget_get_visible(dialog.GetControl(eControlVisitForum)));
		EXPECT_TRUE(IsEnabled(dialog, eControlPlayGame));
		EXPECT_TRUE(gtk_widget_has_default(dialog.GetControl(eControlPlayGame)));
		const LauncherDialogState shown = dialog.GetDialogState();
		EXPECT_TRUE(shown.m_bFullscreen);
		EXPECT_TRUE(shown.m_bForceOpenGL);
		EXPECT_TRUE(shown.m_bForceOpenGLEnabled);
		EXPECT_FALSE(shown.m_bDebug);
		EXPECT_EQ(shown.m_iResolutionIndex, 1);
		EXPECT_EQ(shown.m_uiSFXVolume, 7u);
		EXPECT_EQ(shown.m_uiMusicVolume, 4u);

		// Debug goes from off to on and the effects volume from 7 to 3 after the state was read,
		// so the game's arguments must come from the controls and not from the stored values.
		gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlDebug)));
		gtk_range_set_value(GTK_RANGE(dialog.GetControl(eControlSFXVolume)), 3);
		pressed = true;
		gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlPlayGame)));
	});
	RunDialog(dialog);

	ASSERT_TRUE(pressed);
	EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(dialog.GetWindow())));
	// Index 1 of the list is "1280x1024", which gives -WW:1280 and -WH:1024. -D and -VX:3 come
	// from the changes made in the observer, -F and -VM:4 from the stored settings.
	EXPECT_EQ(WaitForGameRecord(dialog), "cwd:" + ProgramFolderRealPath() +
	                                         "\nversion:0.8.8.1\narg:-D\narg:-F\narg:-WW:1280\narg:-WH:1024"
	                                         "\narg:-VX:3\narg:-VM:4\n");
	// Launched was not stored beforehand, so the first start counts it from nothing to 1.
	// Comparing whole maps also catches a value that should not be there.
	const std::map<std::string, uint32_t> expected = {
		{"Launched", 1}, {"OptionDebug", 1}, {"OptionFullscreen", 1}, {"OptionMusicVolume", 4},
		{"OptionOpenGL", 1}, {"OptionResolution", 1}, {"OptionSFXVolume", 3},
	};
	EXPECT_EQ(Stored(), expected);
}

TEST_F(LauncherDialog, EnterOnOpeningStartsTheGameAtTheDefaultSizeWhenNoModeIsListed)
{
	InstallStandInGame();
	CFendrikDlg dialog(Config("", std::vector<std::string> {}));
	dialog.SetVersionCheckObserver([&] {
		EXPECT_EQ(LabelText(dialog, eControlLatestVersion), "Unable to check!");
		EXPECT_FALSE(IsEnabled(dialog, eControlDownloadUpdate));
		EXPECT_FALSE(IsEnabled(dialog, eControlForceOpenGL));
		EXPECT_EQ(dialog.GetDialogState().m_iResolutionIndex, -1);
		SendKey(GTK_WIDGET(dialog.GetWindow()), GDK_KEY_Return);
	});
	// The log may already hold text from earlier, so the search below starts at its present end.
	const size_t logBefore = ReadTextFile(m_strLogPath).size();
	RunDialog(dialog);

	// Nothing was stored, so these are the defaults: windowed, both volumes 10, and 1024 by 768 in
	// place of a selected mode.
	EXPECT_EQ(WaitForGameRecord(dialog), "cwd:" + ProgramFolderRealPath() +
	                                         "\nversion:0.8.8.1\narg:-W\narg:-WW:1024\narg:-WH:768"
	                                         "\narg:-VX:10\narg:-VM:10\n");
	EXPECT_NE(ReadTextFile(m_strLogPath).find("Unable to parse selected game resolution, setting to default.", logBefore),
	          std::string::npos);
	// The index -1 for no selection, kept as an unsigned 32-bit value.
	EXPECT_EQ(Stored().at("OptionResolution"), 0xFFFFFFFFu);
	EXPECT_EQ(Stored().at("OptionSFXVolume"), 10u);
}

TEST_F(LauncherDialog, EnterOnAFocusedButtonPressesItAndElsewhereStartsTheGame)
{
	InstallStandInGame();
	CFendrikDlg dialog(Config("/newer", std::vector<std::string> {"1024x768"}));
	struct Steps
	{
		CFendrikDlg* m_pDialog;
		std::string m_strShown;
		bool m_bGameStartedFirst = false;
	} steps {&dialog, {}, false};
	// The toolkit presses a button that takes Enter a moment later, so the
	// next step follows the click itself.
	g_signal_connect_after(dialog.GetControl(eControlDownloadUpdate), "clicked",
	                       G_CALLBACK(+[](GtkWidget*, gpointer data) {
		                       // Connected to run after the dialog's own handler, so the message
		                       // is already written when the capture ends here.
		                       Steps* s = static_cast<Steps*>(data);
		                       s->m_strShown = testing::internal::GetCapturedStderr();
		                       s->m_bGameStartedFirst = s->m_pDialog->GetLaunchedGamePid().has_value();
		                       // Second half of the test: with the focus on a check box, Enter
		                       // must start the game. The keypad's Enter is used so that both keys
		                       // are covered.
		                       gtk_widget_grab_focus(s->m_pDialog->GetControl(eControlDebug));
		                       SendKey(GTK_WIDGET(s->m_pDialog->GetWindow()), GDK_KEY_KP_Enter);
	                       }),
	                       &steps);
	dialog.SetVersionCheckObserver([&] {
		ASSERT_TRUE(IsEnabled(dialog, eControlDownloadUpdate));
		gtk_widget_grab_focus(dialog.GetControl(eControlDownloadUpdate));
		// The capture stays open across the return to the main loop and is closed in the "clicked"
		// handler above, because the press comes later than the key.
		testing::internal::CaptureStderr();
		SendKey(GTK_WIDGET(dialog.GetWindow()), GDK_KEY_Return);
		EXPECT_FALSE(dialog.GetLaunchedGamePid());
	});
	RunDialog(dialog);

	EXPECT_NE(steps.m_strShown.find("This is a Steam build of Tavrok."), std::string::npos) << steps.m_strShown;
	EXPECT_FALSE(steps.m_bGameStartedFirst);
	EXPECT_NE(WaitForGameRecord(dialog).find("\narg:-WW:1024\narg:-WH:768\n"), std::string::npos);
	EXPECT_EQ(Stored().at("Launched"), 1u);
}

TEST_F(LauncherDialog, AGameThatCannotStartLeavesTheDialogOpenUntilEscape)
{
	Store({{"Launched", 41}});
	CFendrikDlg dialog(Config("/older", std::vector<std::string> {"1024x768"}));
	std::string shown;
	dialog.SetVersionCheckObserver([&] {
		EXPECT_EQ(LabelText(dialog, eControlInstalledVersion), "Error");
		EXPECT_EQ(LabelText(dialog, eControlLatestVersion), "0.8.7.9");
		// Nothing installed counts as older than any valid latest version.
		EXPECT_TRUE(IsEnabled(dialog, eControlDownloadUpdate));
		testing::internal::CaptureStderr();
		gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlPlayGame)));
		shown = testing::internal::GetCapturedStderr();
		EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(dialog.GetWindow())));
		EXPECT_FALSE(dialog.GetLaunchedGamePid());
		SendKey(GTK_WIDGET(dialog.GetWindow()), GDK_KEY_Escape);
	});
	const size_t logBefore = ReadTextFile(m_strLogPath).size();
	RunDialog(dialog);

	EXPECT_NE(shown.find("Unable to launch game, error code [2] returned from OS."), std::string::npos) << shown;
	EXPECT_NE(ReadTextFile(m_strLogPath).find("Unable to launch game, error code [2] returned from OS.", logBefore),
	          std::string::npos);
	// The start is counted although it failed: 41 becomes 42.
	EXPECT_EQ(Stored().at("Launched"), 42u);
	EXPECT_EQ(Stored().at("OptionResolution"), 0u);
}

TEST_F(LauncherDialog, TheCloseBoxStoresWhatWasShownAndFullscreenGovernsOpenGL)
{
	Store({{"OptionFullscreen", 0}, {"OptionOpenGL", 1}, {"OptionDebug", 1}, {"OptionResolution", 2},
	       {"OptionMusicVolume", 2}, {"OptionSFXVolume", 8}});
	CFendrikDlg dialog(Config("/older", std::vector<std::string> {"1024x768", "1280x1024", "1280x720"}));
	std::string shown;
	dialog.SetVersionCheckObserver([&] {
		EXPECT_FALSE(IsEnabled(dialog, eControlForceOpenGL));
		EXPECT_TRUE(IsChecked(dialog, eControlForceOpenGL));
		// Clicked twice, on and off again: the OpenGL box follows with its enabled state but keeps
		// its check mark throughout.
		gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlFullscreen)));
		EXPECT_TRUE(IsEnabled(dialog, eControlForceOpenGL));
		gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlFullscreen)));
		EXPECT_FALSE(IsEnabled(dialog, eControlForceOpenGL));
		EXPECT_TRUE(IsChecked(dialog, eControlForceOpenGL));
		testing::internal::CaptureStderr();
		// Enabled by hand so that the click below does not depend on how the versions compare.
		gtk_widget_set_sensitive(dialog.GetControl(eControlDownloadUpdate), TRUE);
		gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlDownloadUpdate)));
		shown = testing::internal::GetCapturedStderr();
		gtk_window_close(dialog.GetWindow());
	});
	RunDialog(dialog);

	EXPECT_NE(shown.find("This is a Steam build of Tavrok. To get the latest verion, quit the game and launcher"),
	          std::string::npos);
	EXPECT_FALSE(dialog.GetLaunchedGamePid());
	// There is no Launched entry, since closing without pressing Play must not count as a start.
	const std::map<std::string, uint32_t> expected = {
		{"OptionDebug", 1}, {"OptionFullscreen", 0}, {"OptionMusicVolume", 2},
		{"OptionOpenGL", 1}, {"OptionResolution", 2}, {"OptionSFXVolume", 8},
	};
	EXPECT_EQ(Stored(), expected);
}

TEST_F(LauncherDialog, OffersTheDisplayModesOfTheSystem)
{
	InstallStandInGame();
	// The modes differ between displays, so the expected list is asked for at run time.
	const std::vector<std::string> modes = GetDisplayModeList();
	CFendrikDlg dialog(Config("/older", std::nullopt));
	dialog.SetVersionCheckObserver([&] {
		GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(dialog.GetControl(eControlResolution)));
		EXPECT_EQ(static_cast<size_t>(gtk_tree_model_iter_n_children(model, nullptr)), modes.size());
		gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlPlayGame)));
	});
	RunDialog(dialog);

	// Nothing is stored, so the first mode is expected to be selected: "1280x1024" is cut at its
	// 'x' into 1280 and 1024. Without any mode the default size applies.
	std::string size = "arg:-WW:1024\narg:-WH:768\n";
	if (!modes.empty())
	{
		const size_t x = modes[0].find('x');
		size = "arg:-WW:" + modes[0].substr(0, x) + "\narg:-WH:" + modes[0].substr(x + 1) + "\n";
	}
	EXPECT_NE(WaitForGameRecord(dialog).find(size), std::string::npos) << size;
}

TEST_F(LauncherDialog, VisitForumOpensTheForumPageAsOneArgument)
{
	// The page opener found in PATH is the stand-in, which records how it
	// was called.
	ASSERT_TRUE(CreateFolderPath(m_folder.Sub("bin")));
	ASSERT_EQ(::symlink(TAVROK_STANDIN_GAME_PATH, m_folder.Sub("bin/xdg-open").c_str()), 0);
	const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	::setenv("PATH", (m_folder.Sub("bin") + ":" + oldPath).c_str(), 1);
	CFendrikDlg dialog(Config("/older", std::vector<std::string> {"1024x768"}));
	dialog.SetVersionCheckObserver(
		[&] { gtk_button_clicked(GTK_BUTTON(dialog.GetControl(eControlVisitForum))); });
	dialog.SetForumOpenerObserver([&] { dialog.OnCancel(); });
	RunDialog(dialog);
	::setenv("PATH", oldPath.c_str(), 1);

	// Read without a wait, so the test relies on the opener's observer being called after the
	// record was written.
	const std::string record = ReadTextFile(m_folder.Sub("record.txt"));
	// The line break on either side shows that the address arrived whole, as a single argument.
	EXPECT_NE(record.find("\narg:" + m_server.BaseUrl() + "/older/forum/\n"), std::string::npos) << record;
	EXPECT_FALSE(dialog.GetLaunchedGamePid());
}
}
