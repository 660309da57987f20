// The manual page keeps up with the program: every option --help lists, and every exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "app/Options.h"

namespace {

std::string ManPage() {
    std::ifstream in(BOMBO_SOURCE_DIR "/packaging/bombo.6");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The section that starts at ".SH NAME" and ends at the next section.
std::string Section(const std::string& page, const std::string& name) {
    const std::size_t start = page.find(".SH " + name + "\n");
    if (start == std::string::npos) return "";
    const std::size_t end = page.find("\n.SH ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ManPage, DescribesEveryOptionOfTheHelp) {
    const std::string page = ManPage();
    ASSERT_FALSE(page.empty()) << "no " BOMBO_SOURCE_DIR "/packaging/bombo.6";
    const std::string options = Section(page, "OPTIONS");
    ASSERT_FALSE(options.empty()) << "the page has no OPTIONS section";
    const std::string usage = app::Usage();
    std::set<std::string> listed;
    const std::regex option("(^|[ ,|])(--?[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator();
         ++it)
        listed.insert((*it)[2]);
    EXPECT_GE(listed.size(), 20u) << usage;
    for (const std::string& o : listed) {
        // roff writes every hyphen of an option as "\-".
        const std::string roff = std::regex_replace(o, std::regex("-"), "\\-");
        // An option's own paragraph starts with it after .B, .BI or .BR, or follows a comma there.
        const std::regex entry("\n\\.(B|BI|BR) \"?([^\n]*[ ,\"])?" +
                               std::regex_replace(roff, std::regex("\\\\"), "\\\\") + "([ \"\n]|$)");
        EXPECT_TRUE(std::regex_search(options, entry)) << o << " of --help has no entry under OPTIONS";
        EXPECT_NE(Section(page, "SYNOPSIS").find(roff), std::string::npos) << o << " is not in the SYNOPSIS";
    }
}

TEST(ManPage, GivesEveryExitStatus) {
    const std::string status = Section(ManPage(), "EXIT STATUS");
    ASSERT_FALSE(status.empty()) << "the page has no EXIT STATUS section";
    for (const char* code : {"0", "1", "2", "128+N"})
        EXPECT_NE(status.find("\n.B " + std::string(code) + "\n"), std::string::npos)
            << "exit status " << code;
}

}  // namespace
