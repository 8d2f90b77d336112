// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

// Runs work once to warm up, then `rounds` times, and prints the mean time.
inline void measure(const char *what, int rounds, const std::function<void()> &work)
{
    work();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        work();
    std::printf("%-40s %10.4f ms\n", what, double(t.nsecsElapsed()) / 1e6 / rounds);
}
