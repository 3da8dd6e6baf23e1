// The automation endpoint (internal): a Unix-domain socket per process in the
// folder named by KOVRA_AUTOMATION, served inside the message loop. The
// message queue and message boxes call in here; everything runs on the
// window system's thread.
#pragma once

#include "win16/types.h"

#include <poll.h>

#include <vector>

namespace automation {

// True when this process serves an automation socket (started on first use).
bool Active();

// Answers every request that is waiting, without blocking.
void Serve();

// What the message wait polls for automation (none when inactive): new
// clients and requests, and clients whose replies wait to be sent.
std::vector<pollfd> Polls();
// Milliseconds until a client that stopped taking its replies is due to be
// dropped (-1: none is): the longest the message wait may sleep for it.
int MsToNextDrop();

// The message loop found nothing to do: the queue is empty, nothing waits to
// be painted when `nothingToPaint`, and the next timer is `msToTimer` away
// (-1: none). Answers the idle requests this satisfies; true when it answered
// one, and the loop then comes round again before it sleeps, so the requests
// behind it are served.
bool NoteIdle(bool nothingToPaint, int msToTimer);

// Holds a message box open until a client answers it, serving requests
// meanwhile. Returns the button chosen.
int AwaitBoxAnswer(HWND owner, const char* text, const char* caption, UINT type);

}  // namespace automation
