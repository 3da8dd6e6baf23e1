// The application's profile helpers (its private profile file, or WIN.INI
// when the application says so) and the default printer's name.
#pragma once

#include "framework/w_app.h"

// The name of the application's private profile: the module name cut to
// 8 bytes (between characters) and ".ini", kept in the work buffer. Returns it.
const char* AppProfileName(W_App& app);

// Copies the text of `key` under `section` (null: the module name) of the
// application's profile into `buffer` (`defaultText` when there is none),
// cut between characters. Returns the bytes copied.
int GetAppProfileString(W_App& app, const char* section, const char* key, const char* defaultText, char* buffer,
                        int size);
// The number stored under `key` of `section` (null: the module name), or
// `defaultValue` when there is none.
int GetAppProfileInt(W_App& app, const char* section, const char* key, int defaultValue);
// Stores `value` under `key` of `section` (null: the module name). Returns
// FALSE when the profile cannot be written.
BOOL WriteAppProfileString(W_App& app, const char* section, const char* key, const char* value);
// Stores `value` in decimal under `key` of `section` (null: the module
// name). Returns FALSE when the profile cannot be written.
BOOL WriteAppProfileInt(W_App& app, const char* section, const char* key, int value);

// Copies the [windows] device= entry of WIN.INI up to its first comma into
// `buffer`. This system configures no printer, so unless someone wrote the
// entry the answer is empty. Returns the bytes copied.
int DefaultPrinter(char* buffer, int size);
