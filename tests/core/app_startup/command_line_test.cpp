#include "app/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace nivora {
namespace {

TEST(CommandLine, PathIsEverythingAfterTheProgramPath) {
    struct Row {
        std::vector<std::string> args;
        std::string expected;
    };
    const Row rows[] = {
        {{"/img/a.bmp"}, "/img/a.bmp"},
        {{"\"/my images/a.bmp\""}, "/my images/a.bmp"},  // a quoted path loses its quotes
        {{"/my images/a.bmp"}, "/my images/a.bmp"},      // blanks joined back
        {{}, ""},                                        // program path alone
        {{"a.bmp", "b.bmp"}, "a.bmp b.bmp"},             // a second argument is not split off
        {{""}, ""},                                      // only the separating blank
        {{"\""}, ""},                                    // a lone quote
        {{"\"/bilder/grün\"ö"}, "/bilder/grün\""},       // the last whole character goes
        {{"x"}, "x"},
    };
    for (const Row& r : rows) {
        const std::string raw = BuildRawCommandLine("/usr/bin/nivora", r.args);
        const CommandLinePath got = TakeCommandLinePath(raw);
        EXPECT_EQ(got.result, CommandLinePathResult::Ok) << raw;
        EXPECT_EQ(got.path, r.expected) << raw;
    }
}

TEST(CommandLine, RawLinesWithoutAClosingQuote) {
    const std::string_view rows[] = {"", "nivora", "\"/usr/bin/nivora", "\"/usr/bin/nivora\""};
    for (std::string_view raw : rows) {
        EXPECT_EQ(TakeCommandLinePath(raw).path, "") << raw;
    }
}

TEST(CommandLine, RawLineQuotesTheProgramPath) {
    EXPECT_EQ(BuildRawCommandLine("/opt/my apps/nivora", {"a.bmp", "b"}),
              "\"/opt/my apps/nivora\" a.bmp b");
    // A quote in the program's own path must not move where the argument starts.
    const std::string raw = BuildRawCommandLine("/tmp/we\"ird/nivora", {"/img/a.bmp"});
    EXPECT_EQ(TakeCommandLinePath(raw).path, "/img/a.bmp");
}

TEST(CommandLine, PathsOver259CharactersAreRefused) {
    const std::string longest(259, 'a');
    EXPECT_EQ(TakeCommandLinePath(BuildRawCommandLine("/p", {longest})).path, longest);
    // The limit counts characters, not bytes: 259 two-byte letters still fit.
    std::string wide;
    for (int i = 0; i < 259; ++i) wide += "é";
    EXPECT_EQ(TakeCommandLinePath(BuildRawCommandLine("/p", {wide})).path, wide);
    // Quotes do not count once dropped.
    EXPECT_EQ(TakeCommandLinePath(BuildRawCommandLine("/p", {"\"" + longest + "\""})).path,
              longest);

    const CommandLinePath tooLong = TakeCommandLinePath(BuildRawCommandLine("/p", {longest + "b"}));
    EXPECT_EQ(tooLong.result, CommandLinePathResult::TooLong);
    EXPECT_EQ(tooLong.path, "");
}

TEST(StartupFiles, SeveralArgumentsSplitOnlyWhenTheJoinedTextIsNoFile) {
    const std::set<std::string> files = {"a.tif", "b.tif", "my a.tif", "/x/c d.bmp"};
    const auto exists = [&](const std::string& p) { return files.count(p) != 0; };
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> paths;
        bool tooLong;
    };
    const std::string overlong(260, 'z');
    const Row rows[] = {
        {{}, {}, false},
        {{"a.tif"}, {"a.tif"}, false},
        {{"missing.tif"}, {"missing.tif"}, false},  // one argument: the path as it is
        {{"my", "a.tif"}, {"my a.tif"}, false},     // a path with blanks given unquoted
        {{"/x/c", "d.bmp"}, {"/x/c d.bmp"}, false},
        {{"a.tif", "b.tif"}, {"a.tif", "b.tif"}, false},       // in the given order
        {{"b.tif", "x", "a.tif"}, {"b.tif", "a.tif"}, false},  // one character: no path
        {{"b.tif", overlong, "a.tif"}, {"b.tif", "a.tif"}, true},
        {{overlong}, {}, true},
    };
    for (const Row& r : rows) {
        const std::string raw = BuildRawCommandLine("/usr/bin/nivora", r.args);
        const StartupFiles got = TakeStartupFiles(raw, r.args, exists);
        EXPECT_EQ(got.paths, r.paths) << raw;
        EXPECT_EQ(got.tooLong, r.tooLong) << raw;
    }
}

}  // namespace
}  // namespace nivora
