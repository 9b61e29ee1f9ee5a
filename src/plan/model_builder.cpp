// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/model_builder.hpp"

#include <glpk.h>

#include <cmath>

namespace velisca::plan {

// Gathers a model in plain vectors and passes it to GLPK in one load. column() and row() return
// the new count, which is the number, from 1, that add() expects. load() only reads the vectors,
// so it can be called again for another separate problem.
int ModelBuilder::column(double cost, double lower, double upper, bool binary)
{
    columns_.push_back({cost, lower, upper, binary});
    return static_cast<int>(columns_.size());
}

int ModelBuilder::row(double lower, double upper)
{
    rows_.push_back({lower, upper});
    return static_cast<int>(rows_.size());
}

void ModelBuilder::add(int row, int column, double value)
{
    // A zero changes no row, so the matrix holds nonzero entries only.
    if (value == 0) return;
    ia_.push_back(row);
    ja_.push_back(column);
    ar_.push_back(value);
}

glp_prob* ModelBuilder::load() const
{
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MAX);
    // GLPK refuses to add zero rows.
    if (!rows_.empty()) glp_add_rows(lp, static_cast<int>(rows_.size()));
    glp_add_cols(lp, static_cast<int>(columns_.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto [lo, up] = rows_[i];
        const int type = std::isinf(lo) ? (std::isinf(up) ? GLP_FR : GLP_UP)
                                        : (std::isinf(up) ? GLP_LO : (lo == up ? GLP_FX : GLP_DB));
        glp_set_row_bnds(lp, static_cast<int>(i + 1), type, std::isinf(lo) ? 0 : lo, std::isinf(up) ? 0 : up);
    }
    for (std::size_t j = 0; j < columns_.size(); ++j) {
        const Column& c = columns_[j];
        const int at = static_cast<int>(j + 1);
        glp_set_obj_coef(lp, at, c.cost);
        // Only the upper bound may be open; the lower one must be finite.
        glp_set_col_bnds(lp, at, std::isinf(c.upper) ? GLP_LO : (c.lower == c.upper ? GLP_FX : GLP_DB), c.lower,
                         std::isinf(c.upper) ? 0 : c.upper);
        // GLP_BV sets the bounds to 0 and 1 itself, replacing those given above.
        if (c.binary) glp_set_col_kind(lp, at, GLP_BV);
    }
    // GLPK reads these arrays from index 1, so element 0 is filler and is left out of the count.
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    ia.insert(ia.end(), ia_.begin(), ia_.end());
    ja.insert(ja.end(), ja_.begin(), ja_.end());
    ar.insert(ar.end(), ar_.begin(), ar_.end());
    glp_load_matrix(lp, static_cast<int>(ia_.size()), ia.data(), ja.data(), ar.data());
    return lp;
}

}  // namespace velisca::plan
