/*
 * Decides which vehicles drift, from their latest deviations. Add collects up to five for a
 * vehicle, newest first; Drifting turns each vehicle's list round and passes it to Judge, which
 * tests the mean size and the trend against the thresholds. Judge counts its windows back from the
 * end, so that order is what makes it look at the newest checks.
 */
#include "temperature/history/DriftRule.h"

#include "platform/core/Configuration.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <cmath>

namespace drift {
namespace {

double Rounded(double value) {
    const double scale = std::pow(10.0, DriftPrecision);
    return std::round(value * scale) / scale;
}

double MeanAbsolute(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last) {
    // Sizes are summed so that opposite signs don't cancel: 2, -2 and 2 give 2, not 0.67. The
    // range must not be empty.
    double sum = 0;
    for (auto it = first; it != last; ++it)
        sum += std::fabs(*it);
    return sum / double(last - first);
}

// The least-squares slope against the check's place (0, 1, 2, ...): sum((x - mean x) * y)
// over sum((x - mean x)^2).
double Slope(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last) {
    // Needs at least two checks, else the denominator is 0. For 0, 0.5, 1, 1.5 and 2 the mean
    // place is 2, the sums are 5 and 10 and the slope is 0.5, which is not above a threshold of
    // 0.5.
    const double n = double(last - first);
    const double meanX = (n - 1) / 2;
    double numerator = 0;
    double denominator = 0;
    double x = 0;
    for (auto it = first; it != last; ++it, ++x) {
        numerator += (x - meanX) * *it;
        denominator += (x - meanX) * (x - meanX);
    }
    return numerator / denominator;
}

// `key` is "temperature/<name>", its variable TALIX_<NAME>.
double PositiveSetting(const char* key, double defaultValue) {
    const QString text = configuration::value(key).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const double number = text.toDouble(&ok);  // C locale: a decimal point, as in any INI file
    if (!ok || !(number > 0) || !std::isfinite(number))
        throw Exception(QStringLiteral("the setting %1 (or TALIX_%2) needs a positive number with a decimal point, not '%3'")
                            .arg(QLatin1String(key), QString::fromLatin1(key).section(u'/', -1).toUpper(), text));
    return number;
}

}  // namespace

Verdict Judge(const std::vector<double>& deviations, const Thresholds& thresholds) {
    Verdict verdict;
    const auto end = deviations.end();
    // With three or four deviations only the mean is judged; with fewer, both flags stay false and
    // the vehicle doesn't drift.
    if (deviations.size() >= MeanWindow) {
        verdict.meanDeviation = Rounded(MeanAbsolute(end - MeanWindow, end));
        verdict.meanAbove = *verdict.meanDeviation > thresholds.meanDeviation;
    }
    if (deviations.size() >= SlopeWindow) {
        verdict.slopePerCheck = Rounded(Slope(end - SlopeWindow, end));
        verdict.slopeAbove = std::fabs(*verdict.slopePerCheck) > thresholds.slopePerCheck;
    }
    return verdict;
}

void LatestDeviations::Add(qlonglong vehicle, double deviation) {
    std::vector<double>& kept = newestFirst_[vehicle];
    // Later arrivals are older, so a full list ignores them.
    if (kept.size() < std::size_t(std::max(MeanWindow, SlopeWindow)))
        kept.push_back(deviation);
}

QSet<qlonglong> LatestDeviations::Drifting(const Thresholds& thresholds) const {
    QSet<qlonglong> drifting;
    for (auto vehicle = newestFirst_.cbegin(); vehicle != newestFirst_.cend(); ++vehicle)
        if (Judge({vehicle->crbegin(), vehicle->crend()}, thresholds).Drifting())
            drifting.insert(vehicle.key());
    return drifting;
}

Thresholds ConfiguredThresholds() {
    const Thresholds defaults;
    return {PositiveSetting("temperature/drift_mean_deviation", defaults.meanDeviation),
            PositiveSetting("temperature/drift_slope", defaults.slopePerCheck)};
}

}  // namespace drift
