#include "config/settings_record.h"

#include "base/paths.h"
#include "win16/text.h"

#include <cstring>

namespace {

// N comes from the array itself, so the limit follows when a field is resized in the record, and a
// plain pointer is refused at compile time.
template <size_t N>
void SetText(char (&field)[N], const char* text) {
  Cp932CopyCut(field, text, N);
}

// "ＭＳ ゴシック"
const char kDefaultFont[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

}  // namespace

// Save writes the rows in this order, and Load takes the first row whose key begins the line, so
// no key may be the beginning of a later one. The padding is part of the key: the blank in
// "BrowsePos =" is what keeps it apart from "BrowsePosL=". Changing one blank makes existing lines
// unknown, and their fields then keep the values they had. A "c" before the percent sign means one
// byte written as a decimal number; 257 read from the file is stored as 1. SETTINGS_END must stay
// last, because the loops over the table stop there.
const SettingsEntry kMainSettingsTable[] = {
    SETTINGS_HEADER("[Kovra.ini]"),
    SETTINGS_VALUE("WindowsPosL=", "%d", SettingsRecord, WindowsPosL),
    SETTINGS_VALUE("WindowsPosR=", "%d", SettingsRecord, WindowsPosR),
    SETTINGS_VALUE("WindowsPosT=", "%d", SettingsRecord, WindowsPosT),
    SETTINGS_VALUE("WindowsPosB=", "%d", SettingsRecord, WindowsPosB),
    SETTINGS_VALUE("WindowMaximize=", "c%hd", SettingsRecord, WindowMaximize),
    SETTINGS_VALUE("ColorInfoNormal=", "%06lx", SettingsRecord, ColorInfoNormal),
    SETTINGS_VALUE("ColorInfoTitle =", "%06lx", SettingsRecord, ColorInfoTitle),
    SETTINGS_VALUE("ColorInfoWild  =", "%06lx", SettingsRecord, ColorInfoWild),
    SETTINGS_VALUE("ColorInfoLabel =", "%06lx", SettingsRecord, ColorInfoLabel),
    SETTINGS_VALUE("ColorInfoDirec =", "%06lx", SettingsRecord, ColorInfoDirec),
    SETTINGS_VALUE("ColorInfoWatch =", "%06lx", SettingsRecord, ColorInfoWatch),
    SETTINGS_VALUE("ColorNormal=", "%06lx", SettingsRecord, ColorNormal),
    SETTINGS_VALUE("ColorRDOnly=", "%06lx", SettingsRecord, ColorRDOnly),
    SETTINGS_VALUE("ColorHidden=", "%06lx", SettingsRecord, ColorHidden),
    SETTINGS_VALUE("ColorSystem=", "%06lx", SettingsRecord, ColorSystem),
    SETTINGS_VALUE("ColorDirec =", "%06lx", SettingsRecord, ColorDirec),
    SETTINGS_VALUE("ColorPack  =", "%06lx", SettingsRecord, ColorPack),
    SETTINGS_VALUE("ColorExec  =", "%06lx", SettingsRecord, ColorExec),
    SETTINGS_VALUE("ColorUser1 =", "%06lx", SettingsRecord, ColorUser1),
    SETTINGS_VALUE("ColorUser2 =", "%06lx", SettingsRecord, ColorUser2),
    SETTINGS_VALUE("ColorUser3 =", "%06lx", SettingsRecord, ColorUser3),
    SETTINGS_VALUE("ColorUser4 =", "%06lx", SettingsRecord, ColorUser4),
    SETTINGS_VALUE("ColorUser5 =", "%06lx", SettingsRecord, ColorUser5),
    SETTINGS_VALUE("ColorUser6 =", "%06lx", SettingsRecord, ColorUser6),
    SETTINGS_VALUE("ColorUser7 =", "%06lx", SettingsRecord, ColorUser7),
    SETTINGS_VALUE("ColorUser8 =", "%06lx", SettingsRecord, ColorUser8),
    SETTINGS_VALUE("ColorMark  =", "%06lx", SettingsRecord, ColorMark),
    SETTINGS_VALUE("ColorBack  =", "%06lx", SettingsRecord, ColorBack),
    SETTINGS_VALUE("ColorPkBack=", "%06lx", SettingsRecord, ColorPkBack),
    SETTINGS_VALUE("FileSystem =", "c%hd", SettingsRecord, FileSystem),
    SETTINGS_VALUE("FileHidden =", "c%hd", SettingsRecord, FileHidden),
    SETTINGS_VALUE("FileSize   =", "c%hd", SettingsRecord, FileSize),
    SETTINGS_VALUE("FileDate   =", "c%hd", SettingsRecord, FileDate),
    SETTINGS_VALUE("FileTime   =", "c%hd", SettingsRecord, FileTime),
    SETTINGS_VALUE("FileAttr   =", "c%hd", SettingsRecord, FileAttr),
    SETTINGS_VALUE("FilePrec   =", "c%hd", SettingsRecord, FilePrec),
    SETTINGS_VALUE("SortType   =", "%d", SettingsRecord, SortType),
    SETTINGS_VALUE("SortOrder  =", "%d", SettingsRecord, SortOrder),
    SETTINGS_VALUE("SortDirTop =", "%d", SettingsRecord, SortDirTop),
    SETTINGS_VALUE("SortDirec  =", "%d", SettingsRecord, SortDirec),
    SETTINGS_VALUE("SortFileAtr=", "%d", SettingsRecord, SortFileAtr),
    SETTINGS_VALUE("SortSystem =", "%d", SettingsRecord, SortSystem),
    SETTINGS_VALUE("SortHidden =", "%d", SettingsRecord, SortHidden),
    SETTINGS_VALUE("SortRDOnly =", "%d", SettingsRecord, SortRDOnly),
    SETTINGS_VALUE("SortPacked =", "c%hd", SettingsRecord, SortPacked),
    SETTINGS_VALUE("SortExe    =", "c%hd", SettingsRecord, SortExe),
    SETTINGS_VALUE("SortUser1  =", "%d", SettingsRecord, SortUser1),
    SETTINGS_VALUE("SortUser2  =", "%d", SettingsRecord, SortUser2),
    SETTINGS_VALUE("SortUser3  =", "%d", SettingsRecord, SortUser3),
    SETTINGS_VALUE("SortUser4  =", "%d", SettingsRecord, SortUser4),
    SETTINGS_VALUE("SortUser5  =", "%d", SettingsRecord, SortUser5),
    SETTINGS_VALUE("SortUser6  =", "%d", SettingsRecord, SortUser6),
    SETTINGS_VALUE("SortUser7  =", "%d", SettingsRecord, SortUser7),
    SETTINGS_VALUE("SortUser8  =", "%d", SettingsRecord, SortUser8),
    SETTINGS_VALUE("SortUserS1 =", "%S", SettingsRecord, SortUserS1),
    SETTINGS_VALUE("SortUserS2 =", "%S", SettingsRecord, SortUserS2),
    SETTINGS_VALUE("SortUserS3 =", "%S", SettingsRecord, SortUserS3),
    SETTINGS_VALUE("SortUserS4 =", "%S", SettingsRecord, SortUserS4),
    SETTINGS_VALUE("SortUserS5 =", "%S", SettingsRecord, SortUserS5),
    SETTINGS_VALUE("SortUserS6 =", "%S", SettingsRecord, SortUserS6),
    SETTINGS_VALUE("SortUserS7 =", "%S", SettingsRecord, SortUserS7),
    SETTINGS_VALUE("SortUserS8 =", "%S", SettingsRecord, SortUserS8),
    SETTINGS_VALUE("NumDir1  =", "%S", SettingsRecord, NumDir1),
    SETTINGS_VALUE("NumDir2  =", "%S", SettingsRecord, NumDir2),
    SETTINGS_VALUE("NumDir3  =", "%S", SettingsRecord, NumDir3),
    SETTINGS_VALUE("NumDir4  =", "%S", SettingsRecord, NumDir4),
    SETTINGS_VALUE("NumDir5  =", "%S", SettingsRecord, NumDir5),
    SETTINGS_VALUE("NumDir6  =", "%S", SettingsRecord, NumDir6),
    SETTINGS_VALUE("NumDir7  =", "%S", SettingsRecord, NumDir7),
    SETTINGS_VALUE("NumDir8  =", "%S", SettingsRecord, NumDir8),
    SETTINGS_VALUE("NumDir9  =", "%S", SettingsRecord, NumDir9),
    SETTINGS_VALUE("EditorFile =", "%S", SettingsRecord, EditorFile),
    SETTINGS_VALUE("EditorOpti =", "%S", SettingsRecord, EditorOpti),
    SETTINGS_VALUE("ViewerFile =", "%S", SettingsRecord, ViewerFile),
    SETTINGS_VALUE("ViewerOpti =", "%S", SettingsRecord, ViewerOpti),
    SETTINGS_VALUE("DefViewRet =", "c%hd", SettingsRecord, DefViewRet),
    SETTINGS_VALUE("DefEditRet =", "c%hd", SettingsRecord, DefEditRet),
    SETTINGS_VALUE("DefViewSingle =", "c%hd", SettingsRecord, DefViewSingle),
    SETTINGS_VALUE("DefViewMulti  =", "c%hd", SettingsRecord, DefViewMulti),
    SETTINGS_VALUE("DefEditSingle =", "c%hd", SettingsRecord, DefEditSingle),
    SETTINGS_VALUE("DefEditMulti  =", "c%hd", SettingsRecord, DefEditMulti),
    SETTINGS_VALUE("FileLenAuto=", "c%hd", SettingsRecord, FileLenAuto),
    SETTINGS_VALUE("FileHeadLen=", "%d", SettingsRecord, FileHeadLen),
    SETTINGS_VALUE("FileExtLen =", "%d", SettingsRecord, FileExtLen),
    SETTINGS_VALUE("ExtSeparate=", "c%hd", SettingsRecord, ExtSeparate),
    SETTINGS_VALUE("ScrollHalf =", "c%hd", SettingsRecord, ScrollHalf),
    SETTINGS_VALUE("TreeScrollHalf =", "c%hd", SettingsRecord, TreeScrollHalf),
    SETTINGS_VALUE("MarkDirec  =", "c%hd", SettingsRecord, MarkDirec),
    SETTINGS_VALUE("PathHistAll=", "c%hd", SettingsRecord, PathHistAll),
    SETTINGS_VALUE("ChkDelDir  =", "c%hd", SettingsRecord, ChkDelDir),
    SETTINGS_VALUE("ChkDelSys  =", "c%hd", SettingsRecord, ChkDelSys),
    SETTINGS_VALUE("DelDefKey  =", "%d", SettingsRecord, DelDefKey),
    SETTINGS_VALUE("DelMethod  =", "c%hd", SettingsRecord, DelMethod),
    SETTINGS_VALUE("DelNext    =", "c%hd", SettingsRecord, DelNext),
    SETTINGS_VALUE("CheckMove  =", "c%hd", SettingsRecord, CheckMove),
    SETTINGS_VALUE("ClrRDO_CD  =", "c%hd", SettingsRecord, ClrRDO_CD),
    SETTINGS_VALUE("OW_Check   =", "c%hd", SettingsRecord, OW_Check),
    SETTINGS_VALUE("OW_Method  =", "%d", SettingsRecord, OW_Method),
    SETTINGS_VALUE("OW_Next    =", "c%hd", SettingsRecord, OW_Next),
    SETTINGS_VALUE("DefDirInput=", "%d", SettingsRecord, DefDirInput),
    SETTINGS_VALUE("ChkPackedExe=", "c%d", SettingsRecord, ChkPackedExe),
    SETTINGS_VALUE("Cylindrical=", "c%hd", SettingsRecord, Cylindrical),
    SETTINGS_VALUE("DirEndMark =", "%c", SettingsRecord, DirEndMark),
    SETTINGS_VALUE("BrowseByTree=", "c%hd", SettingsRecord, BrowseByTree),
    SETTINGS_VALUE("TreeLZH    =", "c%hd", SettingsRecord, TreeLZH),
    SETTINGS_VALUE("SaveStatus =", "c%hd", SettingsRecord, SaveStatus),
    SETTINGS_VALUE("UpdateCheck=", "c%hd", SettingsRecord, UpdateCheck),
    SETTINGS_VALUE("InfoWinType=", "%d", SettingsRecord, InfoWinType),
    SETTINGS_VALUE("InfoWatch  =", "c%hd", SettingsRecord, InfoWatch),
    SETTINGS_VALUE("InfoAWatch =", "c%hd", SettingsRecord, InfoAWatch),
    SETTINGS_VALUE("ToolBar    =", "c%hd", SettingsRecord, ToolBar),
    SETTINGS_VALUE("DriveBar   =", "c%hd", SettingsRecord, DriveBar),
    SETTINGS_VALUE("InfoFontName=", "%S", SettingsRecord, InfoFontName),
    SETTINGS_VALUE("InfoFontSize=", "%d", SettingsRecord, InfoFontSize),
    SETTINGS_VALUE("ListFontName=", "%S", SettingsRecord, ListFontName),
    SETTINGS_VALUE("ListFontSize=", "%d", SettingsRecord, ListFontSize),
    SETTINGS_VALUE("TreeFontName=", "%S", SettingsRecord, TreeFontName),
    SETTINGS_VALUE("TreeFontSize=", "%d", SettingsRecord, TreeFontSize),
    SETTINGS_VALUE("TipHelp    =", "c%hd", SettingsRecord, TipHelp),
    SETTINGS_VALUE("UnlhaDlg   =", "c%hd", SettingsRecord, UnlhaDlg),
    SETTINGS_VALUE("UseCtl3d   =", "c%hd", SettingsRecord, UseCtl3d),
    SETTINGS_VALUE("BrowsePos =", "c%hd", SettingsRecord, BrowsePos),
    SETTINGS_VALUE("BrowsePosL=", "%d", SettingsRecord, BrowsePosL),
    SETTINGS_VALUE("BrowsePosR=", "%d", SettingsRecord, BrowsePosR),
    SETTINGS_VALUE("BrowsePosT=", "%d", SettingsRecord, BrowsePosT),
    SETTINGS_VALUE("BrowsePosB=", "%d", SettingsRecord, BrowsePosB),
    SETTINGS_VALUE("TreePos   =", "c%hd", SettingsRecord, TreePos),
    SETTINGS_VALUE("TreePosL  =", "%d", SettingsRecord, TreePosL),
    SETTINGS_VALUE("TreePosR  =", "%d", SettingsRecord, TreePosR),
    SETTINGS_VALUE("TreePosT  =", "%d", SettingsRecord, TreePosT),
    SETTINGS_VALUE("TreePosB  =", "%d", SettingsRecord, TreePosB),
    SETTINGS_VALUE("MsgEditPacked=", "c%hd", SettingsRecord, MsgEditPacked),
    SETTINGS_VALUE("KeyMapFile =", "%S", SettingsRecord, KeyMapFile),
    SETTINGS_FOOTER("-- end of kovra.ini --"),
    SETTINGS_END(),
};

// `homeDir` goes only into the key map path and `desktop` only into the window rectangle; no
// settings are read here. The values matter beyond the first run: a key missing from an older file
// leaves its default standing at the first load.
SettingsRecord CreateDefaultSettings(const char* homeDir, const DesktopRect& desktop) {
  SettingsRecord r;
  // Clears the whole record first, so a setting not assigned below starts at 0 or as empty text,
  // for instance SortType, BrowseByTree and EditorOpti. This is valid only while the record is
  // plain data; a member such as std::string would be corrupted. DirEndMark stays 0 as well, which
  // Save writes as nothing after the key and its blank, and Load then leaves the field alone.
  std::memset(&r, 0, sizeof r);
  int width = desktop.right - desktop.left;
  int height = desktop.bottom - desktop.top;
  // The window keeps a margin of one sixteenth of the desktop on each side. For a desktop from (0,
  // 0) to (800, 600) the margins are 50 and 37, as the division drops the half of 37.5, so the
  // window runs from 50 to 750 across and from 37 to 563 down. Starting from the desktop's own
  // edges keeps this right when it does not begin at 0. The results must fit in 16 bits.
  r.WindowsPosL = static_cast<int16_t>(desktop.left + width / 16);
  r.WindowsPosR = static_cast<int16_t>(desktop.right - width / 16);
  r.WindowsPosT = static_cast<int16_t>(desktop.top + height / 16);
  r.WindowsPosB = static_cast<int16_t>(desktop.bottom - height / 16);
  // Colours go to the file as six hexadecimal digits without a prefix, so 0x008000 becomes
  // "008000". Reading takes at most six digits, so a value above 0xffffff would not survive a save
  // and a load. ColorInfoNormal and ColorBack are not assigned here; they stay 0 and are written
  // as "000000".
  r.ColorInfoTitle = 0x800000;
  r.ColorInfoWild = 0x008000;
  r.ColorInfoLabel = 0x008000;
  r.ColorInfoDirec = 0x800000;
  r.ColorInfoWatch = 0x800000;
  r.ColorNormal = 0xffffff;
  r.ColorRDOnly = 0x00ff00;
  r.ColorHidden = 0x800000;
  r.ColorSystem = 0x800080;
  r.ColorDirec = 0xffff00;
  r.ColorPack = 0xff8080;
  r.ColorExec = 0x00ffff;
  r.ColorUser1 = 0x80ff80;
  r.ColorUser2 = 0xffffff;
  r.ColorUser3 = 0xffffff;
  r.ColorUser4 = 0xffffff;
  r.ColorUser5 = 0xffffff;
  r.ColorUser6 = 0xffffff;
  r.ColorUser7 = 0xc0c0c0;
  r.ColorUser8 = 0x808080;
  r.ColorMark = 0x00ffff;
  r.ColorPkBack = 0x280000;
  r.SortDirec = 1;
  r.SortFileAtr = 1;
  r.SortSystem = 1;
  r.SortHidden = 1;
  r.SortRDOnly = 1;
  r.SortPacked = 1;
  r.SortExe = 1;
  // SortUser2 to SortUser6 stay 0, and their texts below all hold the same "*.___".
  r.SortUser1 = 1;
  r.SortUser7 = 1;
  r.SortUser8 = 1;
  // The "%S" rows read the rest of the line, drop leading blanks and keep inner ones, up to the
  // field's size less one byte for the NUL. A default that began with a blank would therefore come
  // back changed after a save and a load.
  SetText(r.SortUserS1, "*.hlp");
  SetText(r.SortUserS2, "*.___");
  SetText(r.SortUserS3, "*.___");
  SetText(r.SortUserS4, "*.___");
  SetText(r.SortUserS5, "*.___");
  SetText(r.SortUserS6, "*.___");
  SetText(r.SortUserS7, "*.tmp");
  SetText(r.SortUserS8, "*.bak");
  SetText(r.NumDir1, "A:");
  SetText(r.NumDir2, "B:");
  SetText(r.NumDir3, "C:");
  SetText(r.NumDir4, "D:");
  SetText(r.NumDir5, "E:");
  SetText(r.NumDir6, "F:");
  SetText(r.NumDir7, "G:");
  SetText(r.NumDir8, "H:");
  SetText(r.NumDir9, "I:");
  // A line in the file with this key and no value replaces the default with empty text. Number
  // rows differ: a value that cannot be parsed leaves the field as it was.
  SetText(r.EditorFile, "notepad.exe");
  SetText(r.ViewerFile, "notepad.exe");
  r.DefViewSingle = 1;
  r.DefEditSingle = 1;
  r.FileLenAuto = 1;
  // 8 and 3 are the lengths of the name and the extension in a DOS file name.
  r.FileHeadLen = 8;
  r.FileExtLen = 3;
  r.ExtSeparate = 1;
  r.ScrollHalf = 1;
  r.TreeScrollHalf = 1;
  r.MarkDirec = 1;
  r.ChkDelDir = 1;
  r.ChkDelSys = 1;
  r.CheckMove = 1;
  r.ClrRDO_CD = 1;
  r.OW_Check = 1;
  r.OW_Method = 5;
  // Its row has the format "c%d" where the other byte settings have "c%hd"; both are handled
  // alike, because the leading "c" alone selects the one-byte path.
  r.ChkPackedExe = 1;
  r.Cylindrical = 1;
  r.SaveStatus = 1;
  r.UpdateCheck = 1;
  r.InfoWatch = 1;
  r.ToolBar = 1;
  r.DriveBar = 1;
  SetText(r.InfoFontName, kDefaultFont);
  // The font sizes are negative, so their fields must be signed. Save extends the sign from the
  // field's top bit: a 16-bit field holding 0xFFF3 is written as "-13". Load keeps the low bytes
  // of the number it reads, which gives the same value back.
  r.InfoFontSize = -13;
  SetText(r.ListFontName, kDefaultFont);
  r.ListFontSize = -16;
  SetText(r.TreeFontName, kDefaultFont);
  r.TreeFontSize = -13;
  r.TipHelp = 1;
  r.UnlhaDlg = 1;
  r.UseCtl3d = 1;
  r.MsgEditPacked = 1;
  // JoinPath builds the path directly in the field. When it reports failure the text is emptied,
  // so later code finds no path rather than whatever the buffer holds. Saving then writes the key
  // with nothing after its blank, and loading that line gives empty text again.
  if (!JoinPath(r.KeyMapFile, homeDir, "KOVRA16.KEY")) r.KeyMapFile[0] = '\0';
  return r;
}
