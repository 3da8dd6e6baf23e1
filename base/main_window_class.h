// The window class of every instance's main window, by which the instances
// and the pickers find each other.
#pragma once

constexpr char kMainWindowClass[] = "KovraMainWin";
