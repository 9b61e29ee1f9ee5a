// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/class_replay.hpp"

#include <algorithm>
#include <new>
#include <thread>

namespace velisca::record {

// Spreads the files over threads through one atomic counter. A worker takes the next index,
// replays that file into the slot of the same index and comes back for another until the indexes
// run out. No two workers share a slot, so the results need no lock and stay in file order.
std::vector<GameFacts> replayClass(const std::vector<std::string>& files, const GameReplayed& replayed,
                                   const std::atomic<bool>* stop)
{
    std::vector<GameFacts> games(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            if (stop && stop->load()) {
                games[i].file = files[i];
                games[i].problem = "non riletta: la classe è cambiata";
                // Carries on instead of leaving, so the files not begun get their reason too;
                // replayed is not called for them.
                continue;
            }
            try {
                games[i] = replayGameFile(files[i]);
            } catch (const std::bad_alloc&) {
                games[i] = GameFacts();
                games[i].file = files[i];
                games[i].problem = "memoria esaurita nel rigiocare la partita";
            }
            if (replayed) replayed(i, games[i]);
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min(cores, files.size());
    {
        // The closing brace joins the helpers, so games is complete before the return. The caller
        // works as well: 3 files on 8 cores start 2 helpers.
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }
    return games;
}

}  // namespace velisca::record
