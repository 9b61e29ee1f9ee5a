// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/echelon_bound.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace velisca::plan {

namespace {

constexpr double none = -std::numeric_limits<double>::infinity();

double euros(Money m) { return static_cast<double>(m.ticks()) / static_cast<double>(Money::ticksPerUnit); }
double positive(double x) { return x > 0 ? x : 0; }

// The most a limited stock earns on the units offered to it so far, each unit worth its value:
// the best `limit` of them, none below 0.
class BestUnits {
public:
    explicit BestUnits(double limit) : limit_(limit) {}

    void offer(double value, double count)
    {
        if (value <= 0 || count <= 0 || limit_ <= 0) return;
        heap_.push({value, count});
        held_ += count;
        sum_ += value * count;
        while (held_ > limit_) {
            auto [v, c] = heap_.top();
            heap_.pop();
            const double drop = std::min(c, held_ - limit_);
            held_ -= drop;
            sum_ -= v * drop;
            if (c > drop) heap_.push({v, c - drop});
        }
    }
    double sum() const { return sum_; }

private:
    std::priority_queue<std::pair<double, double>, std::vector<std::pair<double, double>>, std::greater<>> heap_;
    double limit_, held_ = 0, sum_ = 0;
};

// One unit offered to a stock: its value, how many, and where its sales are counted.
struct Offer {
    double value, count;
    std::size_t at;
};

// Which of the offers a stock of `limit` serves, the best first; adds them to `served`.
void serveBest(std::vector<Offer> offers, double limit, std::vector<double>& served)
{
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.value > b.value; });
    for (const Offer& o : offers) {
        if (limit <= 0 || o.value <= 0) break;
        const double take = std::min(limit, o.count);
        served[o.at] += take;
        limit -= take;
    }
}

class Echelon {
public:
    Echelon(const PlanProblem& p, double share) : p_(p), H_(p.days), margin_(euros(p.margin()))
    {
        for (std::size_t n = 0; n < 6; ++n) h_[n] = p.holdingPerPieceDay(n) / Money::ticksPerUnit;
        for (Supplier w : suppliers) {
            double g = h_[warehouseNode(w)];
            for (std::size_t k = 0; k < 4; ++k) g = std::min(g, h_[k]);
            g_[at(w)] = std::max(g, 0.0) * std::clamp(share, 0.0, 1.0);
            pipeline_[at(w)] = (h_[warehouseNode(w)] - g_[at(w)]) * warehouseLag(w);
        }
        const auto cells = static_cast<std::size_t>(8 * std::max(H_, 0));
        price_.assign(cells, firstPrice());
        shopSold_.assign(cells, 0);
        warehouseSold_.assign(cells, 0);
        for (std::size_t k = 0; k < 4; ++k) initialShopValue(k);
    }

    // The bound at the current prices; fills the sales each side chose and the shops' plans.
    double evaluate(std::array<std::vector<ShopShipment>, 4>* plans)
    {
        std::fill(shopSold_.begin(), shopSold_.end(), 0);
        std::fill(warehouseSold_.begin(), warehouseSold_.end(), 0);
        stockSold_.fill(0);
        double total = 0;
        for (std::size_t k = 0; k < 4; ++k) total += shop(k, plans ? &(*plans)[k] : nullptr);
        for (Supplier w : suppliers) total += warehouse(w);
        return total;
    }

