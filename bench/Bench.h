#pragma once
// Shared by the benchmark programs: the size switch, paired timing with medians, the report
// line (a job's time as a ratio to the raw floor it names) and peak memory.
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

namespace bench {

struct Options {
    bool small = false;  // CI: a short run on a small size
    // Three at --small: one timed run of a few milliseconds is at the mercy of a single scheduling
    // hiccup on a shared machine; the median of three pairs is not.
    int runs = 5;
};

inline Options options(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0) {
            o.small = true;
            o.runs = 3;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            o.runs = std::max(1, std::atoi(argv[++i]));
        }
    }
    return o;
}

// The pairs a program times whose run takes a few milliseconds or commits once: at --small, three
// pairs read one scheduling hiccup or stalled sync of a shared machine as the ratio, so the small
// size times at least fifteen (a few seconds at most).
inline int steadyPairs(const Options &o) { return o.small ? std::max(o.runs, 15) : o.runs; }

template <class F>
double seconds(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

struct Pair {
    double job = 0;
    double floor = 0;
    double ratio() const { return floor > 0 ? job / floor : 0; }
};

// Job and floor run alternately, so both see the same machine; medians of each.
template <class J, class F>
Pair paired(int runs, J &&job, F &&floor)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(seconds(job));
        b.push_back(seconds(floor));
    }
    return Pair{median(a), median(b)};
}

// The verdict of one measured ratio: "ok", or "OVER TARGET" with the job also written to the file
// NOVRA_BENCH_OVER names (scripts/bench lists them in its summary). A ratio over its target never
// changes a program's exit status: that is kept for wrong results.
inline const char *verdict(const QString &name, double ratio, double limit)
{
    if (ratio <= limit)
        return "ok";
    if (const char *path = std::getenv("NOVRA_BENCH_OVER")) {
        if (std::FILE *f = std::fopen(path, "a")) {
            std::fprintf(f, "%s: ratio %.2f, target %.1f\n", qPrintable(name.simplified()), ratio, limit);
            std::fclose(f);
        }
    }
    return "OVER TARGET";
}

// "name: 123.4 ms, floor 61.2 ms (raw ...), ratio 2.02 (limit 2)"
inline bool report(const QString &name, const Pair &p, const QString &floorName, double limit = 2.0)
{
    const char *v = verdict(name, p.ratio(), limit);
    std::printf("%-34s %10.3f ms   floor %10.3f ms (%s)   ratio %5.2f   limit %.1f %s\n", qPrintable(name), p.job * 1e3,
                p.floor * 1e3, qPrintable(floorName), p.ratio(), limit, v);
    std::fflush(stdout);
    return p.ratio() <= limit;
}

inline long statusKiB(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0)
            return std::atol(line.c_str() + n + 1);
    return 0;
}

// Peak resident memory from here on: the high-water mark restarts at the current size.
inline long resetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKiB("VmRSS:");
}

inline long peakKiB() { return statusKiB("VmHWM:"); }

}  // namespace bench
