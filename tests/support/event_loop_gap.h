#pragma once

#include <QtGlobal>
#include <functional>

namespace dorvane::test {

// Runs `work` (which turns the event loop, as test::await does) while a 1 ms
// timer ticks, and answers the longest time in milliseconds between two
// ticks: how long the UI thread went without a turn.
qint64 longestEventLoopGapMs(const std::function<void()>& work);

}  // namespace dorvane::test
