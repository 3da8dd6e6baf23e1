// KOVRA16.EXE as a desktop meets it: its title on X in UTF-8, a display it
// cannot open said in one line, a message box before its main window drawn
// on the screen, and a copy of the built tree that runs on its own.
#include "e2e_support.h"
#include "kovra_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using e2e::Output;
using e2e::Program;
using e2e::RunClient;

const std::string kArtefacts = KOVRA_E2E_ARTEFACTS;

// The build tree: the program lives in its home/ folder.
std::string BuildTree() {
  std::string home = e2e::kProgram.substr(0, e2e::kProgram.rfind('/'));
  return home.substr(0, home.rfind('/'));
}

// A home folder of the program's own for one test: a link to the built
// program (which then lives where the link is) and the default key map, so
// no state another test saved in the build tree comes back.
class PrivateHome {
 public:
  PrivateHome() : folder_("kovra-e2e-home") {
    std::string home = e2e::kProgram.substr(0, e2e::kProgram.rfind('/'));
    ok_ = symlink(e2e::kProgram.c_str(), Program().c_str()) == 0 &&
          RunClient({"cp", home + "/KOVRA16.KEY", folder_.path() + "/"}).status == 0;
  }
  bool ok() const { return ok_; }
  std::string Program() const { return folder_.path() + "/KOVRA16.EXE"; }

 private:
  TempFolder folder_;
  bool ok_ = false;
};

// The DOS path of a host path under the default drive map ("/" is C:).
std::string DosOf(const std::string& host) {
  std::string dos = "C:" + host;
  for (char& c : dos)
    if (c == '/') c = '\\';
  return dos;
}

// The title the automation lists for the program's main window.
std::string MainTitle(const Program& p) {
  std::stringstream lines(p.Ctl({"windows"}).text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) fields.push_back(cell);
    if (fields.size() > 2 && fields[1] == "KovraMainWin") return fields[2];
  }
  return "";
}

// The X window of process `pid`, waiting up to 20 seconds for it to be shown.
std::string XWindowOf(pid_t pid, const e2e::XServer& x) {
  Output id = RunClient({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid)},
                        {x.Env()});
  return id.status == 0 ? id.text.substr(0, id.text.find('\n')) : "";
}

// What xprop says of the title properties of X window `xid`, in UTF-8.
std::string XTitles(const std::string& xid, const e2e::XServer& x) {
  return RunClient({"xprop", "-id", xid, "WM_NAME", "_NET_WM_NAME"}, {x.Env(), "LC_ALL=C.UTF-8"}).text;
}

// xprop's spelling of a UTF8_STRING property's value (WM_NAME keeps
// backslashes as they are, _NET_WM_NAME doubles them).
std::string Doubled(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

const e2e::SdlLeakAllowance kSdlLeaks;

bool StartX(e2e::XServer& x) {
  return x.Start({"-screen", "0", "1024x768x24", "-nolisten", "tcp"});
}

const std::vector<std::string> kOnX{"KOVRA_DISPLAY=", "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY=", kSdlLeaks.Env()};

std::vector<std::string> With(std::vector<std::string> env, const std::vector<std::string>& more) {
  env.insert(env.end(), more.begin(), more.end());
  return env;
}

TEST(Desktop, TheMainWindowsTitleReachesXInUtf8) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xprop")) << "xprop is missing (package x11-utils)";
  TempFolder folder("kovra-e2e-title");
  std::string japanese = folder.path() + u8"/資料";
  ASSERT_EQ(mkdir(japanese.c_str(), 0755), 0);
  e2e::XServer x;
  ASSERT_TRUE(StartX(x));
  PrivateHome home;
  ASSERT_TRUE(home.ok());
  Program p({"/D=" + DosOf(japanese)}, With(kOnX, {x.Env()}), {home.Program()});
  ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
  std::string title = MainTitle(p);
  EXPECT_EQ(title, "Kovra - " + DosOf(japanese)) << p.Ctl({"windows"}).text;
  std::string xid = XWindowOf(p.Pid(), x);
  ASSERT_FALSE(xid.empty());
  std::string props = XTitles(xid, x);
  EXPECT_NE(props.find("WM_NAME(UTF8_STRING) = \"" + title + "\""), std::string::npos) << props;
  EXPECT_NE(props.find("_NET_WM_NAME(UTF8_STRING) = \"" + Doubled(title) + "\""), std::string::npos) << props;
  ASSERT_EQ(p.Ctl({"close", p.Window("KovraMainWin")}).status, 0);
  EXPECT_EQ(p.Exit(20), 0) << p.Log();
}

