// Two implementations measured side by side on a shared machine: each round runs both, in turns that
// alternate which goes first, each timed in the CPU time of the calling thread, so that time spent
// waiting for a core counts for neither. A round's ratio compares the two under the same load; the
// median of the ratios is the figure, and the machine's load average is reported beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

inline double ThreadSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec + 1e-9 * (double)ts.tv_nsec;
}

// The load average of the last minute, as uptime shows it.
inline double LoadAverage()
{
    double load = -1.0;
    if (FILE *f = fopen("/proc/loadavg", "r")) {
        if (fscanf(f, "%lf", &load) != 1) load = -1.0;
        fclose(f);
    }
    return load;
}

inline double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// One round per benchmark iteration: ours() and reference() each do the same work once. Sets the
// counters ratio (the reference's time over ours: above 1 when ours is faster), ours_ms and
// reference_ms (medians per round) and load.
template <class Ours, class Reference>
void RunPairedRounds(benchmark::State &state, Ours ours, Reference reference)
{
    std::vector<double> ratios, oursTimes, referenceTimes;
    bool oursFirst = true;
    for (auto _ : state) {
        double took[2];
        for (int turn = 0; turn < 2; turn++) {
            const bool runOurs = (turn == 0) == oursFirst;
            const double before = ThreadSeconds();
            if (runOurs) ours();
            else reference();
            took[runOurs ? 0 : 1] = ThreadSeconds() - before;
        }
        oursFirst = !oursFirst;
        oursTimes.push_back(took[0]);
        referenceTimes.push_back(took[1]);
        ratios.push_back(took[1] / took[0]);
    }
    state.counters["ratio"] = Median(ratios);
    state.counters["ours_ms"] = 1e3 * Median(oursTimes);
    state.counters["reference_ms"] = 1e3 * Median(referenceTimes);
    state.counters["load"] = LoadAverage();
}
