// Messages to the main windows of the running instances, this one's and the
// others', found on the desktop by their class. A window of another process
// is reached through the desktop; a send to a stopped instance gives up
// after the desktop's bound and answers 0.
#pragma once

#include "framework/w_enumw.h"
#include "win16/types.h"

#include <vector>

// The main windows of every running instance, in enumeration order.
std::vector<HWND> InstanceMainWindows();
// True for a main window of this process.
bool IsOwnInstanceWindow(HWND hwnd);

// Posts the message to every other instance's main window.
void PostToOtherInstances(UINT message, WPARAM wParam, LPARAM lParam);
// Posts it to the others, then to this instance's main window.
void PostToAllInstances(UINT message, WPARAM wParam, LPARAM lParam);
// Sends it to every other instance's main window; returns the answers with
// their windows, in enumeration order.
std::vector<std::pair<HWND, LRESULT>> SendToOtherInstances(UINT message, WPARAM wParam, LPARAM lParam);
// Sends it to the others, then to this instance's main window.
std::vector<std::pair<HWND, LRESULT>> SendToAllInstances(UINT message, WPARAM wParam, LPARAM lParam);
