/*
 * Starts a child process through posix_spawn and hands errors back as return values. File actions
 * carry the working folder and attributes carry the signal state, and each is destroyed on every
 * path that set it up. The child gets the caller's environment.
 */
#include "platform/SpawnProcess.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>

extern char** environ;

int SpawnProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingFolder, pid_t* pid)
{
	if (program.empty())
		return ENOENT;
	const std::string mappedFolder = MapPath(workingFolder);
	if (!mappedFolder.empty() && !FolderExists(mappedFolder))
		return ENOENT;

	// Two extra places hold the program name in front and the closing null: arguments {a, b} give
	// {program, a, b, null}. The pointers borrow the callers' strings, so those must stay
	// unchanged until the spawn returns.
	std::vector<char*> argv;
	argv.reserve(arguments.size() + 2);
	argv.push_back(const_cast<char*>(program.c_str()));
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	if (int error = posix_spawn_file_actions_init(&actions); error != 0)
		return error;
	if (!mappedFolder.empty())
	{
		if (int error = posix_spawn_file_actions_addchdir_np(&actions, mappedFolder.c_str()); error != 0)
		{
			posix_spawn_file_actions_destroy(&actions);
			return error;
		}
	}

	// A started program does not inherit the caller's blocked signals or
	// ignored signal dispositions.
	posix_spawnattr_t attributes;
	if (int error = posix_spawnattr_init(&attributes); error != 0)
	{
		posix_spawn_file_actions_destroy(&actions);
		return error;
	}
	sigset_t none;
	sigset_t all;
	sigemptyset(&none);
	sigfillset(&all);
	posix_spawnattr_setsigmask(&attributes, &none);
	posix_spawnattr_setsigdefault(&attributes, &all);
	// Without these flags the mask and the default set above would be ignored.
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

	pid_t child = 0;
	const bool searchPath = program.find('/') == std::string::npos;
	const int error = searchPath
		? posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ)
		: posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
	posix_spawnattr_destroy(&attributes);
	posix_spawn_file_actions_destroy(&actions);
	// On failure *pid keeps its old value.
	if (error == 0 && pid)
		*pid = child;
	return error;
}