    // One subgradient step towards `target`; false when the two sides already agree.
    bool step(double value, double target, double scale)
    {
        double norm = 0;
        for (std::size_t i = 0; i < price_.size(); ++i) {
            const double g = warehouseSold_[i] - shopSold_[i];
            norm += g * g;
        }
        if (norm == 0) return false;
        // Half of the last direction is kept, which damps the zigzag between two corners.
        if (direction_.size() != price_.size()) direction_.assign(price_.size(), 0);
        norm = 0;
        for (std::size_t i = 0; i < price_.size(); ++i) {
            direction_[i] = warehouseSold_[i] - shopSold_[i] + direction_[i] / 2;
            norm += direction_[i] * direction_[i];
        }
        std::array<double, 4> stockStep{};
        for (std::size_t k = 0; k < 4; ++k) {
            stockStep[k] = stockSold_[k] - std::max(p_.initialStock[k], 0) + stockDirection_[k] / 2;
            stockDirection_[k] = stockStep[k];
            norm += stockStep[k] * stockStep[k];
        }
        const double size = scale * std::max(value - target, 1e-3 * std::abs(value) + 1e-6) / norm;
        // Every price gives a bound; one outside the margin only makes it looser.
        for (std::size_t i = 0; i < price_.size(); ++i)
            price_[i] = std::clamp(price_[i] - size * direction_[i], 0.0, margin_);
        for (std::size_t k = 0; k < 4; ++k)
            stockPrice_[k] = std::clamp(stockPrice_[k] + size * stockStep[k], 0.0, margin_);
        return true;
    }

    std::pair<std::vector<double>, std::array<double, 4>> prices() const { return {price_, stockPrice_}; }
    void setPrices(const std::pair<std::vector<double>, std::array<double, 4>>& prices)
    {
        price_ = prices.first;
        stockPrice_ = prices.second;
    }

    // The first price: what a piece costs the cheaper warehouse that orders its economic lot,
    // its holding on the road to the shop included; never above the margin.
    double firstPrice() const
    {
        const double perDay = std::max(totalDemand() / std::max(H_, 1), 1e-9);
        double cheapest = margin_;
        for (Supplier w : suppliers) {
            double lag = 0;
            for (std::size_t k = 0; k < 4; ++k) lag += (warehouseLag(w) + shopLag(k, w)) / 4.0;
            const double g = g_[at(w)];
            cheapest = std::min(cheapest, g * lag + std::sqrt(2 * euros(p_.orderCost[factoryLink(w)]) * g / perDay));
        }
        return std::max(cheapest, 0.0);
    }

    // What the game's rounding of each node's daily holding cost may move a profit by.
    double slack() const { return 0.00005 * 6 * H_ + 1e-9 * margin_ * totalDemand() + 1e-6; }

private:
    std::size_t cell(std::size_t k, Supplier w, std::int32_t t) const
    {
        return (k * 2 + at(w)) * static_cast<std::size_t>(H_) + static_cast<std::size_t>(t);
    }
    double demand(std::int32_t t, std::size_t k) const
    {
        return static_cast<double>(std::max(p_.demand[static_cast<std::size_t>(t)][k], 0));
    }
    double totalDemand() const
    {
        double sum = 0;
        for (std::int32_t t = 0; t < H_; ++t)
            for (std::size_t k = 0; k < 4; ++k) sum += demand(t, k);
        return sum;
    }
    std::int32_t shopLag(std::size_t k, Supplier w) const { return std::max(p_.leadTime[shopLink(k, w)] - 1, 0); }
    std::int32_t warehouseLag(Supplier w) const { return std::max(p_.leadTime[factoryLink(w)] - 1, 1); }

    // A shop's own stock is limited; the bound instead lets it sell any number of pieces, each
    // at a price paid for the whole stock up front (a Lagrangian price: every price from 0 up
    // keeps the bound valid, and the search moves it with the others). Its first price is the
    // worth of the last piece the stock would cover, selling from the start.
    void initialShopValue(std::size_t k)
    {
        double held = 0;
        for (std::int32_t t = 0; t < H_ && held < p_.initialStock[k]; ++t) {
            held += demand(t, k);
            stockPrice_[k] = positive(margin_ - h_[k] * t);
        }
        if (held < p_.initialStock[k]) stockPrice_[k] = 0;
    }

    // What a piece of shop k's own stock sold at step t earns beyond its price.
    double own(std::size_t k, std::int32_t t) const { return positive(margin_ - h_[k] * t - stockPrice_[k]); }

    // What the shop's own stock earns on the days before step u, for every u, at its price.
    void ownValues(std::size_t k)
    {
        std::vector<double>& value = initial_[k];
        value.assign(static_cast<std::size_t>(H_ + 1), 0);
        for (std::int32_t u = 1; u <= H_; ++u)
            value[static_cast<std::size_t>(u)] =
                value[static_cast<std::size_t>(u - 1)] + demand(u - 1, k) * own(k, u - 1);
    }

