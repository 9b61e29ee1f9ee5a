// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_model.hpp"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace velisca::plan {

namespace {

double euros(Money m) { return static_cast<double>(m.ticks()) / static_cast<double>(Money::ticksPerUnit); }

// The columns, rows and coefficients of a model, gathered before GLPK loads them at once.
class ModelBuilder {
public:
    int column(double cost, double lower, double upper, bool binary = false)
    {
        columns_.push_back({cost, lower, upper, binary});
        return static_cast<int>(columns_.size());
    }
    // A row lower ≤ Σ coefficient·column ≤ upper; either side may be open (±HUGE_VAL).
    int row(double lower, double upper)
    {
        rows_.push_back({lower, upper});
        return static_cast<int>(rows_.size());
    }
    void add(int row, int column, double value)
    {
        if (value == 0) return;
        ia_.push_back(row);
        ja_.push_back(column);
        ar_.push_back(value);
    }

    glp_prob* load() const
    {
        glp_prob* lp = glp_create_prob();
        glp_set_obj_dir(lp, GLP_MAX);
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
            glp_set_col_bnds(lp, at, std::isinf(c.upper) ? GLP_LO : (c.lower == c.upper ? GLP_FX : GLP_DB), c.lower,
                             std::isinf(c.upper) ? 0 : c.upper);
            if (c.binary) glp_set_col_kind(lp, at, GLP_BV);
        }
        std::vector<int> ia{0}, ja{0};
        std::vector<double> ar{0};
        ia.insert(ia.end(), ia_.begin(), ia_.end());
        ja.insert(ja.end(), ja_.begin(), ja_.end());
        ar.insert(ar.end(), ar_.begin(), ar_.end());
        glp_load_matrix(lp, static_cast<int>(ia_.size()), ia.data(), ja.data(), ar.data());
        return lp;
    }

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

constexpr double open = HUGE_VAL;

// One order a link could send: the step it leaves, the first step its pieces can be used (sold
// at a shop, shipped on from a warehouse), the last step its slot is taken, and its columns.
struct Event {
    std::size_t link;
    std::size_t node;  // receiving node, by Node
    Supplier from;     // a shop's warehouse; for a warehouse itself
    int step, usable, busyUntil;
    int pieces = 0, open = 0;  // columns
};

class RunModel {
public:
    RunModel(const PlanProblem& p, Losses losses) : p_(p), H_(p.days), losses_(losses) { build(); }

    ModelResult solve(SearchBudget& budget, bool relaxationOnly)
    {
        ModelResult result;
        if (H_ <= 0) {
            result.bound = 0;
            result.plan = OrderPlan{};
            result.optimal = true;
            return result;
        }
        std::unique_ptr<glp_prob, void (*)(glp_prob*)> lp(b_.load(), glp_delete_prob);
        glp_smcp simplex;
        glp_init_smcp(&simplex);
        simplex.msg_lev = GLP_MSG_OFF;
        simplex.presolve = GLP_OFF;
        simplex.tm_lim = timeLimit(budget);
        glp_term_out(GLP_OFF);
        glp_scale_prob(lp.get(), GLP_SF_AUTO);
        glp_adv_basis(lp.get(), 0);
        const int status = glp_simplex(lp.get(), &simplex);
        if (status != 0 || glp_get_status(lp.get()) != GLP_OPT) return result;
        result.bound = glp_get_obj_val(lp.get()) + slack();
        if (relaxationOnly) return result;

        glp_iocp branch;
        glp_init_iocp(&branch);
        branch.msg_lev = GLP_MSG_OFF;
        branch.tm_lim = timeLimit(budget);
        branch.cb_func = &RunModel::callback;
        branch.cb_info = this;
        cancelled_ = budget.cancelled;
        const int mip = glp_intopt(lp.get(), &branch);
        const int mipStatus = glp_mip_status(lp.get());
        if (mipStatus == GLP_OPT || mipStatus == GLP_FEAS) {
            result.objective = glp_mip_obj_val(lp.get());
            result.plan = planOf(lp.get());
            result.optimal = mip == 0 && mipStatus == GLP_OPT;
            if (result.optimal) result.bound = result.objective + slack();
        }
        if (!result.optimal && bestBound_ && *bestBound_ + slack() < *result.bound)
            result.bound = *bestBound_ + slack();
        return result;
    }

    // The game rounds each node's holding cost to the ten-thousandth every day, and the solver
    // works to a tolerance: the bound allows for both.
    double slack() const { return 0.00005 * 6 * H_ + 1e-7 * scale_ + 1e-6; }

private:
    static int timeLimit(const SearchBudget& budget)
    {
        return static_cast<int>(std::clamp(budget.secondsLeft() * 1000.0, 1.0, 2.0e9));
    }

    static void callback(glp_tree* tree, void* info)
    {
        auto* self = static_cast<RunModel*>(info);
        if (glp_ios_reason(tree) == GLP_IBINGO || glp_ios_reason(tree) == GLP_ISELECT) {
            const int best = glp_ios_best_node(tree);
            if (best != 0) {
                const double bound = glp_ios_node_bound(tree, best);
                if (!self->bestBound_ || bound < *self->bestBound_) self->bestBound_ = bound;
            }
        }
        if (self->cancelled_ && self->cancelled_->load(std::memory_order_relaxed)) glp_ios_terminate(tree);
    }

