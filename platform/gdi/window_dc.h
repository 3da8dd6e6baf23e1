// The seam between the window system and GDI: a device context that draws
// into one window's part of a top-level framebuffer.
#pragma once

#include "surface.h"

#include "win16/host.h"
#include "win16/types.h"

#include <string_view>

namespace gdi {

// A context drawing into `surface` (which must outlive it), with logical
// (0, 0) at surface pixel (originX, originY) — the window's client or window
// origin — and drawing limited to `clip`. Returns the context, null on failure.
HDC CreateWindowDC(const Surface& surface, int originX, int originY, const ClipList& clip);

// Deletes a context made by CreateWindowDC; the objects selected into it are
// not deleted. A null or unknown handle is ignored.
void ReleaseWindowDC(HDC hdc);

// Makes every window context still drawing into the framebuffer at `pixels`
// draw nowhere, before that framebuffer is freed or moved (a window resized or
// destroyed while a context of it is held).
void DetachSurface(const uint32_t* pixels);

// One text output on a window context, and who is told of each (the
// automation endpoint, tests through HostSetTextObserver): called from the
// drawing thread while GDI is locked.
using TextRecord = HostTextRecord;
using TextObserver = HostTextObserver;

// Sets the text observer (null for none). Returns the previous one.
TextObserver SetTextObserver(TextObserver observer);

}  // namespace gdi