    // Shop k's best plan at the prices: shipments one at a time on the road, each serving the
    // days from its arrival to the next one's, a day only when its price pays the holding.
    double shop(std::size_t k, std::vector<ShopShipment>* plan)
    {
        const auto H = static_cast<std::size_t>(H_);
        std::array<std::int32_t, 2> lag{};
        std::array<double, 2> cost{}, rate{};
        for (Supplier w : suppliers) {
            lag[at(w)] = shopLag(k, w);
            cost[at(w)] = euros(p_.orderCost[shopLink(k, w)]);
            rate[at(w)] = h_[k] - g_[at(w)];
        }
        // value[w·H + s]: a shipment from w leaves at s; next: the one after it (−1: none).
        std::vector<double> value(2 * H, none);
        std::vector<std::int64_t> next(2 * H, -1);
        for (std::int32_t s = H_ - 1; s >= 0; --s) {
            for (Supplier w : suppliers) {
                const std::int32_t u = s + lag[at(w)];
                if (u >= H_) continue;
                const std::int32_t earliest = u + (lag[at(w)] == 0 ? 1 : 0);
                const double charge = shipmentCharge(w, s);
                double acc = 0, best = none;
                std::int64_t arg = -1;
                for (std::int32_t b = u; b <= H_; ++b) {
                    for (Supplier w2 : suppliers) {
                        const std::int32_t s2 = b - lag[at(w2)];
                        if (s2 < earliest || s2 >= H_) continue;
                        const std::size_t j = at(w2) * H + static_cast<std::size_t>(s2);
                        if (value[j] == none || acc + value[j] <= best) continue;
                        best = acc + value[j];
                        arg = static_cast<std::int64_t>(j);
                    }
                    if (b == H_) {
                        if (acc > best) {
                            best = acc;
                            arg = -1;
                        }
                        break;
                    }
                    acc += demand(b, k) *
                           std::max(positive(margin_ - price(k, w, b) - charge - rate[at(w)] * (b - s)), own(k, b));
                }
                const std::size_t i = at(w) * H + static_cast<std::size_t>(s);
                value[i] = best - cost[at(w)];
                next[i] = arg;
            }
        }
        ownValues(k);
        const double stockPaid = stockPrice_[k] * std::max(p_.initialStock[k], 0);
        double best = initial_[k][H];
        std::int64_t first = -1;
        for (std::size_t i = 0; i < 2 * H; ++i) {
            if (value[i] == none) continue;
            const Supplier w = i < H ? Supplier::Ma : Supplier::Mb;
            const auto arrival = static_cast<std::size_t>(static_cast<std::int32_t>(i % H) + lag[at(w)]);
            if (initial_[k][arrival] + value[i] > best) {
                best = initial_[k][arrival] + value[i];
                first = static_cast<std::int64_t>(i);
            }
        }
        if (plan) plan->clear();
        const std::int32_t firstArrival = first < 0 ? H_
                                                    : static_cast<std::int32_t>(static_cast<std::size_t>(first) % H) +
                                                          lag[static_cast<std::size_t>(first) < H ? 0 : 1];
        for (std::int32_t t = 0; t < firstArrival; ++t)
            if (own(k, t) > 0) stockSold_[k] += demand(t, k);
        for (std::int64_t i = first; i >= 0; i = next[static_cast<std::size_t>(i)]) {
            const Supplier w = static_cast<std::size_t>(i) < H ? Supplier::Ma : Supplier::Mb;
            const auto s = static_cast<std::int32_t>(static_cast<std::size_t>(i) % H);
            const std::int64_t after = next[static_cast<std::size_t>(i)];
            const std::int32_t until = after < 0 ? H_
                                                 : static_cast<std::int32_t>(static_cast<std::size_t>(after) % H) +
                                                       lag[static_cast<std::size_t>(after) < H ? 0 : 1];
            double pieces = 0;
            for (std::int32_t t = s + lag[at(w)]; t < until; ++t) {
                const double shipped = margin_ - price(k, w, t) - shipmentCharge(w, s) - rate[at(w)] * (t - s);
                if (shipped <= 0 || shipped <= own(k, t)) {
                    if (own(k, t) > 0) stockSold_[k] += demand(t, k);
                    continue;
                }
                shopSold_[cell(k, w, t)] += demand(t, k);
                pieces += demand(t, k);
            }
            if (plan && pieces > 0) plan->push_back({s, w, static_cast<std::int32_t>(pieces)});
        }
        return best + stockPaid;
    }

