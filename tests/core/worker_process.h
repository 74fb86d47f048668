#pragma once
// Starting events_file_worker (the second and third processes of the race
// and kill tests) and reading its report.

#include <string>

#include "child_process.h"

// A lock name of this test run's own, so that nothing else in the Wine
// prefix (a notifier, another test) takes part in the contest.
std::string PrivateLockName(const std::string& purpose);

std::string WorkerCommand(const std::string& mode, const std::string& path, const std::string& lock,
                          const std::string& more = "");

// Every line the worker wrote until its output closed; the last one is its
// report.
std::string LastLineOf(ChildProcess& worker);
