// Dropping files on another desktop program's window over XDND (internal
// to the sdl display). SDL takes drops but cannot start one, and it answers
// every selection request on its own connection, so the drag out speaks XDND
// on a connection of its own, from a window of its own that nothing else
// sees.
#pragma once

#include <string>
#include <vector>

namespace display::xdnd {

// The layer's windows carry this property, so a drag never mistakes another
// instance's window (which takes its drops through the desktop registry)
// for another program's.
constexpr const char* kLayerProperty = "_KOVRA_LAYER_WINDOW";

// The X window that takes XDND drops under root point (x, y) on the display
// `displayName` names: the first window with XdndAware from the root down
// the stack of windows under the point. 0 when there is none, or it is one
// of the layer's windows.
unsigned long AwareWindowAt(const std::string& displayName, int x, int y);

// Drops `uris` (as text/uri-list) on `target` at root point (x, y): enter,
// position, and the drop once the target said it takes it; the data given
// to the target's request; true once it said it finished with success.
// Waits at most `timeoutMs` in all.
bool DropUris(const std::string& displayName, unsigned long target, int x, int y,
              const std::vector<std::string>& uris, int timeoutMs);

// "file://" and the host path with every byte outside the unreserved set
// and "/" written as %XX.
std::string FileUri(const std::string& hostPath);

}  // namespace display::xdnd
