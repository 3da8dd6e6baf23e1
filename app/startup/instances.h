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

// The instance numbers the running main windows answer when asked, all asked
// at once under one bounded wait. The windows that gave no answer (a stopped
// instance) go to `silent` when given.
std::vector<int32_t> AskInstanceNumbers(std::vector<HWND>* silent = nullptr);

// The number files "kov_NNN.num" in tempDir: each running instance's holds
// its main window's handle, so an instance that does not answer still keeps
// its number.
// Writes this instance's file (whole, through a temporary). False when it
// could not be written.
bool HoldInstanceNumber(const char* tempDir, int32_t number, HWND mainWindow);
// Removes this instance's file, unless another instance holds the number now.
void ReleaseInstanceNumber(const char* tempDir, int32_t number, HWND mainWindow);
// The numbers held by the `silent` windows' files. Files of instances that
// are gone are removed on the way (start-up calls this under its lock).
std::vector<int32_t> HeldInstanceNumbers(const char* tempDir, const std::vector<HWND>& silent);

// The number for a new instance from the answers of the running ones: one
// more than the largest; 0 when there is none.
int32_t NextInstanceNumber(const std::vector<int32_t>& answers);

// This instance's number: 0 without a previous instance, else
// NextInstanceNumber of the running instances' answers (a silent instance's
// held number counting as its answer), but at least 1.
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
