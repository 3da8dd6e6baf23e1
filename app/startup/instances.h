// Finding the other running instances: their main windows, their numbers,
// this instance's number and the offset that keeps the windows apart.
#pragma once

#include "win16/types.h"

#include <cstdint>
#include <functional>
#include <vector>

// The top-level windows of class kMainWindowClass, in z-order from the top.
std::vector<HWND> FindInstanceWindows();

// The number of running instances' main windows, this instance's included.
int CountInstances();

// The instance numbers the running main windows answer when asked.
std::vector<int32_t> AskInstanceNumbers();

// The number for a new instance from the answers of the running ones: one
// more than the largest; 0 when there is none.
int32_t NextInstanceNumber(const std::vector<int32_t>& answers);

// This instance's number: 0 without a previous instance, else
// NextInstanceNumber of the running instances' answers, but at least 1.
int32_t FindInstanceNumber(HINSTANCE previousInstance);

// The step between cascaded windows: the caption height plus the frame
// width, less 2.
int CascadeStep();

// The position of a window stored at (`left`, `top`) for instance
// `instanceNumber`: moved right and down by (number mod 5) steps of `step`.
POINT CascadePosition(int left, int top, int32_t instanceNumber, int step);

// Starts another instance of the program in the home directory with
// `arguments` (may be empty). Returns whether it started.
using InstanceStarter = std::function<bool(const char* arguments)>;

// The real starter for saved states: runs the program file in homeDir (with
// the drive retry box); a failure is not reported.
bool StartInstance(const char* arguments);

// The real starter for directory arguments: enters homeDir (with the retry
// box), where a failure shows "Kovra のディレクトリが不適切です" and the
// argument is dropped, then runs the program file with `arguments`.
bool StartInstanceForDirectory(const char* arguments);
