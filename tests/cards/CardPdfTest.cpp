// The printed set opens in a PDF reader's library and holds every card's serial and the seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cards/Card.h"
#include "cards/CardPdf.h"
#include "platform/system/OutputFile.h"
#include "support/TestEngine.h"

namespace {

// Prints small card sets to PDF and reads them back with pdftotext and pdfinfo. A set is built in
// memory, written to a temporary directory, then the tools' text is searched for the serials, the
// set line and the page count. Output returns what a shell command printed and drops its exit
// status, so a failing tool shows up as missing text.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST(CardPdf, OpensAndHoldsTheSerials) {
    testing_support::TempDir dir;
    // Five 90-ball cards fit one page and a sixth opens a second. The wide gap is pdfinfo's
    // padding and must match exactly.
    const struct {
        int balls, count;
        std::string pages;
    } cases[] = {
        {75, 13, "Pages:           3"}, {90, 5, "Pages:           1"}, {90, 6, "Pages:           2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balls) + " balls, " + std::to_string(c.count) + " cards");
        const cards::PrintDef d{.seed = 4242, .layout = *cards::LayoutFor(c.balls), .count = c.count};
        std::string error;
        const std::string pdf = cards::SetPdf(d, &error);
        ASSERT_FALSE(pdf.empty()) << error;
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_EQ(cards::SetPdf(d, &error), pdf) << "the same set prints the same bytes";
        const std::string file = dir.File("set.pdf");
        ASSERT_TRUE(eng::WriteOutputFile(file, pdf, &error)) << error;
        const std::string text = Output("pdftotext -layout " + file + " - 2>&1");
        // The text around the serial matters: a bare 1-4 would also be found inside 11-4.
        for (const cards::Card& card : cards::MakeSet(d.seed, d.layout, d.count))
            EXPECT_NE(text.find("Card " + card.serial + " "), std::string::npos) << card.serial << "\n"
                                                                                 << text;
        EXPECT_NE(text.find("Set 4242, " + std::to_string(c.balls) + " balls"), std::string::npos);
        EXPECT_NE(Output("pdfinfo " + file + " 2>&1").find(c.pages), std::string::npos);
    }
}

}  // namespace