    // Warehouse w's best plan at the prices: orders from the factory one at a time on the road,
    // each serving the shops' days from when it can reach them to when the next one can; its
    // own stock serves the best of the days before the first.
    double warehouse(Supplier w)
    {
        const auto H = static_cast<std::size_t>(H_);
        const double g = g_[at(w)], pipeline = pipeline_[at(w)], cost = euros(p_.orderCost[factoryLink(w)]);
        const std::int32_t spacing = warehouseLag(w);
        std::array<std::int32_t, 4> lag{}, shipLag{};
        for (std::size_t k = 0; k < 4; ++k) {
            shipLag[k] = shopLag(k, w);
            lag[k] = warehouseLag(w) + shipLag[k];
        }
        const std::int32_t shortest = *std::min_element(lag.begin(), lag.end());
        auto worth = [&](std::size_t k, std::int32_t t, std::int32_t from) {
            return demand(t, k) * positive(price(k, w, t) - g * (t - from) - pipeline);
        };
        std::vector<double> value(H, none);
        std::vector<std::int32_t> next(H, -1);
        for (std::int32_t tau = H_ - 1; tau >= 0; --tau) {
            if (tau + shortest >= H_) continue;
            double acc = 0, best = none;
            std::int32_t arg = -1;
            for (std::int32_t tau2 = tau + 1;; ++tau2) {
                for (std::size_t k = 0; k < 4; ++k) {
                    const std::int32_t t = tau2 - 1 + lag[k];
                    if (t < H_) acc += worth(k, t, tau);
                }
                if (tau2 >= H_) {
                    if (acc > best) {
                        best = acc;
                        arg = -1;
                    }
                    break;
                }
                const double then = value[static_cast<std::size_t>(tau2)];
                if (tau2 >= tau + spacing && then != none && acc + then > best) {
                    best = acc + then;
                    arg = tau2;
                }
            }
            value[static_cast<std::size_t>(tau)] = best - cost;
            next[static_cast<std::size_t>(tau)] = arg;
        }
        // The warehouse's stock serves the days before the first order can: the best use of it
        // when an order's piece never earns less than one of the stock, that is, when the
        // warehouse pays no holding on the road beyond g. Otherwise the stock is counted apart,
        // on its best days, as though orders served every day as well.
        const double stock = p_.initialStock[warehouseNode(w)];
        if (pipeline > 0) {
            BestUnits apart(stock);
            for (std::size_t k = 0; k < 4; ++k)
                for (std::int32_t t = shipLag[k]; t < H_; ++t) apart.offer(price(k, w, t) - g * t, demand(t, k));
            double best = 0;
            std::int32_t first = -1;
            for (std::int32_t tau = 0; tau < H_; ++tau)
                if (value[static_cast<std::size_t>(tau)] != none && value[static_cast<std::size_t>(tau)] > best) {
                    best = value[static_cast<std::size_t>(tau)];
                    first = tau;
                }
            for (std::int32_t tau = first; tau >= 0; tau = next[static_cast<std::size_t>(tau)]) {
                const std::int32_t after = next[static_cast<std::size_t>(tau)];
                for (std::size_t k = 0; k < 4; ++k) {
                    const std::int32_t until = after < 0 ? H_ : std::min(after + lag[k], H_);
                    for (std::int32_t t = tau + lag[k]; t < until; ++t)
                        if (price(k, w, t) - g * (t - tau) - pipeline > 0)
                            warehouseSold_[cell(k, w, t)] += demand(t, k);
                }
            }
            return best + apart.sum();
        }
        BestUnits initial(stock);
        auto offerUpTo = [&](std::int32_t tau1, std::int32_t tauFrom) {
            for (std::size_t k = 0; k < 4; ++k)
                for (std::int32_t t = std::max(tauFrom + lag[k], shipLag[k]); t < std::min(tau1 + lag[k], H_); ++t)
                    initial.offer(price(k, w, t) - g * t, demand(t, k));
        };
        double best = none;
        std::int32_t first = -1;
        std::int32_t offered = -H_ - 8;  // far enough back that every lag starts at step 0
        for (std::int32_t tau1 = 0; tau1 <= H_; ++tau1) {
            offerUpTo(tau1, offered);
            offered = tau1;
            const double v = initial.sum() + (tau1 < H_ ? value[static_cast<std::size_t>(tau1)] : 0);
            if (tau1 < H_ && value[static_cast<std::size_t>(tau1)] == none) continue;
            if (v > best) {
                best = v;
                first = tau1 < H_ ? tau1 : -1;
            }
        }
        // The sales the warehouse's plan serves.
        const std::int32_t stockUntil = first < 0 ? H_ : first;
        std::vector<Offer> offers;
        for (std::size_t k = 0; k < 4; ++k)
            for (std::int32_t t = shipLag[k]; t < std::min(stockUntil + lag[k], H_); ++t)
                offers.push_back({price(k, w, t) - g * t, demand(t, k), cell(k, w, t)});
        serveBest(std::move(offers), stock, warehouseSold_);
        for (std::int32_t tau = first; tau >= 0; tau = next[static_cast<std::size_t>(tau)]) {
            const std::int32_t after = next[static_cast<std::size_t>(tau)];
            for (std::size_t k = 0; k < 4; ++k) {
                const std::int32_t until = after < 0 ? H_ : std::min(after + lag[k], H_);
                for (std::int32_t t = tau + lag[k]; t < until; ++t)
                    if (price(k, w, t) - g * (t - tau) - pipeline > 0) warehouseSold_[cell(k, w, t)] += demand(t, k);
            }
        }
        return best;
    }

