[KovraLauncherFile 2.4]
メモ帳=N 0
|notepad.exe|
電卓=C 0
|calc.exe|
ペイント=P 0
|pbrush.exe|
DOS窓=D 0
|dosprmpt.pif|
