#pragma once

// Label1's tool-tip, as its two tests hold it: the offscreen test, which sees
// Qt show and hide the tip, and the X probe, which moves the pointer and
// presses keys in a real X server and sees the server map and unmap the tip.
// Standard C++ only, so that the probe shares no code with the program.
//
// - The tip shows once the pointer has rested on Label1 for RestDelay, and
//   every move starts the rest again; a rest counts from just before the last
//   move was made, so a tip that keeps its time is never seen early.
// - It goes by itself TipTime after it showed, with the pointer still.
// - A key press, a mouse press or the pointer leaving Label1 takes it down at
//   once; a press during the rest cancels the tip that was due.
// - It shows again only after the pointer has left Label1 and returned, and
//   then only once the pointer has rested again.
// - Gliding onto the tip inside Label1 does not leave Label1: the tip stays
//   its time, and no new tip follows it.
// - No other control shows a tip.
namespace seven::test::tip {

// A span of milliseconds, both ends included.
struct Span {
    double from;
    double to;

    constexpr bool Holds(double milliseconds) const { return from <= milliseconds && milliseconds <= to; }
};

// The pointer's rest before the tip shows, and the tip's time, in ms.
constexpr double RestDelay = 500;
constexpr double TipTime = 2500;

// How much later than either the tip may show or go. Offscreen, over 60
// rests, it was 1 to 10 ms late; under X, over 54 rests and 44 stays, 1.9 to
// 13 ms, idle and with two busy processes on the test's two cores. Qt's
// coarse timers were up to 32 ms late at 500 ms and 127 ms at 2500 ms.
constexpr double LateMargin = 50;

// The X probe sees a tip's time between two reports of the server, each of
// which may reach it late by its own wake-up, so the time may look shorter
// than it was; over 44 stays the shortest seen was 2500.9 ms.
constexpr double ReportedEarlyMargin = 10;

constexpr Span ShownAfterRest { RestDelay, RestDelay + LateMargin };
constexpr Span Stayed { TipTime, TipTime + LateMargin };
constexpr Span StayedAsReported { TipTime - ReportedEarlyMargin, TipTime + LateMargin };

// A tip that is to go at once goes within this after a key, a mouse press or
// the pointer leaving; Qt alone would keep it 300 ms after a leave, and until
// its time after a key.
constexpr double AtOnce = 150;
// The same for the X probe, which counts from just before it starts xdotool
// to press the key or the button.
constexpr double AtOnceAfterXdotool = 300;

// A pointer that rests this long has rested well past RestDelay and its
// margin: long enough to see that no tip comes.
constexpr double LongRest = 1200;

// The tip's top left corner lies below the pointer by at most this, and right
// of it by at most that, in pixels.
constexpr int BelowPointerAtMost = 48;
constexpr int RightOfPointerAtMost = 40;

// Label1 in Form1's client area.
struct Box {
    int left;
    int top;
    int width;
    int height;

    constexpr bool Contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};
constexpr Box Label1 { 408, 0, 100, 121 };

}