    double price(std::size_t k, Supplier w, std::int32_t t) const { return price_[cell(k, w, t)]; }
    double shipmentCharge(Supplier w, std::int32_t s) const
    {
        return charge_.empty() ? 0 : charge_[at(w) * static_cast<std::size_t>(H_) + static_cast<std::size_t>(s)];
    }

public:
    // Shop k's best plan when each piece costs the warehouse's charge of its shipment's step,
    // the shop holding it from then on: the shops' side of a plan whose warehouses are set.
    std::vector<ShopShipment> shopAtCharges(std::size_t k, std::vector<double> charges)
    {
        charge_ = std::move(charges);
        std::fill(price_.begin(), price_.end(), 0);
        std::vector<ShopShipment> plan;
        shop(k, &plan);
        return plan;
    }

private:
    const PlanProblem& p_;
    std::int32_t H_;
    double margin_;
    std::array<double, 6> h_{};
    std::array<double, 2> g_{}, pipeline_{};
    std::array<std::vector<double>, 4> initial_;
    // By shop, warehouse and step: what the warehouse is paid for a piece the shop sells (the
    // shop keeps the rest of the margin), and the pieces each side's plan sells there.
    std::vector<double> price_, shopSold_, warehouseSold_;
    // By shop: the price of a piece of its own stock, the pieces of it sold, the last step.
    std::array<double, 4> stockPrice_{}, stockSold_{}, stockDirection_{};
    std::vector<double> charge_;     // by warehouse and step: what a piece shipped then costs a shop
    std::vector<double> direction_;  // the subgradient search's last step
};

// The first step on which each warehouse can ship what a plan's first order from the factory
// brings (the run's length when it orders nothing).
std::array<std::int32_t, 2> firstArrivals(const PlanProblem& p, const OrderPlan& plan)
{
    std::array<std::int32_t, 2> first{p.days, p.days};
    for (Supplier w : suppliers) {
        const std::int32_t lag = std::max(p.leadTime[factoryLink(w)] - 1, 1);
        for (std::size_t t = 0; t < plan.steps.size(); ++t)
            if (plan.steps[t].ordine[warehouseNode(w)] > 0) {
                first[at(w)] = std::min(p.days, static_cast<std::int32_t>(t) + lag);
                break;
            }
    }
    return first;
}

