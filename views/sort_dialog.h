// The sort dialogs: a window's own sort state ("DialogSetSortType") and the
// sort defaults in the settings ("DialogSetDefSort").
#pragma once

#include "config/settings_record.h"
#include "listing/sort.h"

class W_Win;

// Control identifiers shared by both dialogs.
namespace sort_dialog {
constexpr int kTypeGroup = 5010;   // radios 5011..5016: sortType 0..5
constexpr int kOrderGroup = 5020;  // radios 5021..5022: ascending, descending
constexpr int kDirTopGroup = 5030; // defaults: radios 5031..5032, SortDirTop 0..1
constexpr int kDirectories = 5181;
constexpr int kFileAttributes = 5182;  // enables 5183..5187 and 5191..5198
constexpr int kSystem = 5183, kHidden = 5184, kReadOnly = 5185, kPacked = 5186, kExec = 5187;
constexpr int kUser1 = 5191;          // .. 5198
constexpr int kUserText1 = 5201;      // per-window: the user extensions shown, .. 5208
constexpr int kUserEdit1 = 5111;      // defaults: the user extensions edited, .. 5118
constexpr int kColorFirst = 5301;     // defaults: directory .. executable colours, .. 5306
constexpr int kUserColor1 = 5311;     // defaults: user extension colours, .. 5318
constexpr int kUserExtensionMax = 30; // bytes an edited extension may hold
}  // namespace sort_dialog

// Runs the per-window sort dialog over `owner` with `state` shown and the
// user extensions of `settings` beside their check boxes. On OK the sort
// type, order and file-attribute flag are taken over and every group bit the
// dialog shows is set or cleared (other bits stay). Returns true on OK;
// false on Cancel, with `state` unchanged.
bool ShowSortDialog(W_Win* owner, SortState& state, const SettingsRecord& settings);

// Runs the defaults dialog over `owner` on the sort settings: type, order,
// groups, SortDirTop, the user extensions (the part after "*.", at most 30
// bytes; "*." is put back in front) and the group colours. Returns true on
// OK with `settings` updated; false on Cancel, with `settings` unchanged.
bool ShowDefaultSortDialog(W_Win* owner, SettingsRecord& settings);