    double h(std::size_t node) const { return p_.holdingPerPieceDay(node) / Money::ticksPerUnit; }
    std::int64_t demand(int t, std::size_t k) const { return p_.demand[static_cast<std::size_t>(t)][k]; }

    // Demand of shop k (all shops for k = 4) from step `from` to the end.
    double demandFrom(int from, std::size_t k) const
    {
        double sum = 0;
        for (int t = std::max(from, 0); t < H_; ++t)
            for (std::size_t s = 0; s < 4; ++s)
                if (k == 4 || s == k) sum += static_cast<double>(demand(t, s));
        return sum;
    }

    void build()
    {
        if (H_ <= 0) return;
        scale_ = euros(p_.price) * demandFrom(0, 4);
        makeEvents();
        for (std::size_t k = 0; k < 4; ++k) buildShop(k);
        for (Supplier w : suppliers) buildWarehouse(w);
        for (std::size_t n = 0; n < 6; ++n) buildSlots(n);
    }

    void makeEvents()
    {
        for (Supplier w : suppliers) {
            const std::size_t link = factoryLink(w);
            const int lead = p_.leadTime[link];
            int reach = H_;
            for (std::size_t k = 0; k < 4; ++k) reach = std::min(reach, std::max(p_.leadTime[shopLink(k, w)] - 1, 0));
            for (int t = 0; t < H_; ++t) {
                const int usable = t + std::max(lead - 1, 1);
                if (usable + reach >= H_) break;
                add(Event{link, warehouseNode(w), w, t, usable, t + std::max(lead - 2, 0)}, euros(p_.orderCost[link]),
                    demandFrom(usable + reach, 4));
            }
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t shopL = shopLink(k, w);
                const int shopLead = p_.leadTime[shopL];
                for (int t = 0; t < H_; ++t) {
                    const int usable = t + std::max(shopLead - 1, 0);
                    if (usable >= H_) break;
                    add(Event{shopL, k, w, t, usable, t + std::max(shopLead - 2, 0)}, euros(p_.orderCost[shopL]),
                        demandFrom(usable, k));
                }
            }
        }
    }

    void add(Event e, double orderCost, double most)
    {
        if (most <= 0) return;
        e.open = b_.column(-orderCost, 0, 1, true);
        // Pieces on the road to a warehouse are held by it; a shop's are charged with its sales.
        const double onRoad = e.node >= 4 ? h(e.node) * (e.usable - e.step) : 0;
        e.pieces = b_.column(-onRoad, 0, most);
        const int link = b_.row(-open, 0);  // pieces ≤ most · open
        b_.add(link, e.pieces, 1);
        b_.add(link, e.open, -most);
        events_.push_back(e);
    }

    // Shop k: each day's sales come from the initial stock, from one shipment that has arrived
    // (within `cap` days of its arrival) or from the pool of older pieces.
    void buildShop(std::size_t k)
    {
        const double hk = h(k), margin = euros(p_.margin());
        const int cap = poolAfter(k);
        std::vector<int> demandRow(static_cast<std::size_t>(H_));
        for (int t = 0; t < H_; ++t)
            demandRow[static_cast<std::size_t>(t)] = b_.row(-open, static_cast<double>(demand(t, k)));
        // The initial stock: sold on some day, or held to the end.
        const double initial = p_.initialStock[k];
        const int initialRow = b_.row(initial, initial);
        for (int t = 0; t < H_; ++t) {
            if (demand(t, k) == 0) continue;
            const int sold = b_.column(margin - hk * t, 0, static_cast<double>(demand(t, k)));
            b_.add(demandRow[static_cast<std::size_t>(t)], sold, 1);
            b_.add(initialRow, sold, 1);
        }
        const int initialLeft = b_.column(-hk * H_, 0, open);
        b_.add(initialRow, initialLeft, 1);

        std::vector<std::vector<int>> entering(static_cast<std::size_t>(H_ + 1));
        for (const Event& e : events_) {
            if (e.node != k) continue;
            // pieces = Σ sold + pooled + left to the end
            const int balance = b_.row(0, 0);
            b_.add(balance, e.pieces, 1);
            for (int t = e.usable; t < H_ && t <= e.usable + cap; ++t) {
                const double d = static_cast<double>(demand(t, k));
                if (d == 0) continue;
                const int sold = b_.column(margin - hk * (t - e.step), 0, d);
                b_.add(balance, sold, -1);
                b_.add(demandRow[static_cast<std::size_t>(t)], sold, 1);
                const int strong = b_.row(-open, 0);  // sold ≤ demand · open
                b_.add(strong, sold, 1);
                b_.add(strong, e.open, -d);
            }
            const int left = b_.column(-hk * (H_ - e.step), 0, open);
            b_.add(balance, left, -1);
            const int enters = e.usable + cap + 1;
            if (enters < H_) {
                const int pooled = b_.column(-hk * (enters - e.step), 0, open);
                b_.add(balance, pooled, -1);
                entering[static_cast<std::size_t>(enters)].push_back(pooled);
            }
        }
        // The pool: stock at the end of each day, sold from on later days.
        int previous = 0;
        for (int t = 0; t < H_; ++t) {
            const int stock = b_.column(-hk, 0, open);
            const int flow = b_.row(0, 0);  // stock = previous + entering − sold
            b_.add(flow, stock, 1);
            if (previous) b_.add(flow, previous, -1);
            for (int c : entering[static_cast<std::size_t>(t)]) b_.add(flow, c, -1);
            if (demand(t, k) > 0 && (previous || !entering[static_cast<std::size_t>(t)].empty())) {
                const int sold = b_.column(margin, 0, static_cast<double>(demand(t, k)));
                b_.add(flow, sold, 1);
                b_.add(demandRow[static_cast<std::size_t>(t)], sold, 1);
            }
            previous = stock;
        }
    }

