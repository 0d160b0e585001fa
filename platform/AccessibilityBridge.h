#pragma once

namespace seven {

// How Qt's AT-SPI bridge is to reach the accessibility bus, settled before
// Qt starts the bridge (at the first accessibility call, as the window is
// read). Qt 6.4's bridge asks the session bus where the accessibility bus is
// and blocks the event thread until it answers, which a frozen bus never
// does; and it joins the accessibility bus only if a screen reader already
// runs, never for one that starts later. So the session bus is first asked,
// for a bounded time, whether it answers at all. When it does, the bridge is
// told to join whether a screen reader runs or not, so one that starts later
// finds the window. When it stays silent, the bridge is given an
// accessibility bus that fails at once and never asks the session bus: the
// window comes up, and no screen reader can reach it in this run.
void PrepareAccessibilityBridge();

}
