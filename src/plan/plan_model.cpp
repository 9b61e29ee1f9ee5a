// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/plan_model.hpp"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "plan/model_builder.hpp"
#include "plan/solver_work.hpp"

namespace velisca::plan {

namespace {

double euros(Money m) { return static_cast<double>(m.ticks()) / static_cast<double>(Money::ticksPerUnit); }

constexpr double open = HUGE_VAL;

// One order a link could send: the step it leaves, the first step its pieces can be used (sold
// at a shop, shipped on from a warehouse), the last step its slot is taken, and its columns.
struct Event {
    std::size_t link;
    std::size_t node;  // receiving node, by Node
    Supplier from;     // a shop's warehouse; for a warehouse itself
    int step, usable, busyUntil;
    double orderCost = 0;
    double most = 0;           // pieces it may carry
    int pieces = 0, open = 0;  // columns: pieces sent, whether it is sent
    int arrived = 0;           // pieces that reach the node (the pieces sent when nothing can replace them)
    int serves = 0;            // 1 when the shipment reaches the node (its `open` when nothing can replace it)
};

// A shop's order to a warehouse that is empty when the shop's turn comes: it ships nothing and
// costs nothing, but clears the shop's shipment on the road.
struct Clear {
    std::size_t shop;
    Supplier from;
    int step;
    int column = 0;
};

class RunModel {
public:
    RunModel(const PlanProblem& p, ModelRules rules) : p_(p), H_(p.days), rules_(rules) { build(); }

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
        nonzeros_ = glp_get_num_nz(lp.get());
        simplex.it_lim = static_cast<int>(
            std::clamp(budget.solverSecondsLeft / SolverWork::ofSimplex(1, std::max(nonzeros_, 1)), 1.0, 2.0e9));
        glp_term_out(GLP_OFF);
        glp_scale_prob(lp.get(), GLP_SF_AUTO);
        glp_adv_basis(lp.get(), 0);
        const int status = glp_simplex(lp.get(), &simplex);
        relaxationIterations_ = glp_get_it_cnt(lp.get());
        budget.solverSecondsLeft -= SolverWork::ofSimplex(relaxationIterations_, nonzeros_);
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
        searchSeconds_ = budget.solverSecondsLeft;
        const int mip = glp_intopt(lp.get(), &branch);
        budget.solverSecondsLeft -= searchWork(lp.get());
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
        // Each subproblem chosen is a node of the search; the work counted so far may end it.
        if (glp_ios_reason(tree) == GLP_ISELECT) {
            ++self->nodes_;
            if (self->searchWork(glp_ios_get_prob(tree)) >= self->searchSeconds_) glp_ios_terminate(tree);
        }
        if (self->cancelled_ && self->cancelled_->load(std::memory_order_relaxed)) glp_ios_terminate(tree);
    }

