[KovraLauncherFile 2.4]
a=b=c=* 3
C:\表示\ソース|C:\TOOLS\ED.EXE|%F /opt|x|y
ﾃｷｽﾄ編集=1 65535
D:\|EDIT.EXE|
=Z 12
||
