// The layer's public API: our Windows 3.1 services on Linux.
#pragma once

#include "win16/types.h"
#include "win16/text.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/user.h"
#include "win16/keys.h"
#include "win16/styles.h"
#include "win16/resources.h"
#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/dialog.h"
#include "win16/controls.h"
#include "win16/commdlg.h"
#include "win16/shell.h"
#include "win16/ipc.h"

#pragma GCC visibility push(default)

#pragma GCC visibility pop
