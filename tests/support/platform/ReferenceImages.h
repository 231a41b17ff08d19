// A folder of reference-image cases as one test per case: each case is rendered into a bitmap and
// compared with <folder>/<case>.png (ImageCompare.h: a stated tolerance, references regenerated
// only with VEXEDIT_UPDATE_REFERENCES=1, the actual and difference images written under
// <build>/test-output/ on a mismatch).
//
// The cases are either the files of the folder with an input extension (a mark-up document
// "button.xaml" beside its "button.png") or names the test gives (a theme per name). Register them
// from a namespace-scope initialiser of the test's file, with the fixture each case runs in:
//
//     HBITMAP RenderTheme(const vextest::ReferenceCase& c) { ... return bitmap; }
//     const int kThemes = vextest::RegisterReferenceImageTests<ThemeTest>(
//         "ThemesLookAsBefore", {"tests/toolkit/themes/fixtures/bars", 1, "", {"office2003", "officexp"}},
//         RenderTheme);
//
// Each case becomes the test "<suite>.<case>"; a folder without cases registers "<suite>.HasCases",
// which fails, so a wrong path cannot pass unnoticed.
#pragma once

#include "tests/support/platform/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace vextest
{

struct ReferenceFolder
{
    std::string folder;             // from the source root, or absolute
    int tolerance = 0;              // how far each colour channel may be off
    std::string inputExtension;     // the cases are the folder's files with this extension (".xaml")...
    std::vector<std::string> names; // ...or, without one, these names
};

struct ReferenceCase
{
    std::string name;            // the stem of its reference and input
    std::filesystem::path input; // <folder>/<name><inputExtension>; empty for named cases
    std::string reference;       // <folder>/<name>.png, as CompareWithReference takes it
};

// The folder's cases, by name.
std::vector<ReferenceCase> ListReferenceCases(const ReferenceFolder& folder);

// Draws a case into a new bitmap, which the runner deletes; null fails the case.
using RenderCase = std::function<HBITMAP(const ReferenceCase&)>;

// Renders one case and compares it with its reference.
::testing::AssertionResult CheckReferenceCase(const ReferenceCase& c, const CompareOptions& options,
                                              const RenderCase& render);

namespace detail
{

template <class Fixture>
class ReferenceCaseTest : public Fixture
{
public:
    ReferenceCaseTest(ReferenceCase c, int tolerance, RenderCase render)
        : m_case(std::move(c)), m_tolerance(tolerance), m_render(std::move(render))
    {
    }
    // Drawn by a member of this case's own fixture.
    ReferenceCaseTest(ReferenceCase c, int tolerance, HBITMAP (Fixture::*render)(const ReferenceCase&))
        : m_case(std::move(c)), m_tolerance(tolerance),
          m_render([this, render](const ReferenceCase& rc) { return (static_cast<Fixture*>(this)->*render)(rc); })
    {
    }
    void TestBody() override
    {
        CompareOptions options;
        options.tolerance = m_tolerance;
        EXPECT_TRUE(CheckReferenceCase(m_case, options, m_render));
    }

private:
    ReferenceCase m_case;
    int m_tolerance;
    RenderCase m_render;
};

template <class Fixture>
class NoCasesTest : public Fixture
{
public:
    explicit NoCasesTest(std::string folder) : m_folder(std::move(folder)) {}
    void TestBody() override { ADD_FAILURE() << "no reference-image cases in " << m_folder; }

private:
    std::string m_folder;
};

// The test name for a case: letters, digits and '_' only, so that test filters can name it.
std::string CaseTestName(const std::string& name);

} // namespace detail

// Registers "<suite>.<case>" for each case of the folder, run in Fixture (a ::testing::Test that can
// be made without arguments); returns the number of cases. Call before RUN_ALL_TESTS.
//
// The render is a function of the case, or a member of Fixture that draws it in the case's own
// fixture (its context, its windows): HBITMAP (Fixture::*)(const ReferenceCase&).
template <class Fixture = ::testing::Test, class Render = RenderCase>
int RegisterReferenceImageTests(const char* suite, const ReferenceFolder& folder, Render render,
                                std::source_location at = std::source_location::current())
{
    const std::vector<ReferenceCase> cases = ListReferenceCases(folder);
    if (cases.empty())
    {
        ::testing::RegisterTest(suite, "HasCases", nullptr, folder.folder.c_str(), at.file_name(), int(at.line()),
                                [folder]() -> Fixture* { return new detail::NoCasesTest<Fixture>(folder.folder); });
    }
    for (const ReferenceCase& c : cases)
    {
        ::testing::RegisterTest(suite, detail::CaseTestName(c.name).c_str(), nullptr, c.reference.c_str(),
                                at.file_name(), int(at.line()),
                                [c, tolerance = folder.tolerance, render]() -> Fixture*
                                { return new detail::ReferenceCaseTest<Fixture>(c, tolerance, render); });
    }
    return int(cases.size());
}

} // namespace vextest