// What a piece shipped from each warehouse at each step costs under a plan's orders from the
// factory: its holding since the order that brought it; before the first order arrives, its
// holding since the start and the price of the warehouse's first stock running short.
std::vector<double> chargesOf(const PlanProblem& p, const OrderPlan& plan, const std::array<double, 2>& scarcity)
{
    const auto H = static_cast<std::size_t>(p.days);
    std::vector<double> charges(2 * H);
    for (Supplier w : suppliers) {
        const std::int32_t lag = std::max(p.leadTime[factoryLink(w)] - 1, 1);
        const double hw = p.holdingPerPieceDay(warehouseNode(w)) / Money::ticksPerUnit;
        std::int32_t last = -1;  // the latest order that has arrived
        for (std::size_t s = 0; s < H; ++s) {
            const auto step = static_cast<std::int32_t>(s);
            if (step >= lag && plan.steps[s - static_cast<std::size_t>(lag)].ordine[warehouseNode(w)] > 0)
                last = step - lag;
            charges[at(w) * H + s] = last >= 0 ? hw * (step - last) : hw * step + scarcity[at(w)];
        }
    }
    return charges;
}

}  // namespace

EchelonResult echelonBound(const PlanProblem& p, double target, int iterations, SearchBudget& budget, double share)
{
    EchelonResult result;
    if (!p.ordinaryCosts()) return result;
    if (p.days <= 0) {
        result.bound = 0;
        return result;
    }
    Echelon model(p, share);
    double best = std::numeric_limits<double>::infinity();
    auto bestPrices = model.prices();
    double scale = 1;
    int stale = 0;
    for (int i = 0; i < iterations; ++i) {
        std::array<std::vector<ShopShipment>, 4> plans;
        double value = model.evaluate(&plans);
        if (value < best) {
            best = value;
            bestPrices = model.prices();
            stale = 0;
            result.shopPlans.push_back(std::move(plans));
        } else if (++stale >= 10) {
            // Back to the best prices, with smaller steps.
            scale /= 2;
            stale = 0;
            model.setPrices(bestPrices);
            value = model.evaluate(nullptr);
        }
        if (best <= target || budget.exhausted() || !model.step(value, target, scale)) break;
    }
    result.bound = best + model.slack();
    return result;
}

std::vector<OrderPlan> coordinatedPlans(const PlanProblem& p, const OrderPlan& start, int rounds,
                                        const SearchBudget& budget)
{
    std::vector<OrderPlan> plans;
    if (p.days <= 0 || !p.ordinaryCosts()) return plans;
    Echelon shops(p, 0);
    OrderPlan plan = start;
    plan.steps.resize(static_cast<std::size_t>(p.days));
    const double margin = euros(p.margin());
    for (int round = 0; round < rounds && !budget.exhausted(); ++round) {
        const std::array<std::int32_t, 2> first = firstArrivals(p, plan);
        std::array<double, 2> scarcity{};
        std::array<std::vector<ShopShipment>, 4> shipments;
        // The shops take no more of a warehouse's first stock than it holds: its price rises
        // until they do.
        for (int tries = 0; tries < 12; ++tries) {
            const std::vector<double> charges = chargesOf(p, plan, scarcity);
            for (std::size_t k = 0; k < 4; ++k) shipments[k] = shops.shopAtCharges(k, charges);
            std::array<double, 2> taken{};
            for (const auto& shop : shipments)
                for (const ShopShipment& s : shop)
                    if (s.step < first[at(s.from)]) taken[at(s.from)] += s.pieces;
            bool short_ = false;
            for (Supplier w : suppliers) {
                if (taken[at(w)] <= p.initialStock[warehouseNode(w)]) continue;
                short_ = true;
                scarcity[at(w)] = std::min(margin, std::max(2 * scarcity[at(w)], margin / 64));
            }
            if (!short_) break;
        }
        plan = planOfShops(p, shipments);
        if (!plans.empty() && plans.back() == plan) break;
        plans.push_back(plan);
    }
    return plans;
}

