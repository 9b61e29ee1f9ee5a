// SPDX-License-Identifier: GPL-3.0-or-later
// Every save of the windows on a disk that fills up while it is written: the file that was
// there stays whole, a box names the file and the system's reason, and nothing is left beside.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "board_fixture.hpp"
#include "full_disk.hpp"
#include "record/record_seal.hpp"
#include "ui/debrief/chart_window.hpp"
#include "ui/debrief/debrief.hpp"

namespace velisca::ui::test {
namespace {

using velisca::test::FullDisk;

class FullDiskSaves : public BoardTest {
protected:
    QByteArray contents(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    QTemporaryDir folder;
};

TEST_F(FullDiskSaves, EverySaveLeavesTheFileThatWasThereAndSaysWhy)
{
    confirm();
    for (int day = 0; day < 30; ++day) nextDay();
    ChartWindow& charts = board->debrief().openCharts();
    struct Save {
        const char* name;
        std::function<bool(const QString&)> save;
    };
    const std::vector<Save> saves = {
        {"scenario.txt", [&](const QString& p) { return board->files().writeScenarioTo(board.get(), p); }},
        {"partita.txt", [&](const QString& p) { return board->files().writeGameTo(board.get(), p); }},
        {"giornate.csv", [&](const QString& p) { return board->debrief().saveDays(p); }},
        {"resoconto.pdf", [&](const QString& p) { return board->debrief().saveReport(p); }},
        {"andamento.png", [&](const QString& p) { return charts.saveImageTo(p); }},
        {"andamento.svg", [&](const QString& p) { return charts.saveImageTo(p); }},
    };
    const QByteArray earlier = "the student's earlier work\n";
    for (const Save& s : saves) {
        const QString path = folder.filePath(QString::fromLatin1(s.name));
        // Saved whole on a disk with room, it is some size; then the disk has room for none of
        // it, for a few bytes, and for all but its last byte.
        ASSERT_TRUE(s.save(path)) << s.name;
        const qint64 size = QFileInfo(path).size();
        ASSERT_GT(size, 1) << s.name;
        for (const qint64 room : {qint64{0}, qint64{7}, size - 1}) {
            QFile::remove(path);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
            file.close();
            boxes.boxes.clear();
            {
                const FullDisk disk(folder.path().toStdString(), room);
                EXPECT_FALSE(s.save(path)) << s.name << " with room for " << room;
            }
            EXPECT_EQ(contents(path), earlier) << s.name << " with room for " << room;
            ASSERT_EQ(boxes.boxes.size(), 1u) << s.name;
            EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::error);
            EXPECT_TRUE(boxes.boxes[0].text.contains(path)) << boxes.boxes[0].text.toStdString();
            EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("spazio esaurito sul disco")))
                << boxes.boxes[0].text.toStdString();
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QString::fromLatin1(s.name)});
        }
        QFile::remove(path);
    }
}

TEST_F(FullDiskSaves, ARecordOnAFullDiskKeepsThePressesBeforeAndSaysWhy)
{
    const QString path = folder.filePath(QStringLiteral("partita.txt"));
    ASSERT_TRUE(board->files().recordTo(board.get(), path));
    confirm();
    nextDay();
    const QByteArray before = contents(path);
    {
        const FullDisk disk(folder.path().toStdString(), 0);
        nextDay();
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].kind, MessageBoxes::Kind::error);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("si è fermata: spazio esaurito sul disco")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(record::recordStateOf(contents(path).toStdString()), record::RecordState::whole);
    // The game goes on, recorded nowhere; "Salva partita" still saves all of it.
    nextDay();
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(boardText("giorno"), QStringLiteral("3"));
}

}  // namespace
}  // namespace velisca::ui::test
