// The texts of the detailed information, in cp932 (each with its UTF-8 form
// above it).
#pragma once

namespace details_text {

// ﾌｧｲﾙが存在しません\r\n
inline constexpr char kNotFound[] = "\xCC\xA7\xB2\xD9\x82\xAA\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\r\n";
// ﾌｧｲﾙ 名：
inline constexpr char kNotFoundName[] = "\xCC\xA7\xB2\xD9 \x96\xBC\x81" "F";
// ﾃﾞｨﾚｸﾄﾘ名  \t：
inline constexpr char kDirectoryName[] = "\xC3\xDE\xA8\xDA\xB8\xC4\xD8\x96\xBC  \t\x81" "F";
// ﾌｧｲﾙ 名    \t：
inline constexpr char kFileName[] = "\xCC\xA7\xB2\xD9 \x96\xBC    \t\x81" "F";
// ﾌﾙﾊﾟｽ 名   \t：
inline constexpr char kFullPath[] = "\xCC\xD9\xCA\xDF\xBD \x96\xBC   \t\x81" "F";
// 属性       \t：
inline constexpr char kAttributes[] = "\x91\xAE\x90\xAB       \t\x81" "F";
// 書き込み禁止　
inline constexpr char kReadOnly[] = "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x8B\xD6\x8E~\x81@";
// 隠し　
inline constexpr char kHidden[] = "\x89" "B\x82\xB5\x81@";
// ｼｽﾃﾑ　
inline constexpr char kSystem[] = "\xBC\xBD\xC3\xD1\x81@";
// ｱｰｶｲﾌﾞ　
inline constexpr char kArchive[] = "\xB1\xB0\xB6\xB2\xCC\xDE\x81@";
// ﾃﾞｨﾚｸﾄﾘ　
inline constexpr char kDirectory[] = "\xC3\xDE\xA8\xDA\xB8\xC4\xD8\x81@";
// なし
inline constexpr char kNone[] = "\x82\xC8\x82\xB5";
// ｻｲｽﾞ       \t：
inline constexpr char kSize[] = "\xBB\xB2\xBD\xDE       \t\x81" "F";
// 全ﾌｧｲﾙ数   \t：%lu 個
inline constexpr char kFileCount[] = "\x91S\xCC\xA7\xB2\xD9\x90\x94   \t\x81" "F%lu \x8C\xC2";
// 全ﾌｧｲﾙ容量 \t：
inline constexpr char kTotalSize[] = "\x91S\xCC\xA7\xB2\xD9\x97" "e\x97\xCA \t\x81" "F";
// 使用ｸﾗｽﾀ量\t：
inline constexpr char kClusterSize[] = "\x8Eg\x97p\xB8\xD7\xBD\xC0\x97\xCA\t\x81" "F";
// ﾄﾞﾗｲﾌﾞ全容量\t：
inline constexpr char kDriveCapacity[] = "\xC4\xDE\xD7\xB2\xCC\xDE\x91S\x97" "e\x97\xCA\t\x81" "F";
// 最終書込   \t：%4u.%02u.%02u.  %2u:%02u:%02u\r\n
inline constexpr char kLastWrite[] = "\x8D\xC5\x8FI\x8F\x91\x8D\x9E   \t\x81" "F%4u.%02u.%02u.  %2u:%02u:%02u\r\n";
// 追加情報：\r\n
inline constexpr char kMore[] = "\x92\xC7\x89\xC1\x8F\xEE\x95\xF1\x81" "F\r\n";
//   MS-DOS 実行ﾌｧｲﾙ\r\n
inline constexpr char kDosExe[] = "  MS-DOS \x8E\xC0\x8Ds\xCC\xA7\xB2\xD9\r\n";
//   Win16 実行ﾌｧｲﾙ\r\n
inline constexpr char kWin16Exe[] = "  Win16 \x8E\xC0\x8Ds\xCC\xA7\xB2\xD9\r\n";
//   Win32 実行ﾌｧｲﾙ\r\n
inline constexpr char kWin32Exe[] = "  Win32 \x8E\xC0\x8Ds\xCC\xA7\xB2\xD9\r\n";
//   形式不明 実行ﾌｧｲﾙ\r\n
inline constexpr char kUnknownExe[] = "  \x8C\x60\x8E\xAE\x95s\x96\xBE \x8E\xC0\x8Ds\xCC\xA7\xB2\xD9\r\n";
//   LZH 形式圧縮ファイル\r\n
inline constexpr char kLzh[] = "  LZH \x8C\x60\x8E\xAE\x88\xB3\x8Fk\x83t\x83@\x83" "C\x83\x8B\r\n";
//   LZH 形式圧縮ファイルの可能性【データ破損】\r\n
inline constexpr char kLzhDamaged[] = "  LZH \x8C\x60\x8E\xAE\x88\xB3\x8Fk\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x89\xC2\x94\\\x90\xAB\x81y\x83" "f\x81[\x83^\x94j\x91\xB9\x81z\r\n";
//   Kovra関連づけビュワー：
inline constexpr char kViewer[] = "  Kovra\x8A\xD6\x98" "A\x82\xC3\x82\xAF\x83r\x83\x85\x83\x8F\x81[\x81" "F";
//   Kovra関連づけエディタ：
inline constexpr char kEditor[] = "  Kovra\x8A\xD6\x98" "A\x82\xC3\x82\xAF\x83G\x83" "f\x83" "B\x83^\x81" "F";
//   Windows標準関連づけ：
inline constexpr char kWindowsAssociation[] = "  Windows\x95W\x8F\x80\x8A\xD6\x98" "A\x82\xC3\x82\xAF\x81" "F";
//   なし\r\n
inline constexpr char kNoMore[] = "  \x82\xC8\x82\xB5\r\n";
// 指定のﾄﾞﾗｲﾌﾞは接続されていません\r\n
inline constexpr char kDriveAbsent[] = "\x8Ew\x92\xE8\x82\xCC\xC4\xDE\xD7\xB2\xCC\xDE\x82\xCD\x90\xDA\x91\xB1\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\r\n";
// ﾄﾞﾗｲﾌﾞ ：  
inline constexpr char kDriveAbsentName[] = "\xC4\xDE\xD7\xB2\xCC\xDE \x81" "F  ";
// ﾄﾞﾗｲﾌﾞ \t\t： 
inline constexpr char kDrive[] = "\xC4\xDE\xD7\xB2\xCC\xDE \t\t\x81" "F ";
// ﾄﾞﾗｲﾌﾞの種類 \t： 
inline constexpr char kDriveKind[] = "\xC4\xDE\xD7\xB2\xCC\xDE\x82\xCC\x8E\xED\x97\xDE \t\x81" "F ";
// 固定
inline constexpr char kKindFixed[] = "\x8C\xC5\x92\xE8";
// ﾘﾑｰﾊﾞﾌﾞﾙ（交換可能）
inline constexpr char kKindRemovable[] = "\xD8\xD1\xB0\xCA\xDE\xCC\xDE\xD9\x81i\x8C\xF0\x8A\xB7\x89\xC2\x94\\\x81j";
// ﾘﾓｰﾄ
inline constexpr char kKindRemote[] = "\xD8\xD3\xB0\xC4";
// CD-ROM
inline constexpr char kKindCdRom[] = "CD-ROM";
// RAM ﾃﾞｨｽｸ
inline constexpr char kKindRamDisk[] = "RAM \xC3\xDE\xA8\xBD\xB8";
// 不明
inline constexpr char kKindUnknown[] = "\x95s\x96\xBE";
// ｾｸﾀ当たりのﾊﾞｲﾄ数\t：%8lu Byte/Sector\r\n
inline constexpr char kBytesPerSector[] = "\xBE\xB8\xC0\x93\x96\x82\xBD\x82\xE8\x82\xCC\xCA\xDE\xB2\xC4\x90\x94\t\x81" "F%8lu Byte/Sector\r\n";
// ｸﾗｽﾀ当たりのｾｸﾀ数\t：%8lu Sector/Cluster\r\n
inline constexpr char kSectorsPerCluster[] = "\xB8\xD7\xBD\xC0\x93\x96\x82\xBD\x82\xE8\x82\xCC\xBE\xB8\xC0\x90\x94\t\x81" "F%8lu Sector/Cluster\r\n";
// ｸﾗｽﾀ総数 \t\t：%8lu Cluster\r\n
inline constexpr char kClusters[] = "\xB8\xD7\xBD\xC0\x91\x8D\x90\x94 \t\t\x81" "F%8lu Cluster\r\n";
// 空ｸﾗｽﾀ数 \t\t：%8lu Cluster\r\n
inline constexpr char kFreeClusters[] = "\x8B\xF3\xB8\xD7\xBD\xC0\x90\x94 \t\t\x81" "F%8lu Cluster\r\n";
// 全容量　　　　　\t：%14s Byte\r\n
inline constexpr char kCapacity[] = "\x91S\x97" "e\x97\xCA\x81@\x81@\x81@\x81@\x81@\t\x81" "F%14s Byte\r\n";
// 空容量　　　　　\t：%14s Byte\r\n
inline constexpr char kFree[] = "\x8B\xF3\x97" "e\x97\xCA\x81@\x81@\x81@\x81@\x81@\t\x81" "F%14s Byte\r\n";
// 使用率　　　　　\t： %5.1lf %%\r\n
inline constexpr char kUsage[] = "\x8Eg\x97p\x97\xA6\x81@\x81@\x81@\x81@\x81@\t\x81" "F %5.1lf %%\r\n";
// 詳細情報表示
inline constexpr char kCaption[] = "\x8F\xDA\x8D\xD7\x8F\xEE\x95\xF1\x95\\\x8E\xA6";
// 情報表示：ファイル / ディレクトリ / ドライブ（ex.C:\）を指定
inline constexpr char kPrompt[] = "\x8F\xEE\x95\xF1\x95\\\x8E\xA6\x81" "F\x83t\x83@\x83" "C\x83\x8B / \x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A / \x83h\x83\x89\x83" "C\x83u\x81iex.C:\\\x81j\x82\xF0\x8Ew\x92\xE8";

}  // namespace details_text
