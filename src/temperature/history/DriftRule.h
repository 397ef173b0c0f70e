#pragma once

#include <QHash>
#include <QSet>

#include <optional>
#include <vector>

// Whether a vehicle's cooling unit drifts away from the reference thermometer, judged on the
// deviations (DESVIO: the thermometer's reading less the unit's) of its checks that have one,
// oldest first; the sign plays no part. Two signs, either is enough: the deviations of the
// last checks are large on average, or they grow (or shrink) steadily from check to check.
// Values are compared rounded to `DriftPrecision` decimals, so a decimal deviation exactly at
// a threshold is not above it. The history window and the list's drift mark judge with it.
namespace drift {

inline constexpr int MeanWindow = 3;   // checks whose mean absolute deviation counts
inline constexpr int SlopeWindow = 5;  // checks the least-squares line is fitted to
inline constexpr int DriftPrecision = 9;

struct Thresholds {
    double meanDeviation = 1.0;   // ºC
    double slopePerCheck = 0.5;   // ºC per check, either direction
};

struct Verdict {
    // Empty when the vehicle has fewer checks with a deviation than the window.
    std::optional<double> meanDeviation;
    std::optional<double> slopePerCheck;
    bool meanAbove = false;
    bool slopeAbove = false;

    bool Drifting() const { return meanAbove || slopeAbove; }
};

Verdict Judge(const std::vector<double>& deviationsOldestFirst, const Thresholds& thresholds);

// The last deviations of many vehicles, given newest first, as a company's checks are read:
// each vehicle keeps the few the rule looks at.
class LatestDeviations {
public:
    void Add(qlonglong vehicle, double deviation);
    QSet<qlonglong> Drifting(const Thresholds& thresholds) const;

private:
    QHash<qlonglong, std::vector<double>> newestFirst_;
};

// The thresholds of this installation: the settings temperature/drift_mean_deviation
// (TALIX_DRIFT_MEAN_DEVIATION) and temperature/drift_slope (TALIX_DRIFT_SLOPE), numbers with
// a decimal point, defaults 1 and 0.5. Raises an Exception naming the setting when one is not
// a positive number.
Thresholds ConfiguredThresholds();

}  // namespace drift