TEST(Desktop, ADisplayThatCannotBeOpenedIsSaidInOneLineAndEndsTheProgram) {
  // A display number no server listens on.
  int free = 9876;
  struct stat st;
  while (stat(("/tmp/.X11-unix/X" + std::to_string(free)).c_str(), &st) == 0) ++free;
  const struct {
    std::vector<std::string> env;
    std::string said;
  } cases[] = {
      {{"KOVRA_DISPLAY=", "DISPLAY=:" + std::to_string(free), "WAYLAND_DISPLAY="},
       "kovra: cannot open display :" + std::to_string(free) + "\n"},
      {{"KOVRA_DISPLAY=", "DISPLAY=", "WAYLAND_DISPLAY="}, "kovra: cannot open display: "},
      {{"KOVRA_DISPLAY=sdl", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, "kovra: cannot open display"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env[1]);
    Program p({}, c.env);
    int status = p.Exit(20);
    EXPECT_GT(status, 0) << "ends, and not with 0";
    EXPECT_LT(status, 128) << "ends by itself";
    std::string log = p.Log();
    EXPECT_EQ(log.compare(0, c.said.size(), c.said), 0) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  }
}

TEST(Desktop, AMessageBoxBeforeTheMainWindowIsDrawnOnTheScreen) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  ASSERT_TRUE(e2e::OnPath("xdotool")) << "xdotool is missing (package xdotool)";
  TempFolder home("kovra-e2e-home");
  e2e::XServer x;
  ASSERT_TRUE(StartX(x));
  // No automation: the box must be seen and answered on the screen.
  TempFolder logs("kovra-e2e-log");
  const std::string log = logs / "program.log";
  int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  pid_t pid = e2e::Start({e2e::kProgram, "/H=" + DosOf(home.path())},
                         With(kOnX, {x.Env(), "KOVRA_AUTOMATION="}), fd);
  close(fd);
  ASSERT_GT(pid, 0);
  Output box = RunClient({"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Error!$"},
                         {x.Env()});
  std::string xid = box.text.substr(0, box.text.find('\n'));
  EXPECT_EQ(box.status, 0) << e2e::Slurp(log);
  if (!xid.empty()) {
    mkdir(kArtefacts.c_str(), 0755);
    if (e2e::OnPath("xwd"))
      RunClient({"xwd", "-root", "-silent", "-out", kArtefacts + "/kovra16_home_box.xwd"}, {x.Env()});
    EXPECT_EQ(RunClient({"xdotool", "windowfocus", "--sync", xid, "key", "--delay", "80", "Return"}, {x.Env()}).status,
              0);
  }
  int status = e2e::WaitExit(pid, 20);
  if (status < 0) e2e::Stop(pid);
  EXPECT_EQ(status, 0);
  std::string said = e2e::Slurp(log);
  EXPECT_EQ(said.find("Error!"), std::string::npos) << "the box went to standard error: " << said;
}

