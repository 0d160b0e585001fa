#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace seven {

// Runs work in a child process of its own and returns what it returned, or
// nullopt when it failed, died or was not done by the deadline, when the
// child is killed. Whatever the work pages in or allocates is gone with the
// child, and nothing it does can keep the caller past the deadline. The
// caller must have no other thread; where no child can be made, work runs
// here instead.
std::optional<std::string> RunInChild(std::function<std::string()> const& work, std::chrono::steady_clock::time_point deadline);

}
