[KovraLauncherFile 2.3]
Title=A 0
|a.exe|