TEST(Desktop, ACopyOfTheBuiltTreeRunsOnItsOwnWithTheBuildTreeHidden) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  if (!e2e::OnPath("unshare") || RunClient({"unshare", "--map-root-user", "--mount", "true"}).status != 0)
    GTEST_SKIP() << "no private mount namespace to hide the build tree in";
  std::string tree = BuildTree();
  TempFolder copy("kovra-e2e-copy");
  ASSERT_EQ(mkdir((copy.path() + "/home").c_str(), 0755), 0);
  ASSERT_EQ(RunClient({"cp", "-a", tree + "/windows", copy.path() + "/windows"}).status, 0);
  ASSERT_EQ(RunClient({"cp", "-a", tree + "/home/KOVRA16.EXE", tree + "/home/KOVRA16.KEY", copy.path() + "/home/"}).status,
            0);
  // The build tree is covered by an empty folder for the program alone.
  const std::string hide = "mount -t tmpfs kovra-hidden \"$0\" && exec \"$@\"";
  e2e::XServer x;
  ASSERT_TRUE(StartX(x));
  Program p({}, With(kOnX, {x.Env()}),
            {"unshare", "--map-root-user", "--mount", "sh", "-c", hide, tree, copy.path() + "/home/KOVRA16.EXE"});
  ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
  // Nothing it runs comes from the build tree.
  std::string maps = e2e::Slurp("/proc/" + std::to_string(p.Pid()) + "/maps");
  EXPECT_NE(maps.find(copy.path() + "/windows/system/libwin16.so"), std::string::npos) << maps;
  EXPECT_EQ(maps.find(tree + "/"), std::string::npos) << maps;
  std::string title = MainTitle(p);
  EXPECT_EQ(title.compare(0, 8, "Kovra - "), 0) << title;
  std::string xid = XWindowOf(p.Pid(), x);
  ASSERT_FALSE(xid.empty());
  EXPECT_NE(XTitles(xid, x).find("WM_NAME(UTF8_STRING) = \"" + title + "\""), std::string::npos);
  ASSERT_EQ(p.Ctl({"close", p.Window("KovraMainWin")}).status, 0);
  EXPECT_EQ(p.Exit(20), 0) << p.Log();
}

const std::vector<std::string> kHeadless{"KOVRA_DISPLAY=headless"};

TEST(Desktop, AHostPathOnTheCommandLineOpensThatFolder) {
  TempFolder folder("kovra-e2e-args");
  // "/mnt" holds "/mn", which read as it is would also be the option "/MN".
  std::string target = folder.path() + u8"/mnt-資料";
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  PrivateHome home;
  ASSERT_TRUE(home.ok());
  Program p({target + "/"}, kHeadless, {home.Program()});
  ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
  EXPECT_EQ(MainTitle(p), "Kovra - " + DosOf(target)) << p.Log();
  EXPECT_EQ(p.Log(), "");
  ASSERT_EQ(p.Ctl({"close", p.Window("KovraMainWin")}).status, 0);
  EXPECT_EQ(p.Exit(20), 0) << p.Log();
}

// The names of every file under `root`, "/"-separated and relative, with a
// "@" after a link.
std::vector<std::string> Listing(const std::string& root) {
  Output found = RunClient({"find", root, "-mindepth", "1", "-printf", "%P%Y\\n"});
  std::vector<std::string> names;
  std::stringstream lines(found.text);
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  std::sort(names.begin(), names.end());
  return names;
}

// The Exec line of a desktop file with its field codes filled: %F by the
// quoted `folder`.
std::string ExecLine(const std::string& desktopFile, const std::string& folder) {
  std::stringstream lines(e2e::Slurp(desktopFile));
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, 5, "Exec=") != 0) continue;
    std::string exec = line.substr(5);
    size_t at = exec.find("%F");
    if (at != std::string::npos) exec.replace(at, 2, "'" + folder + "'");
    return exec;
  }
  return "";
}