    // The search's work so far: its nodes and the simplex iterations since the relaxation.
    double searchWork(glp_prob* lp) const
    {
        return SolverWork::ofSearch(nodes_, glp_get_it_cnt(lp) - relaxationIterations_, nonzeros_);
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
        if (rules_ == ModelRules::game) makeClears();
        for (Event& e : events_) addColumns(e);
        for (Event& e : events_) buildReplacement(e);
        for (std::size_t k = 0; k < 4; ++k) buildShop(k);
        for (Supplier w : suppliers) buildWarehouse(w);
        if (rules_ == ModelRules::game) {
            for (const Clear& c : clears_) buildClear(c);
            for (std::size_t k = 0; k < 4; ++k) buildOneOrderADay(k);
            for (Supplier w : suppliers) buildSlots(warehouseNode(w));
        } else {
            for (std::size_t n = 0; n < 6; ++n) buildSlots(n);
        }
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
            // Under the game's rules a shop's order may also carry away what its warehouse would
            // only hold, or replace a shipment on the road, even when it arrives too late to sell.
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t shopL = shopLink(k, w);
                const int shopLead = p_.leadTime[shopL];
                for (int t = 0; t < H_; ++t) {
                    const int usable = t + std::max(shopLead - 1, 0);
                    if (usable >= H_ && !gameRules()) break;
                    add(Event{shopL, k, w, t, usable, t + std::max(shopLead - 2, 0)}, euros(p_.orderCost[shopL]),
                        std::max(demandFrom(usable, k), gameRules() ? mostInWarehouse(w, t) : 0));
                }
            }
        }
    }

    // The most pieces warehouse w can hold on step t: its first stock and every order it may
    // have received by then.
    double mostInWarehouse(Supplier w, int t) const
    {
        double most = p_.initialStock[warehouseNode(w)];
        for (const Event& e : events_)
            if (e.node == warehouseNode(w) && e.usable <= t) most += e.most;
        return most;
    }

    // A clear is worth a column only on a step when a shipment may be on the road to the shop.
    void makeClears()
    {
        for (std::size_t k = 0; k < 4; ++k)
            for (int t = 1; t < H_; ++t) {
                const bool onRoad = std::any_of(events_.begin(), events_.end(), [&](const Event& e) {
                    return e.node == k && e.step < t && t <= e.busyUntil;
                });
                if (!onRoad) continue;
                for (Supplier w : suppliers) clears_.push_back(Clear{k, w, t, b_.column(0, 0, 1, true)});
            }
    }

    void add(Event e, double orderCost, double most)
    {
        if (most <= 0) return;
        e.most = most;
        e.orderCost = orderCost;
        events_.push_back(e);
    }

    // Orders and clears that take the slot of node n on step t.
    std::vector<int> replacersAt(std::size_t n, int t) const
    {
        std::vector<int> columns;
        for (const Event& e : events_)
            if (e.node == n && e.step == t) columns.push_back(e.open);
        for (const Clear& c : clears_)
            if (c.shop == n && c.step == t) columns.push_back(c.column);
        return columns;
    }

    // A lost shipment to a warehouse only adds costs (the plan without it and the lost ones it
    // replaced keeps every stock the same), so only a shop's shipments are ever replaced.
    bool replaceable(const Event& e) const
    {
        if (rules_ != ModelRules::game || e.node >= 4) return false;
        for (int t = e.step + 1; t <= e.busyUntil; ++t)
            if (!replacersAt(e.node, t).empty()) return true;
        return false;
    }

    void addColumns(Event& e)
    {
        e.open = b_.column(-e.orderCost, 0, 1, true);
        // Pieces on the road to a warehouse are held by it; a shop's are charged with its sales.
        const double onRoad = e.node >= 4 ? h(e.node) * (e.usable - e.step) : 0;
        const bool replaced = replaceable(e);
        e.pieces = b_.column(replaced ? 0 : -onRoad, 0, e.most);
        const int link = b_.row(-open, 0);  // pieces ≤ most · open
        b_.add(link, e.pieces, 1);
        b_.add(link, e.open, -e.most);
        if (gameRules()) {
            // An order sent carries a piece at least: one that finds its warehouse empty is a clear.
            const int some = b_.row(0, open);
            b_.add(some, e.pieces, 1);
            b_.add(some, e.open, -1);
        }
        e.arrived = replaced ? b_.column(-onRoad, 0, e.most) : e.pieces;
        e.serves = e.open;
    }

    // A shipment reaches its node unless a later order or clear takes the slot while it is on
    // the road: its pieces then vanish at the first of them, held until then.
    void buildReplacement(Event& e)
    {
        if (e.arrived == e.pieces) return;
        std::vector<int> all;
        e.serves = b_.column(0, 0, 1);
        const int lost = b_.row(0, 0);  // pieces = arrived + Σ vanished
        b_.add(lost, e.pieces, 1);
        b_.add(lost, e.arrived, -1);
        for (int t = e.step + 1; t <= e.busyUntil; ++t) {
            const std::vector<int> here = replacersAt(e.node, t);
            if (here.empty()) continue;
            const int vanished = b_.column(-h(e.node) * (t - e.step), 0, e.most);
            b_.add(lost, vanished, -1);
            const int when = b_.row(-open, 0);  // vanished ≤ most · Σ replacers of step t
            b_.add(when, vanished, 1);
            for (int c : here) {
                b_.add(when, c, -e.most);
                const int either = b_.row(-open, 1);  // arrives + replacer ≤ 1
                b_.add(either, e.serves, 1);
                b_.add(either, c, 1);
                all.push_back(c);
            }
        }
        const int sent = b_.row(-open, 0);  // arrives ≤ open
        b_.add(sent, e.serves, 1);
        b_.add(sent, e.open, -1);
        const int unless = b_.row(0, open);  // arrives ≥ open − Σ replacers
        b_.add(unless, e.serves, 1);
        b_.add(unless, e.open, -1);
        for (int c : all) b_.add(unless, c, 1);
        const int only = b_.row(-open, 0);  // arrived ≤ most · arrives
        b_.add(only, e.arrived, 1);
        b_.add(only, e.serves, -e.most);
        const int whole = b_.row(-open, e.most);  // pieces − arrived ≤ most · (1 − arrives)
        b_.add(whole, e.pieces, 1);
        b_.add(whole, e.arrived, -1);
        b_.add(whole, e.serves, e.most);
    }

    bool gameRules() const { return rules_ == ModelRules::game || rules_ == ModelRules::gameWithoutLosses; }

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
            b_.add(balance, e.arrived, 1);
            for (int t = e.usable; t < H_ && t <= e.usable + cap; ++t) {
                const double d = static_cast<double>(demand(t, k));
                if (d == 0) continue;
                const int sold = b_.column(margin - hk * (t - e.step), 0, d);
                b_.add(balance, sold, -1);
                b_.add(demandRow[static_cast<std::size_t>(t)], sold, 1);
                const int strong = b_.row(-open, 0);  // sold ≤ demand · open
                b_.add(strong, sold, 1);
                b_.add(strong, e.serves, -d);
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
                if (e.node == n && e.usable == t) b_.add(flow, e.arrived, -1);
                if (e.node < 4 && e.from == w && e.step == t) b_.add(flow, e.pieces, 1);
            }
            if (rules_ == ModelRules::throwAtWarehouses) {
                const int thrown = b_.column(0, 0, open);
                b_.add(flow, thrown, 1);
            }
            warehouseStock_[at(w)].push_back(stock);
            previous = stock;
        }
    }

    // A clear needs its warehouse empty at the shop's turn: the shops before it took all there
    // was. What is left after all the shops' orders, with those of this shop and the later ones,
    // is what this shop's turn found.
    void buildClear(const Clear& c)
    {
        const double most = mostInWarehouse(c.from, c.step);
        const int empty = b_.row(-open, most);  // found + most · clear ≤ most
        b_.add(empty, warehouseStock_[at(c.from)][static_cast<std::size_t>(c.step)], 1);
        for (const Event& e : events_)
            if (e.node < 4 && e.node >= c.shop && e.from == c.from && e.step == c.step) b_.add(empty, e.pieces, 1);
        b_.add(empty, c.column, most);
    }

    // A shop types one order a step, from one warehouse.
    void buildOneOrderADay(std::size_t k)
    {
        for (int t = 0; t < H_; ++t) {
            std::vector<int> orders = replacersAt(k, t);
            if (orders.size() < 2) continue;
            const int row = b_.row(-open, 1);
            for (int c : orders) b_.add(row, c, 1);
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
        for (const Clear& c : clears_) {
            if (glp_mip_col_val(lp, c.column) < 0.5) continue;
            DayOrders& day = plan.steps[static_cast<std::size_t>(c.step)];
            day.ordine[c.shop] = 1;
            day.mag[c.shop] = c.from;
        }
        return plan;
    }

    const PlanProblem& p_;
    int H_;
    ModelRules rules_;
    ModelBuilder b_;
    std::vector<Event> events_;
    std::vector<Clear> clears_;
    std::array<std::vector<int>, 2> warehouseStock_;  // by warehouse and step: the stock column
    std::optional<double> bestBound_;
    double scale_ = 0;
    const std::atomic<bool>* cancelled_ = nullptr;
    int nonzeros_ = 0;
    int relaxationIterations_ = 0;
    std::int64_t nodes_ = 0;
    double searchSeconds_ = HUGE_VAL;
};

}  // namespace

ModelResult solveModel(const PlanProblem& problem, ModelRules rules, SearchBudget& budget, bool relaxationOnly)
{
    // GLPK's simplex cannot be interrupted once it runs: a search already cancelled or out of
    // time or work does not start one, nor build its model.
    if (budget.exhausted() || budget.solverSecondsLeft <= 0) return ModelResult{};
    // GLPK keeps an environment for each thread that calls it; the model is the only GLPK object
    // of its thread, so the environment goes with it (a worker's thread would otherwise leak it).
    struct EnvironmentFreed {
        ~EnvironmentFreed() { glp_free_env(); }
    } freed;
    RunModel model(problem, rules);
    return model.solve(budget, relaxationOnly);
}

}  // namespace velisca::plan
