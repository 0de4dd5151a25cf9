#pragma once
// A value over time: one constant, or breakpoints [[t, v], ...] (seconds from the
// start of the voice). Between points the value glides exponentially when every
// value is positive (pitch and cutoff sweeps sound even that way), else linearly.
#include <cmath>
#include <utility>
#include <vector>

struct Curve {
    std::vector<std::pair<double, double>> points;

    Curve() = default;
    Curve(double constant) : points{{0.0, constant}} {}

    bool empty() const { return points.empty(); }
    double first() const { return points.empty() ? 0.0 : points.front().second; }

    double At(double t) const {
        if (points.empty()) return 0.0;
        if (t <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i) {
            const auto& [t1, v1] = points[i];
            if (t > t1) continue;
            const auto& [t0, v0] = points[i - 1];
            double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
            if (v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, x);
            return v0 + (v1 - v0) * x;
        }
        return points.back().second;
    }

    // Every value times k (a voice played at another pitch).
    Curve Scaled(double k) const {
        Curve c = *this;
        for (auto& p : c.points) p.second *= k;
        return c;
    }
};
