#include "bench/RatioReporter.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace seven::bench {

namespace {

std::string Fixed(double value, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

std::string Readable(double seconds)
{
    if (seconds >= 1e-3)
        return Fixed(seconds * 1e3, 3) + " ms";
    if (seconds >= 1e-6)
        return Fixed(seconds * 1e6, 3) + " us";
    return Fixed(seconds * 1e9, 1) + " ns";
}

char const* Verdict(bool met)
{
    return met ? "meets target" : "MISSES target";
}

}

void RatioReporter::AddComparison(std::string figure, std::string anchor, std::optional<double> maxRatio)
{
    m_comparisons.push_back({ std::move(figure), std::move(anchor), maxRatio });
}

void RatioReporter::AddLimit(std::string figure, double maxSeconds)
{
    m_limits.push_back({ std::move(figure), maxSeconds });
}

void RatioReporter::ReportRuns(std::vector<Run> const& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (auto const& run : runs) {
        // A run its benchmark skipped with an error measured no time; Google
        // Benchmark names that flag differently from one version to the next,
        // but every version leaves such a run's times at zero.
        if (!(run.real_accumulated_time > 0))
            continue;
        bool const median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Without repetitions the single run is all there is.
        bool const single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single)
            continue;
        double const multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_medians[run.run_name.str()] = { run.GetAdjustedCPUTime() / multiplier, run.GetAdjustedRealTime() / multiplier };
    }
}

std::optional<RatioReporter::Medians> RatioReporter::MediansOf(std::string const& name) const
{
    auto const found = m_medians.find(name);
    if (found == m_medians.end())
        return std::nullopt;
    return found->second;
}

void RatioReporter::PrintSummary(std::ostream& out) const
{
    out << "\nMedians of the repetitions, wall clock [this thread's CPU time], each beside its anchor:\n";
    for (auto const& comparison : m_comparisons)
        PrintComparison(out, comparison);
    for (auto const& limit : m_limits)
        PrintLimit(out, limit);
    for (auto const& [name, medians] : m_medians)
        out << "median " << name << ' ' << Fixed(medians.cpuSeconds, 9) << ' ' << Fixed(medians.realSeconds, 9) << '\n';
}

void RatioReporter::PrintComparison(std::ostream& out, Comparison const& comparison) const
{
    auto const figure = MediansOf(comparison.figure);
    auto const anchor = MediansOf(comparison.anchor);
    out << "ratio " << comparison.figure << " / " << comparison.anchor;
    if (!figure || !anchor) {
        out << ": not run\n";
        return;
    }
    double const ratio = figure->realSeconds / anchor->realSeconds;
    double const cpuRatio = figure->cpuSeconds / anchor->cpuSeconds;
    out << " = " << Readable(figure->realSeconds) << " / " << Readable(anchor->realSeconds) << " = " << Fixed(ratio, 3)
        << " x [" << Fixed(cpuRatio, 3) << " x]";
    if (comparison.maxRatio)
        out << " (target <= " << Fixed(*comparison.maxRatio, 2) << " x: " << Verdict(ratio <= *comparison.maxRatio) << ")";
    out << '\n';
}

void RatioReporter::PrintLimit(std::ostream& out, Limit const& limit) const
{
    auto const figure = MediansOf(limit.figure);
    out << "limit " << limit.figure;
    if (!figure) {
        out << ": not run\n";
        return;
    }
    out << " = " << Readable(figure->realSeconds) << " [" << Readable(figure->cpuSeconds) << "] (target < "
        << Readable(limit.maxSeconds) << ": " << Verdict(figure->realSeconds < limit.maxSeconds) << ")\n";
}

}
