// SPDX-License-Identifier: GPL-3.0-or-later
// Without Tahoma the windows say so once and use a face whose captions run into no neighbour
// they do not touch in Tahoma.

#include <QLabel>
#include <gtest/gtest.h>
#include <set>

#include "message_recorder.hpp"
#include "ui/board/Dati_sim.hpp"
#include "ui/board/MenuGE.hpp"
#include "ui/app/fonts.hpp"
#include "ui/widgets/value_label.hpp"

namespace velisca::ui::test {
namespace {

// The captions of a window (labels that show no value), each in the window's coordinates.
std::vector<std::pair<QString, QRect>> captions(const QWidget& window)
{
    std::vector<std::pair<QString, QRect>> found;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->window() != &window || dynamic_cast<const ValueLabel*>(label) || label->isHidden()) continue;
        found.emplace_back(label->text(), QRect(label->mapTo(&window, QPoint(0, 0)), label->size()));
    }
    return found;
}

// The pairs of captions that overlap.
std::set<std::pair<QString, QString>> collisions(const std::vector<std::pair<QString, QRect>>& all)
{
    std::set<std::pair<QString, QString>> pairs;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (all[i].second.intersects(all[j].second)) pairs.emplace(all[i].first, all[j].first);
    return pairs;
}

struct Windows {
    std::set<std::pair<QString, QString>> board, scenario;
};

Windows collisionsNow()
{
    MessageRecorder boxes;
    TMenuGEN board(boxes);
    return {collisions(captions(board)), collisions(captions(board.Dati()))};
}

TEST(Fonts, WithoutTahomaCaptionsRunIntoNoNewNeighbour)
{
    ASSERT_EQ(gameFont(11).family(), QStringLiteral("Tahoma")) << "the tests run with Tahoma";
    const Windows inTahoma = collisionsNow();

    testing::internal::CaptureStderr();
    loadGameFonts(TahomaSearch::skipped);
    const std::string said = testing::internal::GetCapturedStderr();
    const QString fallback = gameFont(11).family();
    const Windows inFallback = collisionsNow();
    loadGameFonts();

    EXPECT_NE(fallback, QStringLiteral("Tahoma"));
    EXPECT_EQ(said, "velisca: Tahoma non trovato, le finestre usano " + fallback.toStdString() + "\n");
    for (const auto& pair : inFallback.board)
        EXPECT_TRUE(inTahoma.board.contains(pair)) << pair.first.toStdString() << " / " << pair.second.toStdString();
    for (const auto& pair : inFallback.scenario)
        EXPECT_TRUE(inTahoma.scenario.contains(pair)) << pair.first.toStdString() << " / " << pair.second.toStdString();
    EXPECT_EQ(gameFont(11).family(), QStringLiteral("Tahoma"));
}

}  // namespace
}  // namespace velisca::ui::test
