// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded game proves itself whole: cut anywhere it reads as "incompleta", changed anywhere
// as "modificata"; files that are no records are never judged.
#include <gtest/gtest.h>

#include <string>

#include "record/record_seal.hpp"

namespace velisca::record {
namespace {

const std::string record = std::string(recordHeaderLine) +
                           "\n# iniziata il 2026-12-21 08:00 con Velisca 1.0.0\nseed 7\nscenario.durata=3\n"
                           "scenario.R_pezzo=100\nconfirm\nboard.ordine_N1=12\nstep\nauto\n";
const std::string sealed = record + closingLineOf(record);

TEST(RecordSeal, AWholeRecordIsWholeWithOrWithoutItsLastLineEnd)
{
    EXPECT_EQ(recordStateOf(sealed), RecordState::whole);
    EXPECT_EQ(recordStateOf(sealed.substr(0, sealed.size() - 1)), RecordState::whole);
    EXPECT_EQ(recordStateOf("\xEF\xBB\xBF" + record + closingLineOf("\xEF\xBB\xBF" + record)), RecordState::whole);
    // The sum is that of sha256sum over the lines before the closing line.
    EXPECT_EQ(closingLineOf("abc"),
              std::string(sealPrefix) + "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
}

TEST(RecordSeal, ARecordCutAnywhereIsIncompleteNeverModified)
{
    for (std::size_t cut = recordHeaderLine.size(); cut < sealed.size() - 1; ++cut)
        EXPECT_EQ(recordStateOf(sealed.substr(0, cut)), RecordState::incomplete) << cut;
}

TEST(RecordSeal, AnyByteChangedOrALineAddedIsModified)
{
    // Any byte of the lines, or of the sum. A closing line whose words are changed, or that is
    // joined to the line before it, is none: the record then lacks it.
    for (std::size_t at = recordHeaderLine.size() + 1; at < sealed.size() - 1; ++at) {
        if (at >= record.size() - 1 && at < record.size() + sealPrefix.size()) continue;
        std::string changed = sealed;
        changed[at] = changed[at] == '1' ? '2' : '1';
        EXPECT_EQ(recordStateOf(changed), RecordState::modified) << at;
    }
    EXPECT_EQ(recordStateOf(sealed + "step\n"), RecordState::modified);
    EXPECT_EQ(recordStateOf(sealed + "step\n" + closingLineOf(sealed + "step\n").substr(0, 50)), RecordState::modified);
    EXPECT_EQ(recordStateOf(record + "board.R_pezzo=999\n" + closingLineOf(record)), RecordState::modified);
    std::string joined = sealed;
    joined[record.size() - 1] = ' ';
    EXPECT_EQ(recordStateOf(joined), RecordState::incomplete);
}

TEST(RecordSeal, ATypedTextHoldingTheClosingWordsIsTheTextsOwn)
{
    // Found by the fuzzer: an order box holding the words of a closing line.
    const std::string typed = record + "board.ordine_Mb= " + std::string(sealPrefix) + "m\nstep\n";
    EXPECT_EQ(recordStateOf(typed + closingLineOf(typed)), RecordState::whole);
    EXPECT_EQ(recordStateOf(typed), RecordState::incomplete);
}

TEST(RecordSeal, FilesThatAreNoRecordsAreNotJudged)
{
    for (const std::string& text :
         {std::string(), std::string("confirm\nstep\n"), std::string("# Velisca: scenario\nscenario.durata=30\n"),
          "\n" + sealed, std::string(recordHeaderLine) + "x\nconfirm\n"})
        EXPECT_EQ(recordStateOf(text), RecordState::notARecord) << text;
    EXPECT_EQ(recordStateWord(RecordState::notARecord), "");
    EXPECT_EQ(recordStateWord(RecordState::whole), "integra");
    EXPECT_EQ(recordStateWord(RecordState::incomplete), "incompleta");
    EXPECT_EQ(recordStateWord(RecordState::modified), "modificata");
}

TEST(RecordSeal, TheSumOfARecordBeingWrittenSealsWhatWasFedSoFar)
{
    RecordSeal seal;
    seal.add(record.substr(0, 10));
    const std::string early = seal.closingLine();
    seal.add(record.substr(10));
    EXPECT_EQ(early, closingLineOf(record.substr(0, 10)));
    EXPECT_EQ(seal.closingLine(), closingLineOf(record));
}

}  // namespace
}  // namespace velisca::record
