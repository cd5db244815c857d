#pragma once
// Where a program finds the shipped start-up files: share/korvo beside its own
// bin/ folder, so that an installed tree works wherever it is moved to; and its
// modules, in lib/korvo/modules. The build tree is laid out the same way
// (build/bin, build/share/korvo, build/lib/korvo/modules).

#include <filesystem>

namespace korvo {

// The folder holding the running program; empty when the system does not say.
std::filesystem::path ExecutableFolder();

// <executableFolder>/../share/korvo, normalised.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executableFolder);

// InstalledDataFolder(ExecutableFolder()); empty when the program's folder is unknown.
std::filesystem::path InstalledDataFolder();

// <ExecutableFolder()>/../lib/korvo/modules, normalised; empty when the program's folder is unknown.
std::filesystem::path InstalledModuleFolder();

} // namespace korvo