OrderPlan planOfShops(const PlanProblem& p, const std::array<std::vector<ShopShipment>, 4>& shops)
{
    const auto H = static_cast<std::size_t>(std::max(p.days, 0));
    OrderPlan plan;
    plan.steps.assign(H, DayOrders{});
    std::array<std::vector<double>, 2> taken{std::vector<double>(H), std::vector<double>(H)};
    for (std::size_t k = 0; k < 4; ++k)
        for (const ShopShipment& s : shops[k]) {
            const auto at = static_cast<std::size_t>(s.step);
            plan.steps[at].ordine[k] = s.pieces;
            plan.steps[at].mag[k] = s.from;
            taken[velisca::at(s.from)][at] += s.pieces;
        }
    const double margin = euros(p.margin());
    for (Supplier w : suppliers) {
        const std::vector<double>& need = taken[at(w)];
        const std::int32_t lag = std::max(p.leadTime[factoryLink(w)] - 1, 1);
        const double hw = p.holdingPerPieceDay(warehouseNode(w)) / Money::ticksPerUnit;
        const double cost = euros(p.orderCost[factoryLink(w)]);
        const double stock = p.initialStock[warehouseNode(w)];
        const auto Hi = static_cast<std::int32_t>(H);
        std::vector<double> before(H + 1, 0);  // what the shops take before step s
        for (std::size_t s = 0; s < H; ++s) before[s + 1] = before[s] + need[s];
        auto takenBefore = [&](std::int32_t s) { return before[static_cast<std::size_t>(std::clamp(s, 0, Hi))]; };
        // cost[τ]: the least cost from an order at τ on, which serves the shops' shipments from
        // when it arrives to when the next one does; next: that next order.
        std::vector<double> least(H, std::numeric_limits<double>::infinity());
        std::vector<std::int32_t> next(H, -1);
        for (std::int32_t tau = Hi - 1; tau >= 0; --tau) {
            if (tau + lag >= Hi) continue;
            double held = 0;
            double best = std::numeric_limits<double>::infinity();
            for (std::int32_t tau2 = tau + 1;; ++tau2) {
                const std::int32_t s = tau2 - 1 + lag;
                if (s < Hi) held += need[static_cast<std::size_t>(s)] * hw * (s - tau);
                if (tau2 >= Hi || s >= Hi) {
                    if (held < best) {
                        best = held;
                        next[static_cast<std::size_t>(tau)] = -1;
                    }
                    break;
                }
                const double then = least[static_cast<std::size_t>(tau2)];
                if (tau2 >= tau + lag && held + then < best) {
                    best = held + then;
                    next[static_cast<std::size_t>(tau)] = tau2;
                }
            }
            least[static_cast<std::size_t>(tau)] = best + cost;
        }
        // The warehouse's own stock ships first; what it cannot cover before the first order
        // arrives is lost at the shops.
        double best = margin * std::max(0.0, takenBefore(Hi) - stock);
        std::int32_t first = -1;
        for (std::int32_t tau = 0; tau < Hi; ++tau) {
            if (least[static_cast<std::size_t>(tau)] == std::numeric_limits<double>::infinity()) continue;
            const double c =
                least[static_cast<std::size_t>(tau)] + margin * std::max(0.0, takenBefore(tau + lag) - stock);
            if (c < best) {
                best = c;
                first = tau;
            }
        }
        double left = first < 0 ? 0 : std::max(0.0, stock - takenBefore(first + lag));
        for (std::int32_t tau = first; tau >= 0; tau = next[static_cast<std::size_t>(tau)]) {
            const std::int32_t after = next[static_cast<std::size_t>(tau)];
            double q = takenBefore(after < 0 ? Hi : after + lag) - takenBefore(tau + lag) - left;
            left = std::max(0.0, -q);
            if (q > 0)
                plan.steps[static_cast<std::size_t>(tau)].ordine[warehouseNode(w)] =
                    static_cast<std::int32_t>(std::llround(q));
        }
    }
    return plan;
}

}  // namespace velisca::plan
