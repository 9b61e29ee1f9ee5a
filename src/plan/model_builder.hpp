// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

struct glp_prob;

namespace velisca::plan {

// The columns, rows and coefficients of a model, gathered before GLPK loads them at once.
// Columns and rows count from 1, as GLPK's do.
class ModelBuilder {
public:
    int column(double cost, double lower, double upper, bool binary = false);
    // A row lower ≤ Σ coefficient·column ≤ upper; either side may be open (±HUGE_VAL).
    int row(double lower, double upper);
    void add(int row, int column, double value);

    // A new problem that maximises Σ cost·column; the caller deletes it.
    glp_prob* load() const;

private:
    struct Column {
        double cost, lower, upper;
        bool binary;
    };
    std::vector<Column> columns_;
    std::vector<std::pair<double, double>> rows_;
    std::vector<int> ia_, ja_;
    std::vector<double> ar_;
};

}  // namespace velisca::plan
