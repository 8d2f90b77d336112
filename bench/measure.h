// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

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

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
inline long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Mean, median, 95th percentile and maximum of a set of timings in ms.
inline void summary(const char *what, std::vector<double> v)
{
    if (v.empty())
        return;
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v)
        sum += x;
    std::printf("%-46s n=%-4zu mean %8.3f  median %8.3f  p95 %8.3f  max %8.3f ms\n", what, v.size(),
                sum / double(v.size()), v[v.size() / 2], v[v.size() * 95 / 100], v.back());
}
