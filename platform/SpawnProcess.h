#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// Starts a program as a new process without a shell: the arguments reach it
// exactly as given, one element each. A program name without a '/' is looked
// up in PATH. The working folder is the new process's current folder (empty
// keeps the caller's); a relative program path is taken from it.
//
// Returns 0 on success and stores the new process id in *pid when asked;
// otherwise the errno that describes why the program could not be started
// (ENOENT for a missing program, EACCES, ENOEXEC, ...). The caller reaps the
// child or leaves it to outlive the caller.
int SpawnProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingFolder, pid_t* pid = nullptr);
