// The file popup menu of the file list window (the menu resource
// "FileMenu"), opened with the right button.
#pragma once

class FileListWin;

// Tracks the first submenu of "FileMenu" at the mouse position for the
// window's main window, which passes the chosen command on to the list.
void ShowFileMenu(FileListWin& w);