    // How many days a shipment's pieces are traced before they join the pool: a few cycles of
    // the shop's economic order, at least a few lead times.
    int poolAfter(std::size_t k) const
    {
        const double hk = std::max(h(k), 1e-9);
        const double perDay = std::max(demandFrom(0, k) / std::max(H_, 1), 0.25);
        const double cycle = std::sqrt(2 * euros(p_.orderCost[shopLink(k, Supplier::Ma)]) / (hk * perDay));
        int lead = 1;
        for (Supplier w : suppliers) lead = std::max(lead, p_.leadTime[shopLink(k, w)]);
        return static_cast<int>(std::clamp(std::max(3 * cycle, 3.0 * lead), 8.0, 40.0));
    }

    // Warehouse w: what it ships to its shops each step it holds; its holding runs from the
    // factory's dispatch until the pieces leave for a shop (or to the end of the run).
    void buildWarehouse(Supplier w)
    {
        const std::size_t n = warehouseNode(w);
        const double hw = h(n);
        // stock after the shops' dispatch of step t: I_t = I_{t−1} + usable_t − shipped_t (− thrown_t)
        int previous = 0;
        for (int t = 0; t < H_; ++t) {
            const int stock = b_.column(-hw, 0, open);
            const int flow = b_.row(t == 0 ? p_.initialStock[n] : 0, t == 0 ? p_.initialStock[n] : 0);
            b_.add(flow, stock, 1);
            if (previous) b_.add(flow, previous, -1);
            for (const Event& e : events_) {
                if (e.node == n && e.usable == t) b_.add(flow, e.pieces, -1);
                if (e.node < 4 && e.from == w && e.step == t) b_.add(flow, e.pieces, 1);
            }
            if (losses_ == Losses::allowed) {
                const int thrown = b_.column(0, 0, open);
                b_.add(flow, thrown, 1);
            }
            previous = stock;
        }
    }

    // Two shipments to a node never travel at once.
    void buildSlots(std::size_t n)
    {
        for (int t = 0; t < H_; ++t) {
            std::vector<int> busy;
            for (const Event& e : events_)
                if (e.node == n && e.step <= t && t <= e.busyUntil) busy.push_back(e.open);
            if (busy.size() < 2) continue;
            const int row = b_.row(-open, 1);
            for (int c : busy) b_.add(row, c, 1);
        }
    }

    OrderPlan planOf(glp_prob* lp) const
    {
        OrderPlan plan;
        plan.steps.assign(static_cast<std::size_t>(H_), DayOrders{});
        for (const Event& e : events_) {
            const double pieces = glp_mip_col_val(lp, e.pieces);
            if (glp_mip_col_val(lp, e.open) < 0.5 || pieces < 0.5) continue;
            DayOrders& day = plan.steps[static_cast<std::size_t>(e.step)];
            day.ordine[e.node] = static_cast<std::int32_t>(std::llround(pieces));
            if (e.node < 4) day.mag[e.node] = e.from;
        }
        return plan;
    }

    const PlanProblem& p_;
    int H_;
    Losses losses_;
    ModelBuilder b_;
    std::vector<Event> events_;
    std::optional<double> bestBound_;
    double scale_ = 0;
    const std::atomic<bool>* cancelled_ = nullptr;
};

}  // namespace

ModelResult solveModel(const PlanProblem& problem, Losses losses, SearchBudget& budget, bool relaxationOnly)
{
    // GLPK's simplex cannot be interrupted once it runs: a search already cancelled or out of
    // time does not start one, nor build its model.
    if (budget.exhausted()) return ModelResult{};
    // GLPK keeps an environment for each thread that calls it; the model is the only GLPK object
    // of its thread, so the environment goes with it (a worker's thread would otherwise leak it).
    struct EnvironmentFreed {
        ~EnvironmentFreed() { glp_free_env(); }
    } freed;
    RunModel model(problem, losses);
    return model.solve(budget, relaxationOnly);
}

}  // namespace velisca::plan
