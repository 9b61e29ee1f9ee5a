// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the window benchmarks: Qt's offscreen platform, the game's fonts, then every
// benchmark the binary holds. A benchmark that cannot go on throws, and the run stops with
// its reason.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <exception>

#include "offscreen_game.hpp"
#include "ui/app/fonts.hpp"

int main(int argc, char** argv)
{
    velisca::bench::useOffscreenScreen();
    QApplication app(argc, argv);
    velisca::ui::loadGameFonts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
}
