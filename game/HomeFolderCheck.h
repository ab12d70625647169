#pragma once
#include <string>

// The folders the game writes to during play: its home folder in the
// documents folder, and the saved games' and the log's folders in it. A game
// that cannot write them would lose its play at the first save, so the start
// makes them, proves each can take a new file, and ends before any play when
// one cannot.

// True when the home folder (ending with its separator, as GetHomeFolder
// gives it) and its "Saves" and "logs" folders exist and can be written;
// otherwise the message for the player, naming the first folder that failed
// and the system's reason.
bool CheckHomeFolders(const std::string& homeFolder, std::string& problem);

// The caption of the box that shows that message.
inline constexpr const char* kHomeFolderProblemCaption = "Folder Error";
