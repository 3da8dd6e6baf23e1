// Output of a compile: the C++ source holding the resources and the table
// that registers them, and the depfile for the build.
#pragma once

#include "resource_model.h"

#include <string>
#include <vector>

namespace rc {

// The C++ source of `resources`, compiled from the script `scriptName`.
std::string GenerateSource(const std::vector<Resource>& resources, const std::string& scriptName);

// A Makefile-style depfile: `output` depends on every file in `inputs`.
std::string GenerateDepfile(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace rc
