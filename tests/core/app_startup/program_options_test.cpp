/*
 * Checks which startup action an argument list selects and what the help and version texts look
 * like. The rows fix that the first argument alone decides, by exact comparison.
 */
#include "app/program_options.h"

#include <gtest/gtest.h>

#include <regex>

namespace nivora {
namespace {

TEST(ProgramOptions, OnlyAnExactFirstArgumentIsAnOption) {
    struct Row {
        std::vector<std::string> args;
        StartupAction expected;
    };
    const Row rows[] = {
        {{}, StartupAction::Run},
        {{"--help"}, StartupAction::Help},
        {{"--version"}, StartupAction::Version},
        {{"--help", "x"}, StartupAction::Help},
        {{"./--help"}, StartupAction::Run},  // the way to open a file of that name
        {{"/img/--version"}, StartupAction::Run},
        {{"--helpme"}, StartupAction::Run},
        {{"-h"}, StartupAction::Run},
        {{"\"--help\""}, StartupAction::Run},  // quotes left by the caller: a path
        {{"a.bmp", "--help"}, StartupAction::Run},
        {{""}, StartupAction::Run},
    };
    for (const Row& r : rows) {
        // front() on an empty vector is undefined, so the row without arguments gets a label of
        // its own.
        const std::string shown = r.args.empty() ? "(none)" : r.args.front();
        EXPECT_EQ(ChooseStartupAction(r.args), r.expected) << shown;
    }
}

TEST(ProgramOptions, TextsEndInANewlineAndNameTheirProgram) {
    // regex_match has to cover the whole string, so the newline is required and nothing may follow
    // it.
    EXPECT_TRUE(std::regex_match(VersionText(), std::regex("nivora [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << VersionText();
    const std::string help = HelpText();
    // rfind from position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(help.rfind("usage: nivora [IMAGE...]\n", 0), 0u);
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("./--help"), std::string::npos);
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace nivora