TEST(Desktop, TheInstallHasALauncherADesktopFileAndAProgramFolderForEachUser) {
  E2E_NEED_PROGRAM("cmake", "cmake");
  E2E_NEED_PROGRAM("desktop-file-validate", "desktop-file-utils");
  TempFolder prefix("kovra-e2e-install");
  Output install = RunClient({"cmake", "--install", KOVRA_E2E_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_EQ(install.status, 0) << install.text;
  const std::string tree = prefix.path() + "/lib/kovra";
  for (const std::string& file :
       {tree + "/home/KOVRA16.EXE", tree + "/home/KOVRA16.KEY", tree + "/windows/system/libwin16.so",
        tree + "/windows/system/UNZIP.DLL", prefix.path() + "/bin/kovra",
        prefix.path() + "/share/applications/kovra.desktop"})
    EXPECT_EQ(access(file.c_str(), R_OK), 0) << file;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    std::string icon = prefix.path() + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                       "/apps/kovra.png";
    std::string png = e2e::Slurp(icon);
    ASSERT_GT(png.size(), 24u) << icon;
    // The PNG header's width and height.
    EXPECT_EQ(static_cast<unsigned char>(png[19]) | static_cast<unsigned char>(png[18]) << 8, size) << icon;
    EXPECT_EQ(static_cast<unsigned char>(png[23]) | static_cast<unsigned char>(png[22]) << 8, size) << icon;
  }
  const std::string desktop = prefix.path() + "/share/applications/kovra.desktop";
  std::string entry = e2e::Slurp(desktop);
  EXPECT_NE(entry.find("\nMimeType=inode/directory;\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=kovra\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nExec=" + prefix.path() + "/bin/kovra %F\n"), std::string::npos) << entry;
  Output valid = RunClient({"desktop-file-validate", desktop});
  EXPECT_EQ(valid.status, 0) << valid.text;
  EXPECT_EQ(valid.text, "");
  std::vector<std::string> installed = Listing(tree);

  TempFolder users("kovra-e2e-users");
  TempFolder folder("kovra-e2e-open");
  const std::string path = "PATH=" + prefix.path() + "/bin:/usr/bin:/bin";
  const struct {
    const char* who;
    std::vector<std::string> env;
    std::string programFolder;  // the user's own
    bool fromDesktop;           // started by the desktop file's Exec line, else `kovra FOLDER` from a shell
  } starts[] = {
      {"first user", {"HOME=" + users.path() + "/one", "XDG_DATA_HOME="}, users.path() + "/one/.local/share/kovra",
       false},
      {"second user", {"HOME=" + users.path() + "/two", "XDG_DATA_HOME=" + users.path() + "/two-data"},
       users.path() + "/two-data/kovra", true},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.who);
    std::vector<std::string> env = With(kHeadless, start.env);
    env.push_back(path);
    std::string command = start.fromDesktop ? ExecLine(desktop, folder.path()) : "kovra '" + folder.path() + "'";
    ASSERT_FALSE(command.empty());
    Program p({}, env, {"sh", "-c", "exec " + command});
    ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
    EXPECT_EQ(MainTitle(p), "Kovra - " + DosOf(folder.path())) << p.Log();
    ASSERT_EQ(p.Ctl({"close", p.Window("KovraMainWin")}).status, 0);
    EXPECT_EQ(p.Exit(20), 0) << p.Log();
    // The user's folder holds the program's link, the default key map and
    // what the program wrote; the installed tree stays as it was.
    const std::string home = start.programFolder + "/home";
    EXPECT_EQ(e2e::Slurp(home + "/KOVRA16.KEY"), e2e::Slurp(tree + "/home/KOVRA16.KEY"));
    struct stat st;
    EXPECT_EQ(lstat((home + "/KOVRA16.EXE").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(stat((home + "/kov_temp").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) << "the program's own folder";
    EXPECT_EQ(Listing(tree), installed);
  }
  EXPECT_NE(Listing(users.path() + "/one/.local/share/kovra"), std::vector<std::string>{});
  EXPECT_NE(Listing(users.path() + "/two-data/kovra"), std::vector<std::string>{});
}

TEST(Desktop, OnAFreshMachineTheHelpCommandOpensTheDocumentInTheDesktopsBrowserOnX) {
  E2E_NEED_PROGRAM("Xvfb", "xvfb");
  E2E_NEED_PROGRAM("cmake", "cmake");
  TempFolder prefix("kovra-e2e-install");
  Output install = RunClient({"cmake", "--install", KOVRA_E2E_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_EQ(install.status, 0) << install.text;
  // A user who never ran the program, on a desktop whose text/html
  // application is a stub that notes what it was given.
  TempFolder user("kovra-e2e-fresh");
  const std::string data = user.path() + "/data", config = user.path() + "/config", stub = user.path() + "/stub-browser";
  ASSERT_EQ(RunClient({"mkdir", "-p", data + "/applications", config, user.path() + "/home"}).status, 0);
  e2e::Spit(stub, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\"\nmv \"$0.part\" \"$0.out\"\n");
  chmod(stub.c_str(), 0755);
  e2e::Spit(data + "/applications/stub-browser.desktop",
            "[Desktop Entry]\nType=Application\nName=Stub\nExec=" + stub + " %f\nMimeType=text/html;\n");
  e2e::Spit(config + "/mimeapps.list", "[Default Applications]\ntext/html=stub-browser.desktop\n");
  e2e::XServer x;
  ASSERT_TRUE(StartX(x));
  Program p({}, With(kOnX, {x.Env(), "HOME=" + user.path() + "/home", "XDG_DATA_HOME=" + data, "XDG_DATA_DIRS=" + data,
                             "XDG_CONFIG_HOME=" + config, "XDG_CONFIG_DIRS=" + config,
                             "PATH=" + prefix.path() + "/bin:/usr/bin:/bin"}),
            {"sh", "-c", "exec kovra"});
  ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
  ASSERT_FALSE(XWindowOf(p.Pid(), x).empty()) << "no window on the X server";
  ASSERT_EQ(p.Ctl({"command", p.Window("KovraMainWin"), "48385"}).status, 0);
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       access((stub + ".out").c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // The document of the user's own program folder, which the launcher made.
  const std::string document = data + "/kovra/home/KOVRA16.HLP";
  EXPECT_EQ(e2e::Slurp(stub + ".out"), document + "\n") << p.Log();
  EXPECT_NE(e2e::Slurp(document).find("<html"), std::string::npos);
  EXPECT_EQ(p.Ctl({"box"}).text, "");
  ASSERT_EQ(p.Ctl({"close", p.Window("KovraMainWin")}).status, 0);
  EXPECT_EQ(p.Exit(20), 0) << p.Log();
}

TEST(Desktop, JapaneseNamesMadeOnLinuxAreListedAsNames) {
  TempFolder folder("kovra-e2e-names");
  // Short stems: the list shows eight bytes of a name before its extension.
  for (const char* name : {u8"資〜料.txt", u8"A−B.txt", u8"名😀.txt"})
    e2e::Spit(folder.path() + "/" + name, "x");
  PrivateHome home;
  ASSERT_TRUE(home.ok());
  Program p({folder.path()}, kHeadless, {home.Program()});
  ASSERT_EQ(p.Ctl({"idle"}, true).status, 0) << p.Log();
  std::string list = p.Window("FileListWin");
  ASSERT_FALSE(list.empty()) << p.Ctl({"windows"}).text;
  // The list may repaint part of itself later (its cursor row): look until
  // every name has been seen painted.
  const std::vector<std::string> wanted{u8"\t資～料 ", u8"\tA－B ", u8"\t名_~"};
  std::string painted;
  auto allSeen = [&] {
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const std::string& w) { return painted.find(w) != std::string::npos; });
  };
  for (int i = 0; i < 100 && !allSeen(); ++i) {
    p.Ctl({"idle"});
    painted += p.Ctl({"text", list}).text;
    if (!allSeen()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The cp932 forms, read back as UTF-8: FULLWIDTH TILDE and FULLWIDTH HYPHEN-MINUS.
  EXPECT_NE(painted.find(u8"\t資～料 "), std::string::npos) << painted;
  EXPECT_NE(painted.find(u8"\tA－B "), std::string::npos) << painted;
  EXPECT_NE(painted.find(u8"\t名_~"), std::string::npos) << painted;
  ASSERT_EQ(p.Ctl({"close", p.Window("KovraMainWin")}).status, 0);
  EXPECT_EQ(p.Exit(20), 0) << p.Log();
}

}  // namespace
