// Every user setting: one field per key of KOVRA16.INI, the table that binds
// the file's lines to the fields, and the defaults.
#pragma once

#include "config/settings_file.h"

#include <cstdint>

// A field's name is its key without blanks and "=". Flags are 16-bit fields
// of which the file keeps the low byte; colours are 0x00BBGGRR.
struct SettingsRecord {
  int16_t WindowsPosL;
  int16_t WindowsPosR;
  int16_t WindowsPosT;
  int16_t WindowsPosB;
  int16_t WindowMaximize;
  uint32_t ColorInfoNormal;
  uint32_t ColorInfoTitle;
  uint32_t ColorInfoWild;
  uint32_t ColorInfoLabel;
  uint32_t ColorInfoDirec;
  uint32_t ColorInfoWatch;
  uint32_t ColorNormal;
  uint32_t ColorRDOnly;
  uint32_t ColorHidden;
  uint32_t ColorSystem;
  uint32_t ColorDirec;
  uint32_t ColorPack;
  uint32_t ColorExec;
  uint32_t ColorUser1;
  uint32_t ColorUser2;
  uint32_t ColorUser3;
  uint32_t ColorUser4;
  uint32_t ColorUser5;
  uint32_t ColorUser6;
  uint32_t ColorUser7;
  uint32_t ColorUser8;
  uint32_t ColorMark;
  uint32_t ColorBack;
  uint32_t ColorPkBack;
  int16_t FileSystem;
  int16_t FileHidden;
  int16_t FileSize;
  int16_t FileDate;
  int16_t FileTime;
  int16_t FileAttr;
  int16_t FilePrec;
  int16_t SortType;
  int16_t SortOrder;
  int16_t SortDirTop;
  int16_t SortDirec;
  int16_t SortFileAtr;
  int16_t SortSystem;
  int16_t SortHidden;
  int16_t SortRDOnly;
  int16_t SortPacked;
  int16_t SortExe;
  int16_t SortUser1;
  int16_t SortUser2;
  int16_t SortUser3;
  int16_t SortUser4;
  int16_t SortUser5;
  int16_t SortUser6;
  int16_t SortUser7;
  int16_t SortUser8;
  char SortUserS1[33];
  char SortUserS2[33];
  char SortUserS3[33];
  char SortUserS4[33];
  char SortUserS5[33];
  char SortUserS6[33];
  char SortUserS7[33];
  char SortUserS8[33];
  char NumDir1[262];
  char NumDir2[262];
  char NumDir3[262];
  char NumDir4[262];
  char NumDir5[262];
  char NumDir6[262];
  char NumDir7[262];
  char NumDir8[262];
  char NumDir9[262];
  char EditorFile[304];
  char EditorOpti[262];
  char ViewerFile[304];
  char ViewerOpti[262];
  int16_t DefViewRet;
  int16_t DefEditRet;
  int16_t DefViewSingle;
  int16_t DefViewMulti;
  int16_t DefEditSingle;
  int16_t DefEditMulti;
  int16_t FileLenAuto;
  int16_t FileHeadLen;
  int16_t FileExtLen;
  int16_t ExtSeparate;
  int16_t ScrollHalf;
  int16_t TreeScrollHalf;
  int16_t MarkDirec;
  int16_t PathHistAll;
  int16_t ChkDelDir;
  int16_t ChkDelSys;
  int16_t DelDefKey;
  int16_t DelMethod;
  int16_t DelNext;
  int16_t CheckMove;
  int16_t ClrRDO_CD;
  int16_t OW_Check;
  int16_t OW_Method;
  int16_t OW_Next;
  int16_t DefDirInput;
  int16_t ChkPackedExe;
  int16_t Cylindrical;
  char DirEndMark;
  int16_t BrowseByTree;
  int16_t TreeLZH;
  int16_t SaveStatus;
  int16_t UpdateCheck;
  int16_t InfoWinType;
  int16_t InfoWatch;
  int16_t InfoAWatch;
  int16_t ToolBar;
  int16_t DriveBar;
  char InfoFontName[32];
  int16_t InfoFontSize;
  char ListFontName[32];
  int16_t ListFontSize;
  char TreeFontName[32];
  int16_t TreeFontSize;
  int16_t TipHelp;
  int16_t UnlhaDlg;
  int16_t UseCtl3d;
  int16_t BrowsePos;
  int16_t BrowsePosL;
  int16_t BrowsePosR;
  int16_t BrowsePosT;
  int16_t BrowsePosB;
  int16_t TreePos;
  int16_t TreePosL;
  int16_t TreePosR;
  int16_t TreePosT;
  int16_t TreePosB;
  int16_t MsgEditPacked;
  char KeyMapFile[304];
};

// The lines of KOVRA16.INI in file order: header, every key, footer.
extern const SettingsEntry kMainSettingsTable[];

// A screen rectangle (the desktop's, for the default window position).
struct DesktopRect {
  int left, top, right, bottom;
};

// A zero-filled record with every default set: the window rectangle inset by
// a sixteenth of the desktop on each side, the "ＭＳ ゴシック" fonts, and the
// key map file `homeDir`\KOVRA16.KEY.
SettingsRecord CreateDefaultSettings(const char* homeDir, const DesktopRect& desktop);
