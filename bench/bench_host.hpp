// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/headless_host.hpp"

namespace velisca::bench {

// The model's host without any window: the main board's track lengths, nothing shown.
class BenchHost final : public HeadlessHost {};

}  // namespace velisca::bench
